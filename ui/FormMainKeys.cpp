// The keyboard: the Edit and Run menus, the shortcuts, and the names that tool
// tips and screen readers give them.
#include <QMenuBar>
#include <QToolButton>

#include "ui/FormMain.h"
#include "ui/VirtualListModel.h"

namespace corvane {

void TfrmMain::CreateKeyboard() {
  // Edit and Run come right after File.
  QAction* afterFile = menuBar()->actions().value(1);
  mnuEdit = new QMenu("&Edit", this);
  mnuEdit->setObjectName("mnuEdit");
  menuBar()->insertMenu(afterFile, mnuEdit);
  // The items name the step they take back or do again ("Undo Delete Preset").
  actEditUndo = FUndo->Stack().createUndoAction(this, "&Undo");
  actEditUndo->setObjectName("actEditUndo");
  actEditRedo = FUndo->Stack().createRedoAction(this, "&Redo");
  actEditRedo->setObjectName("actEditRedo");
  mnuEdit->addAction(actEditUndo);
  mnuEdit->addAction(actEditRedo);

  mnuRun = new QMenu("&Run", this);
  mnuRun->setObjectName("mnuRun");
  menuBar()->insertMenu(afterFile, mnuRun);
  for (QAction* item : pmnuRun->actions()) mnuRun->addAction(item);

  const struct {
    QAction* action;
    QKeySequence keys;
  } shortcuts[] = {
      {actRun, Qt::Key_F5},
      {actRunBrowseFolder, Qt::CTRL | Qt::Key_B},
      {actRunStop, Qt::Key_Escape},  // enabled only while a run goes
      {mnuFileOpen, Qt::CTRL | Qt::Key_O},
      {mnuFileSave, Qt::CTRL | Qt::Key_S},
      {mnuFileSaveAs, Qt::CTRL | Qt::SHIFT | Qt::Key_S},
      {actSetsNew, Qt::CTRL | Qt::Key_N},
      {actSetsDuplicate, Qt::CTRL | Qt::Key_D},
      {actPresetNew, Qt::CTRL | Qt::SHIFT | Qt::Key_N},
      {actEditUndo, Qt::CTRL | Qt::Key_Z},
      {actEditRedo, Qt::CTRL | Qt::SHIFT | Qt::Key_Z},
  };
  for (const auto& s : shortcuts) {
    s.action->setShortcut(s.keys);
    addAction(s.action);  // the window's shortcut wherever the focus is
  }
  // F2 edits what the focused list holds: a set in the catalogue, a preset's name.
  FocusShortcut(actSetsEdit, lbSets);
  FocusShortcut(actPresetRename, lbPresets);

  // Tool tips name the keys too; the hint stays the action's own.
  for (QAction* action : findChildren<QAction*>()) {
    if (action->shortcut().isEmpty() || action->toolTip().isEmpty()) continue;
    action->setToolTip(QString("%1 (%2)").arg(action->toolTip(), action->shortcut().toString(QKeySequence::NativeText)));
  }
  // Buttons whose caption gives way to their image keep a name for screen readers.
  for (QToolButton* button : findChildren<QToolButton*>())
    if (QAction* action = button->defaultAction()) button->setAccessibleName(action->iconText());
}

void TfrmMain::FocusShortcut(QAction* action, QWidget* list) {
  action->setShortcut(Qt::Key_F2);
  action->setShortcutContext(Qt::WidgetShortcut);
  list->addAction(action);
}

TListPositions TfrmMain::ListPositions() const {
  return {Current(lbSets), Current(lbUserSets), Current(lbPresets)};
}

void TfrmMain::ShowDocument(const TListPositions& positions) {
  RefreshSets();
  RefreshUserSets();
  RefreshPresets();
  SetCurrent(lbSets, positions.Sets);
  SetCurrent(lbUserSets, positions.UserSets);
  SetCurrent(lbPresets, positions.Presets);
  UpdateActions();
}

}  // namespace corvane
