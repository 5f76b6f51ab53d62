// The run that starts is the run the window shows: the split arguments, every name
// byte for byte, the tool the user agreed to, one run at a time.
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <filesystem>

#include "options/Options.h"
#include "tests/ui/UiFixture.h"
#include "ui/window/Application.h"
#include "ui/console/ConsoleBox.h"
#include "ui/dialogs/FormEditSet.h"
#include "ui/console/RunProgress.h"

using namespace corvane;
using namespace corvane::test;

namespace {

const QString kFake = QStringLiteral(CORVANE_BIN_DIR "/fake_tool");

class ExactRunTest : public UiTest {
 protected:
  // The same as text that a failed comparison prints readably.
  std::string Text(TfrmMain& w) { return Console(w).toStdString(); }
  // The stand-in writes what it received here.
  QString DumpArgs() { return "--dump " + QString::fromStdString(Dir.File("dump")) + " "; }
  QList<QByteArray> Dump() {
    QFile f(QString::fromStdString(Dir.File("dump")));
    if (!f.open(QIODevice::ReadOnly)) return {};
    QList<QByteArray> args = f.readAll().split('\0');
    args.removeLast();
    return args;
  }
  bool Dumped() { return QFileInfo::exists(QString::fromStdString(Dir.File("dump"))); }
};

TEST_F(ExactRunTest, AParameterLineThatDoesNotSplitStopsTheRunAndNamesTheSet) {
  TfrmMain& w = OpenWithTool();
  Pick(w, DumpArgs());
  Pick(w, "-Artist=O'Brien -overwrite_original", "Author");
  Act(w, "actRun")->trigger();
  EXPECT_EQ(Text(w), "Not started: set \"Author\": the single quote at character 10 is never closed.");
  w.Runs().Targets().DropFiles({"/x/a.jpg"});
  EXPECT_EQ(Text(w),
            "1 item(s) dropped.\nNot started: set \"Author\": the single quote at character 10 is never closed.");
  EXPECT_FALSE(Dumped());
  Act(w, "actPreviewParams")->trigger();
  EXPECT_TRUE(Console(w).endsWith(
      "-Artist=O'Brien -overwrite_original \n\nCannot be run: set \"Author\": the single quote at character 10 "
      "is never closed."));
  // Quoted, it runs, and the preview shows exactly what arrives.
  w.Container().ClearUserSets();
  Pick(w, DumpArgs() + "-Artist=\"O'Brien\" '-Comment=  a  ' \"\"");
  Act(w, "actPreviewParams")->trigger();
  EXPECT_TRUE(Console(w).endsWith("\n[-Artist=O'Brien]\n[-Comment=  a  ]\n[]")) << Console(w).toStdString();
  Act(w, "actRun")->trigger();
  EXPECT_EQ(Dump(), QList<QByteArray>({"-Artist=O'Brien", "-Comment=  a  ", ""}));
}

TEST_F(ExactRunTest, EditSetShowsTheSplitWhileTheUserTypes) {
  TfrmMain& w = Open();
  TfrmEditSet dialog(w.Container(), Dialogs, &w);
  dialog.txtParameters->setPlainText("-Artist=\"O'Brien\"\n-a");
  EXPECT_EQ(dialog.lblArguments->accessibleDescription(), "2 argument(s): [-Artist=O'Brien] [-a]");
  EXPECT_EQ(dialog.lblArguments->toolTip(), "[-Artist=O'Brien]\n[-a]");
  dialog.txtParameters->setPlainText("-Comment=\"draft -overwrite_original");
  EXPECT_EQ(dialog.lblArguments->accessibleDescription(),
            "Cannot be run: the double quote at character 10 is never closed.");
  dialog.txtParameters->clear();
  EXPECT_EQ(dialog.lblArguments->accessibleDescription(), "No arguments.");
}

TEST_F(ExactRunTest, DroppedAndPickedNamesThatAreNotUtf8ArriveByteForByteOrNotAtAll) {
  TfrmMain& w = OpenWithTool();
  Pick(w, DumpArgs() + "-x");
  const QByteArray folder = QByteArray::fromStdString(Dir.Path());
  QMimeData data;
  data.setUrls({QUrl::fromEncoded("file://" + folder + "/caf%E9.jpg"), QUrl::fromEncoded("file:///x/%FF%FE"),
                QUrl::fromLocalFile("/x/caf\u00e9 ok.jpg"), QUrl::fromLocalFile("/x/new\nline.jpg")});
  QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  // The window takes a drop only after it accepted the drag's entry.
  QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&w, &enter);
  QApplication::sendEvent(&w, &drop);
  EXPECT_TRUE(WaitUntil([&] { return Console(w).endsWith("Program finished."); }, 3000)) << Text(w);
  EXPECT_EQ(Dump(), QList<QByteArray>({"-x", folder + "/caf\xE9.jpg", "/x/\xFF\xFE", "/x/caf\xC3\xA9 ok.jpg",
                                       "/x/new\nline.jpg"}));
  EXPECT_TRUE(Console(w).startsWith("4 item(s) dropped.\n4 name(s) passed through an argument file.\nStarting"));
  // The picker hands over text in which such a name has already changed: refused.
  ASSERT_TRUE(std::filesystem::create_directory(Dir.File("d\xE9j\xE0")));
  QFile::remove(QString::fromStdString(Dir.File("dump")));
  Shell.Folder = QString::fromStdString(Dir.File("d")) + QChar::ReplacementCharacter + "j" +
                 QChar::ReplacementCharacter;
  Act(w, "actRunBrowseFolder")->trigger();
  EXPECT_TRUE(Console(w).startsWith("Not started: the folder \"" + *Shell.Folder + "\" cannot be passed exactly"))
      << Console(w).toStdString();
  EXPECT_FALSE(Dumped());
  Shell.Folder = QString::fromStdString(Dir.Path()) + "/my photos";
  Act(w, "actRunBrowseFolder")->trigger();
  EXPECT_EQ(Dump(), QList<QByteArray>({"-x", folder + "/my photos"}));
}

