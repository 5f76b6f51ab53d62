/*
 * Moves the window from one sets file to another and keeps the title, the recent files and the
 * next start in step with it. Opening, by dialog or recent item, ends in SwitchDocument, which
 * loads the new file beside the current one, settles unsaved changes and only then hands both new
 * objects to the controller. Saving under another name goes through SaveDocumentAs. Both routes
 * meet in DocumentRenamed, which must run after the controller already knows the new file name.
 * The document itself belongs to the controller and is asked for afresh, since a switch replaces
 * it.
 */
#include "ui/document/DocumentFiles.h"

#include <QAction>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMenu>

#include "app/RecentFiles.h"
#include "options/Options.h"
#include "platform/ProgramFile.h"
#include "translations/CoreText.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/document/DocumentController.h"
#include "ui/widgets/Actions.h"
#include "ui/widgets/UiText.h"

namespace corvane {

TDocumentFiles::TDocumentFiles(TDocumentController& controller, TProgramOptions& options, std::string defaultSetsFile,
                               IDialogs& dialogs, QWidget* window)
    : QObject(&controller),
      FController(controller),
      FOptions(options),
      FDefaultSetsFile(std::move(defaultSetsFile)),
      FDialogs(dialogs),
      FWindow(window) {
  mnuFileOpen = MakeAction(this, "mnuFileOpen", tr("&Open..."), {}, -1, [this] { OpenClick(); });
  mnuFileSaveAs = MakeAction(this, "mnuFileSaveAs", tr("Save &As..."), {}, -1, [this] { SaveAsOrTell(tr("Save As")); });
  mnuFileOpen->setShortcut(Qt::CTRL | Qt::Key_O);
  mnuFileSaveAs->setShortcut(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
  mnuFileRecent = new QMenu(tr("&Recent Files"), window);
  mnuFileRecent->setObjectName("mnuFileRecent");
  // RebuildRecentMenu finds this separator by its place, second from the end. Clear must therefore
  // stay the last action, and nothing else may be added behind the separator.
  mnuFileRecent->addSeparator();
  mnuFileRecentClear = MakeAction(this, "mnuFileRecentClear", tr("&Clear Recent"), {}, -1, [this] {
    FOptions.RecentFiles.clear();
    RebuildRecentMenu();
  });
  mnuFileRecent->addAction(mnuFileRecentClear);
  // Built as it opens, so that files gone since show as such.
  connect(mnuFileRecent, &QMenu::aboutToShow, this, &TDocumentFiles::RebuildRecentMenu);
}

// A remembered file that has since been deleted or moved is passed over for the default one, as is
// an empty entry. Static, so it can answer before any controller or window exists.
std::string TDocumentFiles::StartSetsFileOf(const TProgramOptions& options, const std::string& defaultSetsFile) {
  const std::string& last = options.LastSetsFile;
  return !last.empty() && QFileInfo(Q(last)).isFile() ? last : defaultSetsFile;
}

// Takes out everything but the separator and Clear, then inserts the current files in front of the
// separator, which keeps those two at the bottom.
void TDocumentFiles::RebuildRecentMenu() {
  const QList<QAction*> old = mnuFileRecent->actions();
  // Counted from the end because the number of files varies: with three files there are five
  // actions and the separator is at index 3; in the fresh menu it is at index 0.
  QAction* separator = old.value(old.size() - 2);
  // The menu may be rebuilt while one of its items is being triggered.
  for (QAction* item : old) {
    if (item == separator || item == mnuFileRecentClear) continue;
    mnuFileRecent->removeAction(item);
    // Deleting at once would destroy the action whose triggered signal is still running, and with
    // it the captured path that OpenRecentFile holds by reference. The deletion waits for the
    // event loop.
    item->deleteLater();
  }
  const QFontMetrics metrics(mnuFileRecent->font());
  int shown = 0;
  for (const std::string& file : FOptions.RecentFiles) {
    if (SameFilePath(file, FController.Document().FileName())) continue;  // the one open now
    const QString path = Q(file);
    // Cut in the middle, so that the start of the path and the file name both stay readable; the
    // width is about 70 average characters of the menu's font.
    QString label = metrics.elidedText(path, Qt::ElideMiddle, metrics.averageCharWidth() * 70);
    // A single & would be taken as a shortcut mark and vanish: "R&D.sets" has to be given as
    // "R&&D.sets". Done after the cut, so a doubled pair is neither measured nor split.
    label.replace('&', "&&");
    // The number is the item's shortcut key, as in "&1 /home/work.sets". It counts the items
    // shown, not the places in the list, so leaving out the open document makes no gap.
    auto* item = new QAction(QString("&%1 %2").arg(++shown).arg(label), mnuFileRecent);
    item->setObjectName("mnuFileRecentItem");
    item->setData(path);
    item->setStatusTip(path);
    item->setEnabled(QFileInfo(path).isFile());
    connect(item, &QAction::triggered, this, [this, path] { OpenRecentFile(path); });
    mnuFileRecent->insertAction(separator, item);
  }
  // Also reached when the list holds nothing but the open document. Clear stays enabled then,
  // because it goes by the list and not by what is shown.
  if (shown == 0) {
    auto* none = new QAction(tr("(none)"), mnuFileRecent);
    none->setEnabled(false);
    mnuFileRecent->insertAction(separator, none);
  }
  mnuFileRecentClear->setEnabled(!FOptions.RecentFiles.empty());
}

void TDocumentFiles::OpenRecentFile(const QString& path) {
  if (!QFileInfo(path).isFile()) {
    FDialogs.MessageBox(FWindow, QMessageBox::Warning, "Corvane", tr("%1 is no longer there.").arg(path),
                        QMessageBox::Ok);
    // The file can vanish between the menu's opening and the click. Only the list is changed here;
    // the menu follows when it next opens.
    RemoveRecentFile(FOptions.RecentFiles, path.toStdString());
    return;
  }
  SwitchDocument(path);
}

void TDocumentFiles::OpenClick() {
  // The dialog starts in the folder of the current document and puts the chosen file into the same
  // variable.
  QString path = QFileInfo(Q(FController.Document().FileName())).absolutePath();
  if (!FDialogs.OpenFile(FWindow, path, SetsFilter())) return;
  // A name without a file is allowed and becomes a new document, but only after a Yes, so that a
  // mistyped name does not quietly open an empty one.
  if (!QFileInfo::exists(path) &&
      FDialogs.MessageBox(FWindow, QMessageBox::Question, tr("Open"),
                          tr("%1 does not exist.\n\nStart a new, empty document under this name? It is "
                             "written at the first save.")
                              .arg(path),
                          QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
    return;
  if (QFileInfo(path).isDir()) {
    FDialogs.MessageBox(FWindow, QMessageBox::Warning, tr("Open"), tr("%1 is a folder.").arg(path), QMessageBox::Ok);
    return;
  }
  SwitchDocument(path);
}

bool TDocumentFiles::SwitchDocument(const QString& path) {
  if (SameFilePath(path.toStdString(), FController.Document().FileName())) return false;  // open already
  // The new document is opened beside the current one, so that a cancelled question
  // leaves the window as it was.
  auto container = std::make_unique<TFileContainer>();
  // Built on the container, so it is declared after it: on an early return the document is
  // destroyed first.
  auto document = std::make_unique<TDocument>(*container);
  if (!FController.AskOpen(*document, path.toStdString())) return false;
  // Asked only after the new file's own questions, so that giving up there has not already saved
  // or dropped anything in the current document.
  if (!SettleChanges(path)) return false;
  // Read after SettleChanges, which may have saved the document under another name, and copied,
  // because Replace lets the old document go.
  const std::string previous = FController.Document().FileName();
  FController.Replace(std::move(container), std::move(document));
  DocumentRenamed(previous);
  return true;
}

// True means the current document may go: it is unchanged, saved, or given up by the user. `next`
// serves only the texts.
bool TDocumentFiles::SettleChanges(const QString& next) {
  if (!FController.Document().Modified()) return true;
  const QString path = Q(FController.Document().FileName());
  QString failure;
  // The rule of closing: with "Save Sets On Exit" the document is saved.
  if (FOptions.SaveSetsOnExit && !FController.Document().IsReadOnly()) {
    switch (FController.SaveDocument(&failure)) {
      case TDocumentController::TSaveOutcome::Saved:
        return true;
      case TDocumentController::TSaveOutcome::Cancelled:
        return false;
      case TDocumentController::TSaveOutcome::Failed:
        // Only an explicit Yes gives the changes up; any other answer keeps the document open.
        return FDialogs.MessageBox(FWindow, QMessageBox::Warning, "Corvane",
                                   tr("Corvane could not save %1: %2.\n\nOpen %3 without saving? The "
                                      "changes since the last save are then lost.")
                                       .arg(path, failure, next),
                                   QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    }
  }
  // Otherwise the changes would be lost without a word: the user says.
  const bool readOnly = FController.Document().IsReadOnly();
  const QString text =
      readOnly ? tr("%1 is open read-only and has changes that are not saved.\n\nSave them as another file "
                    "before %2 is opened?")
                     .arg(path, next)
               : tr("%1 has changes that are not saved.\n\nSave them before %2 is opened?").arg(path, next);
  switch (FDialogs.Choose(FWindow, QMessageBox::Question, "Corvane", text,
                          {readOnly ? tr("Save As...") : tr("Save"), tr("Don't Save"), tr("Cancel")})) {
    case 0:
      // The switch goes on only if this save succeeds. A failed one, or a file dialog left without
      // a name, returns false and the document stays.
      return readOnly ? SaveAsOrTell("Corvane") : FController.SaveOrTell();
    case 1:
      return true;
    default:
      return false;
  }
}

bool TDocumentFiles::AskSetsFileName(QString& path) {
  if (!FDialogs.SaveFile(FWindow, path, SetsFilter())) return false;
  // "Work" becomes "Work.sets", while "Work.bak" keeps the extension the user typed.
  if (QFileInfo(path).suffix().isEmpty()) path += ".sets";
  return true;
}

bool TDocumentFiles::SaveAsOrTell(const QString& caption) {
  QString path = Q(FController.Document().FileName());
  if (!AskSetsFileName(path)) return false;
  if (QFileInfo(path).isDir()) {
    FDialogs.MessageBox(FWindow, QMessageBox::Warning, caption, tr("%1 is a folder.").arg(path), QMessageBox::Ok);
    return false;
  }
  // Its own name again: a save, which asks when the file changed on disk.
  const TDocument& document = FController.Document();
  // A read-only document does not take this way, as a plain save is not open to it.
  if (!document.IsReadOnly() && SameFilePath(path.toStdString(), document.FileName())) return FController.SaveOrTell();
  const TDocument::TSaveResult result = SaveDocumentAs(path);
  if (!result.Ok()) {
    FDialogs.MessageBox(FWindow, QMessageBox::Critical, caption,
                        tr("Unable to write to %1: %2.")
                            .arg(path, result.Reason.empty() ? tr("it could not be written") : CoreText(result.Reason)),
                        QMessageBox::Ok);
    return false;
  }
  // The document is written by now, so a missing backup is only a warning and the result is still
  // true.
  if (!result.Report.BackupProblem.empty())
    FDialogs.MessageBox(FWindow, QMessageBox::Warning, caption,
                        NoBackupText(path, result.Report.BackupPath, result.Report.BackupProblem), QMessageBox::Ok);
  return true;
}

TDocument::TSaveResult TDocumentFiles::SaveDocumentAs(const QString& path) {
  // A copy, because SaveAs changes the name that is compared below.
  const std::string previous = FController.Document().FileName();
  TDocument::TSaveResult result = FController.Document().SaveAs(path.toStdString());
  if (result.Ok() && previous != FController.Document().FileName()) DocumentRenamed(previous);
  FController.UpdateCaption();  // a read-only document is writable under its new name
  return result;
}

// Reads the new name from the controller, so the switch or the save must be complete. The default
// file gets the bare title "Corvane", another one "Corvane - Work.sets".
void TDocumentFiles::DocumentRenamed(const std::string& previous) {
  const std::string& now = FController.Document().FileName();
  QString caption = "Corvane";
  if (!SameFilePath(now, FDefaultSetsFile)) caption = tr("Corvane - %1", "the window's title").arg(Q(ExtractFileName(now)));
  FController.SetCaption(caption);
  // A document that was never saved has no file to go back to (yet).
  for (const std::string& file : {previous, now})
    if (QFileInfo(Q(file)).isFile()) AddRecentFile(FOptions.RecentFiles, file, TProgramOptions::kRecentFilesMax);
  // The default file is remembered as an empty entry, which StartSetsFileOf turns back into the
  // default path at the next start.
  FOptions.LastSetsFile = SameFilePath(now, FDefaultSetsFile) ? std::string() : now;
  RebuildRecentMenu();
}

}  // namespace corvane
