// The Results table beside the console: what a run printed as JSON or CSV, one row
// per file, sorted by a click on a column, filtered by text, with the columns of
// one's choice; copied for a spreadsheet, saved, and every tag of one file.
#pragma once

#include <QDialog>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "engine/Results.h"

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QTableView;
class QTableWidget;

namespace corvane {

class IDialogs;
class TResultsModel;

class TResultsView : public QWidget {
  Q_OBJECT

 public:
  TResultsView(IDialogs& dialogs, QWidget* parent);
  ~TResultsView() override;

  // A new run's table, showing the columns chosen (all when empty).
  void Begin(TResultsFormat format, const QStringList& columns);
  void Feed(QByteArrayView bytes);
  void Finish();
  // No table: the run printed neither JSON nor CSV.
  void Drop();
  TResultsModel* Model() const { return FModel; }
  QTableView* Table() const { return tblResults; }
  // Told when the user chose the columns, to keep them for the selection.
  std::function<void(const QStringList&)> ColumnsChosen;

  void CopySelection();
  void SaveTable();
  void ChooseColumns();
  void ShowFile(int row);

  QAction *actResultsCopy, *actResultsSaveAs, *actResultsColumns, *actResultsDetail;

 private:
  void UpdateStatus();
  void ContextMenu(const QPoint& at);

  IDialogs& FDialogs;
  TResultsModel* FModel = nullptr;
  QLineEdit* txtResultsFilter;
  QLabel* lblResultsStatus;
  QTableView* tblResults;
};

// Which columns show, and in which order: ticked ones show, top first.
class TResultsColumnsForm : public QDialog {
  Q_OBJECT

 public:
  TResultsColumnsForm(const QStringList& all, const QStringList& shown, QWidget* parent);
  QStringList Shown() const;
  QListWidget* lstColumns;

 private:
  void Move(int by);
};

}  // namespace corvane
