#include "exec/CapturedRun.h"

#include <QEventLoop>
#include <QPointer>
#include <QProcess>
#include <QTimer>
#include <vector>

#include "exec/VeskUtils.h"
#include "exec/WaitCursor.h"

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/types.h>
#include <unistd.h>
#endif

namespace corvane {

namespace {

// One captured run on the stack of nested runs.
struct TRunFrame {
  QProcess* Process = nullptr;
  qint64 Pid = 0;
  bool Stopped = false;
  QTimer* KillTimer = nullptr;
  // Set for a run whose process is not its own.
  std::function<void(int graceMs)> StopOther;
};

std::vector<TRunFrame*>& Runs() {
  static std::vector<TRunFrame*> runs;
  return runs;
}

void SignalTool(TRunFrame& frame, bool kill) {
#ifdef Q_OS_UNIX
  // The tool leads its own process group, so what it started gets the signal too.
  if (frame.Pid > 0) ::kill(-static_cast<pid_t>(frame.Pid), kill ? SIGKILL : SIGTERM);
#else
  // A console tool has no window to close: end it.
  Q_UNUSED(kill);
  if (frame.Process->state() != QProcess::NotRunning) frame.Process->kill();
#endif
}

void Stop(TRunFrame* frame, int graceMs) {
  if (frame->Stopped) return;
  frame->Stopped = true;
  if (frame->StopOther) {
    frame->StopOther(graceMs);
    return;
  }
  SignalTool(*frame, false);
  frame->KillTimer->start(graceMs);
}

}  // namespace

bool RunCaptured(const TLaunch& launch, IConsole& console, QString& errorText, TRunOutcome* outcome) {
  errorText.clear();
  TWaitCursor cursor;
  const std::shared_ptr<TOutputSpool> spool = TOutputSpool::Create(errorText);
  if (!spool) {
    errorText = "Unable to create a file for the output: " + errorText;
    SetLastErrorText(errorText);
    return false;
  }
  QProcess process;
  TLaunch placed = launch;
  if (!PrepareProcess(process, placed, errorText)) return false;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.setStandardOutputFile(spool->FileName(), QIODevice::Append);
#ifdef Q_OS_UNIX
  process.setChildProcessModifier([] { ::setpgid(0, 0); });
#endif

  TRunFrame frame;
  frame.Process = &process;
  QTimer killTimer;
  killTimer.setSingleShot(true);
  frame.KillTimer = &killTimer;
  QObject::connect(&killTimer, &QTimer::timeout, [&frame] { SignalTool(frame, true); });

  QEventLoop loop;
  QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);

  process.start();
  if (!process.waitForStarted(-1)) {
    errorText = SystemReason(process);
    SetLastErrorText(errorText);
    return false;
  }
  frame.Pid = process.processId();
  console.BeginToolOutput(spool);
  Runs().push_back(&frame);
  if (process.state() != QProcess::NotRunning) loop.exec();
  Runs().pop_back();
  console.EndToolOutput(*spool);
  // Whatever the tool started goes with it.
  if (frame.Stopped) SignalTool(frame, true);
  if (outcome) {
    outcome->Stopped = frame.Stopped;
    outcome->ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : 128 + process.exitCode();
  }
  return true;
}

bool IsCapturedRunActive() { return !Runs().empty(); }

void StopInnermostRun(int graceMs) {
  if (!Runs().empty()) Stop(Runs().back(), graceMs);
}

void StopAllRuns(int graceMs) {
  for (TRunFrame* frame : Runs()) Stop(frame, graceMs);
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
