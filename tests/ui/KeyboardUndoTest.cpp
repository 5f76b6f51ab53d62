// Every job from the keyboard, and every change to the document taken back.
#include <QMenuBar>
#include <QSignalSpy>
#include <QToolButton>
#include <QUndoStack>

#include "tests/ui/UiFixture.h"

using namespace corvane;
using namespace corvane::test;

namespace {

// Three sets in file order (not name order), two of them selected, two presets.
const char* const kDocument =
    "[General]\r\nSetsCount=3\r\nUserSetsCount=2\r\nPresetsCount=2\r\n"
    "[Set1]\r\nName=zeta\r\nGUID={00000000-0000-0000-0000-00000000000A}\r\nParameters=-z\r\nQuickSwapID=2\r\n"
    "[Set2]\r\nName=alpha\r\nGUID={00000000-0000-0000-0000-00000000000B}\r\nParameters=-a<crlf>-b\r\n"
    "[Set3]\r\nName=mid\r\nGUID={00000000-0000-0000-0000-00000000000C}\r\nComments=note\r\nQuickSwapID=2\r\n"
    "[UserSets]\r\nSet1={00000000-0000-0000-0000-00000000000A}\r\nSet2={00000000-0000-0000-0000-00000000000B}\r\n"
    "[Preset1]\r\nName=P one\r\nSetsCount=2\r\nSet1={00000000-0000-0000-0000-00000000000C}\r\n"
    "Set2={00000000-0000-0000-0000-00000000000B}\r\n"
    "[Preset2]\r\nName=P two\r\nSetsCount=1\r\nSet1={00000000-0000-0000-0000-00000000000A}\r\n";

class KeyboardUndoTest : public UiTest {
 protected:
  TfrmMain& OpenDocument() {
    WriteAll(Dir.File("corvane.sets"), kDocument);
    TfrmMain& w = Open();
    w.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    return w;
  }
  std::string Saved(TfrmMain& w) {
    w.Container().SaveToFile();
    return ReadAll(Dir.File("corvane.sets"));
  }
  TListPositions Rows3(TfrmMain& w) { return {Current(w.lbSets), Current(w.lbUserSets), Current(w.lbPresets)}; }
};

TEST_F(KeyboardUndoTest, EveryShortcutTriggersItsActionOnlyWhenEnabled) {
  TfrmMain& w = OpenDocument();
  struct Case {
    const char* what;
    QKeySequence keys;
    QWidget* focus;
    QAction* action;
    std::function<void()> arrange;  // leaves the action enabled or not
    bool fires;
  } cases[] = {
      {"F5 runs", Qt::Key_F5, w.lbSets, w.actRun, [] {}, true},
      {"Ctrl+B browses", Qt::CTRL | Qt::Key_B, w.lbUserSets, w.actRunBrowseFolder, [] {}, true},
      {"Escape without a run", Qt::Key_Escape, w.lbSets, w.actRunStop, [] {}, false},
      {"Ctrl+S saves", Qt::CTRL | Qt::Key_S, w.lbPresets, w.mnuFileSave, [] {}, true},
      {"Ctrl+O opens", Qt::CTRL | Qt::Key_O, w.lbSets, w.mnuFileOpen, [] {}, true},
      {"Ctrl+Shift+S saves as", Qt::CTRL | Qt::SHIFT | Qt::Key_S, w.lbUserSets, w.mnuFileSaveAs, [] {}, true},
      {"Ctrl+N new set", Qt::CTRL | Qt::Key_N, w.lbPresets, w.actSetsNew, [] {}, true},
      {"F2 in the catalogue edits", Qt::Key_F2, w.lbSets, w.actSetsEdit, [&] { Select(w.lbSets, 0); }, true},
      {"F2 in the catalogue, no row", Qt::Key_F2, w.lbSets, w.actSetsEdit, [&] { w.lbSets->clearSelection(); },
       false},
      {"F2 in the presets renames", Qt::Key_F2, w.lbPresets, w.actPresetRename, [&] { Select(w.lbPresets, 0); },
       true},
      {"F2 in the presets is not Edit", Qt::Key_F2, w.lbPresets, w.actSetsEdit, [&] { Select(w.lbSets, 0); }, false},
      {"F2 in the catalogue is not Rename", Qt::Key_F2, w.lbSets, w.actPresetRename,
       [&] { Select(w.lbPresets, 0); }, false},
      {"Ctrl+D duplicates", Qt::CTRL | Qt::Key_D, w.lbUserSets, w.actSetsDuplicate, [&] { Select(w.lbSets, 1); },
       true},
      {"Ctrl+D, no row", Qt::CTRL | Qt::Key_D, w.lbSets, w.actSetsDuplicate, [&] { w.lbSets->clearSelection(); },
       false},
      {"Ctrl+Shift+N new preset", Qt::CTRL | Qt::SHIFT | Qt::Key_N, w.lbSets, w.actPresetNew, [] {}, true},
      {"Ctrl+Shift+N, empty selection", Qt::CTRL | Qt::SHIFT | Qt::Key_N, w.lbSets, w.actPresetNew,
       [&] { w.actUserSetsClear->trigger(); }, false},
      {"Ctrl+Z undoes", Qt::CTRL | Qt::Key_Z, w.lbSets, w.actEditUndo, [] {}, true},
      {"Ctrl+Shift+Z redoes", Qt::CTRL | Qt::SHIFT | Qt::Key_Z, w.lbSets, w.actEditRedo, [] {}, true},
      {"Ctrl+Z with nothing to undo", Qt::CTRL | Qt::Key_Z, w.lbSets, w.actEditUndo,
       [&] { w.Undo().Clear(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.arrange();
    c.focus->setFocus();
    ASSERT_TRUE(WaitUntil([&] { return c.focus->hasFocus(); }));
    if (c.fires) {
      EXPECT_TRUE(c.action->isEnabled());
    }
    QSignalSpy spy(c.action, &QAction::triggered);
    const QKeyCombination key = c.keys[0];
    QTest::keyClick(c.focus, key.key(), key.keyboardModifiers());
    EXPECT_EQ(spy.count(), c.fires ? 1 : 0);
  }
}

TEST_F(KeyboardUndoTest, MenusAndTipsShowTheKeysAndEveryButtonHasAName) {
  TfrmMain& w = OpenDocument();
  QStringList menus;
  for (QAction* menu : w.menuBar()->actions()) menus << menu->text();
  EXPECT_EQ(menus, QStringList({"&File", "&Edit", "&Run", "&Console", "&Options", "&Help"}));
  EXPECT_EQ(w.mnuRun->actions(), w.pmnuRun->actions());
  EXPECT_EQ(w.actRun->toolTip(), "Run With Selected Parameters (F5)");
  EXPECT_EQ(w.actPresetNew->toolTip(), "New Preset (Ctrl+Shift+N)");
  EXPECT_EQ(w.actSetsEdit->toolTip(), "Edit (F2)");
  EXPECT_EQ(w.actRunBrowseFolder->shortcut(), QKeySequence("Ctrl+B"));
  EXPECT_EQ(w.actPresetLoad->text(), "Load");  // captions stay as they were
  for (QToolButton* button : w.findChildren<QToolButton*>()) {
    // A line edit's own clear button is the line edit's part, named by Qt.
    if (!button->defaultAction() || qobject_cast<QLineEdit*>(button->parent())) continue;
    EXPECT_FALSE(button->accessibleName().isEmpty()) << button->objectName().toStdString();
  }
  EXPECT_EQ(w.findChild<QToolButton*>("tbRunStop")->accessibleName(), "Stop");
}

TEST_F(KeyboardUndoTest, UndoAndRedoOfEveryCommandRestoreTheDocumentExactly) {
  TfrmMain& w = OpenDocument();
  struct Case {
    const char* name;
    std::function<void()> run;
  } cases[] = {
      {"New Set", [&] { AnswerEditSet("new one", "-n"); w.actSetsNew->trigger(); }},
      {"Edit Set", [&] { Select(w.lbSets, 0); AnswerEditSet("yy renamed", "-y", "7"); w.actSetsEdit->trigger(); }},
      {"Duplicate Set", [&] { Select(w.lbSets, 1); w.actSetsDuplicate->trigger(); }},
      {"Delete Set",
       [&] {
         Select(w.lbSets, 1);  // alpha: selected and in a preset
         Dialogs.MessageAnswers.push_back(QMessageBox::Ok);
         w.actSetsDelete->trigger();
       }},
      {"Add to Selection", [&] { Select(w.lbSets, 2); w.actAddUserSet->trigger(); }},  // replaces zeta (group 2)
      {"Remove from Selection", [&] { Select(w.lbUserSets, 0); w.actUserSetsRemove->trigger(); }},
      {"Clear Selection", [&] { w.actUserSetsClear->trigger(); }},
      {"Move Selected Set Up", [&] { Select(w.lbUserSets, 1); w.actUserSetsMoveUp->trigger(); }},
      {"Move Selected Set Down", [&] { Select(w.lbUserSets, 0); w.actUserSetsMoveDown->trigger(); }},
      {"New Preset", [&] { AnswerName("fresh"); w.actPresetNew->trigger(); }},
      {"Rename Preset", [&] { Select(w.lbPresets, 0); AnswerName("renamed"); w.actPresetRename->trigger(); }},
      {"Delete Preset", [&] { Select(w.lbPresets, 0); w.actPresetDelete->trigger(); }},
      {"Update Preset", [&] { Select(w.lbPresets, 0); w.actPresetUpdate->trigger(); }},
      {"Load Preset", [&] { Select(w.lbPresets, 0); w.actPresetLoad->trigger(); }},
      {"Move Preset Up", [&] { Select(w.lbPresets, 1); w.actPresetMoveUp->trigger(); }},
      {"Move Preset Down", [&] { Select(w.lbPresets, 0); w.actPresetMoveDown->trigger(); }},
      {"Import",
       [&] {
         WriteAll(Dir.File("other.sets"),
                  "[General]\r\nSetsCount=1\r\n[Set1]\r\nName=imported\r\n"
                  "GUID={00000000-0000-0000-0000-0000000000EE}\r\nParameters=-i\r\n");
         Dialogs.FileAnswers.push_back(QString::fromStdString(Dir.File("other.sets")));
         w.mnuFileImport->trigger();
       }},
      {"Import Argument File",
       [&] {
         WriteAll(Dir.File("some.args"), "-k\n-v\n");
         Dialogs.FileAnswers.push_back(QString::fromStdString(Dir.File("some.args")));
         AnswerEditSet("from args");
         w.actSetsImportArguments->trigger();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int steps = w.Undo().Stack().index();
    const std::string before = Saved(w);
    c.run();
    const TListPositions rowsAfter = Rows3(w);
    const std::string after = Saved(w);
    ASSERT_NE(after, before);
    ASSERT_EQ(w.Undo().Stack().index(), steps + 1);
    EXPECT_EQ(w.actEditUndo->text(), QString("&Undo ") + c.name);
    EXPECT_TRUE(Dialogs.Messages.size() <= 1);  // only Delete Set asks, only Import reports

    // Rows current before the step come back with the document.
    Select(w.lbSets, 0), Select(w.lbUserSets, 0), Select(w.lbPresets, 0);
    w.actEditUndo->trigger();
    EXPECT_EQ(Saved(w), before);
    EXPECT_EQ(w.actEditRedo->text(), QString("&Redo ") + c.name);
    w.actEditRedo->trigger();
    EXPECT_EQ(Saved(w), after);
    EXPECT_EQ(Rows3(w), rowsAfter);
    w.actEditUndo->trigger();
    EXPECT_EQ(Saved(w), before);
    Dialogs.Messages.clear();
  }
}

// Steps hold only what they changed: a run of them, undone all the way back and
// done again, passes through every state exactly, also past a change made without
// a step of its own.
TEST_F(KeyboardUndoTest, AHistoryOfStepsLeadsBackAndForthThroughEveryState) {
  TfrmMain& w = OpenDocument();
  std::vector<std::string> states{Saved(w)};
  auto step = [&](const std::function<void()>& run) {
    const int steps = w.Undo().Stack().index();
    run();
    ASSERT_EQ(w.Undo().Stack().index(), steps + 1);
    states.push_back(Saved(w));
  };
  step([&] { AnswerEditSet("b new", "-b"); w.actSetsNew->trigger(); });
  step([&] { Select(w.lbSets, 0); AnswerEditSet("zz last", "-z"); w.actSetsEdit->trigger(); });
  step([&] { Select(w.lbSets, 1); w.actAddUserSet->trigger(); });
  step([&] { Select(w.lbPresets, 1); w.actPresetUpdate->trigger(); });
  w.Container().GetSet(0)->Comments = "changed without a step";
  states.back() = Saved(w);
  step([&] { Select(w.lbSets, 1); Dialogs.MessageAnswers.push_back(QMessageBox::Ok); w.actSetsDelete->trigger(); });
  step([&] { AnswerName("last preset"); w.actPresetNew->trigger(); });
  for (size_t i = states.size() - 1; i > 0; --i) {
    w.actEditUndo->trigger();
    EXPECT_EQ(Saved(w), states[i - 1]) << "undone to state " << i - 1;
  }
  EXPECT_FALSE(w.actEditUndo->isEnabled());
  for (size_t i = 1; i < states.size(); ++i) {
    w.actEditRedo->trigger();
    EXPECT_EQ(Saved(w), states[i]) << "done again to state " << i;
  }
}

TEST_F(KeyboardUndoTest, UndoBringsBackTheRowsAndRecordsNothingForNoChange) {
  TfrmMain& w = OpenDocument();
  Select(w.lbSets, 2);
  Select(w.lbUserSets, 1);
  Select(w.lbPresets, 1);
  w.actPresetDelete->trigger();
  EXPECT_EQ(Rows(w.lbPresets), QStringList({"P one"}));
  EXPECT_TRUE(Dialogs.Messages.isEmpty());  // deleting a preset asks nothing
  w.lbSets->clearSelection();
  w.actEditUndo->trigger();
  EXPECT_EQ(Rows(w.lbPresets), QStringList({"P one", "P two"}));
  EXPECT_EQ(Current(w.lbPresets), 1);
  EXPECT_EQ(Current(w.lbSets), 2);
  EXPECT_EQ(Current(w.lbUserSets), 1);

  // Cancelled dialogs and commands that change nothing leave no step behind.
  const int steps = w.Undo().Stack().index();
  w.actSetsNew->trigger();  // cancelled
  Select(w.lbSets, 0);
  w.actSetsEdit->trigger();  // cancelled
  Select(w.lbSets, 0);
  w.actAddUserSet->trigger();  // zeta is already selected
  EXPECT_EQ(w.Undo().Stack().index(), steps);

  // Duplicate and the edit that follows it are one step.
  Select(w.lbSets, 0);
  AnswerEditSet("copy");
  w.actSetsDuplicate->trigger();
  EXPECT_EQ(w.Undo().Stack().index(), steps + 1);
  w.actEditUndo->trigger();
  EXPECT_EQ(w.Container().SetCount(), 3);

  // A change from elsewhere (an import) goes on the same stack.
  EXPECT_TRUE(w.Undo().Change("Import", [&] { w.Container().ClearUserSets(); }));
  EXPECT_EQ(w.actEditUndo->text(), "&Undo Import");
}

}  // namespace
