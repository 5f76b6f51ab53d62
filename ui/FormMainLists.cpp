// The main window's three lists and their commands.
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>

#include "controls/mSizeGrip.h"
#include "controls/mSplitter.h"
#include "platform/TextUtils.h"
#include "ui/ConsoleBox.h"
#include "ui/Dialogs.h"
#include "ui/FormEditSet.h"
#include "ui/FormMain.h"
#include "ui/InputQuery.h"
#include "ui/LinkLabel.h"
#include "ui/ToolRow.h"
#include "ui/VirtualListModel.h"

namespace corvane {

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
// Names are cut short in narrow columns and comments show nowhere else.
QString SetHint(const TParameterSet* set) {
  if (!set) return {};
  // The name on one line sets the width that the comments wrap to.
  QString hint = "<p style='white-space:pre; margin:0'><b>" + Q(set->Name).toHtmlEscaped() + "</b></p>";
  const QString comments = Q(set->Comments).trimmed();
  // The comments are escaped before the breaks go in, so a less-than sign shows as text while the
  // break tags stay markup. CR LF is replaced before a lone LF; the other way round, a stray CR
  // would stay in front of the break.
  if (!comments.isEmpty()) hint += comments.toHtmlEscaped().replace("\r\n", "<br>").replace('\n', "<br>");
  return hint;
}
// A memo's text on its way into the dialog and back. A text edit turns CR, LF and
// U+2029 into paragraph breaks, so an untouched memo gives back the text it was
// given; an edited one keeps what it shows (no-break spaces, U+2028) and ends its
// lines in CR LF.
class TMemoText {
 public:
  TMemoText(QPlainTextEdit* memo, const std::string& text) : FMemo(memo), FText(text) {
    memo->setPlainText(Q(text).replace("\r\n", "\n"));
    // The snapshot is read back from the document, not taken from the text, so it already holds
    // the editor's own separators and stays equal to the memo until something is edited.
    FShown = memo->document()->toRawText();
  }
  std::string Result() const {
    QString raw = FMemo->document()->toRawText();
    // For a text of a, LF, b with no edit, the two match and the original comes back with its bare
    // LF. If c is typed at the end, the result is a, CR LF, bc.
    if (raw == FShown) return FText;
    return raw.replace(QChar::ParagraphSeparator, "\r\n").toStdString();
  }

 private:
  QPlainTextEdit* FMemo;
  std::string FText;
  QString FShown;
};
// Trimming comes first, so an answer of spaces counts as empty and becomes "Preset".
std::string NameOrDefault(const QString& answer) {
  const std::string name = Trim(answer.toStdString());
  return name.empty() ? "Preset" : name;
}
}  // namespace

namespace {
// A list gets no current row of its own accord when it receives the focus.
class TListBox : public QListView {
 public:
  using QListView::QListView;

 protected:
  void focusInEvent(QFocusEvent* event) override {
    // This has to be read before the base class handles the focus, since that may make the first
    // row current.
    const bool hadCurrent = currentIndex().isValid();
    QListView::focusInEvent(event);
    // Without this, Enter or Delete after tabbing into the list would act on a row the user never
    // picked. clear() drops the highlight along with the current row.
    if (!hadCurrent && currentIndex().isValid()) selectionModel()->clear();
  }
};
}  // namespace

// Builds one list and its model, which is handed back through the reference. The model asks
// rowText and rowHint by row number, so the texts come from the container as it stands at that
// moment and are not copied in here.
QListView* TfrmMain::MakeList(const char* name, TVirtualListModel*& model, std::function<QString(int)> rowText,
                              std::function<QString(int)> rowHint) {
  auto* list = new TListBox(FClient);
  list->setObjectName(name);
  model = new TVirtualListModel(std::move(rowText), std::move(rowHint), list);
  list->setModel(model);
  list->setUniformItemSizes(true);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list->setContextMenuPolicy(Qt::NoContextMenu);
  // Key presses arrive at the list and mouse events at its viewport, so both are filtered;
  // eventFilter tells them apart by the watched object.
  list->installEventFilter(this);
  list->viewport()->installEventFilter(this);
  // The highlighted row and the current row are one: commands act on the current
  // row, so a row that loses its highlight (Ctrl+click, Ctrl+Space, a click below
  // the rows) stops being current, and a row made current is highlighted.
  QItemSelectionModel* selection = list->selectionModel();
  // NoUpdate leaves the selection alone, and the next handler ignores the invalid index that
  // results, so the two handlers do not call each other in a circle. In the other direction, the
  // row selected there gives this one a selection to find, and it does nothing.
  connect(selection, &QItemSelectionModel::selectionChanged, list, [selection] {
    if (!selection->hasSelection() && selection->currentIndex().isValid())
      selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
  });
  connect(selection, &QItemSelectionModel::currentChanged, list, [selection](const QModelIndex& current) {
    if (current.isValid() && !selection->isSelected(current))
      selection->select(current, QItemSelectionModel::ClearAndSelect);
  });
  // Connected after the highlight handler, so highlight and current row agree again by the time
  // the actions are switched.
  connect(selection, &QItemSelectionModel::currentChanged, this, &TfrmMain::UpdateActions);
  return list;
}

