// The console as a user works with it: find, problem lines and their colours, the
// run's progress and outcome, keeping the output.
#include <QCheckBox>
#include <QClipboard>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLayout>
#include <QRegularExpression>
#include <QScrollBar>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QTextBlock>
#include <QTimer>
#include <csignal>
#include <sys/resource.h>

#include "tests/ui/UiFixture.h"
#include "ui/console/ConsoleBox.h"
#include "ui/console/ConsoleFind.h"
#include "ui/console/ConsoleHighlighter.h"
#include "ui/console/RunProgress.h"

using namespace corvane;
using namespace corvane::test;

namespace {

// Drives the console through the main window: find bar, problem-line keys, colours, progress and
// stop, kept output. Tests that need a run write settings naming a tool, open the window, choose
// parameters and trigger the run. The trigger returns only when the run has ended, so anything
// that must happen during it is hooked in beforehand with a condition or a timer. A scripted tool
// holds at a named signal until the test gives it, which fixes the moment looked at. Colours and
// durations are also checked without a window.
class ConsoleTest : public UiTest {
 protected:
  // The settings file is written before the window opens, so the window starts with this tool. The
  // wait for activation matters because key presses that act as shortcuts, and the focus checks,
  // need an active window. A failed wait is reported with EXPECT, since ASSERT cannot be used in a
  // function that returns a value.
  TfrmMain& OpenWithTool(const QString& tool = FakeTool(), const std::string& more = "") {
    WriteAll(Dir.File("corvane.ini"), "[General]\r\nProgramPath=" + tool.toStdString() + "\r\n" + more);
    TfrmMain& w = Open();
    w.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    return w;
  }
  QString Selected(TfrmMain& w) { return ConsoleBox(w)->textCursor().selectedText(); }
  // Counts from 0 and includes the command line and other lines above the output, so tests compare
  // it only with another line number and never with a constant.
  int SelectedLine(TfrmMain& w) { return ConsoleBox(w)->textCursor().block().blockNumber(); }
  // The colour the console draws a line's first character in.
  QColor LineColour(TfrmMain& w, const QString& line) {
    // Takes the first block whose whole text equals the line, so a line that merely contains the
    // text is passed over.
    for (QTextBlock b = ConsoleBox(w)->document()->firstBlock(); b.isValid(); b = b.next()) {
      if (b.text() != line) continue;
      const QTextCharFormat format = b.begin().fragment().charFormat();
      // An invalid colour means that the text has no foreground of its own and is drawn in the
      // widget's default. Tests use this to show that a line is not highlighted.
      return format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color() : QColor();
    }
    // The invalid colour returned below is also the answer for a plain line, so the failure
    // recorded here is what keeps a missing line from passing as an uncoloured one.
    ADD_FAILURE() << "no line " << line.toStdString();
    return QColor();
  }
};

TEST_F(ConsoleTest, FindGoesForwardAndBackWrapsRoundAndMatchesCaseWhenAsked) {
  TfrmMain& w = OpenWithTool();
  // The words come as bytes, so that the command line above the output does not hold them.
  Pick(w, "--out alpha --hex 426574610a --hex 67616d6d6120626574610a");
  Act(w, "actRun")->trigger();
  Console(w);
  QTest::keyClick(&w, Qt::Key_F, Qt::ControlModifier);
  ASSERT_TRUE(w.ConsolePart().Find()->isVisible());
  QLineEdit* edit = w.ConsolePart().Find()->Edit();
  EXPECT_TRUE(edit->hasFocus());
  QTest::keyClicks(edit, "beta");
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(Selected(w), "Beta");
  // The two matches stand on neighbouring lines, so this number and the next one up tell them
  // apart even where the selected text alone would not.
  const int betaLine = SelectedLine(w);
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(Selected(w), "beta");
  EXPECT_EQ(SelectedLine(w), betaLine + 1);
  QTest::keyClick(edit, Qt::Key_Return);  // wraps round to the first
  EXPECT_EQ(SelectedLine(w), betaLine);
  QTest::keyClick(edit, Qt::Key_Return, Qt::ShiftModifier);  // and back round to the last
  EXPECT_EQ(SelectedLine(w), betaLine + 1);
  w.ConsolePart().Find()->MatchCase()->setChecked(true);
  // The search goes back from the match on the lower line, skips the line above because its case
  // differs, wraps round and lands on the same match again.
  QTest::keyClick(&w, Qt::Key_F3, Qt::ShiftModifier);
  EXPECT_EQ(Selected(w), "beta");  // "Beta" no longer matches
  EXPECT_EQ(SelectedLine(w), betaLine + 1);
  // Case matching is still on, which is why this finds nothing although both lines hold the word
  // in another case.
  edit->setText("BETA");
  EXPECT_FALSE(w.ConsolePart().Find()->FindNext());
  EXPECT_EQ(w.ConsolePart().Find()->Status(), "Not found");
  EXPECT_EQ(Selected(w), "beta");  // the last match stays
  QTest::keyClick(edit, Qt::Key_Escape);
  EXPECT_FALSE(w.ConsolePart().Find()->isVisible());
  EXPECT_TRUE(ConsoleBox(w)->hasFocus());
}

// The answer takes room kept for it: no control of the bar moves or overlaps
// another, and the bar covers no line of the console, short or long.
TEST_F(ConsoleTest, TheFindBarKeepsItsLayoutAndCoversNoLine) {
  TfrmMain& w = Open();
  TConsoleBox* console = ConsoleBox(w);
  TConsoleFind* find = w.ConsolePart().Find();
  // Gives the last line's rectangle in the console's coordinates. The cursor rectangle is relative
  // to the viewport, so it is moved by the viewport's position before it is compared with the
  // geometry of the bar and of the viewport.
  auto lastLine = [&] {
    QTextCursor end(console->document());
    end.movePosition(QTextCursor::End);
    const QRect at = console->cursorRect(end);  // the whole width: a line may be long
    return QRect(0, at.top(), console->viewport()->width(), at.height()).translated(console->viewport()->geometry().topLeft());
  };
  auto controls = [&] {
    // Layout changes are normally carried out later by the event loop. Activating the layout here
    // makes the geometries read below current, so a shift caused by the status text cannot go
    // unnoticed.
    find->layout()->activate();
    std::vector<QRect> placed;
    for (const char* name : {"txtFind", "butFindPrevious", "butFindNext", "chkMatchCase", "lblFindStatus", "butFindClose"})
      placed.push_back(Named<QWidget>(*find, name)->geometry());
    return placed;
  };
  // One line leaves the view mostly empty, while 200 lines make it scroll. The bar is opened with
  // the view at its end, where making room for it could push the last line out of sight.
  for (int lines : {1, 200}) {
    QStringList text;
    for (int i = 1; i <= lines; ++i) text << QString("line %1").arg(i);
    w.ConsolePart().ShowPreview(text.join(u'\n'));
    console->FlushAll();
    console->verticalScrollBar()->setValue(console->verticalScrollBar()->maximum());
    Act(w, "actConsoleFind")->trigger();
    ASSERT_TRUE(find->isVisible());
    EXPECT_FALSE(find->geometry().intersects(lastLine())) << lines << " lines";
    EXPECT_TRUE(console->viewport()->geometry().contains(lastLine())) << lines << " lines";
    // Taken while the status is still that of a newly opened bar, then compared with the places
    // after "Not found" appears. Equality shows that the message fits into space already set
    // aside.
    const std::vector<QRect> before = controls();
    find->Edit()->setText("nowhere to be found");
    EXPECT_FALSE(find->FindNext());
    EXPECT_EQ(find->Status(), "Not found");
    EXPECT_EQ(controls(), before);
    for (size_t a = 0; a < before.size(); ++a) {
      EXPECT_TRUE(find->rect().contains(before[a])) << a;
      // Starting at a + 1 compares each pair once and no control with itself: six controls give 15
      // pairs.
      for (size_t b = a + 1; b < before.size(); ++b) EXPECT_FALSE(before[a].intersects(before[b])) << a << " " << b;
    }
    find->Close();
    // With the bar closed, the viewport must begin right below the frame again. A larger value
    // would mean that the room for the bar was left behind.
    EXPECT_EQ(console->viewport()->y(), console->frameWidth());  // the strip goes with the bar
  }
}

// The tool prints one line and then waits, so the search surely happens in the middle of the run.
// The match must still be selected at the end, although more output and the closing lines were
// added after it.
TEST_F(ConsoleTest, FindWorksWhileARunGoesOnAndTheRunEndsAsUsual) {
  TfrmMain& w = OpenWithTool();
  Pick(w, "--out first --wait-for " + Signal("go") + " --out second");
  bool found = false;
  const auto find = When([&] { return Console(w).contains("first\n"); }, [&] {
    Act(w, "actConsoleFind")->trigger();
    w.ConsolePart().Find()->Edit()->setText("first");
    found = w.ConsolePart().Find()->FindNext();
    // Given last, after the search, because the tool may write its second line and exit as soon as
    // it has the signal.
    Give("go");
  });
  Act(w, "actRun")->trigger();
  EXPECT_TRUE(found);
  EXPECT_TRUE(Console(w).contains("first\nsecond\n"));
  EXPECT_TRUE(Console(w).endsWith("Program finished."));
  EXPECT_EQ(Selected(w), "first");
}

TEST_F(ConsoleTest, F8AndShiftF8GoThroughErrorAndWarningLinesWhichStandOut) {
  TfrmMain& w = OpenWithTool();
  // The streams are read apart: a moment between them keeps their order certain.
  Pick(w, "--out ok --err 'Warning: w1' --sleep 50 --out 'Error: e1' --out 'fine Error: not one' --sleep 50 "
          "--err 'Error: e2'");
  Act(w, "actRun")->trigger();
  Console(w);
  // The problem lines come in the order w1, e1, e2. The line with "Error:" in its middle is
  // stepped over, since only a line that begins with the word counts.
  QTest::keyClick(&w, Qt::Key_F8);
  EXPECT_EQ(Selected(w), "Warning: w1");
  QTest::keyClick(&w, Qt::Key_F8);
  EXPECT_EQ(Selected(w), "Error: e1");
  QTest::keyClick(&w, Qt::Key_F8);
  EXPECT_EQ(Selected(w), "Error: e2");
  QTest::keyClick(&w, Qt::Key_F8);  // wraps round
  EXPECT_EQ(Selected(w), "Warning: w1");
  QTest::keyClick(&w, Qt::Key_F8, Qt::ShiftModifier);
  EXPECT_EQ(Selected(w), "Error: e2");
  QTest::keyClick(&w, Qt::Key_F8, Qt::ShiftModifier);
  EXPECT_EQ(Selected(w), "Error: e1");

  const TConsoleColours colours = ConsoleColours(ConsoleBox(w)->palette());
  EXPECT_EQ(LineColour(w, "Error: e1"), colours.Error);
  EXPECT_EQ(LineColour(w, "Warning: w1"), colours.Warning);
  // Neither ordinary output nor a line with the word further in gets a colour, the same rule that
  // the keys follow.
  EXPECT_FALSE(LineColour(w, "ok").isValid());
  EXPECT_FALSE(LineColour(w, "fine Error: not one").isValid());

  // A dark palette gives the lines already shown its own colours.
  QPalette dark = ConsoleBox(w)->palette();
  dark.setColor(QPalette::Button, QColor(0x2d, 0x2d, 0x2d));
  dark.setColor(QPalette::Text, QColor(0xe0, 0xe0, 0xe0));
  ConsoleBox(w)->setPalette(dark);
  const TConsoleColours darkColours = ConsoleColours(dark);
  // Shows that the two palettes really lead to different error colours. Otherwise the check of the
  // redrawn error line would also pass if nothing had been recoloured.
  EXPECT_NE(darkColours.Error, colours.Error);
  EXPECT_EQ(LineColour(w, "Error: e1"), darkColours.Error);
  EXPECT_EQ(LineColour(w, "Warning: w1"), darkColours.Warning);
}

// Two runs are held at a signal while the bar is read: one that reports files and one that reports
// none. The values are copied out during the run and checked afterwards, because the progress area
// is hidden once the run ends.
TEST_F(ConsoleTest, TheProgressBarFollowsTheRunAndABusyIndicatorStandsInWithoutProgress) {
  TfrmMain& w = OpenWithTool();
  Pick(w, "--progress 4/4 30 --wait-for " + Signal("go"));
  QString during, time;
  bool visible = false;
  const auto look = When([&] { return w.ConsolePart().Progress()->isVisible() && w.ConsolePart().Progress()->Bar()->format() == "4 of 4 files"; },
                         [&] {
                           visible = true;
                           during = w.ConsolePart().Progress()->Bar()->format();
                           time = w.ConsolePart().Progress()->TimeText();
                           Give("go");
                         });
  Act(w, "actRun")->trigger();
  EXPECT_TRUE(visible);
  EXPECT_EQ(during, "4 of 4 files");
  // The pattern accepts only times below ten seconds for both parts, so a run held up for longer
  // fails here.
  EXPECT_TRUE(time.contains(QRegularExpression("^0:0\\d elapsed, about 0:0\\d left$"))) << time.toStdString();
  EXPECT_FALSE(w.ConsolePart().Progress()->isVisible());
  EXPECT_EQ(w.ConsolePart().Progress()->Bar()->value(), w.ConsolePart().Progress()->Bar()->maximum());  // the last state stays behind

  w.Container().ClearUserSets();
  Pick(w, "--wait-for " + Signal("again"));
  // Starts at -1 so that the 0 expected below can only have been read from the bar. A QProgressBar
  // whose minimum and maximum are both 0 shows a busy indicator instead of a share done.
  int maximum = -1;
  const auto busy = When([&] { return w.ConsolePart().Progress()->isVisible() && !w.ConsolePart().Progress()->TimeText().isEmpty(); }, [&] {
    maximum = w.ConsolePart().Progress()->Bar()->maximum();
    time = w.ConsolePart().Progress()->TimeText();
    Give("again");
  });
  Act(w, "actRun")->trigger();
  EXPECT_EQ(maximum, 0);  // busy
  EXPECT_TRUE(time.contains(QRegularExpression("^0:0\\d elapsed$"))) << time.toStdString();
}

// Whenever the window is looked at, the bar counts at least the files whose lines
// the console shows: both come from the same reading of the run's output.
TEST_F(ConsoleTest, TheProgressBarKeepsUpWithTheConsole) {
  // A timer looks at the window again and again during the run and compares the console's text
  // with the bar at the same instant. Lags are collected rather than checked on the spot, so one
  // failure message lists them all.
  TfrmMain& w = OpenWithTool();
  Pick(w, "--progress 40/40 5 --wait-for " + Signal("go"));
  const QProgressBar* bar = w.ConsolePart().Progress()->Bar();
  int midway = 0;
  QStringList behind;
  QTimer look;
  QObject::connect(&look, &QTimer::timeout, [&] {
    const QString shown = ConsoleBox(w)->toPlainText();
    const qsizetype end = shown.lastIndexOf(u"/40]");
    if (end < 0) return;
    // Reads the number of the newest progress mark: for a text ending in "[7/40]", end is at
    // "/40]", the search back from it finds the bracket, and the part before the slash is 7.
    const int file = shown.mid(shown.lastIndexOf(u'[', end) + 1).section(u'/', 0, 0).toInt();
    if (file < 40) ++midway;
    // The bar may be ahead of the console but not behind it: with file 7 shown, a bar at 7 or 8
    // passes and a bar at 6 is noted.
    if (bar->maximum() != 40 || bar->value() < file) behind << QString("%1 shown, bar at %2").arg(file).arg(bar->value());
    // The tool waits after its last file, so the run can end only after a look has seen file 40 in
    // the console.
    if (file == 40) Give("go");
  });
  look.start(1);
  Act(w, "actRun")->trigger();
  // At least four looks must fall before the last file. If the output appeared all at once at the
  // end, an empty list of lags would prove nothing.
  EXPECT_GT(midway, 3);
  EXPECT_TRUE(behind.isEmpty()) << behind.join("; ").toStdString();
}

TEST_F(ConsoleTest, AStoppedRunSaysHowManyFilesWereDone) {
  TfrmMain& w = OpenWithTool();
  Pick(w, "--progress 3/5 0 --forever");
  // The bar counts the file that has begun, while the closing text counts finished ones. Stopped
  // at "3 of 5 files", the run therefore reports 2 done and names the third as the one in
  // progress.
  const auto stop = When([&] { return w.ConsolePart().Progress()->Bar()->format() == "3 of 5 files"; },
                         [&] { Act(w, "actRunStop")->trigger(); });
  Act(w, "actRun")->trigger();
  EXPECT_TRUE(Console(w).endsWith("\n\nProgram stopped.\nStopped after 2 of 5 files. File 3 (photo 3.jpg) had begun and is either written whole or left as it was."))
      << Console(w).toStdString();
}

// A temporary folder that takes no more (a file size limit stands in for a full
// disk): the console says at once from which byte the output is cut short and why,
// the closing lines call it incomplete, and the run ends as the tool ends.
TEST_F(ConsoleTest, OutputThatCannotBeKeptIsReported) {
  // The limit and the signal handling belong to the whole test process, so both are put back right
  // after the run, before any assertion on the text can leave the test early.
  TfrmMain& w = OpenWithTool();
  Pick(w, "--lines 20000 --sleep 300 --exit 3");
  rlimit before{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
  // By default SIGXFSZ ends a process that writes past the limit. Ignored, it lets the write fail
  // with "File too large" instead, which is the error the console is expected to report.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  // Copies the old limits so that only the soft one is lowered. A process without privileges may
  // raise the soft limit again up to the hard one, but could not raise a lowered hard limit.
  rlimit small = before;
  small.rlim_cur = 256 * 1024;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  bool toldAtOnce = false;
  QTimer poll;
  poll.callOnTimeout([&] {
    // Stop is enabled only while the tool runs, so this records that the note was seen before the
    // end. The tool's 300 ms sleep after its output leaves room for about 15 looks at 20 ms each.
    if (Act(w, "actRunStop")->isEnabled() && Console(w).contains("[The output is cut short from byte ")) toldAtOnce = true;
  });
  poll.start(20);
  Act(w, "actRun")->trigger();
  poll.stop();
  ::setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, oldHandler);
  const QString text = Console(w);
  EXPECT_TRUE(toldAtOnce) << "the note came while the tool ran";
  static const QRegularExpression note(
      R"(\[The output is cut short from byte (\d+) on: it could not be kept \(File too large\)\. The tool goes on\.\])");
  // The byte number is captured from the note because the exact point of the cut is not fixed. It
  // may be at most 262144, and the closing lines must name the same number.
  const auto m = note.match(text);
  ASSERT_TRUE(m.hasMatch()) << text.right(300).toStdString();
  EXPECT_LE(m.captured(1).toLongLong(), 256 * 1024);
  EXPECT_TRUE(text.endsWith("Program finished.\nExit code 3.\nThe output is incomplete: only its first " +
                            m.captured(1) + " bytes could be kept (File too large)."))
      << text.right(300).toStdString();
}

TEST_F(ConsoleTest, OwnLinesStandApartFromTheToolsOutput) {
  TfrmMain& w = OpenWithTool();
  Pick(w, "--out plain --err 'Error: bad' --exit 1");
  Act(w, "actRun")->trigger();
  EXPECT_EQ(Console(w), Starting("--out plain --err 'Error: bad' --exit 1") +
                            "plain\nError: bad\n\n\nProgram finished.\nExit code 1. An error happened.\n"
                            "1 error line (F8 goes to the next one).");
  const TConsoleColours colours = ConsoleColours(ConsoleBox(w)->palette());
  EXPECT_EQ(LineColour(w, "Starting program..."), colours.Own);
  // The starting text has several lines; section 1, counted from 0, is the second of them, the one
  // with the command.
  EXPECT_EQ(LineColour(w, Starting("--out plain --err 'Error: bad' --exit 1").section(u'\n', 1, 1)), colours.Own);
  EXPECT_EQ(LineColour(w, "Program finished."), colours.Own);
  EXPECT_EQ(LineColour(w, "1 error line (F8 goes to the next one)."), colours.Own);
  EXPECT_FALSE(LineColour(w, "plain").isValid());
  EXPECT_EQ(LineColour(w, "Error: bad"), colours.Error);
  // The summary is not itself a problem line.
  QTest::keyClick(&w, Qt::Key_F8);
  // With a single problem line the second press wraps round to it. Had the exit code line or the
  // count of errors been taken for a problem, this press would have selected that instead.
  QTest::keyClick(&w, Qt::Key_F8);
  EXPECT_EQ(Selected(w), "Error: bad");
}

TEST_F(ConsoleTest, TheRealExiftoolShowsProgressAndExplainsItsExitCodes) {
  TfrmMain& w = OpenWithTool("/usr/bin/exiftool");
  QStringList photos;
  for (const char* name : {"a.jpg", "b b.jpg", "c.jpg"}) {
    photos << QString::fromStdString(Dir.File(name));
    ASSERT_TRUE(MakeTestJpeg(photos.back(), 8, 8));
  }
  Pick(w, "-overwrite_original -Artist=Corvane");
  w.Runs().Targets().DropFiles(photos);
  // The bar is already hidden by now but keeps its last state, so the final count can still be
  // read after the run.
  EXPECT_EQ(w.ConsolePart().Progress()->Bar()->format(), "3 of 3 files");
  EXPECT_TRUE(Console(w).contains("======== " + photos[2] + " [3/3]\n")) << Console(w).toStdString();
  EXPECT_TRUE(Console(w).endsWith("3 image files updated\n\n\nProgram finished.")) << Console(w).toStdString();

  struct Case {
    QString params;
    QString ending;
  };
  // Each case pairs parameters with the closing lines for ExifTool's exit code. The photo is 8
  // pixels wide, so the condition asking for more than 100 matches no file and gives code 2. The
  // missing file is named beside the good photo and gives code 1 with one error line.
  const Case cases[] = {
      {"-s -ImageSize", "Program finished."},
      {"-s -ImageSize -if '$ImageWidth > 100'", "Program finished.\nExit code 2. No file matched the condition."},
      {"-s -ImageSize " + QString::fromStdString(Dir.File("missing.jpg")),
       "Program finished.\nExit code 1. An error happened.\n1 error line (F8 goes to the next one)."},
  };
  for (const Case& c : cases) {
    w.Container().ClearUserSets();
    Pick(w, c.params);
    w.Runs().Targets().DropFiles({photos[0]});
    EXPECT_TRUE(Console(w).endsWith("\n\n" + c.ending)) << Console(w).toStdString();
  }

  // Turning progress off removes the counter but not the headers that ExifTool prints for several
  // files, so the same header is now expected to end right after the path.
  Act(w, "mnuOptionsShowProgress")->trigger();  // off: no progress lines, a busy indicator
  w.Container().ClearUserSets();
  Pick(w, "-s -ImageSize");
  w.Runs().Targets().DropFiles(photos);
  EXPECT_FALSE(Console(w).contains("[1/3]")) << Console(w).toStdString();
  EXPECT_TRUE(Console(w).contains("======== " + photos[0] + "\n")) << Console(w).toStdString();
}

TEST_F(ConsoleTest, SaveOutputWritesTheToolsBytesWithoutWhatCorvaneOrTheSwitchAdded) {
  TfrmMain& w = OpenWithTool();
  EXPECT_FALSE(Act(w, "actConsoleSaveOutput")->isEnabled());  // nothing run yet
  // Mixes plain text, raw bytes including a zero, file progress marks and lines that look like
  // problems. Only the progress marks may be missing from what is saved.
  Pick(w, "--out first --hex ff00fe0a --file 1/2 --out 'Warning: kept' --file 2/2 --err 'Error: kept' --exit 1");
  Act(w, "actRun")->trigger();
  ASSERT_TRUE(Act(w, "actConsoleSaveOutput")->isEnabled());
  const QString target = QString::fromStdString(Dir.File("out.txt"));
  Dialogs.SaveFileAnswers.push_back(target);
  Act(w, "actConsoleSaveOutput")->trigger();
  EXPECT_TRUE(Dialogs.LastSaveProposal.endsWith(".txt"));
  EXPECT_TRUE(Dialogs.LastSaveFilter.startsWith("Text files (*.txt)"));
  // The length 10 is needed because of the zero byte: six bytes of "first" and its line end, then
  // four raw ones. Without it the string would end at the zero, after seven bytes.
  const std::string want = std::string("first\n\xff\0\xfe\n", 10) + "Warning: kept\nError: kept\n";
  EXPECT_EQ(ReadAll(target.toStdString()), want);

  Act(w, "actConsoleCopyOutput")->trigger();
  // The clipboard holds text, not bytes: the same output decoded in the local encoding, with the
  // zero characters taken out.
  EXPECT_EQ(QApplication::clipboard()->text(), QString::fromLocal8Bit(QByteArrayView(want)).remove(QChar(0)));

  Dialogs.SaveFileAnswers.push_back(std::nullopt);  // cancel writes nothing
  // The marker text makes an unwanted write visible, since the file exists already from the first
  // save.
  WriteAll(target.toStdString(), "untouched");
  Act(w, "actConsoleSaveOutput")->trigger();
  EXPECT_EQ(ReadAll(target.toStdString()), "untouched");
}

// Saved and copied output is ExifTool's own standard output, byte for byte as
// `exiftool ... > file` writes it, through the kept ExifTool or not, with progress or
// without; a tag's value that looks like a progress line is neither dropped nor counted.
TEST_F(ConsoleTest, SavedOutputIsExactlyWhatExifToolWritesToStandardOutput) {
  TfrmMain& w = OpenWithTool("/usr/bin/exiftool");
  QStringList photos;
  for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) {
    photos << QString::fromStdString(Dir.File(name));
    ASSERT_TRUE(MakeTestJpeg(photos.back(), 8, 6));
  }
  // The first equals sign assigns the tag and the others begin its value, so this photo's comment
  // reads like a progress header for file 399 of 400.
  ASSERT_EQ(QProcess::execute("/usr/bin/exiftool",
                              {"-q", "-overwrite_original", "-Comment========= evil.jpg [399/400]", photos[1]}),
            0);
  // ExifTool reports a file it cannot find on standard error. The expected bytes are taken from
  // standard output alone, so that message must not turn up in what is saved.
  const QString missing = QString::fromStdString(Dir.File("missing.jpg"));
  struct TCase {
    const char* Params;
    const char* Extension;
    QStringList Files;
  };
  const TCase cases[] = {{"-json -ImageSize -Comment", "json", photos + QStringList{missing}},
                         {"-csv -ImageSize -Comment", "csv", photos + QStringList{missing}},
                         {"-s -Comment", "txt", photos}};
  // ExifTool is run directly once per case for the expected bytes. The window then repeats the
  // case with both settings on and off, four runs each and twelve in all, every one held to the
  // same bytes.
  for (const TCase& c : cases) {
    QProcess direct;
    direct.start("/usr/bin/exiftool", SplitParameters(c.Params) + c.Files);
    ASSERT_TRUE(direct.waitForFinished(30000));
    const QByteArray expected = direct.readAllStandardOutput();
    for (bool keep : {true, false}) {
      for (bool progress : {true, false}) {
        SCOPED_TRACE(QString("%1, kept %2, progress %3").arg(c.Params).arg(keep).arg(progress).toStdString());
        w.ProgramOptions().KeepExifToolRunning = keep;
        w.ProgramOptions().ShowProgress = progress;
        w.Container().ClearUserSets();
        Pick(w, c.Params);
        w.Runs().Targets().DropFiles(c.Files);
        const QString console = Console(w);
        // The total follows the files given: [1/4] for the JSON and CSV cases, where the missing
        // file counts too, and [1/3] for the plain one.
        if (progress) {
          EXPECT_TRUE(console.contains(QString(" [1/%1]\n").arg(c.Files.size()))) << console.toStdString();
        }
        EXPECT_FALSE(console.contains(QChar(0x1b))) << console.toStdString();
        // ExifTool's closing counts follow the last of its output, flushed last or not.
        const QString lastData = QString::fromLocal8Bit(expected.trimmed().split('\n').last());
        // Both searches run from the end, because the text of the last data line may also occur
        // earlier in the output.
        EXPECT_GT(console.lastIndexOf("image files read"), console.lastIndexOf(lastData)) << console.toStdString();
        const QString target = QString::fromStdString(Dir.File(std::string("saved.") + c.Extension));
        Dialogs.SaveFileAnswers.push_back(target);
        Act(w, "actConsoleSaveOutput")->trigger();
        // The proposed extension follows the kind of output that the parameters ask for: json,
        // csv, or txt for plain text.
        EXPECT_TRUE(Dialogs.LastSaveProposal.endsWith(QString(".") + c.Extension)) << Dialogs.LastSaveProposal.toStdString();
        const QByteArray saved = QByteArray::fromStdString(ReadAll(target.toStdString()));
        EXPECT_EQ(saved.toStdString(), expected.toStdString());
        Act(w, "actConsoleCopyOutput")->trigger();
        EXPECT_EQ(QApplication::clipboard()->text().toStdString(), expected.toStdString());
      }
    }
    if (QString(c.Extension) == "json") {
      QJsonParseError error;
      QJsonDocument::fromJson(expected, &error);
      // Checks the reference itself. The saved file equals it byte for byte, so this also shows
      // that the saved file can be read as JSON.
      EXPECT_EQ(error.error, QJsonParseError::NoError);
    }
  }
}

