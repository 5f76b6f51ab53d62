#include "exec/KeptExifTool.h"

#include <QDateTime>
#include <QDir>
#include <QMetaObject>
#include <QMutexLocker>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <cstring>

#include "exec/ArgumentFile.h"
#include "exec/ProgressTitles.h"
#include "exec/StreamReader.h"
#include "exec/ToolArguments.h"
#include "exec/CommandLine.h"
#include "exec/VeskUtils.h"
#include "exec/WaitCursor.h"

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/prctl.h>
#endif

namespace corvane {

namespace {

// Options whose effect outlasts their command in a kept process, that must stand on
// the tool's own command line, or that end the options (the execute command would
// then be a file name).
bool KeepsOut(const QString& arg) {
  static const QRegularExpression option(
      QStringLiteral("^-(config|common_args|stay_open|execute\\d*|use|k|pause|-)$"),
      QRegularExpression::CaseInsensitiveOption);
  const QString a = AsToolReadsIt(arg);
  if (option.match(a).hasMatch()) return true;
#ifdef Q_OS_WIN
  // There the commands come on standard input: whatever reads it would read them.
  static const QRegularExpression fromStdin(
      QStringLiteral("^(-|-(csv|json|j)\\+?=-|-delete_original|-.*<=-)$"), QRegularExpression::CaseInsensitiveOption);
  if (fromStdin.match(a).hasMatch()) return true;
#endif
  return false;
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
    if (OptionTakesValue(arg)) {
      if (i + 1 == arguments.size()) return false;
#ifdef Q_OS_WIN
      if (arguments[i + 1] == "-") return false;
#endif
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
  std::unique_ptr<TStopGuard> Guard;
  QByteArray PingReady;  // while not empty, the check that the process answers is pending
  QByteArray StatusMark;
  QByteArray Ready;
  int Status = -1;
  bool OutDone = false;
  bool Ended = false;
  bool Stopped = false;
  TProgressTitles Titles;
  bool Done() const { return OutDone && Status >= 0; }
};

// Where the commands go: a named pipe in a private folder, which the process reads
// as its argument file; standard input elsewhere.
struct TKeptExifTool::TCommandChannel {
  std::unique_ptr<QTemporaryDir> Folder;
  int Fd = -1;
  QByteArray Pending;
  std::unique_ptr<QSocketNotifier> Writable;
#ifdef Q_OS_UNIX
  // The process's two streams, read on a thread of their own so that their order is
  // the order they came in, whatever the window is doing.
  TStreamReader Reader;
  QMutex Lock;
  QList<TSpoolPiece> Incoming;
#endif
  ~TCommandChannel() {
    Writable.reset();
#ifdef Q_OS_UNIX
    Reader.Finish();
    if (Fd >= 0) ::close(Fd);
#endif
  }
};

TKeptExifTool::TKeptExifTool() = default;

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

QString TKeptExifTool::ConfigState(const QString& tool) {
  // ExifTool reads ".ExifTool_config" from $EXIFTOOL_HOME, else $HOME, else beside itself.
  const QByteArray exifHome = qgetenv("EXIFTOOL_HOME"), home = qgetenv("HOME");
  QString folder = QString::fromLocal8Bit(!exifHome.isEmpty() ? exifHome : home);
#ifdef Q_OS_WIN
  if (folder.isEmpty()) folder = qEnvironmentVariable("HOMEDRIVE") + qEnvironmentVariable("HOMEPATH");
#endif
  if (folder.isEmpty()) folder = ".";
  QString state;
  for (const QString& path : {folder + "/.ExifTool_config", QFileInfo(tool).absolutePath() + "/.ExifTool_config"}) {
    const QFileInfo file(path);
    state += path + u'|';
    if (file.exists())
      state += QString::number(file.size()) + u'|' + QString::number(file.lastModified().toMSecsSinceEpoch());
    state += u'\n';
  }
  return state;
}

bool TKeptExifTool::Start(const QString& tool, QString& errorText) {
  if (FProcess) Kill();
  FProcess = std::make_unique<QProcess>();
  FChannel = std::make_unique<TCommandChannel>();
  FOut.clear();
  FErr.clear();
  FTool = tool;
  FConfigState = ConfigState(tool);
  FFlushesAtOnce = false;
  FProcess->setProgram(tool);
#ifdef Q_OS_UNIX
  FChannel->Folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/corvane-kept-XXXXXX");
  const QString fifo = FChannel->Folder->filePath("commands");
  if (!FChannel->Folder->isValid() || ::mkfifo(QFile::encodeName(fifo).constData(), 0600) != 0) {
    errorText = tr("Unable to make a channel for the commands: %1")
                    .arg(FChannel->Folder->isValid() ? QString::fromLocal8Bit(std::strerror(errno))
                                                     : FChannel->Folder->errorString());
    SetLastErrorText(errorText);
    FProcess.reset();
    return false;
  }
  // Opened for reading too, so that this never waits for the tool to open its end.
  FChannel->Fd = ::open(QFile::encodeName(fifo).constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (FChannel->Fd < 0) {
    errorText = tr("Unable to open the channel for the commands: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
    SetLastErrorText(errorText);
    FProcess.reset();
    return false;
  }
  FProcess->setArguments({"-stay_open", "True", "-@", fifo});
  FProcess->setStandardInputFile(QProcess::nullDevice());
#else
  FProcess->setArguments({"-stay_open", "True", "-@", "-"});
#endif
#ifdef Q_OS_UNIX
  if (!FChannel->Reader.Open(errorText)) {
    SetLastErrorText(errorText);
    FProcess.reset();
    return false;
  }
  FProcess->setProcessChannelMode(QProcess::ForwardedChannels);
  const int out = FChannel->Reader.OutWriter(), err = FChannel->Reader.ErrWriter();
  const pid_t parent = ::getpid();
  FProcess->setChildProcessModifier([parent, out, err] {
    ::dup2(out, STDOUT_FILENO);
    ::dup2(err, STDERR_FILENO);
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
#ifndef Q_OS_UNIX
  FProcess->setProcessChannelMode(QProcess::SeparateChannels);
  QObject::connect(FProcess.get(), &QProcess::readyReadStandardOutput, this,
                   [this] { OnOutput(TToolStream::Output, FProcess->readAllStandardOutput()); });
  QObject::connect(FProcess.get(), &QProcess::readyReadStandardError, this,
                   [this] { OnOutput(TToolStream::Errors, FProcess->readAllStandardError()); });
#endif
  QObject::connect(FProcess.get(), &QProcess::finished, this, [this] {
    if (!FCommand) return;
#ifdef Q_OS_UNIX
    FChannel->Reader.Finish();
    TakeIncoming();
    if (!FCommand) return;
#else
    FOut += FProcess->readAllStandardOutput();
    FErr += FProcess->readAllStandardError();
#endif
    Parse(TToolStream::Output, true);
    Parse(TToolStream::Errors, true);
    FCommand->Ended = true;
    FCommand->Loop.quit();
  });
  FProcess->start();
  if (!FProcess->waitForStarted(-1)) {
    errorText = SystemReason(*FProcess);
    SetLastErrorText(errorText);
    FProcess.reset();
    FChannel.reset();
    return false;
  }
  FPid = FProcess->processId();
#ifdef Q_OS_UNIX
  TCommandChannel* channel = FChannel.get();
  channel->Reader.Start([this, channel](TToolStream stream, QByteArrayView bytes) {
    QMutexLocker lock(&channel->Lock);
    channel->Incoming.append({stream, bytes.toByteArray()});
    // One call on the window's thread takes all that came meanwhile.
    if (channel->Incoming.size() == 1) QMetaObject::invokeMethod(this, [this] { TakeIncoming(); }, Qt::QueuedConnection);
  });
#endif
  return true;
}

void TKeptExifTool::TakeIncoming() {
#ifdef Q_OS_UNIX
  if (!FChannel) return;
  QList<TSpoolPiece> pieces;
  {
    QMutexLocker lock(&FChannel->Lock);
    pieces.swap(FChannel->Incoming);
  }
  for (const TSpoolPiece& piece : pieces) OnOutput(piece.Stream, piece.Bytes);
#endif
}

void TKeptExifTool::Send(const QByteArray& text) {
#ifdef Q_OS_UNIX
  FChannel->Pending += text;
  WritePending();
#else
  FProcess->write(text);
#endif
}

void TKeptExifTool::WritePending() {
#ifdef Q_OS_UNIX
  TCommandChannel& c = *FChannel;
  while (!c.Pending.isEmpty()) {
    const ssize_t n = ::write(c.Fd, c.Pending.constData(), static_cast<size_t>(c.Pending.size()));
    if (n > 0) {
      c.Pending.remove(0, n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    break;
  }
  if (c.Pending.isEmpty()) {
    c.Writable.reset();
  } else if (!c.Writable) {
    // A long command is taken as the tool reads it.
    c.Writable = std::make_unique<QSocketNotifier>(c.Fd, QSocketNotifier::Write);
    QObject::connect(c.Writable.get(), &QSocketNotifier::activated, this, [this] { WritePending(); });
  }
#endif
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
  text = "-echo4\n{status" + number + ":${status}}\n" + lines;
#ifdef Q_OS_WIN
  // The lines are UTF-8, file names among them too. After every argument of the
  // user's, as a process of its own has it before its argument file.
  text += "-charset\nfilename=utf8\n";
#endif
  text += "-execute" + number + '\n';
  return true;
}

bool TKeptExifTool::Run(const TLaunch& launch, IConsole& console, QString& errorText, TRunOutcome* outcome) {
  errorText.clear();
  const QByteArray number = FreshNumber();
  QByteArray text;
  if (!launch.ErrorText.isEmpty() || !CommandText(launch.ProcessArguments(), number, text)) {
    errorText = tr("An argument cannot be passed to a kept ExifTool");
    SetLastErrorText(errorText);
    return false;
  }
  TWaitCursor cursor;
  TCommand command;
  command.Spool = TOutputSpool::Create(errorText);
  if (!command.Spool) {
    errorText = tr("Unable to create a file for the output: %1").arg(errorText);
    SetLastErrorText(errorText);
    return false;
  }
  // Another tool was chosen since: its process goes, this tool's comes. So does a
  // process that a command left flushing at once, for a command that would not, and
  // one that read a configuration file that has changed since.
  const bool flushes = FlushesAtOnce(launch.ProcessArguments());
  if (IsRunning() &&
      (FTool != launch.Program || (FFlushesAtOnce && !flushes) || FConfigState != ConfigState(launch.Program)))
    Close();
  FBusy = true;

  command.AnswerTimer.setSingleShot(true);
  QObject::connect(&command.AnswerTimer, &QTimer::timeout, this, [this] { Kill(); });
  command.StatusMark = "{status" + number + ':';
  command.Ready = "{ready" + number + "}\n";
  const std::shared_ptr<TOutputSpool> spool = command.Spool;
  command.Guard = std::make_unique<TStopGuard>([spool] { return spool->Size(); });
  const TRunRegistration registration([this](int graceMs) { Stop(graceMs); });
  const QDateTime started = QDateTime::currentDateTime();

  bool started_ = true, begun = false;
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (!IsRunning()) {
      if (!Start(launch.Program, errorText)) {
        started_ = false;
        break;
      }
      command.PingReady.clear();
      Send(text);
    } else {
      // A process kept from before may have died or hung meanwhile: it first has to
      // answer a -ver of its own, and the command goes only to a process that does.
      const QByteArray ping = FreshNumber();
      command.PingReady = "{ready" + ping + "}\n";
      Send("-ver\n-execute" + ping + '\n' + text);
      command.AnswerTimer.start(FAnswerTimeoutMs);
    }
    command.Guard->SetProcess(FPid, FProcess.get());
    FFlushesAtOnce = FFlushesAtOnce || flushes;
    if (!begun) console.BeginToolOutput(command.Spool);
    begun = true;
    FCommand = &command;
    command.Loop.exec();
    FCommand = nullptr;
    command.Titles.Finish([&command](TToolStream stream, QByteArrayView bytes) { command.Spool->Append(bytes, stream); });
    command.AnswerTimer.stop();
    if (command.PingReady.isEmpty() || command.Stopped) break;
    // Never answered: the command did not run; a new process takes it.
    Kill();
    command.Ended = false;
  }
  command.Guard->Ended();

  if (begun) console.EndToolOutput(*command.Spool);
  if (started_ && (command.Ended || command.Stopped)) {
#ifdef Q_OS_UNIX
    // Whatever it started goes with it.
    SignalGroup(FPid, SIGKILL);
#endif
  }
  const QStringList putBack = started_ && command.Stopped ? PutBackHalfRenamed(launch, started) : QStringList();
  if (outcome && started_) {
    outcome->PutBack = putBack;
    outcome->Stopped = command.Stopped;
    if (command.Done())
      outcome->ExitCode = command.Status;
    else if (FProcess)
      outcome->ExitCode = FProcess->exitStatus() == QProcess::NormalExit ? FProcess->exitCode()
                                                                           : 128 + FProcess->exitCode();
    outcome->Killed = command.Guard->Killed();
    outcome->GraceMs = command.Guard->GraceMs();
    outcome->HalfWritten = command.Guard->OpenForWriting();
    if (command.Stopped) outcome->LeftTemporaryFiles = FindLeftTemporaryFiles(launch, started);
  }
  FBusy = false;
  if (FCloseWhenIdle) {
    FCloseWhenIdle = false;
    Close(FCloseGraceMs);
  }
  return started_;
}

void TKeptExifTool::OnOutput(TToolStream stream, const QByteArray& bytes) {
  if (stream == TToolStream::Output)
    FOut += bytes;
  else
    FErr += bytes;
  if (!FCommand) {
    // Nobody asked: nothing to show.
    FOut.clear();
    FErr.clear();
    return;
  }
  // The other stream first when the check that the process answers ends here.
  const bool pinging = !FCommand->PingReady.isEmpty();
  Parse(stream, false);
  if (pinging && FCommand->PingReady.isEmpty()) Parse(TToolStream::Errors, false);
  if (FCommand->PingReady.isEmpty()) FCommand->AnswerTimer.stop();
  if (FCommand->Done()) FCommand->Loop.quit();
}

void TKeptExifTool::Parse(TToolStream stream, bool all) {
  TCommand& c = *FCommand;
  if (!c.PingReady.isEmpty()) {
    // The check writes its answer on standard output alone.
    const qsizetype at = FOut.indexOf(c.PingReady);
    if (at < 0) return;
    FOut.remove(0, at + c.PingReady.size());
    c.PingReady.clear();
  }
  const bool out = stream == TToolStream::Output;
  QByteArray& buffer = out ? FOut : FErr;
  if (out ? c.OutDone : c.Status >= 0) {
    buffer.clear();
    return;
  }
  const QByteArray& mark = out ? c.Ready : c.StatusMark;
  const qsizetype at = buffer.indexOf(mark);
  if (at >= 0) {
    if (out) {
      Emit(buffer.left(at), stream);
      buffer.clear();
      c.OutDone = true;
      return;
    }
    const qsizetype end = buffer.indexOf("}\n", at);
    if (end >= 0) {
      Emit(buffer.left(at), stream);
      bool ok = false;
      const int status = buffer.mid(at + mark.size(), end - at - mark.size()).toInt(&ok);
      c.Status = ok ? status : 1;
      buffer.clear();
      return;
    }
    Emit(buffer.left(at), stream);
    buffer.remove(0, at);
    if (all) {
      Emit(buffer, stream);
      buffer.clear();
    }
    return;
  }
  const qsizetype keep = all ? 0 : PartialMarkerAtEnd(buffer, {&mark});
  Emit(buffer.left(buffer.size() - keep), stream);
  buffer.remove(0, buffer.size() - keep);
}

void TKeptExifTool::Emit(const QByteArray& bytes, TToolStream stream) {
  TOutputSpool& spool = *FCommand->Spool;
  FCommand->Titles.Take(stream, bytes, [&spool](TToolStream to, QByteArrayView kept) { spool.Append(kept, to); });
}

void TKeptExifTool::Stop(int graceMs) {
  // An idle process is no run: it stays.
  if (!IsRunning() || !FCommand || FCommand->Stopped) return;
  // What the tool has already written may hold the answer: then the command is
  // done, and the stop came after its end.
#ifdef Q_OS_UNIX
  TakeIncoming();
#else
  for (int i = 0; i < 4 && !FCommand->Done() && FProcess->waitForReadyRead(0); ++i) {
  }
#endif
  if (!FCommand || FCommand->Done() || FCommand->Ended) return;
  FCommand->Stopped = true;
  FCommand->Guard->Stop(graceMs);
}

void TKeptExifTool::Close(int graceMs) {
  if (FBusy) {
    FCloseWhenIdle = true;
    FCloseGraceMs = graceMs;
    return;
  }
  if (IsRunning()) {
#ifdef Q_OS_UNIX
    Send("-stay_open\nFalse\n");
    // A little time to take it; a process that does not is killed below.
    QElapsedTimer clock;
    clock.start();
    while (!FChannel->Pending.isEmpty() && clock.elapsed() < graceMs) {
      pollfd p{FChannel->Fd, POLLOUT, 0};
      ::poll(&p, 1, 20);
      WritePending();
    }
#else
    FProcess->write("-stay_open\nFalse\n");
    FProcess->closeWriteChannel();
#endif
    if (!FProcess->waitForFinished(graceMs)) Kill();
  }
  FProcess.reset();
  FChannel.reset();
}

bool RunCapturedTool(const TLaunch& launch, IConsole& console, QString& errorText, TRunOutcome* outcome,
                     TKeptExifTool* kept) {
  if (kept && launch.ErrorText.isEmpty() && !kept->IsBusy() && CanRunInKeptExifTool(launch.ProcessArguments()) &&
      kept->IsExifTool(launch.Program))
    return kept->Run(launch, console, errorText, outcome);
  return RunCaptured(launch, console, errorText, outcome);
}

}  // namespace corvane
