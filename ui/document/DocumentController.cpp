/*
 * Keeps the open document with its container and undo history, and takes it through opening,
 * editing, saving and closing. Edits run as undo steps, and the views learn of them, as of an undo
 * or a new document, through the Changed signal. Opening and saving put their questions through
 * FDialogs, and a cancel travels back to the caller as a result. The document and the undo history
 * both work on the container, which decides the order in which the three are made, replaced and
 * destroyed.
 */
#include "ui/document/DocumentController.h"

#include <QAction>
#include <QUndoStack>
#include <QWidget>

#include "app/SetsPrefetch.h"
#include "options/Options.h"
#include "platform/ProgramFile.h"
#include "translations/CoreText.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/dialogs/ShortcutsDialog.h"
#include "ui/document/DocumentFiles.h"
#include "ui/document/StarterOffer.h"
#include "ui/widgets/Actions.h"
#include "ui/widgets/UiText.h"

namespace corvane {

// Picks the file by the same rule as OpenAtStart: the one from the command line, or else the one
// the options lead to. It loads options of its own for that, so it needs no controller. If the
// start settles on another file after all, OpenAtStart discards what was read.
std::shared_ptr<TSetsPrefetch> PrefetchStartDocument(const std::string& settingsFile, const std::string& defaultSetsFile,
                                                     const std::string& commandLineSetsFile) {
  if (!commandLineSetsFile.empty()) return std::make_shared<TSetsPrefetch>(commandLineSetsFile);
  TProgramOptions options(settingsFile);
  options.Load();
  return std::make_shared<TSetsPrefetch>(TDocumentFiles::StartSetsFileOf(options, defaultSetsFile));
}

// The container has to exist before the document, which is built on a reference to it.
TDocumentController::TDocumentController(TProgramOptions& options, TDocumentPlaces places, IDialogs& dialogs,
                                         QWidget* window)
    : QObject(window),
      FOptions(options),
      FPlaces(std::move(places)),
      FDialogs(dialogs),
      FWindow(window),
      FContainer(std::make_unique<TFileContainer>()),
      FDocument(std::make_unique<TDocument>(*FContainer)) {
  // The container is reached through a function, not a reference, because Replace puts another
  // object in its place. Positions is likewise looked up at the time of the call, so it may be set
  // after construction; until then default positions are used.
  FUndo = std::make_unique<TDocumentUndo>([this]() -> TFileContainer& { return *FContainer; },
                                          TDocumentView{[this] { return Positions ? Positions() : TListPositions(); },
                                                        [this](const TListPositions& p) {
                                                          Announce({p.Sets, p.UserSets, p.Presets});
                                                        }});
  FFiles = std::make_unique<TDocumentFiles>(*this, FOptions, FPlaces.DefaultSetsFile, FDialogs, window);
  mnuFileSave = MakeAction(this, "mnuFileSave", tr("&Save"), {}, -1, [this] { SaveOrTell(); });
  // The items name the step they take back or do again ("Undo Delete Preset").
  // The whole caption is one text, so that a language can put the step's name where
  // it belongs; the stack's own prefix would only ever come first.
  QUndoStack& stack = FUndo->Stack();
  actEditUndo = stack.createUndoAction(this, tr("&Undo"));
  actEditUndo->setObjectName("actEditUndo");
  actEditRedo = stack.createRedoAction(this, tr("&Redo"));
  actEditRedo->setObjectName("actEditRedo");
  const auto caption = [](QAction* action, const QString& bare, const QString& named) {
    // A step may name a set, whose "&" is no key.
    return [action, bare, named](const QString& step) {
      // The step is copied first because replace() changes the string it is called on. "Delete
      // R&D" becomes "&Undo Delete R&&D", which the menu shows as "Undo Delete R&D".
      action->setText(step.isEmpty() ? bare : named.arg(QString(step).replace('&', "&&")));
    };
  };
  const auto undoCaption = caption(actEditUndo, tr("&Undo"), tr("&Undo %1", "the step taken back"));
  const auto redoCaption = caption(actEditRedo, tr("&Redo"), tr("&Redo %1", "the step done again"));
  // Slots run in the order they were connected. The stack connected its own when it created the
  // actions, so these come after it and their captions are the ones that stay.
  connect(&stack, &QUndoStack::undoTextChanged, actEditUndo, undoCaption);
  connect(&stack, &QUndoStack::redoTextChanged, actEditRedo, redoCaption);
  // The signals come with a change of the text, so the first captions are set by hand.
  undoCaption(stack.undoText());
  redoCaption(stack.redoText());
  actEditUndo->setProperty(TShortcutsDialog::kNameProperty, tr("Undo"));
  actEditRedo->setProperty(TShortcutsDialog::kNameProperty, tr("Redo"));
  mnuFileSave->setShortcut(Qt::CTRL | Qt::Key_S);
  actEditUndo->setShortcut(Qt::CTRL | Qt::Key_Z);
  actEditRedo->setShortcut(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
}

// The document first (its lock with it); the options outlive it.
TDocumentController::~TDocumentController() {
  // The undo history reads the container through its callback and the document refers to it, so
  // the container goes last.
  FUndo.reset();
  FDocument.reset();
  FContainer.reset();
}

// A cancelled open does not end this method: it sets FOpenCancelled and the remaining steps still
// run on the read-only document. The change is announced at the end, so that starter sets added on
// the way are shown too.
void TDocumentController::OpenAtStart() {
  const std::string start = CommandLineSetsFile.empty() ? FFiles->StartSetsFile() : CommandLineSetsFile;
  FCaption = "Corvane";
  // The default file leaves the plain program name in the title, unless it was named on the
  // command line.
  if (!CommandLineSetsFile.empty() || start != FPlaces.DefaultSetsFile)
    FCaption = tr("Corvane - %1", "the window's title").arg(Q(ExtractFileName(start)));
  if (!AskOpen(*FDocument, start, FPlaces.StartRead.get())) FOpenCancelled = true;
  // What it read of another file, or of one that changed, is not kept in memory.
  if (FPlaces.StartRead) FPlaces.StartRead->Take();
  FPlaces.StartRead.reset();
  UpdateCaption();
  // The offer stands last in the condition, as it may put a question to the user. A cancelled open
  // leaves the document read-only, so no offer follows it.
  if (CommandLineSetsFile.empty() && start == FPlaces.DefaultSetsFile && !FDocument->IsReadOnly() &&
      OfferStarterCatalogue(*FContainer, FPlaces.StarterCatalogue, FDialogs, FWindow))
    FDocument->Save();  // so that the next start finds it, even if this one saves nothing
  FFiles->RebuildRecentMenu();
  Announce();
}

// The given function edits the container and returns the rows to show; they are announced within
// the undo step, once the edit is made.
void TDocumentController::Change(const QString& undoText, const std::function<TShowRows()>& change) {
  FUndo->Change(undoText, [&] { Announce(change()); });
}

// Edits, undo and redo, a replaced document and the start all come through here, so a listener to
// Changed needs no other signal to follow the content.
void TDocumentController::Announce(const TShowRows& rows) { emit Changed(rows); }

// The two arguments belong together: the document must have been built on this very container. The
// old document goes before the old container it refers to, and the views are told when both new
// ones are in place. The title is not touched here; SetCaption sets it.
void TDocumentController::Replace(std::unique_ptr<TFileContainer> container, std::unique_ptr<TDocument> document) {
  // Nothing of the old document can be taken back into the new one.
  FUndo->Clear();
  FDocument = std::move(document);  // the old one's lock goes with it
  FContainer = std::move(container);
  Announce({-1, -1, -1});
}

void TDocumentController::SetCaption(const QString& caption) {
  FCaption = caption;
  UpdateCaption();
}

// FCaption stays without the read-only mark, which is added as the caption is sent out. So the
// mark cannot pile up, and calling this again after the state changed is enough to correct the
// title.
void TDocumentController::UpdateCaption() {
  emit CaptionChanged(FDocument->IsReadOnly() ? tr("%1 (read-only)", "the window's title").arg(FCaption) : FCaption);
}

// Deals with a lock first and with a damaged file second, and returns false when the user
// cancelled at either point. Even then the document is open, read-only, so it is up to the caller
// to drop it or to record the cancel. The box closed without a button gives -1, which falls to the
// default branches and counts as a cancel.
bool TDocumentController::AskOpen(TDocument& document, const std::string& path, TSetsPrefetch* prefetch) {
  TLockHolder holder;
  bool opened = true;
  // The first try is neither read-only nor a takeover, and it alone may use the prefetched
  // content; the later calls to Open are not given it.
  if (document.Open(path, false, &holder, false, prefetch) == TDocument::TOpen::Locked) {
    if (holder.OnAnotherHost()) {
      // From here there is no telling whether that Corvane still runs: the user says.
      const QString text =
          tr("%1 is open in %2.\n\nThat computer may still be using it. Open it read-only (Corvane then does "
             "not save it), or take it over if that Corvane is no longer running?")
              .arg(Q(path), holder.Describe());
      switch (
          FDialogs.Choose(FWindow, QMessageBox::Warning, "Corvane", text, {tr("Open Read-Only"), tr("Take Over"), tr("Cancel")})) {
        case 0:
          document.Open(path, true);
          break;
        case 1:
          // A takeover can fail as well. The file is then opened read-only, and the user is told,
          // since that is not what was chosen.
          if (document.Open(path, false, &holder, true) == TDocument::TOpen::Opened) break;
          document.Open(path, true);
          FDialogs.MessageBox(FWindow, QMessageBox::Warning, "Corvane",
                              tr("%1 is still held by %2; it is open read-only.").arg(Q(path), holder.Describe()),
                              QMessageBox::Ok);
          break;
        default:
          document.Open(path, true);
          opened = false;
      }
    } else {
      const QString text = tr("%1 is open in %2.\n\nOpen it read-only? Corvane then does not save it.")
                               .arg(Q(path), holder.Describe());
      // On this computer there is no Take Over to choose. Both answers open the file read-only, so
      // that comes before the answer is looked at, which then decides the result alone.
      const int answer = FDialogs.Choose(FWindow, QMessageBox::Warning, "Corvane", text, {tr("Open Read-Only"), tr("Cancel")});
      document.Open(path, true);
      if (answer != 0) opened = false;
    }
  }
  const TSetsFileState& state = document.LoadState();
  // Someone who has just cancelled at the lock is not asked a second question about damage.
  if (state.HasProblem() && opened) {
    // A read-only document will not be saved over the damaged file, so there is nothing to decide
    // and a message is enough.
    if (document.IsReadOnly()) {
      FDialogs.MessageBox(FWindow, QMessageBox::Warning, "Corvane", tr("%1 %2.", "a file and what is wrong with it").arg(Q(path), CoreText(state.Problem)),
                          QMessageBox::Ok);
    } else if (const std::string backup = WholeBackupOf(path); !backup.empty()) {
      // What the backup holds, so that the user can tell what it lacks.
      TFileContainer saved;
      // This container serves to count the sets and presets for the question and is then dropped;
      // OpenBackup does the real opening.
      saved.FileName = backup;
      saved.LoadFromFile();
      // The first arg() fills %1 to %4 in one go. A further arg() takes the lowest number left, so
      // the count of sets for %5 has to come before the count of presets for %6.
      const QString text = tr("%1 %2.\n\nIts backup %3 is a whole sets file, as it was one save earlier: %5 "
                              "set(s) and %6 preset(s). Open the backup instead, edit the damaged document "
                              "anyway, open it read-only, or cancel and leave the file as it is? Corvane keeps "
                              "the damaged original as %4 before it first saves over it.")
                               .arg(Q(path), CoreText(state.Problem), Q(backup), Q(document.DamagedKeepPath()))
                               .arg(saved.SetCount())
                               .arg(saved.PresetCount());
      switch (FDialogs.Choose(FWindow, QMessageBox::Warning, "Corvane", text,
                              {tr("Open Backup"), tr("Edit"), tr("Open Read-Only"), tr("Cancel")})) {
        case 0:
          document.OpenBackup();
          break;
        // Edit needs no step: the document is already open for writing.
        case 1:
          break;
        case 2:
          document.SetReadOnly(true);
          break;
        default:
          document.SetReadOnly(true);
          opened = false;
      }
    } else {
      const QString text = tr("%1 %2.\n\nCorvane keeps the original as %3 before it first saves over it. "
                              "Edit the document anyway, open it read-only, or cancel and leave the file as it "
                              "is?")
                               .arg(Q(path), CoreText(state.Problem), Q(document.DamagedKeepPath()));
      switch (FDialogs.Choose(FWindow, QMessageBox::Warning, "Corvane", text,
                              {tr("Edit"), tr("Open Read-Only"), tr("Cancel")})) {
        case 0:
          break;
        case 1:
          document.SetReadOnly(true);
          break;
        default:
          // Nothing of it is used: the window stays as it was, or a start ends.
          document.SetReadOnly(true);
          opened = false;
      }
    }
  }
  return opened;
}

// Asks about a file changed on disk and reports side effects of a save, but does not show a
// failure: the reason goes to failure, if given, and the caller words the message, as closing
// needs another text than the Save command. Cancelled is kept apart from Failed, so that no error
// follows the user's own choice.
TDocumentController::TSaveOutcome TDocumentController::SaveDocument(QString* failure) {
  const QString path = Q(FDocument->FileName());
  auto fail = [&](const QString& why) {
    if (failure) *failure = why;
    return TSaveOutcome::Failed;
  };
  if (FDocument->IsReadOnly()) return fail(tr("it is open read-only"));
  TDocument::TSaveResult result = FDocument->Save();
  if (result.Status == TDocument::TSave::ChangedOnDisk) {
    const QString text = tr("%1 has changed on disk since Corvane opened or last saved it.\n\n"
                            "Overwrite it (what is there now is kept as %1.bak), save the document as "
                            "another file, or cancel?")
                             .arg(path);
    switch (FDialogs.Choose(FWindow, QMessageBox::Warning, "Corvane", text,
                            {tr("Overwrite"), tr("Save As Another File..."), tr("Cancel")})) {
      case 0:
        result = FDocument->Save(true);
        break;
      // The picker starts from the present path, and cancelling it cancels the whole save.
      // Whichever way the save was repeated, its result replaces the first one, so the checks
      // below hold for it too.
      case 1: {
        QString other = path;
        if (!FFiles->AskSetsFileName(other)) return TSaveOutcome::Cancelled;
        result = FFiles->SaveDocumentAs(other);
        break;
      }
      default:
        return TSaveOutcome::Cancelled;
    }
  }
  // A failure without a reason still gets a general wording, so the caller's sentence is complete.
  if (!result.Ok()) return fail(result.Reason.empty() ? tr("it could not be written") : CoreText(result.Reason));
  // The save has succeeded by now, so this notice and the next leave the outcome alone, and both
  // may appear. The file name is fetched again because saving as another file may have changed it,
  // while path holds the earlier one.
  if (!result.KeptDamaged.empty())
    FDialogs.MessageBox(
        FWindow, QMessageBox::Information, "Corvane",
        tr("The damaged original of %1 is kept as %2.").arg(Q(FDocument->FileName()), Q(result.KeptDamaged)),
        QMessageBox::Ok);
  if (!result.Report.BackupProblem.empty())
    FDialogs.MessageBox(FWindow, QMessageBox::Warning, "Corvane",
                        NoBackupText(Q(FDocument->FileName()), result.Report.BackupPath, result.Report.BackupProblem),
                        QMessageBox::Ok);
  return TSaveOutcome::Saved;
}

// True means that the document was written. A cancel gives false without a message, while a
// failure gives false after one. The read-only case is taken first, because SaveDocument would
// merely report it as a failure.
bool TDocumentController::SaveOrTell() {
  if (FDocument->IsReadOnly()) {
    // It is never saved over; another file is the one way to keep it.
    const QString text = tr("%1 is open read-only, so Corvane does not save over it.\n\nSave the document as "
                            "another file?")
                             .arg(Q(FDocument->FileName()));
    if (FDialogs.Choose(FWindow, QMessageBox::Information, "Corvane", text, {tr("Save As..."), tr("Cancel")}) != 0)
      return false;
    return FFiles->SaveAsOrTell(tr("Save As"));
  }
  QString failure;
  const TSaveOutcome outcome = SaveDocument(&failure);
  if (outcome == TSaveOutcome::Failed)
    FDialogs.MessageBox(FWindow, QMessageBox::Critical, "Corvane",
                        tr("Unable to write to %1: %2.").arg(Q(FDocument->FileName()), failure), QMessageBox::Ok);
  return outcome == TSaveOutcome::Saved;
}

// True lets the window close. The settings were saved before this call, and settingsFailure says
// what went wrong there, or is empty. It is told once: within the question about a failed save, or
// else in the closing message. SaveSetsOnExit governs just the ordinary save; the question about a
// changed read-only document comes whatever the option says.
bool TDocumentController::SaveOnClose(const QString& settingsFailure) {
  if (FDocument->IsReadOnly() && FDocument->Modified()) {
    // Its changes can go nowhere but another file: closing would lose them unasked.
    const QString text = tr("%1 is open read-only, and the changes made to it are not saved.\n\nSave them as "
                            "another file before closing?")
                             .arg(Q(FDocument->FileName()));
    switch (FDialogs.Choose(FWindow, QMessageBox::Question, "Corvane", text, {tr("Save As..."), tr("Don't Save"), tr("Cancel")})) {
      case 0:
        // A Save As that was cancelled or failed keeps the window open, so the changes are still
        // there for another try.
        if (!FFiles->SaveAsOrTell("Corvane")) return false;
        break;
      case 1:
        break;
      default:
        return false;
    }
  }
  // An unchanged document has nothing to save; written anyway, it could only put a
  // stale copy over a file that changed on disk.
  if (FOptions.SaveSetsOnExit && !FDocument->IsReadOnly() && FDocument->Modified()) {
    QString failure;
    switch (SaveDocument(&failure)) {
      case TSaveOutcome::Saved:
        break;
      case TSaveOutcome::Cancelled:
        return false;
      case TSaveOutcome::Failed: {
        const QString file = Q(FDocument->FileName());
        const QString text =
            settingsFailure.isEmpty()
                ? tr("Corvane could not save %1: %2.\n\nClose without saving? The changes since the last save are "
                     "then lost.")
                      .arg(file, failure)
                : tr("Corvane could not save %1: %2.\n\nThe settings could not be saved either: %3\n\nClose "
                     "without saving? The changes since the last save are then lost.")
                      .arg(file, failure, settingsFailure);
        // This returns at once, as the text above has already told of the settings. Any answer but
        // Yes keeps the window open.
        return FDialogs.MessageBox(FWindow, QMessageBox::Warning, "Corvane", text,
                                   QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
      }
    }
  }
  // Reached when the document was saved or needed no question, and after Don't Save. Lost settings
  // are reported but do not hold up the closing.
  if (!settingsFailure.isEmpty())
    FDialogs.MessageBox(FWindow, QMessageBox::Warning, "Corvane",
                        tr("The settings could not be saved, so the window's place and the options of this "
                           "session are not kept. %1")
                            .arg(settingsFailure),
                        QMessageBox::Ok);
  return true;
}

}  // namespace corvane
