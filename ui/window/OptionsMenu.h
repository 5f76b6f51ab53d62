// The Options menu: which ExifTool runs, how runs show, whether the document is
// saved on exit.
#pragma once

#include <QObject>

class QAction;
class QActionGroup;
class QMenu;
class QWidget;

namespace corvane {

class IDialogs;
class TKeptExifTool;
class TProgramOptions;

class TOptionsMenu : public QObject {
  Q_OBJECT

 public:
  TOptionsMenu(TProgramOptions& options, TKeptExifTool& keptTool, IDialogs& dialogs, QWidget* window);

  QMenu* mnuOptions;
  // Parallel Runs: Auto (one ExifTool per core), 1 (one process for every run), or a
  // number; a number set in the settings file by hand shows as one more entry.
  QMenu* mnuOptionsParallelRuns;
  QAction *mnuOptionsProgramLocation, *mnuOptionsCaptureConsoleOutput, *mnuOptionsShowProgress,
      *mnuOptionsKeepExifToolRunning, *mnuOptionsSaveSettings;
  // How many files a writing run may take before it asks first.
  QAction* mnuOptionsMassWrite;

 private:
  // The checks show the options as they are when the menu opens.
  void UpdateChecks();
  void ChooseProgramLocation();
  void ChooseMassWriteThreshold();
  QAction* ParallelChoice(int value);

  TProgramOptions& FOptions;
  TKeptExifTool& FKeptTool;
  IDialogs& FDialogs;
  QWidget* FWindow;
  QActionGroup* FParallelGroup;
  QAction* FParallelOther;
};

}  // namespace corvane
