#include "ui/window/FormMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QMimeData>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include "controls/mSizeGrip.h"
#include "controls/mSplitter.h"
#include "exec/CapturedRun.h"
#include "exec/KeptExifTool.h"
#include "exec/VeskShellUtils.h"
#include "options/Options.h"
#include "platform/SafeFile.h"
#include "ui/console/ConsoleBox.h"
#include "ui/console/ConsolePart.h"
#include "ui/console/RunProgress.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/dialogs/ShortcutsDialog.h"
#include "ui/document/DocumentController.h"
#include "ui/document/DocumentFiles.h"
#include "ui/document/Sharing.h"
#include "ui/lists/CatalogueList.h"
#include "ui/lists/PresetsList.h"
#include "ui/lists/SelectionList.h"
#include "ui/run/ArgumentFiles.h"
#include "ui/run/RunConsole.h"
#include "ui/run/RunController.h"
#include "ui/run/RunTargets.h"
#include "ui/widgets/Actions.h"
#include "ui/widgets/LinkLabel.h"
#include "ui/widgets/ToolRow.h"
#include "ui/widgets/UiText.h"
#include "ui/widgets/WindowPlacement.h"
#include "ui/window/OptionsMenu.h"

namespace corvane {

const char* const kProductPage = "https://corvane.example/";

namespace {
// The runs write into the console part and its progress through this.
class TWindowRunConsole : public IRunConsole {
 public:
  explicit TWindowRunConsole(TConsolePart& console) : FConsole(console) {}
  IConsole& Output() override { return *FConsole.Box(); }
  void Clear() override { FConsole.Clear(); }
  void Show(const QString& text) override { FConsole.ShowPreview(text); }
  void Append(const QString& text) override { FConsole.Box()->AppendText(text); }
  void Flush() override { FConsole.Box()->FlushAll(); }
  void SetWaiting(qsizetype runs) override { FConsole.Progress()->SetWaiting(runs); }
  void RunBegins(const TProgressParser* parser, std::function<void()> readNow) override {
    FConsole.Progress()->Begin(parser, std::move(readNow));
  }
  void RunEnds(const TProgressParser* parser) override {
    FConsole.Progress()->End(parser);
    FConsole.RunEnds();
    FConsole.UpdateActions();
  }
  void ToolOutputBegins(const std::shared_ptr<TOutputSpool>& spool, bool progressSwitch) override {
    FConsole.ToolOutputBegins(spool, progressSwitch);
  }
  void SetResultsKey(const QString& key) override { FConsole.SetResultsKey(key); }

