// The two questions before a writing run: the table of what it would change, and
// the check before it writes to many files.
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QTableWidget;

namespace corvane {

struct TWritePreviewResult;

// File, tag, before and after, one row each; renames as old -> new path with taken
// names marked; each file's errors and warnings. Accepted: Run.
class TWritePreviewDialog : public QDialog {
  Q_OBJECT

 public:
  // command: the run in words, as the console shows it.
  TWritePreviewDialog(const TWritePreviewResult& result, const QString& command, QWidget* parent);

  QTableWidget* tblPreview;
  QLabel* lblPreviewSummary;

 private:
  static QString Summary(const TWritePreviewResult& result);
};

// "This run writes to N files in M folders": Preview, Run or Cancel, and whether to
// ask again for this selection.
class TMassWriteQuestion : public QDialog {
  Q_OBJECT

 public:
  enum TAnswer { Cancel = 0, Preview = 1, Run = 2 };
  // ofPreset: the selection is a stored preset's sets, which the check box names.
  TMassWriteQuestion(qsizetype files, qsizetype folders, bool keepsBackups, bool ofPreset, QWidget* parent);

  QCheckBox* chkDontAsk;
};

}  // namespace corvane
