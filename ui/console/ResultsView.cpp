/*
 * Shows one run's output as a table: a filter box, a status line and buttons stand over a grid
 * whose model lives from Begin() to the next Drop(). Bytes go through Feed() into that model, its
 * signals lead to UpdateStatus(), and this sets the status text and which actions can be used. The
 * buttons, the menu and the Ctrl+C key all go through the same actions, so their enabled state is
 * decided in one place. Without a model the methods return early or clear the status, so a caller
 * may call them in any state. The columns dialog works on copies of the name lists, and its result
 * reaches the model only when accepted.
 */
#include "ui/console/ResultsView.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSaveFile>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

#include "app/ResultsModel.h"
#include "translations/CoreText.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/widgets/Actions.h"
#include "ui/widgets/Contrast.h"

namespace corvane {

namespace {
// Ctrl+C copies the selection, not the current cell alone as an item view would.
class TResultsGrid : public QTableView {
 public:
  using QTableView::QTableView;
  // While this is empty, the copy key goes on to the base class.
  std::function<void()> OnCopy;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->matches(QKeySequence::Copy) && OnCopy) return OnCopy();
    QTableView::keyPressEvent(event);
  }
};
}  // namespace

TResultsView::TResultsView(IDialogs& dialogs, QWidget* parent) : QWidget(parent), FDialogs(dialogs) {
  setObjectName("pnlResults");
  txtResultsFilter = new QLineEdit(this);
  txtResultsFilter->setObjectName("txtResultsFilter");
  txtResultsFilter->setPlaceholderText(tr("Filter rows"));
  txtResultsFilter->setClearButtonEnabled(true);
  lblResultsStatus = new QLabel(this);
  lblResultsStatus->setObjectName("lblResultsStatus");
  auto* grid = new TResultsGrid(this);
  // Reads actResultsCopy when the key is pressed, not here: the action is made further down.
  grid->OnCopy = [this] { actResultsCopy->trigger(); };
  tblResults = grid;
  tblResults->setObjectName("tblResults");
  tblResults->setSortingEnabled(true);
  // Section -1 means no sort column. With the clearable indicator below, further clicks on a
  // header lead back to this state.
  tblResults->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
  tblResults->horizontalHeader()->setSortIndicatorClearable(true);
  tblResults->setSelectionBehavior(QAbstractItemView::SelectItems);
  tblResults->setSelectionMode(QAbstractItemView::ExtendedSelection);
  tblResults->setWordWrap(false);
  // Paths share their start: cut in the middle, the file names still show.
  tblResults->setTextElideMode(Qt::ElideMiddle);
  // Every row as high as the text: no row is measured, whatever the count.
  tblResults->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Text height plus 4 pixels: a font 16 high gives rows of 20.
  tblResults->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
  tblResults->horizontalHeader()->setDefaultSectionSize(140);
  // A table of a few columns fills the view: the last takes the room left over.
  tblResults->horizontalHeader()->setStretchLastSection(true);
  // Without this policy the view never emits customContextMenuRequested, and ContextMenu() would
  // not run.
  tblResults->setContextMenuPolicy(Qt::CustomContextMenu);

  actResultsCopy = MakeAction(this, "actResultsCopy", tr("&Copy"), tr("Copy the selected cells for a spreadsheet"), -1,
                              [this] { CopySelection(); });
  actResultsSaveAs = MakeAction(this, "actResultsSaveAs", tr("&Save Table As..."), tr("Save the table as CSV or JSON"), -1,
                                [this] { SaveTable(); });
  actResultsColumns =
      MakeAction(this, "actResultsColumns", tr("C&olumns..."), tr("Choose and order the columns"), -1, [this] { ChooseColumns(); });
  // With no current cell the row is -1, which ShowFile() turns away.
  actResultsDetail = MakeAction(this, "actResultsDetail", tr("&All Tags of the File"), "", -1, [this] {
    ShowFile(tblResults->currentIndex().row());
  });
  // Ctrl+C belongs to the table only; the window's other copies keep theirs.
  actResultsCopy->setShortcut(QKeySequence::Copy);
  actResultsCopy->setShortcutContext(Qt::WidgetShortcut);
  // A widget shortcut works only while a widget that holds the action has the focus, so the table
  // must be given the action itself.
  tblResults->addAction(actResultsCopy);

  auto* top = new QHBoxLayout;
  top->setContentsMargins(0, 2, 0, 2);
  top->addWidget(txtResultsFilter, 1);
  top->addWidget(lblResultsStatus, 1);
  for (QAction* action : {actResultsColumns, actResultsCopy, actResultsSaveAs}) {
    auto* button = new QPushButton(PlainCaption(action->text()), this);  // the key is the menu's
    // The first three letters are swapped: actResultsCopy gives butResultsCopy.
    button->setObjectName(QString("but") + action->objectName().mid(3));
    button->setToolTip(action->toolTip());
    // A click leaves the focus where it was, so the table keeps its Ctrl+C.
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &QPushButton::clicked, action, &QAction::trigger);
    // Only changes are passed on, not the present state. The UpdateStatus() that ends the
    // constructor must therefore come after this loop, or the buttons would miss the first
    // disabling.
    connect(action, &QAction::enabledChanged, button, &QWidget::setEnabled);
    top->addWidget(button);
  }
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addLayout(top);
  layout->addWidget(tblResults, 1);

  // Text typed while there is no table is not lost: Begin() gives it to the next model.
  connect(txtResultsFilter, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (FModel) FModel->SetFilter(text);
    UpdateStatus();
  });
  connect(tblResults, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) { ShowFile(i.row()); });
  connect(tblResults, &QWidget::customContextMenuRequested, this, &TResultsView::ContextMenu);
  UpdateStatus();
}

