// One ExifTool kept running for captured runs, so that a short job does not wait
// for the tool to load Perl and its modules every time.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <QTimer>
#include <memory>

#include "exec/CapturedRun.h"
#include "exec/StopGuard.h"

class QProcess;

namespace corvane {

// Whether a run with these arguments gives the same result in a kept ExifTool as
// in a process of its own. Not when an argument changes the process for the
// commands after it (or, where the commands come on standard input, reads it),
// or must stand on the tool's own command line; not when nothing names a file (a
// process of its own then prints its help); not when the last argument still waits
// for its value (it would swallow the execute command); not when an argument cannot
// be written in the form that ExifTool reads back exactly.
bool CanRunInKeptExifTool(const QStringList& arguments);

// Runs commands through `TOOL -stay_open True -@ COMMANDS`, where COMMANDS is a
// private named pipe (standard input elsewhere), so that the tool's standard input
// is empty as a process of its own has it. Each command's arguments are written one
// per line, with an echo of ExifTool's status on standard error and an execute
// command with a fresh number; standard output is read up to that number's ready
// marker and standard error up to the status. The two streams reach the spool
// apart, in the order they come.
class TKeptExifTool : public QObject {
  Q_OBJECT

 public:
  TKeptExifTool();
  // Ends the process as Close does.
  ~TKeptExifTool() override;
  TKeptExifTool(const TKeptExifTool&) = delete;
  TKeptExifTool& operator=(const TKeptExifTool&) = delete;

  // Whether the tool answers -ver with a version number; asked once per tool file
  // (a changed file is asked again). The window stays live meanwhile.
  bool IsExifTool(const QString& tool);

  // Runs the launch's arguments (names included) through the kept process of launch.Program, starting it
  // (or a new one in place of one that died or does not answer) when needed, and
  // appends the output to the console until the command is done. The result and
  // outcome mean what RunCaptured's do; a process that dies during the command ends
  // it like a crashed tool.
  bool Run(const TLaunch& launch, IConsole& console, QString& errorText, TRunOutcome* outcome = nullptr);

  // A run or a check is going.
  bool IsBusy() const { return FBusy; }
  bool IsRunning() const;
  qint64 ProcessId() const;

  // Stops the command going as a process of its own is stopped (SIGINT, killed
  // only when it shows no sign of work for the grace period); the process ends with
  // it. A command that has answered, and an idle process, are left alone.
  void Stop(int graceMs = kStopGraceMs);
  // Asks the process to leave (-stay_open False) and kills it when it has not left
  // after graceMs. While a run goes, that run is left to finish and the process
  // ends after it.
  void Close(int graceMs = 2000);

  // How long a kept process may take to answer before a run replaces it.
  void SetAnswerTimeout(int ms) { FAnswerTimeoutMs = ms; }

 private:
  struct TCommand;
  struct TCommandChannel;

  bool Start(const QString& tool, QString& errorText);
  void Kill();
  void OnOutput(TToolStream stream, const QByteArray& bytes);
  // Takes what the reader of the process's streams has read so far, in its order.
  void TakeIncoming();
  void Parse(TToolStream stream, bool all);
  void Emit(const QByteArray& bytes, TToolStream stream);
  bool CommandText(const QStringList& arguments, const QByteArray& number, QByteArray& text) const;
  // Writes commands to the process, as much as it takes now; the rest when it can.
  void Send(const QByteArray& text);
  void WritePending();
  // The configuration files that a new ExifTool would read, as they are now.
  static QString ConfigState(const QString& tool);

  std::unique_ptr<QProcess> FProcess;
  QString FTool;
  QString FConfigState;
  qint64 FPid = 0;
  QByteArray FOut, FErr;
  TCommand* FCommand = nullptr;
  std::unique_ptr<TCommandChannel> FChannel;
  bool FBusy = false;
  bool FFlushesAtOnce = false;
  bool FCloseWhenIdle = false;
  int FCloseGraceMs = 2000;
  int FAnswerTimeoutMs = 3000;
  // Tool file (path, size, time) -> whether it is ExifTool.
  QHash<QString, bool> FChecked;
};

// The one place that chooses how a captured run goes: through the kept ExifTool
// when one is given, it is free, the tool is ExifTool and the arguments allow it;
// otherwise as a process of its own (RunCaptured).
bool RunCapturedTool(const TLaunch& launch, IConsole& console, QString& errorText, TRunOutcome* outcome,
                     TKeptExifTool* kept);

}  // namespace corvane