TEST(ConsoleColours, ReadWellOnLightDarkAndOddBackgrounds) {
  struct Case {
    const char* name;
    QColor background, text;
  };
  // Mid grey leaves the least room: by the usual luminance formula black on it has a contrast of
  // about 5.3 and white only about 3.9, so only colours close to black can reach 4.5 there.
  const Case cases[] = {
      {"light", QColor(0xef, 0xef, 0xef), Qt::black},
      {"white", Qt::white, Qt::black},
      {"dark", QColor(0x2d, 0x2d, 0x2d), QColor(0xe0, 0xe0, 0xe0)},
      {"black", Qt::black, Qt::white},
      {"mid grey", QColor(0x80, 0x80, 0x80), Qt::black},
      {"tinted", QColor(0xff, 0xe0, 0xe0), QColor(0x20, 0x00, 0x00)},
  };
  for (const Case& c : cases) {
    const TConsoleColours colours = ConsoleColours(c.background, c.text);
    for (const QColor& colour : {colours.Error, colours.Warning, colours.Own})
      EXPECT_GE(ContrastRatio(colour, c.background), 4.5) << c.name << " " << colour.name().toStdString();
    EXPECT_NE(colours.Error, colours.Warning) << c.name;
  }
}

TEST_F(ConsoleTest, ShowProgressIsOnByDefaultAndKeptInTheSettingsFile) {
  TfrmMain& w = OpenWithTool();
  // The menu is never opened on screen, so its signal is sent by hand before the check mark is
  // read.
  emit Menu(w, "mnuOptions")->aboutToShow();
  EXPECT_TRUE(Act(w, "mnuOptionsShowProgress")->isChecked());
  Act(w, "mnuOptionsShowProgress")->trigger();
  EXPECT_FALSE(w.ProgramOptions().ShowProgress);
  w.close();
  // Looked for only after the window has closed; before that, the test checks the changed option
  // in memory alone.
  EXPECT_NE(ReadAll(Dir.File("corvane.ini")).find("ShowProgress=0"), std::string::npos);
  TfrmMain& again = Open();
  emit Menu(again, "mnuOptions")->aboutToShow();
  // The default is on, so an unchecked item in the second window can only come from the file that
  // the first one left.
  EXPECT_FALSE(Act(again, "mnuOptionsShowProgress")->isChecked());
}

TEST(RunProgressTimes, ReadAsAUserWouldSayThem) {
  EXPECT_EQ(TRunProgress::FormatDuration(0), "0:00");
  // Part seconds are dropped, not rounded: 61999 ms is 1:01 and not 1:02. Hours appear only once
  // there are any, and the minutes are then padded to two digits.
  EXPECT_EQ(TRunProgress::FormatDuration(61999), "1:01");
  EXPECT_EQ(TRunProgress::FormatDuration(3600 * 1000 + 5000), "1:00:05");
  EXPECT_EQ(TRunProgress::EstimateLeftMs(10000, 0, 400), -1);  // nothing done yet
  // The arguments are time passed, amount done and total. 100 of 400 took 10000 ms, so the
  // remaining 300 need three times that, 30000 ms. With nothing done there is no rate to go by,
  // hence the -1 above.
  EXPECT_EQ(TRunProgress::EstimateLeftMs(10000, 100, 400), 30000);
  EXPECT_EQ(TRunProgress::EstimateLeftMs(10000, 400, 400), 0);
}

}  // namespace