// The actions and the popup menus must exist before this runs, because the tool rows and tbRun
// take their pointers here.
void TfrmMain::CreateControls() {
  FClient = new QWidget(this);
  FClient->setObjectName("client");
  FClient->installEventFilter(this);
  setCentralWidget(FClient);
  lblSetsCaption = new QLabel("Available parameter sets:", FClient);
  lblPresetsCaption = new QLabel("Presets:", FClient);
  lblStatusBar = new TLinkLabel(FClient);
  lblStatusBar->setObjectName("lblStatusBar");
  lblStatusBar->SetHtml(
      "<a href=\"homepage\">Corvane</a> %d.%d.%d by Vesk Software for Phil Harvey's "
      "<a href=\"https://exiftool.org/\">ExifTool</a>.");
  lblStatusBar->OnAnchorClick = [this](const QString& anchor) { lblStatusBarAnchorClick(anchor); };
  grpUserSets = new QGroupBox(" Selected parameter sets: ", FClient);
  // The labels are taller than their text: it stands at their top, on the line of
  // the frame's caption, and the status line's text above the window's lower edge.
  for (QLabel* label : {lblSetsCaption, lblPresetsCaption, static_cast<QLabel*>(lblStatusBar)})
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  // Rows of tool buttons rather than tool bars, which would hide one behind an
  // overflow arrow. In a narrow row the highest numbers lose their captions
  // first: Up and Down together, while Run keeps its caption longest.
  auto toolRow = [this](const char* name, std::initializer_list<std::pair<QAction*, int>> buttons) {
    auto* row = new TToolRow(FClient);
    row->setObjectName(name);
    for (const auto& [action, givesWay] : buttons) row->AddButton(action, true, givesWay);
    return row;
  };
  // As the row gets narrower, Duplicate (3) gives up its caption first, then Delete (2), then Edit
  // (1), and New (0) last.
  tbSets = toolRow("tbSets", {{actSetsNew, 0}, {actSetsEdit, 1}, {actSetsDuplicate, 3}, {actSetsDelete, 2}});
  auto* userSetsRow = toolRow("tbUserSets", {{actUserSetsClear, 1}, {actUserSetsMoveUp, 2}, {actUserSetsMoveDown, 2}});
  tbUserSets = userSetsRow;
  tbRun = userSetsRow->AddButton(actRun);
  tbRun->setObjectName("tbRun");
  tbRun->setMenu(pmnuRun);
  tbRun->setPopupMode(QToolButton::MenuButtonPopup);
  userSetsRow->AddButton(actRunStop, false)->setObjectName("tbRunStop");  // the hint names it
  tbPresets = toolRow("tbPresets",
                      {{actPresetNew, 0}, {actPresetMoveUp, 2}, {actPresetMoveDown, 2}, {actPresetDelete, 1}});

  // FContainer is looked up at each call, so a replaced container needs no new lists. With no
  // container, or a row out of range, the result is null and the row gets an empty text and hint.
  auto set = [this](int i) { return FContainer && FContainer->IsValidSetIndex(i) ? FContainer->GetSet(i) : nullptr; };
  auto userSet = [this](int i) {
    return FContainer && FContainer->IsValidUserSetIndex(i) ? FContainer->GetUserSet(i) : nullptr;
  };
  lbSets = MakeList(
      "lbSets", FSetsModel, [set](int i) { return set(i) ? Q(set(i)->Name) : QString(); },
      [set](int i) { return SetHint(set(i)); });
  lbUserSets = MakeList(
      "lbUserSets", FUserSetsModel, [userSet](int i) { return userSet(i) ? Q(userSet(i)->Name) : QString(); },
      [userSet](int i) { return SetHint(userSet(i)); });
  lbPresets = MakeList("lbPresets", FPresetsModel, [this](int i) { return Q(FContainer->GetPreset(i)->Name); });

  txtConsoleOutput = new TConsoleBox(FClient);
  txtConsoleOutput->setObjectName("txtConsoleOutput");
  QFont mono("Courier New");
  mono.setStyleHint(QFont::Monospace);
  mono.setPixelSize(11);
  txtConsoleOutput->setFont(mono);
  txtConsoleOutput->setStyleSheet("QPlainTextEdit { background: palette(button); }");
  txtConsoleOutput->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  txtConsoleOutput->SetText("See Help menu for program documentation.");

  splitterV = new TmSplitter(FClient);
  splitterV->setObjectName("splitterV");
  splitterV->SetDirection(TSplitDirection::sdVertical);
  splitterV->SetMin(150);
  splitterV->SetMax(100);
  splitterV->resize(splitterV->width(), 8);
  splitterV->OnEndMove = [this] { ArrangeControls(); };
  SizeGrip = new TmSizeGrip(FClient);
  SizeGrip->setObjectName("SizeGrip");

  // The tool bars, the frame, the splitter and the grip take no focus.
  grpUserSets->setFocusPolicy(Qt::NoFocus);
  // Each call puts its second widget right after its first, so the pairs must follow the order of
  // the chain.
  setTabOrder(lbSets, lbUserSets);
  setTabOrder(lbUserSets, lbPresets);
  setTabOrder(lbPresets, txtConsoleOutput);
  setMinimumSize(750, 350);
  // Labels lie under everything; the splitter and the grip over everything.
  for (QWidget* w : std::initializer_list<QWidget*>{lblPresetsCaption, lblSetsCaption}) w->lower();
  splitterV->raise();
  SizeGrip->raise();
}

