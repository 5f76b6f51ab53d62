/*
 * Shows the recorded runs in a list that can be filtered, with the details and output of the
 * current one below. Refresh reads the records into FRuns, Fill puts the matching ones into the
 * list, and ShowCurrent sets FCurrent, writes the text and updates the actions. The commands all
 * work on FCurrent, so it must be renewed whenever the list or its current row changes. Undoing a
 * run and deleting its backups change the history, and both end with a Refresh before they report.
 */
#include "ui/run/HistoryView.h"

#include <QApplication>
#include <algorithm>
#include <QClipboard>
#include <QDir>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

#include "exec/ArgumentFile.h"
#include "exec/CommandLine.h"
#include "exec/WaitCursor.h"
#include "platform/SafeFile.h"
#include "translations/CoreText.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/widgets/UiText.h"

namespace corvane {

namespace {

// One name to a line, indented by two spaces to stand under its heading.
QString NameList(const QList<QByteArray>& names) {
  QStringList shown;
  for (const QByteArray& n : names) shown << "  " + ShownName(n);
  return shown.join('\n');
}

// A word joiner after the dash keeps an option whole where a message box wraps.
QString Unbroken(QString text) { return text.replace("-overwrite_original", QString("-") + QChar(0x2060) + "overwrite_original"); }

}  // namespace

// Refresh comes last because it fills the list, writes the text and sets the actions, which must
// all exist by then.
THistoryView::THistoryView(TRunHistory& history, IDialogs& dialogs, TRunAgain runAgain, QWidget* parent)
    : QWidget(parent), FHistory(history), FDialogs(dialogs), FRunAgain(std::move(runAgain)) {
  setObjectName("HistoryView");
  setWindowTitle(tr("Run History"));
  // For commands whose method takes no argument. The two that run again pass a flag, so they are
  // connected through lambdas instead.
  auto action = [this](const char* name, const QString& text, void (THistoryView::*slot)()) {
    auto* a = new QAction(text, this);
    a->setObjectName(name);
    connect(a, &QAction::triggered, this, slot);
    return a;
  };
  actRunAgain = new QAction(tr("Run Again"), this);
  actRunAgain->setObjectName("actHistoryRunAgain");
  connect(actRunAgain, &QAction::triggered, this, [this] { RunAgain(false); });
  actRunAgainOnFailed = new QAction(tr("Run Again on Failed Files"), this);
  actRunAgainOnFailed->setObjectName("actHistoryRunAgainOnFailed");
  connect(actRunAgainOnFailed, &QAction::triggered, this, [this] { RunAgain(true); });
  actCopyCommand = action("actHistoryCopyCommand", tr("Copy Command"), &THistoryView::CopyCommand);
  actSaveArgumentFile = action("actHistorySaveArgumentFile", tr("Save as Argument File..."), &THistoryView::SaveArgumentFile);
  actUndoRun = action("actHistoryUndoRun", tr("Undo This Run..."), &THistoryView::UndoRun);
  actDeleteBackups = action("actHistoryDeleteBackups", tr("Delete Backups of This Run..."), &THistoryView::DeleteBackups);

  edHistoryFilter = new QLineEdit(this);
  edHistoryFilter->setObjectName("edHistoryFilter");
  edHistoryFilter->setPlaceholderText(tr("Filter: a preset, a set, an argument, a file name..."));
  edHistoryFilter->setClearButtonEnabled(true);
  lvHistory = new QListWidget(this);
  lvHistory->setObjectName("lvHistory");
  txtHistoryRun = new QPlainTextEdit(this);
  txtHistoryRun->setObjectName("txtHistoryRun");
  txtHistoryRun->setReadOnly(true);
  txtHistoryRun->setLineWrapMode(QPlainTextEdit::NoWrap);
  // Buttons in two rows rather than a tool bar: a tool bar hides what does not fit
  // behind its overflow, and the longer labels of other languages would not fit.
  auto* buttons = new QGridLayout;
  buttons->setSpacing(2);
  const QList<QAction*> commands = {actRunAgain, actRunAgainOnFailed, actCopyCommand,
                                    actSaveArgumentFile, actUndoRun, actDeleteBackups};
  for (int i = 0; i < commands.size(); ++i) {
    auto* button = new QToolButton(this);
    // Drops the "act" in front: "actHistoryUndoRun" gives "butHistoryUndoRun".
    button->setObjectName("but" + commands[i]->objectName().mid(3));
    commands[i]->setIconText(commands[i]->text());  // with its "...": the command asks first
    button->setDefaultAction(commands[i]);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Three to a row: the action at index 4, Undo This Run, lands in the second row, second
    // column.
    buttons->addWidget(button, i / 3, i % 3);
  }
  auto* split = new QSplitter(Qt::Vertical, this);
  split->addWidget(lvHistory);
  split->addWidget(txtHistoryRun);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(edHistoryFilter);
  layout->addLayout(buttons);
  layout->addWidget(split, 1);

  connect(edHistoryFilter, &QLineEdit::textChanged, this, &THistoryView::Fill);
  connect(lvHistory, &QListWidget::currentRowChanged, this, &THistoryView::ShowCurrent);
  // Wide enough for every command, within the screen it opens on, at any scale.
  const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
  ensurePolished();  // the style's sizes, so that what is wanted holds when shown
  const QSize wanted = QSize(720, 520).expandedTo(minimumSizeHint());
  // At most nine tenths of the screen each way: with 640 by 480 available, the window gets no more
  // than 576 by 432.
  resize(screen ? wanted.boundedTo(screen->availableSize() * 9 / 10) : wanted);
  Refresh();
}

// Centres this window on the given one, then pushes it back inside the screen's available area.
// Without a screen, the other window's frame serves as that area.
void THistoryView::PlaceOver(const QWidget* window) {
  if (!window) return;
  const QScreen* screen = window->screen();
  const QRect area = screen ? screen->availableGeometry() : window->frameGeometry();
  // The frame as far as it is known before the window manager has it.
  const QSize frame = frameGeometry().size() - geometry().size();
  // Limited to the area first: std::clamp below needs its upper bound not to be less than its
  // lower one, which holds only when the window fits.
  QRect place(QPoint(), (size() + frame).boundedTo(area.size()));
  place.moveCenter(window->frameGeometry().center());
  // QRect::right() is the last column inside, hence the + 1. In an area from 0 to 1919, a frame
  // 720 wide can start at 1200 at the most.
  place.moveLeft(std::clamp(place.left(), area.left(), area.right() + 1 - place.width()));
  place.moveTop(std::clamp(place.top(), area.top(), area.bottom() + 1 - place.height()));
  // resize takes the size without the frame, while move places the frame's corner, so the frame is
  // taken off for the one and not for the other.
  resize(place.size() - frame);
  move(place.topLeft());
}

// Shows the warning, if there is one, after the list is filled, so that the box stands over the
// current state.
void THistoryView::Refresh() {
  FRuns = FHistory.List();
  Fill();
  if (const QString warning = FHistory.TakeWarning(); !warning.isEmpty())
    FDialogs.MessageBox(this, QMessageBox::Warning, Title(), warning, QMessageBox::Ok);
}

// Rebuilds the list from FRuns without reading the history again, as it runs on each change of the
// filter text. The current run is remembered by its id, because its row may shift or vanish; 0
// stands for none.
void THistoryView::Fill() {
  const qint64 keep = FCurrent ? FCurrent->Id : 0;
  const QString filter = edHistoryFilter->text().trimmed();
  // Clearing and filling would otherwise emit currentRowChanged, and ShowCurrent would replace
  // FCurrent and read output halfway through. The signal stays blocked to the end, so ShowCurrent
  // is called directly below.
  QSignalBlocker block(lvHistory);
  lvHistory->clear();
  int row = -1;
  for (const TRunRecord& run : FRuns) {
    if (!filter.isEmpty()) {
      // The line breaks between the parts keep a filter from matching across two of them. Of the
      // files, only the names given to the run are searched, not those it wrote.
      QString haystack = run.Summary() + '\n' + run.ParametersText + '\n' + run.Tool;
      for (const QByteArray& n : run.Names) haystack += '\n' + ShownName(n);
      if (!haystack.contains(filter, Qt::CaseInsensitive)) continue;
    }
    auto* item = new QListWidgetItem(run.Summary(), lvHistory);
    item->setData(Qt::UserRole, run.Id);
    if (run.Id == keep) row = lvHistory->count() - 1;
  }
  // When the filter hides the run that was current, the first match takes its place. With no match
  // the row is -1, and the details become empty.
  lvHistory->setCurrentRow(row < 0 && lvHistory->count() > 0 ? 0 : row);
  ShowCurrent();
}

// Finds the record by the id stored in the item, since a filtered list's rows do not match the
// positions in FRuns. With no current item FCurrent stays empty, the text is cleared and the
// actions are still updated.
void THistoryView::ShowCurrent() {
  FCurrent.reset();
  if (QListWidgetItem* item = lvHistory->currentItem())
    for (const TRunRecord& run : FRuns)
      if (run.Id == item->data(Qt::UserRole).toLongLong()) FCurrent = run;
  QString text;
  if (FCurrent) {
    const TRunRecord& r = *FCurrent;
    const QString started = r.Started.toLocalTime().toString("yyyy-MM-dd HH:mm:ss");
    // The two known sources have whole sentences of their own to translate; any other is shown by
    // its stored name. There, date and source go into one arg call, so a "%2" inside the source
    // text is not taken for a place to fill.
    text = r.Source == "window"         ? tr("Run %1, %2, from the window").arg(r.Id).arg(started)
           : r.Source == "command line" ? tr("Run %1, %2, from the command line").arg(r.Id).arg(started)
                                        : tr("Run %1, %2, from the %3").arg(r.Id).arg(started, r.Source);
    if (r.RerunOf) text += tr(", again of run %1").arg(r.RerunOf);
    text += "\n";
    if (!r.What.isEmpty()) text += r.WhatText() + "\n";
    text += tr("Outcome: %1").arg(r.OutcomeText()) + "\n";
    text += tr("Command: %1").arg(CommandOf(r)) + "\n";
    text += (r.ToolVersion.isEmpty() ? tr("Tool: %1").arg(r.Tool) : tr("Tool: %1 (ExifTool %2)").arg(r.Tool, r.ToolVersion)) + "\n";
    text += tr("Folder: %1").arg(ShownName(r.Folder)) + "\n";
    if (!r.KeptBackups) text += tr("No backups kept (-overwrite_original).") + "\n";
    if (!r.Names.isEmpty()) text += tr("Files and folders given (%1):\n%2").arg(r.Names.size()).arg(NameList(r.Names)) + "\n";
    // Moved and created files name the file they came from as well; an edited one has only its own
    // name.
    QStringList written;
    for (const TWrittenFile& w : r.Written)
      switch (w.Kind) {
        case TWrittenFile::Edited:
          written << "  " + ShownName(w.Name);
          break;
        case TWrittenFile::Moved:
          written << "  " + tr("%1 (renamed or moved from %2)").arg(ShownName(w.Name), ShownName(w.From));
          break;
        case TWrittenFile::Created:
          written << "  " + tr("%1 (new, made from %2)").arg(ShownName(w.Name), ShownName(w.From));
          break;
      }
    if (!written.isEmpty()) text += tr("Written (%1):\n%2").arg(written.size()).arg(written.join('\n')) + "\n";
    if (!r.Failed.isEmpty()) text += tr("Failed (%1):\n%2").arg(r.Failed.size()).arg(NameList(r.Failed)) + "\n";
    if (!r.Unchanged.isEmpty())
      text += tr("Unchanged (%1):\n%2").arg(r.Unchanged.size()).arg(NameList(r.Unchanged)) + "\n";
    if (!r.ConditionFailed.isEmpty())
      text += tr("Not matching -if (%1):\n%2").arg(r.ConditionFailed.size()).arg(NameList(r.ConditionFailed)) + "\n";
    if (!r.Note.isEmpty()) text += CoreText(r.Note) + "\n";
    text += "\n" + tr("Output (%1 bytes):").arg(r.OutputBytes) + "\n";
    // The output is not held in the record: it is read from the history by id each time a run is
    // shown.
    text += QString::fromLocal8Bit(FHistory.ReadOutput(r.Id));
  }
  txtHistoryRun->setPlainText(text);
  UpdateActions();
}

// Decides from FCurrent and FRunAgain alone, so it has to follow each change of FCurrent. A run
// still marked as running can be copied or saved, but neither undone nor stripped of its backups.
void THistoryView::UpdateActions() {
  const bool hasRun = FCurrent.has_value();
  const bool ended = hasRun && FCurrent->State != TRunRecord::Running;
  const bool undone = hasRun && FCurrent->State == TRunRecord::Undone;
  const bool hasFailed = hasRun && !FCurrent->Failed.isEmpty();
  const bool wroteFiles = hasRun && !FCurrent->Written.isEmpty();
  // One file marked OwnBackup is enough. A run may have written files without such a mark; then
  // Undo can be enabled while deleting backups is not.
  const bool madeBackups =
      hasRun && std::any_of(FCurrent->Written.begin(), FCurrent->Written.end(), [](const TWrittenFile& w) { return w.OwnBackup; });
  actRunAgain->setEnabled(hasRun && FRunAgain);
  actRunAgainOnFailed->setEnabled(hasFailed && FRunAgain);
  actCopyCommand->setEnabled(hasRun);
  actSaveArgumentFile->setEnabled(hasRun);
  // True without a run as well, so that an empty view shows the ordinary tool tip; the missing run
  // already disables the action.
  const bool keptBackups = !hasRun || FCurrent->KeptBackups;
  actUndoRun->setEnabled(ended && !undone && wroteFiles && keptBackups);
  // Why not, said where the user looks before asking.
  actUndoRun->setToolTip(keptBackups ? tr("Put back what this run wrote")
                                     : Unbroken(tr("This run kept no backups (it ran with -overwrite_original), so "
                                                   "there is nothing to put back.")));
  actDeleteBackups->setEnabled(ended && !undone && madeBackups);
}

// Composes the command line again from the stored text, arguments and names. The details and Copy
// Command both use it, so what is copied is what is shown.
QString THistoryView::CommandOf(const TRunRecord& run) {
  TParameters parameters;
  parameters.Line = run.ParametersText;
  parameters.Arguments = run.Arguments;
  const TLaunch launch =
      run.Names.isEmpty() ? ComposeRun(run.Tool, parameters) : ComposeDroppedFiles(run.Tool, parameters, run.Names);
  return launch.CommandLine;
}

QString THistoryView::Title() const { return tr("Run History"); }

void THistoryView::RunAgain(bool failedOnly) {
  if (!FCurrent || !FRunAgain) return;
  QList<QByteArray> names;
  for (const QByteArray& n : failedOnly ? FCurrent->Failed : FCurrent->Names) names << TRunHistory::FullName(*FCurrent, n);
  // A rerun on failed files must not go on with an empty list. A full rerun may, because a run can
  // have been recorded without names.
  if (failedOnly && names.isEmpty()) return;
  FRunAgain(*FCurrent, names);
}

void THistoryView::CopyCommand() {
  if (FCurrent) QApplication::clipboard()->setText(CommandOf(*FCurrent));
}

void THistoryView::SaveArgumentFile() {
  if (!FCurrent) return;
  // The run's arguments and then its files, as ExifTool reads them with -@.
  QList<QByteArray> arguments;
  for (const QString& a : FCurrent->Arguments) arguments << a.toUtf8();
  // The files follow the arguments in one list, so the number in the message below counts both:
  // with three arguments, a failure at index 3 is the first file, reported as argument 4.
  for (const QByteArray& n : FCurrent->Names) arguments << NameForTool(TRunHistory::FullName(*FCurrent, n));
  QByteArray text;
  qsizetype failed = -1;
  QString reason;
  if (!EncodeArgumentFile(arguments, text, &failed, &reason)) {
    FDialogs.MessageBox(this, QMessageBox::Warning, tr("Save as Argument File"),
                        tr("ExifTool could not read argument %1 back from a file: %2.").arg(failed + 1).arg(reason),
                        QMessageBox::Ok);
    return;
  }
  // The folder is stored as bytes in the file system's encoding and is decoded for the dialog. Run
  // 12 in "/data" proposes "/data/run-12.args".
  QString path = QFile::decodeName(FCurrent->Folder) + tr("/run-%1.args", "a file name").arg(FCurrent->Id);
  if (!FDialogs.SaveFile(this, path, tr("Argument files (*.args);;All files (*)"))) return;
  try {
    WriteFileSafely(path.toStdString(), text.toStdString(), false);
  } catch (const EWriteError& error) {
    FDialogs.MessageBox(this, QMessageBox::Critical, tr("Save as Argument File"), WriteErrorText(error), QMessageBox::Ok);
  }
}

// A plain QWidget does not close on Escape as a QDialog does, so that is done here; other keys go
// on to the base class.
void THistoryView::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Cancel)) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

