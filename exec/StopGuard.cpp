/*
 * Stops a running tool gently, kills it only after a spell without any sign of work, and then
 * deals with what it left on disk. TStopGuard sends the signals and watches for work on a timer,
 * so it needs a running event loop. TStopSignals carries this program's own SIGINT and SIGTERM
 * from the signal handler to that loop through a pipe. WaitPassingOnStops joins the two for one
 * process, puts photos back from their backups and reports the rest.
 */
#include "exec/StopGuard.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSocketNotifier>

#ifdef Q_OS_UNIX
#include <csignal>
#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>
#endif

namespace corvane {

namespace {

#ifdef Q_OS_UNIX
void SignalGroup(qint64 pid, int signal) {
  // A negative number addresses the whole group: 4321 becomes -4321. Zero has to be kept out, as
  // kill(0) would signal this program's own group. The group exists only if the process was
  // started through PlaceInOwnGroup.
  if (pid > 0) ::kill(-static_cast<pid_t>(pid), signal);
}
#endif

// What the system counts as read and written by the process, -1 where it does not tell.
qint64 InputOutputCount(qint64 pid) {
  QFile io(QString("/proc/%1/io").arg(pid));
  if (pid <= 0 || !io.open(QIODevice::ReadOnly)) return -1;
  // Adds both counters: rchar 5000 and wchar 1200 give 6200. Only a change in the sum matters to
  // the caller.
  qint64 sum = 0;
  for (const QByteArray& line : io.readAll().split('\n'))
    if (line.startsWith("rchar:") || line.startsWith("wchar:")) sum += line.mid(6).trimmed().toLongLong();
  return sum;
}

QStringList FilesOpenForWriting(qint64 pid) {
  QStringList files;
  const QString base = QString("/proc/%1/").arg(pid);
  for (const QString& fd : QDir(base + "fd").entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
    QFile info(base + "fdinfo/" + fd);
    if (!info.open(QIODevice::ReadOnly)) continue;
    bool writable = false;
    // The flags are octal and their lowest two bits hold the access mode: 0 is read-only, 1
    // write-only, 2 both. So 0100002 counts as writable and 0100000 does not.
    for (const QByteArray& line : info.readAll().split('\n'))
      if (line.startsWith("flags:")) writable = (line.mid(6).trimmed().toInt(nullptr, 8) & 3) != 0;
    const QString target = QFile::symLinkTarget(base + "fd/" + fd);
    // Only regular files outside /dev count, which leaves out pipes, sockets and terminals.
    if (writable && target.startsWith(u'/') && !target.startsWith("/dev/") && QFileInfo(target).isFile())
      files << target;
  }
  return files;
}

// The folders a run's tool may write in: those of its files, and the folders it was given.
QList<std::pair<QString, bool>> RunFolders(const TLaunch& launch) {
  QList<std::pair<QString, bool>> folders;  // folder, whether its subfolders count too
  QSet<QString> seen;
  auto add = [&](const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) return;
    const bool dir = info.isDir();
    const QString folder = dir ? info.absoluteFilePath() : info.absolutePath();
    if (seen.contains(folder + (dir ? "/*" : ""))) return;
    seen.insert(folder + (dir ? "/*" : ""));
    folders.append({folder, dir});
  };
  for (const QByteArray& name : launch.Names) add(QFile::decodeName(name));
  for (const QString& arg : launch.Arguments)
    if (!arg.startsWith(u'-') && !arg.contains(u'\n')) add(arg);
  return folders;
}

}  // namespace

void PlaceInOwnGroup(QProcess& process) {
#ifdef Q_OS_UNIX
  // Set this before the process starts. It runs in the child between fork and exec, where only
  // async-signal-safe calls are allowed. The group gets the child's own pid as its number, which
  // SignalGroup relies on.
  process.setChildProcessModifier([] { ::setpgid(0, 0); });
#else
  Q_UNUSED(process);
#endif
}

TStopGuard::TStopGuard(std::function<qint64()> outputSize) : FOutputSize(std::move(outputSize)) {
  connect(&FTimer, &QTimer::timeout, this, &TStopGuard::Tick);
}

void TStopGuard::SetProcess(qint64 pid, QProcess* process) {
  FPid = pid;
  FProcess = process;
}

// A fingerprint of the work done so far, to be compared for equality only. Output size and bytes
// read and written are simply added; a count that the system does not give is left out rather than
// added as -1.
qint64 TStopGuard::Signature() const {
  qint64 s = FOutputSize ? FOutputSize() : 0;
  const qint64 io = InputOutputCount(FPid);
  if (io >= 0) s += io;
  return s;
}