TEST_F(ExactRunTest, ASetsFileNamedOnTheCommandLineKeepsItsBytes) {
  const std::string name = Dir.File("caf\xE9.sets");
  WriteAll(name, "[General]\r\nProgramPath=\r\nSetsCount=1\r\n[Set1]\r\nName=Mine\r\n"
                 "GUID={0D5B5C4B-5A3F-4C1B-9F0E-1A2B3C4D5E6F}\r\nParameters=-a\r\n");
  char program[] = "corvane";
  std::string argument = name;
  char* argv[] = {program, argument.data(), nullptr};
  CommandLineSetsFile = SetsFileFromArguments(2, argv);
  EXPECT_EQ(CommandLineSetsFile, name);
  TfrmMain& w = Open();
  EXPECT_EQ(w.Container().SetCount(), 1);
  AddSets({"Second"});
  w.close();
  // Written back to the same file; no other file appeared.
  EXPECT_NE(ReadAll(name).find("Name=Second"), std::string::npos);
  int sets = 0;
  for (const auto& entry : std::filesystem::directory_iterator(Dir.Path()))
    if (entry.path().extension() == ".sets") ++sets;
  EXPECT_EQ(sets, 1);
}

TEST_F(ExactRunTest, ADocumentsOwnToolRunsOnlyAfterTheUserSaysSo) {
  TfrmMain& w = OpenWithTool();
  Pick(w, "--out mine-ran");
  w.Container().ProgramPath = "/document/exiftool";
  w.Container().FileName = Dir.File("theirs.sets");
  // Before the answer the preview shows the document's tool and says Run will ask.
  Act(w, "actPreviewFullCmdLine")->trigger();
  EXPECT_TRUE(Console(w).startsWith("\"/document/exiftool\" --out mine-ran \n"));
  EXPECT_TRUE(Console(w).endsWith("Run asks first whether to run it or yours: " + kFake));
  // Cancel: nothing runs, and the question comes again.
  ConsoleBox(w)->SetText("untouched");
  Act(w, "actRun")->trigger();
  EXPECT_EQ(Console(w), "untouched");
  ASSERT_EQ(Dialogs.Messages.size(), 1);
  EXPECT_TRUE(Dialogs.Messages[0].contains("/document/exiftool") && Dialogs.Messages[0].contains(kFake));
  // No: the user's tool runs, and the preview now shows it; no second question.
  Dialogs.MessageAnswers.push_back(QMessageBox::No);
  Act(w, "actRun")->trigger();
  EXPECT_TRUE(Console(w).contains("mine-ran"));
  Act(w, "actRunWithoutParams")->trigger();
  EXPECT_EQ(Dialogs.Messages.size(), 2);
  Act(w, "actPreviewFullCmdLine")->trigger();
  EXPECT_TRUE(Console(w).startsWith("\"" + kFake + "\" --out mine-ran \n"));
  // Another document asks again; Yes runs its tool.
  w.Container().FileName = Dir.File("other.sets");
  Dialogs.MessageAnswers.push_back(QMessageBox::Yes);
  Act(w, "actRun")->trigger();
  EXPECT_EQ(Dialogs.Messages.size(), 3);
  EXPECT_EQ(Console(w), Starting("--out mine-ran", "no files", "/document/exiftool") +
                            "Launch failed (No such file or directory)\n\n\"/document/exiftool\" --out mine-ran ");
}