 private:
  TConsolePart& FConsole;
};
}  // namespace

TfrmMain::TfrmMain(const TMainWindowEnv& env, QWidget* parent)
    : QMainWindow(parent),
      FEnv(env),
      FOptions(std::make_unique<TProgramOptions>(env.SettingsFileName)),
      FSlot(std::make_unique<TWindowSlot>(env.SettingsFileName)) {
  setObjectName("frmMain");
  setWindowTitle("Corvane");
  FOptions->ProgramFile = FEnv.ProgramFile;
  IDialogs& dialogs = *FEnv.Dialogs;
  FDocuments = new TDocumentController(*FOptions, {FEnv.DefaultSetsFile, FEnv.StarterCatalogue, std::move(FEnv.StartRead)}, dialogs, this);
  connect(FDocuments, &TDocumentController::CaptionChanged, this, &QWidget::setWindowTitle);
  FSharing = new TSharing(*FDocuments, dialogs, this);
  CreateControls();
  FRunConsole = std::make_unique<TWindowRunConsole>(*FConsole);
  FRuns = new TRunController(*FDocuments, *FOptions, *FRunConsole, dialogs, *FEnv.Shell, this, FEnv.HistoryFolder);
  FArgumentFiles = new TArgumentFiles(*FDocuments, *FOptions, dialogs, *FEnv.Shell, this);
  FOptionsMenu = new TOptionsMenu(*FOptions, FRuns->KeptExifTool(), dialogs, this);

  // The parts know nothing of each other; what one needs of another is given here.
  FDocuments->Positions = [this] {
    return TListPositions{FSets->Current(), FSelection->Current(), FPresets->Current()};
  };
  FArgumentFiles->CurrentPreset = [this] { return FPresets->Current(); };
  FRuns->CurrentPreset = [this] { return FPresets->Current(); };
  FPresets->OnRun = [this] { FRuns->Targets().RunOnLastOrChoose(); };
  connect(FPresets, &TListPart::CurrentChanged, FArgumentFiles, &TArgumentFiles::UpdateActions);
  connect(FRuns, &TRunController::Unwound, this, &QWidget::close);
  auto* runButtons = FSelection->ToolRow();
  QToolButton* tbRun = runButtons->AddButton(FRuns->actRun);
  tbRun->setObjectName("tbRun");
  tbRun->setMenu(FRuns->pmnuRun);
  tbRun->setPopupMode(QToolButton::MenuButtonPopup);
  runButtons->AddButton(FRuns->actRunStop, false)->setObjectName("tbRunStop");  // the hint names it
  FSelection->ContextMenu()->addSeparator();
  FSelection->ContextMenu()->addAction(FArgumentFiles->actUserSetsSaveArguments);
  FPresets->ContextMenu()->addSeparator();
  FPresets->ContextMenu()->addAction(FArgumentFiles->actPresetSaveArguments);

  CreateMenus();
  CreateKeyboard();
  // Tab goes column by column: each list's tool buttons, then the list (and the
  // catalogue's filter box), then the console.
  QList<QWidget*> chain;
  for (TListPart* list : std::initializer_list<TListPart*>{FSets, FSelection, FPresets}) {
    for (QToolButton* button : list->ToolRow()->Buttons()) chain << button;
    chain << list->View();
    if (list == FSets) chain << FSets->txtSetsFilter;
  }
  chain << FConsole->Box();
  for (qsizetype i = 1; i < chain.size(); ++i) setTabOrder(chain[i - 1], chain[i]);
  // The window opens with the keyboard in the catalogue, not on its first button.
  FSets->View()->setFocus();
  resize(829, 581 + menuBar()->sizeHint().height());
  // The options are read before the placement is applied, and the layout pass that
  // the placement runs comes before the document exists.
  LoadWindowState();
  FDocuments->OpenAtStart();
  setAcceptDrops(true);
  ArrangeControls();
}

TfrmMain::~TfrmMain() {
  // The widgets first, then the parts; the document (its lock with it) before the
  // options.
  delete FClient;
  delete FRuns;
  delete FArgumentFiles;
  delete FOptionsMenu;
  delete FSharing;
  delete FDocuments;
  FOptions.reset();
}

TFileContainer& TfrmMain::Container() { return FDocuments->Container(); }

void TfrmMain::CreateControls() {
  FClient = new QWidget(this);
  FClient->setObjectName("client");
  FClient->installEventFilter(this);
  setCentralWidget(FClient);
  lblSetsCaption = new QLabel(tr("Available parameter sets:"), FClient);
  lblPresetsCaption = new QLabel(tr("Presets:"), FClient);
  lblSetsCaption->setObjectName("lblSetsCaption");
  lblPresetsCaption->setObjectName("lblPresetsCaption");
  lblStatusBar = new TLinkLabel(FClient);
  lblStatusBar->setObjectName("lblStatusBar");
  lblStatusBar->SetHtml(tr("<a href=\"homepage\">Corvane</a> %1 by Vesk Software for Phil Harvey's "
                           "<a href=\"https://exiftool.org/\">ExifTool</a>.")
                            .arg(QString("%1.%2.%3").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionBuild)));
  lblStatusBar->OnAnchorClick = [this](const QString& anchor) { StatusBarLinkClicked(anchor); };
  grpUserSets = new QGroupBox(tr(" Selected parameter sets: "), FClient);
  grpUserSets->setObjectName("grpUserSets");
  // The labels are taller than their text: it stands at their top, on the line of
  // the frame's caption, and the status line's text above the window's lower edge.
  for (QLabel* label : {lblSetsCaption, lblPresetsCaption, static_cast<QLabel*>(lblStatusBar)})
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  FSets = new TCatalogueList(*FDocuments, *FEnv.Dialogs, FClient);
  FSelection = new TSelectionList(*FDocuments, *FEnv.Dialogs, FClient);
  FPresets = new TPresetsList(*FDocuments, *FEnv.Dialogs, FClient);
  FConsole = new TConsolePart(*FEnv.Dialogs, *FOptions, FClient);

  splitterV = new TmSplitter(FClient);
  splitterV->setObjectName("splitterV");
  splitterV->SetDirection(TSplitDirection::sdVertical);
  splitterV->SetMin(150);
  splitterV->SetMax(100);
  splitterV->resize(splitterV->width(), 8);
  splitterV->OnEndMove = [this] { ArrangeControls(); };
  SizeGrip = new TmSizeGrip(FClient);
  SizeGrip->setObjectName("SizeGrip");

  // The frame, the splitter and the grip take no focus.
  grpUserSets->setFocusPolicy(Qt::NoFocus);
  setMinimumSize(750, 350);
  // Labels lie under everything; the splitter and the grip over everything.
  for (QWidget* w : std::initializer_list<QWidget*>{lblPresetsCaption, lblSetsCaption}) w->lower();
  splitterV->raise();
  SizeGrip->raise();
}

