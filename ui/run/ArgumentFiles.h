// The selection or a preset taken to plain ExifTool as an argument file ("-@ FILE").
#pragma once

#include <QObject>
#include <functional>

#include "exec/CommandLine.h"

class QAction;
class QWidget;

namespace corvane {

class IDialogs;
class IShell;
class TDocumentController;
class TProgramOptions;

class TArgumentFiles : public QObject {
  Q_OBJECT

 public:
  TArgumentFiles(TDocumentController& doc, TProgramOptions& options, IDialogs& dialogs, IShell& shell, QWidget* window);

  // The preset list's current row; the window sets it once.
  std::function<int()> CurrentPreset;
  // Enabled with a selection to save, and with a current preset.
  void UpdateActions();

  QAction *actUserSetsSaveArguments, *actPresetSaveArguments;

 private:
  void SaveSelection();
  void SavePreset();
  // Writes the arguments that a run with these parameters passes.
  void Save(const TParameters& parameters, const QString& proposedName);

  TDocumentController& FDoc;
  TProgramOptions& FOptions;
  IDialogs& FDialogs;
  IShell& FShell;
  QWidget* FWindow;
};

}  // namespace corvane
