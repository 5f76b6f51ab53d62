// The catalogue: every parameter set of the document, and the commands that make,
// edit and delete them.
#pragma once

#include <QString>

#include "ui/lists/ListPart.h"

class QLineEdit;

namespace corvane {

class TParameterSet;

class TCatalogueList : public TListPart {
  Q_OBJECT

 public:
  TCatalogueList(TDocumentController& doc, IDialogs& dialogs, QWidget* client);

  QAction *actSetsNew, *actSetsEdit, *actSetsDuplicate, *actSetsDelete, *actAddUserSet, *actSetsImportArguments;
  // Typing narrows the list to the sets whose name or parameters hold the text
  // (letter case aside); Escape clears it.
  QLineEdit* txtSetsFilter;

 protected:
  int DocumentCount() const override;
  void UpdateActions() override;

 private:
  // The Edit Set dialog over the set, under the caption; false when cancelled (the
  // set is unchanged).
  bool EditSet(TParameterSet* set, const QString& caption = QString());
  void New();
  void Edit(const QString& caption = QString());
  void Duplicate();
  void Delete();
  void AddToSelection();
  // A set made from an ExifTool argument file.
  void ImportArguments();
  void FilterChanged(const QString& text);
  bool eventFilter(QObject* watched, QEvent* event) override;

  QString FFilterText;
};

}  // namespace corvane
