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

// Each test starts from the same document, and rows are addressed by number in file order: the
// catalogue has zeta at 0, alpha at 1 and mid at 2, the selection has zeta and alpha, and the
// presets are P one and P two. Reordering the document's sections changes what the row numbers in
// the tests mean.
class KeyboardUndoTest : public UiTest {
 protected:
  TfrmMain& OpenDocument() {
    WriteAll(Dir.File("corvane.sets"), kDocument);
    TfrmMain& w = Open();
    w.activateWindow();
    // Shortcuts reach only the active window, so key presses sent before activation could be lost.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    return w;
  }
  // Gives the document's state as the bytes of its file, so comparing two results covers whatever
  // is written there and nothing else. Saving must not add an undo step, as callers count steps
  // around it.
  std::string Saved(TfrmMain& w) {
    w.Container().SaveToFile();
    return ReadAll(Dir.File("corvane.sets"));
  }
  // Holds the current rows in the order catalogue, selection, presets, so that two moments can be
  // compared in one go.
  TListPositions Rows3(TfrmMain& w) { return {Current(List(w, "lbSets")), Current(List(w, "lbUserSets")), Current(List(w, "lbPresets"))}; }
};

TEST_F(KeyboardUndoTest, EveryShortcutTriggersItsActionOnlyWhenEnabled) {
  TfrmMain& w = OpenDocument();
  struct Case {
    const char* what;
    QKeySequence keys;
    // The list that gets the key. It matters for F2, which edits a set in the catalogue but
    // renames in the presets.
    QWidget* focus;
    QAction* action;
    std::function<void()> arrange;  // leaves the action enabled or not
    // True asks for an enabled action that fires exactly once. False asks only that it does not
    // fire, which may be due to the focus: F2 in the presets must not edit, even with a catalogue
    // row selected.
    bool fires;
  } cases[] = {
      {"F5 runs", Qt::Key_F5, List(w, "lbSets"), Act(w, "actRun"), [] {}, true},
      {"Ctrl+B browses", Qt::CTRL | Qt::Key_B, List(w, "lbUserSets"), Act(w, "actRunBrowseFolder"), [] {}, true},
      {"Escape without a run", Qt::Key_Escape, List(w, "lbSets"), Act(w, "actRunStop"), [] {}, false},
      {"Ctrl+S saves", Qt::CTRL | Qt::Key_S, List(w, "lbPresets"), Act(w, "mnuFileSave"), [] {}, true},
      {"Ctrl+O opens", Qt::CTRL | Qt::Key_O, List(w, "lbSets"), Act(w, "mnuFileOpen"), [] {}, true},
      {"Ctrl+Shift+S saves as", Qt::CTRL | Qt::SHIFT | Qt::Key_S, List(w, "lbUserSets"), Act(w, "mnuFileSaveAs"), [] {}, true},
      {"Ctrl+N new set", Qt::CTRL | Qt::Key_N, List(w, "lbPresets"), Act(w, "actSetsNew"), [] {}, true},
      {"F2 in the catalogue edits", Qt::Key_F2, List(w, "lbSets"), Act(w, "actSetsEdit"), [&] { Select(List(w, "lbSets"), 0); }, true},
      {"F2 in the catalogue, no row", Qt::Key_F2, List(w, "lbSets"), Act(w, "actSetsEdit"), [&] { List(w, "lbSets")->clearSelection(); },
       false},
      {"F2 in the presets renames", Qt::Key_F2, List(w, "lbPresets"), Act(w, "actPresetRename"), [&] { Select(List(w, "lbPresets"), 0); },
       true},
      {"F2 in the presets is not Edit", Qt::Key_F2, List(w, "lbPresets"), Act(w, "actSetsEdit"), [&] { Select(List(w, "lbSets"), 0); }, false},
      {"F2 in the catalogue is not Rename", Qt::Key_F2, List(w, "lbSets"), Act(w, "actPresetRename"),
       [&] { Select(List(w, "lbPresets"), 0); }, false},
      {"Ctrl+D duplicates", Qt::CTRL | Qt::Key_D, List(w, "lbUserSets"), Act(w, "actSetsDuplicate"), [&] { Select(List(w, "lbSets"), 1); },
       true},
      {"Ctrl+D, no row", Qt::CTRL | Qt::Key_D, List(w, "lbSets"), Act(w, "actSetsDuplicate"), [&] { List(w, "lbSets")->clearSelection(); },
       false},
      {"Ctrl+Shift+N new preset", Qt::CTRL | Qt::SHIFT | Qt::Key_N, List(w, "lbSets"), Act(w, "actPresetNew"), [] {}, true},
      {"Ctrl+Shift+N, empty selection", Qt::CTRL | Qt::SHIFT | Qt::Key_N, List(w, "lbSets"), Act(w, "actPresetNew"),
       [&] { Act(w, "actUserSetsClear")->trigger(); }, false},
      {"Ctrl+Z undoes", Qt::CTRL | Qt::Key_Z, List(w, "lbSets"), Act(w, "actEditUndo"), [] {}, true},
      {"Ctrl+Shift+Z redoes", Qt::CTRL | Qt::SHIFT | Qt::Key_Z, List(w, "lbSets"), Act(w, "actEditRedo"), [] {}, true},
      {"Ctrl+Z with nothing to undo", Qt::CTRL | Qt::Key_Z, List(w, "lbSets"), Act(w, "actEditUndo"),
       [&] { w.Documents().Undo().Clear(); }, false},
  };
  // The cases share one window and build on each other, so their order counts. Clearing the
  // selection for the empty-selection case leaves a step for Ctrl+Z to undo, that undo gives
  // Ctrl+Shift+Z something to redo, and the last case empties the history.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.arrange();
    // Focus is set after arranging, so nothing done there can take it away from the list under
    // test.
    c.focus->setFocus();
    ASSERT_TRUE(WaitUntil([&] { return c.focus->hasFocus(); }));
    // The opposite is not checked for the other cases, since an action may be enabled and still
    // not answer to this key in this list.
    if (c.fires) {
      EXPECT_TRUE(c.action->isEnabled());
    }
    // Made after arranging, so it counts only what the key press triggers.
    QSignalSpy spy(c.action, &QAction::triggered);
    // A key sequence can hold several combinations; these have one, at index 0. It is split for
    // keyClick(): Ctrl+Shift+N becomes the key N with the modifiers Ctrl and Shift.
    const QKeyCombination key = c.keys[0];
    QTest::keyClick(c.focus, key.key(), key.keyboardModifiers());
    // The exact count also catches a key handled twice, which would give 2.
    EXPECT_EQ(spy.count(), c.fires ? 1 : 0);
  }
}

