// File > Export... and File > Import...: sharing sets and presets through sets files.
#include "ui/document/Sharing.h"

#include <QAction>
#include <QFileInfo>

#include "app/Document.h"
#include "app/RecentFiles.h"
#include "engine/SetsMerge.h"
#include "platform/SafeFile.h"
#include "translations/CoreText.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/document/DocumentController.h"
#include "ui/document/ExportImport.h"
#include "ui/widgets/Actions.h"
#include "ui/widgets/UiText.h"

namespace corvane {

TSharing::TSharing(TDocumentController& doc, IDialogs& dialogs, QWidget* window)
    : QObject(&doc), FDoc(doc), FDialogs(dialogs), FWindow(window) {
  mnuFileImport = MakeAction(this, "mnuFileImport", tr("&Import..."), {}, -1, [this] { Import(); });
  mnuFileExport = MakeAction(this, "mnuFileExport", tr("&Export..."), {}, -1, [this] { Export(); });
}

// Asks what to export and then where to, and writes it from a container of its own. The open
// document keeps its file name, and each early return comes before anything is written.
void TSharing::Export() {
  TExportDialog dialog(FDoc.Container(), FWindow);
  if (FDialogs.ExecDialog(dialog) != QDialog::Accepted) return;
  // Suggests "Exported.sets" in the folder of the open document.
  QString path = QFileInfo(Q(FDoc.Container().FileName)).absolutePath() + "/" + tr("Exported") + ".sets";
  if (!FDialogs.SaveFile(FWindow, path, SetsFilter())) return;
  if (QFileInfo(path).suffix().isEmpty()) path += ".sets";
  // Compared after the extension is added, so that typing "Work" is recognised as the open
  // "Work.sets".
  if (SameFilePath(FDoc.Container().FileName, path.toStdString())) {
    FDialogs.MessageBox(FWindow, QMessageBox::Warning, tr("Export"),
                        tr("An export cannot replace the document that is open. Please choose another file."),
                        QMessageBox::Ok);
    return;
  }
  TLockHolder holder;
  if (IsLockedByOther(path.toStdString(), &holder)) {
    FDialogs.MessageBox(FWindow, QMessageBox::Warning, tr("Export"),
                        tr("%1 is open in %2. Please choose another file.").arg(path, holder.Describe()),
                        QMessageBox::Ok);
    return;
  }
  // The dialog is closed but still alive here, so its ticks can be read now that the file is
  // settled.
  auto out = ExportDocument(FDoc.Container(), dialog.Choice());
  out->FileName = path.toStdString();
  try {
    // Failure arrives as an exception and is told to the user; success passes without a message.
    out->SaveToFile();
  } catch (const EWriteError& error) {
    FDialogs.MessageBox(FWindow, QMessageBox::Critical, tr("Export"), WriteErrorText(error), QMessageBox::Ok);
  }
}

// Loads the file into a container of its own and puts every question before the merge. Until
// FDoc.Change runs, the open document is untouched, so each return above it is a complete cancel.
void TSharing::Import() {
  QString path;
  if (!FDialogs.OpenFile(FWindow, path, SetsFilter())) return;
  const QString name = QFileInfo(path).fileName();
  TFileContainer incoming;
  incoming.FileName = path.toStdString();
  const TSetsFileState state = QFileInfo(path).isFile() ? incoming.LoadFromFile() : TSetsFileState();
  // Half a damaged file would merge as if it were whole.
  QString problem = state.HasProblem() ? CoreText(state.Problem) : QString();
  if (state.Kind == TSetsFileState::Missing) problem = tr("cannot be read");
  // A file with only presets or only sets is accepted; it is refused when it has neither.
  if (problem.isEmpty() && incoming.SetCount() == 0 && incoming.PresetCount() == 0) problem = tr("holds no sets");
  if (!problem.isEmpty()) {
    FDialogs.MessageBox(FWindow, QMessageBox::Warning, tr("Import"), tr("%1 %2.", "a file and what is wrong with it").arg(path, problem), QMessageBox::Ok);
    return;
  }
  // Nothing is refused: running Perl is what ExifTool is for. The user sees it first.
  const QString perl = PerlCodeNotice(incoming, name);
  // Button 0 is Import; any other result ends the import.
  if (!perl.isEmpty() && FDialogs.Choose(FWindow, QMessageBox::Warning, tr("Import"), perl, {tr("Import"), tr("Cancel")}) != 0)
    return;
  // Stands only when nothing conflicts, in which case no question is asked.
  TConflictAnswer answer = TConflictAnswer::Skip;
  const TImportPlan plan = PlanImport(FDoc.Container(), incoming);
  if (plan.HasConflicts()) {
    const int chosen = FDialogs.Choose(FWindow, QMessageBox::Question, tr("Import"), ConflictQuestion(plan, name),
                                       {tr("Keep Both"), tr("Replace"), tr("Skip"), tr("Cancel")});
    // 0, 1 and 2 are Keep Both, Replace and Skip, in the order of the buttons. Cancel is 3, and a
    // negative result is treated the same way.
    if (chosen < 0 || chosen > 2) return;
    answer = chosen == 0 ? TConflictAnswer::KeepBoth : chosen == 1 ? TConflictAnswer::Replace : TConflictAnswer::Skip;
  }
  TImportSummary summary;
  // The whole merge is one undo step. The summary is filled inside the step and read after it, and
  // the default rows leave the lists' current rows as they are.
  FDoc.Change(tr("Import", "the step Undo takes back"), [&] {
    summary = ImportDocument(FDoc.Container(), incoming, answer);
    return TShowRows();
  });
  FDialogs.MessageBox(FWindow, QMessageBox::Information, tr("Import"), ImportSummaryText(summary, name), QMessageBox::Ok);
}

}  // namespace corvane
