// Another sets file without a restart: File > Open..., Save As... and Recent Files
// move the document, its lock and its caption, and never drop unsaved changes.
#include <QFile>
#include <QMenu>
#include <QUndoStack>
#include <filesystem>

#include "app/RecentFiles.h"
#include "tests/ui/UiFixture.h"

using namespace corvane;
using namespace corvane::test;
namespace fs = std::filesystem;

namespace {

// Drives the main window through its File menu with scripted dialog answers, then compares the
// caption, the lists, the recent files, the lock and the bytes on disk. A test writes its sets
// files first, opens the window, and queues an answer before the action that will ask for it. The
// lock is probed by opening a second document on the same path within this process. Files on disk
// and the fixture's dialogs are the shared state, so messages and unused answers carry over from
// step to step unless a test clears them. The last test needs no window and calls the recent-list
// functions directly.
class DocumentFilesTest : public UiTest {
 protected:
  // The document a start falls back to when no last file is remembered or that file is gone. Its
  // caption is plain "Corvane", without a file name.
  std::string Home() const { return Dir.File("corvane.sets"); }
  // A sets file with one set of the given name.
  std::string WriteSets(const std::string& file, const std::string& set) {
    const std::string path = Dir.File(file);
    // Every file gets the same GUID and the same preset "P", so only the set's name tells which
    // file is loaded. The counts, the user list and the preset all agree on that one set, so the
    // file loads without a question.
    WriteAll(path, "[General]\r\nSetsCount=1\r\nUserSetsCount=1\r\nPresetsCount=1\r\n[Set1]\r\nName=" + set +
                       "\r\nGUID={00000000-0000-0000-0000-0000000000A1}\r\nParameters=-" + set +
                       "\r\n[UserSets]\r\nSet1={00000000-0000-0000-0000-0000000000A1}\r\n"
                       "[Preset1]\r\nName=P\r\nSetsCount=1\r\nSet1={00000000-0000-0000-0000-0000000000A1}\r\n");
    return path;
  }
  // What a second Corvane finds: true when the file is held by a window.
  static bool Held(const std::string& path) {
    // The container is declared first because the document works on it and must be destroyed
    // before it. Both are local: a free file that the probe manages to open is let go again on
    // return, and the window can still open it later.
    TFileContainer container;
    TDocument other(container);
    return other.Open(path, false) == TDocument::TOpen::Locked;
  }
  void OpenFile(TfrmMain& w, const std::string& path) {
    // trigger() runs the whole command before it returns, so the file name has to be queued first.
    // Answers to further questions must be queued before this helper is called.
    Dialogs.FileAnswers.push_back(QString::fromStdString(path));
    Act(w, "mnuFileOpen")->trigger();
  }
  QStringList RecentItems(TfrmMain& w) {
    // Rebuilt by hand so that the items match the current list and the files on disk at this
    // moment.
    w.Documents().Files().RebuildRecentMenu();
    QStringList items;
    // The name filter skips whatever else the menu holds. A disabled item is marked, so a deleted
    // f3.sets reads "f3.sets (gone)".
    for (QAction* a : Menu(w, "mnuFileRecent")->actions())
      if (a->objectName() == "mnuFileRecentItem")
        items << QFileInfo(a->data().toString()).fileName() + (a->isEnabled() ? "" : " (gone)");
    return items;
  }
  // Reads the stored list, not the menu. It includes the document that is open now, which the menu
  // leaves out: with eight files stored and one of them open, this gives eight names and
  // RecentItems seven.
  std::vector<std::string> Recent(TfrmMain& w) {
    std::vector<std::string> names;
    for (const std::string& f : w.ProgramOptions().RecentFiles) names.push_back(fs::path(f).filename().string());
    return names;
  }
};

TEST_F(DocumentFilesTest, OpenSwitchesTheDocumentItsLockAndCaptionAndStartsAFreshHistory) {
  WriteSets("corvane.sets", "home");
  const std::string other = WriteSets("other.sets", "other");
  TfrmMain& w = Open();
  EXPECT_EQ(w.windowTitle(), "Corvane");
  AddSets({"added"});  // with "Save Sets On Exit" on, leaving saves as closing does
  ASSERT_TRUE(Act(w, "actEditUndo")->isEnabled());

  OpenFile(w, other);
  EXPECT_TRUE(Dialogs.Messages.isEmpty());
  // The added set reached the old file with no question asked, as the empty message list above
  // shows.
  EXPECT_NE(ReadAll(Home()).find("Name=added"), std::string::npos);
  EXPECT_EQ(w.windowTitle(), "Corvane - other.sets");
  EXPECT_EQ(Rows(List(w, "lbSets")), QStringList({"other"}));
  EXPECT_EQ(Rows(List(w, "lbUserSets")), QStringList({"other"}));
  EXPECT_EQ(Rows(List(w, "lbPresets")), QStringList({"P"}));
  EXPECT_EQ(Current(List(w, "lbSets")), -1);
  // An undo step from the old document must not be applied to the new one, so the history is
  // emptied and not merely disabled.
  EXPECT_FALSE(Act(w, "actEditUndo")->isEnabled());
  EXPECT_EQ(w.Documents().Undo().Stack().count(), 0);
  EXPECT_TRUE(Held(other));
  // Leaving a document gives up its lock, so another window can take it.
  EXPECT_FALSE(Held(Home()));

  // Save goes to the new file; the old one stays as it was left.
  const std::string home = ReadAll(Home());
  AddSets({"second"});
  Act(w, "mnuFileSave")->trigger();
  EXPECT_NE(ReadAll(other).find("Name=second"), std::string::npos);
  EXPECT_EQ(ReadAll(Home()), home);

  // Back through the recent files; the document open now is not offered.
  EXPECT_EQ(RecentItems(w), QStringList({"corvane.sets"}));
  Menu(w, "mnuFileRecent")->actions().first()->trigger();
  EXPECT_EQ(w.windowTitle(), "Corvane");
  // "added" comes back from disk, which confirms the save made on leaving.
  EXPECT_EQ(Rows(List(w, "lbSets")), QStringList({"added", "home"}));
  EXPECT_TRUE(Held(Home()));
  EXPECT_FALSE(Held(other));

  // Opening the document that is open already changes nothing.
  OpenFile(w, Home());
  // The window's own lock must not count as a foreign one here, and must still be held afterwards.
  EXPECT_TRUE(Held(Home()));
  EXPECT_TRUE(Dialogs.Messages.isEmpty());
}

TEST_F(DocumentFilesTest, OpenWithUnsavedChangesAsksAndKeepsThemAsAnswered) {
  // Each row is one answer to the unsaved-changes question. In the read-only rows the saving
  // answer is "Save As...", because such a document is not written to its own file.
  struct Case {
    const char* answer;
    bool readOnly;  // the document is held by another window
    bool switched;
    bool homeSaved;  // the changes reached corvane.sets
    bool copySaved;  // the changes reached copy.sets
  } cases[] = {
      {"Save", false, true, true, false},
      {"Don't Save", false, true, false, false},
      {"Cancel", false, false, false, false},
      {"Save As...", true, true, false, true},
      {"Don't Save", true, true, false, false},
      {"Cancel", true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.answer) + (c.readOnly ? ", read-only" : ""));
    // The previous window goes first, so that it holds no file while the files are rewritten.
    // Fresh dialogs drop answers the last case left unused, such as the "copy" name that only
    // "Save As..." takes.
    Window.reset();
    Dialogs = TScriptedDialogs();
    fs::remove(Dir.File("copy.sets"));
    WriteSets("corvane.sets", "home");
    const std::string other = WriteSets("other.sets", "other");
    const std::string before = ReadAll(Home());
    TFileContainer holderContainer;
    TDocument holder(holderContainer);
    // The holder takes the lock before the window starts, so the start itself asks and uses up
    // "Open Read-Only".
    if (c.readOnly) {
      ASSERT_EQ(holder.Open(Home(), false), TDocument::TOpen::Opened);
      Dialogs.ChoiceAnswers.push_back("Open Read-Only");
    }
    TfrmMain& w = Open();
    // With this option on, leaving would save silently; off, it has to ask.
    w.ProgramOptions().SaveSetsOnExit = false;
    AddSets({"added"});
    // Drops the question from a read-only start, so that the single message counted below is the
    // one about unsaved changes.
    Dialogs.Messages.clear();

    Dialogs.ChoiceAnswers.push_back(c.answer);
    Dialogs.SaveFileAnswers.push_back(QString::fromStdString(Dir.File("copy")));
    OpenFile(w, other);
    ASSERT_EQ(Dialogs.Messages.size(), 1);
    EXPECT_TRUE(Dialogs.Messages[0].contains("not saved")) << Dialogs.Messages[0].toStdString();
    EXPECT_EQ(Rows(List(w, "lbSets")), c.switched ? QStringList({"other"}) : QStringList({"added", "home"}));
    EXPECT_EQ(w.windowTitle(), c.switched ? "Corvane - other.sets"
                               : c.readOnly ? "Corvane (read-only)"
                                            : "Corvane");
    // After "Cancel" the target must be free: a switch that was called off leaves no lock on it.
    EXPECT_EQ(Held(other), c.switched);
    EXPECT_EQ(ReadAll(Home()).find("Name=added") != std::string::npos, c.homeSaved);
    if (!c.homeSaved) {
      EXPECT_EQ(ReadAll(Home()), before);
    }
    EXPECT_EQ(fs::exists(Dir.File("copy.sets")), c.copySaved);
    if (c.copySaved) {
      EXPECT_NE(ReadAll(Dir.File("copy.sets")).find("Name=added"), std::string::npos);
    }
    // Staying means staying with the history too, so the added set can still be undone.
    if (!c.switched) {
      EXPECT_TRUE(Act(w, "actEditUndo")->isEnabled());
    }
    Window.reset();
  }
}