int TfrmMain::Current(const QListView* list) const {
  const QModelIndex index = list->currentIndex();
  return index.isValid() ? index.row() : -1;
}

// A row outside the list, such as -1, leaves no row current. A row that is already current emits
// no signal, so callers still have to run UpdateActions themselves.
void TfrmMain::SetCurrent(QListView* list, int row) {
  if (row < 0 || row >= list->model()->rowCount()) {
    list->selectionModel()->clear();
    return;
  }
  list->setCurrentIndex(list->model()->index(row, 0));
}

void TfrmMain::RememberIndex(QListView* list) { FRemembered[list] = Current(list); }

// RememberIndex must have run before the list was changed. If row 4 of 5 was deleted, the count is
// now 4 and row 3 becomes current; if it was row 1, the item that moved up into row 1 does. When
// the last item has gone, SetCurrent gets -1 and clears the list.
void TfrmMain::RestoreIndex(QListView* list) {
  const int remembered = FRemembered[list];
  if (remembered < 0) return;
  const int count = list->model()->rowCount();
  SetCurrent(list, remembered > count - 1 ? count - 1 : remembered);
}

// A count change at the end keeps the current row when it is still below the new
// count, and leaves none otherwise.
static void SetListCount(QListView* list, TVirtualListModel* model, int count) {
  const int current = list->currentIndex().isValid() ? list->currentIndex().row() : -1;
  // The row is dropped while the model still has it. With a new count of 3, row 3 is cleared and
  // row 2 stays; -1, for no current row, is below any count.
  if (current >= count) list->selectionModel()->clear();
  model->SetCount(count);
  // The count can be the same while the rows hold other names, as after a move.
  model->Repaint();
}

void TfrmMain::RefreshSets() { SetListCount(lbSets, FSetsModel, FContainer->SetCount()); }
void TfrmMain::RefreshUserSets() { SetListCount(lbUserSets, FUserSetsModel, FContainer->UserSetCount()); }
void TfrmMain::RefreshPresets() { SetListCount(lbPresets, FPresetsModel, FContainer->PresetCount()); }

