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

class QProcess;

namespace corvane {

// Whether a run with these arguments gives the same result in a kept ExifTool as
// in a process of its own. Not when an argument reads standard input (which is the
// kept process's command stream), changes the process for the commands after it,
// or must stand on the tool's own command line; not when nothing names a file (a
// process of its own then prints its help); not when the last argument still waits
// for its value (it would swallow the execute command); not when an argument cannot
// be written in the form that ExifTool reads back exactly.
bool CanRunInKeptExifTool(const QStringList& arguments);

// Runs commands through `TOOL -stay_open True -@ -`. Each command's arguments are
// written one per line, with an echo of ExifTool's status on standard error and an
// execute command with a fresh number; its output is read up to that number's ready
// marker. Standard output and error share one pipe, so their order is the order in
// which ExifTool wrote them, as with a process of its own.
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

  // Ends the process and what it started: asked to end first, killed after the
  // grace period. A run going ends as stopped.
  void Stop(int graceMs = 2000);
  // Asks the process to leave (-stay_open False) and kills it when it has not left
  // after graceMs. While a run goes, that run is left to finish and the process
  // ends after it.
  void Close(int graceMs = 2000);

  // How long a kept process may take to answer before a run replaces it.
  void SetAnswerTimeout(int ms) { FAnswerTimeoutMs = ms; }

 private:
  struct TCommand;

  bool Start(const QString& tool, QString& errorText);
  void Kill();
  void OnOutput();
  void Parse(bool all);
  void Emit(const QByteArray& bytes);
  bool CommandText(const QStringList& arguments, const QByteArray& number, QByteArray& text) const;

  std::unique_ptr<QProcess> FProcess;
  QString FTool;
  qint64 FPid = 0;
  QByteArray FBuffer;
  TCommand* FCommand = nullptr;
  QTimer FKillTimer;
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
