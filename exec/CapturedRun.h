// Running the tool with its output streamed into the console while the window
// stays live.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "exec/CommandLine.h"
#include "exec/OutputSpool.h"
#include "exec/StopGuard.h"

namespace corvane {

// Where a captured run writes. The main window's console box implements it.
class IConsole {
 public:
  virtual ~IConsole() = default;
  // Corvane's own text: appended at the end, whatever the caret or the selection.
  virtual void AppendText(const QString& text) = 0;
  // From now on a tool's output goes into spool; show it as it grows. The console
  // keeps the spool of the latest run for reading back.
  virtual void BeginToolOutput(std::shared_ptr<TOutputSpool> spool) = 0;
  // Nothing more will be written into spool: show the rest of it (its newest part
  // when much is left) before any text appended after this call.
  virtual void EndToolOutput(const TOutputSpool& spool) = 0;
};

struct TRunOutcome {
  // The tool's exit status: its exit code, or 128 + the signal that ended it.
  int ExitCode = 0;
  // Ended by StopInnermostRun or StopAllRuns (a stop that came after the tool's end
  // is none).
  bool Stopped = false;
  // How far a stopped run came, when the progress lines cannot tell (a run shared
  // among several processes); empty otherwise.
  QString StoppedHow;
  // The stopped tool showed no sign of work for GraceMs and was killed; it held
  // these files open for writing then (empty where the system does not tell).
  bool Killed = false;
  int GraceMs = 0;
  QStringList HalfWritten;
  // ExifTool's temporary files that the stopped run left in its folders.
  QStringList LeftTemporaryFiles;
  // Photos the stopped run had left only in their backups, moved back to their names.
  QStringList PutBack;
};

// Starts the tool with standard output and standard error both going into a new
// spool file, each tagged with its stream and in the order read (a reader of their
// own keeps the tool writing at full speed whatever the window is doing), and
// standard input at its end; the console follows the spool until the tool ends. Events are processed meanwhile, so commands given
// during the run execute inside it; a run started that way is the innermost run,
// and the outer one writes nothing until it has ended. Shows the wait cursor and
// always restores it. True when the tool started; otherwise errorText has the reason.
bool RunCaptured(const TLaunch& launch, IConsole& console, QString& errorText, TRunOutcome* outcome = nullptr);

// Whether any captured run is going.
bool IsCapturedRunActive();
// Asks the innermost run's tool (and what it started) to end as ExifTool ends on
// Ctrl+C, after the file in hand; kills it only when it shows no sign of work for
// the grace period. A run whose tool has already ended is left to finish. Returns
// at once.
void StopInnermostRun(int graceMs = kStopGraceMs);
// The same for every run going.
void StopAllRuns(int graceMs = kStopGraceMs);

// Makes a captured run whose process is not its own (the kept ExifTool) one of the
// runs above while this object lives: the innermost run when it begins, reached by
// the stops, which call stop with the grace period.
class TRunRegistration {
 public:
  explicit TRunRegistration(std::function<void(int graceMs)> stop);
  ~TRunRegistration();
  TRunRegistration(const TRunRegistration&) = delete;
  TRunRegistration& operator=(const TRunRegistration&) = delete;

 private:
  struct TImpl;
  std::unique_ptr<TImpl> FImpl;
};

}  // namespace corvane
