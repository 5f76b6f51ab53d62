// A read run's table for item views: the rows that show, in their order, and the
// columns chosen, over one run's parsed output. Values are read from the table
// when asked for; nothing is copied per cell or per role.
#pragma once

#include <QAbstractTableModel>
#include <QByteArrayView>
#include <QStringList>
#include <functional>
#include <memory>

#include "engine/Results.h"

namespace corvane {

class TResultsModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  // chosenColumns: the columns to show, in order; empty for every tag as it comes.
  TResultsModel(TResultsFormat format, QStringList chosenColumns = {}, QObject* parent = nullptr);
  ~TResultsModel() override;

  // More of the tool's standard output; new files show at once.
  void Feed(QByteArrayView bytes);
  void Finish();
  // Where parsing stopped, when it did.
  QString Problem() const;
  bool Finished() const { return FFinished; }

  const TResultsTable& Table() const { return *FTable; }
  // The table row shown at a model row.
  size_t TableRow(int row) const { return FOrder->Row(static_cast<size_t>(row)); }
  // Every tag name seen, in the order first seen.
  QStringList AllColumns() const;
  QStringList ShownColumns() const;
  // Shows these columns in this order (names no file had are left out, and show
  // when a file brings them); empty: every tag as it comes.
  void SetShownColumns(const QStringList& names);
  bool ColumnsChosen() const { return !FChosen.isEmpty(); }
  void SetFilter(const QString& text);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

  // The cells as tab-separated lines, for a spreadsheet: each selected row's values
  // in the selected columns, with a line of column names first when the selection
  // spans several rows.
  QString TabSeparated(const QModelIndexList& cells) const;
  // The shown rows and columns as ExifTool would write them with -csv or -j.
  QByteArray Csv() const;
  QByteArray Json() const;

 private:
  QString Value(size_t tableRow, size_t column) const;
  // Adds the columns that files brought since; true when there were any.
  bool TakeNewColumns(bool announce = true);
  std::vector<size_t> FilterColumns() const;
  // A change of the rows' order only.
  void Rearrange(const std::function<void()>& change);

  std::unique_ptr<TResultsTable> FTable;
  std::unique_ptr<TResultsParser> FParser;
  std::unique_ptr<TResultsOrder> FOrder;
  QStringList FChosen;
  std::vector<size_t> FShown;  // table columns, in the order shown
  size_t FColumnsSeen = 0;
  QString FFilter;
  bool FFinished = false;
};

}  // namespace corvane