// Works out the enabled states afresh from the rows and counts. currentChanged calls it, but that
// signal is not enough: when a second item is added below a current row 0, the row stays the same
// and yet Move Down has to turn on.
void TfrmMain::UpdateActions() {
  const int sets = Current(lbSets);
  const int user = Current(lbUserSets), userCount = FUserSetsModel->Count();
  const int preset = Current(lbPresets), presetCount = FPresetsModel->Count();
  const bool hasSet = sets >= 0;
  const bool hasUserSet = user >= 0, hasUserSets = userCount > 0;
  const bool hasPreset = preset >= 0;

  actSetsEdit->setEnabled(hasSet);
  actSetsDelete->setEnabled(hasSet);
  actSetsDuplicate->setEnabled(hasSet);
  actUserSetsRemove->setEnabled(hasUserSet);
  actUserSetsClear->setEnabled(hasUserSets);
  // Of 3 rows, row 0 can move down, row 1 both ways and row 2 up. MoveCurrent relies on these
  // rules for its range.
  actUserSetsMoveUp->setEnabled(hasUserSet && userCount >= 2 && user > 0);
  actUserSetsMoveDown->setEnabled(hasUserSet && userCount >= 2 && user < userCount - 1);
  actPresetNew->setEnabled(hasUserSets);
  actPresetDelete->setEnabled(hasPreset);
  actPresetLoad->setEnabled(hasPreset);
  actPresetRename->setEnabled(hasPreset);
  actPresetUpdate->setEnabled(hasPreset && hasUserSets);
  actPresetMoveUp->setEnabled(hasPreset && presetCount >= 2 && preset > 0);
  actPresetMoveDown->setEnabled(hasPreset && presetCount >= 2 && preset < presetCount - 1);
  // This is a depth and not a flag, so when captured runs are nested, Stop stays on until the
  // outermost one has ended.
  actRunStop->setEnabled(FRunDepth > 0);
}

// Fills the dialog from the set and writes the fields back once it is accepted, so a cancel leaves
// the set untouched. The GUID is shown but not read back, as callers use it to find the set again.
// Refreshing the lists is left to them.
bool TfrmMain::EditSet(TParameterSet* set) {
  if (!set) return false;
  TfrmEditSet dialog(*FContainer, *FEnv.Dialogs, this);
  dialog.txtName->setText(Q(set->Name));
  dialog.txtQuickSwapID->setText(QString::number(set->QuickSwapID));
  // Both helpers must be made before the dialog runs: they fill the memos and take the snapshots
  // that Result compares with.
  const TMemoText parameters(dialog.txtParameters, set->Parameters);
  const TMemoText comments(dialog.txtComments, set->Comments);
  dialog.txtGUID->setText(Q(set->GUID));
  dialog.chkUseInPresetDefaultName->setChecked(set->UseInPresetDefaultName);
  dialog.txtName->setFocus();
  dialog.txtName->selectAll();
  if (FEnv.Dialogs->ExecDialog(dialog) != QDialog::Accepted) return false;
  set->Name = Trim(dialog.txtName->text().toStdString());
  set->QuickSwapID = TfrmEditSet::ReadQuickSwapID(dialog.txtQuickSwapID->text());
  set->Parameters = parameters.Result();
  set->Comments = comments.Result();
  set->UseInPresetDefaultName = dialog.chkUseInPresetDefaultName->isChecked();
  return true;
}

void TfrmMain::actSetsNewExecute() {
  auto set = std::make_unique<TParameterSet>();
  if (!EditSet(set.get())) return;  // never added: freed here
  // Ownership passes to the container here; from now on the set is reached through the returned
  // index.
  const int i = FContainer->AddSet(std::move(set));
  RefreshSets();
  SetCurrent(lbSets, i);
  UpdateActions();
}

void TfrmMain::actSetsEditExecute() {
  if (!FContainer->IsValidSetIndex(Current(lbSets))) return;
  TParameterSet* set = FContainer->GetSet(Current(lbSets));
  if (!EditSet(set)) return;
  FContainer->SortSets();
  // A new name can move the set to another row, so after the sort it is found by its GUID. If it
  // is not among the selected sets, the second lookup gives -1 and that list keeps its row.
  SetCurrent(lbSets, FContainer->IndexOfSet(set->GUID));
  const int u = FContainer->IndexOfUserSet(set->GUID);
  if (u != -1) SetCurrent(lbUserSets, u);
  FSetsModel->Repaint();
  FUserSetsModel->Repaint();
  FPresetsModel->Repaint();
  UpdateActions();
}