TResultsView::~TResultsView() = default;

// Drop() comes first so that one model at most exists. The filter is set before the grid sees the
// model, and a sort chosen in an earlier table is not carried over.
void TResultsView::Begin(TResultsFormat format, const QStringList& columns) {
  Drop();
  FModel = new TResultsModel(format, columns, this);
  FModel->SetFilter(txtResultsFilter->text());
  tblResults->setModel(FModel);
  tblResults->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
  connect(FModel, &QAbstractItemModel::rowsInserted, this, &TResultsView::UpdateStatus);
  connect(FModel, &QAbstractItemModel::layoutChanged, this, &TResultsView::UpdateStatus);
  connect(FModel, &QAbstractItemModel::modelReset, this, &TResultsView::UpdateStatus);
  UpdateStatus();
}

// Bytes that come without a model are ignored.
void TResultsView::Feed(QByteArrayView bytes) {
  if (FModel) FModel->Feed(bytes);
}

// May follow Drop(), as it does in TConsolePart::RunEnds() when the format never showed. The
// status is refreshed here because it loses its "reading..." once the model is finished.
void TResultsView::Finish() {
  if (!FModel) return;
  FModel->Finish();
  UpdateStatus();
}

// The grid lets go of the model before it is deleted, and FModel is null before UpdateStatus()
// looks at it. Keep this order.
void TResultsView::Drop() {
  if (!FModel) return;
  tblResults->setModel(nullptr);
  delete FModel;
  FModel = nullptr;
  UpdateStatus();
}

