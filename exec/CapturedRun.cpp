#include "exec/CapturedRun.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <cstring>
#include <thread>
#include <vector>

#include "exec/ProgressTitles.h"
#include "exec/StreamReader.h"
#include "exec/VeskUtils.h"
#include "exec/WaitCursor.h"

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/types.h>
#include <unistd.h>
#endif

namespace corvane {

namespace {

// One captured run on the stack of nested runs.
struct TRunFrame {
  QProcess* Process = nullptr;
  TStopGuard* Guard = nullptr;
  bool Stopped = false;
  // Set for a run whose process is not its own.
  std::function<void(int graceMs)> StopOther;
};

std::vector<TRunFrame*>& Runs() {
  static std::vector<TRunFrame*> runs;
  return runs;
}

void Stop(TRunFrame* frame, int graceMs) {
  if (frame->StopOther) {
    frame->StopOther(graceMs);
    return;
  }
  if (frame->Stopped) return;
  // A tool that has ended meanwhile finishes as it ended: the stop came too late.
  frame->Process->waitForFinished(0);
  if (frame->Process->state() == QProcess::NotRunning) return;
  frame->Stopped = true;
  frame->Guard->Stop(graceMs);
}


}  // namespace

bool RunCaptured(const TLaunch& launch, IConsole& console, QString& errorText, TRunOutcome* outcome) {
  errorText.clear();
  TWaitCursor cursor;
  const std::shared_ptr<TOutputSpool> spool = TOutputSpool::Create(errorText);
  if (!spool) {
    errorText = QCoreApplication::translate("CapturedRun", "Unable to create a file for the output: %1").arg(errorText);
    SetLastErrorText(errorText);
    return false;
  }
  QProcess process;
  TLaunch placed = launch;
  if (!PrepareProcess(process, placed, errorText)) return false;
  // Called from one reader at a time, the last time after the reader has finished.
  TProgressTitles titles;
  const TProgressTitles::TKeep toSpool = [&spool](TToolStream stream, QByteArrayView bytes) {
    spool->Append(bytes, stream);
  };
  auto keep = [&titles, &toSpool](TToolStream stream, QByteArrayView bytes) { titles.Take(stream, bytes, toSpool); };
#ifdef Q_OS_UNIX
  TStreamReader reader;
  if (!reader.Open(errorText)) {
    SetLastErrorText(errorText);
    return false;
  }
  process.setProcessChannelMode(QProcess::ForwardedChannels);
  const int out = reader.OutWriter(), err = reader.ErrWriter();
  process.setChildProcessModifier([out, err] {
    // Its own process group, so that a stop reaches what it started too.
    ::setpgid(0, 0);
    ::dup2(out, STDOUT_FILENO);
    ::dup2(err, STDERR_FILENO);
  });
#else
  process.setProcessChannelMode(QProcess::SeparateChannels);
  QObject::connect(&process, &QProcess::readyReadStandardOutput,
                   [&] { keep(TToolStream::Output, process.readAllStandardOutput()); });
  QObject::connect(&process, &QProcess::readyReadStandardError,
                   [&] { keep(TToolStream::Errors, process.readAllStandardError()); });
#endif

  TStopGuard guard([&spool] { return spool->Size(); });
  TRunFrame frame;
  frame.Process = &process;
  frame.Guard = &guard;

  QEventLoop loop;
  QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);

  const QDateTime started = QDateTime::currentDateTime();
  process.start();
  if (!process.waitForStarted(-1)) {
    errorText = SystemReason(process);
    SetLastErrorText(errorText);
    return false;
  }
  const qint64 pid = process.processId();
  guard.SetProcess(pid, &process);
#ifdef Q_OS_UNIX
  // When the spool can take no more, the pipes are still emptied, so the tool goes on.
  reader.Start(keep);
#endif
  console.BeginToolOutput(spool);
  Runs().push_back(&frame);
  if (process.state() != QProcess::NotRunning) loop.exec();
  std::erase(Runs(), &frame);
  guard.Ended();
#ifdef Q_OS_UNIX
  reader.Finish();
  // Whatever the stopped tool started goes with it.
  if (frame.Stopped && pid > 0) ::kill(-static_cast<pid_t>(pid), SIGKILL);
#else
  keep(TToolStream::Output, process.readAllStandardOutput());
  keep(TToolStream::Errors, process.readAllStandardError());
#endif
  titles.Finish(toSpool);
  console.EndToolOutput(*spool);
  const QStringList putBack = frame.Stopped ? PutBackHalfRenamed(placed, started) : QStringList();
  if (outcome) {
    outcome->PutBack = putBack;
    outcome->Stopped = frame.Stopped;
    outcome->ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : 128 + process.exitCode();
    outcome->Killed = guard.Killed();
    outcome->GraceMs = guard.GraceMs();
    outcome->HalfWritten = guard.OpenForWriting();
    if (frame.Stopped) outcome->LeftTemporaryFiles = FindLeftTemporaryFiles(placed, started);
  }
  return true;
}

bool IsCapturedRunActive() { return !Runs().empty(); }

void StopInnermostRun(int graceMs) {
  if (!Runs().empty()) Stop(Runs().back(), graceMs);
}

void StopAllRuns(int graceMs) {
  // A stop may let a run end at once: go over a copy.
  const std::vector<TRunFrame*> runs = Runs();
  for (TRunFrame* frame : runs)
    if (std::find(Runs().begin(), Runs().end(), frame) != Runs().end()) Stop(frame, graceMs);
}

struct TRunRegistration::TImpl {
  TRunFrame Frame;
};

TRunRegistration::TRunRegistration(std::function<void(int graceMs)> stop) : FImpl(std::make_unique<TImpl>()) {
  FImpl->Frame.StopOther = std::move(stop);
  Runs().push_back(&FImpl->Frame);
}

TRunRegistration::~TRunRegistration() { std::erase(Runs(), &FImpl->Frame); }

}  // namespace corvane
