// The console's commands: find, problem lines, keeping the output; its colours and
// the run's progress in the status area.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QSaveFile>

#include "exec/ProgressParser.h"
#include "ui/ConsoleBox.h"
#include "ui/ConsoleFind.h"
#include "ui/ConsoleHighlighter.h"
#include "ui/Dialogs.h"
#include "ui/FormMain.h"
#include "ui/RunProgress.h"

namespace corvane {

void TfrmMain::CreateConsoleCommands() {
  RunProgress = new TRunProgress(FClient);
  ConsoleFind = new TConsoleFind(txtConsoleOutput);
  new TConsoleHighlighter(txtConsoleOutput);

  actConsoleFind = MakeAction("actConsoleFind", "Console", "Find...", "Find in the console", -1,
                              &TfrmMain::actConsoleFindExecute);
  actConsoleFindNext = MakeAction("actConsoleFindNext", "Console", "Find Next", "", -1,
                                  &TfrmMain::actConsoleFindNextExecute);
  actConsoleFindPrevious = MakeAction("actConsoleFindPrevious", "Console", "Find Previous", "", -1,
                                      &TfrmMain::actConsoleFindPreviousExecute);
  actConsoleNextProblem = MakeAction("actConsoleNextProblem", "Console", "Next Error or Warning", "", -1,
                                     &TfrmMain::actConsoleNextProblemExecute);
  actConsolePreviousProblem = MakeAction("actConsolePreviousProblem", "Console", "Previous Error or Warning", "", -1,
                                         &TfrmMain::actConsolePreviousProblemExecute);
  actConsoleSaveOutput = MakeAction("actConsoleSaveOutput", "Console", "Save Output As...",
                                    "Save what the tool printed in its last run", -1,
                                    &TfrmMain::actConsoleSaveOutputExecute);
  actConsoleCopyOutput = MakeAction("actConsoleCopyOutput", "Console", "Copy Output",
                                    "Copy what the tool printed in its last run", -1,
                                    &TfrmMain::actConsoleCopyOutputExecute);
  actConsoleFind->setShortcut(QKeySequence::Find);
  actConsoleFindNext->setShortcut(QKeySequence(Qt::Key_F3));
  actConsoleFindPrevious->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3));
  actConsoleNextProblem->setShortcut(QKeySequence(Qt::Key_F8));
  actConsolePreviousProblem->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F8));

  mnuConsole = new QMenu("&Console", this);
  mnuConsole->setObjectName("mnuConsole");
  menuBar()->insertMenu(mnuOptions->menuAction(), mnuConsole);
  mnuConsole->addActions({actConsoleFind, actConsoleFindNext, actConsoleFindPrevious});
  mnuConsole->addSeparator();
  mnuConsole->addActions({actConsoleNextProblem, actConsolePreviousProblem});
  mnuConsole->addSeparator();
  mnuConsole->addActions({actConsoleCopyOutput, actConsoleSaveOutput});
  connect(mnuConsole, &QMenu::aboutToShow, this, &TfrmMain::UpdateConsoleActions);

  // The edit control's own menu (Copy, Select All) with the console's commands below.
  txtConsoleOutput->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(txtConsoleOutput, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    std::unique_ptr<QMenu> menu(txtConsoleOutput->createStandardContextMenu(at));
    menu->setObjectName("pmnuConsole");
    menu->addSeparator();
    menu->addActions({actConsoleFind, actConsoleNextProblem, actConsolePreviousProblem});
    menu->addSeparator();
    menu->addActions({actConsoleCopyOutput, actConsoleSaveOutput});
    UpdateConsoleActions();
    FEnv.Dialogs->PopupMenu(*menu, txtConsoleOutput->viewport()->mapToGlobal(at));
  });
  UpdateConsoleActions();
}

// TODO(wire to the spool once the console keeps one)
void TfrmMain::actConsoleSaveOutputExecute() {}
void TfrmMain::actConsoleCopyOutputExecute() {}

void TfrmMain::UpdateConsoleActions() {
  const bool haveOutput = false;
  actConsoleSaveOutput->setEnabled(haveOutput);
  actConsoleCopyOutput->setEnabled(haveOutput);
}

void TfrmMain::actConsoleFindExecute() { ConsoleFind->Open(); }

void TfrmMain::actConsoleFindNextExecute() {
  if (ConsoleFind->Edit()->text().isEmpty())
    ConsoleFind->Open();
  else
    ConsoleFind->FindNext();
}

void TfrmMain::actConsoleFindPreviousExecute() {
  if (ConsoleFind->Edit()->text().isEmpty())
    ConsoleFind->Open();
  else
    ConsoleFind->FindPrevious();
}

void TfrmMain::actConsoleNextProblemExecute() { GoToProblemLine(*txtConsoleOutput, true); }

void TfrmMain::actConsolePreviousProblemExecute() { GoToProblemLine(*txtConsoleOutput, false); }

}  // namespace corvane
