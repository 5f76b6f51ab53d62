// The selection: the sets, in order, whose parameters a run passes.
#pragma once

#include "ui/lists/ListPart.h"

namespace corvane {

class TSelectionList : public TListPart {
  Q_OBJECT

 public:
  TSelectionList(TDocumentController& doc, IDialogs& dialogs, QWidget* client);

  QAction *actUserSetsClear, *actUserSetsRemove, *actUserSetsMoveUp, *actUserSetsMoveDown;

 protected:
  int DocumentCount() const override;
  void UpdateActions() override;

 private:
  void Move(int by);
};

}  // namespace corvane
