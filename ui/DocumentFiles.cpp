// Another sets file in the window without a restart: File > Open..., Save As... and
// Recent Files. The lock, the caption and the undo history follow the document.
#include <QFileInfo>
#include <QFontMetrics>
#include <QMenu>

#include "app/RecentFiles.h"
#include "platform/ProgramFile.h"
#include "ui/Dialogs.h"
#include "ui/FormMain.h"

namespace corvane {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

const QString kSetsFilter = "Sets files (*.sets);;All files (*)";

}  // namespace

std::string TfrmMain::StartSetsFile() const {
  const std::string& last = FOptions->LastSetsFile;
  return !last.empty() && QFileInfo(Q(last)).isFile() ? last : FEnv.DefaultSetsFile;
}

void TfrmMain::CreateRecentMenu(QMenu* file) {
  mnuFileRecent = file->addMenu("Recent Files");
  mnuFileRecent->setObjectName("mnuFileRecent");
  mnuFileRecent->addSeparator();
  mnuFileRecentClear = mnuFileRecent->addAction("Clear Recent", this, [this] {
    FOptions->RecentFiles.clear();
    RebuildRecentMenu();
  });
  mnuFileRecentClear->setObjectName("mnuFileRecentClear");
  // Built as it opens, so that files gone since show as such.
  connect(mnuFileRecent, &QMenu::aboutToShow, this, &TfrmMain::RebuildRecentMenu);
}

void TfrmMain::RebuildRecentMenu() {
  const QList<QAction*> old = mnuFileRecent->actions();
  QAction* separator = old.value(old.size() - 2);
  // The menu may be rebuilt while one of its items is being triggered.
  for (QAction* item : old) {
    if (item == separator || item == mnuFileRecentClear) continue;
    mnuFileRecent->removeAction(item);
    item->deleteLater();
  }
  const QFontMetrics metrics(mnuFileRecent->font());
  int shown = 0;
  for (const std::string& file : FOptions->RecentFiles) {
    if (SameFilePath(file, FDocument->FileName())) continue;  // the one open now
    const QString path = Q(file);
    QString label = metrics.elidedText(path, Qt::ElideMiddle, metrics.averageCharWidth() * 70);
    label.replace('&', "&&");
    auto* item = new QAction(QString("&%1 %2").arg(++shown).arg(label), mnuFileRecent);
    item->setObjectName("mnuFileRecentItem");
    item->setData(path);
    item->setStatusTip(path);
    item->setEnabled(QFileInfo(path).isFile());
    connect(item, &QAction::triggered, this, [this, path] { OpenRecentFile(path); });
    mnuFileRecent->insertAction(separator, item);
  }
  if (shown == 0) {
    auto* none = new QAction("(none)", mnuFileRecent);
    none->setEnabled(false);
    mnuFileRecent->insertAction(separator, none);
  }
  mnuFileRecentClear->setEnabled(!FOptions->RecentFiles.empty());
}

void TfrmMain::OpenRecentFile(const QString& path) {
  if (!QFileInfo(path).isFile()) {
    FEnv.Dialogs->MessageBox(this, QMessageBox::Warning, "Corvane", QString("%1 is no longer there.").arg(path),
                             QMessageBox::Ok);
    RemoveRecentFile(FOptions->RecentFiles, path.toStdString());
    return;
  }
  SwitchDocument(path);
}