void TfrmMain::CreateMenus() {
  TDocumentFiles& files = FDocuments->Files();
  QAction* exit = MakeAction(this, "mnuFileExit", tr("E&xit"), {}, -1, [this] { close(); });
  exit->setShortcut(Qt::CTRL | Qt::Key_Q);
  QMenu* file = MakeMenu(this, "mnuFile", tr("&File"), {files.mnuFileOpen});
  file->addMenu(files.mnuFileRecent);
  AddToMenu(file, {nullptr, FDocuments->mnuFileSave, files.mnuFileSaveAs, nullptr, FSharing->mnuFileImport,
                   FSharing->mnuFileExport, FSets->actSetsImportArguments, nullptr, exit});
  QMenu* edit = MakeMenu(this, "mnuEdit", tr("&Edit"), {FDocuments->actEditUndo, FDocuments->actEditRedo});
  QMenu* run = MakeMenu(this, "mnuRun", tr("&Run"), {});
  for (QAction* item : FRuns->pmnuRun->actions()) run->addAction(item);
  QMenu* help = MakeMenu(this, "mnuHelp", tr("&Help"), {});
  const QList<QMenu*> menus{file, edit, run, FConsole->Menu(), FOptionsMenu->mnuOptions, help};
  help->addAction(
      MakeAction(this, "mnuHelpDocumentation", tr("&Documentation (Online)"), {}, -1, [this] { OpenHomepage(); }));
  help->addAction(MakeAction(this, "mnuHelpShortcuts", tr("&Keyboard Shortcuts"), {}, -1, [this, menus] {
    TShortcutsDialog dialog(menus, this);
    FEnv.Dialogs->ExecDialog(dialog);
  }));
  help->addSeparator();
  help->addAction(MakeAction(this, "mnuHelpAbout", tr("&About Corvane"), {}, -1, [this] { ShowAbout(); }));
  for (QMenu* menu : menus) menuBar()->addMenu(menu);
}

void TfrmMain::ShowAbout() {
  const QString tool = QString::fromStdString(FOptions->GetProgramPath());
  const QString version = tool.isEmpty() ? QString() : FRuns->ToolVersion(tool);
  const QString text =
      tr("Corvane %1.%2.%3\n\nComposes command lines for ExifTool from parameter sets, and runs them.\n\n"
         "ExifTool: %4\nSets file: %5\nSettings: %6\n\nBy Vesk Software. ExifTool is by Phil Harvey.")
          .arg(kVersionMajor)
          .arg(kVersionMinor)
          .arg(kVersionBuild)
          .arg(tool.isEmpty()       ? tr("not found; choose it under Options > ExifTool Location...")
               : version.isEmpty() ? tool
                                   : tr("%1, version %2", "ExifTool's path and version").arg(tool, version),
               QString::fromStdString(FDocuments->Document().FileName()), QString::fromStdString(FEnv.SettingsFileName));
  FEnv.Dialogs->MessageBox(this, QMessageBox::Information, tr("About Corvane"), text, QMessageBox::Ok);
}

void TfrmMain::CreateKeyboard() {
  for (QAction* action : findChildren<QAction*>()) {
    if (action->shortcut().isEmpty()) continue;
    // The window's shortcuts work wherever the focus is; F2 only in its own list.
    if (action->shortcutContext() == Qt::WindowShortcut) addAction(action);
    // Tool tips name the keys too; the hint stays the action's own.
    if (!action->toolTip().isEmpty())
      action->setToolTip(
          tr("%1 (%2)", "a command's hint and its keys").arg(action->toolTip(), action->shortcut().toString(QKeySequence::NativeText)));
  }
  // Buttons whose caption gives way to their image keep a name for screen readers.
  for (QToolButton* button : findChildren<QToolButton*>())
    if (QAction* action = button->defaultAction()) button->setAccessibleName(action->iconText());
}

void TfrmMain::OpenHomepage() {
  FEnv.Shell->ShellOpen(QString("%1?major=%2&minor=%3&build=%4")
                            .arg(kProductPage)
                            .arg(kVersionMajor)
                            .arg(kVersionMinor)
                            .arg(kVersionBuild));
}

void TfrmMain::StatusBarLinkClicked(const QString& anchor) {
  if (anchor == "homepage")
    OpenHomepage();
  else if (anchor.contains("://") || anchor.contains("mailto:"))
    FEnv.Shell->ShellOpen(anchor);
}

