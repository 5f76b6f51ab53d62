// The run and preview commands, and files dropped on the window.
#include <QApplication>
#include <QDragEnterEvent>
#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include "exec/CapturedRun.h"
#include "exec/KeptExifTool.h"
#include "exec/VeskShellUtils.h"
#include "exec/VeskUtils.h"
#include "platform/ProgramFile.h"
#include "platform/TextUtils.h"
#include "ui/ConsoleBox.h"
#include "ui/FormMain.h"

namespace corvane {

namespace {
QString ParameterLine(const TFileContainer& c) { return QString::fromStdString(c.GetParameterLine()); }
}  // namespace

QString TfrmMain::ToolPathForRun() const {
  const std::string path = FContainer->ProgramPath.empty() ? FOptions->GetProgramPath() : FContainer->ProgramPath;
  return QString::fromStdString(Trim(path));
}

void TfrmMain::RunProgram(const TLaunch& launch, const QString& header) {
  txtConsoleOutput->ClearText();
  if (launch.Program.isEmpty()) {
    const QString tool = ToolFileName();
    txtConsoleOutput->SetText(QString("Select location of %1 under Options menu, then try again.\n\n"
                                      "You can also put %1 to the same folder as Corvane.")
                                  .arg(tool));
    return;
  }
  txtConsoleOutput->AppendText(header + "Starting program...\n\n");
  txtConsoleOutput->FlushAll();
  QCoreApplication::processEvents();

  bool ok;
  QString errorText;
  TRunOutcome outcome;
  if (FOptions->CaptureConsoleOutput) {
    ++FRunDepth;
    UpdateActions();
    ok = RunCapturedTool(launch, *txtConsoleOutput, errorText, &outcome,
                         FOptions->KeepExifToolRunning ? FKeptTool.get() : nullptr);
    --FRunDepth;
    UpdateActions();
  } else {
    ok = RunProcess(launch, true);
    errorText = LastErrorText();
  }
  if (!ok) {
    txtConsoleOutput->AppendText("Launch failed (" + errorText + ")\n\n" + launch.CommandLine);
  } else if (outcome.Stopped) {
    txtConsoleOutput->AppendText("\n\nProgram stopped.");
  } else {
    txtConsoleOutput->AppendText("\n\nProgram finished.");
    if (outcome.ExitCode != 0) txtConsoleOutput->AppendText(QString("\nExit code %1.").arg(outcome.ExitCode));
  }
  // A close asked for during the run comes back once the last run has unwound.
  if (FClosePending && FRunDepth == 0) QTimer::singleShot(0, this, &QWidget::close);
}

void TfrmMain::actRunExecute() {
  const QString tool = ToolPathForRun();
  RunProgram(tool.isEmpty() ? TLaunch() : ComposeRun(tool, ParameterLine(*FContainer)), QString());
}

void TfrmMain::actRunWithoutParamsExecute() {
  const QString tool = ToolPathForRun();
  RunProgram(tool.isEmpty() ? TLaunch() : ComposeRun(tool, QString()), QString());
}

void TfrmMain::actRunBrowseFolderExecute() {
  BrowseFolder.clear();
  if (!FEnv.Shell->BrowseForFolder(this, BrowseFolder,
                                   "Select folder that contains files you want to process with ExifTool:"))
    return;
  const QString tool = ToolPathForRun();
  RunProgram(tool.isEmpty() ? TLaunch() : ComposeBrowseFolder(tool, ParameterLine(*FContainer), BrowseFolder),
             QString());
}

void TfrmMain::DropFiles(const QStringList& paths) {
  QStringList readable;
  for (const QString& p : paths)
    if (!p.isEmpty()) readable << p;
  const QString tool = ToolPathForRun();
  RunProgram(tool.isEmpty() ? TLaunch() : ComposeDroppedFiles(tool, ParameterLine(*FContainer), readable),
             QString("%1 item(s) dropped. ").arg(paths.size()));
}

void TfrmMain::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TfrmMain::dropEvent(QDropEvent* event) {
  QStringList paths;
  for (const QUrl& url : event->mimeData()->urls())
    paths << (url.isLocalFile() ? QDir::toNativeSeparators(url.toLocalFile()) : QString());
  event->acceptProposedAction();
  // Run after the drop has been answered, so the source is not kept waiting.
  QTimer::singleShot(0, this, [this, paths] { DropFiles(paths); });
}

void TfrmMain::actPreviewParamsExecute() { txtConsoleOutput->SetText(ParameterLine(*FContainer)); }

void TfrmMain::actPreviewFullCmdLineExecute() {
  // Takes the tool from the options alone, as the preview always has.
  txtConsoleOutput->SetText("\"" + QString::fromStdString(Trim(FOptions->GetProgramPath())) + "\" " +
                            ParameterLine(*FContainer));
}

void TfrmMain::actRunStopExecute() { StopInnermostRun(); }

}  // namespace corvane