TEST_F(DocumentFilesTest, ADocumentHeldElsewhereOpensReadOnlyOrNotAtAll) {
  WriteSets("corvane.sets", "home");
  const std::string other = WriteSets("other.sets", "other");
  TFileContainer holderContainer;
  TDocument holder(holderContainer);
  ASSERT_EQ(holder.Open(other, false), TDocument::TOpen::Opened);
  TfrmMain& w = Open();

  Dialogs.ChoiceAnswers.push_back("Cancel");
  OpenFile(w, other);
  EXPECT_EQ(w.windowTitle(), "Corvane");
  EXPECT_EQ(Rows(List(w, "lbSets")), QStringList({"home"}));
  // The current document keeps its lock when the new one is refused.
  EXPECT_TRUE(Held(Home()));

  Dialogs.ChoiceAnswers.push_back("Open Read-Only");
  OpenFile(w, other);
  EXPECT_EQ(w.windowTitle(), "Corvane - other.sets (read-only)");
  EXPECT_EQ(Rows(List(w, "lbSets")), QStringList({"other"}));
  // Opening read-only still leaves the old document and frees it, although the new file's lock
  // stays with the holder.
  EXPECT_FALSE(Held(Home()));
  EXPECT_EQ(Dialogs.Messages.size(), 2);

  // A name that is not there yet is a new document, after a question.
  Dialogs.MessageAnswers.push_back(QMessageBox::Yes);
  OpenFile(w, Dir.File("new.sets"));
  EXPECT_EQ(w.windowTitle(), "Corvane - new.sets");
  EXPECT_TRUE(Rows(List(w, "lbSets")).isEmpty());
  // Answering Yes creates only the document in memory; the file appears with the first save.
  EXPECT_FALSE(fs::exists(Dir.File("new.sets")));
  OpenFile(w, Home());  // left unsaved: it has no file to come back to
  // other.sets is remembered although it was open read-only, while new.sets never existed on disk
  // and is left out.
  EXPECT_EQ(Recent(w), std::vector<std::string>({"corvane.sets", "other.sets"}));
  Dialogs.MessageAnswers.push_back(QMessageBox::Yes);
  OpenFile(w, Dir.File("new.sets"));
  AddSets({"first"});
  Act(w, "mnuFileSave")->trigger();
  EXPECT_NE(ReadAll(Dir.File("new.sets")).find("Name=first"), std::string::npos);
}

