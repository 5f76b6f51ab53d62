// Every run kept: what ran, on which files, what ExifTool reported, and its output,
// so that a run can be seen, repeated, repeated on its failures, or taken back. One
// SQLite database in WAL mode, shared by the window and the command line (several
// processes record at once); each run's output is a file in a folder beside it.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace corvane {

// A file as the system saw it; times in nanoseconds since the epoch.
struct TFileState {
  bool Exists = false;
  bool IsDir = false;
  qint64 Size = 0;
  qint64 ModifiedNs = 0;
  qint64 ChangedNs = 0;  // the inode's change time (a rename sets it), else the modification time
};
TFileState StateOf(const QByteArray& nativePath);

// A file that a run wrote, as it was right after the run, with the backup beside it.
struct TWrittenFile {
  enum TKind {
    Edited = 0,   // in place, ExifTool's backup beside it
    Moved = 1,    // renamed or moved, not written: From is where it was
    Created = 2,  // a new file (-o, or written and renamed at once): From is the file it was made from
  };
  TKind Kind = Edited;
  QByteArray Name;  // as the run named it (relative names are relative to the run's folder)
  QByteArray From;
  qint64 Size = 0, ModifiedNs = 0;
  bool HasBackup = false;
  // The backup was made by this run; false when it was there before (ExifTool keeps
  // the oldest one), so that restoring it would take back earlier runs too.
  bool OwnBackup = false;
  qint64 BackupSize = 0, BackupModifiedNs = 0;
};

// The names ExifTool gives, in a verbose run, to each file it renames, moves or
// writes to a new file: lines "'OLD' --> 'NEW'" in its output.
class TMoveLines {
 public:
  void Feed(QByteArrayView bytes);
  // The moves in the order they were made; the last line counts when it has no end.
  QList<std::pair<QByteArray, QByteArray>> Moves() const;

 private:
  void Line(QByteArrayView line);
  QByteArray FPartial;
  QList<std::pair<QByteArray, QByteArray>> FMoves;
};

struct TRunRecord {
  enum TState { Running = 0, Finished = 1, Undone = 2 };
  qint64 Id = 0;
  QDateTime Started, Ended;
  qint64 StartedNs = 0;  // the start on the clock that stamps files
  QString Source;  // "window" or "command line"
  QString What;    // the preset or the sets, in words
  QString Tool, ToolVersion;
  QString ParametersText;  // as the preview shows it
  QStringList Arguments;   // the split parameters, exactly as passed
  QList<QByteArray> Names;  // the files and folders given
  QByteArray Folder;        // the working folder, which relative names are in
  qint64 RerunOf = 0;
  TState State = Running;
  int ExitCode = -1;
  bool Stopped = false;
  QList<QByteArray> Failed, Unchanged, ConditionFailed;  // as ExifTool reported them
  QList<TWrittenFile> Written;
  bool KeptBackups = true;  // false: the run overwrote in place (-overwrite_original...)
  bool FollowsMoves = false;  // the run renames, moves or writes new files: its output names them
  QString ListPrefix;         // where ExifTool lists this run's failed and unchanged files (not kept)
  qint64 OutputBytes = 0;   // what the tool wrote, all of it
  qint64 OutputKept = 0;    // what the output file holds
  QString Note;             // what went wrong with recording, if anything

  // "finished, exit code 1", "running or interrupted", "undone".
  QString Outcome() const;
  // The same in the user's language, for people; Outcome() stays for programs.
  QString OutcomeText() const;
  // What in the user's language: the words "preset" and "sets" translated, the names kept.
  QString WhatText() const;
  // What, as a record keeps it (in English: scripts read it): a preset, or the sets.
  static QString WhatOfPreset(const QString& name) { return "preset \"" + name + '"'; }
  static QString WhatOfSets(const QStringList& names) { return "sets \"" + names.join("\", \"") + '"'; }
  bool OfPreset() const { return What.startsWith("preset \""); }
  // One line for lists: "12  2026-12-16 15:20  exit 0  preset "Strip GPS"  3 files".
  QString Summary() const;
};

// The output of one run into its file, kept up to a budget: the beginning and the end,
// with how much was left out between them in one line.
class TOutputKeeper {
 public:
  TOutputKeeper(const QString& fileName, qint64 budget);
  ~TOutputKeeper();
  void Append(QByteArrayView bytes);
  // Output passed over without reading it (the middle of a long one).
  void Skip(qint64 bytes);
  // What the tool wrote in all, when the caller knows it better than the appends tell.
  void SetTotal(qint64 bytes) { FTotal = std::max(FTotal, bytes); }
  // Writes the end and closes. Returns false when the disk took not all of it.
  bool Close();
  // What the tool wrote to its standard output, for the names of the files it moved.
  void ScanForMoves(QByteArrayView bytes) {
    if (FMoves) FMoves->Feed(bytes);
  }
  void FollowMoves() { FMoves = std::make_unique<TMoveLines>(); }
  const TMoveLines* Moves() const { return FMoves.get(); }
  qint64 Total() const { return FTotal; }
  QString FileName() const { return FFile.fileName(); }
  qint64 Kept() const { return FKept; }
  bool Failed() const { return FFailed; }

 private:
  bool Opened();
  QFile FFile;
  qint64 FBudget, FTotal = 0, FKept = 0, FHeadWritten = 0;
  QByteArray FTail;
  std::unique_ptr<TMoveLines> FMoves;
  bool FFailed = false, FClosed = false;
};