void TfrmMain::LoadWindowState() {
  FOptions->Load();
  FRuns->actRunShowResults->setChecked(FOptions->ShowResultsTable);
  if (FOptions->SplitterPos < splitterV->Min()) FOptions->SplitterPos = splitterV->Min();
  // The layout holds the splitter above the console; a stored value beyond any
  // screen only has to stay a value that a widget's position can carry.
  if (FOptions->SplitterPos > QWIDGETSIZE_MAX) FOptions->SplitterPos = QWIDGETSIZE_MAX;
  splitterV->move(0, FOptions->SplitterPos);
  // The rectangle is the window's own, without the frame, in Qt's device-independent
  // pixels: it opens at the same size at any scale. Qt knows the frame only once the
  // window is shown (the title bar is fitted then), and storing what was restored
  // keeps it from drifting. A rectangle stored on a larger screen, or off every
  // screen, is fitted to the screen it lands on.
  const TRect stored{FOptions->WindowLeft, FOptions->WindowTop, FOptions->WindowRight, FOptions->WindowBottom};
  const auto fit = [&](const TRect& r) {
    return FitOnScreens(r, minimumSize(), windowHandle() ? windowHandle()->frameMargins() : QMargins());
  };
  // A window opened while others are open steps clear of them: down and right, or
  // up and left where the screen ends.
  QRect rect = fit(FSlot->Offset(stored));
  if (FSlot->Number() > 0 && rect.topLeft() == fit(stored).topLeft()) rect = fit(FSlot->Offset(stored, -1));
  setGeometry(rect);
}

void TfrmMain::FitFrameOnScreen() {
  if (isMaximized() || isMinimized() || isFullScreen() || !windowHandle()) return;
  const QRect now = geometry();
  const QRect fitted =
      FitOnScreens({now.left(), now.top(), now.right() + 1, now.bottom() + 1}, minimumSize(), windowHandle()->frameMargins());
  if (fitted != now) setGeometry(fitted);
}

bool TfrmMain::event(QEvent* event) {
  // The frame is known only once the window manager has put one round the window;
  // then the title bar is fitted onto the screen too, once.
  const QEvent::Type type = event->type();
  if (!FFrameFitted && (type == QEvent::Move || type == QEvent::Resize || type == QEvent::WindowActivate) &&
      windowHandle() && !windowHandle()->frameMargins().isNull()) {
    FFrameFitted = true;
    QTimer::singleShot(0, this, &TfrmMain::FitFrameOnScreen);
  }
  return QMainWindow::event(event);
}

void TfrmMain::SaveWindowState() {
  // What was restored is stored, so the rectangle does not drift from run to run. A
  // window that stepped clear of another leaves the place to the first one.
  if (FSlot->Number() == 0) {
    const QRect normal = (isMaximized() || isMinimized()) ? normalGeometry() : geometry();
    FOptions->WindowLeft = normal.left();
    FOptions->WindowTop = normal.top();
    FOptions->WindowRight = normal.right() + 1;
    FOptions->WindowBottom = normal.bottom() + 1;
  }
  FOptions->SplitterPos = splitterV->y();
  FOptions->Save();
}

void TfrmMain::closeEvent(QCloseEvent* event) {
  // A document that failed to save keeps the window open unless the user says to
  // close without it; the settings file failing never keeps it open.
  event->ignore();
  if (IsCapturedRunActive()) {
    // A close by mistake must not cut a long write short: the user says.
    const int answer = FEnv.Dialogs->Choose(
        this, QMessageBox::Question, tr("Close Corvane"),
        tr("A run is going. Stop it and close the window?\n\nA stopped write leaves each file either written "
           "whole or as it was, and the run stays in the history, to undo."),
        {tr("Stop and Close"), tr("Keep Running")});
    if (answer != 0) return;
    if (IsCapturedRunActive()) {
      FRuns->StopForClose();
      return;
    }
    // The run ended while the user was asked: the window closes as any close does.
  }
  if (FDocuments->OpenCancelled() || FormClose()) {
    FDocuments->Document().Close();
    FRuns->KeptExifTool().Close();
    event->accept();
  }
}

bool TfrmMain::FormClose() {
  QString settingsFailure;
  try {
    SaveWindowState();
  } catch (const EWriteError& error) {
    settingsFailure = tr("%1: %2.").arg(WriteErrorText(error), Q(error.Reason()));
  }
  return FDocuments->SaveOnClose(settingsFailure);
}

void TfrmMain::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TfrmMain::dropEvent(QDropEvent* event) {
  const QList<QByteArray> names = TRunTargets::DroppedNames(*event->mimeData());
  // Held with Shift, the drop previews what the run would change instead.
  const bool preview = event->modifiers().testFlag(Qt::ShiftModifier);
  event->acceptProposedAction();
  // Run after the drop has been answered, so the source is not kept waiting.
  QTimer::singleShot(0, this, [this, names, preview] { FRuns->Targets().DropNames(names, preview); });
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FClient && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) ArrangeControls();
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace corvane
