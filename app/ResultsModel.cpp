/*
 * Shows results to Qt views as a flat table while they are still being parsed. Bytes given to Feed
 * go through the parser into FTable, whose row numbers stay fixed; FOrder maps view rows to table
 * rows under the filter and sort, and FShown maps view columns to table columns. Display and
 * exports read through both mappings, so they follow what is on screen. New table rows stay out of
 * the view until FOrder takes them, which lets each change be announced first. Finish belongs
 * after the last Feed.
 */
#include "app/ResultsModel.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <algorithm>
#include <set>

namespace corvane {

namespace {
QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
}  // namespace

// The parser and the order both take a reference to *FTable, and members are built in the order
// the class declares them, so FTable has to be declared before those two.
TResultsModel::TResultsModel(TResultsFormat format, QStringList chosenColumns, QObject* parent)
    : QAbstractTableModel(parent),
      FTable(std::make_unique<TResultsTable>()),
      FParser(std::make_unique<TResultsParser>(*FTable, format)),
      FOrder(std::make_unique<TResultsOrder>(*FTable)),
      FChosen(std::move(chosenColumns)) {}

TResultsModel::~TResultsModel() = default;

void TResultsModel::Feed(QByteArrayView bytes) {
  if (bytes.isEmpty()) return;
  const size_t rowsBefore = FTable->RowCount();
  FParser->Feed(std::string_view(bytes.data(), static_cast<size_t>(bytes.size())));
  // Columns that arrive without a new row wait until a row is added.
  if (FTable->RowCount() == rowsBefore) return;
  if (TakeNewColumns() && !FFilter.isEmpty()) {
    // The filter looks at the shown columns, and there are more of them now.
    beginResetModel();
    FOrder->SetFilter(FFilter.toStdString(), FilterColumns());
    endResetModel();
    return;
  }
  const int before = static_cast<int>(FOrder->Count());
  if (FOrder->SortColumn() >= 0) {
    // The rows of the old order all stay; only their places change.
    Rearrange([this] { FOrder->TakeNewRows(); });
    return;
  }
  // Rows come at the end in the order of the files.
  const size_t added = FOrder->NewMatches();
  // The last row given to Qt is inclusive, and rowCount must still be the old one here: with 10
  // rows shown and 3 new matches, rows 10 to 12 are announced. TakeNewRows runs even when nothing
  // matches, but then no signal is sent.
  if (added) beginInsertRows({}, before, before + static_cast<int>(added) - 1);
  FOrder->TakeNewRows();
  if (added) endInsertRows();
}

// Takes in rows that the parser adds only at the end of its input. A second call does nothing.
void TResultsModel::Finish() {
  if (FFinished) return;
  FFinished = true;
  const size_t rowsBefore = FTable->RowCount();
  FParser->Finish();
  if (FTable->RowCount() != rowsBefore) {
    beginResetModel();
    // Already inside a model reset, so the columns must not send insert signals of their own.
    TakeNewColumns(false);
    FOrder->TakeNewRows();
    endResetModel();
  }
}

QString TResultsModel::Problem() const { return QString::fromStdString(FParser->Problem()); }

// Brings FShown up to date with the table's columns and returns whether it changed. With no chosen
// names, new columns join at the end: 3 seen and 5 in the table adds 3 and 4. With chosen names,
// those the table does not have yet are passed over and take their place once they appear. Pass
// announce as false only from within a reset.
bool TResultsModel::TakeNewColumns(bool announce) {
  if (FTable->ColumnCount() == FColumnsSeen) return false;
  std::vector<size_t> shown;
  if (FChosen.isEmpty()) {
    shown = FShown;
    for (size_t c = FColumnsSeen; c < FTable->ColumnCount(); ++c) shown.push_back(c);
  } else {
    for (const QString& name : FChosen)
      if (const long c = FTable->FindColumn(name.toStdString()); c >= 0) shown.push_back(static_cast<size_t>(c));
  }
  FColumnsSeen = FTable->ColumnCount();
  if (shown == FShown) return false;
  if (!announce) {
    FShown = shown;
    return true;
  }
  // Columns only ever join (at the end, or at their chosen place).
  for (size_t k = 0; k < shown.size(); ++k) {
    // Inserts one column at a time, so FShown matches what each signal said. With A and C shown
    // and B now found between them, k = 1 differs and B goes in there; at k = 2 C already matches.
    if (k < FShown.size() && FShown[k] == shown[k]) continue;
    beginInsertColumns({}, static_cast<int>(k), static_cast<int>(k));
    FShown.insert(FShown.begin() + static_cast<long>(k), shown[k]);
    endInsertColumns();
  }
  return true;
}

QStringList TResultsModel::AllColumns() const {
  QStringList names;
  for (size_t c = 0; c < FTable->ColumnCount(); ++c) names << QString::fromStdString(FTable->ColumnName(c));
  return names;
}

QStringList TResultsModel::ShownColumns() const {
  QStringList names;
  for (const size_t c : FShown) names << QString::fromStdString(FTable->ColumnName(c));
  return names;
}

void TResultsModel::SetShownColumns(const QStringList& names) {
  beginResetModel();
  FChosen = names;
  FShown.clear();
  // Zero makes TakeNewColumns look at all columns again instead of returning early; FShown is
  // emptied first because the branch without chosen names appends to it.
  FColumnsSeen = 0;
  TakeNewColumns(false);
  if (!FFilter.isEmpty()) FOrder->SetFilter(FFilter.toStdString(), FilterColumns());
  endResetModel();
}

std::vector<size_t> TResultsModel::FilterColumns() const { return FShown; }

void TResultsModel::SetFilter(const QString& text) {
  beginResetModel();
  FFilter = text;
  FOrder->SetFilter(text.toStdString(), FilterColumns());
  endResetModel();
}

int TResultsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(FOrder->Count());
}

int TResultsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(FShown.size());
}

QString TResultsModel::Value(size_t tableRow, size_t column) const { return FromUtf8(FTable->Value(tableRow, column)); }

QVariant TResultsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
  if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
  QString text = Value(TableRow(index.row()), FShown[static_cast<size_t>(index.column())]);
  // A value of several lines shows on one; the tip shows it whole.
  if (role == Qt::DisplayRole && text.contains(u'\n')) text.replace(u'\n', u' ');
  return text;
}

QVariant TResultsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Vertical) return section + 1;
  if (section < 0 || section >= columnCount()) return {};
  return QString::fromStdString(FTable->ColumnName(FShown[static_cast<size_t>(section)]));
}

void TResultsModel::sort(int column, Qt::SortOrder order) {
  Rearrange([&] {
    // The order sorts by table column, not view column, so the sort does not depend on where the
    // column is shown. A column out of range becomes -1, which means unsorted.
    FOrder->SetSort(column >= 0 && column < columnCount() ? static_cast<long>(FShown[static_cast<size_t>(column)]) : -1,
                    order == Qt::DescendingOrder);
  });
}

// Runs a change of row order and moves Qt's persistent indexes along with their table rows. The
// table rows are noted before the change, since the view rows mean something else afterwards.
void TResultsModel::Rearrange(const std::function<void()>& change) {
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  // The selection and the current cell stay with their files.
  const QModelIndexList before = persistentIndexList();
  std::vector<size_t> files;
  for (const QModelIndex& i : before) files.push_back(TableRow(i.row()));
  change();
  if (!before.isEmpty()) {
    // The inverse of FOrder->Row: table row to view row, -1 where the row is not shown. If an
    // index stood on table row 7 and that row is now first, at[7] is 0 and the index moves to row
    // 0; a -1 makes it invalid.
    std::vector<int> at(FTable->RowCount(), -1);
    for (size_t k = 0; k < FOrder->Count(); ++k) at[FOrder->Row(k)] = static_cast<int>(k);
    QModelIndexList after;
    for (qsizetype k = 0; k < before.size(); ++k) {
      const int row = at[files[static_cast<size_t>(k)]];
      after << (row >= 0 ? index(row, before[k].column()) : QModelIndex());
    }
    changePersistentIndexList(before, after);
  }
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// Copies the smallest grid of the selected rows and columns, in view order whatever the order of
// cells. Selecting (0,0) and (2,1) gives rows 0 and 2 with columns 0 and 1, and the two unselected
// cells stay blank. Column names are added only for more than one row.
QString TResultsModel::TabSeparated(const QModelIndexList& cells) const {
  std::set<int> rows, columns;
  for (const QModelIndex& i : cells)
    if (i.isValid() && i.model() == this) rows.insert(i.row()), columns.insert(i.column());
  QString text;
  // A spreadsheet takes a tab or a line break inside a value as a new cell.
  const auto clean = [](QString v) { return v.replace(u'\t', u' ').replace(u'\r', u' ').replace(u'\n', u' '); };
  if (rows.size() > 1) {
    QStringList names;
    for (const int c : columns) names << clean(headerData(c, Qt::Horizontal).toString());
    text += names.join(u'\t') + u'\n';
  }
  std::set<std::pair<int, int>> selected;
  for (const QModelIndex& i : cells) selected.insert({i.row(), i.column()});
  for (const int r : rows) {
    QStringList values;
    for (const int c : columns)
      values << (selected.count({r, c}) ? clean(Value(TableRow(r), FShown[static_cast<size_t>(c)])) : QString());
    text += values.join(u'\t') + u'\n';
  }
  return text;
}

QByteArray TResultsModel::Csv() const {
  // Quotes a field only when it needs it and doubles the quotes inside: a"b becomes "a""b". Line
  // breaks in a value are kept.
  const auto field = [](QByteArray v) {
    if (v.contains(',') || v.contains('"') || v.contains('\n') || v.contains('\r'))
      v = '"' + v.replace("\"", "\"\"") + '"';
    return v;
  };
  QByteArray out;
  QList<QByteArray> line;
  for (const size_t c : FShown) line << field(QByteArray::fromStdString(FTable->ColumnName(c)));
  out += line.join(',') + '\n';
  for (size_t k = 0; k < FOrder->Count(); ++k) {
    line.clear();
    for (const size_t c : FShown) {
      const std::string_view v = FTable->Value(FOrder->Row(k), c);
      line << field(QByteArray(v.data(), static_cast<qsizetype>(v.size())));
    }
    out += line.join(',') + '\n';
  }
  return out;
}

QByteArray TResultsModel::Json() const {
  QByteArray out = "[";
  for (size_t k = 0; k < FOrder->Count(); ++k) {
    out += k ? ",\n{" : "{";
    bool first = true;
    for (const size_t c : FShown) {
      const TResultsTable::TCell* cell = FTable->Find(FOrder->Row(k), c);
      // A row without a cell in this column leaves the key out rather than writing an empty text.
      if (!cell) continue;
      // Through Qt's writer, so that every text is escaped as JSON wants.
      QJsonObject one{{FromUtf8(FTable->ColumnName(c)), FromUtf8(cell->Value())}};
      QByteArray pair = QJsonDocument(one).toJson(QJsonDocument::Compact);
      // Cuts the outer braces, so {"a":"b"} becomes "a":"b". One object per pair keeps the shown
      // column order, as a QJsonObject sorts its keys.
      pair = pair.mid(1, pair.size() - 2);
      out += (first ? "\n  " : ",\n  ") + pair;
      first = false;
    }
    out += "\n}";
  }
  return out + "]\n";
}

}  // namespace corvane
