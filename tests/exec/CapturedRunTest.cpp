/*
 * Runs a small fake tool, and once the real exiftool, through RunCaptured and compares the console
 * text, the exit code and the stop flags with fixed expectations. RunTool builds the launch and
 * returns only when the run has ended, while an event loop keeps turning underneath. The console's
 * timer reads the tool's output from that loop, so its OnAppend hook lets a test act in the middle
 * of a run. The stop tests use this hook or a polling timer to call StopInnermostRun while the
 * tool is active.
 */
#include <gtest/gtest.h>

#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTimer>
#include <csignal>

#include "exec/CapturedRun.h"
#include "exec/VeskUtils.h"
#include "tests/TempDir.h"
#include "tests/exec/ExecFixtures.h"

using namespace corvane;
using namespace corvane::test;

namespace {

struct TResult {
  bool Started;
  QString Error;
  TRunOutcome Outcome;
};

TResult RunTool(TTextConsole& console, const QStringList& args, const QString& tool = FakeTool()) {
  TLaunch launch;
  launch.Program = tool;
  launch.Arguments = args;
  TResult r;
  r.Started = RunCaptured(launch, console, r.Error, &r.Outcome);
  return r;
}

TEST(RunCaptured, ShowsStandardOutputAndErrorInTheOrderWritten) {
  TTextConsole console;
  auto r = RunTool(console, {"--out", "one", "--err", "two", "--sleep", "50", "--out", "three", "--err", "four"});
  EXPECT_TRUE(r.Started);
  EXPECT_TRUE(r.Error.isEmpty());
  EXPECT_EQ(console.Text, "one\ntwo\nthree\nfour\n");
  EXPECT_EQ(r.Outcome.ExitCode, 0);
  EXPECT_FALSE(r.Outcome.Stopped);
}

TEST(RunCaptured, DeliversSeveralMegabytesWhole) {
  TTextConsole console;
  RunTool(console, {"--lines", "60000"});
  // Each line is 80 characters with its line break, so 60000 lines make 4,800,000; the count of
  // breaks below shows that none was lost or doubled.
  EXPECT_EQ(console.Text.size(), 60000 * 80);
  EXPECT_EQ(console.Text.count(u'\n'), 60000);
}

TEST(RunCaptured, JoinsACharacterSplitAcrossReadsAndKeepsTextAfterAZeroByte) {
  TTextConsole console;
  // 41 is "A" and c3 the first half of "é"; its second half a9 comes 150 ms later, far beyond the
  // console's 5 ms timer, so the two halves arrive in separate reads. The zero byte between B and
  // C leaves no character in the text.
  RunTool(console, {"--hex", "41c3", "--sleep", "150", "--hex", "a9420043", "--sleep", "50", "--hex", "0a"});
  // The literal is split because the escape \xA9 would otherwise take the B and C after it as
  // further hex digits.
  EXPECT_EQ(console.Text, QString::fromUtf8("A\xC3\xA9" "BC\n"));
  EXPECT_GE(console.Writes, 2);
}

TEST(RunCaptured, WritesNothingForASilentToolAndReportsExitCodes) {
  TTextConsole console;
  auto r = RunTool(console, {"--exit", "3"});
  EXPECT_TRUE(r.Started);
  EXPECT_EQ(r.Outcome.ExitCode, 3);
  EXPECT_EQ(console.Writes, 0);
}

TEST(RunCaptured, AToolThatReadsStandardInputMeetsItsEndAtOnce) {
  TTextConsole console;
  RunTool(console, {"--stdin"});
  EXPECT_EQ(console.Text, "stdin 0\n");
}

TEST(RunCaptured, AMissingToolGivesTheSystemsReasonAndRestoresTheCursor) {
  TTextConsole console;
  auto r = RunTool(console, {}, "/no/such/exiftool");
  EXPECT_FALSE(r.Started);
  EXPECT_EQ(r.Error, "No such file or directory");
  EXPECT_EQ(LastErrorText(), "No such file or directory");
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(RunCaptured, ShowsTheWaitCursorWhileTheToolRuns) {
  TTextConsole console;
  // Starts as a shape other than the expected one, so the test fails if no output arrives or no
  // override cursor is set.
  Qt::CursorShape during = Qt::ArrowCursor;
  console.OnAppend = [&](const QString&) {
    if (QGuiApplication::overrideCursor()) during = QGuiApplication::overrideCursor()->shape();
  };
  RunTool(console, {"--out", "x"});
  EXPECT_EQ(during, Qt::WaitCursor);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(RunCaptured, HostileFileNamesArriveAsExactlyOneArgumentEach) {
  const QStringList names = {"a \"quoted\" name.jpg", "$HOME.jpg", "`id`.jpg", "x; rm -rf y.jpg", "-n.jpg",
                             "two  blanks.jpg"};
  TTextConsole console;
  RunTool(console, QStringList{"--args"} + names);
  QString expected;
  for (const QString& n : names) expected += "[" + n + "]\n";
  EXPECT_EQ(console.Text, expected);
}

TEST(RunCaptured, ARunStartedDuringAnotherRunsInsideItAndTheOuterOneWaits) {
  TTextConsole console;
  bool innerStarted = false;
  console.OnAppend = [&](const QString& text) {
    if (text.startsWith("outer-1") && !innerStarted) {
      innerStarted = true;
      // The zero timer defers the inner run to the outer run's event loop instead of starting it
      // inside the console's read. The outer tool writes "outer-2" after 100 ms, while the inner
      // run takes 200 ms, but the console reads only the innermost spool, so that line shows last.
      QTimer::singleShot(0, [&] { RunTool(console, {"--sleep", "200", "--out", "inner"}); console.Text += "|inner done|"; });
    }
  };
  RunTool(console, {"--out", "outer-1", "--sleep", "100", "--out", "outer-2"});
  EXPECT_EQ(console.Text, "outer-1\ninner\n|inner done|outer-2\n");
}

// Stop asks as Ctrl+C does; a tool that ignores it is killed once it has shown no
// sign of work for the grace period, and the outcome says so.
TEST(StopRun, EndsTheToolWhatItStartedAndAToolThatIgnoresTheRequest) {
  // A mark of this test's own: the same test in another build may be running beside it.
  const QString mark = "mark" + QString::number(QCoreApplication::applicationPid());
  for (bool ignoreInt : {false, true}) {
    TTextConsole console;
    // Once "before" shows, the tool has set up its signals and started its child.
    QElapsedTimer sinceStop;
    // The timer must be held in a variable: it stops looking once the result is destroyed.
    const auto stop = When([&] { return console.Text.contains("before\n"); }, [&] {
      sinceStop.start();
      StopInnermostRun(400);
      StopInnermostRun(400);  // twice is once
    });
    QStringList args{"--out", mark, "--child", "--out", "before"};
    if (ignoreInt) args.prepend("--ignore-int");
    auto r = RunTool(console, args + QStringList{"--forever"});
    EXPECT_TRUE(r.Outcome.Stopped);
    EXPECT_EQ(r.Outcome.Killed, ignoreInt);
    EXPECT_EQ(console.Text, mark + "\nbefore\n");
    EXPECT_FALSE(IsCapturedRunActive());
    if (ignoreInt) {
      EXPECT_GE(sinceStop.elapsed(), 400);  // the grace period
      // A process ended by a signal is reported as 128 plus its number: 137 for SIGKILL here, 130
      // for SIGINT below.
      EXPECT_EQ(r.Outcome.ExitCode, 128 + SIGKILL);
    } else {
      EXPECT_EQ(r.Outcome.ExitCode, 128 + SIGINT);
    }
  }
  // The brackets in [f]ake_tool keep the pattern from matching the shell that carries it on its
  // own command line. pgrep returns nonzero when it finds no process.
  EXPECT_NE(system(("pgrep -f '[f]ake_tool.*--out " + mark + " --child' >/dev/null").toLocal8Bit().constData()), 0)
      << "a tool process outlived the stop";
  StopInnermostRun();  // with nothing running
}

// A stop handled after the tool ended is no stop: the run finished, with its own code.
TEST(StopRun, AStopAfterTheEndIsNone) {
  TTextConsole console;
  TLaunch launch;
  launch.Program = FakeTool();
  launch.Arguments = {"--out", "done", "--exit", "3"};
  console.OnAppend = [](const QString&) {
    // The tool has ended by the time its last line is read; give it time to be gone.
    QTest::qSleep(200);
    StopInnermostRun();
  };
  QString error;
  TRunOutcome outcome;
  ASSERT_TRUE(RunCaptured(launch, console, error, &outcome));
  EXPECT_FALSE(outcome.Stopped);
  EXPECT_EQ(outcome.ExitCode, 3);
}

TEST(Exiftool, ReadsATagFromATestImage) {
  TempDir dir;
  const QString image = QString::fromStdString(dir.File("tiny.jpg"));
  ASSERT_TRUE(MakeTestJpeg(image, 8, 6));
  TTextConsole console;
  auto r = RunTool(console, {"-s", "-ImageWidth", "-ImageHeight", image}, "/usr/bin/exiftool");
  ASSERT_TRUE(r.Started) << r.Error.toStdString();
  EXPECT_EQ(console.Text, "ImageWidth                      : 8\nImageHeight                     : 6\n");
  EXPECT_EQ(r.Outcome.ExitCode, 0);
}

}  // namespace
