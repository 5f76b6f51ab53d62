/*
 * Drives the console widget directly and as the target of real runs. Text given to AppendText is
 * queued and put in later by a timer or by FlushAll, so the tests flush or wait before they read
 * the box. Tool output takes another way: it is written to a spool, which the box reads from
 * between BeginToolOutput and EndToolOutput and still offers afterwards as LastOutput. The spool
 * keeps every byte, while the box shows a bounded tail under a line saying how much came before.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

#include "tests/exec/ExecFixtures.h"
#include "ui/console/ConsoleBox.h"

using namespace corvane;
using namespace corvane::test;

namespace {

TEST(ConsoleBox, AppendsAtTheEndAndKeepsTheUsersSelection) {
  TConsoleBox box;
  box.SetText("first line\nsecond line");
  QTextCursor selection = box.textCursor();
  selection.setPosition(0);
  selection.setPosition(5, QTextCursor::KeepAnchor);  // the user selects "first"
  box.setTextCursor(selection);
  box.AppendText("\ntool output");
  box.FlushAll();
  EXPECT_EQ(box.toPlainText(), "first line\nsecond line\ntool output");
  // Text goes in at the end without touching the user's own cursor, or the selection would be lost
  // whenever a tool writes.
  EXPECT_EQ(box.textCursor().selectedText(), "first");
}

TEST(ConsoleBox, BatchesOnATimerAndDeliversEverything) {
  TConsoleBox box;
  box.ClearText();
  for (int i = 0; i < 1000; ++i) box.AppendText(QString("line %1\n").arg(i));
  EXPECT_EQ(box.toPlainText(), "");  // nothing inserted per call
  EXPECT_TRUE(box.HasPending());
  EXPECT_TRUE(WaitUntil([&] { return box.toPlainText().count(u'\n') == 1000; }));
  box.AppendText("queued");
  box.SetText("replaced");  // drops what was queued
  box.AppendText(", then more");
  EXPECT_TRUE(WaitUntil([&] { return !box.HasPending(); }));
  EXPECT_EQ(box.toPlainText(), "replaced, then more");
}

TEST(ConsoleBox, FollowsTheEndOnlyWhenTheViewWasThere) {
  TConsoleBox box;
  // The scroll bar has a useful range just when the box is laid out and too small for its text,
  // hence the small size and the call to show.
  box.resize(300, 100);
  box.show();
  QString many;
  for (int i = 0; i < 200; ++i) many += QString("line %1\n").arg(i);
  box.SetText(many);
  QScrollBar* bar = box.verticalScrollBar();
  bar->setValue(bar->maximum());
  box.AppendText(many);
  box.FlushAll();
  // The maximum is read again because the added text has raised it; the view must have moved
  // along.
  EXPECT_EQ(bar->value(), bar->maximum());
  bar->setValue(10);
  box.AppendText(many);
  box.FlushAll();
  EXPECT_EQ(bar->value(), 10);
}

TEST(ConsoleBox, ToolOutputWaitsInTheSpoolWhileTheUserReadsFurtherUp) {
  TConsoleBox box;
  box.resize(300, 100);
  box.show();
  QString error;
  auto spool = TOutputSpool::Create(error);
  ASSERT_TRUE(spool) << error.toStdString();
  // From here the box reads the spool by itself; the test just appends to it.
  box.BeginToolOutput(spool);
  QByteArray many;
  for (int i = 0; i < 100; ++i) many += "early " + QByteArray::number(i) + "\n";
  spool->Append(many);
  EXPECT_TRUE(WaitUntil([&] { return box.toPlainText().contains("early 99"); }));
  QScrollBar* bar = box.verticalScrollBar();
  bar->setValue(5);
  spool->Append("late\n");
  // Corvane's own text goes in meanwhile; once it shows, a flush has passed the spool by.
  box.AppendText("[own]");
  EXPECT_TRUE(WaitUntil([&] { return box.toPlainText().contains("[own]"); }));
  EXPECT_FALSE(box.toPlainText().contains("late"));
  EXPECT_EQ(bar->value(), 5);
  // Going back to the end is what lets the waiting output in, with no further append needed.
  bar->setValue(bar->maximum());
  EXPECT_TRUE(WaitUntil([&] { return box.toPlainText().endsWith("late\n"); }));
  box.EndToolOutput(*spool);
  EXPECT_EQ(box.LastOutput(), spool);
}

// Both streams show in the order they came; a line of one that comes while the
// other's line is unfinished starts on a line of its own.
TEST(ConsoleBox, ShowsBothStreamsAndNeverGluesOneToTheOthersLine) {
  TConsoleBox box;
  QString error;
  auto spool = TOutputSpool::Create(error);
  ASSERT_TRUE(spool) << error.toStdString();
  box.BeginToolOutput(spool);
  // This piece ends without a line break, so the error line that follows must be moved to a line
  // of its own, and so must the rest of the output after it.
  spool->Append("[{\"a\": 1}", TToolStream::Output);
  spool->Append("======== b.jpg [2/2]\n", TToolStream::Errors);
  spool->Append(",{\"b\": 2}]\n", TToolStream::Output);
  spool->Append("    2 image files read\n", TToolStream::Errors);
  box.EndToolOutput(*spool);
  box.FlushAll();
  EXPECT_EQ(box.toPlainText().toStdString(), "[{\"a\": 1}\n======== b.jpg [2/2]\n,{\"b\": 2}]\n    2 image files read\n");
  const TToolStream out = TToolStream::Output;
  // The added break belongs to the display alone. Read back by itself, standard output is byte for
  // byte what was written, here still valid JSON.
  EXPECT_EQ(spool->ReadAll(&out), "[{\"a\": 1},{\"b\": 2}]\n");
}

QStringList Lines(const TConsoleBox& box) { return box.toPlainText().split(u'\n'); }

TEST(ConsoleBox, CutsLongLinesIntoBoundedDisplayLines) {
  TConsoleBox box;
  const int max = TConsoleBox::kMaxLineLength;
  // A line longer than two display lines, arriving in two pieces, and a pair of
  // surrogates right at a cut.
  const QString pair = QString::fromUtf8("\xF0\x9F\x98\x80");
  const QString first = QString(max - 1, u'a') + pair + QString(max, u'b');
  box.AppendText(first);
  box.AppendText(QString(max, u'c') + "\nshort\n");
  box.FlushAll();
  const QStringList lines = Lines(box);
  // The pair does not fit after max - 1 letters, so the first line stays one short. The other 2 *
  // max + 2 characters need three more lines. Then come "short" and the empty line after the last
  // break.
  ASSERT_EQ(lines.size(), 6);
  for (const QString& line : lines) EXPECT_LE(line.size(), max);
  EXPECT_EQ(lines[0], QString(max - 1, u'a'));  // the pair moves whole to the next line
  EXPECT_EQ(lines.mid(0, 4).join(QString()), first + QString(max, u'c'));
  EXPECT_EQ(lines[4], "short");
}

TEST(ConsoleBox, KeepsTheLastLinesUnderALineSayingHowMuchCameBefore) {
  TConsoleBox box;
  QString text;
  const int total = TConsoleBox::kMaxLines + 2500;
  for (int i = 1; i <= total; ++i) text += QString("line %1\n").arg(i, 5, 10, QChar(u'0'));  // 11 characters
  box.AppendText(text);
  box.FlushAll();
  EXPECT_EQ(box.document()->blockCount(), TConsoleBox::kMaxLines + 1);
  const QStringList lines = Lines(box);
  // The last line is the empty one after the final line break.
  EXPECT_EQ(lines[lines.size() - 2], QString("line %1").arg(total));
  // The box keeps kMaxLines lines besides the notice, and the last of them is empty. That leaves
  // kMaxLines - 1 numbered ones, so the first one shown is number 2502.
  EXPECT_EQ(lines[1], QString("line %1").arg(total - TConsoleBox::kMaxLines + 2, 5, 10, QChar(u'0')));
  // The 2501 lines before it, at 11 characters each, make 27511, which the notice gives as 26.9
  // kB.
  EXPECT_EQ(box.HiddenSize(), (total - TConsoleBox::kMaxLines + 1) * 11);
  EXPECT_EQ(lines[0].toStdString(), "(26.9 kB of earlier output not shown)");
  box.SetText("fresh");
  EXPECT_EQ(box.toPlainText(), "fresh");
  EXPECT_EQ(box.HiddenSize(), 0);
}

// Peak resident memory of this process since the last reset (Linux).
qint64 PeakRssMb() {
  QFile status("/proc/self/status");
  if (!status.open(QIODevice::ReadOnly)) return -1;
  // VmHWM is the highest resident size so far, given in kB. Where it cannot be read the result is
  // -1, and the caller then skips its memory check.
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLongLong() / 1024;
  return -1;
}
void ResetPeakRss() {
  QFile refs("/proc/self/clear_refs");
  // Writing 5 here sets the peak back to the present size. Should that fail, the peak covers the
  // whole life of the process.
  if (refs.open(QIODevice::WriteOnly)) refs.write("5");
}

bool RunTool(IConsole& console, const QStringList& args) {
  TLaunch launch;
  launch.Program = FakeTool();
  launch.Arguments = args;
  QString error;
  return RunCaptured(launch, console, error);
}

#ifdef CORVANE_SANITIZE
constexpr qint64 kScale = 10;  // the sanitizers make each byte cost far more
#else
constexpr qint64 kScale = 1;
#endif

TEST(ConsoleCapture, AnyVolumeGoesWholeIntoTheSpoolAndABoundedTailOntoTheScreen) {
  struct TCase {
    const char* Name;
    QStringList Args;
    qint64 Bytes;
    QByteArray Unit;  // the output is this, over and over
    const char* Total;
  };
  // 500 MB in lines of 80 bytes is 6,553,600 lines with nothing left over, so the notice can be
  // compared with an exact figure.
  const qint64 lines = 500 * 1024 * 1024 / 80 / kScale;
  const qint64 chars = 20 * 1024 * 1024 / kScale;
  const TCase cases[] = {
      {"500 MB of lines", {"--lines", QString::number(lines)}, lines * 80, QByteArray(79, 'x') + '\n',
       kScale == 1 ? "500.0 MB in all" : "50.0 MB in all"},
      {"20 MB without a line break", {"--bytes", QString::number(chars)}, chars, QByteArray(80, 'x'),
       kScale == 1 ? "20.0 MB in all" : "2.0 MB in all"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TConsoleBox box;
    box.resize(800, 300);
    box.show();
    ResetPeakRss();
    ASSERT_TRUE(RunTool(box, c.Args));
    EXPECT_TRUE(WaitUntil([&] { return !box.HasPending(); }));
    // Taken before the checks below, whose own buffers would otherwise count towards the peak.
    const qint64 peak = PeakRssMb();

    ASSERT_TRUE(box.LastOutput());
    const TOutputSpool& spool = *box.LastOutput();
    ASSERT_EQ(spool.Size(), c.Bytes);
    // Every byte, in order, on standard output.
    const QByteArray expected = c.Unit.repeated(2 * TOutputSpool::kMaxPiece / c.Unit.size() + 2);
    qint64 done = 0;
    // Read moves the position on, so the loop has no step of its own. An empty result before the
    // end would repeat for ever, hence the assertion.
    for (qint64 at = 0; at < spool.End();) {
      const QList<TSpoolPiece> pieces = spool.Read(at, 4 << 20);
      ASSERT_FALSE(pieces.isEmpty());
      bool same = true;
      for (const TSpoolPiece& p : pieces) {
        // A piece may begin in the middle of a unit. The remainder says where, and the expected
        // text is long enough for a full piece from there.
        const qsizetype phase = done % c.Unit.size();
        same = same && p.Stream == TToolStream::Output && p.Bytes == expected.mid(phase, p.Bytes.size());
        done += p.Bytes.size();
      }
      if (!same) {
        ADD_FAILURE() << "spool differs before byte " << done;
        break;
      }
    }
    EXPECT_EQ(done, c.Bytes);

    QTextDocument& doc = *box.document();
    EXPECT_LE(doc.blockCount(), TConsoleBox::kMaxLines + 1);
    int longest = 0;
    // A block's length includes its separator, hence the minus one. The notice is left out, as it
    // is no output.
    for (QTextBlock b = doc.firstBlock().next(); b.isValid(); b = b.next()) longest = std::max(longest, b.length() - 1);
    EXPECT_LE(longest, TConsoleBox::kMaxLineLength);
    const QString notice = doc.firstBlock().text();
    EXPECT_TRUE(notice.contains("of earlier output not shown")) << notice.toStdString();
    EXPECT_TRUE(notice.contains(c.Total)) << notice.toStdString();
    // At most 2 MB of text may stay on the screen. For the small sanitizer run of 2 MB this just
    // asks that something was hidden.
    EXPECT_GT(box.HiddenSize(), c.Bytes - 2 * 1024 * 1024);
    const QString last = doc.lastBlock().text().isEmpty() ? doc.lastBlock().previous().text() : doc.lastBlock().text();
    EXPECT_TRUE(last.startsWith("xxxxxxxxxx")) << last.left(40).toStdString();
#ifndef CORVANE_SANITIZE
    // The limit lies well below the 500 MB of the first case, so output held in memory would go
    // over it.
    if (peak >= 0) {
      EXPECT_LT(peak, 300) << "peak resident memory in MB";
    }
#else
    Q_UNUSED(peak);
#endif
  }
}

TEST(ConsoleCapture, ABurstFasterThanTheDisplayEndsShowingTheLastLinesWritten) {
  TConsoleBox box;
  box.resize(800, 300);
  box.show();
  box.AppendText("Starting program...\n\n");
  ASSERT_TRUE(RunTool(box, {"--numbered", "300000", "--out", "done"}));
  box.AppendText("\n\nProgram finished.");
  EXPECT_TRUE(WaitUntil([&] { return !box.HasPending(); }));
  const QStringList lines = Lines(box);
  ASSERT_GE(lines.size(), 6);
  // The closing text is queued right after the run, perhaps before the last output is shown, and
  // must still come after it. Its two line breaks follow the one after "done", which gives two
  // empty lines.
  EXPECT_EQ(lines.mid(lines.size() - 6),
            (QStringList{"line 299999", "line 300000", "done", "", "", "Program finished."}));
  EXPECT_TRUE(lines[0].startsWith("(")) << lines[0].toStdString();
  // The numbers 1 to 300000 have 1,688,895 digits, and "line " with the break adds 6 to each line,
  // which makes 3,488,895. The other 5 are "done" and its break. The box's own text is not in the
  // spool.
  EXPECT_EQ(box.LastOutput()->Size(), 3488895 + 5);
  // The view followed the end.
  EXPECT_EQ(box.verticalScrollBar()->value(), box.verticalScrollBar()->maximum());
}

}  // namespace