TEST_F(DocumentFilesTest, SaveAsWritesAFileThatLoadsIdenticallyAndTheLockFollows) {
  // The sets are out of alphabetical order, the user list is in the reverse order, and there are a
  // line-break mark, quoted parameters with a space, a comment and a quick swap number. A loss or
  // reordering in the copy would show in the comparison.
  WriteAll(Home(),
           "[General]\r\nSetsCount=2\r\nUserSetsCount=2\r\nPresetsCount=1\r\n"
           "[Set1]\r\nName=zeta\r\nGUID={00000000-0000-0000-0000-00000000000A}\r\nParameters=-z<crlf>-y\r\n"
           "QuickSwapID=2\r\n[Set2]\r\nName=alpha\r\nGUID={00000000-0000-0000-0000-00000000000B}\r\n"
           "Parameters=\"-a b\"\r\nComments=note\r\n"
           "[UserSets]\r\nSet1={00000000-0000-0000-0000-00000000000B}\r\nSet2={00000000-0000-0000-0000-00000000000A}\r\n"
           "[Preset1]\r\nName=P one\r\nSetsCount=1\r\nSet1={00000000-0000-0000-0000-00000000000A}\r\n");
  const std::string original = ReadAll(Home());
  TfrmMain& w = Open();
  AddSets({"added"});

  Dialogs.SaveFileAnswers.push_back(QString::fromStdString(Dir.File("copy")));  // ".sets" is added
  Act(w, "mnuFileSaveAs")->trigger();
  const std::string copy = Dir.File("copy.sets");
  ASSERT_TRUE(fs::exists(copy));
  // A bare container reads the copy without a document, so the window's lock on it plays no part.
  TFileContainer loaded;
  loaded.FileName = copy;
  loaded.LoadFromFile();
  EXPECT_TRUE(loaded.CaptureState() == w.Container().CaptureState());
  EXPECT_EQ(ReadAll(Home()), original);
  EXPECT_EQ(w.windowTitle(), "Corvane - copy.sets");
  EXPECT_TRUE(Held(copy));
  EXPECT_FALSE(Held(Home()));
  EXPECT_FALSE(w.Documents().Document().Modified());
  EXPECT_TRUE(Act(w, "actEditUndo")->isEnabled());  // the same document under another name
  EXPECT_EQ(Recent(w), std::vector<std::string>({"copy.sets", "corvane.sets"}));

  // A file that another window holds is not written.
  const std::string held = WriteSets("held.sets", "held");
  const std::string heldBefore = ReadAll(held);
  {
    // The holder lives only in this block, so its lock is gone before the checks that follow.
    TFileContainer holderContainer;
    TDocument holder(holderContainer);
    ASSERT_EQ(holder.Open(held, false), TDocument::TOpen::Opened);
    Dialogs.SaveFileAnswers.push_back(QString::fromStdString(held));
    Act(w, "mnuFileSaveAs")->trigger();
  }
  // The first Save As asked nothing, so this one message belongs to the refused file.
  ASSERT_EQ(Dialogs.Messages.size(), 1);
  EXPECT_TRUE(Dialogs.Messages[0].contains("is open in")) << Dialogs.Messages[0].toStdString();
  EXPECT_EQ(ReadAll(held), heldBefore);
  EXPECT_EQ(w.windowTitle(), "Corvane - copy.sets");
  EXPECT_TRUE(Held(copy));

  // Closing saves where the document is now.
  AddSets({"last"});
  w.close();
  EXPECT_NE(ReadAll(copy).find("Name=last"), std::string::npos);
  EXPECT_EQ(ReadAll(Home()), original);
}

