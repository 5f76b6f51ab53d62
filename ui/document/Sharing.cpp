// File > Export... and File > Import...: sharing sets and presets through sets files.
#include "ui/document/Sharing.h"

#include <QAction>
#include <QFileInfo>

#include "app/Document.h"
#include "app/RecentFiles.h"
#include "engine/SetsMerge.h"
#include "platform/SafeFile.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/document/DocumentController.h"
#include "ui/document/ExportImport.h"
#include "ui/widgets/Actions.h"
#include "ui/widgets/UiText.h"

namespace corvane {

// Being a QObject child of the controller, it is deleted along with it. The dialogs and the window
// are merely borrowed and must outlive it.
TSharing::TSharing(TDocumentController& doc, IDialogs& dialogs, QWidget* window)
    : QObject(&doc), FDoc(doc), FDialogs(dialogs), FWindow(window) {
  mnuFileImport = MakeAction(this, "mnuFileImport", "Import...", {}, -1, [this] { Import(); });
  mnuFileExport = MakeAction(this, "mnuFileExport", "Export...", {}, -1, [this] { Export(); });
}

void TSharing::Export() {
  TExportDialog dialog(FDoc.Container(), FWindow);
  if (FDialogs.ExecDialog(dialog) != QDialog::Accepted) return;
  QString path = QFileInfo(Q(FDoc.Container().FileName)).absolutePath() + "/Exported.sets";
  if (!FDialogs.SaveFile(FWindow, path, kSetsFilter)) return;
  // "Holiday" becomes "Holiday.sets", while "Holiday.txt" keeps its name. This comes before the
  // two checks below, so that they test the path that is written in the end.
  if (QFileInfo(path).suffix().isEmpty()) path += ".sets";
  if (SameFilePath(FDoc.Container().FileName, path.toStdString())) {
    FDialogs.MessageBox(FWindow, QMessageBox::Warning, "Export",
                        "An export cannot replace the document that is open. Please choose another file.",
                        QMessageBox::Ok);
    return;
  }
  TLockHolder holder;
  if (IsLockedByOther(path.toStdString(), &holder)) {
    FDialogs.MessageBox(FWindow, QMessageBox::Warning, "Export",
                        QString("%1 is open in %2. Please choose another file.").arg(path, holder.Describe()),
                        QMessageBox::Ok);
    return;
  }
  // The export goes into a container of its own, so the open document keeps its content and file
  // name. The dialog is still alive here, which Choice needs to read its ticks.
  auto out = ExportDocument(FDoc.Container(), dialog.Choice());
  out->FileName = path.toStdString();
  try {
    out->SaveToFile();
  } catch (const EWriteError& error) {
    FDialogs.MessageBox(FWindow, QMessageBox::Critical, "Export", error.what(), QMessageBox::Ok);
  }
}

// Every refusal and every Cancel returns before FDoc.Change, so the document stays untouched until
// all questions are answered.
void TSharing::Import() {
  QString path;
  if (!FDialogs.OpenFile(FWindow, path, kSetsFilter)) return;
  const QString name = QFileInfo(path).fileName();
  TFileContainer incoming;
  incoming.FileName = path.toStdString();
  // A folder or a path without a file is not loaded at all and gets a default state.
  const TSetsFileState state = QFileInfo(path).isFile() ? incoming.LoadFromFile() : TSetsFileState();
  // Half a damaged file would merge as if it were whole.
  QString problem = state.HasProblem() ? Q(state.Problem) : QString();
  if (state.Kind == TSetsFileState::Missing) problem = "cannot be read";
  // A file with presets but no sets still passes; it takes both counts at zero to be refused. An
  // earlier problem keeps its own text.
  if (problem.isEmpty() && incoming.SetCount() == 0 && incoming.PresetCount() == 0) problem = "holds no sets";
  if (!problem.isEmpty()) {
    FDialogs.MessageBox(FWindow, QMessageBox::Warning, "Import", QString("%1 %2.").arg(path, problem), QMessageBox::Ok);
    return;
  }
  // Nothing is refused: running Perl is what ExifTool is for. The user sees it first.
  const QString perl = PerlCodeNotice(incoming, name);
  // The answer is the position in the button list: 0 is "Import", and any other value ends the
  // import.
  if (!perl.isEmpty() && FDialogs.Choose(FWindow, QMessageBox::Warning, "Import", perl, {"Import", "Cancel"}) != 0)
    return;
  // Without conflicts no question is asked and this value is passed on as it is.
  TConflictAnswer answer = TConflictAnswer::Skip;
  const TImportPlan plan = PlanImport(FDoc.Container(), incoming);
  if (plan.HasConflicts()) {
    const int chosen = FDialogs.Choose(FWindow, QMessageBox::Question, "Import", ConflictQuestion(plan, name),
                                       {"Keep Both", "Replace", "Skip", "Cancel"});
    // Positions 0 to 2 are the three answers; 3 is "Cancel", and a negative value also gives up.
    // The button list and the mapping below must keep the same order.
    if (chosen < 0 || chosen > 2) return;
    answer = chosen == 0 ? TConflictAnswer::KeepBoth : chosen == 1 ? TConflictAnswer::Replace : TConflictAnswer::Skip;
  }
  TImportSummary summary;
  // The summary is filled through the captured reference while Change runs the function, and the
  // message below reads it afterwards.
  FDoc.Change("Import", [&] {
    summary = ImportDocument(FDoc.Container(), incoming, answer);
    return TShowRows();
  });
  FDialogs.MessageBox(FWindow, QMessageBox::Information, "Import", ImportSummaryText(summary, name), QMessageBox::Ok);
}

}  // namespace corvane
