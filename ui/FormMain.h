// The main window: three lists, their commands, the run commands and the console.
#pragma once

#include <QListView>
#include <QMainWindow>
#include <map>
#include <memory>

#include "app/Document.h"
#include "app/DocumentCommands.h"
#include "engine/Engine.h"
#include "exec/CommandLine.h"
#include "exec/Placeholders.h"
#include "exec/RunQueue.h"
#include "options/Options.h"

class QAction;
class QLabel;
class QGroupBox;
class QMenu;
class QMimeData;
class QToolButton;

namespace corvane {

class IDialogs;
class IShell;
class TConsoleBox;
class TOutputSpool;
class TConsoleFind;
class TRunProgress;
class TKeptExifTool;
class TLinkLabel;
class TVirtualListModel;
class TmSplitter;
class TmSizeGrip;

// What the window is started with; tests give temporary files and scripted seams.
struct TMainWindowEnv {
  std::string ProgramFile;       // the program file; the tool fallback looks beside it
  std::string SettingsFileName;  // the settings file
  std::string DefaultSetsFile;   // used unless CommandLineSetsFile names one
  std::string StarterCatalogue;  // offered when DefaultSetsFile does not exist yet
  IDialogs* Dialogs = nullptr;   // not owned
  IShell* Shell = nullptr;       // not owned
};

// The program's version, shown in the status bar and sent to the product page.
constexpr int kVersionMajor = 0, kVersionMinor = 5, kVersionBuild = 0;
extern const char* const kProductPage;

class TfrmMain : public QMainWindow {
  Q_OBJECT

 public:
  explicit TfrmMain(const TMainWindowEnv& env, QWidget* parent = nullptr);
  ~TfrmMain() override;

  // The two globals of the program, owned by the window.
  TProgramOptions& ProgramOptions() { return *FOptions; }
  TFileContainer& Container() { return *FContainer; }
  // The ExifTool that captured runs keep running while the option is on.
  TKeptExifTool& KeptExifTool() { return *FKeptTool; }
  TDocument& Document() { return *FDocument; }
  // The user chose not to open a document that another window holds: the program ends.
  bool OpenCancelled() const { return FOpenCancelled; }

  // Lifecycle
  void LoadWindowState();
  void SaveWindowState();
  // Saves the settings and, when asked to, the document; false when the window
  // should stay open (a save failed and the user chose to keep it).
  bool FormClose();

  // The document's life (FormMainDocument.cpp).
  // Opens the sets file, asking when another window holds it or when it is damaged.
  void OpenDocument(const std::string& path);
  // The same questions for a document about to be opened; false when the user chose
  // not to open it (it is then loaded read-only all the same).
  bool AskOpen(TDocument& document, const std::string& path);
  enum class TSaveOutcome { Saved, Cancelled, Failed };
  // Saves the document, asking when the file changed on disk; tells the user about a
  // missing backup or a kept damaged original. On failure, why.
  TSaveOutcome SaveDocument(QString* failure = nullptr);
  void mnuFileSaveClick();
  // Saves, and tells the user when that fails. True when the document is saved.
  bool SaveOrTell();
  // "Corvane - Work.sets", and "(read-only)" when the document never saves.
  void UpdateCaption();

  // Another document in the window (DocumentFiles.cpp): File > Open..., Save As...
  // and Recent Files.
  void mnuFileOpenClick();
  void mnuFileSaveAsClick();
  // Asks for a file name and saves the document as it, telling the user what went wrong
  // in messages with this caption. True when the document is saved.
  bool SaveAsOrTell(const QString& caption);
  void OpenRecentFile(const QString& path);
  void RebuildRecentMenu();
  // Makes the sets file the window's document: the questions of opening it, then the
  // unsaved changes of the current one. False when the document stays as it was.
  bool SwitchDocument(const QString& path);
  // The save-file dialog for a sets file; a name without an extension gets ".sets".
  bool AskSetsFileName(QString& path);
  // Writes the document to the file, which then is the document: its caption, its
  // lock and the recent files follow.
  TDocument::TSaveResult SaveDocumentAs(const QString& path);

  // Lists and commands
  void RefreshSets();
  void RefreshUserSets();
  void RefreshPresets();
  void UpdateActions();
  bool EditSet(TParameterSet* set);