// The note that a run waits stands in the status area: the running tool's line,
// unfinished when the run is asked for, stays whole.
TEST_F(ExactRunTest, ARunRequestedDuringARunWaitsAndBothOutputsStayWhole) {
  TfrmMain& w = OpenWithTool();
  // "first-" without a line break, then "ends".
  Pick(w, "--out first-begins --hex 66697273742d --wait-for " + Signal("go") + " --out ends");
  const auto second = When([&] { return Console(w).contains("first-begins\nfirst-"); }, [&] {
    w.Container().ClearUserSets();
    Pick(w, "--out second-runs");
    Act(w, "actRun")->trigger();  // waits
    EXPECT_EQ(w.ConsolePart().Progress()->WaitingText(), "1 more run waits; Stop cancels it.");
    EXPECT_TRUE(w.ConsolePart().Progress()->findChild<QLabel*>("lblRunsWaiting")->isVisible());
    Give("go");
  });
  Act(w, "actRun")->trigger();
  EXPECT_EQ(Console(w), Starting("--out first-begins --hex 66697273742d --wait-for " + Signal("go") + " --out ends") +
                            "first-begins\nfirst-ends\n\n\nProgram finished.");
  EXPECT_TRUE(WaitUntil([&] { return Console(w).contains("second-runs\n\n\nProgram finished."); }));
  EXPECT_EQ(Text(w), (Starting("--out second-runs") + "second-runs\n\n\nProgram finished.").toStdString());
  EXPECT_EQ(w.ConsolePart().Progress()->WaitingText(), "");
}

TEST_F(ExactRunTest, StopEndsTheRunningToolAndEmptiesTheQueue) {
  TfrmMain& w = OpenWithTool();
  Pick(w, "--out running --forever");
  QTimer poll;
  poll.callOnTimeout([&] {
    // The tool's own line, not the command named above it.
    if (!Console(w).endsWith("\n\nrunning\n")) return;
    poll.stop();
    Act(w, "actRun")->trigger();
    w.Runs().Targets().DropFiles({"/x/a.jpg"});
    EXPECT_EQ(w.ConsolePart().Progress()->WaitingText(), "2 more runs wait; Stop cancels them.");
    Act(w, "actRunStop")->trigger();
  });
  poll.start(20);
  Act(w, "actRun")->trigger();
  EXPECT_EQ(Console(w), Starting("--out running --forever") + "running\n\n\nProgram stopped.");
  EXPECT_EQ(w.ConsolePart().Progress()->WaitingText(), "");
  // Neither waiting run starts: what the end of a run schedules has had its turn.
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  EXPECT_TRUE(Console(w).endsWith("running\n\n\nProgram stopped.")) << Console(w).toStdString();
}

TEST_F(ExactRunTest, APlainRunOfAToolThatReadsItsInputEnds) {
  TfrmMain& w = OpenWithTool();
  w.ProgramOptions().CaptureConsoleOutput = false;
  Pick(w, "--stdin " + DumpArgs() + "done");
  Act(w, "actRun")->trigger();
  EXPECT_EQ(Dump(), QList<QByteArray>({"done"}));
  EXPECT_TRUE(Console(w).endsWith("Program finished."));
}