void TfrmMain::mnuFileOpenClick() {
  QString path = QFileInfo(Q(FDocument->FileName())).absolutePath();
  if (!FEnv.Dialogs->OpenFile(this, path, kSetsFilter)) return;
  if (!QFileInfo::exists(path) &&
      FEnv.Dialogs->MessageBox(this, QMessageBox::Question, "Open",
                               QString("%1 does not exist.\n\nStart a new, empty document under this name? It is "
                                       "written at the first save.")
                                   .arg(path),
                               QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
    return;
  if (QFileInfo(path).isDir()) {
    FEnv.Dialogs->MessageBox(this, QMessageBox::Warning, "Open", QString("%1 is a folder.").arg(path),
                             QMessageBox::Ok);
    return;
  }
  SwitchDocument(path);
}

bool TfrmMain::SwitchDocument(const QString& path) {
  if (SameFilePath(path.toStdString(), FDocument->FileName())) return false;  // open already
  // The new document is opened beside the current one, so that a cancelled question
  // leaves the window as it was.
  auto container = std::make_unique<TFileContainer>();
  auto document = std::make_unique<TDocument>(*container);
  if (!AskOpen(*document, path.toStdString())) return false;
  if (!SettleChanges(path)) return false;
  const std::string previous = FDocument->FileName();
  // Nothing of the old document can be taken back into the new one.
  FUndo->Clear();
  FDocument = std::move(document);  // the old one's lock goes with it
  FContainer = std::move(container);
  ShowDocument(TListPositions());
  DocumentRenamed(previous);
  return true;
}

bool TfrmMain::SettleChanges(const QString& next) {
  if (!FDocument->Modified()) return true;
  const QString path = Q(FDocument->FileName());
  QString failure;
  // The rule of closing: with "Save Sets On Exit" the document is saved.
  if (FOptions->SaveSetsOnExit && !FDocument->IsReadOnly()) {
    switch (SaveDocument(&failure)) {
      case TSaveOutcome::Saved:
        return true;
      case TSaveOutcome::Cancelled:
        return false;
      case TSaveOutcome::Failed:
        return FEnv.Dialogs->MessageBox(this, QMessageBox::Warning, "Corvane",
                                        QString("Corvane could not save %1: %2.\n\nOpen %3 without saving? The "
                                                "changes since the last save are then lost.")
                                            .arg(path, failure, next),
                                        QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    }
  }
  // Otherwise the changes would be lost without a word: the user says.
  const bool readOnly = FDocument->IsReadOnly();
  const QString text =
      readOnly ? QString("%1 is open read-only and has changes that are not saved.\n\nSave them as another file "
                         "before %2 is opened?")
                     .arg(path, next)
               : QString("%1 has changes that are not saved.\n\nSave them before %2 is opened?").arg(path, next);
  switch (FEnv.Dialogs->Choose(this, QMessageBox::Question, "Corvane", text,
                               {readOnly ? "Save As..." : "Save", "Don't Save", "Cancel"})) {
    case 0:
      return readOnly ? SaveAsOrTell("Corvane") : SaveOrTell();
    case 1:
      return true;
    default:
      return false;
  }
}

bool TfrmMain::AskSetsFileName(QString& path) {
  if (!FEnv.Dialogs->SaveFile(this, path, kSetsFilter)) return false;
  if (QFileInfo(path).suffix().isEmpty()) path += ".sets";
  return true;
}

void TfrmMain::mnuFileSaveAsClick() { SaveAsOrTell("Save As"); }

bool TfrmMain::SaveAsOrTell(const QString& caption) {
  QString path = Q(FDocument->FileName());
  if (!AskSetsFileName(path)) return false;
  if (QFileInfo(path).isDir()) {
    FEnv.Dialogs->MessageBox(this, QMessageBox::Warning, caption, QString("%1 is a folder.").arg(path),
                             QMessageBox::Ok);
    return false;
  }
  // Its own name again: a save, which asks when the file changed on disk.
  if (!FDocument->IsReadOnly() && SameFilePath(path.toStdString(), FDocument->FileName())) return SaveOrTell();
  const TDocument::TSaveResult result = SaveDocumentAs(path);
  if (!result.Ok()) {
    FEnv.Dialogs->MessageBox(
        this, QMessageBox::Critical, caption,
        QString("Unable to write to %1: %2.")
            .arg(path, result.Reason.empty() ? QString("it could not be written") : Q(result.Reason)),
        QMessageBox::Ok);
    return false;
  }
  if (!result.Report.BackupProblem.empty())
    FEnv.Dialogs->MessageBox(this, QMessageBox::Warning, caption,
                             QString("%1 is saved, but no backup of the file it replaced could be kept as %2: %3.")
                                 .arg(path, Q(result.Report.BackupPath), Q(result.Report.BackupProblem)),
                             QMessageBox::Ok);
  return true;
}

TDocument::TSaveResult TfrmMain::SaveDocumentAs(const QString& path) {
  const std::string previous = FDocument->FileName();
  TDocument::TSaveResult result = FDocument->SaveAs(path.toStdString());
  if (result.Ok() && previous != FDocument->FileName()) DocumentRenamed(previous);
  UpdateCaption();  // a read-only document is writable under its new name
  return result;
}

void TfrmMain::DocumentRenamed(const std::string& previous) {
  const std::string& now = FDocument->FileName();
  FCaption = "Corvane";
  if (!SameFilePath(now, FEnv.DefaultSetsFile)) FCaption += " - " + Q(ExtractFileName(now));
  UpdateCaption();
  // A document that was never saved has no file to go back to (yet).
  for (const std::string& file : {previous, now})
    if (QFileInfo(Q(file)).isFile()) AddRecentFile(FOptions->RecentFiles, file, TProgramOptions::kRecentFilesMax);
  FOptions->LastSetsFile = SameFilePath(now, FEnv.DefaultSetsFile) ? std::string() : now;
  RebuildRecentMenu();
}

}  // namespace corvane
