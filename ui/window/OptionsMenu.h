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
  Q_OBJECT

 public:
  TOptionsMenu(TProgramOptions& options, TKeptExifTool& keptTool, IDialogs& dialogs, QWidget* window);

  QMenu* mnuOptions;
  QAction *mnuOptionsProgramLocation, *mnuOptionsCaptureConsoleOutput, *mnuOptionsShowProgress,
      *mnuOptionsKeepExifToolRunning, *mnuOptionsSaveSettings;

 private:
  // The checks show the options as they are when the menu opens.
  void UpdateChecks();
  void ChooseProgramLocation();

  TProgramOptions& FOptions;
  TKeptExifTool& FKeptTool;
  IDialogs& FDialogs;
  QWidget* FWindow;
};

}  // namespace corvane
