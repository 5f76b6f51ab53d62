// The main window: a thin shell that builds the parts (document, lists, runs,
// console), lays them out and assembles the menus from their commands.
#pragma once

#include <QMainWindow>
#include <memory>
#include <string>

class QGroupBox;
class QLabel;

namespace corvane {

class IDialogs;
class IRunConsole;
class IShell;
class TArgumentFiles;
class TCatalogueList;
class TConsolePart;
class TDocumentController;
class TFileContainer;
class TLinkLabel;
class TOptionsMenu;
class TPresetsList;
class TProgramOptions;
class TRunController;
class TSelectionList;
class TSetsPrefetch;
class TSharing;
class TWindowSlot;
class TmSizeGrip;
class TmSplitter;

// What the window is started with; tests give temporary files and scripted seams.
struct TMainWindowEnv {
  std::string ProgramFile;       // the program file; the tool fallback looks beside it
  std::string SettingsFileName;  // the settings file
  std::string DefaultSetsFile;   // used unless CommandLineSetsFile names one
  std::string StarterCatalogue;  // offered when DefaultSetsFile does not exist yet
  IDialogs* Dialogs = nullptr;   // not owned
  IShell* Shell = nullptr;       // not owned
  QString HistoryFolder;         // the run history's; empty: the per-user one
  std::shared_ptr<TSetsPrefetch> StartRead;  // the document, read ahead from the program's start; may be null
};

// The program's version, shown in the status bar and sent to the product page.
constexpr int kVersionMajor = 0, kVersionMinor = 5, kVersionBuild = 0;
extern const char* const kProductPage;

class TfrmMain : public QMainWindow {
  Q_OBJECT

 public:
  explicit TfrmMain(const TMainWindowEnv& env, QWidget* parent = nullptr);
  ~TfrmMain() override;

  TProgramOptions& ProgramOptions() { return *FOptions; }
  TDocumentController& Documents() { return *FDocuments; }
  TRunController& Runs() { return *FRuns; }
  TConsolePart& ConsolePart() { return *FConsole; }
  // The document as the document controller holds it now.
  TFileContainer& Container();

  void LoadWindowState();
  void SaveWindowState();
  // Saves the settings and, when asked to, the document; false when the window
  // should stay open (a save failed and the user chose to keep it).
  bool FormClose();
  // Every control's bounds from the client size and the splitter's place.
  void ArrangeControls();

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateControls();
  void CreateMenus();
  // Shortcuts work wherever the focus is, and tool tips name their keys.
  void CreateKeyboard();
  void OpenHomepage();
  // Help > About Corvane: the version, and the files and the tool this window uses.
  void ShowAbout();
  // Moves the window, frame and all, onto its screen where it reaches beyond it.
  void FitFrameOnScreen();
  void StatusBarLinkClicked(const QString& anchor);

  TMainWindowEnv FEnv;
  std::unique_ptr<TProgramOptions> FOptions;
  std::unique_ptr<TWindowSlot> FSlot;
  QWidget* FClient = nullptr;
  TDocumentController* FDocuments = nullptr;
  TSharing* FSharing = nullptr;
  TCatalogueList* FSets = nullptr;
  TSelectionList* FSelection = nullptr;
  TPresetsList* FPresets = nullptr;
  TConsolePart* FConsole = nullptr;
  std::unique_ptr<IRunConsole> FRunConsole;
  TRunController* FRuns = nullptr;
  TArgumentFiles* FArgumentFiles = nullptr;
  TOptionsMenu* FOptionsMenu = nullptr;
  QLabel *lblSetsCaption = nullptr, *lblPresetsCaption = nullptr;
  TLinkLabel* lblStatusBar = nullptr;
  QGroupBox* grpUserSets = nullptr;
  TmSplitter* splitterV = nullptr;
  TmSizeGrip* SizeGrip = nullptr;
  bool FFrameFitted = false;
};

}  // namespace corvane
