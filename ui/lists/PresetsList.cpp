/*
 * Shows the document's presets and carries out the commands that make, load, update, rename, move
 * and delete them. Changes go through FDoc.Change, and the TShowRows they return tells
 * TListPart::Show which preset to make current. Several commands do not check the current index
 * themselves: they rely on UpdateActions having disabled their actions when no preset is current
 * or a move would pass an end. A new command therefore needs either an enabling rule there or a
 * check of its own.
 */
#include "ui/lists/PresetsList.h"

#include <QAction>
#include <QListView>
#include <QMenu>

#include "platform/TextUtils.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/dialogs/InputQuery.h"
#include "ui/widgets/Actions.h"
#include "ui/widgets/ToolRow.h"
#include "ui/widgets/UiText.h"

namespace corvane {

namespace {
// Trimming comes first, so an answer of blanks alone also gets the fallback.
std::string NameOrDefault(const QString& answer, const QString& fallback) {
  const std::string name = Trim(answer.toStdString());
  return name.empty() ? fallback.toStdString() : name;
}
}  // namespace

TPresetsList::TPresetsList(TDocumentController& doc, IDialogs& dialogs, QWidget* client)
    : TListPart(TListKind::Presets, doc, dialogs, client) {
  // Commands on the current preset, each one step that Undo takes back.
  const auto onCurrent = [this](const QString& undoText, std::function<TShowRows(TFileContainer&, int)> change) {
    // The text and the change are copied because the action runs long after the constructor has
    // returned. Current() is read only when the command runs, so it gives the preset current at
    // that time.
    return [this, undoText, change] { FDoc.Change(undoText, [&] { return change(FDoc.Container(), Current()); }); };
  };
  actPresetNew = MakeAction(this, "actPresetNew", tr("New"), tr("New Preset"), 8, [this] { New(); });
  actPresetMoveUp = MakeAction(this, "actPresetMoveUp", tr("Up"), tr("Move Up"), 6, [this] { Move(-1); });
  actPresetMoveDown = MakeAction(this, "actPresetMoveDown", tr("Down"), tr("Move Down"), 7, [this] { Move(1); });
  actPresetDelete = MakeAction(this, "actPresetDelete", tr("&Delete"), tr("Delete Preset"), 9,
                               onCurrent(tr("Delete Preset"), [this](TFileContainer& c, int current) {
                                 c.DeletePreset(current);
                                 TShowRows rows;
                                 // Worked out after the deletion, from the new length: removing
                                 // the last of 3 presets, index 2, makes index 1 current.
                                 rows.Presets = RowAfterRemoval(current);
                                 return rows;
                               }));
  actPresetLoad = MakeAction(this, "actPresetLoad", tr("&Load"), tr("Load Preset"), -1,
                             onCurrent(tr("Load Preset"), [](TFileContainer& c, int current) {
                               c.LoadPreset(current);
                               return TShowRows();
                             }));
  actPresetUpdate = MakeAction(this, "actPresetUpdate", tr("&Update"), tr("Update Preset"), -1,
                               onCurrent(tr("Update Preset"), [](TFileContainer& c, int current) {
                                 c.UpdatePreset(current);
                                 return TShowRows();
                               }));
  actPresetRun = MakeAction(this, "actPresetRun", tr("&Run"), tr("Load the preset and run it"), -1, [this] {
    // Going through the action keeps its enabling rule and makes the load a step of its own for
    // Undo. It comes before OnRun so that the run finds the preset's sets loaded.
    actPresetLoad->trigger();
    if (OnRun) OnRun();
  });
  actPresetRename = MakeAction(this, "actPresetRename", tr("Rena&me..."), tr("Rename Preset"), -1, [this] { Rename(); });
  actPresetNew->setShortcut(Qt::CTRL | Qt::SHIFT | Qt::Key_N);

  MakeView("lbPresets", "tbPresets", [this](int i) { return Q(FDoc.Container().GetPreset(i)->Name); });
  for (const auto& [action, givesWay] :
       {std::pair{actPresetNew, 0}, {actPresetMoveUp, 2}, {actPresetMoveDown, 2}, {actPresetDelete, 1}})
    ToolRow()->AddButton(action, true, givesWay);
  // Enter and double-click load the preset; Ctrl+Up and Ctrl+Down move it. A disabled action
  // ignores its key, so the rules in UpdateActions cover the keyboard too.
  SetKeys({actPresetLoad, actPresetDelete, actPresetMoveUp, actPresetMoveDown});
  SetContextMenu(
      MakeMenu(View()->window(), "pmnuPresets", QString(),
               {actPresetLoad, actPresetRun, actPresetUpdate, nullptr, actPresetRename, nullptr, actPresetDelete}));
  SetEditKey(actPresetRename);
}

int TPresetsList::DocumentCount() const { return FDoc.Container().PresetCount(); }

void TPresetsList::UpdateActions() {
  // The view's row count stands for the number of presets because this list sets no filter.
  const int preset = Current(), count = View()->model()->rowCount();
  // The selection belongs to another list, but TListPart::Show calls this after each document
  // change, so the first set added to it enables New and Update.
  const bool hasPreset = preset >= 0, hasUserSets = FDoc.Container().UserSetCount() > 0;
  actPresetNew->setEnabled(hasUserSets);
  actPresetDelete->setEnabled(hasPreset);
  actPresetLoad->setEnabled(hasPreset);
  actPresetRun->setEnabled(hasPreset);
  actPresetRename->setEnabled(hasPreset);
  actPresetUpdate->setEnabled(hasPreset && hasUserSets);
  actPresetMoveUp->setEnabled(hasPreset && count >= 2 && preset > 0);
  // With 3 presets the last index is 2, and 2 < 2 fails, so Move Down is off there.
  actPresetMoveDown->setEnabled(hasPreset && count >= 2 && preset < count - 1);
}

void TPresetsList::New() {
  FDoc.Change(tr("New Preset"), [this] {
    TShowRows rows;
    TInputQueryDialog dialog(tr("New Preset"), tr("Name:"), Q(FDoc.Container().GetDefaultPresetName()), View()->window());
    if (FDialogs.ExecDialog(dialog) != QDialog::Accepted) return rows;
    // A blank answer does not cancel: the preset is added under the translated word "Preset".
    rows.Presets = FDoc.Container().AddPreset(NameOrDefault(dialog.Text(), tr("Preset", "the name of a preset given none")));
    return rows;
  });
}

void TPresetsList::Rename() {
  FDoc.Change(tr("Rename Preset"), [this] {
    const int current = Current();
    TFileContainer& c = FDoc.Container();
    // Checked before the dialog is built, since its starting text is read from the preset.
    if (!c.IsValidPresetIndex(current)) return TShowRows();
    TInputQueryDialog dialog(tr("Rename Preset"), tr("New name:"), Q(c.GetPreset(current)->Name), View()->window());
    if (FDialogs.ExecDialog(dialog) == QDialog::Accepted) c.RenamePreset(current, NameOrDefault(dialog.Text(), tr("Preset", "the name of a preset given none")));
    return TShowRows();
  });
}

// No range check of its own: the enabling rules keep the moves from either end.
void TPresetsList::Move(int by) {
  FDoc.Change(by < 0 ? tr("Move Preset Up") : tr("Move Preset Down"), [this, by] {
    const int c = Current();
    TShowRows rows;
    // The index MovePreset returns becomes current, so repeated presses keep moving the same
    // preset. Moving index 2 up asks for a move from 2 to 1.
    rows.Presets = FDoc.Container().MovePreset(c, c + by);
    return rows;
  });
}

}  // namespace corvane
