/*
 * Turns the document's selection into runs of a tool and into previews of the command. A run
 * started from the selection asks its values first, then waits for its turn in FRunQueue, where
 * the command is composed, confirmed and handed to RunProgram, which starts it, records it in the
 * history and reports its end. FRunDepth counts the captured and own runs that are under way,
 * keeps Stop enabled and tells when a pending close may go on. Each FRunQueue.Started needs its
 * Ended and each RunBegins its RunEnds, in that order, also when a run fails.
 */
#include "ui/run/RunController.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QSet>
#include <QTimer>
#include <QUrl>

#include "exec/CapturedRun.h"
#include "exec/KeptExifTool.h"
#include "exec/ParallelCapture.h"
#include "exec/OutputWatch.h"
#include "exec/RunSummary.h"
#include "exec/ToolArguments.h"
#include "exec/VeskShellUtils.h"
#include "exec/VeskUtils.h"
#include "options/Options.h"
#include "platform/ProgramFile.h"
#include "platform/TextUtils.h"
#include "app/RunHistory.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/document/DocumentController.h"
#include "ui/run/ChangePreview.h"
#include "ui/run/HistoryView.h"
#include "ui/run/RunRecording.h"
#include "ui/run/RunConsole.h"
#include "ui/run/RunTargets.h"
#include "ui/run/ToolChoice.h"
#include "ui/run/ValuesForm.h"
#include "ui/widgets/Actions.h"