void TfrmMain::actSetsDuplicateExecute() {
  const int i = FContainer->DuplicateSet(Current(lbSets), true);
  RefreshSets();
  SetCurrent(lbSets, i);
  // trigger() does nothing on a disabled action, so the copy has to be current first, which turns
  // actSetsEdit on through currentChanged. Cancelling the dialog keeps the copy.
  actSetsEdit->trigger();
}

void TfrmMain::actSetsDeleteExecute() {
  if (!FContainer->IsValidSetIndex(Current(lbSets))) return;
  RememberIndex(lbSets);
  const QString text = QString("Please press OK to confirm deletion of set \"%1\".\r\n\r\n"
                               "Note: Deleting a set will also remove all references to it in your presets and "
                               "current selection.")
                           .arg(Q(FContainer->GetSet(Current(lbSets))->Name));
  if (FEnv.Dialogs->MessageBox(this, QMessageBox::Warning, "Confirm", text, QMessageBox::Ok | QMessageBox::Cancel) !=
      QMessageBox::Ok)
    return;
  FContainer->DeleteSet(Current(lbSets));
  RefreshSets();
  // Deleting a set also takes it out of the selection, so this list's count has to follow.
  RefreshUserSets();
  RestoreIndex(lbSets);
  UpdateActions();
}

void TfrmMain::actAddUserSetExecute() {
  if (!FContainer->IsValidSetIndex(Current(lbSets))) return;
  const int u = FContainer->AddUserSet(FContainer->GetSet(Current(lbSets)));
  RefreshUserSets();
  SetCurrent(lbUserSets, u);
  UpdateActions();
}

void TfrmMain::actUserSetsClearExecute() {
  FContainer->ClearUserSets();
  RefreshUserSets();
  UpdateActions();
}

void TfrmMain::actUserSetsRemoveExecute() {
  RememberIndex(lbUserSets);
  FContainer->RemoveUserSet(Current(lbUserSets));
  RefreshUserSets();
  // The same row number stays current where it can, so pressing Delete again removes the next set.
  RestoreIndex(lbUserSets);
  UpdateActions();
}

// No range check of its own: the enabling rules keep the moves from either end.
void TfrmMain::MoveCurrent(QListView* list, int by) {
  const int c = Current(list);
  // Any list other than lbUserSets is taken for lbPresets, so lbSets must not be passed.
  const bool selection = list == lbUserSets;
  // Up from row 2 asks for a move from 2 to 1. The returned index is then made current, so the
  // highlight goes with the item.
  const int i = selection ? FContainer->MoveUserSet(c, c + by) : FContainer->MovePreset(c, c + by);
  if (selection)
    RefreshUserSets();
  else
    RefreshPresets();
  SetCurrent(list, i);
  UpdateActions();
}

void TfrmMain::actUserSetsMoveUpExecute() { MoveCurrent(lbUserSets, -1); }

void TfrmMain::actUserSetsMoveDownExecute() { MoveCurrent(lbUserSets, 1); }

void TfrmMain::actPresetNewExecute() {
  TInputQueryDialog dialog("New Preset", "Name:", Q(FContainer->GetDefaultPresetName()), this);
  if (FEnv.Dialogs->ExecDialog(dialog) != QDialog::Accepted) return;
  const int i = FContainer->AddPreset(NameOrDefault(dialog.Text()));
  RefreshPresets();
  SetCurrent(lbPresets, i);
  UpdateActions();
}

void TfrmMain::actPresetRenameExecute() {
  const int current = Current(lbPresets);
  if (!FContainer->IsValidPresetIndex(current)) return;
  TInputQueryDialog dialog("Rename Preset", "New name:", Q(FContainer->GetPreset(current)->Name), this);
  if (FEnv.Dialogs->ExecDialog(dialog) != QDialog::Accepted) return;
  FContainer->RenamePreset(current, NameOrDefault(dialog.Text()));
  // Neither the count nor the current row changes, so a repaint is enough.
  FPresetsModel->Repaint();
}

void TfrmMain::actPresetDeleteExecute() {
  RememberIndex(lbPresets);
  FContainer->DeletePreset(Current(lbPresets));
  RefreshPresets();
  RestoreIndex(lbPresets);
  UpdateActions();
}

void TfrmMain::actPresetUpdateExecute() { FContainer->UpdatePreset(Current(lbPresets)); }

