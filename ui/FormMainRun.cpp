// The run and preview commands, and files dropped on the window.
#include <QApplication>
#include <QDragEnterEvent>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include "exec/CapturedRun.h"
#include "exec/OutputWatch.h"
#include "exec/RunSummary.h"
#include "exec/KeptExifTool.h"
#include "exec/VeskShellUtils.h"
#include "exec/VeskUtils.h"
#include "platform/ProgramFile.h"
#include "platform/TextUtils.h"
#include "ui/ConsoleBox.h"
#include "ui/Dialogs.h"
#include "ui/FormMain.h"
#include "ui/RunProgress.h"
#include "ui/run/ValuesForm.h"

namespace corvane {

namespace {
QString ParameterLine(const TFileContainer& c) { return QString::fromStdString(c.GetParameterLine()); }

// The arguments as a preview shows them under the line.
QString ArgumentsBlock(const TParameters& p) {
  // An error takes the place of the list, so a preview shows why a run would be refused.
  if (!p.ErrorText.isEmpty()) return QStringLiteral("Cannot be run: ") + p.ErrorText + u'.';
  if (p.Arguments.isEmpty()) return QStringLiteral("Arguments: none.");
  return QStringLiteral("Arguments (%1), one per line between [ and ]:\n").arg(p.Arguments.size()) +
         FormatArgumentList(p.Arguments);
}

// Keeps the order of the selection. Line breaks become spaces just as in AskRunValues, so both
// work on the same parameter texts.
QList<TNamedParameters> SelectedSets(const TFileContainer& c) {
  QList<TNamedParameters> sets;
  for (int i = 0; i < c.UserSetCount(); ++i) {
    const TParameterSet* set = c.GetUserSet(i);
    sets.append({QString::fromStdString(set->Name), QString::fromStdString(LineBreaksToSpaces(set->Parameters))});
  }
  return sets;
}
}  // namespace

// Reads the container at the moment of the call, so a queued run takes the sets as they are when
// its turn comes.
TParameters TfrmMain::SelectionParameters(const TRunValues& values) const {
  return SplitWithValues(ParameterLine(*FContainer), SelectedSets(*FContainer), values);
}

// Asks for the placeholder values of one preset, or of the current selection when preset is
// negative. False means the user cancelled and the command must stop. True with empty values means
// there was nothing to ask or the scan failed.
bool TfrmMain::AskRunValues(TRunValues& values, int preset) {
  values.clear();
  QList<TNamedParameters> sets;
  QStringList guids;
  const auto add = [&](const TParameterSet& set) {
    sets.append({QString::fromStdString(set.Name), QString::fromStdString(LineBreaksToSpaces(set.Parameters))});
    guids << QString::fromStdString(set.GUID);
  };
  if (preset >= 0)
    for (int j = 0; j < FContainer->GetPreset(preset)->Sets.Count(); ++j) add(*FContainer->GetPreset(preset)->Sets.GetItem(j));
  else
    for (int i = 0; i < FContainer->UserSetCount(); ++i) add(*FContainer->GetUserSet(i));
  const TPlaceholderScan scan = ScanPlaceholders(sets);
  // A set whose placeholders cannot be read is named by the run itself.
  if (!scan.Ok() || scan.Placeholders.isEmpty()) return true;
  // The values are remembered under the sets' GUIDs, so renaming a set does not lose them.
  const QString key = RunValuesKey(guids);
  TValuesForm form(scan.Placeholders, StartingValues(scan.Placeholders, RememberedRunValues(*FOptions, key)),
                   *FEnv.Dialogs, *FEnv.Shell, this);
  if (FEnv.Dialogs->ExecDialog(form) != QDialog::Accepted) return false;
  values = form.Values();
  RememberRunValues(*FOptions, key, values);
  return true;
}

QString TfrmMain::UsersToolPath() const { return QString::fromStdString(Trim(FOptions->GetProgramPath())); }

// The tool path is part of the key, so an earlier answer no longer applies once the sets file
// names another tool.
QString TfrmMain::DocumentToolKey() const {
  return QString::fromStdString(FContainer->FileName) + u'\n' + QString::fromStdString(Trim(FContainer->ProgramPath));
}

// False means run nothing. True with an empty tool means that neither the sets file nor the user
// names one; callers pass that on as an empty launch.
bool TfrmMain::ChooseTool(QString& tool) {
  const QString document = QString::fromStdString(Trim(FContainer->ProgramPath));
  const QString mine = UsersToolPath();
  tool = document.isEmpty() ? mine : document;
  // Both paths are trimmed, so spaces at their ends do not bring up the question.
  if (document.isEmpty() || document == mine) return true;
  const auto known = FDocumentToolAnswers.find(DocumentToolKey());
  if (known != FDocumentToolAnswers.end()) {
    tool = known->second ? document : mine;
    return true;
  }
  // A sets file from someone else must not start a program the user never saw.
  const QString text =
      QString("This sets file names its own ExifTool:\n\n%1\n\nThe one you chose is:\n\n%2\n\n"
              "Yes runs the sets file's tool, No runs yours, Cancel runs nothing. "
              "The answer holds for this sets file until Corvane ends.")
          .arg(document, mine.isEmpty() ? QStringLiteral("(none)") : mine);
  const auto answer = FEnv.Dialogs->MessageBox(this, QMessageBox::Question, "Which ExifTool?", text,
                                               QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  // A cancel is not stored, so the next run asks again.
  if (answer != QMessageBox::Yes && answer != QMessageBox::No) return false;
  FDocumentToolAnswers[DocumentToolKey()] = answer == QMessageBox::Yes;
  tool = answer == QMessageBox::Yes ? document : mine;
  return true;
}

void TfrmMain::RequestRun(const std::function<void()>& run) {
  // The running tool's output stays whole: the new run waits for its end, which the
  // status area says.
  FRunQueue.Request(run);
  RunProgress->SetWaiting(FRunQueue.Waiting());
}

// Takes one launch from the cleared console to its closing lines. Failures are written to the
// console and not returned, so callers have nothing to check.
void TfrmMain::RunProgram(const TLaunch& request, const QString& header) {
  RunProgress->SetWaiting(FRunQueue.Waiting());
  txtConsoleOutput->ClearText();
  UpdateConsoleActions();
  if (request.Program.isEmpty()) {
    const QString tool = ToolFileName();
    txtConsoleOutput->SetText(QString("Select location of %1 under Options menu, then try again.\n\n"
                                      "You can also put %1 to the same folder as Corvane.")
                                  .arg(tool));
    return;
  }
  TLaunch launch = request;
  QString problem = launch.ErrorText;
  // PlaceNames is given the copy, since the request is const, and is skipped when composing the
  // launch has already failed.
  if (problem.isEmpty()) PlaceNames(launch, problem);
  if (!problem.isEmpty()) {
    txtConsoleOutput->AppendText(header + "Not started: " + problem + ".");
    return;
  }
  QString note;
  if (launch.NamesInFile > 0)
    note = QString("%1 name(s) passed through an argument file. ").arg(launch.NamesInFile);
  txtConsoleOutput->AppendText(header + note + "Starting program...\n\n");
  txtConsoleOutput->FlushAll();
  // Lets the window draw the starting text before the tool is launched.
  QCoreApplication::processEvents();

  bool ok;
  QString errorText;
  TRunOutcome outcome;
  TOutputWatch watch(*txtConsoleOutput);
  if (FOptions->CaptureConsoleOutput) {
    // Read once, so the spool kept in OnBegin and the switch added to the launch agree even if the
    // option changes during the run.
    const bool progress = FOptions->ShowProgress;
    FRunQueue.Started();
    // UpdateActions reads this depth, so it is called after each change: Stop turns on here and
    // off again when the depth is back at 0.
    ++FRunDepth;
    UpdateActions();
    RunProgress->Begin(&watch.Parser());
    watch.OnBegin = [this, progress](const std::shared_ptr<TOutputSpool>& spool) {
      if (progress) FProgressSpool = spool;
      UpdateConsoleActions();
    };
    ok = RunCapturedTool(progress ? WithProgressSwitch(launch) : launch, watch, errorText, &outcome,
                         FOptions->KeepExifToolRunning ? FKeptTool.get() : nullptr);
    // The parser belongs to the local watch, so the progress display is told of the end before
    // this method returns.
    RunProgress->End(&watch.Parser());
    --FRunDepth;
    UpdateActions();
  } else {
    // Nothing is captured on this path, so watch and outcome keep their starting state for the
    // closing lines. The error text is fetched at once, before another call can replace it.
    ok = RunProcess(launch, true);
    errorText = LastErrorText();
  }
  if (!ok)
    txtConsoleOutput->AppendText("Launch failed (" + errorText + ")\n\n" + launch.CommandLine);
  else
    txtConsoleOutput->AppendText("\n\n" + ClosingLines(outcome, watch.Parser(), watch.Spool().get()));
  UpdateConsoleActions();
  if (FOptions->CaptureConsoleOutput) FRunQueue.Ended();
  // A close asked for during the run comes back once the last run has unwound.
  if (FClosePending && FRunDepth == 0) QTimer::singleShot(0, this, &QWidget::close);
}

// The values are asked for now, while the tool question and the splitting of the line wait for the
// run's turn. The lambda holds the values by copy, since this method may have returned by then.
void TfrmMain::actRunExecute() {
  TRunValues values;
  if (!AskRunValues(values)) return;
  RequestRun([this, values] {
    QString tool;
    if (!ChooseTool(tool)) return;
    // An empty TLaunch has no Program, which RunProgram answers with the advice to select a tool.
    RunProgram(tool.isEmpty() ? TLaunch() : ComposeRun(tool, SelectionParameters(values)), QString());
  });
}

// The sets are not used here, so there are no placeholder values to ask for.
void TfrmMain::actRunWithoutParamsExecute() {
  RequestRun([this] {
    QString tool;
    if (!ChooseTool(tool)) return;
    RunProgram(tool.isEmpty() ? TLaunch() : ComposeRun(tool, TParameters()), QString());
  });
}

void TfrmMain::actRunBrowseFolderExecute() {
  // The picker opens where it was last used, while that folder is still there.
  const QString last = QString::fromStdString(FOptions->LastFolder);
  BrowseFolder = !last.isEmpty() && QFileInfo(last).isDir() ? last : QString();
  if (!FEnv.Shell->BrowseForFolder(this, BrowseFolder,
                                   "Select folder that contains files you want to process with ExifTool:"))
    return;
  // Stored before the values are asked for, so the folder is remembered even if that form is
  // cancelled.
  FOptions->LastFolder = BrowseFolder.toStdString();
  const QByteArray folder = NativeName(BrowseFolder);
  TRunValues values;
  if (!AskRunValues(values)) return;
  RequestRun([this, folder, values] {
    QString tool;
    if (!ChooseTool(tool)) return;
    TLaunch launch = tool.isEmpty() ? TLaunch() : ComposeBrowseFolder(tool, SelectionParameters(values), folder);
    // The picker hands over text; a name that is not valid UTF-8 comes back changed
    // and would name another folder, or none.
    if (!tool.isEmpty() && launch.ErrorText.isEmpty() && BrowseFolder.contains(QChar::ReplacementCharacter) &&
        !QFileInfo::exists(BrowseFolder))
      launch.ErrorText = QString("the folder \"%1\" cannot be passed exactly: its name is not valid UTF-8, and the "
                                 "folder picker changed it; drop the folder on the window instead")
                             .arg(BrowseFolder);
    RunProgram(launch, QString());
  });
}

void TfrmMain::DropFiles(const QStringList& paths) {
  QList<QByteArray> names;
  for (const QString& p : paths) names << NativeName(p);
  DropNames(names);
}

// An empty name stands for an item that is not a local file. It is left out of the launch but
// counted: two files and a web link give "3 item(s) dropped." and two names.
void TfrmMain::DropNames(const QList<QByteArray>& names) {
  QList<QByteArray> readable;
  for (const QByteArray& n : names)
    if (!n.isEmpty()) readable << n;
  const qsizetype count = names.size();
  TRunValues values;
  if (!AskRunValues(values)) return;
  RequestRun([this, readable, count, values] {
    QString tool;
    if (!ChooseTool(tool)) return;
    RunProgram(tool.isEmpty() ? TLaunch() : ComposeDroppedFiles(tool, SelectionParameters(values), readable),
               QString("%1 item(s) dropped. ").arg(count));
  });
}

// Gives one entry per address, so DropNames can count them all. Outside Windows, caf%E9.jpg yields
// the single byte E9 after caf, which decoding as UTF-8 text would have replaced.
QList<QByteArray> TfrmMain::DroppedNames(const QMimeData& data) {
  QList<QByteArray> names;
  for (const QUrl& url : data.urls()) {
    if (!url.isLocalFile()) {
      names << QByteArray();
      continue;
    }
#ifdef Q_OS_WIN
    names << NativeName(QDir::toNativeSeparators(url.toLocalFile()));
#else
    // The address carries the name's bytes percent-encoded; decoding it as text would
    // change a name that is not valid UTF-8.
    names << QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
#endif
  }
  return names;
}

void TfrmMain::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TfrmMain::dropEvent(QDropEvent* event) {
  // The names are copied out now, because the event's data cannot be relied on once this handler
  // has returned.
  const QList<QByteArray> names = DroppedNames(*event->mimeData());
  event->acceptProposedAction();
  // Run after the drop has been answered, so the source is not kept waiting.
  QTimer::singleShot(0, this, [this, names] { DropNames(names); });
}

void TfrmMain::actPreviewParamsExecute() {
  TRunValues values;
  if (!AskRunValues(values)) return;
  const TParameters parameters = SelectionParameters(values);
  // The parameters come from the same call that a run uses, with the values filled in.
  txtConsoleOutput->SetText(parameters.Line + "\n\n" + ArgumentsBlock(parameters));
}

void TfrmMain::actPreviewFullCmdLineExecute() {
  TRunValues values;
  if (!AskRunValues(values)) return;
  // The tool that Run starts: the document's own one needs the user's word first.
  const QString document = QString::fromStdString(Trim(FContainer->ProgramPath));
  const QString mine = UsersToolPath();
  // Follows the choice in ChooseTool without asking: a stored answer decides, and without one the
  // document's tool is shown with a note.
  QString tool = document.isEmpty() ? mine : document, note;
  if (!document.isEmpty() && document != mine) {
    const auto known = FDocumentToolAnswers.find(DocumentToolKey());
    if (known != FDocumentToolAnswers.end())
      tool = known->second ? document : mine;
    else
      note = QString("\n\nThis sets file names its own ExifTool (shown above). Run asks first whether to run it "
                     "or yours: %1")
                 .arg(mine.isEmpty() ? QStringLiteral("(none)") : mine);
  }
  const TParameters parameters = SelectionParameters(values);
  txtConsoleOutput->SetText("\"" + tool + "\" " + parameters.Line + "\n\n" + ArgumentsBlock(parameters) + note);
}

void TfrmMain::actRunStopExecute() {
  // The queue is emptied first; otherwise the end of the stopped run would let the next waiting
  // one start.
  FRunQueue.Clear();
  RunProgress->SetWaiting(0);
  StopAllRuns();
}

}  // namespace corvane