struct TUndoReport {
  struct TFile {
    QByteArray Name;
    bool Restored = false;
    QString Done;    // how it was put back, when not from its backup ("moved back from b.jpg")
    QString Reason;  // why it was left alone
  };
  QList<TFile> Files;
  QString Refused;  // why the run as a whole cannot be undone; empty when it was tried
  int RestoredCount() const;
  int RefusedCount() const;
};

struct TDeleteBackupsReport {
  int Deleted = 0;
  qint64 BytesFreed = 0;
  QStringList Kept;  // "NAME: reason"
  QString Refused;
};

// How much the history keeps; the oldest goes first.
struct THistoryLimits {
  int Runs = 200;
  qint64 OutputBytes = 500LL * 1024 * 1024;
  qint64 OutputPerRun = 4LL * 1024 * 1024;
};

class TRunHistory {
 public:
  using TLimits = THistoryLimits;
  // folder empty: CORVANE_HISTORY_DIR, else the per-user data folder.
  explicit TRunHistory(const QString& folder = QString(), TLimits limits = TLimits());
  ~TRunHistory();
  TRunHistory(const TRunHistory&) = delete;
  TRunHistory& operator=(const TRunHistory&) = delete;

  // $XDG_DATA_HOME/corvane/history, %LOCALAPPDATA%/corvane/history; CORVANE_HISTORY_DIR wins.
  static QString DefaultFolder();
  QString Folder() const { return FFolder; }
  const TLimits& Limits() const { return FLimits; }

  // Opens the database (once); false with Problem() when the history cannot be used.
  bool Open();
  QString Problem() const { return FProblem; }
  // What the user should hear once (a damaged database set aside, a full disk); empties it.
  QString TakeWarning();

  // Readies the record of a run about to start: its start, its folder (when empty),
  // what it keeps and follows, and where ExifTool lists its failures. False when the
  // history cannot be used.
  bool Prepare(TRunRecord& record);
  // Records a run as begun (prepared first if it was not) and gives it its Id (0 when
  // it cannot be recorded: the run goes on all the same). A run may be recorded once
  // the tool has started, while the tool gets going.
  qint64 Begin(TRunRecord& record);
  // The arguments that make ExifTool list a prepared run's failed, unchanged and
  // condition-failed files into files of the run's own; they go before the run's own
  // arguments (which win when they name such files themselves).
  static QStringList ReportArguments(const TRunRecord& record);
  // Where the run's output goes (see TOutputKeeper), with this history's budget; it
  // follows the run's moves when the run makes any.
  std::unique_ptr<TOutputKeeper> OutputFor(const TRunRecord& record) const;
  QString OutputFile(qint64 id) const;
  // Records how the run ended: the lists ExifTool wrote, the files the run wrote (with
  // their size and time now), the output kept, and a note on what it lacks. False when
  // the record could not be written.
  bool Finish(qint64 id, int exitCode, bool stopped, const TOutputKeeper* output, const QString& note = QString());
  // Records a prepared run that was not begun, once it has ended, in one write (a
  // run's record costs it less so); its Id, or 0 when it could not be recorded.
  qint64 Record(TRunRecord& record, int exitCode, bool stopped, const TOutputKeeper* output,
                const QString& note = QString());

  std::optional<TRunRecord> Get(qint64 id);
  // Newest first; records that cannot be read are left out.
  QList<TRunRecord> List(int limit = -1);
  qint64 LastId();
  QByteArray ReadOutput(qint64 id) const;

  // The version a tool said (empty when it named none), kept while the file is the
  // same: asking ExifTool takes longer than a short run.
  QString ToolVersion(const QString& tool, const std::function<QString()>& ask);

  // Puts back, for each file the run wrote, the backup ExifTool kept, file by file;
  // moves the files it renamed or moved back to their names and removes the files it
  // made. A file changed since the run, or whose backup is not this run's, is left alone.
  TUndoReport Undo(qint64 id);
  // Removes the backups this run made whose edited file is still beside them.
  TDeleteBackupsReport DeleteBackups(qint64 id);

  // Drops the oldest runs and outputs beyond the limits; a finished run does so now and then.
  void Prune();

  // The full path of a name the run recorded.
  static QByteArray FullName(const TRunRecord& record, const QByteArray& name);

 private:
  bool Exec(const char* sql);
  bool InsertRun(TRunRecord& record);
  bool Conclude(TRunRecord& record, int exitCode, bool stopped, const TOutputKeeper* output, const QString& note);
  sqlite3_stmt* Prepared(const char* sql);
  void Close();
  QString AskedVersion(const QString& tool, const TFileState& stamp, const std::function<QString()>& ask);
  bool OpenAt(const QString& file);
  void Warn(const QString& text);
  QString RunFolder(qint64 id) const;
  // Why the run cannot be undone or have its backups deleted; empty when it can.
  QString Refusal(const std::optional<TRunRecord>& run, qint64 id, bool undo) const;

  QString FFolder;
  TLimits FLimits;
  sqlite3* FDb = nullptr;
  QHash<const char*, sqlite3_stmt*> FPrepared;
  bool FTried = false;
  QString FProblem, FWarning;
  bool FWarnedFull = false;
  bool FOutputSincePrune = true;
  QHash<qint64, TRunRecord> FBegun;  // begun here and not yet finished
  struct TKnownVersion {
    qint64 Size = 0, ModifiedNs = 0;
    QString Version;
  };
  QHash<QString, TKnownVersion> FToolVersions;  // as the database keeps them, without asking it each run
};

}  // namespace corvane
