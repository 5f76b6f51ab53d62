// One run over many files spread across several ExifTool processes, with output
// that reads as from one process.
#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "exec/CommandLine.h"
#include "exec/OutputSpool.h"
#include "exec/StopGuard.h"

namespace corvane {

// Below this many files a run goes as one process: starting more would cost more
// than it saves.
inline constexpr qsizetype kParallelThreshold = 64;

// The number of processes a setting asks for: 0 is Auto, one per core.
int ParallelWorkers(int setting);

// Why a run with these arguments must go as one process, as one line for the
// console; empty when its files may be split. The arguments are the launch's own,
// before its names.
QString WhyNotSplit(const QStringList& arguments);

// The files a run would process, as ExifTool itself selects them.
struct TFileListing {
  // In ExifTool's order, each as ExifTool names it in its output.
  QList<QByteArray> Files;
  // What every part of the run is given before its files: the arguments less the
  // selection options and the names they applied to.
  QStringList CommonArguments;
  // The arguments that must stand on a process's own command line (-config).
  QStringList ProcessArguments;
  // The folders the listing went through, which a single run would count.
  qint64 DirectoriesScanned = 0;
  // Why there is no list; the run then goes as one process.
  QString ErrorText;
};

// Asks ExifTool, without reading any file, which files the launch's names,
// recursion, extensions and ignored folders select. The window stays live meanwhile.
TFileListing ListFiles(const TLaunch& launch, const QString& workingFolder = QString());

// The part'th of parts (counting from 1) deterministic, balanced parts of the list,
// in the list's order: the same names make the same parts whatever order a file
// system lists them in, the parts share no file and together hold every one.
QList<QByteArray> ShardOf(const QList<QByteArray>& files, int part, int parts);

// Sizes of the pieces handed out as processes free up: a few per process, so that a
// slow piece does not hold the end back, each of at least two files.
QList<qsizetype> PieceSizes(qsizetype files, int workers);

// Runs the listing's files through `workers` kept ExifTool processes. Output comes
// through OnOutput in the files' order, each file's lines together: text output as
// one process prints it, JSON as one array, CSV as one table with one header, the
// closing counts summed and progress lines numbered over all files.
class TParallelRun : public QObject {
 public:
  TParallelRun(const QString& program, TFileListing listing, int workers);
  ~TParallelRun() override;
  TParallelRun(const TParallelRun&) = delete;
  TParallelRun& operator=(const TParallelRun&) = delete;

  void SetWorkingFolder(const QString& folder) { FFolder = folder; }
  std::function<void(TToolStream stream, const QByteArray& bytes)> OnOutput;
  // Files done of all, as the processes report them.
  std::function<void(qint64 done, qint64 total)> OnProgress;
  std::function<void()> OnFinished;

  // False with the reason when no process could be started.
  bool Start(QString& errorText);
  // Stops every process as a single run is stopped: SIGINT, so each finishes the
  // file in hand; no further files are handed out.
  void Stop(int graceMs = kStopGraceMs);
  // Runs the event loop until the run has ended.
  void Wait();

  bool Running() const;
  // As one process would end: an error in any part wins; "all failed the
  // condition" only when every part says so.
  int ExitCode() const;
  bool Stopped() const { return FStopping; }
  bool Killed() const;
  QStringList HalfWritten() const;
  // After a stop: which files are done, which had begun, which were left alone.
  QString StopReport() const;
  // Corvane's own lines about the run (a process that died), for the console.
  const QStringList& Notes() const { return FNotes; }
  qint64 Done() const;
  qint64 Total() const { return FListing.Files.size(); }

 private:
  struct TPiece;
  struct TWorker;
  void HandOut(TWorker& worker);
  void Read(TWorker& worker, TToolStream stream);
  void Line(TWorker& worker, TToolStream stream, QByteArray line);
  void PieceDone(TWorker& worker);
  void WorkerEnded(TWorker& worker);
  void Emit();
  // The file's path as the processes see it.
  QString PathOf(qsizetype file) const;
  // After a stop, moves back each of the piece's photos that a stopped process left
  // only in its backup.
  void PutBackHalfRenamed(const TPiece& piece);
  void TakeCounts(TPiece& piece);
  void EmitLine(TPiece& piece, TToolStream stream, const QByteArray& line);
  void Send(TToolStream stream, const QByteArray& bytes);
  void Finish();

  QString FProgram, FFolder;
  TFileListing FListing;
  int FWorkerCount;
  QByteArray FMark;
  std::vector<std::unique_ptr<TPiece>> FPieces;
  std::vector<std::unique_ptr<TWorker>> FWorkers;
  size_t FNextPiece = 0, FNextEmit = 0;
  bool FStopping = false, FFinished = false, FProgressAsked = false;
  enum class TFormat { Text, Json, Csv } FFormat = TFormat::Text;
  bool FJsonOpen = false;
  QByteArray FJsonClose;
  // The closing counts: their words in the order first seen, and the sums.
  QList<QByteArray> FCountWords;
  QList<qint64> FCounts;
  TToolStream FCountStream = TToolStream::Output;
  QStringList FNotes;
  QSet<QByteArray> FMessagesSeen;
};

}  // namespace corvane
