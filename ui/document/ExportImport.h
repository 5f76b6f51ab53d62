// Sharing sets: the export dialog, and the one question of an import.
#pragma once

#include <QDialog>

#include "engine/SetsMerge.h"

class QCheckBox;
class QListWidget;
class QPushButton;

namespace corvane {

// Chooses what File > Export... writes: everything, or checked presets (with the
// sets they use) and checked sets, and whether the selection goes along.
class TExportDialog : public QDialog {
  Q_OBJECT

 public:
  TExportDialog(const TFileContainer& doc, QWidget* parent = nullptr);
  TExportChoice Choice() const;

  QCheckBox *chkEverything, *chkSelection;
  QListWidget *lstPresets, *lstSets;
  QPushButton* butOK;

 private:
  void UpdateControls();
};

// The question asked once for every conflict of an import.
QString ConflictQuestion(const TImportPlan& plan, const QString& fileName);

// The sets of an import that run Perl code through ExifTool, one line each with the
// argument, for the user to see before they merge; empty when none does.
QString PerlCodeNotice(const TFileContainer& incoming, const QString& fileName);

// The summary after an import, in words.
QString ImportSummaryText(const TImportSummary& summary, const QString& fileName);

}  // namespace corvane
