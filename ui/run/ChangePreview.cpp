#include "ui/run/ChangePreview.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <algorithm>

#include "exec/CapturedRun.h"
#include "exec/CommandLine.h"
#include "exec/ToolArguments.h"
#include "exec/WaitCursor.h"
#include "exec/WritePreview.h"
#include "exec/VeskShellUtils.h"
#include "options/Options.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/run/RunConsole.h"
#include "ui/run/RunController.h"
#include "ui/run/RunTargets.h"
#include "ui/run/ValuesForm.h"
#include "ui/run/WritePreviewView.h"
#include "ui/widgets/Actions.h"

namespace corvane {

namespace {
// The preview's tool as a run of the window's own: Stop reaches it, other runs wait.
template <class F>
auto AsOwnRun(TRunController& runs, TWritePreview& tool, F&& work) {
  const TRunRegistration registration([&tool](int) { tool.Stop(); });
  const TWaitCursor wait;
  runs.OwnRunBegins();
  auto result = work();
  runs.OwnRunEnds();
  return result;
}
}  // namespace

TChangePreview::TChangePreview(TRunController& runs, TProgramOptions& options, IRunConsole& console,
                               IDialogs& dialogs, IShell& shell, QWidget* window)
    : QObject(&runs), FRuns(runs), FOptions(options), FConsole(console), FDialogs(dialogs), FShell(shell),
      FWindow(window) {
  actPreviewChanges = MakeAction(this, "actPreviewChanges", tr("Pr&eview Changes..."),
                                 tr("Show what the selected parameters would change in each file, writing nothing"), -1,
                                 [this] { PreviewChanges(); });
  actPreviewChangesInFolder =
      MakeAction(this, "actPreviewChangesInFolder", tr("Preview Changes in &Folder..."),
                 tr("Show what the selected parameters would change in a folder's files, writing nothing"), -1,
                 [this] { PreviewInFolder(); });
  actPreviewChanges->setShortcut(Qt::SHIFT | Qt::Key_F5);
}

void TChangePreview::PreviewChanges() {
  // The files the last run ran on, as Run Again would take them; else the user's choice.
  const TRunTarget& last = FRuns.Targets().Last();
  if (last.Kind != TRunTarget::Nothing) return PreviewOn(last);
  QStringList files;
  if (!FDialogs.OpenFiles(FWindow, FRuns.Targets().LastFolder(), files)) return;
  FOptions.LastFolder = QFileInfo(files.first()).absolutePath().toStdString();
  QList<QByteArray> names;
  for (const QString& file : files) names << NativeName(file);
  PreviewOn({TRunTarget::Files, names, QString()});
}

void TChangePreview::PreviewInFolder() {
  QString folder = FRuns.Targets().LastFolder();
  if (!FShell.BrowseForFolder(FWindow, folder, tr("Select folder whose files you want to preview the changes for:")))
    return;
  FOptions.LastFolder = folder.toStdString();
  PreviewOn({TRunTarget::Folder, {NativeName(folder)}, folder});
}

void TChangePreview::PreviewOn(const TRunTarget& target) {
  TRunValues values;
  if (!FRuns.AskValues(values)) return;
  // The preview takes its turn as a run does, and the run it leads to follows at
  // once: nothing that waits writes to the files between the table and the run.
  FRuns.RequestRun([this, target, values] {
    TLaunch launch;
    if (!FRuns.ComposeLaunch(target, values, launch)) return;
    FRuns.Targets().Remember(target);
    if (launch.Program.isEmpty()) return FRuns.RunLaunch(launch, QString());  // says how to choose the tool
    if (!launch.ErrorText.isEmpty()) return FConsole.Show(tr("Not previewed: %1.").arg(launch.ErrorText));
    if (ShowPreview(launch)) FRuns.RunLaunch(launch, QString());
  });
}

bool TChangePreview::ShowPreview(const TLaunch& launch) {
  FConsole.Show(tr("Previewing what this run would change (nothing is written; Stop ends it)...") + "\n\n" +
                launch.CommandLine);
  FConsole.Flush();
  TWritePreview preview(launch.Program, launch.Arguments, launch.Names);
  const TWritePreviewResult result = AsOwnRun(FRuns, preview, [&] { return preview.Run(); });
  if (result.Stopped) {
    FConsole.Show(tr("The preview was stopped. Nothing was written, and its copies are removed."));
    return false;
  }
  // The console keeps the table as text, to copy or save.
  FConsole.Show(launch.CommandLine + "\n\n" + PreviewText(result));
  TWritePreviewDialog dialog(result, launch.CommandLine, FWindow);
  return FDialogs.ExecDialog(dialog) == QDialog::Accepted;
}

bool TChangePreview::MayRun(const TLaunch& launch, const QString& selectionKey, bool ofPreset) {
  if (FOptions.MassWriteThreshold <= 0 || launch.Names.isEmpty() || !MayWrite(launch.Arguments)) return true;
  std::vector<std::string>& notAsked = FOptions.MassWriteNotAsked;
  const std::string key = selectionKey.toStdString();
  if (std::find(notAsked.cbegin(), notAsked.cend(), key) != notAsked.cend()) return true;
  QStringList files;
  QString problem;
  TWritePreview lister(launch.Program, launch.Arguments, launch.Names);
  bool counted = false;  // said so in the console
  lister.OnToolStarted = [&] {
    FConsole.Show(tr("Counting the files this run writes to (Stop ends it)..."));
    FConsole.Flush();
    counted = true;
  };
  // Counting a large tree takes a while: Stop ends it, and then nothing runs.
  const bool listed = AsOwnRun(FRuns, lister, [&] { return lister.ListFiles(files, problem); });
  if (lister.Stopped()) {
    FConsole.Show(tr("Stopped while counting the files to write; nothing was run."));
    return false;
  }
  // A tool that cannot list them cannot write them either: the run says why.
  if (!listed) return true;
  if (files.size() <= FOptions.MassWriteThreshold) return true;
  TMassWriteQuestion question(files.size(), FolderCount(files), KeepsBackups(launch.Arguments), ofPreset, FWindow);
  const int answer = FDialogs.ExecDialog(question);
  if (answer != TMassWriteQuestion::Cancel && question.chkDontAsk->isChecked()) {
    notAsked.insert(notAsked.begin(), key);
    if (notAsked.size() > TProgramOptions::kMassWriteNotAskedMax) notAsked.resize(TProgramOptions::kMassWriteNotAskedMax);
  }
  if (answer == TMassWriteQuestion::Run) return true;
  if (answer == TMassWriteQuestion::Cancel && counted) FConsole.Show(tr("Not run; nothing was written."));
  return answer == TMassWriteQuestion::Preview && ShowPreview(launch);
}

}  // namespace corvane
