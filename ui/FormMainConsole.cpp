// The console's commands: find, problem lines, keeping the output; its colours and
// the run's progress in the status area.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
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

// Builds the Console menu and the console's own context menu from one shared set of actions, and
// carries those actions out. Saving and copying don't use the text shown in the console: they take
// the latest run's spool, work out its format from its beginning, then read it in blocks through a
// filter into a file or the clipboard. The find and problem commands hand over to the find object
// and the console box. FClient, txtConsoleOutput and mnuOptions must exist before the menu is
// built, because the new objects are attached to them.
void TfrmMain::CreateConsoleCommands() {
  RunProgress = new TRunProgress(FClient);
  ConsoleFind = new TConsoleFind(txtConsoleOutput);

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
  // Refreshed at each opening, because a first run may have left output to save or copy since the
  // menu was last shown.
  connect(mnuConsole, &QMenu::aboutToShow, this, &TfrmMain::UpdateConsoleActions);

  // The edit control's own menu (Copy, Select All) with the console's commands below.
  txtConsoleOutput->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(txtConsoleOutput, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    // The caller owns a standard context menu, so it is deleted when the lambda returns. The
    // console's actions belong to the window and are only listed in it, so they outlive it.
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

std::shared_ptr<TOutputSpool> TfrmMain::LastToolOutput() const { return txtConsoleOutput->LastOutput(); }

namespace {
// Hands the tool's own output to sink in pieces; false when the spool could not be read.
template <class Sink>
bool ReadToolOutput(const TOutputSpool& spool, bool progressSwitch, TOutputFormat format, Sink sink) {
  // One filter takes every piece in order, so it can carry what it needs from one block to the
  // next.
  TSavedOutputFilter filter(progressSwitch, format);
  constexpr qint64 kBlock = 1 << 20;
  // The end is taken once, so a run that is still writing cannot keep the loop going.
  const qint64 end = spool.End();
  for (qint64 at = 0; at < end;) {
    const qint64 before = at;
    for (const TSpoolPiece& piece : spool.Read(at, kBlock))
      if (!sink(filter.Feed(piece.Bytes, piece.Stream))) return false;
    // Read moves `at` forward itself. If it stays put, nothing more can be read, and without this
    // test the loop would never end.
    if (at == before) return false;
  }
  // Whatever the filter still holds comes out here. An empty spool skips the loop and reaches the
  // sink only through this call.
  return sink(filter.Finish());
}

// What the output is, from the first bytes of the tool's standard output.
TOutputFormat FormatOf(const TOutputSpool& spool) {
  constexpr qint64 kHead = 64 * 1024;
  QByteArray head;
  // Error output is left out, so warnings printed first do not hide how the data begins. If a read
  // gives 60 KiB of output and 4 KiB of error text, head is still short and another read follows,
  // so it can end up above 64 KiB.
  for (qint64 at = 0; at < spool.End() && head.size() < kHead;) {
    const qint64 before = at;
    for (const TSpoolPiece& piece : spool.Read(at, kHead))
      if (piece.Stream == TToolStream::Output) head += piece.Bytes;
    if (at == before) break;
  }
  return DetectOutputFormat(head);
}
// Beyond this the clipboard is the wrong place: a file keeps any amount.
constexpr qint64 kClipboardLimit = 64 << 20;
}  // namespace

void TfrmMain::actConsoleSaveOutputExecute() {
  // The shared pointer keeps this run's spool alive while the dialog is open, even if the console
  // moves on to another run.
  const std::shared_ptr<TOutputSpool> spool = LastToolOutput();
  if (!spool) return;
  const TOutputFormat format = FormatOf(*spool);
  QString filter, name = "ExifTool output";
  // JSON gives the name "ExifTool output.json" and puts its file type ahead of the text and
  // all-files entries. Plain text adds no type here, since the text entry is appended for every
  // format.
  switch (format) {
    case TOutputFormat::Json:
      filter = "JSON files (*.json);;", name += ".json";
      break;
    case TOutputFormat::Csv:
      filter = "CSV files (*.csv);;", name += ".csv";
      break;
    case TOutputFormat::Text:
      break;
  }
  if (format == TOutputFormat::Text) name += ".txt";
  filter += "Text files (*.txt);;All files (*)";
  QString path = name;
  if (!FEnv.Dialogs->SaveFile(this, path, filter)) return;
  // Written whole or not at all: a failed save leaves the file that was there.
  QSaveFile file(path);
  // The order matters: commit comes last and only after every piece was written in full. If a step
  // fails, the QSaveFile is destroyed uncommitted and drops its temporary file. An expired
  // FProgressSpool locks to null, which never equals this non-null spool, so progress filtering is
  // on only for the run that asked for it.
  const bool ok = file.open(QIODevice::WriteOnly) &&
                  ReadToolOutput(*spool, spool == FProgressSpool.lock(), format,
                                 [&](const QByteArray& bytes) { return file.write(bytes) == bytes.size(); }) &&
                  file.commit();
  if (!ok)
    FEnv.Dialogs->MessageBox(this, QMessageBox::Critical, windowTitle(),
                             "Unable to write to " + QDir::toNativeSeparators(path), QMessageBox::Ok);
}

void TfrmMain::actConsoleCopyOutputExecute() {
  const std::shared_ptr<TOutputSpool> spool = LastToolOutput();
  if (!spool) return;
  // Checked on the spool's size before anything is read into memory. Exactly 64 MiB (67,108,864
  // bytes) still goes to the clipboard.
  if (spool->Size() > kClipboardLimit) {
    FEnv.Dialogs->MessageBox(this, QMessageBox::Information, windowTitle(),
                             "The output is too large for the clipboard. Use Save Output As... to keep it.",
                             QMessageBox::Ok);
    return;
  }
  const TOutputFormat format = FormatOf(*spool);
  // The pieces are joined before decoding, because a multibyte character may be split between two
  // of them.
  QByteArray bytes;
  ReadToolOutput(*spool, spool == FProgressSpool.lock(), format, [&](const QByteArray& piece) {
    bytes += piece;
    return true;
  });
  // As the console reads it: the system's code page, without zero characters.
  QApplication::clipboard()->setText(QString::fromLocal8Bit(bytes).remove(QChar(u'\0')));
}

void TfrmMain::UpdateConsoleActions() {
  const bool haveOutput = LastToolOutput() != nullptr;
  actConsoleSaveOutput->setEnabled(haveOutput);
  actConsoleCopyOutput->setEnabled(haveOutput);
}

void TfrmMain::actConsoleFindExecute() { ConsoleFind->Open(); }

void TfrmMain::actConsoleFindNextExecute() {
  // With nothing to search for yet, F3 opens the find box instead of searching.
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
