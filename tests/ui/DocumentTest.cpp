// The document survives a second window, a change on disk, a damaged or unreadable
// file and files that cannot be written; every byte of the last good content stays
// on disk under a name the user is told.
#include <QSysInfo>
#include <filesystem>
#include <sys/stat.h>
#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "app/SetsPrefetch.h"
#include "platform/SafeFile.h"
#include "ui/document/DocumentController.h"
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
  EXPECT_TRUE(first.Documents().Document().HoldsLock());

  TScriptedDialogs second;
  second.ChoiceAnswers.push_back("Open Read-Only");
  auto reader = SecondWindow(second);
  ASSERT_EQ(second.Messages.size(), 1);
  EXPECT_TRUE(second.Messages[0].contains(QString::fromStdString(Sets())));
  EXPECT_TRUE(second.Messages[0].contains(QString("process %1").arg(QCoreApplication::applicationPid())));
  EXPECT_TRUE(reader->windowTitle().endsWith("(read-only)"));
  EXPECT_EQ(Rows(List(*reader, "lbSets")), QStringList({"first"}));
  second.DialogAnswers.push_back([](QDialog& d) {
    d.findChild<QLineEdit*>("txtName")->setText("from the second window");
    d.findChild<QPushButton*>("butOK")->click();
    return d.result();
  });
  Act(*reader, "actSetsNew")->trigger();
  // A read-only document never saves over its file: Save offers another file, and
  // closing with changes asks (no answer: the window stays open).
  Act(*reader, "mnuFileSave")->trigger();
  ASSERT_EQ(second.Messages.size(), 2);
  EXPECT_TRUE(second.Messages[1].contains("is open read-only")) << second.Messages[1].toStdString();
  reader->show();
  reader->close();
  EXPECT_TRUE(reader->isVisible());
  ASSERT_EQ(second.Messages.size(), 3);
  EXPECT_TRUE(second.Messages[2].contains("changes made to it are not saved")) << second.Messages[2].toStdString();
  second.ChoiceAnswers.push_back("Don't Save");
  reader->close();
  EXPECT_FALSE(reader->isVisible());
  EXPECT_EQ(ReadAll(Sets()), saved);
  reader.reset();

  // Save As... from either question keeps the changes in another file, which the
  // window then holds.
  TScriptedDialogs saving;
  saving.ChoiceAnswers = {"Open Read-Only", "Save As..."};
  const std::string copy = Dir.File("copy.sets");
  saving.SaveFileAnswers.push_back(QString::fromStdString(copy));
  auto saver = SecondWindow(saving);
  saving.DialogAnswers.push_back([](QDialog& d) {
    d.findChild<QLineEdit*>("txtName")->setText("kept elsewhere");
    d.findChild<QPushButton*>("butOK")->click();
    return d.result();
  });
  Act(*saver, "actSetsNew")->trigger();
  saver->show();
  saver->close();
  EXPECT_FALSE(saver->isVisible());
  EXPECT_NE(ReadAll(copy).find("Name=kept elsewhere"), std::string::npos);
  EXPECT_EQ(ReadAll(Sets()), saved);
  saver.reset();

  TScriptedDialogs third;
  third.ChoiceAnswers.push_back("Cancel");
  auto cancelled = SecondWindow(third);
  EXPECT_TRUE(cancelled->Documents().OpenCancelled());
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
  EXPECT_TRUE(w.Documents().Document().HoldsLock());
}

#ifndef _WIN32
// A file deleted while a document held it leaves its inode to the next new file
// (ext4 hands it out at once); that file is another one, free to open.
TEST_F(DocumentTest, AFileMadeWhereAnOpenOneWasDeletedIsNotHeldByIt) {
  const std::string saved = SavedDocument("kept");
  const std::string gone = Dir.File("gone.sets"), fresh = Dir.File("fresh.sets");
  WriteAll(gone, saved);
  TFileContainer container;
  TDocument holder(container);
  ASSERT_EQ(holder.Open(gone, false), TDocument::TOpen::Opened);
  fs::remove(gone);
  WriteAll(fresh, saved);
  EXPECT_FALSE(IsLockedByOther(fresh));
  TFileContainer other;
  TDocument opener(other);
  EXPECT_EQ(opener.Open(fresh, false), TDocument::TOpen::Opened);
}