void TResultsView::UpdateStatus() {
  // Counts the rows that pass the filter: one that hides every row turns off copy, save and
  // detail, while the columns can still be chosen.
  const bool any = FModel && FModel->rowCount() > 0;
  actResultsCopy->setEnabled(any);
  actResultsSaveAs->setEnabled(any);
  actResultsColumns->setEnabled(FModel && !FModel->AllColumns().isEmpty());
  actResultsDetail->setEnabled(any);
  if (!FModel) {
    lblResultsStatus->clear();
    return;
  }
  // Files in the whole table against rows shown: 12 files of which 3 pass the filter read "3 of 12
  // file(s)". The count is capped because tr() takes its %n as an int.
  const auto files = static_cast<qsizetype>(FModel->Table().RowCount());
  const bool all = FModel->rowCount() == files;
  const int count = static_cast<int>(std::min<qsizetype>(files, std::numeric_limits<int>::max()));
  QString text;
  if (FModel->Finished())
    text = all ? tr("%n file(s)", nullptr, count) : tr("%1 of %n file(s)", nullptr, count).arg(FModel->rowCount());
  else
    text = all ? tr("%n file(s), reading...", nullptr, count)
               : tr("%1 of %n file(s), reading...", nullptr, count).arg(FModel->rowCount());
  const QString problem = CoreText(FModel->Problem());
  ShowAsProblem(*lblResultsStatus, !problem.isEmpty());
  // Both texts go in with one arg() call, so a percent sign and digit inside either is not taken
  // for a place to fill.
  lblResultsStatus->setText(problem.isEmpty() ? text : tr("%1. %2", "the files shown, then a problem").arg(text, problem));
  lblResultsStatus->setToolTip(problem);
}

void TResultsView::ContextMenu(const QPoint& at) {
  QMenu menu(this);
  menu.setObjectName("pmnuResults");
  menu.addActions({actResultsDetail, actResultsCopy});
  menu.addSeparator();
  menu.addActions({actResultsColumns, actResultsSaveAs});
  // The position counts from the viewport, below the header, so it is mapped from there and not
  // from the table.
  FDialogs.PopupMenu(menu, tblResults->viewport()->mapToGlobal(at));
}

void TResultsView::CopySelection() {
  if (!FModel) return;
  // A view that was never given a model has no selection model, so the check of FModel must stay
  // above this.
  const QModelIndexList cells = tblResults->selectionModel()->selectedIndexes();
  // With nothing selected the clipboard keeps what it had.
  if (cells.isEmpty()) return;
  QApplication::clipboard()->setText(FModel->TabSeparated(cells));
}

void TResultsView::SaveTable() {
  if (!FModel) return;
  QString path = tr("ExifTool results", "a file name") + ".csv";
  if (!FDialogs.SaveFile(window(), path, tr("CSV files (*.csv);;JSON files (*.json)"))) return;
  // The name alone decides: "a.JSON" is written as JSON, and any other ending, or none, as CSV.
  const bool json = path.endsWith(".json", Qt::CaseInsensitive);
  // Written whole or not at all: a failed save leaves the file that was there.
  QSaveFile file(path);
  const QByteArray bytes = json ? FModel->Json() : FModel->Csv();
  // Each step runs only if the one before it succeeded; without commit() the file at path is not
  // replaced.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
    FDialogs.MessageBox(window(), QMessageBox::Critical, window()->windowTitle(),
                        QCoreApplication::translate("UiText", "Unable to write to %1").arg(QDir::toNativeSeparators(path)),
                        QMessageBox::Ok);
}

void TResultsView::ChooseColumns() {
  if (!FModel) return;
  TResultsColumnsForm form(FModel->AllColumns(), FModel->ShownColumns(), window());
  if (FDialogs.ExecDialog(form) != QDialog::Accepted) return;
  FModel->SetShownColumns(form.Shown());
  UpdateStatus();
  // With nothing ticked the list is empty: the console then forgets its entry for the selection,
  // and the next run's table begins with all columns.
  if (ColumnsChosen) ColumnsChosen(form.Shown());
}

