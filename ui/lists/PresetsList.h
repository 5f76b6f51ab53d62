// The presets: selections kept under a name, to load again.
#pragma once

#include "ui/lists/ListPart.h"

namespace corvane {

class TPresetsList : public TListPart {
  Q_OBJECT

 public:
  TPresetsList(TDocumentController& doc, IDialogs& dialogs, QWidget* client);

  // Run after Load: the window hands the selection to the run commands.
  std::function<void()> OnRun;

  QAction *actPresetRun, *actPresetNew, *actPresetRename, *actPresetDelete, *actPresetUpdate, *actPresetLoad,
      *actPresetMoveUp, *actPresetMoveDown;

 protected:
  int DocumentCount() const override;
  void UpdateActions() override;

 private:
  void New();
  void Rename();
  void Move(int by);
};

}  // namespace corvane