void TStopGuard::Stop(int graceMs) {
  // Without a pid nothing is recorded, so a Stop before SetProcess does not use up the one that
  // counts.
  if (FStopping || FPid <= 0) return;
  FStopping = true;
  FGraceMs = graceMs;
#ifdef Q_OS_UNIX
  SignalGroup(FPid, SIGINT);
  FLastSignature = Signature();
  FIdle.start();
  // Looks about eight times per grace period, within limits: 10000 ms would give 1250 and is held
  // to 500, 400 gives 50, and 100 gives 12, raised to 20.
  FTimer.start(std::clamp(graceMs / 8, 20, 500));
#else
  // A console tool has no gentler way to be asked.
  if (FProcess && FProcess->state() != QProcess::NotRunning) FProcess->kill();
#endif
}

void TStopGuard::Tick() {
  const qint64 signature = Signature();
  // Any change starts the wait afresh, so the grace period measures idle time, not time since the
  // stop: a tool that works on a large file for a minute is left to finish.
  if (signature != FLastSignature) {
    FLastSignature = signature;
    FIdle.restart();
    return;
  }
  if (FIdle.elapsed() < FGraceMs) return;
  FTimer.stop();
  // Has to come before SIGKILL, since the list of open files under /proc goes with the process.
  FOpenForWriting = FilesOpenForWriting(FPid);
  FKilled = true;
#ifdef Q_OS_UNIX
  SignalGroup(FPid, SIGKILL);
#endif
}

// No tick may follow the end of the process: its pid can be given to another one, which SIGKILL
// would then hit.
void TStopGuard::Ended() { FTimer.stop(); }