TEST_F(KeyboardUndoTest, MenusAndTipsShowTheKeysAndEveryButtonHasAName) {
  TfrmMain& w = OpenDocument();
  QStringList menus;
  for (QAction* menu : w.menuBar()->actions()) menus << menu->text();
  EXPECT_EQ(menus, QStringList({"&File", "&Edit", "&Run", "&Console", "&Options", "&Help"}));
  // Compares the action pointers, so both menus must hold the very same actions in the same order,
  // not just equal captions.
  EXPECT_EQ(Menu(w, "mnuRun")->actions(), Menu(w, "pmnuRun")->actions());
  EXPECT_EQ(Act(w, "actRun")->toolTip(), "Run With Selected Parameters (F5)");
  EXPECT_EQ(Act(w, "actPresetNew")->toolTip(), "New Preset (Ctrl+Shift+N)");
  EXPECT_EQ(Act(w, "actSetsEdit")->toolTip(), "Edit (F2)");
  EXPECT_EQ(Act(w, "actRunBrowseFolder")->shortcut(), QKeySequence("Ctrl+B"));
  EXPECT_EQ(Act(w, "actPresetLoad")->text(), "&Load");  // captions name no keys
  for (QToolButton* button : w.findChildren<QToolButton*>()) {
    // A line edit's own clear button is the line edit's part, named by Qt.
    if (!button->defaultAction() || qobject_cast<QLineEdit*>(button->parent())) continue;
    // Icon buttons have no visible words, so this name is what a screen reader can say.
    EXPECT_FALSE(button->accessibleName().isEmpty()) << button->objectName().toStdString();
  }
  EXPECT_EQ(w.findChild<QToolButton*>("tbRunStop")->accessibleName(), "Stop");
}