// Counts what the run wrote to word the question, lets the history do the undoing, and reports
// file by file. The history may still refuse the whole run, in which case the reason replaces the
// list.
void THistoryView::UndoRun() {
  if (!FCurrent) return;
  const qint64 id = FCurrent->Id;
  int fromBackups = 0, movedBack = 0, removed = 0;
  // Whatever is neither edited nor moved counts as made by the run. Five edited and two moved
  // files give two points in the question; a count of zero gives none.
  for (const TWrittenFile& w : FCurrent->Written)
    (w.Kind == TWrittenFile::Edited ? fromBackups : w.Kind == TWrittenFile::Moved ? movedBack : removed)++;
  QStringList parts;
  if (fromBackups) parts << tr("put back %n files from the backups ExifTool kept", nullptr, fromBackups);
  if (movedBack) parts << tr("move %n renamed or moved files back", nullptr, movedBack);
  if (removed) parts << tr("remove %n files the run made", nullptr, removed);
  QString question = tr("Undo run %1?").arg(id) + "\n";
  for (const QString& part : parts) question += "\n\u2022 " + part;
  question += "\n\n" + tr("A file changed since the run is left as it is.");
  // A run without backups is refused at once, without asking first.
  if (FCurrent->KeptBackups &&
      FDialogs.MessageBox(this, QMessageBox::Question, tr("Undo This Run"), question, QMessageBox::Yes | QMessageBox::No) !=
          QMessageBox::Yes)
    return;
  // Declared outside the block, so that the wait cursor is gone before the message box opens while
  // the report lives on.
  TUndoReport report;
  {
    const TWaitCursor wait;  // thousands of files take seconds
    report = FHistory.Undo(id);
  }
  QString text;
  if (!report.Refused.isEmpty()) {
    text = Unbroken(tr("Run %1 was not undone: %2.").arg(id).arg(CoreText(report.Refused)));
  } else {
    // %n is the number of files in the report and %1 those put back: with five files and two left
    // alone, it says 3 of 5.
    text = tr("%1 of %n files put back as they were before run %2.", nullptr, static_cast<int>(report.Files.size()))
               .arg(report.RestoredCount())
               .arg(id);
    // A file left alone is listed with its reason; one put back gets a line only when the report
    // says how it was done.
    for (const TUndoReport::TFile& f : report.Files)
      if (!f.Restored)
        text += "\n" + tr("%1 was left as it is: %2.").arg(ShownName(f.Name), CoreText(f.Reason));
      else if (!f.Done.isEmpty())
        text += "\n" + tr("%1: %2.", "a file and how it was put back").arg(ShownName(f.Name), f.Done);
  }
  // Before the message, so that list and buttons already show the new state behind it. The text is
  // complete by then and does not depend on FCurrent.
  Refresh();
  // A single file left alone is enough to make this a warning, even when the run as a whole was
  // not refused.
  FDialogs.MessageBox(this, report.Refused.isEmpty() && report.RefusedCount() == 0 ? QMessageBox::Information : QMessageBox::Warning,
                      tr("Undo This Run"), text, QMessageBox::Ok);
}