void TfrmMain::actPresetLoadExecute() {
  FContainer->LoadPreset(Current(lbPresets));
  // A current row below the new count stays current, even if it now holds another set.
  RefreshUserSets();
  UpdateActions();
}

void TfrmMain::actPresetMoveUpExecute() { MoveCurrent(lbPresets, -1); }

void TfrmMain::actPresetMoveDownExecute() { MoveCurrent(lbPresets, 1); }

void TfrmMain::ContextPopup(QListView* list, QMenu* menu, const QPoint& at) {
  const QModelIndex index = list->viewport()->rect().contains(at) ? list->indexAt(at) : QModelIndex();
  // The row under the pointer becomes current before the menu opens, so the commands act on it. A
  // click beside the rows leaves none current, and UpdateActions then disables the commands that
  // need one.
  if (index.isValid())
    list->setCurrentIndex(index);
  else
    list->selectionModel()->clear();
  UpdateActions();
  FEnv.Dialogs->PopupMenu(*menu, list->viewport()->mapToGlobal(at));
}

// From the keyboard the menu is for the highlighted row and opens beside it; with
// no row current its commands are disabled, as their rules say.
void TfrmMain::KeyboardContextPopup(QListView* list, QMenu* menu) {
  const QModelIndex current = list->currentIndex();
  QPoint at(0, 0);
  if (current.isValid()) {
    // Scrolling comes first, because visualRect depends on the scroll position. For a row at left
    // 0, top 40 and height 16 the bottom left is (0, 55), and the menu opens at (8, 55).
    list->scrollTo(current);
    at = list->visualRect(current).bottomLeft() + QPoint(8, 0);
  }
  UpdateActions();
  FEnv.Dialogs->PopupMenu(*menu, list->viewport()->mapToGlobal(at));
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FClient && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) ArrangeControls();
  // The filters are installed while the controls are still being made. lbPresets is the last list
  // to be set, so once it is there the loop can use all three.
  if (!lbPresets) return QMainWindow::eventFilter(watched, event);
  for (auto [list, menu] : {std::pair{lbSets, pmnuSets}, {lbUserSets, pmnuUserSets}, {lbPresets, pmnuPresets}}) {
    if ((watched == list->viewport() || watched == list) && event->type() == QEvent::ContextMenu) {
      auto* e = static_cast<QContextMenuEvent*>(event);
      // pos() fits the viewport when the viewport received the event. A request from the keyboard,
      // or one sent to the list itself, is placed by the current row instead.
      if (e->reason() == QContextMenuEvent::Mouse && watched == list->viewport())
        ContextPopup(list, menu, e->pos());
      else
        KeyboardContextPopup(list, menu);
      return true;
    }
    if (watched == list->viewport()) {
      if (event->type() == QEvent::MouseButtonDblClick) {
        QAction* action = list == lbSets ? actAddUserSet : list == lbUserSets ? actUserSetsRemove : actPresetLoad;
        // Queued, because the action can change the rows while the view is still handling the
        // click. The view gets the event as well, and the action runs after it.
        QMetaObject::invokeMethod(action, &QAction::trigger, Qt::QueuedConnection);
        return false;
      }
    }
    if (watched == list && event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      const bool ctrl = key->modifiers() & Qt::ControlModifier;
      if (key->key() == Qt::Key_Menu || (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier)) {
        KeyboardContextPopup(list, menu);
        return true;
      }
      QAction* action = nullptr;
      if (key->key() == Qt::Key_Delete)
        action = list == lbSets ? actSetsDelete : list == lbUserSets ? actUserSetsRemove : actPresetDelete;
      else if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        action = list == lbSets ? actAddUserSet : list == lbUserSets ? actUserSetsRemove : actPresetLoad;
      else if (ctrl && key->key() == Qt::Key_Up && list != lbSets)
        action = list == lbUserSets ? actUserSetsMoveUp : actPresetMoveUp;
      else if (ctrl && key->key() == Qt::Key_Down && list != lbSets)
        action = list == lbUserSets ? actUserSetsMoveDown : actPresetMoveDown;
      // The key is used up even if the action is disabled and trigger() does nothing, so Ctrl+Up
      // on the top row is not passed on to the view.
      if (action) {
        action->trigger();
        return true;
      }
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace corvane