// Takes each command through do, undo, redo and undo again, comparing the saved document at each
// stop. Every round ends undone, so the next case finds the opening document and its row numbers
// hold.
TEST_F(KeyboardUndoTest, UndoAndRedoOfEveryCommandRestoreTheDocumentExactly) {
  TfrmMain& w = OpenDocument();
  struct Case {
    // The step's exact name, as the Undo and Redo entries show it after their verb.
    const char* name;
    // Queues the answers to its dialogs before triggering the command, because the dialog opens
    // inside trigger() and counts as cancelled when no answer is waiting.
    std::function<void()> run;
  } cases[] = {
      {"New Set", [&] { AnswerEditSet("new one", "-n"); Act(w, "actSetsNew")->trigger(); }},
      {"Edit Set", [&] { Select(List(w, "lbSets"), 0); AnswerEditSet("yy renamed", "-y", "7"); Act(w, "actSetsEdit")->trigger(); }},
      {"Duplicate \"alpha\" as \"alpha (duplicate)\"", [&] { Select(List(w, "lbSets"), 1); Act(w, "actSetsDuplicate")->trigger(); }},
      {"Delete Set",
       [&] {
         Select(List(w, "lbSets"), 1);  // alpha: selected and in a preset
         Dialogs.MessageAnswers.push_back(QMessageBox::Ok);
         Act(w, "actSetsDelete")->trigger();
       }},
      {"Add to Selection", [&] { Select(List(w, "lbSets"), 2); Act(w, "actAddUserSet")->trigger(); }},  // replaces zeta (group 2)
      {"Remove from Selection", [&] { Select(List(w, "lbUserSets"), 0); Act(w, "actUserSetsRemove")->trigger(); }},
      {"Clear Selection", [&] { Act(w, "actUserSetsClear")->trigger(); }},
      {"Move Selected Set Up", [&] { Select(List(w, "lbUserSets"), 1); Act(w, "actUserSetsMoveUp")->trigger(); }},
      {"Move Selected Set Down", [&] { Select(List(w, "lbUserSets"), 0); Act(w, "actUserSetsMoveDown")->trigger(); }},
      {"New Preset", [&] { AnswerName("fresh"); Act(w, "actPresetNew")->trigger(); }},
      {"Rename Preset", [&] { Select(List(w, "lbPresets"), 0); AnswerName("renamed"); Act(w, "actPresetRename")->trigger(); }},
      {"Delete Preset", [&] { Select(List(w, "lbPresets"), 0); Act(w, "actPresetDelete")->trigger(); }},
      {"Update Preset", [&] { Select(List(w, "lbPresets"), 0); Act(w, "actPresetUpdate")->trigger(); }},
      {"Load Preset", [&] { Select(List(w, "lbPresets"), 0); Act(w, "actPresetLoad")->trigger(); }},
      {"Move Preset Up", [&] { Select(List(w, "lbPresets"), 1); Act(w, "actPresetMoveUp")->trigger(); }},
      {"Move Preset Down", [&] { Select(List(w, "lbPresets"), 0); Act(w, "actPresetMoveDown")->trigger(); }},
      {"Import",
       [&] {
         // The GUID is none of the document's three, so the import brings a set that is new to it.
         WriteAll(Dir.File("other.sets"),
                  "[General]\r\nSetsCount=1\r\n[Set1]\r\nName=imported\r\n"
                  "GUID={00000000-0000-0000-0000-0000000000EE}\r\nParameters=-i\r\n");
         Dialogs.FileAnswers.push_back(QString::fromStdString(Dir.File("other.sets")));
         Act(w, "mnuFileImport")->trigger();
       }},
      {"Import Argument File",
       [&] {
         WriteAll(Dir.File("some.args"), "-k\n-v\n");
         Dialogs.FileAnswers.push_back(QString::fromStdString(Dir.File("some.args")));
         AnswerEditSet("from args");
         Act(w, "actSetsImportArguments")->trigger();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The index counts the steps now done. Each round ends with an undo, so it starts at 0 and
    // must be 1 after the command, even where a command has a dialog and several changes.
    const int steps = w.Documents().Undo().Stack().index();
    const std::string before = Saved(w);
    c.run();
    // Read before the rows are moved below, as this is what redo has to bring back.
    const TListPositions rowsAfter = Rows3(w);
    const std::string after = Saved(w);
    // Without a real change, the comparisons after undo would pass on a command that did nothing.
    // Update Preset qualifies because P one holds mid and alpha while the selection holds zeta and
    // alpha.
    ASSERT_NE(after, before);
    ASSERT_EQ(w.Documents().Undo().Stack().index(), steps + 1);
    EXPECT_EQ(Act(w, "actEditUndo")->text(), QString("&Undo ") + c.name);
    EXPECT_TRUE(Dialogs.Messages.size() <= 1);  // only Delete Set asks, only Import reports

    // Rows current before the step come back with the document.
    Select(List(w, "lbSets"), 0), Select(List(w, "lbUserSets"), 0), Select(List(w, "lbPresets"), 0);
    Act(w, "actEditUndo")->trigger();
    EXPECT_EQ(Saved(w), before);
    EXPECT_EQ(Act(w, "actEditRedo")->text(), QString("&Redo ") + c.name);
    Act(w, "actEditRedo")->trigger();
    EXPECT_EQ(Saved(w), after);
    // All three lists were put on row 0 before the undo, so matching rows here come from the step
    // and not from rows left alone.
    EXPECT_EQ(Rows3(w), rowsAfter);
    // A second undo shows that the step survives being redone, and it resets the document for the
    // next case.
    Act(w, "actEditUndo")->trigger();
    EXPECT_EQ(Saved(w), before);
    // The limit of one message is per command, so the list must start empty each time.
    Dialogs.Messages.clear();
  }
}

// Steps hold only what they changed: a run of them, undone all the way back and
// done again, passes through every state exactly, also past a change made without
// a step of its own.
TEST_F(KeyboardUndoTest, AHistoryOfStepsLeadsBackAndForthThroughEveryState) {
  TfrmMain& w = OpenDocument();
  // states[i] is the document after i steps, with the opening document at 0; both loops below rely
  // on this numbering.
  std::vector<std::string> states{Saved(w)};
  auto step = [&](const std::function<void()>& run) {
    const int steps = w.Documents().Undo().Stack().index();
    run();
    // Exactly one step per call keeps the undo index and the position in states equal.
    ASSERT_EQ(w.Documents().Undo().Stack().index(), steps + 1);
    states.push_back(Saved(w));
  };
  step([&] { AnswerEditSet("b new", "-b"); Act(w, "actSetsNew")->trigger(); });
  step([&] { Select(List(w, "lbSets"), 0); AnswerEditSet("zz last", "-z"); Act(w, "actSetsEdit")->trigger(); });
  step([&] { Select(List(w, "lbSets"), 1); Act(w, "actAddUserSet")->trigger(); });
  step([&] { Select(List(w, "lbPresets"), 1); Act(w, "actPresetUpdate")->trigger(); });
  // Changes the set directly, past the undo stack.
  w.Container().GetSet(0)->Comments = "changed without a step";
  // Replaces states[4] rather than adding to the list, since no step was made. Undoing the fifth
  // step must lead back to the document with this comment, undoing the fourth to states[3] without
  // it, and redoing the fourth must bring the comment back.
  states.back() = Saved(w);
  step([&] { Select(List(w, "lbSets"), 1); Dialogs.MessageAnswers.push_back(QMessageBox::Ok); Act(w, "actSetsDelete")->trigger(); });
  step([&] { AnswerName("last preset"); Act(w, "actPresetNew")->trigger(); });
  // Six steps make seven states, so i runs from 6 to 1 and the last undo is compared with
  // states[0]. Stopping at 0 also keeps the unsigned i from wrapping round.
  for (size_t i = states.size() - 1; i > 0; --i) {
    Act(w, "actEditUndo")->trigger();
    EXPECT_EQ(Saved(w), states[i - 1]) << "undone to state " << i - 1;
  }
  // Nothing may be left to undo, which shows that no command recorded more than its one step.
  EXPECT_FALSE(Act(w, "actEditUndo")->isEnabled());
  for (size_t i = 1; i < states.size(); ++i) {
    Act(w, "actEditRedo")->trigger();
    EXPECT_EQ(Saved(w), states[i]) << "done again to state " << i;
  }
}

TEST_F(KeyboardUndoTest, UndoBringsBackTheRowsAndRecordsNothingForNoChange) {
  TfrmMain& w = OpenDocument();
  // Rows other than 0 are chosen in all three lists, so that a list merely reset to its top would
  // not pass below.
  Select(List(w, "lbSets"), 2);
  Select(List(w, "lbUserSets"), 1);
  Select(List(w, "lbPresets"), 1);
  Act(w, "actPresetDelete")->trigger();
  EXPECT_EQ(Rows(List(w, "lbPresets")), QStringList({"P one"}));
  EXPECT_TRUE(Dialogs.Messages.isEmpty());  // deleting a preset asks nothing
  // Moves the catalogue away from its row, so that finding row 2 current after the undo proves it
  // was restored.
  List(w, "lbSets")->clearSelection();
  Act(w, "actEditUndo")->trigger();
  EXPECT_EQ(Rows(List(w, "lbPresets")), QStringList({"P one", "P two"}));
  EXPECT_EQ(Current(List(w, "lbPresets")), 1);
  EXPECT_EQ(Current(List(w, "lbSets")), 2);
  EXPECT_EQ(Current(List(w, "lbUserSets")), 1);

  // Cancelled dialogs and commands that change nothing leave no step behind.
  const int steps = w.Documents().Undo().Stack().index();
  Act(w, "actSetsNew")->trigger();  // cancelled
  Select(List(w, "lbSets"), 0);
  Act(w, "actSetsEdit")->trigger();  // cancelled
  Select(List(w, "lbSets"), 0);
  Act(w, "actAddUserSet")->trigger();  // zeta is already selected
  // Covers all three commands at once: any step recorded by one of them would raise the index.
  EXPECT_EQ(w.Documents().Undo().Stack().index(), steps);

  // Duplicate and the edit that follows it are one step.
  Select(List(w, "lbSets"), 0);
  AnswerEditSet("copy");
  Act(w, "actSetsDuplicate")->trigger();
  EXPECT_EQ(w.Documents().Undo().Stack().index(), steps + 1);
  Act(w, "actEditUndo")->trigger();
  // A single undo removes the copy together with its new name, back to the document's three sets.
  EXPECT_EQ(w.Container().SetCount(), 3);

  // A change from elsewhere (an import) goes on the same stack.
  EXPECT_TRUE(w.Documents().Undo().Change("Import", [&] { w.Container().ClearUserSets(); }));
  // The text comes from the name passed to Change(), not from what the function did: here it
  // cleared the selection.
  EXPECT_EQ(Act(w, "actEditUndo")->text(), "&Undo Import");
}

}  // namespace
