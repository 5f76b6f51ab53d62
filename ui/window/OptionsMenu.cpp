#include "ui/window/OptionsMenu.h"

#include <QAction>
#include <QMenu>

#include "exec/KeptExifTool.h"
#include "exec/VeskUtils.h"
#include "options/Options.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/dialogs/InputQuery.h"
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
  mnuOptionsProgramLocation = MakeAction(this, "mnuOptionsProgramLocation", "ExifTool Location...", {}, -1,
                                         [this] { ChooseProgramLocation(); });
  mnuOptionsCaptureConsoleOutput =
      toggle("mnuOptionsCaptureConsoleOutput", "Capture Console Output", &TProgramOptions::CaptureConsoleOutput);
  mnuOptionsShowProgress = toggle("mnuOptionsShowProgress", "Show Progress", &TProgramOptions::ShowProgress);
  mnuOptionsShowProgress->setToolTip("Captured runs show how far ExifTool is, file by file");
  mnuOptionsKeepExifToolRunning =
      toggle("mnuOptionsKeepExifToolRunning", "Keep ExifTool Running", &TProgramOptions::KeepExifToolRunning, [this] {
        if (!FOptions.KeepExifToolRunning) FKeptTool.Close();
      });
  mnuOptionsMassWrite = MakeAction(this, "mnuOptionsMassWrite", "Ask Before Writing to More Than...",
                                   "A run that writes to more files than this asks first; 0 never asks", -1,
                                   [this] { ChooseMassWriteThreshold(); });
  mnuOptionsSaveSettings = toggle("mnuOptionsSaveSettings", "Save Sets On Exit", &TProgramOptions::SaveSetsOnExit);
  mnuOptions = MakeMenu(window, "mnuOptions", "&Options",
                        {mnuOptionsProgramLocation, mnuOptionsCaptureConsoleOutput, mnuOptionsShowProgress,
                         mnuOptionsKeepExifToolRunning, mnuOptionsMassWrite, nullptr, mnuOptionsSaveSettings});
  connect(mnuOptions, &QMenu::aboutToShow, this, &TOptionsMenu::UpdateChecks);
}

void TOptionsMenu::UpdateChecks() {
  mnuOptionsCaptureConsoleOutput->setChecked(FOptions.CaptureConsoleOutput);
  mnuOptionsShowProgress->setChecked(FOptions.ShowProgress);
  mnuOptionsKeepExifToolRunning->setChecked(FOptions.KeepExifToolRunning);
  mnuOptionsSaveSettings->setChecked(FOptions.SaveSetsOnExit);
  mnuOptionsMassWrite->setText(FOptions.MassWriteThreshold > 0
                                   ? QString("Ask Before Writing to More Than %1 Files...").arg(FOptions.MassWriteThreshold)
                                   : QStringLiteral("Ask Before Writing to Many Files (Off)..."));
}

void TOptionsMenu::ChooseMassWriteThreshold() {
  TInputQueryDialog query("Ask Before Writing", "Ask before a run writes to more files than (0: never ask):",
                          QString::number(FOptions.MassWriteThreshold), FWindow);
  if (FDialogs.ExecDialog(query) != QDialog::Accepted) return;
  bool ok = false;
  const int files = query.Text().trimmed().toInt(&ok);
  if (!ok || files < 0) {
    FDialogs.MessageBox(FWindow, QMessageBox::Warning, "Ask Before Writing",
                        QString("\"%1\" is no number of files: give 0 or more.").arg(query.Text()), QMessageBox::Ok);
    return;
  }
  FOptions.MassWriteThreshold = files;
}

void TOptionsMenu::ChooseProgramLocation() {
  QString path = QString::fromStdString(FOptions.GetProgramPath());
#ifdef Q_OS_WIN
  const QString filter = "Program files (*.exe);;All files (*.*)";
#else
  const QString filter = "All files (*)";
#endif
  if (!FDialogs.OpenFile(FWindow, path, filter)) return;
  // Asked before it is stored, so that a wrong pick shows now and not at the next run.
  QString version, whyNot;
  if (CheckExifTool(path, version, whyNot)) {
    FOptions.SetProgramPath(path.toStdString());
    // The next run starts the tool chosen now.
    FKeptTool.Close();
    FDialogs.MessageBox(FWindow, QMessageBox::Information, "ExifTool Location",
                        QString("ExifTool %1\n\n%2").arg(version, path), QMessageBox::Ok);
    return;
  }
  const auto answer =
      FDialogs.MessageBox(FWindow, QMessageBox::Warning, "ExifTool Location",
                          QString("%1\n\nis not ExifTool: %2.\n\nUse it all the same?").arg(path, whyNot),
                          QMessageBox::Yes | QMessageBox::No);
  if (answer != QMessageBox::Yes) return;
  FOptions.SetProgramPath(path.toStdString());
  FKeptTool.Close();
}

}  // namespace corvane
