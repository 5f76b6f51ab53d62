#include "ui/lists/ListPart.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QListView>
#include <QMenu>
#include <algorithm>

#include "engine/Engine.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/lists/VirtualListModel.h"
#include "ui/widgets/ToolRow.h"
#include "ui/widgets/UiText.h"

namespace corvane {

namespace {
// A list gets no current row of its own accord when it receives the focus.
class TListBox : public QListView {
 public:
  using QListView::QListView;

 protected:
  void focusInEvent(QFocusEvent* event) override {
    const bool hadCurrent = currentIndex().isValid();
    QListView::focusInEvent(event);
    if (!hadCurrent && currentIndex().isValid()) selectionModel()->clear();
  }
};
}  // namespace

// Names are cut short in narrow columns, and comments and parameters show nowhere
// else in the window.
QString SetHint(const TParameterSet* set) {
  if (!set) return {};
  auto lines = [](const std::string& text) {
    return Q(text).trimmed().toHtmlEscaped().replace("\r\n", "<br>").replace('\n', "<br>");
  };
  // The name on one line sets the width that the comments wrap to.
  QString hint = "<p style='white-space:pre; margin:0'><b>" + Q(set->Name).toHtmlEscaped() + "</b></p>";
  const QString comments = lines(set->Comments);
  if (!comments.isEmpty()) hint += "<p style='margin:0'>" + comments + "</p>";
  const QString parameters = lines(set->Parameters);
  if (!parameters.isEmpty()) hint += "<p style='margin-top:4px; margin-bottom:0'><tt>" + parameters + "</tt></p>";
  return hint;
}

TListPart::TListPart(TListKind kind, TDocumentController& doc, IDialogs& dialogs, QWidget* client)
    : QObject(client), FDoc(doc), FDialogs(dialogs), FKind(kind), FClient(client) {
  connect(&doc, &TDocumentController::Changed, this, &TListPart::Show);
}

void TListPart::MakeView(const char* name, const char* toolRowName, std::function<QString(int)> rowText,
                         std::function<QString(int)> rowHint) {
  // Rows of tool buttons rather than tool bars, which would hide one behind an
  // overflow arrow.
  FToolRow = new TToolRow(FClient);
  FToolRow->setObjectName(toolRowName);
  FView = new TListBox(FClient);
  FView->setObjectName(name);
  std::function<QString(int)> shownHint;
  if (rowHint) shownHint = [this, rowHint = std::move(rowHint)](int row) { return rowHint(IndexOf(row)); };
  FModel = new TVirtualListModel([this, rowText = std::move(rowText)](int row) { return rowText(IndexOf(row)); },
                                 std::move(shownHint), FView);
  FView->setModel(FModel);
  FView->setUniformItemSizes(true);
  FView->setSelectionMode(QAbstractItemView::SingleSelection);
  FView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FView->setContextMenuPolicy(Qt::NoContextMenu);
  FView->installEventFilter(this);
  FView->viewport()->installEventFilter(this);
  // The highlighted row and the current row are one: commands act on the current
  // row, so a row that loses its highlight (Ctrl+click, Ctrl+Space, a click below
  // the rows) stops being current, and a row made current is highlighted.
  QItemSelectionModel* selection = FView->selectionModel();
  connect(selection, &QItemSelectionModel::selectionChanged, FView, [selection] {
    if (!selection->hasSelection() && selection->currentIndex().isValid())
      selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
  });
  connect(selection, &QItemSelectionModel::currentChanged, FView, [selection](const QModelIndex& current) {
    if (current.isValid() && !selection->isSelected(current))
      selection->select(current, QItemSelectionModel::ClearAndSelect);
  });
  connect(selection, &QItemSelectionModel::currentChanged, this, [this] {
    UpdateActions();
    emit CurrentChanged();
  });
}

void TListPart::SetEditKey(QAction* action) {
  action->setShortcut(Qt::Key_F2);
  action->setShortcutContext(Qt::WidgetShortcut);
  FView->addAction(action);
}

int TListPart::IndexOf(int row) const {
  if (!FMatches || row < 0) return row;
  return static_cast<size_t>(row) < FShown.size() ? FShown[static_cast<size_t>(row)] : -1;
}

int TListPart::RowOf(int index) const {
  if (!FMatches || index < 0) return index;
  const auto at = std::lower_bound(FShown.begin(), FShown.end(), index);
  return at != FShown.end() && *at == index ? static_cast<int>(at - FShown.begin()) : -1;
}

int TListPart::Current() const {
  const QModelIndex index = FView->currentIndex();
  return index.isValid() ? IndexOf(index.row()) : -1;
}

void TListPart::SetCurrent(int index) {
  const int row = RowOf(index);
  if (row < 0 || row >= FView->model()->rowCount()) {
    FView->selectionModel()->clear();
    return;
  }
  FView->setCurrentIndex(FView->model()->index(row, 0));
}

void TListPart::Refilter(const std::vector<int>& candidates, bool all) {
  std::vector<int> shown;
  const int count = DocumentCount();
  if (all) {
    for (int i = 0; i < count; ++i)
      if (FMatches(i)) shown.push_back(i);
  } else {
    for (int i : candidates)
      if (i < count && FMatches(i)) shown.push_back(i);
  }
  FShown = std::move(shown);
}

void TListPart::Filter(std::function<bool(int)> matches, bool narrower) {
  int current = Current();
  FView->selectionModel()->clear();
  const bool wasFiltered = static_cast<bool>(FMatches);
  // The row current before the filter comes back when the filter goes, unless
  // another was chosen meanwhile.
  if (!wasFiltered && matches) FBeforeFilter = current;
  if (wasFiltered && !matches && current < 0) current = FBeforeFilter;
  if (!matches) FBeforeFilter = -1;
  FMatches = std::move(matches);
  if (FMatches) Refilter(FShown, !(narrower && wasFiltered));
  FFilteredCount = DocumentCount();
  FModel->SetCount(FMatches ? static_cast<int>(FShown.size()) : DocumentCount());
  FModel->Repaint();
  SetCurrent(current);  // kept while it is shown
  UpdateActions();
}

int TListPart::RowAfterRemoval(int remembered) const {
  if (remembered < 0) return TShowRows::kKeep;
  return std::min(remembered, DocumentCount() - 1);
}

void TListPart::Show(const TShowRows& rows) {
  const int row = FKind == TListKind::Sets ? rows.Sets : FKind == TListKind::UserSets ? rows.UserSets : rows.Presets;
  if (FMatches) {
    // The document changed under the filter: tried again over all of it. A row that
    // a change adds must show, even where the filter would hide it. What was current
    // before the filter may have moved.
    FBeforeFilter = -1;
    const int current = Current();
    FView->selectionModel()->clear();
    Refilter({}, true);
    if (row >= 0 && RowOf(row) < 0 && DocumentCount() > FFilteredCount) {
      FMatches = {};
      FShown.clear();
      emit FilterDropped();
    }
    FFilteredCount = DocumentCount();
    FModel->SetCount(FMatches ? static_cast<int>(FShown.size()) : DocumentCount());
    FModel->Repaint();
    SetCurrent(row != TShowRows::kKeep ? row : current < DocumentCount() ? current : -1);
    UpdateActions();
    return;
  }
  // A count change at the end keeps the current row when it is still below the new
  // count, and leaves none otherwise.
  const int count = DocumentCount();
  if (Current() >= count) FView->selectionModel()->clear();
  FModel->SetCount(count);
  FModel->Repaint();
  if (row != TShowRows::kKeep) SetCurrent(row);
  UpdateActions();
}

void TListPart::ContextPopup(const QPoint& at) {
  const QModelIndex index = FView->viewport()->rect().contains(at) ? FView->indexAt(at) : QModelIndex();
  if (index.isValid())
    FView->setCurrentIndex(index);
  else
    FView->selectionModel()->clear();
  UpdateActions();
  FDialogs.PopupMenu(*FMenu, FView->viewport()->mapToGlobal(at));
}

// From the keyboard the menu is for the highlighted row and opens beside it; with
// no row current its commands are disabled, as their rules say.
void TListPart::KeyboardContextPopup() {
  const QModelIndex current = FView->currentIndex();
  QPoint at(0, 0);
  if (current.isValid()) {
    FView->scrollTo(current);
    at = FView->visualRect(current).bottomLeft() + QPoint(8, 0);
  }
  UpdateActions();
  FDialogs.PopupMenu(*FMenu, FView->viewport()->mapToGlobal(at));
}

bool TListPart::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == FView->viewport() || watched == FView) && event->type() == QEvent::ContextMenu) {
    auto* e = static_cast<QContextMenuEvent*>(event);
    if (e->reason() == QContextMenuEvent::Mouse && watched == FView->viewport())
      ContextPopup(e->pos());
    else
      KeyboardContextPopup();
    return true;
  }
  if (watched == FView->viewport() && event->type() == QEvent::MouseButtonDblClick) {
    QMetaObject::invokeMethod(FKeys.Activate, &QAction::trigger, Qt::QueuedConnection);
    return false;
  }
  if (watched == FView && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const bool ctrl = key->modifiers() & Qt::ControlModifier;
    if (key->key() == Qt::Key_Menu || (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier)) {
      KeyboardContextPopup();
      return true;
    }
    QAction* action = nullptr;
    if (key->key() == Qt::Key_Delete)
      action = FKeys.Delete;
    else if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
      action = FKeys.Activate;
    else if (ctrl && key->key() == Qt::Key_Up)
      action = FKeys.MoveUp;
    else if (ctrl && key->key() == Qt::Key_Down)
      action = FKeys.MoveDown;
    if (action) {
      action->trigger();
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace corvane
