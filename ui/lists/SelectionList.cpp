/*
 * Fills the view of the selected sets and gives it its commands: clear, remove, move up and move
 * down. Each edit goes through FDoc.Change with an undo text and a function that changes the
 * container and returns the rows to show. The view's current row says which set is meant.
 * UpdateActions enables the commands from that row and the row count.
 */
#include "ui/lists/SelectionList.h"

#include <QAction>
#include <QListView>
#include <QMenu>

#include "ui/widgets/Actions.h"
#include "ui/widgets/ToolRow.h"
#include "ui/widgets/UiText.h"

namespace corvane {

TSelectionList::TSelectionList(TDocumentController& doc, IDialogs& dialogs, QWidget* client)
    : TListPart(TListKind::UserSets, doc, dialogs, client) {
  // Makes the slot for a simple edit. Text and function are captured by value, since the slot runs
  // long after the constructor has returned.
  const auto change = [this](const QString& undoText, std::function<TShowRows(TFileContainer&)> change) {
    return [this, undoText, change] { FDoc.Change(undoText, [&] { return change(FDoc.Container()); }); };
  };
  actUserSetsClear =
      MakeAction(this, "actUserSetsClear", tr("Clear"), tr("Clear List"), 4, change(tr("Clear Selection"), [](TFileContainer& c) {
                   c.ClearUserSets();
                   return TShowRows();
                 }));
  actUserSetsMoveUp = MakeAction(this, "actUserSetsMoveUp", tr("Up"), tr("Move Up"), 6, [this] { Move(-1); });
  actUserSetsMoveDown = MakeAction(this, "actUserSetsMoveDown", tr("Down"), tr("Move Down"), 7, [this] { Move(1); });
  actUserSetsRemove = MakeAction(this, "actUserSetsRemove", tr("&Remove"), tr("Remove"), -1,
                                 change(tr("Remove from Selection"), [this](TFileContainer& c) {
                                   // Read before the removal, so that the set removed and the row
                                   // shown next come from the same index.
                                   const int current = Current();
                                   c.RemoveUserSet(current);
                                   TShowRows rows;
                                   rows.UserSets = RowAfterRemoval(current);
                                   return rows;
                                 }));

  // Null for a row the container does not have; the row text is then empty.
  const auto set = [this](int i) {
    return FDoc.Container().IsValidUserSetIndex(i) ? FDoc.Container().GetUserSet(i) : nullptr;
  };
  MakeView(
      "lbUserSets", "tbUserSets", [set](int i) { return set(i) ? Q(set(i)->Name) : QString(); },
      [set](int i) { return SetHint(set(i)); });
  for (const auto& [action, givesWay] :
       {std::pair{actUserSetsClear, 1}, {actUserSetsMoveUp, 2}, {actUserSetsMoveDown, 2}})
    ToolRow()->AddButton(action, true, givesWay);
  SetKeys({actUserSetsRemove, actUserSetsRemove, actUserSetsMoveUp, actUserSetsMoveDown});
  SetContextMenu(MakeMenu(View()->window(), "pmnuUserSets", QString(), {actUserSetsRemove}));
}

int TSelectionList::DocumentCount() const { return FDoc.Container().UserSetCount(); }

void TSelectionList::UpdateActions() {
  const int user = Current(), count = View()->model()->rowCount();
  const bool hasUserSet = user >= 0;
  actUserSetsRemove->setEnabled(hasUserSet);
  actUserSetsClear->setEnabled(count > 0);
  // With three rows, Up works on rows 1 and 2 and Down on rows 0 and 1.
  actUserSetsMoveUp->setEnabled(hasUserSet && count >= 2 && user > 0);
  actUserSetsMoveDown->setEnabled(hasUserSet && count >= 2 && user < count - 1);
}

// No range check of its own: the enabling rules keep the moves from either end.
void TSelectionList::Move(int by) {
  FDoc.Change(by < 0 ? tr("Move Selected Set Up") : tr("Move Selected Set Down"), [this, by] {
    const int c = Current();
    TShowRows rows;
    // From row 2, a step of -1 asks for row 1; the result becomes the row to show.
    rows.UserSets = FDoc.Container().MoveUserSet(c, c + by);
    return rows;
  });
}

}  // namespace corvane