  void actSetsNewExecute();
  void actSetsEditExecute();
  void actSetsDuplicateExecute();
  void actSetsDeleteExecute();
  void actAddUserSetExecute();
  void actUserSetsClearExecute();
  void actUserSetsRemoveExecute();
  void actUserSetsMoveUpExecute();
  void actUserSetsMoveDownExecute();
  void actPresetNewExecute();
  void actPresetRenameExecute();
  void actPresetDeleteExecute();
  void actPresetUpdateExecute();
  void actPresetLoadExecute();
  void actPresetMoveUpExecute();
  void actPresetMoveDownExecute();

  // Run commands
  void RunProgram(const TLaunch& launch, const QString& header);
  void actRunExecute();
  void actRunWithoutParamsExecute();
  void actRunBrowseFolderExecute();
  void actPreviewParamsExecute();
  void actPreviewFullCmdLineExecute();
  void actRunStopExecute();
  // Files and folders dropped on the window; names as the file system holds them.
  void DropFiles(const QStringList& paths);
  void DropNames(const QList<QByteArray>& names);
  static QList<QByteArray> DroppedNames(const QMimeData& data);
  // The selection's parameters split set by set, as Run passes them, with the values
  // typed for this run in place of its placeholders.
  TParameters SelectionParameters(const TRunValues& values = {}) const;
  // Asks every value that the selection's sets (or a preset's) need at once; false
  // when the user cancelled (nothing may run then).
  bool AskRunValues(TRunValues& values, int preset = -1);

  // Sharing: sets files and argument files (ExportImport.cpp)
  void mnuFileExportClick();
  void mnuFileImportClick();
  // Writes the arguments that a run with these parameters passes.
  void SaveArgumentFile(const TParameters& parameters, const QString& proposedName);
  void actUserSetsSaveArgumentsExecute();
  void actPresetSaveArgumentsExecute();
  void actSetsImportArgumentsExecute();
  // Console commands
  void actConsoleFindExecute();
  void actConsoleFindNextExecute();
  void actConsoleFindPreviousExecute();
  void actConsoleNextProblemExecute();
  void actConsolePreviousProblemExecute();
  void actConsoleSaveOutputExecute();
  void actConsoleCopyOutputExecute();
  void UpdateConsoleActions();
  // What the tool printed in the latest run, whole (null before any run).
  std::shared_ptr<TOutputSpool> LastToolOutput() const;

  // Menus and links
  void mnuOptionsClick();
  void mnuOptionsProgramLocationClick();
  void OpenHomepage();
  void lblStatusBarAnchorClick(const QString& anchor);

  void ArrangeControls();

