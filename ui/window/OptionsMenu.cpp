#include "ui/window/OptionsMenu.h"

#include <QAction>
#include <QMenu>

#include "exec/KeptExifTool.h"
#include "exec/VeskUtils.h"
#include "options/Options.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/widgets/Actions.h"

namespace corvane {

TOptionsMenu::TOptionsMenu(TProgramOptions& options, TKeptExifTool& keptTool, IDialogs& dialogs, QWidget* window)
    : QObject(window), FOptions(options), FKeptTool(keptTool), FDialogs(dialogs), FWindow(window) {
  const auto toggle = [this](const char* name, const QString& caption, bool TProgramOptions::*option,
                             std::function<void()> then = {}) {
    QAction* action = MakeAction(this, name, caption, {}, -1, [this, option, then] {
      FOptions.*option = !(FOptions.*option);
      if (then) then();
    });
    action->setCheckable(true);
    return action;
  };
  mnuOptionsProgramLocation = MakeAction(this, "mnuOptionsProgramLocation", tr("ExifTool Location..."), {}, -1,
                                         [this] { ChooseProgramLocation(); });
  mnuOptionsCaptureConsoleOutput =
      toggle("mnuOptionsCaptureConsoleOutput", tr("Capture Console Output"), &TProgramOptions::CaptureConsoleOutput);
  mnuOptionsShowProgress = toggle("mnuOptionsShowProgress", tr("Show Progress"), &TProgramOptions::ShowProgress);
  mnuOptionsShowProgress->setToolTip(tr("Captured runs show how far ExifTool is, file by file"));
  mnuOptionsKeepExifToolRunning =
      toggle("mnuOptionsKeepExifToolRunning", tr("Keep ExifTool Running"), &TProgramOptions::KeepExifToolRunning, [this] {
        if (!FOptions.KeepExifToolRunning) FKeptTool.Close();
      });
  mnuOptionsSaveSettings = toggle("mnuOptionsSaveSettings", tr("Save Sets On Exit"), &TProgramOptions::SaveSetsOnExit);
  mnuOptions = MakeMenu(window, "mnuOptions", tr("&Options"),
                        {mnuOptionsProgramLocation, mnuOptionsCaptureConsoleOutput, mnuOptionsShowProgress,
                         mnuOptionsKeepExifToolRunning, nullptr, mnuOptionsSaveSettings});
  connect(mnuOptions, &QMenu::aboutToShow, this, &TOptionsMenu::UpdateChecks);
}

void TOptionsMenu::UpdateChecks() {
  mnuOptionsCaptureConsoleOutput->setChecked(FOptions.CaptureConsoleOutput);
  mnuOptionsShowProgress->setChecked(FOptions.ShowProgress);
  mnuOptionsKeepExifToolRunning->setChecked(FOptions.KeepExifToolRunning);
  mnuOptionsSaveSettings->setChecked(FOptions.SaveSetsOnExit);
}

void TOptionsMenu::ChooseProgramLocation() {
  QString path = QString::fromStdString(FOptions.GetProgramPath());
#ifdef Q_OS_WIN
  const QString filter = tr("Program files (*.exe);;All files (*.*)");
#else
  const QString filter = tr("All files (*)");
#endif
  if (!FDialogs.OpenFile(FWindow, path, filter)) return;
  // Asked before it is stored, so that a wrong pick shows now and not at the next run.
  QString version, whyNot;
  if (CheckExifTool(path, version, whyNot)) {
    FOptions.SetProgramPath(path.toStdString());
    // The next run starts the tool chosen now.
    FKeptTool.Close();
    FDialogs.MessageBox(FWindow, QMessageBox::Information, tr("ExifTool Location"),
                        tr("ExifTool %1\n\n%2").arg(version, path), QMessageBox::Ok);
    return;
  }
  const auto answer =
      FDialogs.MessageBox(FWindow, QMessageBox::Warning, tr("ExifTool Location"),
                          tr("%1\n\nis not ExifTool: %2.\n\nUse it all the same?").arg(path, whyNot),
                          QMessageBox::Yes | QMessageBox::No);
  if (answer != QMessageBox::Yes) return;
  FOptions.SetProgramPath(path.toStdString());
  FKeptTool.Close();
}

}  // namespace corvane