namespace corvane {

namespace {
QString ParameterLine(const TFileContainer& c) { return QString::fromStdString(c.GetParameterLine()); }

// The arguments as a preview shows them under the line.
QString ArgumentsBlock(const TParameters& p) {
  if (!p.ErrorText.isEmpty()) return TRunController::tr("Cannot be run: %1.").arg(p.ErrorText);
  if (p.Arguments.isEmpty()) return TRunController::tr("Arguments: none.");
  return TRunController::tr("Arguments (%1), one per line between [ and ]:\n%2")
      .arg(p.Arguments.size())
      .arg(FormatArgumentList(p.Arguments));
}

// The sets keep the order of the selection. Line breaks in a set's text become spaces, so each set
// is handed on as one line.
QList<TNamedParameters> SelectedSets(const TFileContainer& c) {
  QList<TNamedParameters> sets;
  for (int i = 0; i < c.UserSetCount(); ++i) {
    const TParameterSet* set = c.GetUserSet(i);
    sets.append({QString::fromStdString(set->Name), QString::fromStdString(LineBreaksToSpaces(set->Parameters))});
  }
  return sets;
}
// The parameter part of the launch's text without the names that Compose put after it.
QString ParametersWithoutNames(const TLaunch& launch) {
  const QString& text = launch.ParametersText;
  if (launch.Names.isEmpty()) return text;
  // Rebuilds the tail that the names make in the text, byte for byte: for a.jpg and b.jpg it is a
  // space, then "a.jpg" "b.jpg" with a space after each closing quote. Text that ends otherwise is
  // not cut here, so a change in how names are written into ParametersText has to be followed
  // here.
  QString dropped = QStringLiteral(" ");
  for (const QByteArray& n : launch.Names) dropped += u'"' + ShownName(n) + QStringLiteral("\" ");
  if (text.endsWith(dropped)) return text.chopped(dropped.size());
  // A single name may also stand at the end with no space after its quote. When neither form
  // matches, the text is returned whole and the names simply stay visible in it.
  const QString folder = QStringLiteral(" \"") + ShownName(launch.Names[0]) + u'"';
  if (launch.Names.size() == 1 && text.endsWith(folder)) return text.chopped(folder.size());
  return text;
}

// The folder part of a name, found in its bytes without asking the disk: "/a/b/" gives "/a", "/a"
// gives "/", and "a.jpg" gives ".". An empty name gives "." as well.
QByteArray ParentFolder(QByteArray name) {
  // A backslash separates folders only in the Windows style; elsewhere it may be an ordinary
  // character of a name.
  auto separator = [](char c) { return c == '/' || (kPlatformSplitStyle == TSplitStyle::Windows && c == '\\'); };
  while (name.size() > 1 && separator(name.back())) name.chop(1);
  // The scan ends at -1 when there is no separator, and at 0 when the only one is the root's,
  // which must be kept or the result would be empty.
  qsizetype at = name.size() - 1;
  while (at >= 0 && !separator(name[at])) --at;
  if (at < 0) return ".";
  return at == 0 ? name.left(1) : name.left(at);
}

// "1 file" and "%n files" apart, so that each language has its own word for one.
QString Counted(qsizetype n, const char* one, const char* many) {
  // Zero takes the plural text. tr() counts in int, hence the cast.
  return n == 1 ? TRunController::tr(one) : TRunController::tr(many, nullptr, static_cast<int>(n));
}

// What the run is on, in words: "no files", "the folder /a", "3 files in /a".
QString NamesInWords(const QList<QByteArray>& names) {
  // For /a/1.jpg, /a/2.jpg and /b/3.jpg this gives "3 files in /a and 1 other folder". The folder
  // named is that of the first name; the others are only counted.
  if (names.isEmpty()) return TRunController::tr("no files");
  auto isFolder = [](const QByteArray& n) { return QFileInfo(QFile::decodeName(n)).isDir(); };
  if (names.size() == 1)
    return (isFolder(names[0]) ? TRunController::tr("the folder %1") : TRunController::tr("the file %1"))
        .arg(ShownName(names[0]));
  qsizetype folders = 0;
  QSet<QByteArray> parents;
  for (const QByteArray& n : names) {
    // What is a folder is asked of the disk, so a name that no longer exists counts as a file.
    if (isFolder(n)) ++folders;
    parents.insert(ParentFolder(n));
  }
  const qsizetype files = names.size() - folders;
  const QString fileCount = Counted(files, QT_TRANSLATE_NOOP("corvane::TRunController", "1 file"), QT_TRANSLATE_N_NOOP("corvane::TRunController", "%n files"));
  const QString folderCount = Counted(folders, QT_TRANSLATE_NOOP("corvane::TRunController", "1 folder"), QT_TRANSLATE_N_NOOP("corvane::TRunController", "%n folders"));
  const QString what = files == 0     ? folderCount
                       : folders == 0 ? fileCount
                                      : TRunController::tr("%1 and %2", "files and folders").arg(fileCount, folderCount);
  const QString where = ShownName(ParentFolder(names[0]));
  if (parents.size() == 1) return TRunController::tr("%1 in %2", "files in a folder").arg(what, where);
  return TRunController::tr("%1 in %2 and %3", "files in a folder and in others")
      .arg(what, where, Counted(parents.size() - 1, QT_TRANSLATE_NOOP("corvane::TRunController", "1 other folder"), QT_TRANSLATE_N_NOOP("corvane::TRunController", "%n other folders")));
}

// The command as the full preview shows it, with what it runs on in words.
QString CommandInWords(const TLaunch& launch) {
  // The names are taken out of the parameters because they follow in words. Without parameters no
  // second space is left after the program's quote.
  const QString parameters = ParametersWithoutNames(launch).trimmed();
  return u'"' + launch.Program + u'"' + (parameters.isEmpty() ? QString() : u' ' + parameters) +
         QStringLiteral(" \u2014 ") + NamesInWords(launch.Names);
}

// Each note before a run is a line of its own, so none runs into the next.
QString OwnLine(const QString& text) {
  // Empty text stays empty instead of becoming a blank line, so callers can add notes without
  // testing them first.
  const QString trimmed = text.trimmed();
  return trimmed.isEmpty() ? QString() : trimmed + u'\n';
}

// ExifTool given no file says only "No file specified": the user learns how to give it some.
QString NoFilesHint(const TLaunch& launch, const TRunOutcome& outcome, const TOutputSpool* spool) {
  constexpr qint64 kSmallOutput = 64 * 1024;
  // The size is tested before ReadAll, so a long output is never loaded just to look for a short
  // message in it.
  if (!launch.Names.isEmpty() || outcome.Stopped || !spool || spool->Size() > kSmallOutput) return QString();
  // With no tag named either, it prints its usage instead, and ends well.
  const QByteArray said = spool->ReadAll();
  const bool noFile = outcome.ExitCode == 1 && said.contains("No file specified");
  const bool usage = outcome.ExitCode == 0 && said.contains("Syntax:  exiftool [OPTIONS] FILE");
  if (!noFile && !usage) return QString();
  return TRunController::tr(
      "\nExifTool was given no files: drop photos or folders on the window, or use Choose Files & Run... or "
      "Browse Folder & Run... in the Run menu.");
}
}  // namespace

// The window is the QObject parent, so the controller is deleted with it. The document, options,
// console, dialogs and shell are held by reference and must outlive the controller.
TRunController::TRunController(TDocumentController& doc, TProgramOptions& options, IRunConsole& console,
                               IDialogs& dialogs, IShell& shell, QWidget* window, const QString& historyFolder)
    : QObject(window),
      FDoc(doc),
      FOptions(options),
      FConsole(console),
      FDialogs(dialogs),
      FShell(shell),
      FWindow(window),
      FKeptTool(std::make_unique<TKeptExifTool>()),
      FToolChoice(std::make_unique<TToolChoice>(doc, options, dialogs, window)),
      FHistory(std::make_unique<TRunHistory>(historyFolder)) {
  actRun = MakeAction(this, "actRun", tr("&Run"), tr("Run With Selected Parameters"), 5, [this] { RunOn({}, {}); });
  actRunWithoutParams =
      MakeAction(this, "actRunWithoutParams", tr("Run &Without Parameters"), "", -1, [this] { RunWithoutParameters(); });
  actPreviewParams = MakeAction(this, "actPreviewParams", tr("&Preview Parameters"), tr("Preview Parameters"), -1,
                                [this] { PreviewParameters(); });
  actPreviewFullCmdLine = MakeAction(this, "actPreviewFullCmdLine", tr("Preview Full Command &Line"), "", -1,
                                     [this] { PreviewFullCommandLine(); });
  actRunStop = MakeAction(this, "actRunStop", tr("&Stop"), tr("Stop the running program"), 11, [this] { Stop(); });
  actRunShowResults = MakeAction(this, "actRunShowResults", tr("Show Results as &Table"),
                                 tr("Read runs without JSON or CSV output get -j and fill the Results table"), -1,
                                 [this] { FOptions.ShowResultsTable = actRunShowResults->isChecked(); });
  // An action must be checkable before setChecked has any effect, so the order of these two lines
  // matters.
  actRunShowResults->setCheckable(true);
  actRunShowResults->setChecked(FOptions.ShowResultsTable);
  actRunHistory = MakeAction(this, "actRunHistory", tr("&History..."), tr("Past runs: run again, undo"), -1, [this] { ShowHistory(); });
  actRun->setShortcut(Qt::Key_F5);
  actRunStop->setShortcut(Qt::Key_Escape);  // enabled only while a run goes
  actRunStop->setEnabled(false);
  // Both helpers are made before the menu, which takes its actions from them.
  FTargets = new TRunTargets(*this, options, dialogs, shell, window);
  FChangePreview = new TChangePreview(*this, options, console, dialogs, shell, window);
  pmnuRun = MakeMenu(window, "pmnuRun", QString(),
                     {actRun, actRunWithoutParams, nullptr, FTargets->actRunBrowseFolder, FTargets->actRunChooseFiles,
                      FTargets->actRunAgain, nullptr, actRunShowResults, nullptr, FChangePreview->actPreviewChanges,
                      FChangePreview->actPreviewChangesInFolder, actPreviewParams, actPreviewFullCmdLine, nullptr,
                      actRunHistory, nullptr, actRunStop});
  pmnuRun->setDefaultAction(actRun);
}

// Defined here, where the types that the unique_ptr members delete are complete.
TRunController::~TRunController() = default;

// Index of the preset whose sets are the selected ones in the same order, or -1. A selection of A,
// B does not match a preset of B, A.
int TRunController::SelectionPreset() const {
  const TFileContainer& c = FDoc.Container();
  // Without this an empty preset would match an empty selection.
  if (c.UserSetCount() == 0) return -1;
  auto isSelection = [&c](int p) {
    const TBasicParameterSetList& sets = c.GetPreset(p)->Sets;
    // Equal counts rule out a preset that only begins like the selection, and keep the index below
    // valid for both lists.
    if (sets.Count() != c.UserSetCount()) return false;
    for (int i = 0; i < sets.Count(); ++i)
      if (sets.GetItem(i) != c.GetUserSet(i)) return false;
    return true;
  };
  // The preset loaded wins over another one of the same sets.
  int preset = CurrentPreset ? CurrentPreset() : -1;
  // CurrentPreset may be unset, and its index may be out of range or belong to a preset whose sets
  // are no longer the selected ones. In those cases the first matching preset is taken.
  if (!c.IsValidPresetIndex(preset) || !isSelection(preset)) {
    preset = -1;
    for (int p = 0; p < c.PresetCount() && preset < 0; ++p)
      if (isSelection(p)) preset = p;
  }
  return preset;
}

// The label a run gets in the history: the preset's name when the selection is one, otherwise the
// names of the sets, and empty when nothing is selected.
QString TRunController::SelectionWhat() const {
  const TFileContainer& c = FDoc.Container();
  if (c.UserSetCount() == 0) return QString();
  if (const int preset = SelectionPreset(); preset >= 0)
    return TRunRecord::WhatOfPreset(QString::fromStdString(c.GetPreset(preset)->Name));
  QStringList sets;
  for (int i = 0; i < c.UserSetCount(); ++i) sets << QString::fromStdString(c.GetUserSet(i)->Name);
  return TRunRecord::WhatOfSets(sets);
}

// Built from the GUIDs in the order of selection, so renaming a set leaves the key as it was.
QString TRunController::SelectionKey() const {
  QStringList guids;
  for (int i = 0; i < FDoc.Container().UserSetCount(); ++i)
    guids << QString::fromStdString(FDoc.Container().GetUserSet(i)->GUID);
  return RunValuesKey(guids);
}

// The history gets a way to ask the tool rather than the answer. An empty string stands for a
// check that failed. The lambda refers to tool by reference, so it must not be kept beyond this
// call.
QString TRunController::ToolVersion(const QString& tool) {
  // The window goes on painting meanwhile.
  return FHistory->ToolVersion(tool, [&] {
    QString said, whyNot;
    return CheckExifTool(tool, said, whyNot, 15000, true) ? said : QString();
  });
}

// Previews and runs both get their parameters here, which keeps what a preview shows in step with
// what a run is given.
TParameters TRunController::SelectionParameters(const TRunValues& values) const {
  return SplitWithValues(ParameterLine(FDoc.Container()), SelectedSets(FDoc.Container()), values);
}

// False means there is to be no run and no preview; callers then return without touching the
// console or the queue.
bool TRunController::AskValues(TRunValues& values) {
  return AskRunValues(FDoc.Container(), FOptions, FDialogs, FShell, FWindow, values);
}

// The flag is set before Stop, because the end of a run is what looks at it: RunProgram or
// OwnRunEnds posts Unwound once FRunDepth is back at 0.
void TRunController::StopForClose() {
  // The runs unwind first; the close comes back when the outermost one has ended.
  FClosePending = true;
  Stop();
}

// The function may be called long after the caller has returned, so whatever it uses must be
// captured by value.
void TRunController::RequestRun(const std::function<void()>& run) {
  // The running tool's output stays whole: the new run waits for its end, which the
  // status area says.
  FRunQueue.Request(run);
  // Read after Request, so that a run just put in the queue is counted.
  FConsole.SetWaiting(FRunQueue.Waiting());
}

// Works on a launch already composed and confirmed, and does not wait for a turn itself. It
// returns early, before FRunQueue.Started, when there is no tool or the command cannot be run.
void TRunController::RunProgram(const TLaunch& request, const QString& header) {
  // This run may have just left the queue, so the number shown is brought up to date.
  FConsole.SetWaiting(FRunQueue.Waiting());
  FConsole.Clear();
  // An empty program is how ComposeLaunch and RunWithoutParameters say that no tool is known.
  if (request.Program.isEmpty()) {
    const QString tool = ToolFileName();
    FConsole.Show(tr("Select location of %1 under Options menu, then try again.\n\n"
                     "You can also put %1 to the same folder as Corvane.")
                      .arg(tool));
    return;
  }
  // A copy, since the JSON switch and the placing of names change the launch.
  TLaunch launch = request;
  // JSON is added only to captured runs, as the table is filled from output that Corvane reads
  // itself.
  QString note;
  if (FOptions.ShowResultsTable && FOptions.CaptureConsoleOutput && launch.ErrorText.isEmpty())
    AddJsonOutput(launch, note);
  // Kept in the history from here: ExifTool lists what failed into the run's files.
  std::optional<TRecordedRun> recorded;
  // A launch that could not be composed leaves no entry in the history.
  if (launch.ErrorText.isEmpty()) {
    const QString version = ToolVersion(launch.Program);
    recorded.emplace(FHistory.get(), launch, SelectionWhat(), version);
  }
  QString problem = launch.ErrorText;
  if (problem.isEmpty()) PlaceNames(launch, problem);
  if (!problem.isEmpty()) {
    // A run whose names could not be placed is already recorded, so its entry is closed as not
    // started, with no output.
    if (recorded) recorded->Finish(TRunOutcome{}, false, nullptr);
    FConsole.Append(OwnLine(header) + tr("Not started: %1.").arg(problem));
    return;
  }
  // A big batch is shared among several ExifTool processes; the plan asks ExifTool
  // which files the run selects.
  const bool progress = FOptions.ShowProgress;
  // Planned from the same command that runs below, progress switch included. Without capture the
  // plan stays empty and a single process is started.
  TParallelPlan plan;
  if (FOptions.CaptureConsoleOutput)
    plan = PlanParallelRun(progress ? WithProgressSwitch(launch) : launch, ParallelWorkers(FOptions.ParallelRuns));
  QString lines = OwnLine(header) + OwnLine(note);
  if (launch.NamesInFile > 0 && !plan.Listing)
    lines += OwnLine(tr("%n name(s) passed through an argument file. ", nullptr, static_cast<int>(launch.NamesInFile)));
  FConsole.Append(lines + OwnLine(plan.Note) + tr("Starting program...") + "\n" + CommandInWords(launch) + "\n\n");
  FConsole.Flush();
  QCoreApplication::processEvents();

  bool ok;
  QString errorText;
  TRunOutcome outcome, kept;  // kept: what the history records
  // The console holds a pointer to this watch's parser and a function that refers to the watch, so
  // it must live until RunEnds below.
  TOutputWatch watch(FConsole.Output());
  if (FOptions.CaptureConsoleOutput) {
    // The queue is told first, so that runs requested from the event loop during this one wait.
    // The depth is a count because runs can nest.
    FRunQueue.Started();
    ++FRunDepth;
    actRunStop->setEnabled(FRunDepth > 0);
    FConsole.RunBegins(&watch.Parser(), [&watch] { watch.Poll(); });
    watch.OnBegin = [this, progress](const std::shared_ptr<TOutputSpool>& spool) {
      FConsole.ToolOutputBegins(spool, progress);
    };
    const TLaunch toRun = progress ? WithProgressSwitch(launch) : launch;
    // Only the single-process path may use the kept ExifTool. plan.Note was read above, before the
    // plan is moved away here.
    ok = plan.Listing ? RunParallelCaptured(toRun, std::move(plan), watch, errorText, &outcome)
                      : RunCapturedTool(toRun, watch, errorText, &outcome,
                                        FOptions.KeepExifToolRunning ? FKeptTool.get() : nullptr);
    FConsole.RunEnds(&watch.Parser());
    --FRunDepth;
    // Stop stays enabled while an outer run is still going.
    actRunStop->setEnabled(FRunDepth > 0);
  } else {
    ok = RunProcess(launch, true, &kept.ExitCode);
    errorText = LastErrorText();
  }
  if (FOptions.CaptureConsoleOutput) kept = outcome;
  // recorded is set whenever this line is reached: it is left empty only for a launch with an
  // error text, which has returned above.
  recorded->Finish(kept, ok, watch.Spool().get(),
                   FOptions.CaptureConsoleOutput ? QString()
                                                 : tr("Run without Capture Console Output: its output went to the "
                                                      "terminal Corvane was started from and is not kept."));
  if (FHistoryView) FHistoryView->Refresh();
  if (!ok)
    FConsole.Append(tr("Launch failed (%1)").arg(errorText) + "\n\n" + launch.CommandLine);
  else
    FConsole.Append("\n\n" + ClosingLines(outcome, watch.Parser(), watch.Spool().get()) +
                    NoFilesHint(launch, outcome, watch.Spool().get()));
  // What kept this run from the history whole (a full disk, a damaged history) is said
  // once, here, unless the History window said it.
  if (const QString warning = FHistory->TakeWarning(); !warning.isEmpty()) FConsole.Append("\n\n" + warning);
  // Last of all, after the closing lines and the warning, because the next run clears the console.
  if (FOptions.CaptureConsoleOutput) FRunQueue.Ended();
  // A close asked for during the run comes back once the last run has unwound.
  if (FClosePending && FRunDepth == 0) QTimer::singleShot(0, this, &TRunController::Unwound);
}

// The window is made once and kept; later calls only read the history again and bring it to the
// front.
void TRunController::ShowHistory() {
  if (!FHistoryView) {
    // A window of its own beside the main one; a run again is a run of this window.
    auto runAgain = [this](const TRunRecord& run, const QList<QByteArray>& names) {
      // Built from the record, not from the present selection, so the run repeats what was run
      // then.
      TParameters parameters;
      parameters.Line = run.ParametersText;
      parameters.Arguments = run.Arguments;
      // Captures by value, since the record and the names belong to the history window's call and
      // the run may start later.
      RequestRun([=, this] {
        const TLaunch launch =
            names.isEmpty() ? ComposeRun(run.Tool, parameters) : ComposeDroppedFiles(run.Tool, parameters, names);
        // Run again on many files asks as a new run does; "don't ask" holds for what ran.
        if (!FChangePreview->MayRun(launch, "history:" + run.What, run.OfPreset())) return;
        RunProgram(launch, QString());
      });
    };
    FHistoryView = new THistoryView(*FHistory, FDialogs, runAgain, FWindow);
    // Gives the widget a window of its own while FWindow remains its parent and still deletes it.
    FHistoryView->setWindowFlag(Qt::Window);
    FHistoryView->PlaceOver(FWindow);
    FHistoryView->show();
    FHistoryView->PlaceOver(FWindow);  // again with its frame, now that it has one
  } else {
    FHistoryView->Refresh();
  }
  FHistoryView->show();
  FHistoryView->raise();
}

// False means that no tool was chosen and nothing is to be run. True still leaves two cases to the
// caller: an empty Program when no tool is known, and an ErrorText when the command cannot be run.
bool TRunController::ComposeLaunch(const TRunTarget& target, const TRunValues& values, TLaunch& launch) {
  QString tool;
  if (!FToolChoice->Choose(tool)) return false;
  // Clears whatever the caller passed in, so the empty-tool return hands back an empty launch.
  launch = TLaunch();
  if (tool.isEmpty()) return true;
  const TParameters parameters = SelectionParameters(values);
  switch (target.Kind) {
    case TRunTarget::Nothing:
      launch = ComposeRun(tool, parameters);
      break;
    case TRunTarget::Folder:
      // value(0) gives an empty name when the list is empty, where an index would be out of range.
      // The test below asks the disk too, so a folder whose real name holds the replacement
      // character is still accepted.
      launch = ComposeBrowseFolder(tool, parameters, target.Names.value(0));
      // The picker hands over text; a name that is not valid UTF-8 comes back
      // changed and would name another folder, or none.
      if (launch.ErrorText.isEmpty() && target.Picked.contains(QChar::ReplacementCharacter) &&
          !QFileInfo::exists(target.Picked))
        launch.ErrorText = tr(
                               "the folder \"%1\" cannot be passed exactly: its name is not valid UTF-8, and "
                               "the folder picker changed it; drop the folder on the window instead")
                               .arg(target.Picked);
      break;
    case TRunTarget::Files:
      launch = ComposeDroppedFiles(tool, parameters, target.Names);
      break;
  }
  return true;
}

// The values are asked at once, while the user is at the command. The tool, the parameters and the
// confirmation wait for the run's turn.
void TRunController::RunOn(const TRunTarget& target, const QString& header) {
  TRunValues values;
  if (!AskValues(values)) return;
  RequestRun([this, target, header, values] {
    TLaunch launch;
    if (!ComposeLaunch(target, values, launch)) return;
    // A run that rewrites many files asks first.
    if (!launch.Program.isEmpty() && launch.ErrorText.isEmpty() && !FChangePreview->MayRun(launch, SelectionKey(), SelectionPreset() >= 0))
      return;
    // Set only once the run is certain to go ahead, so a declined one leaves the key as it was.
    FConsole.SetResultsKey(SelectionKey());
    RunProgram(launch, header);
  });
}

// For a launch that is already composed: it asks no values or confirmation and does not queue, so
// the caller must have seen to these.
void TRunController::RunLaunch(const TLaunch& launch, const QString& header) {
  FConsole.SetResultsKey(SelectionKey());
  RunProgram(launch, header);
}

// For runs driven from outside RunProgram; each call needs one OwnRunEnds. They share one progress
// parser, so for two nested runs the console hears a single RunBegins, at the first, and a single
// RunEnds, at the last.
void TRunController::OwnRunBegins() {
  FRunQueue.Started();
  ++FRunDepth;
  actRunStop->setEnabled(true);
  if (FOwnRuns++ == 0) FConsole.RunBegins(&FOwnProgress, {});
}

// Closes in the same order as RunProgram: the depth and the console first, then the queue, then a
// pending close.
void TRunController::OwnRunEnds() {
  --FRunDepth;
  actRunStop->setEnabled(FRunDepth > 0);
  if (--FOwnRuns == 0) FConsole.RunEnds(&FOwnProgress);
  FRunQueue.Ended();
  if (FClosePending && FRunDepth == 0) QTimer::singleShot(0, this, &TRunController::Unwound);
}

void TRunController::RunWithoutParameters() {
  RequestRun([this] {
    QString tool;
    if (!FToolChoice->Choose(tool)) return;
    // The key of an empty selection, whatever is selected now, as this run uses none of it.
    FConsole.SetResultsKey(RunValuesKey({}));
    // With no tool known, the empty launch makes RunProgram tell the user where to set one.
    RunProgram(tool.isEmpty() ? TLaunch() : ComposeRun(tool, TParameters()), QString());
  });
}

void TRunController::PreviewParameters() {
  TRunValues values;
  if (!AskValues(values)) return;
  const TParameters parameters = SelectionParameters(values);
  FConsole.Show(parameters.Line + "\n\n" + ArgumentsBlock(parameters));
}

void TRunController::PreviewFullCommandLine() {
  TRunValues values;
  if (!AskValues(values)) return;
  // The tool that Run starts: the document's own one needs the user's word first.
  QString note;
  // Known, unlike Choose in a run, can't call the preview off; what it has to say comes back in
  // note and is shown under the arguments.
  const QString tool = FToolChoice->Known(note);
  const TParameters parameters = SelectionParameters(values);
  FConsole.Show("\"" + tool + "\" " + parameters.Line + "\n\n" + ArgumentsBlock(parameters) + note);
}

void TRunController::Stop() {
  // The queue is emptied before the runs are stopped, otherwise the end of the running one would
  // let the next waiting one start.
  FRunQueue.Clear();
  FConsole.SetWaiting(0);
  StopAllRuns();
}

}  // namespace corvane
