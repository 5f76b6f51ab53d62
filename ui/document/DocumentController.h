// The document's life in the window: opening it (with the questions a lock, a
// damage or a change on disk raise), saving, closing, and the one way every part
// changes it.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "app/Document.h"
#include "app/DocumentCommands.h"

class QAction;
class QWidget;

namespace corvane {

class IDialogs;
class TDocumentFiles;
class TProgramOptions;
class TSetsPrefetch;

// The rows a change asks the lists to make current: kKeep leaves a list's row as it
// is, -1 leaves it none.
struct TShowRows {
  static constexpr int kKeep = -2;
  int Sets = kKeep, UserSets = kKeep, Presets = kKeep;
};

// Where the window finds its documents.
struct TDocumentPlaces {
  std::string DefaultSetsFile;   // opened unless the command line or the last session names one
  std::string StarterCatalogue;  // offered when the default file does not exist yet
  std::shared_ptr<TSetsPrefetch> StartRead;  // the start's document read ahead, or none
};

// Begins reading the document a start opens (as the settings file and the first
// argument tell before the window exists) on a thread of its own. The first
// argument is taken as given, before the window toolkit has removed its own.
std::shared_ptr<TSetsPrefetch> PrefetchStartDocument(const std::string& settingsFile, const std::string& defaultSetsFile,
                                                     const std::string& commandLineSetsFile);

class TDocumentController : public QObject {
  Q_OBJECT

 public:
  TDocumentController(TProgramOptions& options, TDocumentPlaces places, IDialogs& dialogs, QWidget* window);
  ~TDocumentController() override;

  // The container may be replaced by another document: ask for it each time.
  TFileContainer& Container() { return *FContainer; }
  TDocument& Document() { return *FDocument; }
  TDocumentUndo& Undo() { return *FUndo; }
  TDocumentFiles& Files() { return *FFiles; }
  // The user chose not to open a document that another window holds: the program ends.
  bool OpenCancelled() const { return FOpenCancelled; }

  // The document a start opens: the command line's, the last session's, or the
  // default one (offering the starter catalogue when it does not exist yet).
  void OpenAtStart();
  // Runs `change` as one step that Undo takes back, named `undoText` (a change made
  // inside another belongs to the outer one), then announces it with the rows it
  // returns.
  void Change(const QString& undoText, const std::function<TShowRows()>& change);
  // The lists redisplay the document and take these rows.
  void Announce(const TShowRows& rows = {});
  // Where the lists stand, for the undo history; the window sets it once.
  std::function<TListPositions()> Positions;

  // The questions of a document about to be opened; false when the user chose not to
  // open it (it is then loaded read-only all the same).
  // A start's read-ahead is taken in place of loading when it still holds.
  bool AskOpen(TDocument& document, const std::string& path, TSetsPrefetch* prefetch = nullptr);
  enum class TSaveOutcome { Saved, Cancelled, Failed };
  // Saves, asking when the file changed on disk; tells of a missing backup or a kept
  // damaged original. On failure, why.
  TSaveOutcome SaveDocument(QString* failure = nullptr);
  // Saves, and tells the user when that fails. True when the document is saved.
  bool SaveOrTell();
  // The document's part of closing the window; false keeps the window open. The
  // settings' own failure, when there was one, is told together with it.
  bool SaveOnClose(const QString& settingsFailure);
  // Takes another document in: the old one's lock and history go.
  void Replace(std::unique_ptr<TFileContainer> container, std::unique_ptr<TDocument> document);
  // "Corvane - Work.sets", and "(read-only)" when the document never saves.
  void SetCaption(const QString& caption);
  void UpdateCaption();

  QAction *mnuFileSave, *actEditUndo, *actEditRedo;

 signals:
  // After every change: the lists redisplay and take the rows asked for.
  void Changed(const TShowRows& rows);
  void CaptionChanged(const QString& caption);

 private:
  TProgramOptions& FOptions;
  TDocumentPlaces FPlaces;
  IDialogs& FDialogs;
  QWidget* FWindow;
  std::unique_ptr<TFileContainer> FContainer;
  std::unique_ptr<TDocument> FDocument;
  std::unique_ptr<TDocumentUndo> FUndo;
  std::unique_ptr<TDocumentFiles> FFiles;
  QString FCaption;
  bool FOpenCancelled = false;
};

}  // namespace corvane
