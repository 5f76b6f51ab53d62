// Stopping a tool without harming a photo: ExifTool traps SIGINT and finishes the
// file in hand before it exits, while any harder signal can end it mid-write.
#pragma once

#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>
#include <QProcess>
#include <QStringList>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <memory>

#include "exec/CommandLine.h"

namespace corvane {

// How long a stopped tool may show no sign of work (no output, no file read or
// written) before it is killed.
inline constexpr int kStopGraceMs = 10000;

// Starts the process as the leader of a process group of its own, so that a stop
// reaches what it started too, and a Ctrl+C in a terminal reaches only Corvane.
void PlaceInOwnGroup(QProcess& process);

// Stops one tool: SIGINT to its process group, then SIGKILL only when the tool has
// shown no sign of work for the grace period.
class TStopGuard : public QObject {
 public:
  // outputSize tells how much the tool has written to Corvane so far.
  explicit TStopGuard(std::function<qint64()> outputSize = {});

  // The process group leader to stop (0: none yet).
  void SetProcess(qint64 pid, QProcess* process = nullptr);
  // Asks the tool to stop; a second call does nothing. Returns at once.
  void Stop(int graceMs = kStopGraceMs);
  bool Stopping() const { return FStopping; }
  // Whether the tool had to be killed, and what it held open for writing then.
  bool Killed() const { return FKilled; }
  const QStringList& OpenForWriting() const { return FOpenForWriting; }
  int GraceMs() const { return FGraceMs; }
  // Ends the watch; to be called once the tool has ended.
  void Ended();

 private:
  qint64 Signature() const;
  void Tick();

  std::function<qint64()> FOutputSize;
  qint64 FPid = 0;
  QProcess* FProcess = nullptr;
  bool FStopping = false, FKilled = false;
  int FGraceMs = kStopGraceMs;
  qint64 FLastSignature = -1;
  QElapsedTimer FIdle;
  QTimer FTimer;
  QStringList FOpenForWriting;
};

// ExifTool's temporary files ("NAME_exiftool_tmp") in the folders of the run's
// files and folders (and of arguments that name one) changed since the run began:
// what a stopped run may have left. Nothing is deleted.
QStringList FindLeftTemporaryFiles(const TLaunch& launch, const QDateTime& since);

// Photos that a stopped run left only in their backups ("NAME_original" renamed
// since the run began, no NAME): each is moved back to its name, as it was before
// the run. Returns their paths.
QStringList PutBackHalfRenamed(const TLaunch& launch, const QDateTime& since);
// The one step of that: a photo missing under its name but kept as NAME_original
// goes back under its name. Nothing happens when the photo is there.
enum class TPutBack { NotNeeded, Done, Failed };
TPutBack PutBackFromBackup(const QString& photo);

// While it lives, SIGINT and SIGTERM sent to this program call onStop on the event
// loop instead of ending it (where the system has such signals).
class TStopSignals {
 public:
  explicit TStopSignals(std::function<void()> onStop);
  ~TStopSignals();
  TStopSignals(const TStopSignals&) = delete;
  TStopSignals& operator=(const TStopSignals&) = delete;

 private:
  struct TImpl;
  std::unique_ptr<TImpl> FImpl;
};

// What a stop left, for standard error: a kill after the grace period, or the
// files after the one in hand left as they were, and ExifTool's temporary files.
// how: the account of a run shared among several processes, in place of the one
// process's.
void SayWhatAStopLeft(std::FILE* err, bool killed, int graceMs, const QStringList& openForWriting,
                      const QStringList& leftTemporaryFiles, const QString& how = QString());

// Waits for the started tool to end while SIGINT and SIGTERM sent to this program
// are passed on to it as a stop; says on err what a stop left. Returns the tool's
// exit status (128 + the signal when a signal ended it).
int WaitPassingOnStops(QProcess& process, const TLaunch& launch, std::FILE* err);

}  // namespace corvane
