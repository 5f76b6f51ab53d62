// The main window's side of the document's life: the questions it asks when the
// document is held elsewhere, damaged, changed on disk, or cannot be saved.
#include <QCloseEvent>

#include "platform/ProgramFile.h"
#include "ui/Dialogs.h"
#include "ui/FormMain.h"

namespace corvane {

namespace {
// Turns opening, saving and closing the document into questions, and the answers into calls on
// TDocument. AskOpen may leave the document read-only, and SaveDocument and FormClose later go by
// that state. SaveDocument returns a failure with its reason instead of showing it, so SaveOrTell
// and FormClose can each word it for their own situation; notices about a save that worked it
// shows itself. A refused opening is kept in FOpenCancelled for the window's owner to ask about.
QString Q(const std::string& text) { return QString::fromStdString(text); }
}  // namespace

void TfrmMain::OpenDocument(const std::string& path) {
  // The flag is only ever set here, not cleared. The caption is updated in both cases, since a
  // refused document is loaded read-only too.
  if (!AskOpen(*FDocument, path)) FOpenCancelled = true;
  UpdateCaption();
}

bool TfrmMain::AskOpen(TDocument& document, const std::string& path) {
  TLockHolder holder;
  bool opened = true;
  // The first try asks for write access and takes nothing over. Any result but Locked goes
  // straight on to the check for damage below.
  if (document.Open(path, false, &holder) == TDocument::TOpen::Locked) {
    if (holder.OnAnotherHost()) {
      // From here there is no telling whether that Corvane still runs: the user says.
      const QString text =
          QString("%1 is open in %2.\n\nThat computer may still be using it. Open it read-only (Corvane then does "
                  "not save it), or take it over if that Corvane is no longer running?")
              .arg(Q(path), holder.Describe());
      switch (FEnv.Dialogs->Choose(this, QMessageBox::Warning, "Corvane", text,
                                   {"Open Read-Only", "Take Over", "Cancel"})) {
        case 0:
          document.Open(path, true);
          break;
        case 1:
          // Taking over can fail as well. The document is then opened read-only and the user is
          // told, and this still counts as opened.
          if (document.Open(path, false, &holder, true) == TDocument::TOpen::Opened) break;
          document.Open(path, true);
          FEnv.Dialogs->MessageBox(this, QMessageBox::Warning, "Corvane",
                                   QString("%1 is still held by %2; it is open read-only.").arg(Q(path),
                                                                                               holder.Describe()),
                                   QMessageBox::Ok);
          break;
        default:
          document.Open(path, true);
          opened = false;
      }
    } else {
      // On this computer there is no offer to take over; the choice is only between reading and
      // cancelling.
      const QString text = QString("%1 is open in %2.\n\nOpen it read-only? Corvane then does not save it.")
                               .arg(Q(path), holder.Describe());
      const int answer =
          FEnv.Dialogs->Choose(this, QMessageBox::Warning, "Corvane", text, {"Open Read-Only", "Cancel"});
      // Both answers load the file read-only; the answer decides only what is returned.
      document.Open(path, true);
      if (answer != 0) opened = false;
    }
  }
  // Read after the last Open, so it describes the load that counts. After a cancel no more
  // questions are asked.
  const TSetsFileState& state = document.LoadState();
  if (state.HasProblem() && opened) {
    // A read-only document is never saved over the damaged file, so there is nothing to choose and
    // a plain message will do.
    if (document.IsReadOnly()) {
      FEnv.Dialogs->MessageBox(this, QMessageBox::Warning, "Corvane", QString("%1 %2.").arg(Q(path), Q(state.Problem)),
                               QMessageBox::Ok);
    } else if (const std::string backup = WholeBackupOf(path); !backup.empty()) {
      // What the backup holds, so that the user can tell what it lacks.
      TFileContainer saved;
      saved.FileName = backup;
      saved.LoadFromFile();
      // The four strings fill %1 to %4 in one pass, then each count takes the lowest marker left.
      // With 3 sets and 2 presets, %5 becomes 3 and %6 becomes 2.
      const QString text = QString("%1 %2.\n\nIts backup %3 is a whole sets file, as it was one save earlier: %5 "
                                   "set(s) and %6 preset(s). Open the backup instead, edit the damaged document "
                                   "anyway, or open it read-only? Corvane keeps the damaged original as %4 before it "
                                   "first saves over it.")
                               .arg(Q(path), Q(state.Problem), Q(backup), Q(document.DamagedKeepPath()))
                               .arg(saved.SetCount())
                               .arg(saved.PresetCount());
      switch (FEnv.Dialogs->Choose(this, QMessageBox::Warning, "Corvane", text,
                                   {"Open Backup", "Edit", "Open Read-Only"})) {
        case 0:
          document.OpenBackup();
          break;
        case 1:
          break;
        default:
          document.SetReadOnly(true);
      }
    } else {
      const QString text = QString("%1 %2.\n\nCorvane keeps the original as %3 before it first saves over it. "
                                   "Edit the document anyway, or open it read-only?")
                               .arg(Q(path), Q(state.Problem), Q(document.DamagedKeepPath()));
      if (FEnv.Dialogs->Choose(this, QMessageBox::Warning, "Corvane", text, {"Edit", "Open Read-Only"}) != 0)
        document.SetReadOnly(true);
    }
  }
  return opened;
}

void TfrmMain::UpdateCaption() {
  setWindowTitle(FDocument->IsReadOnly() ? FCaption + " (read-only)" : FCaption);
}

TfrmMain::TSaveOutcome TfrmMain::SaveDocument(QString* failure) {
  const QString path = Q(FDocument->FileName());
  auto fail = [&](const QString& why) {
    if (failure) *failure = why;
    return TSaveOutcome::Failed;
  };
  // Refused before Save is called, so a read-only document never gets as far as the disk.
  if (FDocument->IsReadOnly()) return fail("it is open read-only");
  TDocument::TSaveResult result = FDocument->Save();
  // The first Save does not overwrite a file that someone else changed. Each choice that goes on
  // replaces `result`, so the checks below serve all routes alike.
  if (result.Status == TDocument::TSave::ChangedOnDisk) {
    const QString text = QString("%1 has changed on disk since Corvane opened or last saved it.\n\n"
                                 "Overwrite it (what is there now is kept as %1.bak), save the document as "
                                 "another file, or cancel?")
                             .arg(path);
    switch (FEnv.Dialogs->Choose(this, QMessageBox::Warning, "Corvane", text,
                                 {"Overwrite", "Save As Another File...", "Cancel"})) {
      case 0:
        result = FDocument->Save(true);
        break;
      case 1: {
        // The dialog starts from the current path. Cancelling it cancels the whole save, and the
        // document keeps its changes and its file.
        QString other = path;
        if (!AskSetsFileName(other)) return TSaveOutcome::Cancelled;
        result = SaveDocumentAs(other);
        break;
      }
      default:
        return TSaveOutcome::Cancelled;
    }
  }
  if (!result.Ok()) return fail(result.Reason.empty() ? QString("it could not be written") : Q(result.Reason));
  // From here on the save has worked. The messages ask for the file name again, because saving as
  // another file may have changed it since `path` was taken.
  if (!result.KeptDamaged.empty())
    FEnv.Dialogs->MessageBox(this, QMessageBox::Information, "Corvane",
                             QString("The damaged original of %1 is kept as %2.").arg(Q(FDocument->FileName()),
                                                                                    Q(result.KeptDamaged)),
                             QMessageBox::Ok);
  // A missing backup is a warning, not a failure: the caller still gets Saved, and a closing
  // window goes on closing.
  if (!result.Report.BackupProblem.empty())
    FEnv.Dialogs->MessageBox(this, QMessageBox::Warning, "Corvane",
                             QString("%1 is saved, but no backup of the previous version could be kept as %2: %3.")
                                 .arg(Q(FDocument->FileName()), Q(result.Report.BackupPath),
                                      Q(result.Report.BackupProblem)),
                             QMessageBox::Ok);
  return TSaveOutcome::Saved;
}

void TfrmMain::mnuFileSaveClick() { SaveOrTell(); }

bool TfrmMain::SaveOrTell() {
  QString failure;
  const TSaveOutcome outcome = SaveDocument(&failure);
  // A cancelled save also returns false, but without a message, since the user has just chosen it.
  if (outcome == TSaveOutcome::Failed)
    FEnv.Dialogs->MessageBox(this, QMessageBox::Critical, "Corvane",
                             QString("Unable to write to %1: %2.").arg(Q(FDocument->FileName()), failure),
                             QMessageBox::Ok);
  return outcome == TSaveOutcome::Saved;
}

bool TfrmMain::FormClose() {
  QString settingsFailure;
  try {
    // The settings go first, and a failure is only noted, so that it cannot keep the document from
    // being saved.
    SaveWindowState();
  } catch (const EWriteError& error) {
    settingsFailure = QString("%1: %2.").arg(error.what(), Q(error.Reason()));
  }
  // An unchanged document has nothing to save; written anyway, it could only put a
  // stale copy over a file that changed on disk.
  if (FOptions->SaveSetsOnExit && !FDocument->IsReadOnly() && FDocument->Modified()) {
    QString failure;
    switch (SaveDocument(&failure)) {
      case TSaveOutcome::Saved:
        break;
      case TSaveOutcome::Cancelled:
        return false;
      // Both failures go into one question, and returning here keeps the settings message below
      // from repeating the second one. Any answer but Yes keeps the window open.
      case TSaveOutcome::Failed: {
        QString text = QString("Corvane could not save %1: %2.\n\n").arg(Q(FDocument->FileName()), failure);
        if (!settingsFailure.isEmpty()) text += "The settings could not be saved either: " + settingsFailure + "\n\n";
        text += "Close without saving? The changes since the last save are then lost.";
        return FEnv.Dialogs->MessageBox(this, QMessageBox::Warning, "Corvane", text,
                                        QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
      }
    }
  }
  // Lost settings do not hold the window open; the user is told and it closes.
  if (!settingsFailure.isEmpty())
    FEnv.Dialogs->MessageBox(this, QMessageBox::Warning, "Corvane",
                             "The settings could not be saved, so the window's place and the options of this "
                             "session are not kept. " + settingsFailure,
                             QMessageBox::Ok);
  return true;
}

}  // namespace corvane