TEST_F(DocumentFilesTest, RecentFilesKeepOrderOnceEachAtMostEightAndSurviveARestart) {
  WriteSets("corvane.sets", "home");
  std::vector<std::string> files;
  // Ten files are more than the list holds: after f9 is opened, f0 and f1 have dropped off the
  // end.
  for (int i = 0; i < 10; ++i) files.push_back(WriteSets("f" + std::to_string(i) + ".sets", "s" + std::to_string(i)));
  TfrmMain& w = Open();
  EXPECT_EQ(RecentItems(w), QStringList());
  EXPECT_FALSE(Act(w, "mnuFileRecentClear")->isEnabled());
  for (const std::string& f : files) OpenFile(w, f);
  EXPECT_EQ(Recent(w), std::vector<std::string>({"f9.sets", "f8.sets", "f7.sets", "f6.sets", "f5.sets", "f4.sets",
                                                 "f3.sets", "f2.sets"}));
  // A file already listed moves to the front and is not added again, so f5 leads and the length
  // stays eight.
  OpenFile(w, files[5]);
  EXPECT_EQ(Recent(w), std::vector<std::string>({"f5.sets", "f9.sets", "f8.sets", "f7.sets", "f6.sets", "f4.sets",
                                                 "f3.sets", "f2.sets"}));
  fs::remove(files[3]);
  // The open f5 is missing from the menu, and the deleted f3 stays listed but disabled.
  EXPECT_EQ(RecentItems(w),
            QStringList({"f9.sets", "f8.sets", "f7.sets", "f6.sets", "f4.sets", "f3.sets (gone)", "f2.sets"}));
  EXPECT_TRUE(Menu(w, "mnuFileRecent")->actions().first()->text().startsWith("&1 "));

  // The next start opens the last document, with the same list.
  w.close();
  TfrmMain& again = Open();
  EXPECT_EQ(again.windowTitle(), "Corvane - f5.sets");
  EXPECT_EQ(Rows(List(again, "lbSets")), QStringList({"s5"}));
  EXPECT_EQ(Recent(again), std::vector<std::string>({"f5.sets", "f9.sets", "f8.sets", "f7.sets", "f6.sets",
                                                     "f4.sets", "f3.sets", "f2.sets"}));

  // A file gone after the menu showed it is reported and dropped.
  again.Documents().Files().OpenRecentFile(QString::fromStdString(files[3]));
  EXPECT_EQ(Dialogs.Messages.size(), 1);
  EXPECT_EQ(Recent(again).size(), 7u);

  // Cleared, the list stays empty across a start; a last document that is gone gives
  // the one beside the program.
  Act(again, "mnuFileRecentClear")->trigger();
  EXPECT_TRUE(again.ProgramOptions().RecentFiles.empty());
  // f5 is still the document at this close, so the next start looks for it and finds it removed.
  again.close();
  fs::remove(files[5]);
  TfrmMain& third = Open();
  EXPECT_EQ(third.windowTitle(), "Corvane");
  EXPECT_EQ(Rows(List(third, "lbSets")), QStringList({"home"}));
  EXPECT_TRUE(third.ProgramOptions().RecentFiles.empty());
  // Back to the file beside the program, nothing is remembered for the next start.
  OpenFile(third, files[0]);
  OpenFile(third, Home());
  third.close();
  // The line end is part of the search, so a remembered path after the equals sign would not
  // match.
  EXPECT_EQ(ReadAll(Dir.File("corvane.ini")).find("LastSetsFile=\r\n") != std::string::npos, true);
}