TEST_F(ExactRunTest, ExifToolIsFoundInTheSearchPathAndCheckedWhenChosen) {
  // A fresh configuration: nothing stored, nothing beside the program.
  const std::string bin = Dir.File("bin");
  std::filesystem::create_directory(bin);
  std::filesystem::create_symlink(kFake.toStdString(), bin + "/exiftool");
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", QByteArray::fromStdString("/nonexistent::" + bin + ":/usr/bin"));
  TfrmMain& w = Open();
  EXPECT_EQ(w.ProgramOptions().GetProgramPath(), bin + "/exiftool");
  Pick(w, "--out found");
  Act(w, "actRun")->trigger();
  EXPECT_TRUE(Console(w).contains("found")) << Console(w).toStdString();
  qputenv("PATH", path);
  // Choosing a file that is not ExifTool says so; declining keeps nothing.
  Dialogs.FileAnswers.push_back(kFake);
  Dialogs.MessageAnswers.push_back(QMessageBox::No);
  Act(w, "mnuOptionsProgramLocation")->trigger();
  ASSERT_EQ(Dialogs.Messages.size(), 1);
  EXPECT_TRUE(Dialogs.Messages[0].contains("is not ExifTool: it answered -ver with nothing"));
  EXPECT_EQ(w.ProgramOptions().ProgramPath, "");
  if (QFileInfo::exists("/usr/bin/exiftool")) {
    Dialogs.FileAnswers.push_back("/usr/bin/exiftool");
    Act(w, "mnuOptionsProgramLocation")->trigger();
    ASSERT_EQ(Dialogs.Messages.size(), 2);
    EXPECT_TRUE(QRegularExpression("^ExifTool \\d+\\.\\d+\n").match(Dialogs.Messages[1]).hasMatch());
    EXPECT_EQ(w.ProgramOptions().ProgramPath, "/usr/bin/exiftool");
  }
}

// The real tool, 2,000 dropped files; the names after one that is not UTF-8 go
// through an argument file, so both ways are taken.
TEST_F(ExactRunTest, TheRealExifToolWritesTwoThousandDroppedFiles) {
  if (!QFileInfo::exists("/usr/bin/exiftool")) GTEST_SKIP() << "no ExifTool";
  TfrmMain& w = OpenWithTool("/usr/bin/exiftool");
  // One process, whose command line and argument file this test is about.
  w.ProgramOptions().ParallelRuns = 1;
  const std::string first = Dir.File("photo 0.jpg");
  ASSERT_TRUE(MakeTestJpeg(QString::fromStdString(first), 8, 8));
  QList<QByteArray> names;
  for (int i = 0; i < 2000; ++i) {
    std::string name = Dir.File((i == 1000 ? "caf\xE9 " : "photo ") + std::to_string(i) + ".jpg");
    if (i > 0) std::filesystem::copy_file(first, name);
    names << QByteArray::fromStdString(name);
  }
  Pick(w, "-overwrite_original \"-Comment=Sunny day, O'Brien\"");
  // So many files ask first.
  Dialogs.DialogAnswers.push_back([](QDialog& d) {
    EXPECT_EQ(d.objectName(), "frmMassWrite");
    d.findChild<QPushButton*>("butRun")->click();
    return d.result();
  });
  w.Runs().Targets().DropNames(names);
  EXPECT_TRUE(WaitUntil([&] { return Console(w).endsWith("Program finished."); }, 120000));
  EXPECT_TRUE(Console(w).startsWith("2000 item(s) dropped.\n1000 name(s) passed through an argument file.\n" +
                                    Starting("-overwrite_original \"-Comment=Sunny day, O'Brien\"",
                                             "2000 files in " + QString::fromStdString(Dir.Path()), "/usr/bin/exiftool")))
      << Console(w).left(300).toStdString();
  EXPECT_TRUE(Console(w).contains("2000 image files updated")) << Console(w).right(300).toStdString();
  for (int i : {0, 999, 1000, 1999}) {
    const std::string bytes = ReadAll(names[i].toStdString());
    EXPECT_NE(bytes.find("Sunny day, O'Brien"), std::string::npos) << i;
  }
}

}  // namespace
