// The document survives a second window, a change on disk, a damaged or unreadable
// file and files that cannot be written; every byte of the last good content stays
// on disk under a name the user is told.
#include <QSysInfo>
#include <filesystem>
#include <sys/stat.h>

#include "platform/SafeFile.h"
#include "tests/ui/UiFixture.h"

using namespace corvane;
using namespace corvane::test;
namespace fs = std::filesystem;

namespace {

class DocumentTest : public UiTest {
 protected:
  std::string Sets() const { return Dir.File("corvane.sets"); }
  // A second window on the same files, as a second start of the program makes.
  std::unique_ptr<TfrmMain> SecondWindow(TScriptedDialogs& dialogs) {
    TMainWindowEnv env;
    env.ProgramFile = Dir.File("corvane");
    env.SettingsFileName = Dir.File("corvane.ini");
    env.DefaultSetsFile = Sets();
    env.Dialogs = &dialogs;
    env.Shell = &Shell;
    return std::make_unique<TfrmMain>(env);
  }
  // The document as saved by a first session with one set.
  std::string SavedDocument(const char* name) {
    TfrmMain& w = Open();
    AddSets({name});
    w.close();
    Window.reset();
    return ReadAll(Sets());
  }
};

TEST_F(DocumentTest, ASecondWindowOpensTheDocumentReadOnlyOrNotAtAll) {
  const std::string saved = SavedDocument("first");
  TfrmMain& first = Open();
  EXPECT_TRUE(first.Document().HoldsLock());

  TScriptedDialogs second;
  second.ChoiceAnswers.push_back("Open Read-Only");
  auto reader = SecondWindow(second);
  ASSERT_EQ(second.Messages.size(), 1);
  EXPECT_TRUE(second.Messages[0].contains(QString::fromStdString(Sets())));
  EXPECT_TRUE(second.Messages[0].contains(QString("process %1").arg(QCoreApplication::applicationPid())));
  EXPECT_TRUE(reader->windowTitle().endsWith("(read-only)"));
  EXPECT_EQ(Rows(reader->lbSets), QStringList({"first"}));
  second.DialogAnswers.push_back([](QDialog& d) {
    d.findChild<QLineEdit*>("txtName")->setText("from the second window");
    d.findChild<QPushButton*>("butOK")->click();
    return d.result();
  });
  reader->actSetsNew->trigger();
  reader->mnuFileSave->trigger();  // a read-only document never saves
  reader->show();
  reader->close();
  EXPECT_FALSE(reader->isVisible());
  EXPECT_EQ(ReadAll(Sets()), saved);
  reader.reset();

  TScriptedDialogs third;
  third.ChoiceAnswers.push_back("Cancel");
  auto cancelled = SecondWindow(third);
  EXPECT_TRUE(cancelled->OpenCancelled());
  cancelled.reset();

  AddSets({"from the first window"});
  first.close();
  EXPECT_NE(ReadAll(Sets()).find("Name=from the first window"), std::string::npos);
  EXPECT_FALSE(fs::exists(LockFileFor(Sets())));
  EXPECT_FALSE(IsLockedByOther(Sets()));
}

// A lock left by a Corvane that was killed is taken over without a question.
TEST_F(DocumentTest, AStaleLockOfAnEndedProcessIsTakenOver) {
  SavedDocument("kept");
  WriteAll(LockFileFor(Sets()), "999999999\ncorvane\n" + QSysInfo::machineHostName().toStdString() + "\n");
  EXPECT_FALSE(IsLockedByOther(Sets()));
  TfrmMain& w = Open();
  EXPECT_TRUE(Dialogs.Messages.isEmpty());
  EXPECT_EQ(w.windowTitle(), "Corvane");
  EXPECT_TRUE(w.Document().HoldsLock());
}

// Another program changed the file after it was loaded: each answer, and where the
// other program's content and the window's document end up.
TEST_F(DocumentTest, AFileChangedOnDiskIsNeverWrittenOverSilently) {
  struct Case {
    const char* answer;
    bool fileIsOurs;   // the file holds the window's document afterwards
    bool otherInBak;   // the other program's content is in the backup
    bool savedElsewhere;
  } cases[] = {
      {"Overwrite", true, true, false},
      {"Save As Another File...", false, false, true},
      {"Cancel", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    fs::remove(Sets());
    fs::remove(Sets() + ".bak");
    fs::remove(Dir.File("elsewhere.sets"));
    SavedDocument("base");
    TfrmMain& w = Open();
    AddSets({"ours"});
    const std::string other = "[General]\r\nSetsCount=1\r\n[Set1]\r\nName=theirs\r\n";
    WriteAll(Sets(), other);
    Dialogs.Messages.clear();
    Dialogs.ChoiceAnswers.push_back(c.answer);
    Dialogs.SaveFileAnswers.push_back(QString::fromStdString(Dir.File("elsewhere.sets")));
    w.mnuFileSave->trigger();
    ASSERT_FALSE(Dialogs.Messages.isEmpty());
    EXPECT_TRUE(Dialogs.Messages[0].contains("changed on disk"));
    const std::string now = ReadAll(Sets());
    EXPECT_EQ(now.find("Name=ours") != std::string::npos, c.fileIsOurs);
    if (!c.fileIsOurs) {
      EXPECT_EQ(now, other);
    }
    if (c.otherInBak) {
      EXPECT_EQ(ReadAll(Sets() + ".bak"), other);
    }
    EXPECT_EQ(ReadAll(Dir.File("elsewhere.sets")).find("Name=ours") != std::string::npos, c.savedElsewhere);
    if (c.savedElsewhere) {
      EXPECT_EQ(w.windowTitle(), "Corvane - elsewhere.sets");
      EXPECT_EQ(w.Container().FileName, Dir.File("elsewhere.sets"));
      EXPECT_FALSE(IsLockedByOther(Sets()));
    }
    // Cancelled at the close too, the window stays open; an answer then closes it.
    if (std::string(c.answer) == "Cancel") {
      w.close();
      EXPECT_TRUE(w.isVisible());
      Dialogs.ChoiceAnswers.push_back("Overwrite");
      w.close();
      EXPECT_FALSE(w.isVisible());
      EXPECT_NE(ReadAll(Sets()).find("Name=ours"), std::string::npos);
      EXPECT_EQ(ReadAll(Sets() + ".bak"), other);
    }
    Window.reset();
  }
}

// A sets file that cannot be read, or is no sets file, or is damaged, is named with
// its problem at the start; editing it keeps the original as .damaged first.
TEST_F(DocumentTest, ADamagedOrUnreadableFileIsKeptBeforeAnythingIsWrittenOverIt) {
  const std::string good = SavedDocument("one");
  struct Case {
    const char* name;
    std::function<void()> make;
    const char* problem;
  } cases[] = {
      {"truncated", [&] { WriteAll(Sets(), "[General]\r\nSetsCount=1\r\n"); }, "[Set1] is missing"},
      {"garbage", [&] { WriteAll(Sets(), std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16)); }, "binary"},
      {"no General", [&] { WriteAll(Sets(), "Name=x\r\n"); }, "not a sets file"},
      {"unreadable", [&] { fs::create_directory(Sets()); WriteAll(Sets() + "/inside", "mine"); }, "cannot be read"},
  };
  for (const Case& c : cases) {
    for (const char* answer : {"Open Read-Only", "Edit"}) {
      SCOPED_TRACE(std::string(c.name) + ", " + answer);
      fs::remove_all(Sets());
      for (const char* leftover : {".damaged", ".damaged2", ".bak"}) fs::remove_all(Sets() + leftover);
      c.make();
      const std::string original = fs::is_directory(Sets()) ? "" : ReadAll(Sets());
      WriteAll(Sets() + ".damaged", "an older damaged file");  // the kept copy gets a number
      Dialogs.Messages.clear();
      Dialogs.ChoiceAnswers.push_back(answer);
      TfrmMain& w = Open();
      ASSERT_FALSE(Dialogs.Messages.isEmpty());
      EXPECT_TRUE(Dialogs.Messages[0].contains(QString::fromStdString(Sets()))) << Dialogs.Messages[0].toStdString();
      EXPECT_TRUE(Dialogs.Messages[0].contains(c.problem)) << Dialogs.Messages[0].toStdString();
      AddSets({"new"});
      w.close();
      EXPECT_FALSE(w.isVisible());
      EXPECT_EQ(ReadAll(Sets() + ".damaged"), "an older damaged file");
      if (std::string(answer) == "Edit") {
        EXPECT_NE(ReadAll(Sets()).find("Name=new"), std::string::npos);
        const std::string kept = ReadAll(Sets() + (original.empty() ? ".damaged2/inside" : ".damaged2"));
        EXPECT_EQ(kept, original.empty() ? "mine" : original);
        EXPECT_TRUE(Dialogs.Messages.last().contains(QString::fromStdString(Sets() + ".damaged2")));
      } else {
        EXPECT_TRUE(w.windowTitle().endsWith("(read-only)"));
        EXPECT_FALSE(fs::exists(Sets() + ".damaged2"));
        if (!original.empty()) {
          EXPECT_EQ(ReadAll(Sets()), original);
        }
      }
      Window.reset();
    }
  }
  (void)good;
}

// Neither file that cannot be written traps the window: the settings file tells and
// closes; the sets file asks, and "No" keeps the window open.
TEST_F(DocumentTest, AFileThatCannotBeWrittenNeverTrapsTheWindow) {
  // A pipe in the settings file's place would block the start if it were opened.
  for (const bool pipe : {false, true}) {
    SCOPED_TRACE(pipe ? "pipe" : "folder");
    fs::remove_all(Dir.File("corvane.ini"));
    if (pipe)
      ASSERT_EQ(::mkfifo(Dir.File("corvane.ini").c_str(), 0600), 0);
    else
      fs::create_directory(Dir.File("corvane.ini"));
    Dialogs.Messages.clear();
    TfrmMain& w = Open();
    AddSets({"keep me"});
    w.close();
    EXPECT_FALSE(w.isVisible());
    ASSERT_EQ(Dialogs.Messages.size(), 1);
    EXPECT_TRUE(Dialogs.Messages[0].contains("settings could not be saved"));
    if (pipe) {
      EXPECT_TRUE(Dialogs.Messages[0].contains("it is not a regular file")) << Dialogs.Messages[0].toStdString();
      EXPECT_TRUE(fs::is_fifo(Dir.File("corvane.ini")));
    }
    EXPECT_NE(ReadAll(Sets()).find("Name=keep me"), std::string::npos);
    Window.reset();
  }

  TfrmMain& again = Open();
  AddSets({"and me"});
  SetSaveFaultHook([](TSaveStep step) { return step == TSaveStep::WriteTemp; });
  Dialogs.Messages.clear();
  Dialogs.MessageAnswers = {QMessageBox::No};
  again.close();
  EXPECT_TRUE(again.isVisible());
  ASSERT_FALSE(Dialogs.Messages.isEmpty());
  const QString question = Dialogs.Messages.filter("could not save").value(0);
  EXPECT_TRUE(question.contains(QString::fromStdString(Sets())));
  EXPECT_TRUE(question.contains("Close without saving?"));
  EXPECT_NE(ReadAll(Sets()).find("Name=keep me"), std::string::npos);

  Dialogs.MessageAnswers = {QMessageBox::Yes};
  again.close();
  SetSaveFaultHook(nullptr);
  EXPECT_FALSE(again.isVisible());
  EXPECT_EQ(ReadAll(Sets()).find("Name=and me"), std::string::npos);
  EXPECT_NE(ReadAll(Sets()).find("Name=keep me"), std::string::npos);
}

}  // namespace