QStringList FindLeftTemporaryFiles(const TLaunch& launch, const QDateTime& since) {
  // A little slack for file systems that keep times coarsely.
  const QDateTime from = since.addSecs(-2);
  QStringList found;
  QSet<QString> seen;
  // A folder may be searched both alone and as part of a tree, hence the check for paths already
  // found.
  auto consider = [&](const QFileInfo& file) {
    if (file.isFile() && file.lastModified() >= from && !seen.contains(file.absoluteFilePath())) {
      seen.insert(file.absoluteFilePath());
      found << file.absoluteFilePath();
    }
  };
  for (const auto& [folder, deep] : RunFolders(launch)) {
    QDirIterator it(folder, {"*_exiftool_tmp"}, QDir::Files | QDir::Hidden | QDir::System,
                    deep ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (it.hasNext()) {
      it.next();
      consider(it.fileInfo());
    }
  }
  found.sort();
  return found;
}

QStringList PutBackHalfRenamed(const TLaunch& launch, const QDateTime& since) {
  // Keeping a backup, ExifTool renames the photo to NAME_original before its new copy
  // takes the name, and a SIGINT in between makes it delete that copy as it leaves.
  const QDateTime from = since.addSecs(-2);
  QStringList restored;
  for (const auto& [folder, deep] : RunFolders(launch)) {
    QDirIterator it(folder, {"*_original"}, QDir::Files | QDir::Hidden | QDir::System,
                    deep ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (it.hasNext()) {
      it.next();
      const QFileInfo backup = it.fileInfo();
      // "_original" has nine characters: /a/x.jpg_original gives /a/x.jpg.
      const QString path = backup.absoluteFilePath().chopped(9);
      // A rename leaves the modification time as it was but touches the metadata, so the latter
      // tells whether the backup was made during this run.
      if (backup.metadataChangeTime() < from || restored.contains(path)) continue;
      if (PutBackFromBackup(path) == TPutBack::Done) restored << path;
    }
  }
  restored.sort();
  return restored;
}

TPutBack PutBackFromBackup(const QString& photo) {
  const QString backup = photo + QStringLiteral("_original");
  if (QFileInfo::exists(photo) || !QFileInfo::exists(backup)) return TPutBack::NotNeeded;
  // QFile::rename does not overwrite, so a photo that has appeared since the check stays and the
  // result is Failed.
  return QFile::rename(backup, photo) ? TPutBack::Done : TPutBack::Failed;
}

#ifdef Q_OS_UNIX
namespace {
// Read end, then write end; global because a signal handler gets no object to work on. -1 means
// that no TStopSignals is in charge.
int stopPipe[2] = {-1, -1};
void OnStopSignal(int) {
  // write() is among the few calls allowed in a signal handler. The byte only wakes the event
  // loop, where onStop can then do anything.
  const char c = 1;
  [[maybe_unused]] const auto n = ::write(stopPipe[1], &c, 1);
}
}  // namespace
#endif

struct TStopSignals::TImpl {
#ifdef Q_OS_UNIX
  struct sigaction OldInt {}, OldTerm {};
  std::unique_ptr<QSocketNotifier> Notifier;
#endif
};

TStopSignals::TStopSignals(std::function<void()> onStop) : FImpl(std::make_unique<TImpl>()) {
#ifdef Q_OS_UNIX
  // One object at a time: a second finds the pipe in use and stays without a notifier, by which
  // its destructor knows to leave everything alone.
  if (stopPipe[0] >= 0 || ::pipe(stopPipe) != 0) return;
  ::fcntl(stopPipe[0], F_SETFD, FD_CLOEXEC);
  ::fcntl(stopPipe[1], F_SETFD, FD_CLOEXEC);
  ::fcntl(stopPipe[1], F_SETFL, O_NONBLOCK);
  FImpl->Notifier = std::make_unique<QSocketNotifier>(stopPipe[0], QSocketNotifier::Read);
  QObject::connect(FImpl->Notifier.get(), &QSocketNotifier::activated, [onStop = std::move(onStop)] {
    char buffer[16];
    // Takes up to 16 bytes at once, so signals that gathered meanwhile lead to one call.
    [[maybe_unused]] const auto n = ::read(stopPipe[0], buffer, sizeof buffer);
    onStop();
  });
  // The handlers go in last, when the pipe and its notifier are ready for them.
  struct sigaction stop {};
  stop.sa_handler = OnStopSignal;
  sigemptyset(&stop.sa_mask);
  ::sigaction(SIGINT, &stop, &FImpl->OldInt);
  ::sigaction(SIGTERM, &stop, &FImpl->OldTerm);
#else
  Q_UNUSED(onStop);
#endif
}

TStopSignals::~TStopSignals() {
#ifdef Q_OS_UNIX
  // Taken down in reverse: the old handlers return first, so that no signal writes to a closed
  // pipe, and the notifier goes before the descriptor it watches.
  if (!FImpl->Notifier) return;
  ::sigaction(SIGINT, &FImpl->OldInt, nullptr);
  ::sigaction(SIGTERM, &FImpl->OldTerm, nullptr);
  FImpl->Notifier.reset();
  ::close(stopPipe[0]);
  ::close(stopPipe[1]);
  stopPipe[0] = stopPipe[1] = -1;
#endif
}

void SayWhatAStopLeft(std::FILE* err, bool killed, int graceMs, const QStringList& openForWriting,
                      const QStringList& leftTemporaryFiles, const QString& how) {
  auto say = [err](const QString& text) {
    const QByteArray bytes = ("corvane: " + text + "\n").toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), err);
  };
  // A kill is reported ahead of the account in how, as only then may a file be half-written.
  if (killed)
    say(openForWriting.isEmpty()
            ? QCoreApplication::translate("StopGuard",
                  "the tool showed no sign of work for %1 s after the stop and was killed; a file may be left "
                  "half-written")
                  .arg(graceMs / 1000)
            : QCoreApplication::translate("StopGuard",
                  "the tool showed no sign of work for %1 s after the stop and was killed; a file may be left "
                  "half-written: %2")
                  .arg(graceMs / 1000)
                  .arg(openForWriting.join(", ")));
  else if (!how.isEmpty())
    say(how);
  else
    say(QCoreApplication::translate("StopGuard", "stopped: ExifTool finished the file in hand and left the files after it as they were"));
  for (const QString& file : leftTemporaryFiles)
    say(QCoreApplication::translate("StopGuard", "left behind by the stopped run (not deleted): %1").arg(file));
}

int WaitPassingOnStops(QProcess& process, const TLaunch& launch, std::FILE* err) {
  const QDateTime started = QDateTime::currentDateTime();
  TStopGuard guard;
  guard.SetProcess(process.processId(), &process);
  QEventLoop loop;
  QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
  {
    const TStopSignals stops([&] {
      if (process.state() != QProcess::NotRunning) guard.Stop();
    });
    // A process that has already ended emits no further finished signal, and the loop would never
    // quit. The block around this restores the earlier signal handling before the cleanup starts.
    if (process.state() != QProcess::NotRunning) loop.exec();
  }
  guard.Ended();
  if (guard.Stopping()) {
    for (const QString& path : PutBackHalfRenamed(launch, started))
      std::fprintf(err, "corvane: %s\n",
                   qPrintable(QCoreApplication::translate("StopGuard", "put back as it was from its backup after the stop: %1")
                                  .arg(path)));
    SayWhatAStopLeft(err, guard.Killed(), guard.GraceMs(), guard.OpenForWriting(),
                     FindLeftTemporaryFiles(launch, started));
  }
  // After a crash exit QProcess gives the signal's number as the exit code on Unix: SIGKILL, 9,
  // becomes 137, as in a shell.
  return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : 128 + process.exitCode();
}

}  // namespace corvane