// Always asks first, since without the backups the run cannot be undone. Anything but Yes leaves
// the history untouched.
void THistoryView::DeleteBackups() {
  if (!FCurrent) return;
  const qint64 id = FCurrent->Id;
  if (FDialogs.MessageBox(this, QMessageBox::Question, tr("Delete Backups of This Run"),
                          tr("Delete the backups (_original) that run %1 made? The run can then no longer be undone.")
                              .arg(id),
                          QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
    return;
  TDeleteBackupsReport report;
  {
    const TWaitCursor wait;
    report = FHistory.DeleteBackups(id);
  }
  // A refusal replaces the count and the size freed, which are written in the user's number
  // format.
  QString text = report.Refused.isEmpty()
                     ? tr("%n backups deleted, %1 freed.", nullptr, static_cast<int>(report.Deleted))
                           .arg(QLocale().formattedDataSize(report.BytesFreed))
                     : tr("No backups deleted: %1.").arg(CoreText(report.Refused));
  // Added whether or not the request was refused, one line for each entry the report lists as
  // kept.
  for (const QString& kept : report.Kept) text += "\n" + tr("Kept %1.").arg(kept);
  // Renews FCurrent, and with it the actions, from what the history now records about the run.
  Refresh();
  FDialogs.MessageBox(this, QMessageBox::Information, tr("Delete Backups of This Run"), text, QMessageBox::Ok);
}

}  // namespace corvane
