// The console as a user works with it: find, problem lines and their colours, the
// run's progress and outcome, keeping the output.
#include <QCheckBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QTextBlock>
#include <QTimer>

#include "tests/ui/UiFixture.h"
#include "ui/ConsoleBox.h"
#include "ui/ConsoleFind.h"
#include "ui/ConsoleHighlighter.h"
#include "ui/RunProgress.h"

using namespace corvane;
using namespace corvane::test;

namespace {

class ConsoleTest : public UiTest {
 protected:
  TfrmMain& OpenWithTool(const QString& tool = FakeTool(), const std::string& more = "") {
    WriteAll(Dir.File("corvane.ini"), "[General]\r\nProgramPath=" + tool.toStdString() + "\r\n" + more);
    TfrmMain& w = Open();
    w.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    return w;
  }
  void Pick(TfrmMain& w, const QString& params) {
    AnswerEditSet("set", params);
    w.actSetsNew->trigger();
    w.actAddUserSet->trigger();
  }
  QString Console(TfrmMain& w) {
    w.txtConsoleOutput->FlushAll();
    return w.txtConsoleOutput->toPlainText();
  }
  QString Selected(TfrmMain& w) { return w.txtConsoleOutput->textCursor().selectedText(); }
  int SelectedLine(TfrmMain& w) { return w.txtConsoleOutput->textCursor().block().blockNumber(); }
  // The colour the console draws a line's first character in.
  QColor LineColour(TfrmMain& w, const QString& line) {
    for (QTextBlock b = w.txtConsoleOutput->document()->firstBlock(); b.isValid(); b = b.next()) {
      if (b.text() != line) continue;
      for (const QTextLayout::FormatRange& r : b.layout()->formats())
        if (r.start == 0 && r.format.hasProperty(QTextFormat::ForegroundBrush)) return r.format.foreground().color();
      return QColor();
    }
    ADD_FAILURE() << "no line " << line.toStdString();
    return QColor();
  }
};

TEST_F(ConsoleTest, FindGoesForwardAndBackWrapsRoundAndMatchesCaseWhenAsked) {
  TfrmMain& w = OpenWithTool();
  Pick(w, "--out alpha --out Beta --out 'gamma beta'");
  w.actRun->trigger();
  Console(w);
  QTest::keyClick(&w, Qt::Key_F, Qt::ControlModifier);
  ASSERT_TRUE(w.ConsoleFind->isVisible());
  QLineEdit* edit = w.ConsoleFind->Edit();
  EXPECT_TRUE(edit->hasFocus());
  QTest::keyClicks(edit, "beta");
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(Selected(w), "Beta");
  const int betaLine = SelectedLine(w);
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(Selected(w), "beta");
  EXPECT_EQ(SelectedLine(w), betaLine + 1);
  QTest::keyClick(edit, Qt::Key_Return);  // wraps round to the first
  EXPECT_EQ(SelectedLine(w), betaLine);
  QTest::keyClick(edit, Qt::Key_Return, Qt::ShiftModifier);  // and back round to the last
  EXPECT_EQ(SelectedLine(w), betaLine + 1);
  w.ConsoleFind->MatchCase()->setChecked(true);
  QTest::keyClick(&w, Qt::Key_F3, Qt::ShiftModifier);
  EXPECT_EQ(Selected(w), "beta");  // "Beta" no longer matches
  EXPECT_EQ(SelectedLine(w), betaLine + 1);
  edit->setText("BETA");
  EXPECT_FALSE(w.ConsoleFind->FindNext());
  EXPECT_EQ(w.ConsoleFind->Status(), "Not found");
  EXPECT_EQ(Selected(w), "beta");  // the last match stays
  QTest::keyClick(edit, Qt::Key_Escape);
  EXPECT_FALSE(w.ConsoleFind->isVisible());
  EXPECT_TRUE(w.txtConsoleOutput->hasFocus());
}

TEST_F(ConsoleTest, FindWorksWhileARunGoesOnAndTheRunEndsAsUsual) {
  TfrmMain& w = OpenWithTool();
  Pick(w, "--out first --sleep 700 --out second");
  bool found = false;
  QTimer::singleShot(300, [&] {
    w.actConsoleFind->trigger();
    w.ConsoleFind->Edit()->setText("first");
    found = w.ConsoleFind->FindNext();
  });
  w.actRun->trigger();
  EXPECT_TRUE(found);
  EXPECT_TRUE(Console(w).contains("first\nsecond\n"));
  EXPECT_TRUE(Console(w).endsWith("Program finished."));
  EXPECT_EQ(Selected(w), "first");
}

TEST_F(ConsoleTest, F8AndShiftF8GoThroughErrorAndWarningLinesWhichStandOut) {
  TfrmMain& w = OpenWithTool();
  Pick(w, "--out ok --err 'Warning: w1' --out 'Error: e1' --out 'fine Error: not one' --err 'Error: e2'");
  w.actRun->trigger();
  Console(w);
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

  const TConsoleColours colours = ConsoleColours(w.txtConsoleOutput->palette());
  EXPECT_EQ(LineColour(w, "Error: e1"), colours.Error);
  EXPECT_EQ(LineColour(w, "Warning: w1"), colours.Warning);
  EXPECT_FALSE(LineColour(w, "ok").isValid());
  EXPECT_FALSE(LineColour(w, "fine Error: not one").isValid());
}

TEST(ConsoleColours, ReadWellOnLightDarkAndOddBackgrounds) {
  struct Case {
    const char* name;
    QColor background, text;
  };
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
  w.mnuOptionsClick();
  EXPECT_TRUE(w.mnuOptionsShowProgress->isChecked());
  w.mnuOptionsShowProgress->trigger();
  EXPECT_FALSE(w.ProgramOptions().ShowProgress);
  w.close();
  EXPECT_NE(ReadAll(Dir.File("corvane.ini")).find("ShowProgress=0"), std::string::npos);
  TfrmMain& again = Open();
  again.mnuOptionsClick();
  EXPECT_FALSE(again.mnuOptionsShowProgress->isChecked());
}

TEST(RunProgressTimes, ReadAsAUserWouldSayThem) {
  EXPECT_EQ(TRunProgress::FormatDuration(0), "0:00");
  EXPECT_EQ(TRunProgress::FormatDuration(61999), "1:01");
  EXPECT_EQ(TRunProgress::FormatDuration(3600 * 1000 + 5000), "1:00:05");
  EXPECT_EQ(TRunProgress::EstimateLeftMs(10000, 0, 400), -1);  // nothing done yet
  EXPECT_EQ(TRunProgress::EstimateLeftMs(10000, 100, 400), 30000);
  EXPECT_EQ(TRunProgress::EstimateLeftMs(10000, 400, 400), 0);
}

}  // namespace