// One lock per file, whatever name opens it: a symbolic link and a hard link meet
// the lock in another process too. A lock from another host is taken over only when
// the user says so; one that names this very process but is held by none of its
// documents is a dead process's.
TEST_F(DocumentTest, OneLockPerFileWhateverItsNameAndWhereverItsHolder) {
  SavedDocument("kept");
  const std::string link = Dir.File("link.sets"), hard = Dir.File("hard.sets");
  fs::create_symlink(Sets(), link);
  fs::create_hard_link(Sets(), hard);
  // What another process meets: 0 held, 1 opened; IsLockedByOther must agree.
  auto inAnotherProcess = [](const std::string& path) {
    const pid_t child = fork();
    if (child == 0) {
      TFileContainer container;
      TDocument document(container);
      const bool held = IsLockedByOther(path);
      const bool locked = document.Open(path, false) == TDocument::TOpen::Locked;
      _exit(held != locked ? 2 : locked ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  TfrmMain& w = Open();
  ASSERT_TRUE(w.Documents().Document().HoldsLock());
  for (const std::string& name : {Sets(), link, hard}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(inAnotherProcess(name), 0);
    EXPECT_TRUE(IsLockedByOther(name));  // another document of this process
  }
  // Saved without other names, the file is a new one; the lock follows it.
  fs::remove(hard);
  AddSets({"more"});
  Act(w, "mnuFileSave")->trigger();
  fs::create_hard_link(Sets(), hard);
  EXPECT_EQ(inAnotherProcess(hard), 0);
  Window.reset();
  EXPECT_EQ(inAnotherProcess(link), 1);
  EXPECT_EQ(inAnotherProcess(hard), 1);

  const QString here = QSysInfo::machineHostName();
  WriteAll(LockFileFor(Sets()), QString("%1\ntest_ui\n%2\n").arg(QCoreApplication::applicationPid()).arg(here).toStdString());
  EXPECT_FALSE(IsLockedByOther(link));
  Open();
  EXPECT_TRUE(Dialogs.Messages.isEmpty());
  EXPECT_TRUE(Window->Documents().Document().HoldsLock());
  Window.reset();

  for (const char* answer : {"Cancel", "Take Over"}) {
    SCOPED_TRACE(answer);
    WriteAll(LockFileFor(Sets()), "4321\ncorvane\nfaraway\n");
    TLockHolder holder;
    EXPECT_TRUE(IsLockedByOther(Sets(), &holder));
    EXPECT_EQ(holder.Host, "faraway");
    Dialogs.Messages.clear();
    Dialogs.ChoiceAnswers.push_back(answer);
    TfrmMain& again = Open();
    ASSERT_EQ(Dialogs.Messages.size(), 1);
    for (const char* named : {"process 4321", "on faraway", ", for "})
      EXPECT_TRUE(Dialogs.Messages[0].contains(named)) << Dialogs.Messages[0].toStdString();
    EXPECT_EQ(again.Documents().Document().HoldsLock(), std::string(answer) == "Take Over");
    EXPECT_EQ(again.Documents().OpenCancelled(), std::string(answer) == "Cancel");
    Window.reset();
  }
}
#endif

// Closing never writes a document that did not change; Save As to its own name is a
// save, with the question when the file changed on disk.
TEST_F(DocumentTest, AnUnchangedDocumentIsNotSavedAtCloseAndItsOwnNameIsASave) {
  SavedDocument("base");
  TfrmMain& w = Open();
  const std::string other = "[General]\r\nSetsCount=1\r\n[Set1]\r\nName=theirs\r\n";
  WriteAll(Sets(), other);
  Dialogs.Messages.clear();
  Dialogs.SaveFileAnswers.push_back(QString::fromStdString(Sets()));
  Dialogs.ChoiceAnswers.push_back("Cancel");
  Act(w, "mnuFileSaveAs")->trigger();
  ASSERT_EQ(Dialogs.Messages.size(), 1);
  EXPECT_TRUE(Dialogs.Messages[0].contains("changed on disk"));
  EXPECT_EQ(ReadAll(Sets()), other);
  w.close();
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(Dialogs.Messages.size(), 1);
  EXPECT_EQ(ReadAll(Sets()), other);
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
    Act(w, "mnuFileSave")->trigger();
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
// its problem at the start; editing it keeps the original as .damaged first. With a
// whole backup beside it, the backup is one answer away.
TEST_F(DocumentTest, AStartReadAheadIsTakenOnlyWhileTheFileIsWhatItRead) {
  SavedDocument("first");
  const std::string first = ReadAll(Sets());
  // The same size, so that only the time of the change tells it from what was read.
  const std::string frost = std::string(first).replace(first.find("first"), 5, "frost");
  const std::string damaged = "[General]\r\nSetsCount=1\r\n";
  struct Case {
    const char* name;
    std::string before, after;  // the file when it is read ahead, and when the window opens
    const char* shown;
  } cases[] = {
      {"unchanged", first, first, "first"},
      {"changed meanwhile", first, frost, "frost"},
      {"damaged", damaged, damaged, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* leftover : {"", ".bak", ".damaged"}) fs::remove(Sets() + leftover);
    WriteAll(Sets(), c.before);
    auto startRead = PrefetchStartDocument(Dir.File("corvane.ini"), Sets(), {});
    startRead->Wait();
    if (c.after != c.before) WriteAll(Sets(), c.after);
    Dialogs.Messages.clear();
    if (!c.shown) Dialogs.ChoiceAnswers.push_back("Edit");
    TfrmMain& w = Open(startRead);
    EXPECT_EQ(startRead->Take(), nullptr);  // it was offered to the window
    if (!c.shown) {
      // The questions of a damaged file are the window's, as for any load.
      ASSERT_EQ(Dialogs.Messages.size(), 1);
      EXPECT_TRUE(Dialogs.Messages[0].contains("the file ends before set 1")) << Dialogs.Messages[0].toStdString();
      EXPECT_EQ(Rows(List(w, "lbSets")), QStringList());
    } else {
      EXPECT_TRUE(Dialogs.Messages.isEmpty());
      EXPECT_EQ(Rows(List(w, "lbSets")), QStringList({c.shown}));
      EXPECT_FALSE(w.Documents().Document().Modified());
    }
    // What the window saves over is what it loaded: no question of a change on disk,
    // and a damaged original is kept first.
    AddSets({"second"});
    Act(w, "mnuFileSave")->trigger();
    for (const QString& m : Dialogs.Messages) EXPECT_FALSE(m.contains("changed on disk")) << m.toStdString();
    EXPECT_NE(ReadAll(Sets()).find("Name=second"), std::string::npos);
    if (!c.shown) EXPECT_EQ(ReadAll(Sets() + ".damaged"), damaged);
    else EXPECT_NE(ReadAll(Sets()).find(std::string("Name=") + c.shown), std::string::npos);
    w.close();
    Window.reset();
  }
}

TEST_F(DocumentTest, ADamagedOrUnreadableFileIsKeptBeforeAnythingIsWrittenOverIt) {
  const std::string good = SavedDocument("one");
  struct Case {
    const char* name;
    std::function<void()> make;
    const char* problem;
  } cases[] = {
      {"truncated", [&] { WriteAll(Sets(), "[General]\r\nSetsCount=1\r\n"); }, "the file ends before set 1"},
      {"garbage", [&] { WriteAll(Sets(), std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16)); }, "binary"},
      {"no General", [&] { WriteAll(Sets(), "Name=x\r\n"); }, "not a sets file"},
      {"unreadable", [&] { fs::create_directory(Sets()); WriteAll(Sets() + "/inside", "mine"); }, "cannot be read"},
  };
  for (const Case& c : cases) {
    for (const char* answer : {"Open Read-Only", "Edit", "Open Backup"}) {
      SCOPED_TRACE(std::string(c.name) + ", " + answer);
      const bool fromBackup = std::string(answer) == "Open Backup";
      fs::remove_all(Sets());
      for (const char* leftover : {".damaged", ".damaged2", ".bak"}) fs::remove_all(Sets() + leftover);
      c.make();
      if (fromBackup) WriteAll(Sets() + ".bak", good);
      const std::string original = fs::is_directory(Sets()) ? "" : ReadAll(Sets());
      WriteAll(Sets() + ".damaged", "an older damaged file");  // the kept copy gets a number
      Dialogs.Messages.clear();
      Dialogs.ChoiceAnswers.push_back(answer);
      TfrmMain& w = Open();
      ASSERT_FALSE(Dialogs.Messages.isEmpty());
      EXPECT_TRUE(Dialogs.Messages[0].contains(QString::fromStdString(Sets()))) << Dialogs.Messages[0].toStdString();
      EXPECT_TRUE(Dialogs.Messages[0].contains(c.problem)) << Dialogs.Messages[0].toStdString();
      EXPECT_EQ(Dialogs.Messages[0].contains(QString::fromStdString(Sets() + ".bak")), fromBackup);
      if (fromBackup) {
        EXPECT_TRUE(Dialogs.Messages[0].contains("1 set(s) and 0 preset(s)")) << Dialogs.Messages[0].toStdString();
        EXPECT_EQ(Rows(List(w, "lbSets")), QStringList{"one"});
      }
      AddSets({"new"});
      if (w.Documents().Document().IsReadOnly()) Dialogs.ChoiceAnswers = {"Don't Save"};  // asked at the close
      w.close();
      EXPECT_FALSE(w.isVisible());
      EXPECT_EQ(ReadAll(Sets() + ".damaged"), "an older damaged file");
      if (fromBackup) {
        // The backup's content and the change are saved; the damaged file is kept,
        // and the backup is still the last whole version.
        EXPECT_NE(ReadAll(Sets()).find("Name=one"), std::string::npos);
        EXPECT_NE(ReadAll(Sets()).find("Name=new"), std::string::npos);
        EXPECT_EQ(ReadAll(Sets() + (original.empty() ? ".damaged2/inside" : ".damaged2")),
                  original.empty() ? "mine" : original);
        EXPECT_EQ(ReadAll(Sets() + ".bak"), good);
      } else if (std::string(answer) == "Edit") {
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
}

// The question about a damaged file says what is lost as a user counts it, and can
// be cancelled: at a start the program then ends, from File > Open the window keeps
// its document; either way the file is left as it is. Sections the file lacks make
// no sets of their own.
TEST_F(DocumentTest, TheDamagedFileQuestionNamesWhatIsLostAndCanBeCancelled) {
  const std::string damaged =
      "[General]\r\nSetsCount=3\r\nPresetsCount=1\r\n[Set1]\r\nName=kept\r\nGUID={00000000-0000-0000-0000-000000000001}\r\n";
  WriteAll(Sets(), damaged);
  Dialogs.ChoiceAnswers.push_back("Cancel");
  TfrmMain& w = Open();
  ASSERT_EQ(Dialogs.Messages.size(), 1);
  EXPECT_TRUE(Dialogs.Messages[0].contains("is damaged: the file ends before set 2, so 1 of its 3 sets could be read"))
      << Dialogs.Messages[0].toStdString();
  EXPECT_TRUE(w.Documents().OpenCancelled());
  w.close();
  Window.reset();
  EXPECT_EQ(ReadAll(Sets()), damaged);
  EXPECT_FALSE(fs::exists(Sets() + ".damaged"));

  Dialogs.ChoiceAnswers.push_back("Edit");
  TfrmMain& edit = Open();
  EXPECT_EQ(Rows(List(edit, "lbSets")), QStringList{"kept"});
  EXPECT_EQ(Rows(List(edit, "lbPresets")), QStringList{});
  EXPECT_FALSE(edit.Documents().Document().Modified());

  const std::string other = Dir.File("other.sets");
  WriteAll(other, "[General]\r\nSetsCount=1\r\nPresetsCount=2\r\n[Set1]\r\nName=x\r\n[Preset1]\r\nName=p\r\n");
  Dialogs.FileAnswers.push_back(QString::fromStdString(other));
  Dialogs.ChoiceAnswers.push_back("Cancel");
  Act(edit, "mnuFileOpen")->trigger();
  EXPECT_TRUE(Dialogs.Messages.last().contains("the file ends before preset 2, so 1 of its 2 presets could be read"))
      << Dialogs.Messages.last().toStdString();
  EXPECT_EQ(Rows(List(edit, "lbSets")), QStringList{"kept"});
  EXPECT_EQ(edit.Documents().Document().FileName(), Sets());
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
