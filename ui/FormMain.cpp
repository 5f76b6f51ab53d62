// The main window: creation, menus, window state and closing.
#include "ui/FormMain.h"
#include "ui/RunProgress.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QToolButton>
#include <QWindow>

#include "controls/mSizeGrip.h"
#include "controls/mSplitter.h"
#include "exec/CapturedRun.h"
#include "exec/KeptExifTool.h"
#include "exec/VeskShellUtils.h"
#include "exec/VeskUtils.h"
#include "platform/ProgramFile.h"
#include "ui/ActionImages.h"
#include "ui/ConsoleBox.h"
#include "ui/Dialogs.h"
#include "ui/LinkLabel.h"
#include "ui/StarterOffer.h"
#include "ui/VirtualListModel.h"
#include "ui/WindowPlacement.h"

namespace corvane {

// OpenHomepage appends a query that starts with a question mark and fills it through numbered
// placeholders, so this address must hold neither a query nor a percent placeholder.
const char* const kProductPage = "https://corvane.example/";

// The order matters throughout: actions before the menus that list them, controls before the
// stored placement that moves the splitter, options before the choice of the sets file, and an
// open document before the lists are filled from it.
TfrmMain::TfrmMain(const TMainWindowEnv& env, QWidget* parent)
    : QMainWindow(parent), FEnv(env), FKeptTool(std::make_unique<TKeptExifTool>()) {
  setObjectName("frmMain");
  setWindowTitle("Corvane");
  // The container is fetched through a function at each use, not bound here: it does not exist
  // yet, and SwitchDocument later puts another one in its place.
  FUndo = std::make_unique<TDocumentUndo>([this]() -> TFileContainer& { return *FContainer; },
                                          TDocumentView{[this] { return ListPositions(); },
                                                        [this](const TListPositions& p) { ShowDocument(p); }});
  CreateActions();
  CreateMenus();
  CreateControls();
  CreateConsoleCommands();
  CreateKeyboard();
  // The menu bar's height is added on top, so that 581 pixels remain below it whatever the style
  // makes of the menu.
  resize(829, 581 + menuBar()->sizeHint().height());

  // FormCreate: the options exist before the placement is applied, and the layout
  // pass that the placement runs comes before the container exists.
  FOptions = std::make_unique<TProgramOptions>(FEnv.SettingsFileName);
  FOptions->ProgramFile = FEnv.ProgramFile;
  // This also loads the settings file, so it has to come before StartSetsFile, which looks at
  // LastSetsFile.
  LoadWindowState();
  FContainer = std::make_unique<TFileContainer>();
  FDocument = std::make_unique<TDocument>(*FContainer);
  FCaption = windowTitle();
  // A file named on the command line wins. Otherwise it is the last one used, if it is still a
  // file, and failing that the default.
  const std::string start = CommandLineSetsFile.empty() ? StartSetsFile() : CommandLineSetsFile;
  // The caption names the file unless it is the default one opened without being asked for. The
  // default named on the command line is shown too.
  if (!CommandLineSetsFile.empty() || start != FEnv.DefaultSetsFile)
    FCaption += " - " + QString::fromStdString(ExtractFileName(start));
  OpenDocument(start);
  // The starter sets are offered only for the default document, and only when it can be written.
  // The conditions run left to right, so the question does not appear for a file the user chose or
  // one that is read-only.
  if (CommandLineSetsFile.empty() && start == FEnv.DefaultSetsFile && !FDocument->IsReadOnly() &&
      OfferStarterCatalogue(*FContainer, FEnv.StarterCatalogue, *FEnv.Dialogs, this))
    FDocument->Save();  // so that the next start finds it, even if this one saves nothing
  // Needs the open document: the menu leaves out the file that FDocument has open.
  RebuildRecentMenu();
  setAcceptDrops(true);
  RefreshSets();
  RefreshUserSets();
  RefreshPresets();
  UpdateActions();
  // The label's text serves as a printf format here, so it must keep integer placeholders for
  // exactly these three numbers, in this order, and any literal percent sign in it has to be
  // doubled.
  lblStatusBar->SetHtml(QString::asprintf(lblStatusBar->text().toUtf8().constData(), kVersionMajor, kVersionMinor,
                                           kVersionBuild));
  ArrangeControls();
}

// The undo history goes before everything else because its callbacks reach into the container and
// the window's lists.
TfrmMain::~TfrmMain() {
  // FormDestroy: the document first (its lock with it), then the options.
  FUndo.reset();
  // The document was built on *FContainer and must not outlive it, hence document before
  // container.
  FDocument.reset();
  FContainer.reset();
  FOptions.reset();
}

// A negative image means no icon, an empty hint leaves Qt's default tool tip, and a null undoText
// runs the handler without an undo step. undoText is kept as a bare pointer for the life of the
// action, so pass a string literal.
QAction* TfrmMain::MakeAction(const char* name, const QString& category, const QString& caption,
                              const QString& hint, int image, void (TfrmMain::*handler)(), const char* undoText) {
  auto* action = new QAction(caption, this);
  action->setObjectName(name);
  action->setProperty("category", category);
  if (!hint.isEmpty()) action->setToolTip(hint);
  if (image >= 0) action->setIcon(ActionImage(image));
  connect(action, &QAction::triggered, this, [this, action, handler, undoText] {
    if (!action->isEnabled()) return;
    // A command that changes the document is one step that Undo takes back.
    if (undoText)
      FUndo->Change(undoText, [this, handler] { (this->*handler)(); });
    else
      (this->*handler)();
  });
  return action;
}

// Commands that change the document or the selection carry an undo text. Running, stopping,
// previewing and saving an argument file carry none. A new command that edits the document needs
// the text, or Undo will not take it back.
void TfrmMain::CreateActions() {
  actSetsNew = MakeAction("actSetsNew", "AllSets", "New", "New", 0, &TfrmMain::actSetsNewExecute, "New Set");
  actSetsEdit = MakeAction("actSetsEdit", "AllSets", "Edit", "Edit", 2, &TfrmMain::actSetsEditExecute, "Edit Set");
  actSetsDuplicate = MakeAction("actSetsDuplicate", "AllSets", "Duplicate", "Duplicate", 1,
                                &TfrmMain::actSetsDuplicateExecute, "Duplicate Set");
  actSetsDelete =
      MakeAction("actSetsDelete", "AllSets", "Delete", "Delete", 3, &TfrmMain::actSetsDeleteExecute, "Delete Set");
  actAddUserSet =
      MakeAction("actAddUserSet", "AllSets", "Add", "", -1, &TfrmMain::actAddUserSetExecute, "Add to Selection");
  actUserSetsClear = MakeAction("actUserSetsClear", "UserSets", "Clear", "Clear List", 4,
                                &TfrmMain::actUserSetsClearExecute, "Clear Selection");
  actUserSetsMoveUp = MakeAction("actUserSetsMoveUp", "UserSets", "Up", "Move Up", 6,
                                 &TfrmMain::actUserSetsMoveUpExecute, "Move Selected Set Up");
  actUserSetsMoveDown = MakeAction("actUserSetsMoveDown", "UserSets", "Down", "Move Down", 7,
                                   &TfrmMain::actUserSetsMoveDownExecute, "Move Selected Set Down");
  actUserSetsRemove = MakeAction("actUserSetsRemove", "UserSets", "Remove", "Remove", -1,
                                 &TfrmMain::actUserSetsRemoveExecute, "Remove from Selection");
  actPresetNew =
      MakeAction("actPresetNew", "Preset", "New", "New Preset", 8, &TfrmMain::actPresetNewExecute, "New Preset");
  actPresetMoveUp = MakeAction("actPresetMoveUp", "Preset", "Up", "Move Up", 6, &TfrmMain::actPresetMoveUpExecute,
                               "Move Preset Up");
  actPresetMoveDown = MakeAction("actPresetMoveDown", "Preset", "Down", "Move Down", 7,
                                 &TfrmMain::actPresetMoveDownExecute, "Move Preset Down");
  actPresetDelete = MakeAction("actPresetDelete", "Preset", "Delete", "Delete Preset", 9,
                               &TfrmMain::actPresetDeleteExecute, "Delete Preset");
  actPresetLoad = MakeAction("actPresetLoad", "Preset", "Load", "Load Preset", -1, &TfrmMain::actPresetLoadExecute,
                             "Load Preset");
  actPresetUpdate = MakeAction("actPresetUpdate", "Preset", "Update", "Update Preset", -1,
                               &TfrmMain::actPresetUpdateExecute, "Update Preset");
  actPresetRename = MakeAction("actPresetRename", "Preset", "Rename...", "Rename Preset", -1,
                               &TfrmMain::actPresetRenameExecute, "Rename Preset");
  actRun = MakeAction("actRun", "Run", "Run", "Run With Selected Parameters", 5, &TfrmMain::actRunExecute);
  actRunWithoutParams =
      MakeAction("actRunWithoutParams", "Run", "Run Without Parameters", "", -1, &TfrmMain::actRunWithoutParamsExecute);
  // The doubled ampersand shows as one; a single one would mark a keyboard mnemonic.
  actRunBrowseFolder =
      MakeAction("actRunBrowseFolder", "Run", "Browse Folder && Run...", "", -1, &TfrmMain::actRunBrowseFolderExecute);
  actPreviewParams = MakeAction("actPreviewParams", "Run", "Preview Parameters", "Preview Parameters", -1,
                                &TfrmMain::actPreviewParamsExecute);
  actPreviewFullCmdLine = MakeAction("actPreviewFullCmdLine", "Run", "Preview Full Command Line", "", -1,
                                     &TfrmMain::actPreviewFullCmdLineExecute);
  actUserSetsSaveArguments = MakeAction("actUserSetsSaveArguments", "UserSets", "Save as Argument File...", "", -1,
                                        &TfrmMain::actUserSetsSaveArgumentsExecute);
  actPresetSaveArguments = MakeAction("actPresetSaveArguments", "Preset", "Save as Argument File...", "", -1,
                                      &TfrmMain::actPresetSaveArgumentsExecute);
  actSetsImportArguments = MakeAction("actSetsImportArguments", "AllSets", "Import Argument File...", "", -1,
                                      &TfrmMain::actSetsImportArgumentsExecute, "Import Argument File");
  actRunStop = MakeAction("actRunStop", "Run", "Stop", "Stop the running program", 11, &TfrmMain::actRunStopExecute);
}

// Takes the actions from CreateActions as they are, so those must exist by now. An action listed
// in two menus, such as actSetsImportArguments, is one object: disabling it greys it in both.
void TfrmMain::CreateMenus() {
  QMenu* file = menuBar()->addMenu("&File");
  file->setObjectName("mnuFile");
  mnuFileOpen = file->addAction("Open...", this, &TfrmMain::mnuFileOpenClick);
  mnuFileOpen->setObjectName("mnuFileOpen");
  CreateRecentMenu(file);
  file->addSeparator();
  mnuFileSave = file->addAction("Save", this, &TfrmMain::mnuFileSaveClick);
  mnuFileSave->setObjectName("mnuFileSave");
  mnuFileSaveAs = file->addAction("Save As...", this, &TfrmMain::mnuFileSaveAsClick);
  mnuFileSaveAs->setObjectName("mnuFileSaveAs");
  file->addSeparator();
  mnuFileImport = file->addAction("Import...", this, &TfrmMain::mnuFileImportClick);
  mnuFileImport->setObjectName("mnuFileImport");
  mnuFileExport = file->addAction("Export...", this, &TfrmMain::mnuFileExportClick);
  mnuFileExport->setObjectName("mnuFileExport");
  file->addAction(actSetsImportArguments);
  file->addSeparator();
  // Exit goes through close(), so closeEvent decides about it just as it does for the window's own
  // close button.
  mnuFileExit = file->addAction("Exit", this, &QWidget::close);
  mnuFileExit->setObjectName("mnuFileExit");

  mnuOptions = menuBar()->addMenu("&Options");
  mnuOptions->setObjectName("mnuOptions");
  // The check marks are set from the options each time the menu opens, so the handlers below only
  // have to flip the option.
  connect(mnuOptions, &QMenu::aboutToShow, this, &TfrmMain::mnuOptionsClick);
  mnuOptionsProgramLocation =
      mnuOptions->addAction("ExifTool Location...", this, &TfrmMain::mnuOptionsProgramLocationClick);
  mnuOptionsProgramLocation->setObjectName("mnuOptionsProgramLocation");
  mnuOptionsCaptureConsoleOutput = mnuOptions->addAction(
      "Capture Console Output", this, [this] { FOptions->CaptureConsoleOutput = !FOptions->CaptureConsoleOutput; });
  mnuOptionsCaptureConsoleOutput->setObjectName("mnuOptionsCaptureConsoleOutput");
  mnuOptionsShowProgress =
      mnuOptions->addAction("Show Progress", this, [this] { FOptions->ShowProgress = !FOptions->ShowProgress; });
  mnuOptionsShowProgress->setObjectName("mnuOptionsShowProgress");
  mnuOptionsShowProgress->setToolTip("Captured runs show how far ExifTool is, file by file");
  // Switching this off also ends a tool that is still being kept. Switching it on starts nothing
  // here.
  mnuOptionsKeepExifToolRunning = mnuOptions->addAction("Keep ExifTool Running", this, [this] {
    FOptions->KeepExifToolRunning = !FOptions->KeepExifToolRunning;
    if (!FOptions->KeepExifToolRunning) FKeptTool->Close();
  });
  mnuOptionsKeepExifToolRunning->setObjectName("mnuOptionsKeepExifToolRunning");
  mnuOptions->addSeparator();
  mnuOptionsSaveSettings =
      mnuOptions->addAction("Save Sets On Exit", this, [this] { FOptions->SaveSetsOnExit = !FOptions->SaveSetsOnExit; });
  mnuOptionsSaveSettings->setObjectName("mnuOptionsSaveSettings");
  for (QAction* toggle :
       {mnuOptionsCaptureConsoleOutput, mnuOptionsShowProgress, mnuOptionsKeepExifToolRunning, mnuOptionsSaveSettings})
    toggle->setCheckable(true);

  QMenu* help = menuBar()->addMenu("&Help");
  help->setObjectName("mnuHelp");
  mnuHelpDocumentation = help->addAction("Documentation (Online)", this, &TfrmMain::OpenHomepage);
  mnuHelpDocumentation->setObjectName("mnuHelpDocumentation");

  // A null entry in the list becomes a separator. The menu is a child of the window, which deletes
  // it.
  auto popup = [this](const char* name, std::initializer_list<QAction*> items) {
    auto* menu = new QMenu(this);
    menu->setObjectName(name);
    for (QAction* item : items) {
      if (item)
        menu->addAction(item);
      else
        menu->addSeparator();
    }
    return menu;
  };
  pmnuSets = popup("pmnuSets", {actSetsEdit, actSetsDuplicate, nullptr, actSetsDelete, nullptr, actSetsImportArguments});
  pmnuUserSets = popup("pmnuUserSets", {actUserSetsRemove, nullptr, actUserSetsSaveArguments});
  pmnuPresets = popup("pmnuPresets", {actPresetLoad, actPresetUpdate, nullptr, actPresetRename, nullptr,
                                      actPresetDelete, nullptr, actPresetSaveArguments});
  pmnuRun = popup("pmnuRun", {actRun, actRunWithoutParams, nullptr, actRunBrowseFolder, nullptr, actPreviewParams,
                              actPreviewFullCmdLine, nullptr, actRunStop});
  pmnuRun->setDefaultAction(actRun);
}

// setChecked emits toggled but not triggered, and the handlers are connected to triggered, so
// setting the marks does not flip the options back.
void TfrmMain::mnuOptionsClick() {
  mnuOptionsCaptureConsoleOutput->setChecked(FOptions->CaptureConsoleOutput);
  mnuOptionsShowProgress->setChecked(FOptions->ShowProgress);
  mnuOptionsKeepExifToolRunning->setChecked(FOptions->KeepExifToolRunning);
  mnuOptionsSaveSettings->setChecked(FOptions->SaveSetsOnExit);
}

// The chosen path is stored if the check succeeds or the user insists. Either way the kept tool is
// closed, since it would otherwise go on running from the old path.
void TfrmMain::mnuOptionsProgramLocationClick() {
  // The path goes in as the dialog's starting point and comes out as the choice.
  QString path = QString::fromStdString(FOptions->GetProgramPath());
#ifdef Q_OS_WIN
  const QString filter = "Program files (*.exe);;All files (*.*)";
#else
  const QString filter = "All files (*)";
#endif
  if (!FEnv.Dialogs->OpenFile(this, path, filter)) return;
  // Asked before it is stored, so that a wrong pick shows now and not at the next run.
  QString version, whyNot;
  // The success branch uses version, the other one whyNot.
  if (CheckExifTool(path, version, whyNot)) {
    FOptions->SetProgramPath(path.toStdString());
    // The next run starts the tool chosen now.
    FKeptTool->Close();
    FEnv.Dialogs->MessageBox(this, QMessageBox::Information, "ExifTool Location",
                             QString("ExifTool %1\n\n%2").arg(version, path), QMessageBox::Ok);
    return;
  }
  const auto answer = FEnv.Dialogs->MessageBox(
      this, QMessageBox::Warning, "ExifTool Location",
      QString("%1\n\nis not ExifTool: %2.\n\nUse it all the same?").arg(path, whyNot),
      QMessageBox::Yes | QMessageBox::No);
  // Anything but Yes, a dismissed box included, leaves the stored path and the kept tool as they
  // were.
  if (answer != QMessageBox::Yes) return;
  FOptions->SetProgramPath(path.toStdString());
  FKeptTool->Close();
}

// The version travels in the query: 1.2.3 would give major=1, minor=2 and build=3.
void TfrmMain::OpenHomepage() {
  FEnv.Shell->ShellOpen(QString("%1?major=%2&minor=%3&build=%4")
                            .arg(kProductPage)
                            .arg(kVersionMajor)
                            .arg(kVersionMinor)
                            .arg(kVersionBuild));
}

// The word "homepage" stands for the product page with the version added. Anchors that contain a
// scheme separator or mailto: go to the shell unchanged, and others are ignored.
void TfrmMain::lblStatusBarAnchorClick(const QString& anchor) {
  if (anchor == "homepage")
    OpenHomepage();
  else if (anchor.contains("://") || anchor.contains("mailto:"))
    FEnv.Shell->ShellOpen(anchor);
}

// Needs FOptions and the splitter, so the constructor calls it after CreateControls. Both ends of
// the splitter position are clamped before it is used, as the settings file may hold any number.
void TfrmMain::LoadWindowState() {
  FOptions->Load();
  if (FOptions->SplitterPos < splitterV->Min()) FOptions->SplitterPos = splitterV->Min();
  // The layout holds the splitter above the console; a stored value beyond any
  // screen only has to stay a value that a widget's position can carry.
  if (FOptions->SplitterPos > QWIDGETSIZE_MAX) FOptions->SplitterPos = QWIDGETSIZE_MAX;
  // Only the vertical position counts; SaveWindowState reads it back with y().
  splitterV->move(0, FOptions->SplitterPos);
  // The rectangle is the window's own, without the frame: Qt knows the frame only
  // once the window is shown, and storing what was restored keeps it from drifting.
  // A rectangle stored on a larger screen, or off every screen, is fitted to the
  // screen it lands on.
  QList<QRect> areas;
  // The available area leaves out task bars and docks, so the window is not fitted underneath
  // them.
  for (const QScreen* screen : QGuiApplication::screens()) areas << screen->availableGeometry();
  const TRect stored{FOptions->WindowLeft, FOptions->WindowTop, FOptions->WindowRight, FOptions->WindowBottom};
  // Without a native window there is no handle to ask, and the frame then counts as zero wide.
  setGeometry(FitWindowRect(stored, areas, minimumSize(),
                            windowHandle() ? windowHandle()->frameMargins() : QMargins()));
}

// A maximized or minimized window stores the rectangle it would return to, so that the next start
// does not take the full screen for its normal size.
void TfrmMain::SaveWindowState() {
  // What was restored is stored, so the rectangle does not drift from run to run.
  const QRect normal = (isMaximized() || isMinimized()) ? normalGeometry() : geometry();
  FOptions->WindowLeft = normal.left();
  FOptions->WindowTop = normal.top();
  // QRect::right() is left + width - 1, while the stored edge lies one past the last pixel: left
  // 100 and width 800 give right() 899, stored as 900. Without the + 1 here and below, the window
  // would shrink by a pixel with each save and load.
  FOptions->WindowRight = normal.right() + 1;
  FOptions->WindowBottom = normal.bottom() + 1;
  FOptions->SplitterPos = splitterV->y();
  FOptions->Save();
}

// The event is ignored first, so each path that does not reach accept() leaves the window open.
// That covers a run still active and a FormClose that returns false.
void TfrmMain::closeEvent(QCloseEvent* event) {
  // A document that failed to save keeps the window open unless the user says to
  // close without it; the settings file failing never keeps it open.
  event->ignore();
  if (IsCapturedRunActive()) {
    // The runs unwind first; the close comes back when the outermost one has ended.
    FClosePending = true;
    // The queue is emptied before the runs are stopped, so that no waiting run is left to start
    // when the current one ends.
    FRunQueue.Clear();
    RunProgress->SetWaiting(0);
    StopAllRuns();
    return;
  }
  // With FOpenCancelled set, FormClose is skipped and the window closes at once.
  if (FOpenCancelled || FormClose()) {
    FDocument->Close();
    FKeptTool->Close();
    event->accept();
  }
}

}  // namespace corvane