// Takes a row as the grid shows it; TableRow() turns it into the table's own row, which differs
// once rows are sorted or filtered. The values are copied into the dialog before it opens, and the
// table is not read after that.
void TResultsView::ShowFile(int row) {
  if (!FModel || row < 0 || row >= FModel->rowCount()) return;
  const TResultsTable& table = FModel->Table();
  const size_t r = FModel->TableRow(row);
  QDialog form(window());
  form.setObjectName("frmResultFile");
  auto* tags = new QTableWidget(static_cast<int>(table.CellCount(r)), 2, &form);
  tags->setObjectName("tblResultTags");
  tags->setHorizontalHeaderLabels({tr("Tag"), tr("Value")});
  tags->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tags->verticalHeader()->hide();
  tags->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  tags->horizontalHeader()->setStretchLastSection(true);
  QString file;
  for (size_t k = 0; k < table.CellCount(r); ++k) {
    const TResultsTable::TCell& cell = table.Cell(r, k);
    // A row keeps its own list of cells, so k is not a column number; the cell tells its column.
    const QString name = QString::fromStdString(table.ColumnName(cell.Column));
    const QString value = QString::fromUtf8(cell.Text, cell.Size);
    if (name == "SourceFile") file = value;
    tags->setItem(static_cast<int>(k), 0, new QTableWidgetItem(name));
    tags->setItem(static_cast<int>(k), 1, new QTableWidgetItem(value));
  }
  tags->resizeColumnToContents(0);
  form.setWindowTitle(file.isEmpty() ? tr("All tags") : file);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &form);
  // Close has the reject role, so the box emits rejected and not accepted.
  connect(buttons, &QDialogButtonBox::rejected, &form, &QDialog::reject);
  auto* layout = new QVBoxLayout(&form);
  layout->addWidget(tags);
  layout->addWidget(buttons);
  form.resize(560, 480);
  FDialogs.ExecDialog(form);
}

TResultsColumnsForm::TResultsColumnsForm(const QStringList& all, const QStringList& shown, QWidget* parent)
    : QDialog(parent) {
  setObjectName("frmResultsColumns");
  setWindowTitle(tr("Columns"));
  lstColumns = new QListWidget(this);
  lstColumns->setObjectName("lstColumns");
  const auto add = [this](const QString& name, bool on) {
    auto* item = new QListWidgetItem(name, lstColumns);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
  };
  // Shown columns come first in their order, then the rest unticked: all A, B, C, D with shown C,
  // A lists C, A, B, D.
  for (const QString& name : shown) add(name, true);
  for (const QString& name : all)
    if (!shown.contains(name)) add(name, false);
  // Gives Up and Down a row to work on at once; an empty list stays without one.
  lstColumns->setCurrentRow(0);
  auto* up = new QPushButton(tr("Up"), this);
  auto* down = new QPushButton(tr("Down"), this);
  auto* allOn = new QPushButton(tr("All"), this);
  auto* allOff = new QPushButton(tr("None"), this);
  up->setObjectName("butUp");
  down->setObjectName("butDown");
  connect(up, &QPushButton::clicked, this, [this] { Move(-1); });
  connect(down, &QPushButton::clicked, this, [this] { Move(1); });
  // The lambda keeps its own copy of state, since the pair is gone when the button is clicked.
  for (auto [button, state] : {std::pair{allOn, Qt::Checked}, std::pair{allOff, Qt::Unchecked}})
    connect(button, &QPushButton::clicked, this, [this, state = state] {
      for (int i = 0; i < lstColumns->count(); ++i) lstColumns->item(i)->setCheckState(state);
    });
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName("butOK");
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* side = new QVBoxLayout;
  for (QPushButton* b : {up, down, allOn, allOff}) side->addWidget(b);
  side->addStretch();
  auto* row = new QHBoxLayout;
  row->addWidget(lstColumns, 1);
  row->addLayout(side);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addWidget(buttons);
  resize(360, 420);
}

// The item is taken out before it is put back, so "to" counts in the shortened list: in A, B, C,
// moving B down leaves A, C and inserts at 2, giving A, C, B. The tick moves with the item. No
// current row, or a step past either end, changes nothing.
void TResultsColumnsForm::Move(int by) {
  const int from = lstColumns->currentRow(), to = from + by;
  if (from < 0 || to < 0 || to >= lstColumns->count()) return;
  lstColumns->insertItem(to, lstColumns->takeItem(from));
  // The selection follows the item, so repeated clicks move the same column on.
  lstColumns->setCurrentRow(to);
}

// Read from the list as it stands, top first, so the order made with Move() is the order of the
// columns.
QStringList TResultsColumnsForm::Shown() const {
  QStringList names;
  for (int i = 0; i < lstColumns->count(); ++i)
    if (lstColumns->item(i)->checkState() == Qt::Checked) names << lstColumns->item(i)->text();
  return names;
}

}  // namespace corvane
