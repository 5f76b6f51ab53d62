/*
 * Drives the main window through its run commands and compares the console text, mostly whole,
 * with what the helper tool prints back. Answers for folder pickers and dialogs are queued before
 * the command that asks for them, and where none is queued the picker counts as cancelled.
 * Triggering a run returns only after the run has ended, so anything to be done meanwhile, such as
 * stopping or closing, is set up first with When or a timer. The real ExifTool is used in one
 * test.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QUrl>

#include "tests/ui/UiFixture.h"
#include "ui/console/ConsoleBox.h"

using namespace corvane;
using namespace corvane::test;

namespace {

const QString kFake = QStringLiteral(CORVANE_BIN_DIR "/fake_tool");

class RunTest : public UiTest {
 protected:
  // Whether the tool's output has reached the console: the tool runs.
  static bool Shows(TfrmMain& w, const QString& text) {
    // Output still waiting to be shown is flushed first. The newline before the text matters: the
    // line that opens the run repeats the parameters, so "--out started" would match a plain
    // search before the tool had printed anything.
    ConsoleBox(w)->FlushAll();
    return ConsoleBox(w)->toPlainText().contains(u'\n' + text);
  }
};

TEST_F(RunTest, RunShowsTheToolsOutputErrorsAndExitCode) {
  TfrmMain& w = OpenWithTool();
  Pick(w, "--out hello --err oops --exit 3");
  Act(w, "actRun")->trigger();
  // The exit code gets its own line only when it is not zero; the runs below that succeed end with
  // "Program finished."
  EXPECT_EQ(Console(w), Starting("--out hello --err oops --exit 3") + "hello\noops\n\n\nProgram finished.\nExit code 3.");
  EXPECT_FALSE(Act(w, "actRunStop")->isEnabled());
}

TEST_F(RunTest, PreviewsShowTheParameterLineAndTheArgumentsUnderIt) {
  TfrmMain& w = OpenWithTool("/opt/options/exiftool");
  // A line break in a set separates arguments as a space does, so the parameter line shows both on
  // one line while the list under it keeps them apart. Nothing is run, so the path need not exist.
  Pick(w, "-a\n-b");
  Act(w, "actPreviewParams")->trigger();
  EXPECT_EQ(Console(w), "-a -b \n\nArguments (2), one per line between [ and ]:\n[-a]\n[-b]");
  Act(w, "actPreviewFullCmdLine")->trigger();
  EXPECT_EQ(Console(w), "\"/opt/options/exiftool\" -a -b \n\nArguments (2), one per line between [ and ]:\n[-a]\n[-b]");
}

TEST_F(RunTest, WithoutAToolEveryRunExplainsWhereToSetIt) {
  // Nor is there one in the search path.
  const QByteArray path = qgetenv("PATH");
  // The test's own folder becomes the whole search path. The variable belongs to the process, not
  // the window, so it is put back at the end or later tests would run without their usual path.
  qputenv("PATH", QByteArray::fromStdString(Dir.Path()));
  TfrmMain& w = Open();
  // With a folder ready to be chosen, Browse Folder cannot end as a plain cancel, and the message
  // must come from the lack of a tool.
  Shell.Folder = "/tmp";
  const QString message =
      "Select location of exiftool under Options menu, then try again.\n\nYou can also put exiftool to the same "
      "folder as Corvane.";
  for (QAction* a : {Act(w, "actRun"), Act(w, "actRunWithoutParams"), Act(w, "actRunBrowseFolder")}) {
    // Known text is put in before each command, so a message left by the one before cannot pass
    // for this one's.
    ConsoleBox(w)->SetText("old");
    a->trigger();
    EXPECT_EQ(Console(w), message) << a->objectName().toStdString();
  }
  w.Runs().Targets().DropFiles({"/tmp/a.jpg"});
  EXPECT_EQ(Console(w), message);
  Act(w, "actPreviewFullCmdLine")->trigger();
  // The preview still works without a tool and shows an empty quoted path in its place.
  EXPECT_EQ(Console(w), "\"\" \n\nArguments: none.");
  qputenv("PATH", path);
}

TEST_F(RunTest, BrowseFolderRunsOnTheChosenFolderAndCancelChangesNothing) {
  TfrmMain& w = OpenWithTool();
  Pick(w, "--args");
  ConsoleBox(w)->SetText("untouched");
  // No folder is set yet, so the picker is cancelled. The console text and the remembered folder
  // must both stay as they were.
  Act(w, "actRunBrowseFolder")->trigger();
  EXPECT_EQ(Console(w), "untouched");
  EXPECT_TRUE(w.Runs().Targets().BrowseFolder.isEmpty());
  // The space in the name checks that the folder reaches the tool as one argument; split in two it
  // would be printed in two pairs of brackets.
  const QString folder = QString::fromStdString(Dir.File("my photos/2024"));
  QDir().mkpath(folder);
  Shell.Folder = folder;
  Act(w, "actRunBrowseFolder")->trigger();
  EXPECT_EQ(Console(w), Starting("--args", "the folder " + folder) + "[" + folder + "]\n\n\nProgram finished.");
}

TEST_F(RunTest, BrowseOpensInTheLastFolderWhileItExistsAcrossRestarts) {
  TfrmMain& w = OpenWithTool();
  const QString first = QString::fromStdString(Dir.File("first"));
  const QString second = QString::fromStdString(Dir.File("second"));
  QDir().mkpath(first);
  QDir().mkpath(second);
  Shell.Folder = first;
  Act(w, "actRunBrowseFolder")->trigger();
  Shell.Folder.reset();  // cancelled: the remembered folder stays
  Act(w, "actRunBrowseFolder")->trigger();
  Shell.Folder = second;
  Act(w, "actRunBrowseFolder")->trigger();
  // Closing comes before the second window is opened, so the folder can only come from what the
  // first one saved.
  w.close();
  TfrmMain& again = Open();
  Act(again, "actRunBrowseFolder")->trigger();
  QDir(second).removeRecursively();
  Act(again, "actRunBrowseFolder")->trigger();
  // One entry for each browse: nothing remembered at first; then first; first again, as the
  // cancelled pick changed nothing; second after the restart; and nothing once that folder has
  // been deleted.
  EXPECT_EQ(Shell.BrowsedFrom, QStringList({"", first, first, second, ""}));
}

TEST_F(RunTest, DroppedFilesRunAtOnceWithEveryPathWhole) {
  TfrmMain& w = OpenWithTool();
  Pick(w, "--args");
  const QString longPath = "/" + QString(300, 'd') + "/a b.jpg";
  QMimeData data;
  // The web address counts among the three items dropped but gives no file to run on. The first
  // path has a dollar sign, quotes and a space, which must arrive unchanged, without being
  // expanded or split.
  data.setUrls({QUrl::fromLocalFile("/x/$HOME \"q\".jpg"), QUrl("https://example.com/not-a-file"),
                QUrl::fromLocalFile(longPath)});
  // A widget gets a drop only after it has accepted the drag entering it, so both events are sent,
  // in this order.
  QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&w, &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&w, &drop);
  EXPECT_TRUE(WaitUntil([&] { return Console(w).endsWith("Program finished."); }));
  // The line that opens the run counts the names and says where the first one is.
  EXPECT_EQ(Console(w), "3 item(s) dropped.\n" + Starting("--args", "2 files in /x and 1 other folder") +
                            "[/x/$HOME \"q\".jpg]\n[" + longPath +
                            "]\n\n\nProgram finished.");
}

TEST_F(RunTest, StopEndsARunningToolAndTheRunMenuOffersIt) {
  TfrmMain& w = OpenWithTool();
  Pick(w, "--out started --child --forever");
  EXPECT_EQ(Menu(w, "pmnuRun")->actions().last(), Act(w, "actRunStop"));
  // Set up before the run is triggered, since that call does not return until the tool has ended.
  // Waiting for the output makes sure the tool is really going when Stop is pressed.
  const auto stop = When([&] { return Shows(w, "started"); }, [&] {
    EXPECT_TRUE(Act(w, "actRunStop")->isEnabled());
    Act(w, "actRunStop")->trigger();
  });
  Act(w, "actRun")->trigger();
  EXPECT_EQ(Console(w), Starting("--out started --child --forever") + "started\n\n\nProgram stopped.");
  EXPECT_FALSE(Act(w, "actRunStop")->isEnabled());
}

TEST_F(RunTest, StopEndsAToolPrintingOneHugeLineAndEachRunsSpoolGoesWithTheNextRun) {
  TfrmMain& w = OpenWithTool();
  const qint64 size = 20 * 1024 * 1024;
  Pick(w, QString("--bytes %1 --forever").arg(size));
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    // Stop is pressed only when the spool holds all the bytes, so the whole line has been taken in
    // before the run ends. The timer stops itself first, so that Stop is triggered once.
    auto spool = ConsoleBox(w)->LastOutput();
    if (spool && spool->Size() == size && Act(w, "actRunStop")->isEnabled()) {
      poll.stop();
      Act(w, "actRunStop")->trigger();
    }
  });
  poll.start(20);
  Act(w, "actRun")->trigger();
  // There is one newline fewer here than after other runs, because the huge line does not end in
  // one.
  EXPECT_TRUE(Console(w).endsWith("xxxx\n\nProgram stopped.")) << Console(w).right(40).toStdString();
  EXPECT_LE(ConsoleBox(w)->document()->blockCount(), TConsoleBox::kMaxLines + 1);
  // The name is kept as a string, since LastOutput will belong to the next run by the time the
  // file is looked for.
  const QString first = ConsoleBox(w)->LastOutput()->FileName();
  EXPECT_TRUE(QFile::exists(first));

  w.Container().ClearUserSets();
  Pick(w, "--out second");
  Act(w, "actRun")->trigger();
  EXPECT_EQ(Console(w), Starting("--out second") + "second\n\n\nProgram finished.");
  EXPECT_FALSE(QFile::exists(first));
  const QString second = ConsoleBox(w)->LastOutput()->FileName();
  EXPECT_EQ(ConsoleBox(w)->LastOutput()->ReadAll(), "second\n");
  // This destroys the window, so w must not be used from here on. The spool's name was read
  // before, because the console it came from goes with the window.
  Window.reset();
  EXPECT_FALSE(QFile::exists(second));
}

TEST_F(RunTest, EscapeStopsARunWhereverTheFocusIs) {
  TfrmMain& w = OpenWithTool();
  w.activateWindow();
  // Shortcuts such as F5 and Escape reach a window's actions only while it is active, so without
  // this wait the keys could do nothing.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  Pick(w, "--out started --child --forever");
  const auto stop = When([&] { return Shows(w, "started"); }, [&] {
    // The run is started from one list and the focus moved to another, so Escape has to work for
    // the window and not just for the widget that started the run.
    List(w, "lbPresets")->setFocus();
    QTest::keyClick(List(w, "lbPresets"), Qt::Key_Escape);
  });
  QTest::keyClick(List(w, "lbSets"), Qt::Key_F5);
  EXPECT_EQ(Console(w), Starting("--out started --child --forever") + "started\n\n\nProgram stopped.");
}

TEST_F(RunTest, ClosingDuringARunEndsTheToolAndStillSavesTheDocument) {
  TfrmMain& w = OpenWithTool();
  // A mark of this test's own, so that tools of tests running beside it do not count.
  const std::string mark = "mark" + std::to_string(QCoreApplication::applicationPid());
  Pick(w, QString::fromStdString("--out " + mark + " --ignore-term --forever"));
  // Asked first: kept running, then stopped and closed.
  Dialogs.ChoiceAnswers.push_back("Keep Running");
  Dialogs.ChoiceAnswers.push_back("Stop and Close");
  const auto close = When([&] { return Shows(w, QString::fromStdString(mark)); }, [&] {
    w.close();
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(Act(w, "actRunStop")->isEnabled());
    ASSERT_EQ(Dialogs.Messages.size(), 1);
    EXPECT_TRUE(Dialogs.Messages[0].contains("A run is going")) << Dialogs.Messages[0].toStdString();
    w.close();
  });
  // Both closes happen inside this call, while the run goes on. The window may go a little later,
  // so its end is waited for below.
  Act(w, "actRun")->trigger();
  EXPECT_TRUE(WaitUntil([&] { return !w.isVisible(); }));
  EXPECT_EQ(Dialogs.Messages.size(), 2);
  EXPECT_NE(ReadAll(Dir.File("corvane.sets")).find("Name=set --out " + mark + " --ignore-term --forever"),
            std::string::npos);
  // pgrep gives a nonzero status when nothing matches. The brackets in [f]ake_tool keep the
  // pattern from matching the shell whose own command line holds it, and the space after the mark
  // keeps it from matching a longer process number that begins with the same digits.
  EXPECT_NE(system(("pgrep -f '[f]ake_tool --out " + mark + " ' >/dev/null").c_str()), 0);
}

TEST_F(RunTest, RunsTheRealExiftoolOnATestImage) {
  TfrmMain& w = OpenWithTool("/usr/bin/exiftool");
  const QString image = QString::fromStdString(Dir.File("pic.jpg"));
  // Width and height differ, so swapping them would show in the 12x10 expected below.
  ASSERT_TRUE(MakeTestJpeg(image, 12, 10));
  Pick(w, "-s -ImageSize");
  w.Runs().Targets().DropFiles({image});
  // The progress switch (on by default) names the file as ExifTool starts on it.
  EXPECT_EQ(Console(w), "1 item(s) dropped.\n" + Starting("-s -ImageSize", "the file " + image, "/usr/bin/exiftool") +
                            "======== " + image +
                            " [1/1]\nImageSize                       : 12x10\n\n\nProgram finished.");
}

TEST_F(RunTest, ChosenFilesRunAndRunAgainRepeatsTheLastTargetWithTodaysSelection) {
  TfrmMain& w = OpenWithTool();
  Pick(w, "--args");
  // There is no target to repeat before the first run on files.
  EXPECT_FALSE(Act(w, "actRunAgain")->isEnabled());
  EXPECT_EQ(Act(w, "actRunAgain")->shortcut(), QKeySequence("Ctrl+R"));
  const QString folder = QString::fromStdString(Dir.File("photos"));
  QDir().mkpath(folder);
  Dialogs.FilesAnswers.push_back({folder + "/a.jpg", folder + "/b c.jpg"});
  Act(w, "actRunChooseFiles")->trigger();
  EXPECT_EQ(Console(w), Starting("--args", "2 files in " + folder) + "[" + folder + "/a.jpg]\n[" + folder +
                            "/b c.jpg]\n\n\nProgram finished.");
  // The selection as it is now, on the same files.
  Act(w, "actUserSetsClear")->trigger();
  Pick(w, "--out again --args");
  Act(w, "actRunAgain")->trigger();
  EXPECT_EQ(Console(w), Starting("--out again --args", "2 files in " + folder) + "again\n[" + folder + "/a.jpg]\n[" +
                            folder + "/b c.jpg]\n\n\nProgram finished.");
  // A cancelled pick runs nothing; the picker opened where the last files were.
  Act(w, "actRunChooseFiles")->trigger();
  EXPECT_TRUE(Console(w).endsWith("Program finished."));
  EXPECT_EQ(Dialogs.LastFilesFolder, folder);
}

TEST_F(RunTest, ARunOnNoFilesSaysHowToGiveThem) {
  TfrmMain& w = OpenWithTool();
  // The helper prints an error and ends with 1, as ExifTool does when it has no files. With code 1
  // the exit line also says that an error happened, and the hint follows it; the run with code 3
  // above shows the code alone.
  Pick(w, "--err \"No file specified\" --exit 1");
  Act(w, "actRun")->trigger();
  EXPECT_TRUE(Console(w).endsWith("Exit code 1. An error happened.\nExifTool was given no files: drop photos or "
                                  "folders on the window, or use Choose Files & Run... or Browse Folder & Run... "
                                  "in the Run menu."))
      << Console(w).toStdString();
}

// A preset's Run loads it and runs on the last files chosen; before any, it asks for some.
TEST_F(RunTest, APresetRunsFromItsMenuOnTheLastFilesOrOnesItAsksFor) {
  TfrmMain& w = OpenWithTool();
  Pick(w, "--args");
  AnswerName("Lists its files");
  Act(w, "actPresetNew")->trigger();
  // The preset was made from the selected set, which is now cleared, so a row that comes back can
  // only have been loaded by the preset.
  Act(w, "actUserSetsClear")->trigger();
  Select(List(w, "lbPresets"), 0);
  ASSERT_TRUE(Act(w, "actPresetRun")->isEnabled());
  Act(w, "actPresetRun")->trigger();  // the picker is cancelled: nothing runs
  // The set is loaded although the cancelled pick kept the run from starting.
  EXPECT_EQ(Rows(List(w, "lbUserSets")).size(), 1);
  EXPECT_FALSE(Console(w).contains("Starting program")) << Console(w).toStdString();

  const QString folder = QString::fromStdString(Dir.File("photos"));
  QDir().mkpath(folder);
  Dialogs.FilesAnswers.push_back({folder + "/a.jpg"});
  Act(w, "actPresetRun")->trigger();
  const QString onA = Starting("--args", "the file " + folder + "/a.jpg") + "[" + folder + "/a.jpg]\n\n\nProgram finished.";
  // The parameters hold --args once although the preset had already been loaded, so loading
  // replaces the selection and does not add to it.
  EXPECT_EQ(Console(w), onA);

  Shell.Folder = folder;
  // The folder takes the place of a.jpg as the last target, and the next preset run has to use it.
  Act(w, "actRunBrowseFolder")->trigger();
  ASSERT_TRUE(Console(w).contains("[" + folder + "]")) << Console(w).toStdString();
  Act(w, "actUserSetsClear")->trigger();
  Act(w, "actPresetRun")->trigger();
  EXPECT_EQ(Rows(List(w, "lbUserSets")).size(), 1);
  EXPECT_TRUE(Console(w).contains("[" + folder + "]\n")) << Console(w).toStdString();
  EXPECT_TRUE(Dialogs.FilesAnswers.empty());
}

TEST_F(RunTest, APreviewOverARunsOutputLeavesItOneCommandAway) {
  TfrmMain& w = OpenWithTool();
  Pick(w, "--out kept");
  Act(w, "actRun")->trigger();
  EXPECT_EQ(Act(w, "actConsoleCopyOutput")->text(), "Copy &Output");
  // The preview replaces the text in the console but not the stored output, so the commands stay
  // enabled and their names change to say whose output they take.
  Act(w, "actPreviewParams")->trigger();
  EXPECT_TRUE(Act(w, "actConsoleCopyOutput")->isEnabled());
  EXPECT_EQ(Act(w, "actConsoleCopyOutput")->text(), "Copy &Output of the Last Run");
  EXPECT_EQ(Act(w, "actConsoleSaveOutput")->text(), "&Save Output of the Last Run As...");
  Act(w, "actRun")->trigger();
  EXPECT_EQ(Act(w, "actConsoleCopyOutput")->text(), "Copy &Output");
}

}  // namespace
