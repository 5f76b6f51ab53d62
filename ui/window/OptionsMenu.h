// The Options menu: which ExifTool runs, how runs show, whether the document is
// saved on exit.
#pragma once

#include <QObject>

class QAction;
class QMenu;
class QWidget;

namespace corvane {

class IDialogs;
class TKeptExifTool;
class TProgramOptions;

class TOptionsMenu : public QObject {
 public:
  TOptionsMenu(TProgramOptions& options, TKeptExifTool& keptTool, IDialogs& dialogs, QWidget* window);

  QMenu* mnuOptions;
  QAction *mnuOptionsProgramLocation, *mnuOptionsCaptureConsoleOutput, *mnuOptionsShowProgress,
      *mnuOptionsKeepExifToolRunning, *mnuOptionsSaveSettings;
  // How many files a writing run may take before it asks first.
  QAction* mnuOptionsMassWrite;

 private:
  // The checks show the options as they are when the menu opens.
  void UpdateChecks();
  void ChooseProgramLocation();
  void ChooseMassWriteThreshold();

  TProgramOptions& FOptions;
  TKeptExifTool& FKeptTool;
  IDialogs& FDialogs;
  QWidget* FWindow;
};

}  // namespace corvane
