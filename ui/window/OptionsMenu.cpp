/*
 * Builds the Options menu and turns its choices into changes of the shared program options.
 * Handlers write to the options object, and marks and captions are copied back from it whenever a
 * menu is about to open. That matters at start, since the window builds this menu before it loads
 * the settings. Switching off the kept tool, or storing a tool path, also closes the kept
 * ExifTool, so that it does not outlive the setting it was started under.
 */
#include "ui/window/OptionsMenu.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMenu>

#include "exec/KeptExifTool.h"
#include "exec/ParallelRun.h"
#include "exec/VeskUtils.h"
#include "options/Options.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/dialogs/InputQuery.h"
#include "ui/widgets/Actions.h"

namespace corvane {

namespace {
// A number chosen by hand is keyed by its first digit that no other entry of the menu
// takes; one made only of taken digits goes without a key rather than share one.
QString KeyedNumber(int value, const QMenu& menu, const QAction* self) {
  // The keys of the other visible entries. The entry being named is left out, or its own digit
  // from the last opening would count as taken.
  QString taken;
  for (const QAction* a : menu.actions())
    if (a != self && a->isVisible()) {
      const QKeySequence key = QKeySequence::mnemonic(a->text());
      if (!key.isEmpty()) taken += QChar(key[0].key());
    }
  QString number = QString::number(value);
  // With 1, 2, 4, 8 and 6 (from 16) taken, 32 becomes "&32", 10 becomes "1&0" and 24 stays plain.
  // A minus sign is no digit and is passed over.
  for (qsizetype i = 0; i < number.size(); ++i)
    if (number[i].isDigit() && !taken.contains(number[i])) return number.insert(i, u'&');
  return number;
}
}  // namespace

// The options and the kept tool are held by reference, so both must live for as long as an entry
// can be chosen.
TOptionsMenu::TOptionsMenu(TProgramOptions& options, TKeptExifTool& keptTool, IDialogs& dialogs, QWidget* window)
    : QObject(window), FOptions(options), FKeptTool(keptTool), FDialogs(dialogs), FWindow(window) {
  // Makes a checkable entry for one bool option, given as a pointer to member. A choice flips the
  // stored option rather than copying the check mark, and the optional follow-up runs after the
  // flip, so it sees the new value.
  const auto toggle = [this](const char* name, const QString& caption, bool TProgramOptions::*option,
                             std::function<void()> then = {}) {
    QAction* action = MakeAction(this, name, caption, {}, -1, [this, option, then] {
      FOptions.*option = !(FOptions.*option);
      if (then) then();
    });
    action->setCheckable(true);
    return action;
  };
  mnuOptionsProgramLocation = MakeAction(this, "mnuOptionsProgramLocation", tr("&ExifTool Location..."), {}, -1,
                                         [this] { ChooseProgramLocation(); });
  mnuOptionsCaptureConsoleOutput =
      toggle("mnuOptionsCaptureConsoleOutput", tr("&Capture Console Output"), &TProgramOptions::CaptureConsoleOutput);
  mnuOptionsShowProgress = toggle("mnuOptionsShowProgress", tr("Show &Progress"), &TProgramOptions::ShowProgress);
  mnuOptionsShowProgress->setToolTip(tr("Captured runs show how far ExifTool is, file by file"));
  mnuOptionsKeepExifToolRunning =
      toggle("mnuOptionsKeepExifToolRunning", tr("&Keep ExifTool Running"), &TProgramOptions::KeepExifToolRunning, [this] {
        if (!FOptions.KeepExifToolRunning) FKeptTool.Close();
      });
  mnuOptionsMassWrite = MakeAction(this, "mnuOptionsMassWrite", tr("Ask Before &Writing to More Than..."),
                                   tr("A run that writes to more files than this asks first; 0 never asks"), -1,
                                   [this] { ChooseMassWriteThreshold(); });
  mnuOptionsSaveSettings = toggle("mnuOptionsSaveSettings", tr("&Save Sets On Exit"), &TProgramOptions::SaveSetsOnExit);
  // Must exist before the first ParallelChoice, which puts its entry in this group. The group is
  // exclusive, so at most one number is checked.
  FParallelGroup = new QActionGroup(this);
  mnuOptionsParallelRuns = MakeMenu(window, "mnuOptionsParallelRuns", tr("Parallel &Runs"),
                                    {ParallelChoice(0), ParallelChoice(1), nullptr, ParallelChoice(2), ParallelChoice(4),
                                     ParallelChoice(8), ParallelChoice(16)});
  FParallelOther = ParallelChoice(-1);
  mnuOptionsParallelRuns->addAction(FParallelOther);
  mnuOptionsParallelRuns->menuAction()->setObjectName("mnuOptionsParallelRunsMenu");
  mnuOptionsParallelRuns->menuAction()->setToolTip(
      tr("A run on %1 files or more is shared among this many ExifTool processes").arg(kParallelThreshold));
  mnuOptions = MakeMenu(window, "mnuOptions", tr("&Options"),
                        {mnuOptionsProgramLocation, mnuOptionsCaptureConsoleOutput, mnuOptionsShowProgress,
                         mnuOptionsKeepExifToolRunning, mnuOptionsParallelRuns->menuAction(), mnuOptionsMassWrite, nullptr,
                         mnuOptionsSaveSettings});
  // Opening either menu refreshes both, so options changed elsewhere, as by loading the settings,
  // show without a signal of their own.
  connect(mnuOptions, &QMenu::aboutToShow, this, &TOptionsMenu::UpdateChecks);
  connect(mnuOptionsParallelRuns, &QMenu::aboutToShow, this, &TOptionsMenu::UpdateChecks);
}

// Makes one entry of the parallel runs menu: 0 is automatic, a positive value stands for itself,
// and a negative one for the number set by hand.
QAction* TOptionsMenu::ParallelChoice(int value) {
  // The last digit is the key: 16 leaves the 1 to the single process. The entry for a
  // number set by hand is named as the menu opens.
  QString number = QString::number(value);
  if (value > 1) number.insert(number.size() - 1, u'&');
  const QString caption = value == 0   ? tr("&Auto (one per core: %1)").arg(ParallelWorkers(0))
                          : value == 1 ? tr("&1 (one ExifTool process)")
                          : value > 1  ? number
                                       : QString();
  // UpdateChecks finds the entry by this name, so the two spellings must stay alike: 4 gives
  // "mnuOptionsParallel4".
  const QByteArray name = value < 0 ? "mnuOptionsParallelOther" : "mnuOptionsParallel" + QByteArray::number(value);
  QAction* action = MakeAction(this, name.constData(), caption, {}, -1, [this, value] {
    // The entry for a number set by hand holds that number in its data.
    FOptions.ParallelRuns = value >= 0 ? value : FParallelOther->data().toInt();
  });
  action->setCheckable(true);
  action->setActionGroup(FParallelGroup);
  if (value < 0) action->setVisible(false);
  return action;
}

// With 4 stored, the listed 4 is checked and the extra entry hidden. With 3 stored nothing listed
// matches, so the extra entry appears as "&3", checked.
void TOptionsMenu::UpdateChecks() {
  const int parallel = FOptions.ParallelRuns;
  bool listed = false;
  for (QAction* a : mnuOptionsParallelRuns->actions()) {
    if (a == FParallelOther || a->isSeparator()) continue;
    const bool mine = a->objectName() == "mnuOptionsParallel" + QString::number(parallel);
    a->setChecked(mine);
    listed = listed || mine;
  }
  FParallelOther->setVisible(!listed);
  // Choosing this entry writes its data back to the option, so the number set by hand survives the
  // click.
  FParallelOther->setData(parallel);
  FParallelOther->setText(KeyedNumber(parallel, *mnuOptionsParallelRuns, FParallelOther));
  FParallelOther->setChecked(!listed);
  mnuOptionsCaptureConsoleOutput->setChecked(FOptions.CaptureConsoleOutput);
  mnuOptionsShowProgress->setChecked(FOptions.ShowProgress);
  mnuOptionsKeepExifToolRunning->setChecked(FOptions.KeepExifToolRunning);
  mnuOptionsSaveSettings->setChecked(FOptions.SaveSetsOnExit);
  mnuOptionsMassWrite->setText(FOptions.MassWriteThreshold > 0
                                   ? tr("Ask Before &Writing to More Than %1 Files...").arg(FOptions.MassWriteThreshold)
                                   : tr("Ask Before &Writing to Many Files (Off)..."));
}

void TOptionsMenu::ChooseMassWriteThreshold() {
  TInputQueryDialog query(tr("Ask Before Writing"), tr("Ask before a run writes to more files than (0: never ask):"),
                          QString::number(FOptions.MassWriteThreshold), FWindow);
  if (FDialogs.ExecDialog(query) != QDialog::Accepted) return;
  // toInt gives 0 for empty, non-numeric or overflowing text, and 0 means never ask; only this
  // flag tells such input from a typed 0.
  bool ok = false;
  const int files = query.Text().trimmed().toInt(&ok);
  // A negative number parses but is refused too. The old threshold stays, and the question is not
  // put again.
  if (!ok || files < 0) {
    FDialogs.MessageBox(FWindow, QMessageBox::Warning, tr("Ask Before Writing"),
                        tr("\"%1\" is no number of files: give 0 or more.").arg(query.Text()), QMessageBox::Ok);
    return;
  }
  FOptions.MassWriteThreshold = files;
}

void TOptionsMenu::ChooseProgramLocation() {
  QString path = QString::fromStdString(FOptions.GetProgramPath());
#ifdef Q_OS_WIN
  const QString filter = tr("Program files (*.exe);;All files (*.*)");
#else
  const QString filter = tr("All files (*)");
#endif
  // The current path goes in and the pick comes back in the same variable; on cancel nothing
  // changes.
  if (!FDialogs.OpenFile(FWindow, path, filter)) return;
  // Asked before it is stored, so that a wrong pick shows now and not at the next run.
  QString version, whyNot;
  if (CheckExifTool(path, version, whyNot)) {
    FOptions.SetProgramPath(path.toStdString());
    // The next run starts the tool chosen now.
    FKeptTool.Close();
    FDialogs.MessageBox(FWindow, QMessageBox::Information, tr("ExifTool Location"),
                        tr("ExifTool %1\n\n%2").arg(version, path), QMessageBox::Ok);
    return;
  }
  const auto answer =
      FDialogs.MessageBox(FWindow, QMessageBox::Warning, tr("ExifTool Location"),
                          tr("%1\n\nis not ExifTool: %2.\n\nUse it all the same?").arg(path, whyNot),
                          QMessageBox::Yes | QMessageBox::No);
  // Any answer but Yes keeps the old path and leaves the kept tool alone.
  if (answer != QMessageBox::Yes) return;
  FOptions.SetProgramPath(path.toStdString());
  // A path taken despite the failed check needs this as well, or the tool kept from the old path
  // could go on serving runs.
  FKeptTool.Close();
}

}  // namespace corvane