  // Controls, named as the program names them.
  QListView *lbSets = nullptr, *lbUserSets = nullptr, *lbPresets = nullptr;
  TConsoleBox* txtConsoleOutput = nullptr;
  QLabel *lblSetsCaption = nullptr, *lblPresetsCaption = nullptr;
  TLinkLabel* lblStatusBar = nullptr;
  QGroupBox* grpUserSets = nullptr;
  QWidget *tbSets = nullptr, *tbUserSets = nullptr, *tbPresets = nullptr;
  QToolButton* tbRun = nullptr;
  TmSplitter* splitterV = nullptr;
  TmSizeGrip* SizeGrip = nullptr;
  QMenu *pmnuSets = nullptr, *pmnuUserSets = nullptr, *pmnuPresets = nullptr, *pmnuRun = nullptr;
  QAction *mnuFileExport = nullptr, *mnuFileImport = nullptr, *actUserSetsSaveArguments = nullptr,
          *actPresetSaveArguments = nullptr, *actSetsImportArguments = nullptr;
  QAction *mnuFileOpen = nullptr, *mnuFileSaveAs = nullptr, *mnuFileRecentClear = nullptr;
  QMenu* mnuFileRecent = nullptr;
  QAction *mnuFileSave = nullptr, *mnuFileExit = nullptr, *mnuOptionsProgramLocation = nullptr, *mnuOptionsCaptureConsoleOutput = nullptr,
      *mnuOptionsKeepExifToolRunning = nullptr,
      *mnuOptionsSaveSettings = nullptr, *mnuHelpDocumentation = nullptr;
  QMenu *mnuEdit = nullptr, *mnuRun = nullptr;
  QAction *actEditUndo = nullptr, *actEditRedo = nullptr;
  // Undo and redo of every change to the document.
  TDocumentUndo& Undo() { return *FUndo; }
  QMenu *mnuOptions = nullptr, *mnuConsole = nullptr;
  QAction* mnuOptionsShowProgress = nullptr;
  QAction *actConsoleFind = nullptr, *actConsoleFindNext = nullptr, *actConsoleFindPrevious = nullptr,
          *actConsoleNextProblem = nullptr, *actConsolePreviousProblem = nullptr, *actConsoleSaveOutput = nullptr,
          *actConsoleCopyOutput = nullptr;
  TRunProgress* RunProgress = nullptr;
  TConsoleFind* ConsoleFind = nullptr;
  QAction *actSetsNew = nullptr, *actSetsEdit = nullptr, *actSetsDuplicate = nullptr, *actSetsDelete = nullptr, *actAddUserSet = nullptr, *actUserSetsClear = nullptr,
      *actUserSetsMoveUp = nullptr, *actUserSetsMoveDown = nullptr, *actUserSetsRemove = nullptr, *actPresetNew = nullptr, *actPresetMoveUp = nullptr,
      *actPresetMoveDown = nullptr, *actPresetDelete = nullptr, *actPresetLoad = nullptr, *actPresetUpdate = nullptr, *actPresetRename = nullptr, *actRun = nullptr,
      *actRunWithoutParams = nullptr, *actRunBrowseFolder = nullptr, *actPreviewParams = nullptr, *actPreviewFullCmdLine = nullptr, *actRunStop = nullptr;
  QString BrowseFolder;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QAction* MakeAction(const char* name, const QString& category, const QString& caption, const QString& hint,
                      int image, void (TfrmMain::*handler)(), const char* undoText = nullptr);
  void CreateActions();
  void CreateMenus();
  void CreateControls();
  void CreateKeyboard();
  void CreateRecentMenu(QMenu* file);
  // The document a start without a command-line file opens.
  std::string StartSetsFile() const;
  // Before the document gives way to `next`: its changes saved, or let go by the
  // user's word. False to keep it.
  bool SettleChanges(const QString& next);
  // The document now has another file: caption, recent files, the next start.
  void DocumentRenamed(const std::string& previous);
  void FocusShortcut(QAction* action, QWidget* list);
  TListPositions ListPositions() const;
  void ShowDocument(const TListPositions& positions);
  void CreateConsoleCommands();
  QListView* MakeList(const char* name, TVirtualListModel*& model, std::function<QString(int)> rowText,
                      std::function<QString(int)> rowHint = {});
  int Current(const QListView* list) const;
  void SetCurrent(QListView* list, int row);
  void RememberIndex(QListView* list);
  void RestoreIndex(QListView* list);
  void MoveCurrent(QListView* list, int by);
  void ContextPopup(QListView* list, QMenu* menu, const QPoint& at);
  void KeyboardContextPopup(QListView* list, QMenu* menu);
  // The tool a run starts: a tool named by the document itself only after the user
  // said so (once per document and session). False when the user cancelled.
  bool ChooseTool(QString& tool);
  QString UsersToolPath() const;
  QString DocumentToolKey() const;
  // Starts the run now, or queues it while a captured run goes.
  void RequestRun(const std::function<void()>& run);

  TMainWindowEnv FEnv;
  std::unique_ptr<TProgramOptions> FOptions;
  std::unique_ptr<TFileContainer> FContainer;
  std::unique_ptr<TKeptExifTool> FKeptTool;
  std::unique_ptr<TDocument> FDocument;
  QString FCaption;
  bool FOpenCancelled = false;
  std::unique_ptr<TDocumentUndo> FUndo;
  TVirtualListModel *FSetsModel = nullptr, *FUserSetsModel = nullptr, *FPresetsModel = nullptr;
  std::map<const QListView*, int> FRemembered;
  QWidget* FClient = nullptr;
  bool FClosePending = false;
  int FRunDepth = 0;
  // The latest run whose output has the progress lines that Corvane asked for.
  std::weak_ptr<TOutputSpool> FProgressSpool;
  TRunQueue FRunQueue;
  std::map<QString, bool> FDocumentToolAnswers;  // true: run the document's tool
};

}  // namespace corvane
