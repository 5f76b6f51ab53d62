#include "exec/KeptExifTool.h"

#include <QDateTime>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTimer>

#include "exec/ArgumentFile.h"
#include "exec/CommandLine.h"
#include "exec/VeskUtils.h"
#include "exec/WaitCursor.h"

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/types.h>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/prctl.h>
#endif

namespace corvane {

namespace {

// Options that take the next argument as their value, as ExifTool's own reader of
// -stay_open commands knows them: it would take an execute command that follows one
// of them as the value. A name is looked up as written, then in lower case.
bool TakesValue(const QString& arg) {
  static const QSet<QString> exact = {"-D", "-P", "-X"};  // flags, unlike their lower-case twins
  static const QSet<QString> withValue = {
      "-tagsfromfile", "-addtagsfromfile", "-alltagsfromfile", "-@", "-api", "-c", "-coordformat", "-config",
      "-csvdelim", "-d", "-dateformat", "-echo", "-echo1", "-echo2", "-echo3", "-echo4", "-efile", "-efile1",
      "-efile2", "-efile3", "-efile4", "-efile!", "-efile1!", "-efile2!", "-efile3!", "-efile4!", "-ext", "--ext",
      "-ext+", "--ext+", "-extension", "--extension", "-extension+", "--extension+", "-fileorder", "-fileorder0",
      "-fileorder1", "-fileorder2", "-fileorder3", "-fileorder4", "-fileorder5", "-geotag", "-globaltimeshift", "-i",
      "-ignore", "-if", "-if0", "-if1", "-if2", "-if3", "-if4", "-if5", "-listitem", "-o", "-out", "-p",
      "-printformat", "-password", "-require", "-sep", "-separator", "-srcfile", "-stay_open", "-use", "-userparam",
      "-w", "-w!", "-w+", "-w+!", "-w!+", "-textout", "-textout!", "-textout+", "-textout+!", "-textout!+", "-tagout",
      "-tagout!", "-tagout+", "-tagout+!", "-tagout!+", "-wext", "-wm", "-writemode", "-x", "-exclude"};
  const QString a = AsToolReadsIt(arg);
  if (exact.contains(a)) return false;
  return withValue.contains(a) || withValue.contains(a.toLower());
}

// Options whose effect outlasts their command in a kept process, that must stand on
// the tool's own command line, that end the options (the execute command would then
// be a file name), or that read standard input.
bool KeepsOut(const QString& arg) {
  static const QRegularExpression option(
      QStringLiteral("^-(config|common_args|stay_open|execute\\d*|use|k|pause|-|)$"),
      QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression fromStdin(QStringLiteral("^-(csv|json)\\+?=-$"),
                                            QRegularExpression::CaseInsensitiveOption);
  const QString a = AsToolReadsIt(arg);
  return option.match(a).hasMatch() || fromStdin.match(a).hasMatch();
}

// Whether the command leaves ExifTool at verbosity 0 (-v0, or -progress without
// -v), which turns on flushing its standard output at once for good: a kept process
// would from then on interleave its output and errors differently than a process
// of its own does for a command without it.
bool FlushesAtOnce(const QStringList& arguments) {
  static const QRegularExpression verbose(QStringLiteral("^-v(?:erbose)?(\\d*)$"),
                                          QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression more(QStringLiteral("^-htmldump([-+]?\\d+)?$"),
                                       QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression progress(QStringLiteral("^-progress\\d*$"),
                                           QRegularExpression::CaseInsensitiveOption);
  int level = -1;
  for (const QString& arg : arguments) {
    const QString a = AsToolReadsIt(arg);
    if (const auto m = verbose.match(a); m.hasMatch())
      level = m.captured(1).isEmpty() ? std::max(level, 0) + 1 : m.captured(1).toInt();
    else if (more.match(a).hasMatch())
      level = std::max(level, 0) + 1;
    else if (progress.match(a).hasMatch() && level < 0)
      level = 0;
  }
  return level == 0;
}

// The arguments as the lines that ExifTool reads back exactly; false when one of
// them cannot be written that way.
bool ArgumentLines(const QStringList& arguments, QByteArray& text) {
  QList<QByteArray> bytes;
  bytes.reserve(arguments.size());
  for (const QString& arg : arguments) bytes << arg.toUtf8();
  return EncodeArgumentFile(bytes, text);
}

QByteArray FreshNumber() {
  // Unpredictable, so that no text a photo holds can pass for a marker.
  return QByteArray::number(QRandomGenerator::system()->bounded(1000000000u) + 1000000000ull);
}

// The longest end of buffer that could begin one of the markers.
qsizetype PartialMarkerAtEnd(const QByteArray& buffer, std::initializer_list<const QByteArray*> markers) {
  qsizetype longest = 0;
  for (const QByteArray* marker : markers) {
    for (qsizetype k = std::min(marker->size() - 1, buffer.size()); k > longest; --k) {
      if (buffer.endsWith(marker->left(k))) {
        longest = k;
        break;
      }
    }
  }
  return longest;
}

#ifdef Q_OS_UNIX
void SignalGroup(qint64 pid, int signal) {
  if (pid > 0) ::kill(-static_cast<pid_t>(pid), signal);
}
#endif

}  // namespace

bool CanRunInKeptExifTool(const QStringList& arguments) {
  QByteArray lines;
  if (!ArgumentLines(arguments, lines)) return false;
  bool namesFile = false;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& arg = arguments[i];
    if (KeepsOut(arg)) return false;
    if (TakesValue(arg)) {
      if (i + 1 == arguments.size()) return false;
      ++i;
    } else if (!ReadsAsOption(arg)) {
      namesFile = true;
    }
  }
  return namesFile;
}

struct TKeptExifTool::TCommand {
  std::shared_ptr<TOutputSpool> Spool;
  QEventLoop Loop;
  QTimer AnswerTimer;
  QByteArray PingReady;  // while not empty, the check that the process answers is pending
  QByteArray StatusMark;
  QByteArray Ready;
  int Status = -1;
  bool Done = false;
  bool Ended = false;
  bool Stopped = false;
};

TKeptExifTool::TKeptExifTool() {
  FKillTimer.setSingleShot(true);
  QObject::connect(&FKillTimer, &QTimer::timeout, this, [this] {
#ifdef Q_OS_UNIX
    SignalGroup(FPid, SIGKILL);
#endif
  });
}

TKeptExifTool::~TKeptExifTool() {
  if (FBusy)
    Kill();
  else
    Close();
}

bool TKeptExifTool::IsRunning() const { return FProcess && FProcess->state() != QProcess::NotRunning; }

qint64 TKeptExifTool::ProcessId() const { return IsRunning() ? FPid : 0; }

bool TKeptExifTool::IsExifTool(const QString& tool) {
  QFileInfo file(tool);
  if (!file.exists()) file.setFile(QStandardPaths::findExecutable(tool));
  if (!file.exists()) return false;
  const QString key = file.absoluteFilePath() + u'|' + QString::number(file.size()) + u'|' +
                      QString::number(file.lastModified().toMSecsSinceEpoch());
  auto known = FChecked.constFind(key);
  if (known != FChecked.constEnd()) return *known;

  FBusy = true;
  QString version, whyNot;
  const bool isExifTool = CheckExifTool(tool, version, whyNot, 10000, true);
  FBusy = false;
  FChecked.insert(key, isExifTool);
  return isExifTool;
}

bool TKeptExifTool::Start(const QString& tool, QString& errorText) {
  if (FProcess) Kill();
  FProcess = std::make_unique<QProcess>();
  FBuffer.clear();
  FTool = tool;
  FFlushesAtOnce = false;
  FProcess->setProgram(tool);
  FProcess->setArguments({"-stay_open", "True", "-@", "-"});
  // One pipe for both, so that they arrive in the order written.
  FProcess->setProcessChannelMode(QProcess::MergedChannels);
#ifdef Q_OS_UNIX
  const pid_t parent = ::getpid();
  FProcess->setChildProcessModifier([parent] {
    // Its own process group, so that what it starts goes with it.
    ::setpgid(0, 0);
#ifdef Q_OS_LINUX
    // Not even a crash of Corvane leaves it behind.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent) ::_exit(1);
#else
    Q_UNUSED(parent);
#endif
  });
#endif
  QObject::connect(FProcess.get(), &QProcess::readyReadStandardOutput, this, &TKeptExifTool::OnOutput);
  QObject::connect(FProcess.get(), &QProcess::finished, this, [this] {
    if (!FCommand) return;
    FBuffer += FProcess->readAll();
    Parse(true);
    FCommand->Ended = true;
    FCommand->Loop.quit();
  });
  FProcess->start();
  if (!FProcess->waitForStarted(-1)) {
    errorText = SystemReason(*FProcess);
    SetLastErrorText(errorText);
    FProcess.reset();
    return false;
  }
  FPid = FProcess->processId();
  return true;
}

void TKeptExifTool::Kill() {
  if (!IsRunning()) return;
#ifdef Q_OS_UNIX
  SignalGroup(FPid, SIGKILL);
#else
  FProcess->kill();
#endif
  FProcess->waitForFinished(5000);
}

bool TKeptExifTool::CommandText(const QStringList& arguments, const QByteArray& number, QByteArray& text) const {
  QByteArray lines;
  if (!ArgumentLines(arguments, lines)) return false;
  text = "-echo4\n{status" + number + ":${status}}\n";
#ifdef Q_OS_WIN
  // The lines are UTF-8; file names among them too.
  text += "-charset\nfilename=utf8\n";
#endif
  text += lines + "-execute" + number + '\n';
  return true;
}

bool TKeptExifTool::Run(const TLaunch& launch, IConsole& console, QString& errorText, TRunOutcome* outcome) {
  errorText.clear();
  const QByteArray number = FreshNumber();
  QByteArray text;
  if (!launch.ErrorText.isEmpty() || !CommandText(launch.ProcessArguments(), number, text)) {
    errorText = QStringLiteral("An argument cannot be passed to a kept ExifTool");
    SetLastErrorText(errorText);
    return false;
  }
  TWaitCursor cursor;
  TCommand command;
  command.Spool = TOutputSpool::Create(errorText);
  if (!command.Spool) {
    errorText = "Unable to create a file for the output: " + errorText;
    SetLastErrorText(errorText);
    return false;
  }
  // Another tool was chosen since: its process goes, this tool's comes. So does a
  // process that a command left flushing at once, for a command that would not.
  const bool flushes = FlushesAtOnce(launch.ProcessArguments());
  if (IsRunning() && (FTool != launch.Program || (FFlushesAtOnce && !flushes))) Close();
  FBusy = true;

  command.AnswerTimer.setSingleShot(true);
  QObject::connect(&command.AnswerTimer, &QTimer::timeout, this, [this] { Kill(); });
  command.StatusMark = "{status" + number + ':';
  command.Ready = "{ready" + number + "}\n";
  const TRunRegistration registration([this](int graceMs) { Stop(graceMs); });

  bool started = true, begun = false;
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (!IsRunning()) {
      if (!Start(launch.Program, errorText)) {
        started = false;
        break;
      }
      command.PingReady.clear();
      FProcess->write(text);
    } else {
      // A process kept from before may have died or hung meanwhile: it first has to
      // answer a -ver of its own, and the command goes only to a process that does.
      const QByteArray ping = FreshNumber();
      command.PingReady = "{ready" + ping + "}\n";
      FProcess->write("-ver\n-execute" + ping + '\n' + text);
      command.AnswerTimer.start(FAnswerTimeoutMs);
    }
    FFlushesAtOnce = FFlushesAtOnce || flushes;
    if (!begun) console.BeginToolOutput(command.Spool);
    begun = true;
    FCommand = &command;
    command.Loop.exec();
    FCommand = nullptr;
    command.AnswerTimer.stop();
    if (command.PingReady.isEmpty() || command.Stopped) break;
    // Never answered: the command did not run; a new process takes it.
    Kill();
    command.Ended = false;
  }

  if (begun) console.EndToolOutput(*command.Spool);
  if (started && (command.Ended || command.Stopped)) {
#ifdef Q_OS_UNIX
    // Whatever it started goes with it.
    SignalGroup(FPid, SIGKILL);
#endif
    FKillTimer.stop();
  }
  if (outcome && started) {
    outcome->Stopped = command.Stopped;
    if (command.Done)
      outcome->ExitCode = command.Status < 0 ? 1 : command.Status;
    else if (FProcess)
      outcome->ExitCode = FProcess->exitStatus() == QProcess::NormalExit ? FProcess->exitCode()
                                                                           : 128 + FProcess->exitCode();
  }
  FBusy = false;
  if (FCloseWhenIdle) {
    FCloseWhenIdle = false;
    Close(FCloseGraceMs);
  }
  return started;
}

void TKeptExifTool::OnOutput() {
  FBuffer += FProcess->readAll();
  Parse(false);
  if (FCommand && FCommand->PingReady.isEmpty()) FCommand->AnswerTimer.stop();
  if (FCommand && FCommand->Done) FCommand->Loop.quit();
}

void TKeptExifTool::Parse(bool all) {
  if (!FCommand) {
    // Nobody asked: nothing to show.
    FBuffer.clear();
    return;
  }
  TCommand& c = *FCommand;
  if (c.Done) return;
  if (!c.PingReady.isEmpty()) {
    const qsizetype at = FBuffer.indexOf(c.PingReady);
    if (at < 0) return;
    FBuffer.remove(0, at + c.PingReady.size());
    c.PingReady.clear();
  }
  for (;;) {
    if (c.Status < 0) {
      const qsizetype at = FBuffer.indexOf(c.StatusMark);
      if (at >= 0) {
        const qsizetype end = FBuffer.indexOf("}\n", at);
        if (end >= 0) {
          Emit(FBuffer.left(at));
          bool ok = false;
          const int status = FBuffer.mid(at + c.StatusMark.size(), end - at - c.StatusMark.size()).toInt(&ok);
          c.Status = ok ? status : 1;
          FBuffer.remove(0, end + 2);
          continue;
        }
        Emit(FBuffer.left(at));
        FBuffer.remove(0, at);
        if (all) {
          Emit(FBuffer);
          FBuffer.clear();
        }
        return;
      }
    }
    const qsizetype at = FBuffer.indexOf(c.Ready);
    if (at >= 0) {
      Emit(FBuffer.left(at));
      FBuffer.clear();
      c.Done = true;
      return;
    }
    const qsizetype keep = all ? 0 : PartialMarkerAtEnd(FBuffer, {&c.StatusMark, &c.Ready});
    Emit(FBuffer.left(FBuffer.size() - keep));
    FBuffer.remove(0, FBuffer.size() - keep);
    return;
  }
}

void TKeptExifTool::Emit(const QByteArray& bytes) {
  if (!bytes.isEmpty()) FCommand->Spool->Append(bytes);
}

void TKeptExifTool::Stop(int graceMs) {
  if (!IsRunning()) return;
  if (!FCommand) {
    Kill();
    return;
  }
  if (FCommand->Stopped) return;
  FCommand->Stopped = true;
#ifdef Q_OS_UNIX
  SignalGroup(FPid, SIGTERM);
  FKillTimer.start(graceMs);
#else
  Q_UNUSED(graceMs);
  FProcess->kill();
#endif
}

void TKeptExifTool::Close(int graceMs) {
  if (FBusy) {
    FCloseWhenIdle = true;
    FCloseGraceMs = graceMs;
    return;
  }
  if (IsRunning()) {
    FProcess->write("-stay_open\nFalse\n");
    FProcess->closeWriteChannel();
    if (!FProcess->waitForFinished(graceMs)) Kill();
  }
  FProcess.reset();
}

bool RunCapturedTool(const TLaunch& launch, IConsole& console, QString& errorText, TRunOutcome* outcome,
                     TKeptExifTool* kept) {
  if (kept && launch.ErrorText.isEmpty() && !kept->IsBusy() && CanRunInKeptExifTool(launch.ProcessArguments()) &&
      kept->IsExifTool(launch.Program))
    return kept->Run(launch, console, errorText, outcome);
  return RunCaptured(launch, console, errorText, outcome);
}

}  // namespace corvane
