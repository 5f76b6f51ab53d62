// The catalogue: every parameter set of the document, and the commands that make,
// edit and delete them.
#pragma once

#include "ui/lists/ListPart.h"

namespace corvane {

class TParameterSet;

class TCatalogueList : public TListPart {
  Q_OBJECT

 public:
  TCatalogueList(TDocumentController& doc, IDialogs& dialogs, QWidget* client);

  QAction *actSetsNew, *actSetsEdit, *actSetsDuplicate, *actSetsDelete, *actAddUserSet, *actSetsImportArguments;

 protected:
  int DocumentCount() const override;
  void UpdateActions() override;

 private:
  // The Edit Set dialog over the set; false when cancelled (the set is unchanged).
  bool EditSet(TParameterSet* set);
  void New();
  void Edit();
  void Duplicate();
  void Delete();
  void AddToSelection();
  // A set made from an ExifTool argument file.
  void ImportArguments();
};

}  // namespace corvane