TEST(RecentFiles, OneEntryPerFileNewestFirst) {
  std::vector<std::string> list;
  AddRecentFile(list, "/a/one.sets", 3);
  AddRecentFile(list, "/a/two.sets", 3);
  AddRecentFile(list, "/a/../a/one.sets", 3);  // the same file by another spelling
  // Paths are compared and kept in normalized form, and these files need not exist. The second
  // "one" moves the entry to the front, ahead of "two".
  EXPECT_EQ(list, std::vector<std::string>({"/a/one.sets", "/a/two.sets"}));
  AddRecentFile(list, "/a/three.sets", 3);
  AddRecentFile(list, "/a/four.sets", 3);
  // With a limit of 3, adding "four" to three, one, two pushes out "two", the oldest.
  EXPECT_EQ(list, std::vector<std::string>({"/a/four.sets", "/a/three.sets", "/a/one.sets"}));
  AddRecentFile(list, "/a/line\nbreak.sets", 3);  // a settings file cannot hold it
  AddRecentFile(list, "", 3);
  // The limit alone would also give 3. The exact list checked after the removal shows that neither
  // of the two names got in.
  EXPECT_EQ(list.size(), 3u);
  RemoveRecentFile(list, "/a/three.sets");
  EXPECT_EQ(list, std::vector<std::string>({"/a/four.sets", "/a/one.sets"}));
}

}  // namespace
