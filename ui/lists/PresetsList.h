// The presets: selections kept under a name, to load again.
#pragma once

#include "ui/lists/ListPart.h"

namespace corvane {

class TPresetsList : public TListPart {
 public:
  TPresetsList(TDocumentController& doc, IDialogs& dialogs, QWidget* client);

  QAction *actPresetNew, *actPresetRename, *actPresetDelete, *actPresetUpdate, *actPresetLoad, *actPresetMoveUp,
      *actPresetMoveDown;

 protected:
  int DocumentCount() const override;
  void UpdateActions() override;

 private:
  void New();
  void Rename();
  void Move(int by);
};

}  // namespace corvane
