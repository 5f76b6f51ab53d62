/*
 * Keeps a history of ExifTool runs in an SQLite database, with each run's output in a text file
 * beside it, and uses the record to undo a run or to delete the backups it made. A run takes one
 * of two ways: Begin() writes a row at the start and Finish() completes it, or Prepare() only
 * notes the start and Record() writes the whole row at the end. Both end in Conclude(), which
 * works out the written files from the tool's lists, its move lines and the files' change times.
 * Undo() and DeleteBackups() act on a file only while its size and time still match the record.
 * The database is opened on first need by Open(), which tries once per object; the connection and
 * its prepared statements are shared by the methods.
 */
#include "app/RunHistory.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <time.h>
#endif

namespace corvane {

namespace {

constexpr int kSchemaVersion = 3;

// The time that the system stamps files with, in nanoseconds. On Linux that is the
// coarse real-time clock, which lags the fine one by up to a tick: read from the
// same clock, a file changed after the run began is stamped later than its start,
// and one changed before it never is.
qint64 FileClockNs() {
#ifdef CLOCK_REALTIME_COARSE
  timespec t {};
  if (clock_gettime(CLOCK_REALTIME_COARSE, &t) == 0) return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
#endif
  // Elsewhere the file system's clock is not known: a little slack instead.
  return QDateTime::currentMSecsSinceEpoch() * 1'000'000 - 20'000'000;
}

// File names travel as bytes: UTF-8 on Windows, and the system's own bytes elsewhere, so that a
// Unix name that is not valid UTF-8 still finds its file. NativeOf() is the inverse.
std::filesystem::path PathOf(const QByteArray& native) {
#ifdef Q_OS_WIN
  return std::filesystem::path(QString::fromUtf8(native).toStdWString());
#else
  return std::filesystem::path(native.toStdString());
#endif
}

QByteArray NativeOf(const std::filesystem::path& path) {
#ifdef Q_OS_WIN
  return QString::fromStdWString(path.wstring()).toUtf8();
#else
  return QByteArray::fromStdString(path.string());
#endif
}

// Makes one key for the different spellings of a path, for use in sets: /a/./b/../c.jpg becomes
// /a/c.jpg. It works on the text alone and does not resolve symbolic links. A relative name is
// taken from the process's current folder, so names of a run go through FullName() first.
QByteArray Normal(const QByteArray& native) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::absolute(PathOf(native), ec);
  return NativeOf(p.lexically_normal());
}

// Ends every item with a zero byte, rather than putting one between items, so that an empty last
// item survives: "a" and "" become a, 0, 0, which SplitBytes() turns back into two items. File
// names and arguments cannot hold a zero byte themselves.
QByteArray JoinBytes(const QList<QByteArray>& list) {
  QByteArray joined;
  for (const QByteArray& item : list) {
    joined += item;
    joined += '\0';
  }
  return joined;
}

QList<QByteArray> SplitBytes(const QByteArray& joined) {
  QList<QByteArray> list = joined.split('\0');
  // The zero that ends the last item leaves one empty piece behind it. An empty column also splits
  // into one empty piece, so this gives an empty list for it and not a list with one empty name.
  if (!list.isEmpty() && list.last().isEmpty()) list.removeLast();
  return list;
}

// Reads one of ExifTool's lists of names, then removes it: the record keeps them.
QList<QByteArray> ReadList(const QString& fileName) {
  // A missing or unreadable list gives no names, the same as a run that had nothing to report.
  // Names stay raw bytes; "a.jpg\r\nb.jpg\n" gives a.jpg and b.jpg, the empty piece after the last
  // line break being skipped.
  QList<QByteArray> names;
  const QByteArray native = QFile::encodeName(fileName);
#ifdef Q_OS_UNIX
  // Most runs leave no list: a plain look costs a fraction of opening one.
  if (struct stat st {}; ::stat(native.constData(), &st) != 0) return names;
#endif
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) return names;
  for (QByteArray line : file.readAll().split('\n')) {
    if (line.endsWith('\r')) line.chop(1);
    if (!line.isEmpty()) names << line;
  }
  file.remove();
  return names;
}

// Judges by the arguments alone, before the run. Conclude() relies on the answer: when backups are
// kept, a changed file without one is not counted as written.
bool KeepsBackups(const QStringList& arguments) {
  for (QString a : arguments) {
    // A pasted argument may begin with the Unicode minus sign, U+2212, in place of the hyphen; it
    // is compared as if it had the hyphen.
    if (a.startsWith(QChar(0x2212))) a.replace(0, 1, u'-');
    a = a.toLower();
    if (a == "-overwrite_original" || a == "-overwrite_original_in_place") return false;
  }
  return true;
}

// A run that renames or moves files (-FileName, -Directory) or writes new ones (-o):
// ExifTool names each such file only in its verbose output.
bool MovesFiles(const QStringList& arguments) {
  // Traced for "-File:Directory=/a:b": without the hyphen and in lower case it is
  // "file:directory=/a:b", the scan stops at "=", and the last part before that is "directory", so
  // the answer is true. A plain "-FileName" assigns nothing, the scan reaches its end, and it is
  // passed over.
  for (QString a : arguments) {
    if (a.startsWith(QChar(0x2212))) a.replace(0, 1, u'-');
    if (!a.startsWith('-')) continue;
    a = a.mid(1).toLower();
    if (a == "o" || a == "out") return true;
    // The tag, without the group names before it, up to what assigns it a value (which
    // may hold a colon of its own).
    qsizetype end = 0;
    while (end < a.size() && !QStringView(u"<=+^").contains(a[end])) ++end;
    if (end == a.size()) continue;
    const QString tag = a.left(end).section(':', -1);
    if (tag == "filename" || tag == "directory") return true;
  }
  return false;
}

// Tells whether folders are walked in depth, and through hidden whether folders whose names begin
// with a dot are entered too, which takes the form with the final dot. Conclude() walks the
// folders by the same two answers to look where the tool looked.
bool Recursive(const QStringList& arguments, bool& hidden) {
  bool recursive = false;
  hidden = false;
  for (const QString& a : arguments)
    if (a.compare("-r", Qt::CaseInsensitive) == 0 || a == "-recurse") recursive = true;
    else if (a == "-r." || a == "-recurse.") recursive = hidden = true;
  return recursive;
}

// A backup made by the run carries the run's change time, just as the edited file does. Without
// this test a walk over the folder would list it as a written file of its own.
bool IsBackupOrTemporary(const QByteArray& name) {
  return name.endsWith("_original") || name.endsWith("_exiftool_tmp");
}

// Statement with its own finalisation.
class TStatement {
 public:
  // A failed prepare leaves FOk false, and Step() then answers SQLITE_ERROR. Callers can therefore
  // test the result of Step() alone.
  TStatement(sqlite3* db, const char* sql) { FOk = sqlite3_prepare_v2(db, sql, -1, &FStmt, nullptr) == SQLITE_OK; }
  // One the history keeps prepared: reset, not finalised, when done.
  explicit TStatement(sqlite3_stmt* kept) : FStmt(kept), FOk(kept != nullptr), FOwned(false) {}
  // A kept statement must be reset even after an early return: one left in the middle of its rows
  // would hold its read open, and the next user of the same SQL would get it half run.
  ~TStatement() {
    if (FOwned)
      sqlite3_finalize(FStmt);
    else if (FStmt)
      Reset();
  }
  TStatement(const TStatement&) = delete;
  TStatement& operator=(const TStatement&) = delete;
  bool Ok() const { return FOk; }
  TStatement& Bind(int i, qint64 v) {
    sqlite3_bind_int64(FStmt, i, v);
    return *this;
  }
  TStatement& Bind(int i, const QString& v) {
    const QByteArray utf8 = v.toUtf8();
    // SQLITE_TRANSIENT makes SQLite take its own copy at once. It is needed because utf8 is gone
    // when this method returns, while the statement runs later.
    sqlite3_bind_text(FStmt, i, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
    return *this;
  }
  // Copied like the text above, since callers pass temporaries such as the result of JoinBytes(),
  // which are gone before Step() is called.
  TStatement& BindBlob(int i, const QByteArray& v) {
    sqlite3_bind_blob(FStmt, i, v.constData(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    return *this;
  }
  int Step() { return FOk ? sqlite3_step(FStmt) : SQLITE_ERROR; }
  // Resetting alone keeps the bound values, so they are cleared as well and nothing of one row is
  // carried into the next.
  void Reset() {
    sqlite3_reset(FStmt);
    sqlite3_clear_bindings(FStmt);
  }
  qint64 Int(int c) const { return sqlite3_column_int64(FStmt, c); }
  QString Text(int c) const {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(FStmt, c)), sqlite3_column_bytes(FStmt, c));
  }
  QByteArray Blob(int c) const {
    // The pointer is fetched before the length, because fetching may convert the value and so
    // change its length. The bytes are copied into the QByteArray, as the pointer is valid only
    // until the statement moves on.
    const void* data = sqlite3_column_blob(FStmt, c);
    return QByteArray(static_cast<const char*>(data), sqlite3_column_bytes(FStmt, c));
  }

 private:
  sqlite3_stmt* FStmt = nullptr;
  bool FOk = false, FOwned = true;
};

// The order is a contract with ReadRun(), which reads by position from 0. InsertRun() lists the
// same columns without id, so its parameter n is column n here: started is 1 in both and
// started_ns is 22.
const char* const kRunColumns =
    "id, started, ended, source, what, tool, tool_version, parameters, arguments, names, folder, rerun_of, state, "
    "exit_code, stopped, failed, unchanged, condition_failed, kept_backups, output_bytes, output_kept, note, started_ns";

// Fills what the table holds. ListPrefix and FollowsMoves have no column and Written comes from
// the files table, so those are left as a new record has them; Get() adds the written files.
TRunRecord ReadRun(const TStatement& s) {
  TRunRecord r;
  r.Id = s.Int(0);
  r.Started = QDateTime::fromMSecsSinceEpoch(s.Int(1));
  // Zero stands for a run without an end, as InsertRun() stores it; Ended then stays invalid
  // instead of becoming 1970.
  if (s.Int(2)) r.Ended = QDateTime::fromMSecsSinceEpoch(s.Int(2));
  r.Source = s.Text(3);
  r.What = s.Text(4);
  r.Tool = s.Text(5);
  r.ToolVersion = s.Text(6);
  r.ParametersText = s.Text(7);
  for (const QByteArray& a : SplitBytes(s.Blob(8))) r.Arguments << QString::fromUtf8(a);
  r.Names = SplitBytes(s.Blob(9));
  r.Folder = s.Blob(10);
  r.RerunOf = s.Int(11);
  // A damaged number must not become a value outside the enum: 7 is read as 2. The SQL below
  // writes 1 for a finished run and 2 for an undone one, so the enumerators have to keep these
  // numbers.
  r.State = static_cast<TRunRecord::TState>(std::clamp<qint64>(s.Int(12), 0, 2));
  r.ExitCode = static_cast<int>(s.Int(13));
  r.Stopped = s.Int(14) != 0;
  r.Failed = SplitBytes(s.Blob(15));
  r.Unchanged = SplitBytes(s.Blob(16));
  r.ConditionFailed = SplitBytes(s.Blob(17));
  r.KeptBackups = s.Int(18) != 0;
  r.OutputBytes = s.Int(19);
  r.OutputKept = s.Int(20);
  r.Note = s.Text(21);
  r.StartedNs = s.Int(22);
  return r;
}

}  // namespace

// Takes the size and times by which files are compared before and after a run. A file that cannot
// be looked at gives the same answer as one that does not exist. On Unix, symbolic links are
// followed, so the state is that of the file they lead to.
TFileState StateOf(const QByteArray& nativePath) {
  TFileState stamp;
#ifdef Q_OS_UNIX
  struct stat st {};
  if (::stat(nativePath.constData(), &st) != 0) return stamp;
  stamp.Exists = true;
  stamp.IsDir = S_ISDIR(st.st_mode);
  stamp.Size = st.st_size;
  stamp.ModifiedNs = qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
  stamp.ChangedNs = qint64(st.st_ctim.tv_sec) * 1'000'000'000 + st.st_ctim.tv_nsec;
#else
  const QFileInfo info(QString::fromUtf8(nativePath));
  if (!info.exists()) return stamp;
  stamp.Exists = true;
  stamp.IsDir = info.isDir();
  stamp.Size = info.size();
  stamp.ModifiedNs = info.lastModified().toMSecsSinceEpoch() * 1'000'000;
  // These times have whole milliseconds only, scaled to nanoseconds. The larger of the two is
  // taken, so the change time is never earlier than the modification time.
  stamp.ChangedNs = std::max(stamp.ModifiedNs, info.metadataChangeTime().toMSecsSinceEpoch() * 1'000'000);
#endif
  return stamp;
}

// Output comes in pieces that can end anywhere. An unfinished line waits in FPartial until its
// line break arrives: after "'a' --> " and "'b'\n" one whole line goes to Line(). Lines that lie
// within one piece are read in place, without a copy.
void TMoveLines::Feed(QByteArrayView bytes) {
  for (qsizetype end; (end = bytes.indexOf('\n')) >= 0; bytes = bytes.sliced(end + 1)) {
    if (FPartial.isEmpty()) {
      Line(bytes.first(end));
    } else {
      FPartial += bytes.first(end);
      Line(FPartial);
      FPartial.clear();
    }
  }
  FPartial += bytes;
}

void TMoveLines::Line(QByteArrayView line) {
  if (line.endsWith('\r')) line.chop(1);
  static constexpr QByteArrayView arrow = "' --> '";
  if (line.size() < 2 + arrow.size() || !line.startsWith('\'') || !line.endsWith('\'')) return;
  const qsizetype at = line.indexOf(arrow);
  if (at < 1) return;
  // Traced for 'a.jpg' --> 'b.jpg': the 7-character arrow, which includes the inner quotes, is
  // found at 6. The 5 characters from 1 are a.jpg; what follows position 13 is b.jpg and the
  // closing quote, which is cut off.
  FMoves.append({line.sliced(1, at - 1).toByteArray(), line.sliced(at + arrow.size()).chopped(1).toByteArray()});
}

QList<std::pair<QByteArray, QByteArray>> TMoveLines::Moves() const {
  if (FPartial.isEmpty()) return FMoves;
  // A last line may have no line break. It is read on a copy, so that FPartial stays as it is and
  // Feed() can still go on with that line.
  TMoveLines last = *this;
  last.Line(FPartial);
  return last.FMoves;
}

// The outcome in fixed English, whatever the user's language. OutcomeText() gives the same cases
// in translation, so a case added to one belongs in the other. A stop is named before the exit
// code, because a stopped run has an exit code of its own that says less.
QString TRunRecord::Outcome() const {
  switch (State) {
    case Running:
      return "running, or ended without a record";
    case Undone:
      return "undone";
    case Finished:
      break;
  }
  if (Stopped) return "stopped";
  if (ExitCode < 0) return "not started, or its exit code is not known";
  return ExitCode == 0 ? "done" : QString("exit code %1").arg(ExitCode);
}

QString TRunRecord::OutcomeText() const {
  switch (State) {
    case Running:
      return QCoreApplication::translate("RunHistory", "running, or ended without a record");
    case Undone:
      return QCoreApplication::translate("RunHistory", "undone");
    case Finished:
      break;
  }
  if (Stopped) return QCoreApplication::translate("RunHistory", "stopped");
  if (ExitCode < 0) return QCoreApplication::translate("RunHistory", "not started, or its exit code is not known");
  return ExitCode == 0 ? QCoreApplication::translate("RunHistory", "done") : QCoreApplication::translate("RunHistory", "exit code %1").arg(ExitCode);
}

QString TRunRecord::WhatText() const {
  // Kept in English in the record (scripts read it); only the word is the user's.
  if (OfPreset())
    return QCoreApplication::translate("RunHistory", "preset %1", "a preset's name in quotes").arg(What.mid(7));
  // The word and its space are cut off and the quoted names go into the translated sentence: sets
  // "A", "B" leaves "A", "B" after 5 characters.
  if (What.startsWith("sets \""))
    return QCoreApplication::translate("RunHistory", "sets %1", "set names in quotes").arg(What.mid(5));
  return What;
}

QString TRunRecord::Summary() const {
  QStringList files;
  if (State != Running) {
    files << QCoreApplication::translate("RunHistory", "%1 written").arg(Written.size());
    if (!Failed.isEmpty()) files << QCoreApplication::translate("RunHistory", "%1 failed").arg(Failed.size());
    if (!Unchanged.isEmpty()) files << QCoreApplication::translate("RunHistory", "%1 unchanged").arg(Unchanged.size());
  }
  QString what = What.isEmpty() ? ParametersText.trimmed() : WhatText();
  if (RerunOf) what = QCoreApplication::translate("RunHistory", "%1 (run %2 again)").arg(what, QString::number(RerunOf));
  // The Id fills %1 first; the second call then fills %2 to %5 in a single pass, so a percent sign
  // with a digit inside the user's parameters is not taken for a place to fill. Trimming removes
  // the gap left when there are no file counts.
  return QString("%1  %2  %3  %4  %5")
      .arg(Id)
      .arg(Started.toLocalTime().toString("yyyy-MM-dd HH:mm:ss"), OutcomeText(), what, files.join(", "))
      .trimmed();
}

// ---------------------------------------------------------------------------

TOutputKeeper::TOutputKeeper(const QString& fileName, qint64 budget) : FFile(fileName), FBudget(budget) {}

// A failed open is remembered in FFailed, so the appends that follow do not try the disk again for
// each piece.
bool TOutputKeeper::Opened() {
  // Made with the first byte: a run without output leaves no file.
  if (FFile.isOpen() || FFailed) return !FFailed;
  QDir().mkpath(QFileInfo(FFile.fileName()).absolutePath());
  FFailed = !FFile.open(QIODevice::WriteOnly | QIODevice::Truncate);
  return !FFailed;
}

TOutputKeeper::~TOutputKeeper() { Close(); }

// Keeps the first half of the budget on disk as it comes and the end of the output in memory until
// Close(). FTotal counts every byte, also after a failure, so that the record tells the true
// length of the output.
void TOutputKeeper::Append(QByteArrayView bytes) {
  FTotal += bytes.size();
  if (bytes.isEmpty() || !Opened()) return;
  // With a budget of 100, the first 50 bytes go straight to the file. FTail may then grow to 100
  // before it is cut back to its last 50. With an odd budget the tail has the extra byte.
  const qint64 head = FBudget / 2;
  if (FHeadWritten < head) {
    const qint64 n = std::min<qint64>(head - FHeadWritten, bytes.size());
    if (FFile.write(bytes.data(), n) != n) {
      FFailed = true;
      return;
    }
    FHeadWritten += n;
    bytes = bytes.sliced(n);
  }
  if (bytes.isEmpty()) return;
  FTail.append(bytes);
  // Trimmed in steps, not on every append.
  if (FTail.size() > 2 * (FBudget - head)) FTail.remove(0, FTail.size() - (FBudget - head));
}

// Counts output that the caller does not pass on. The tail held so far is dropped, since what
// comes next does not follow on from it; Close() includes both in the bytes it reports as not
// kept.
void TOutputKeeper::Skip(qint64 bytes) {
  FTotal += bytes;
  FTail.clear();
}

// Writes the end of the output and settles how much was kept. The destructor calls it again, which
// then does nothing. After a failed write the file is removed, so there is either a complete
// record of head and tail or no file.
bool TOutputKeeper::Close() {
  if (FClosed) return !FFailed;
  FClosed = true;
  if (!FFile.isOpen()) return !FFailed;
  if (!FFailed) {
    const qint64 tailKept = std::min<qint64>(FTail.size(), FBudget - FBudget / 2);
    // For 500 bytes under a budget of 100: 50 written as head, 50 kept as tail, so 400 dropped,
    // and a line between the two says so. Without a gap the tail simply continues the head.
    const qint64 dropped = FTotal - FHeadWritten - tailKept;
    if (dropped > 0) {
      const QByteArray line = ("\n" + QCoreApplication::translate("RunHistory", "[... %1 bytes of output not kept ...]").arg(dropped) + "\n").toUtf8();
      FFailed = FFile.write(line) != line.size();
    }
    if (!FFailed) {
      const QByteArrayView tail = QByteArrayView(FTail).last(tailKept);
      FFailed = FFile.write(tail.data(), tail.size()) != tail.size();
    }
    if (!FFailed) FFailed = !FFile.flush();
  }
  // Read after the flush, so it is the size on disk, including the line about dropped bytes. It
  // can therefore be a little more than the budget.
  FKept = FFailed ? 0 : FFile.size();
  FFile.close();
  FTail.clear();
  if (FFailed) FFile.remove();
  return !FFailed;
}

// ---------------------------------------------------------------------------

int TUndoReport::RestoredCount() const {
  return static_cast<int>(std::count_if(Files.begin(), Files.end(), [](const TFile& f) { return f.Restored; }));
}
int TUndoReport::RefusedCount() const { return static_cast<int>(Files.size()) - RestoredCount(); }

// Does nothing to the disk: the folder and the database are made by Open() when a method first
// needs them.
TRunHistory::TRunHistory(const QString& folder, TLimits limits)
    : FFolder(folder.isEmpty() ? DefaultFolder() : folder), FLimits(limits) {}

TRunHistory::~TRunHistory() { Close(); }

QString TRunHistory::DefaultFolder() {
  const QString fromEnvironment = qEnvironmentVariable("CORVANE_HISTORY_DIR");
  if (!fromEnvironment.isEmpty()) return fromEnvironment;
  // GenericDataLocation: $XDG_DATA_HOME (else ~/.local/share) here, %LOCALAPPDATA% on Windows.
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/corvane/history";
}

// Hands the collected warnings over and empties the store, so each is given to a caller once.
QString TRunHistory::TakeWarning() {
  QString w;
  w.swap(FWarning);
  return w;
}

void TRunHistory::Warn(const QString& text) { FWarning = FWarning.isEmpty() ? text : FWarning + "\n" + text; }

// Parsing a statement costs more than running it: those of every run are prepared once.
sqlite3_stmt* TRunHistory::Prepared(const char* sql) {
  // A null result is passed on to TStatement, whose Step() then fails. One SQL text has one shared
  // statement, so two TStatement objects for the same text must not be alive at once: the second
  // would reset the rows of the first.
  if (sqlite3_stmt* kept = FPrepared.value(sql)) return kept;
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v3(FDb, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) return nullptr;
  FPrepared.insert(sql, stmt);
  return stmt;
}

bool TRunHistory::Exec(const char* sql) {
  TStatement s(Prepared(sql));
  const int step = s.Step();
  return step == SQLITE_DONE || step == SQLITE_ROW;
}

// Statements belong to their connection, so they are finalised first and the table is emptied;
// otherwise Prepared() could hand out statements of a closed database. FTried is left set, so
// Open() does not open the history again after this.
void TRunHistory::Close() {
  for (sqlite3_stmt* stmt : std::as_const(FPrepared)) sqlite3_finalize(stmt);
  FPrepared.clear();
  if (FDb) sqlite3_close_v2(FDb);
  FDb = nullptr;
}

QString TRunHistory::RunFolder(qint64 id) const { return FFolder + "/runs/" + QString::number(id); }
QString TRunHistory::OutputFile(qint64 id) const { return RunFolder(id) + "/output.txt"; }

// One attempt to open the database and bring its tables up to date. On failure FProblem has the
// reason, and the connection is left open so that Open() can still read the error code from it.
// The next attempt starts by closing it.
bool TRunHistory::OpenAt(const QString& file) {
  Close();
  if (sqlite3_open_v2(QFile::encodeName(file).constData(), &FDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                      nullptr) != SQLITE_OK) {
    // SQLite gives a connection even when opening fails, to carry the message; there is none only
    // when memory ran out.
    FProblem = QCoreApplication::translate("RunHistory", "cannot open %1: %2").arg(file, FDb ? sqlite3_errmsg(FDb) : "out of memory");
    return false;
  }
  // Another process may be recording: wait for it rather than fail.
  sqlite3_busy_timeout(FDb, 15000);
  if (TStatement mode(FDb, "PRAGMA journal_mode=WAL"); mode.Step() != SQLITE_ROW) {
    FProblem = QString("%1: %2").arg(file, sqlite3_errmsg(FDb));
    return false;
  }
  // In WAL mode a commit then needs no flush to disk; a power cut may lose the last
  // records but never damages the others.
  Exec("PRAGMA synchronous=NORMAL");
  // The write lock is taken before the version is read. Two processes that start together would
  // otherwise both read 0 or 1 and both change the tables; this way the second waits and then
  // reads 3.
  if (!Exec("BEGIN IMMEDIATE")) {
    FProblem = QString("%1: %2").arg(file, sqlite3_errmsg(FDb));
    return false;
  }
  qint64 found = -1;
  if (TStatement version(FDb, "PRAGMA user_version"); version.Step() == SQLITE_ROW) found = version.Int(0);
  if (found < 0) {
    FProblem = QString("%1: %2").arg(file, sqlite3_errmsg(FDb));
    Exec("ROLLBACK");
    return false;
  }
  // A newer database is left untouched. Its rollback succeeds, so Open() finds neither of the
  // codes for damage and does not set the file aside.
  if (found > kSchemaVersion) {
    Exec("ROLLBACK");
    FProblem = QCoreApplication::translate("RunHistory", "%1 was written by a newer Corvane (history version %2; this one knows %3)")
                   .arg(file)
                   .arg(found)
                   .arg(kSchemaVersion);
    return false;
  }
  // The steps add up: version 1 gets started_ns and then kind and origin, version 2 only the last
  // two, and version 3 nothing. Tables and version number are committed together, so a failure
  // halfway leaves the old version as it was.
  bool ok = true;
  if (found == 0)
    // Ids grow without AUTOINCREMENT: only the oldest runs are ever dropped, and keeping
    // its counter would write one more page for every run.
    ok = Exec("CREATE TABLE IF NOT EXISTS runs(id INTEGER PRIMARY KEY, started INTEGER, "
                        "ended INTEGER, source TEXT, what TEXT, tool TEXT, tool_version TEXT, parameters TEXT, "
                        "arguments BLOB, names BLOB, folder BLOB, rerun_of INTEGER, state INTEGER, exit_code INTEGER, "
                        "stopped INTEGER, failed BLOB, unchanged BLOB, condition_failed BLOB, kept_backups INTEGER, "
                        "output_bytes INTEGER, output_kept INTEGER, note TEXT, started_ns INTEGER DEFAULT 0)") &&
                   Exec("CREATE TABLE IF NOT EXISTS files(run INTEGER, name BLOB, size INTEGER, modified INTEGER, "
                        "has_backup INTEGER, own_backup INTEGER, backup_size INTEGER, backup_modified INTEGER, "
                        "restored INTEGER DEFAULT 0, kind INTEGER DEFAULT 0, origin BLOB)") &&
                   Exec("CREATE INDEX IF NOT EXISTS files_run ON files(run)") &&
                   Exec("CREATE TABLE IF NOT EXISTS tools(path TEXT PRIMARY KEY, size INTEGER, modified INTEGER, "
                        "version TEXT)");
  if (found == 1)  // version 1 lacked the start on the files' clock
    ok = Exec("ALTER TABLE runs ADD COLUMN started_ns INTEGER DEFAULT 0");
  if (ok && (found == 1 || found == 2))  // and versions 1 and 2 the files a run moved or made
    ok = Exec("ALTER TABLE files ADD COLUMN kind INTEGER DEFAULT 0") && Exec("ALTER TABLE files ADD COLUMN origin BLOB");
  if (ok && found != kSchemaVersion) ok = Exec("PRAGMA user_version=3");
  if (!ok) {
    FProblem = QString("%1: %2").arg(file, sqlite3_errmsg(FDb));
    Exec("ROLLBACK");
    return false;
  }
  if (Exec("COMMIT")) return true;
  FProblem = QString("%1: %2").arg(file, sqlite3_errmsg(FDb));
  Exec("ROLLBACK");
  return false;
}

bool TRunHistory::Open() {
  // The first answer holds for the life of the object, so a history that cannot be opened does not
  // cost every later call its wait.
  if (FTried) return FDb != nullptr;
  FTried = true;
  if (!QDir().mkpath(FFolder + "/runs")) {
    FProblem = QCoreApplication::translate("RunHistory", "cannot make the folder %1").arg(FFolder);
    return false;
  }
  // What a run that never ended left of its lists and output (its record, if it has one,
  // says it has no end). A day old: a run may still be going on in another window.
  const QDateTime dayAgo = QDateTime::currentDateTimeUtc().addDays(-1);
  for (const QFileInfo& left : QDir(FFolder + "/runs").entryInfoList({"*-*-*-*.txt"}, QDir::Files))
    if (left.lastModified() < dayAgo) QFile::remove(left.filePath());
  const QString file = FFolder + "/history.db";
  int code = SQLITE_OK;
  // Two processes that make the database at once: the one that does not make it may
  // find it locked while it turns to WAL, past any busy wait.
  for (QDeadlineTimer patience(15000);; QThread::msleep(5)) {
    if (OpenAt(file)) return true;
    // Read before any Close(), which drops the connection and the code with it. Only a busy or
    // locked database is tried again, every 5 ms for up to 15 seconds.
    code = FDb ? sqlite3_errcode(FDb) : SQLITE_ERROR;
    if ((code != SQLITE_BUSY && code != SQLITE_LOCKED) || patience.hasExpired()) break;
  }
  // Other errors, such as missing permission or a lock that outlasted the wait, say nothing about
  // the contents, so the file stays where it is.
  if (code != SQLITE_NOTADB && code != SQLITE_CORRUPT) {
    Close();
    return false;
  }
  // A damaged database never keeps a run from starting: it is set aside, kept for
  // whoever wants to look, and a new one begins.
  Close();
  QString aside = file + ".damaged";
  // Takes the first free name, .damaged, then .damaged-2, .damaged-3 and so on, so an earlier
  // damaged file is not written over.
  for (int n = 2; QFileInfo::exists(aside); ++n) aside = file + QString(".damaged-%1").arg(n);
  QFile::rename(file, aside);
  // The write-ahead log and its index belong to the old database by name; the new one must not
  // start with them beside it.
  QFile::remove(file + "-wal");
  QFile::remove(file + "-shm");
  Warn(QCoreApplication::translate("RunHistory", "The run history %1 was damaged; it is kept as %2 and a new history begins.").arg(file, aside));
  FProblem.clear();
  if (OpenAt(file)) return true;
  Close();
  return false;
}

// Notes the start and names the lists; nothing is written to the database yet. It has to come
// before the tool is started, since Conclude() counts only changes later than StartedNs.
bool TRunHistory::Prepare(TRunRecord& r) {
  if (!Open()) return false;
  r.StartedNs = FileClockNs();
  if (!r.Started.isValid()) r.Started = QDateTime::currentDateTimeUtc();
  if (r.Folder.isEmpty()) r.Folder = QFile::encodeName(QDir::currentPath());
  r.KeptBackups = KeepsBackups(r.Arguments);
  r.FollowsMoves = MovesFiles(r.Arguments);
  // Beside the runs' folders, not in one: ExifTool would make the folder and count it
  // in its summary. Named before the run has its Id, and never twice: ExifTool adds
  // to a list that is there.
  static std::atomic<int> runs = 0;
  static const qint64 process = QCoreApplication::applicationPid();
  // The first run of process 4711 gets runs/4711-1-, then the start time and a hyphen. With the
  // list's name after it, the file has the three hyphens by which Open() finds leftovers, so a
  // change here must be made there too.
  r.ListPrefix = QString("%1/runs/%2-%3-%4-").arg(FFolder).arg(process).arg(++runs).arg(r.StartedNs);
  return true;
}

// Writes the run's own row, without its written files, and puts the new row's number in r.Id.
// Conclude() also uses it for runs recorded in one go, so it stores the fields known only at the
// end as well.
bool TRunHistory::InsertRun(TRunRecord& r) {
  QList<QByteArray> args;
  for (const QString& a : r.Arguments) args << a.toUtf8();
  TStatement s(Prepared("INSERT INTO runs(started, ended, source, what, tool, tool_version, parameters, arguments, "
                        "names, folder, rerun_of, state, exit_code, stopped, failed, unchanged, condition_failed, "
                        "kept_backups, output_bytes, output_kept, note, started_ns) "
                        "VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
  s.Bind(1, r.Started.toMSecsSinceEpoch())
      .Bind(2, r.Ended.isValid() ? r.Ended.toMSecsSinceEpoch() : 0)
      .Bind(3, r.Source)
      .Bind(4, r.What)
      .Bind(5, r.Tool)
      .Bind(6, r.ToolVersion)
      .Bind(7, r.ParametersText)
      .BindBlob(8, JoinBytes(args))
      .BindBlob(9, JoinBytes(r.Names))
      .BindBlob(10, r.Folder)
      .Bind(11, r.RerunOf)
      .Bind(12, r.State)
      .Bind(13, r.ExitCode)
      .Bind(14, r.Stopped ? 1 : 0)
      .BindBlob(15, JoinBytes(r.Failed))
      .BindBlob(16, JoinBytes(r.Unchanged))
      .BindBlob(17, JoinBytes(r.ConditionFailed))
      .Bind(18, r.KeptBackups ? 1 : 0)
      .Bind(19, r.OutputBytes)
      .Bind(20, r.OutputKept)
      .Bind(21, r.Note)
      .Bind(22, r.StartedNs);
  if (s.Step() != SQLITE_DONE) return false;
  r.Id = sqlite3_last_insert_rowid(FDb);
  return true;
}

// Writes a row with no end before the tool starts, so a run that is cut off still shows in the
// history as running. A result of 0 means that it was not recorded; Finish() accepts that number
// and answers false.
qint64 TRunHistory::Begin(TRunRecord& r) {
  if (r.ListPrefix.isEmpty() && !Prepare(r)) return 0;
  r.State = TRunRecord::Running;
  r.ExitCode = -1;
  if (!InsertRun(r)) {
    Warn(QCoreApplication::translate("RunHistory", "The run could not be recorded in the history: %1")
             .arg(QString::fromUtf8(sqlite3_errmsg(FDb))));
    return 0;
  }
  // The whole record is kept in memory because the prefix of the lists is not in the table.
  // Without it Finish() could not find them.
  FBegun.insert(r.Id, r);
  return r.Id;
}

// Arguments that make ExifTool write down which files failed, stayed unchanged or did not meet the
// condition. The three endings must match those that Conclude() reads. A record that was not
// prepared gets none.
QStringList TRunHistory::ReportArguments(const TRunRecord& r) {
  if (r.ListPrefix.isEmpty()) return {};
  const QString list = QDir::toNativeSeparators(r.ListPrefix);
  QStringList arguments{"-efile", list + "failed.txt", "-efile2", list + "unchanged.txt", "-efile4", list + "condition.txt"};
  // The run's own -v, after this, says how much more it wants to see.
  if (r.FollowsMoves) arguments << "-v0";
  return arguments;
}

std::unique_ptr<TOutputKeeper> TRunHistory::OutputFor(const TRunRecord& r) const {
  // A run recorded at its end has no Id yet: its output waits beside the lists.
  auto keeper = std::make_unique<TOutputKeeper>(r.Id > 0 ? OutputFile(r.Id) : r.ListPrefix + "output.txt",
                                                FLimits.OutputPerRun);
  // Told before the first byte arrives, so that no move line goes by unread.
  if (r.FollowsMoves) keeper->FollowMoves();
  return keeper;
}

// Absolute names stay as they are; a.jpg in a run that started in /photos becomes /photos/a.jpg.
// The record keeps the short name as given, so every look at the disk has to come through here.
QByteArray TRunHistory::FullName(const TRunRecord& record, const QByteArray& name) {
  if (!QDir::isRelativePath(QFile::decodeName(name)) || record.Folder.isEmpty()) return name;
  return record.Folder + '/' + name;
}

bool TRunHistory::Finish(qint64 id, int exitCode, bool stopped, const TOutputKeeper* output, const QString& lacks) {
  if (id <= 0 || !Open()) return false;
  // Taken out of FBegun, as a run ends once. A run begun by another object is read from the
  // database instead; its lists cannot be found then, and the files are judged by their times
  // alone.
  std::optional<TRunRecord> found = FBegun.contains(id) ? std::optional(FBegun.take(id)) : Get(id);
  return found && Conclude(*found, exitCode, stopped, output, lacks);
}

// The other way to record a run: nothing is in the database until now. The caller should have
// called Prepare() before the run; if it happens only here, the start is the present moment and
// files written earlier do not count.
qint64 TRunHistory::Record(TRunRecord& r, int exitCode, bool stopped, const TOutputKeeper* output, const QString& lacks) {
  if (r.ListPrefix.isEmpty() && !Prepare(r)) return 0;
  r.Id = 0;
  return Conclude(r, exitCode, stopped, output, lacks) ? r.Id : 0;
}

bool TRunHistory::Conclude(TRunRecord& r, int exitCode, bool stopped, const TOutputKeeper* output, const QString& lacks) {
  // Settled now, because InsertRun() gives r.Id a number further down.
  const bool whole = r.Id == 0;  // recorded here in one go
  if (!r.ListPrefix.isEmpty()) {
    r.Failed = ReadList(r.ListPrefix + "failed.txt");
    r.Unchanged = ReadList(r.ListPrefix + "unchanged.txt");
    r.ConditionFailed = ReadList(r.ListPrefix + "condition.txt");
  }

  // The files this run wrote: those of its files and folders (and of the arguments
  // that name files) that ExifTool replaced during the run and did not report as
  // failed or unchanged. ExifTool writes a new file in place of the old one, so the
  // change time of a written file (and of the backup it renamed) is the run's.
  QSet<QByteArray> notWritten;
  // Compared by normalised full path, since the tool may report a file as ./a.jpg that the run was
  // given as a.jpg.
  for (const auto* list : {&r.Failed, &r.Unchanged, &r.ConditionFailed})
    for (const QByteArray& n : *list) notWritten.insert(Normal(FullName(r, n)));
  bool hidden = false;
  const bool recursive = Recursive(r.Arguments, hidden);
  QList<QByteArray> candidates;
  QList<QByteArray> given = r.Names;
  // Any argument without a hyphen may be a file name or the value of an option. One that names
  // nothing on disk is dropped by the test for existence below.
  for (const QString& a : r.Arguments)
    if (!a.startsWith('-') && !a.isEmpty()) given << a.toUtf8();
  for (const QByteArray& name : given) {
    const TFileState stamp = StateOf(FullName(r, name));
    if (!stamp.Exists) continue;
    if (!stamp.IsDir) {
      candidates << name;
      continue;
    }
    std::error_code ec;
    const std::filesystem::path root = PathOf(FullName(r, name));
    const auto options = std::filesystem::directory_options::skip_permission_denied;
    // Keeps the names in the form the user gave: for "photos" in /home/u, the file
    // /home/u/photos/x/a.jpg becomes photos/x/a.jpg.
    auto relative = [&](const std::filesystem::path& p) {
      QByteArray rel = NativeOf(p.lexically_relative(root));
      return name.endsWith('/') ? name + rel : name + '/' + rel;
    };
    if (recursive) {
      // The error code versions are used so that an unreadable entry throws nothing; if moving on
      // fails, the walk ends and what was found so far is kept.
      for (auto it = std::filesystem::recursive_directory_iterator(root, options, ec);
           !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_directory(ec)) {
          if (!hidden && it->path().filename().string().starts_with('.')) it.disable_recursion_pending();
          continue;
        }
        candidates << relative(it->path());
      }
    } else {
      for (auto it = std::filesystem::directory_iterator(root, options, ec);
           !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
        if (!it->is_directory(ec)) candidates << relative(it->path());
    }
  }
  // Changed after the start: a change in the start's own tick may be older.
  const qint64 since = r.StartedNs ? r.StartedNs : r.Started.toMSecsSinceEpoch() * 1'000'000;
  // Holds what is already dealt with, so that a file given twice, or both by name and through its
  // folder, is recorded once.
  QSet<QByteArray> seen;
  r.Written.clear();
  // Renamed, moved and new files, by the names ExifTool gave them; a move it did not
  // make (an error, -TestName) left no file under the new name.
  if (output && output->Moves())
    for (const auto& [from, to] : output->Moves()->Moves()) {
      const QByteArray full = FullName(r, to), fromFull = FullName(r, from);
      const TFileState file = StateOf(full);
      // The new name must be a file that changed after the start. The comparison leaves out
      // equality: a file stamped exactly at the start does not count.
      if (!file.Exists || file.IsDir || file.ChangedNs <= since || seen.contains(Normal(full))) continue;
      const TFileState source = StateOf(fromFull);
      TWrittenFile w;
      // Writing and renaming at once leaves the original where it was, as -o does.
      w.Kind = source.Exists ? TWrittenFile::Created : TWrittenFile::Moved;
      w.Name = to;
      w.From = from;
      w.Size = file.Size;
      w.ModifiedNs = file.ModifiedNs;
      // For a created file these hold the state of the file it was made from, not of a backup.
      // HasBackup and OwnBackup are left alone for both kinds.
      w.BackupSize = source.Size;
      w.BackupModifiedNs = source.ModifiedNs;
      // Both names are marked as seen, so the loop over the candidates does not list the new file
      // a second time as an edited one, nor its source.
      seen.insert(Normal(full));
      seen.insert(Normal(fromFull));
      r.Written << w;
    }
  for (const QByteArray& name : candidates) {
    if (IsBackupOrTemporary(name)) continue;
    const QByteArray full = FullName(r, name);
    const QByteArray normal = Normal(full);
    if (notWritten.contains(normal) || seen.contains(normal)) continue;
    seen.insert(normal);
    const TFileState file = StateOf(full);
    if (!file.Exists || file.ChangedNs <= since) continue;
    const TFileState backup = StateOf(full + "_original");
    if (r.KeptBackups && !backup.Exists) continue;  // touched, but not by ExifTool's writing
    TWrittenFile w;
    w.Name = name;
    w.Size = file.Size;
    w.ModifiedNs = file.ModifiedNs;
    w.HasBackup = backup.Exists;
    // ExifTool leaves an existing _original alone. A backup older than the start is thus from an
    // earlier run and holds the state before that one; Undo() and DeleteBackups() touch only a
    // run's own.
    w.OwnBackup = r.KeptBackups && backup.Exists && backup.ChangedNs > since;
    w.BackupSize = backup.Size;
    w.BackupModifiedNs = backup.ModifiedNs;
    r.Written << w;
  }

  r.Ended = QDateTime::currentDateTimeUtc();
  r.State = TRunRecord::Finished;
  r.ExitCode = exitCode;
  r.Stopped = stopped;
  r.Note = lacks;
  // The kept size is settled by TOutputKeeper::Close(), so the keeper has to be closed before
  // Finish() or Record() is called.
  r.OutputBytes = output ? output->Total() : 0;
  r.OutputKept = output ? output->Kept() : 0;
  if (output && output->Failed()) {
    r.Note = QCoreApplication::translate("RunHistory",
                                         "The output was not kept: the disk holding the history is full or cannot be "
                                         "written.");
    if (!FWarnedFull) Warn(r.Note);
    FWarnedFull = true;
  }
  // Where the output of a run without an Id has been collected. It is empty for a run that Begin()
  // recorded, whose output already lies in its own folder.
  const QString waiting = whole && output ? output->FileName() : QString();
  int failure = SQLITE_OK;
  QString why;
  // The failure is taken before the rollback, which would answer in its place.
  // One statement commits by itself: a transaction only when the written files go too.
  const bool together = !r.Written.isEmpty();
  auto failed = [&] {
    failure = sqlite3_errcode(FDb);
    why = QString::fromUtf8(sqlite3_errmsg(FDb));
    if (together) Exec("ROLLBACK");
    return false;
  };
  // Writes the row and the written files, all or nothing. It can run twice and takes its values
  // from r each time, so what is changed in r after a first failure goes into the second attempt.
  auto write = [&] {
    if (together && !Exec("BEGIN IMMEDIATE")) return failed();
    bool ok;
    if (whole) {
      // A first attempt that was rolled back may have left a number here that no row has.
      r.Id = 0;
      ok = InsertRun(r);
    } else {
      TStatement u(Prepared("UPDATE runs SET ended=?, state=1, exit_code=?, stopped=?, failed=?, unchanged=?, "
                            "condition_failed=?, output_bytes=?, output_kept=?, note=? WHERE id=?"));
      u.Bind(1, r.Ended.toMSecsSinceEpoch())
          .Bind(2, exitCode)
          .Bind(3, stopped ? 1 : 0)
          .BindBlob(4, JoinBytes(r.Failed))
          .BindBlob(5, JoinBytes(r.Unchanged))
          .BindBlob(6, JoinBytes(r.ConditionFailed))
          .Bind(7, r.OutputBytes)
          .Bind(8, r.OutputKept)
          .Bind(9, r.Note)
          .Bind(10, r.Id);
      ok = u.Step() == SQLITE_DONE;
    }
    const qint64 id = r.Id;
    TStatement f(Prepared("INSERT INTO files(run, name, size, modified, has_backup, own_backup, backup_size, "
                          "backup_modified, kind, origin) VALUES(?,?,?,?,?,?,?,?,?,?)"));
    for (const TWrittenFile& w : r.Written) {
      if (!ok) break;
      f.Bind(1, id).BindBlob(2, w.Name).Bind(3, w.Size).Bind(4, w.ModifiedNs).Bind(5, w.HasBackup);
      f.Bind(6, w.OwnBackup).Bind(7, w.BackupSize).Bind(8, w.BackupModifiedNs).Bind(9, w.Kind).BindBlob(10, w.From);
      ok = f.Step() == SQLITE_DONE;
      f.Reset();
    }
    if (ok && (!together || Exec("COMMIT"))) return true;
    return failed();
  };
  bool ok = write();
  if (!ok && failure == SQLITE_FULL) {
    // Outputs go first when the disk is full: the record is worth more.
    QFile::remove(whole ? waiting : OutputFile(r.Id));
    r.OutputKept = 0;
    r.Note = QCoreApplication::translate("RunHistory", "The output was not kept: the disk holding the history is full.");
    if (!FWarnedFull) Warn(r.Note);
    FWarnedFull = true;
    ok = write();
  }
  if (!ok) {
    QFile::remove(waiting);
    Warn(QCoreApplication::translate("RunHistory", "The end of the run could not be recorded in the history: %1").arg(why));
    return false;
  }
  // The folder is named after the Id, which exists only now. It is done after the commit, so a
  // record that failed leaves no folder behind.
  if (whole && r.OutputKept > 0 && (!QDir().mkpath(RunFolder(r.Id)) || !QFile::rename(waiting, OutputFile(r.Id))))
    QFile::remove(waiting);
  // The bounds are loose by a few runs: checking them is most of a short run's cost.
  FOutputSincePrune = FOutputSincePrune || r.OutputKept > 0;
  if (r.Id % 8 == 0) Prune();
  return true;
}

// Drops whole runs beyond the number allowed, and the outputs alone once their sum is too large.
// The rows go in one transaction before the files do, so if it fails, both are still there.
void TRunHistory::Prune() {
  QList<qint64> old;
  {
    // LIMIT -1 means no limit, and the offset skips the newest runs. With 3 allowed and the ids 5
    // to 9, it skips 9, 8 and 7 and gives 6 and 5. The block ends the read before the transaction
    // begins.
    TStatement s(Prepared("SELECT id FROM runs ORDER BY id DESC LIMIT -1 OFFSET ?"));
    s.Bind(1, FLimits.Runs);
    while (s.Step() == SQLITE_ROW) old << s.Int(0);
  }
  QList<qint64> dropOutput;
  // Outputs can only have grown past their bound if some were kept since the last look
  // (from here, or from another process, which looks itself).
  if (FOutputSincePrune) {
    FOutputSincePrune = false;
    TStatement s(Prepared("SELECT id, output_kept FROM runs WHERE output_kept > 0 ORDER BY id DESC"));
    // Summed from the newest run back. With a bound of 100 and sizes of 60, 50 and 10, the sums
    // are 60, 110 and 120, so the second and third are dropped: past the bound, all older outputs
    // go, even small ones. Runs already listed as old lose their folder anyway.
    qint64 total = 0;
    while (s.Step() == SQLITE_ROW) {
      total += s.Int(1);
      if (total > FLimits.OutputBytes && !old.contains(s.Int(0))) dropOutput << s.Int(0);
    }
  }
  if (old.isEmpty() && dropOutput.isEmpty()) return;
  if (!Exec("BEGIN IMMEDIATE")) return;
  TStatement runs(Prepared("DELETE FROM runs WHERE id=?"));
  TStatement files(Prepared("DELETE FROM files WHERE run=?"));
  TStatement output(
      Prepared("UPDATE runs SET output_kept=0, note='The output was dropped to keep the history within its size.' "
               "WHERE id=?"));
  for (qint64 id : old) {
    runs.Bind(1, id).Step();
    runs.Reset();
    files.Bind(1, id).Step();
    files.Reset();
  }
  for (qint64 id : dropOutput) {
    output.Bind(1, id).Step();
    output.Reset();
  }
  if (!Exec("COMMIT")) {
    Exec("ROLLBACK");
    return;
  }
  for (qint64 id : old) QDir(RunFolder(id)).removeRecursively();
  for (qint64 id : dropOutput) QFile::remove(OutputFile(id));
}

// Gives nothing both for an unknown id and for a history that does not open. The written files
// come in rowid order, the order they were inserted in; Undo() pairs them with their rows by
// position and depends on it.
std::optional<TRunRecord> TRunHistory::Get(qint64 id) {
  if (!Open()) return std::nullopt;
  // Static, so the text is put together once and its address is the same at every call.
  static const QByteArray select = QByteArray("SELECT ") + kRunColumns + " FROM runs WHERE id=?";
  TStatement s(Prepared(select.constData()));
  s.Bind(1, id);
  if (s.Step() != SQLITE_ROW) return std::nullopt;
  TRunRecord r = ReadRun(s);
  TStatement f(Prepared(
      "SELECT name, size, modified, has_backup, own_backup, backup_size, backup_modified, kind, origin FROM files "
      "WHERE run=? ORDER BY rowid"));
  f.Bind(1, id);
  while (f.Step() == SQLITE_ROW) {
    TWrittenFile w;
    w.Name = f.Blob(0);
    w.Size = f.Int(1);
    w.ModifiedNs = f.Int(2);
    w.HasBackup = f.Int(3) != 0;
    w.OwnBackup = f.Int(4) != 0;
    w.BackupSize = f.Int(5);
    w.BackupModifiedNs = f.Int(6);
    w.Kind = static_cast<TWrittenFile::TKind>(std::clamp<qint64>(f.Int(7), 0, 2));
    w.From = f.Blob(8);
    r.Written << w;
  }
  return r;
}

// The newest runs come first. A negative limit gives all of them, as SQLite takes it for no limit.
QList<TRunRecord> TRunHistory::List(int limit) {
  QList<TRunRecord> list;
  if (!Open()) return list;
  // The scan reads the ids alone, which a damaged record keeps readable; each record
  // is then read on its own, so one damaged record costs only itself.
  TStatement s(Prepared("SELECT id FROM runs ORDER BY id DESC LIMIT ?"));
  s.Bind(1, limit);
  QList<qint64> ids;
  while (s.Step() == SQLITE_ROW) ids << s.Int(0);
  for (qint64 id : ids)
    if (std::optional<TRunRecord> r = Get(id)) list << *r;
  return list;
}

qint64 TRunHistory::LastId() {
  if (!Open()) return 0;
  // With no runs, max() still gives one row, holding NULL, which reads as 0.
  TStatement s(Prepared("SELECT max(id) FROM runs"));
  return s.Step() == SQLITE_ROW ? s.Int(0) : 0;
}

QByteArray TRunHistory::ReadOutput(qint64 id) const {
  QFile file(OutputFile(id));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Looks in memory, then in the tools table, and only then calls ask, which may have to start the
// tool. An answer holds only for the same size and modification time, so a tool that was updated
// is asked again.
QString TRunHistory::ToolVersion(const QString& tool, const std::function<QString()>& ask) {
  const TFileState stamp = StateOf(QFile::encodeName(tool));
  if (const auto known = FToolVersions.constFind(tool);
      known != FToolVersions.cend() && known->Size == stamp.Size && known->ModifiedNs == stamp.ModifiedNs)
    return known->Version;
  const QString version = AskedVersion(tool, stamp, ask);
  // Without a file there is no size or time to tell a later change by, so nothing is remembered.
  if (stamp.Exists) FToolVersions.insert(tool, {stamp.Size, stamp.ModifiedNs, version});
  return version;
}

QString TRunHistory::AskedVersion(const QString& tool, const TFileState& stamp, const std::function<QString()>& ask) {
  // Open() stands first so that the database is tried even when the tool is missing. If it cannot
  // be opened, the version is still asked for, just not stored.
  if (Open() && stamp.Exists) {
    TStatement s(Prepared("SELECT version FROM tools WHERE path=? AND size=? AND modified=?"));
    s.Bind(1, tool).Bind(2, stamp.Size).Bind(3, stamp.ModifiedNs);
    if (s.Step() == SQLITE_ROW) return s.Text(0);
  }
  const QString version = ask ? ask() : QString();
  // A tool that names no version is not asked again until it changes.
  if (FDb && stamp.Exists) {
    // The path is the primary key, so the row of an updated tool replaces the one before it and
    // each path has a single row.
    TStatement s(Prepared("INSERT OR REPLACE INTO tools(path, size, modified, version) VALUES(?,?,?,?)"));
    s.Bind(1, tool).Bind(2, stamp.Size).Bind(3, stamp.ModifiedNs).Bind(4, version).Step();
  }
  return version;
}

namespace {

// Which file a check is about; each has whole sentences of its own, so that a
// language can fit them to the file they speak of.
enum class TChecked { File, Backup, MovedTo };

// Why a file is not as the run left it; empty when it is.
QString ChangedSince(const TFileState& now, qint64 size, qint64 modifiedNs, TChecked what, const QString& name = {}) {
  const bool gone = !now.Exists;
  // Size and modification time must match exactly. The change time is not compared, because
  // renaming a file or changing its permissions moves it while the contents stay the same.
  if (!gone && now.Size == size && now.ModifiedNs == modifiedNs) return QString();
  switch (what) {
    case TChecked::File:
      return gone ? QCoreApplication::translate("RunHistory", "it is gone")
                  : QCoreApplication::translate("RunHistory",
                                                "it changed since the run (its size or time is not what the run left)");
    case TChecked::Backup:
      return gone ? QCoreApplication::translate("RunHistory", "its backup (_original) is gone")
                  : QCoreApplication::translate(
                        "RunHistory",
                        "its backup (_original) changed since the run (its size or time is not what the run left)");
    // Only this case needs the file's name; it leaves the switch for the shared sentence below.
    case TChecked::MovedTo:
      break;
  }
  return (gone ? QCoreApplication::translate("RunHistory", "the file the run moved it to, %1, is gone")
               : QCoreApplication::translate("RunHistory",
                                             "the file the run moved it to, %1, changed since the run (its size or "
                                             "time is not what the run left)"))
      .arg(name);
}

QString Shown(const QByteArray& name) { return QString::fromUtf8(name); }

QString SystemMessage(const std::error_code& ec) { return QString::fromLocal8Bit(ec.message().c_str()); }

}  // namespace

// Decides, before any file is touched, whether a run can be undone or have its backups deleted;
// undo selects the wording. An empty answer means to go on, which takes a finished run that kept
// backups.
QString TRunHistory::Refusal(const std::optional<TRunRecord>& run, qint64 id, bool undo) const {
  if (!run) return QCoreApplication::translate("RunHistory", "no run %1 in the history").arg(id);
  switch (run->State) {
    case TRunRecord::Running:
      return undo ? QCoreApplication::translate("RunHistory", "the run has no end in the history (still running, or Corvane ended during it), so "
                                                   "which files it wrote is not known")
                  : QCoreApplication::translate("RunHistory", "the run has no end in the history, so which backups it made is not known");
    case TRunRecord::Undone:
      return undo ? QCoreApplication::translate("RunHistory", "the run was already undone")
                  : QCoreApplication::translate("RunHistory", "the run was undone: its backups were put back");
    case TRunRecord::Finished:
      break;
  }
  if (!run->KeptBackups)
    return undo ? QCoreApplication::translate("RunHistory", "the run kept no backups (it ran with -overwrite_original), so there is "
                                                 "nothing to put back")
                : QCoreApplication::translate("RunHistory", "the run kept no backups");
  return QString();
}

// Puts the files back one by one: a file that is refused does not stop the others, and its reason
// goes into the report. What was put back is then marked in the database, so a later call takes up
// only the rest.
TUndoReport TRunHistory::Undo(qint64 id) {
  TUndoReport report;
  const std::optional<TRunRecord> found = Get(id);
  report.Refused = Refusal(found, id, true);
  if (!report.Refused.isEmpty()) return report;
  const TRunRecord& r = *found;
  if (r.Written.isEmpty()) {
    report.Refused = QCoreApplication::translate("RunHistory", "the run wrote no files");
    return report;
  }
  // The restored marks are not part of the record that Get() gives, so they are read here, in the
  // same order. Entry i must belong to Written[i]; when the counts differ the pairing is lost and
  // nothing is touched.
  QList<std::pair<qint64, bool>> rowState;
  {
    TStatement rows(Prepared("SELECT rowid, restored FROM files WHERE run=? ORDER BY rowid"));
    rows.Bind(1, id);
    while (rows.Step() == SQLITE_ROW) rowState << std::pair{rows.Int(0), rows.Int(1) != 0};
  }
  if (rowState.size() != r.Written.size()) {
    report.Refused = QCoreApplication::translate("RunHistory", "the run's record is damaged");
    return report;
  }
  QList<qint64> restoredRows;
  // Files put back by an earlier undo do not count against it. If 2 of 3 files are put back now,
  // the run stays finished; once a later undo puts back the third, it becomes undone.
  bool allDone = true;
  for (qsizetype i = 0; i < r.Written.size(); ++i) {
    if (rowState[i].second) continue;  // put back by an earlier undo
    const TWrittenFile& w = r.Written[i];
    TUndoReport::TFile f;
    const QByteArray full = FullName(r, w.Name), from = FullName(r, w.From);
    std::error_code ec;
    switch (w.Kind) {
      case TWrittenFile::Edited: {
        f.Name = w.Name;
        if (!w.HasBackup)
          f.Reason = QCoreApplication::translate("RunHistory", "ExifTool kept no backup of it");
        else if (!w.OwnBackup)
          f.Reason = QCoreApplication::translate("RunHistory", "its backup (_original) was there before this run, so putting it back "
                                                 "would also take back earlier changes");
        else if (!StateOf(full).Exists)
          f.Reason = QCoreApplication::translate("RunHistory", "it is no longer there (renamed, moved or deleted since the run)");
        else if (f.Reason = ChangedSince(StateOf(full), w.Size, w.ModifiedNs, TChecked::File); f.Reason.isEmpty())
          f.Reason = ChangedSince(StateOf(full + "_original"), w.BackupSize, w.BackupModifiedNs, TChecked::Backup);
        // The rename replaces the edited file with its backup in one step, so there is no moment
        // without a file under that name, and no backup is left over. ec keeps it from throwing.
        if (f.Reason.isEmpty()) std::filesystem::rename(PathOf(full + "_original"), PathOf(full), ec);
        break;
      }
      case TWrittenFile::Moved:
        // Back under the name it had, which nothing may have taken since.
        f.Name = w.From;
        f.Done = QCoreApplication::translate("RunHistory", "moved back from %1").arg(Shown(w.Name));
        f.Reason = ChangedSince(StateOf(full), w.Size, w.ModifiedNs, TChecked::MovedTo, Shown(w.Name));
        if (f.Reason.isEmpty() && StateOf(from).Exists)
          f.Reason = QCoreApplication::translate("RunHistory", "another file has its old name now");
        // A rename would replace a file that is already under the old name, which is why that name
        // was checked first.
        if (f.Reason.isEmpty()) std::filesystem::rename(PathOf(full), PathOf(from), ec);
        break;
      case TWrittenFile::Created:
        // The file it was made from is still there: removing the new one loses nothing.
        f.Name = w.Name;
        f.Done = QCoreApplication::translate("RunHistory", "removed; the run made it from %1").arg(Shown(w.From));
        if (f.Reason = ChangedSince(StateOf(full), w.Size, w.ModifiedNs, TChecked::File);
            f.Reason.isEmpty() && !StateOf(from).Exists)
          f.Reason = QCoreApplication::translate("RunHistory", "the file it was made from, %1, is gone, so it may be the only copy")
                         .arg(Shown(w.From));
        if (f.Reason.isEmpty()) std::filesystem::remove(PathOf(full), ec);
        break;
    }
    // ec is set only if the file operation was tried and failed. From here an empty reason means
    // success.
    if (f.Reason.isEmpty() && ec) f.Reason = SystemMessage(ec);
    f.Restored = f.Reason.isEmpty();
    if (f.Restored) restoredRows << rowState[i].first;
    allDone = allDone && f.Restored;
    report.Files << f;
  }
  // Marked only after the file work, so that the database does not call a file restored that was
  // not.
  if (Exec("BEGIN IMMEDIATE")) {
    TStatement mark(Prepared("UPDATE files SET restored=1 WHERE rowid=?"));
    for (qint64 row : restoredRows) {
      mark.Bind(1, row).Step();
      mark.Reset();
    }
    if (allDone) {
      TStatement state(Prepared("UPDATE runs SET state=2 WHERE id=?"));
      state.Bind(1, id).Step();
    }
    if (!Exec("COMMIT")) Exec("ROLLBACK");
  }
  return report;
}

// Removes the backups that this run made and that are unchanged since. The record itself is not
// altered, so a later Undo() finds each of these backups gone and refuses the file.
TDeleteBackupsReport TRunHistory::DeleteBackups(qint64 id) {
  TDeleteBackupsReport report;
  const std::optional<TRunRecord> found = Get(id);
  report.Refused = Refusal(found, id, false);
  if (!report.Refused.isEmpty()) return report;
  const TRunRecord& r = *found;
  for (const TWrittenFile& w : r.Written) {
    // Moved and created files have no backup, and one that was there before the run belongs to an
    // earlier one.
    if (w.Kind != TWrittenFile::Edited || !w.OwnBackup) continue;
    const QByteArray full = FullName(r, w.Name);
    const TFileState backup = StateOf(full + "_original");
    // Already gone, perhaps through an earlier call: neither counted as deleted nor listed as
    // kept.
    if (!backup.Exists) continue;
    const QString shown = Shown(w.Name + "_original");
    const auto kept = [&](const QString& why) { report.Kept << QCoreApplication::translate("RunHistory", "%1: %2", "a file and why it is kept").arg(shown, why); };
    std::error_code ec;
    // Without the edited file the backup may be the last copy of it, so it stays. The checks run
    // from here down to the removal, and the first that applies gives the reason.
    if (!StateOf(full).Exists)
      kept(QCoreApplication::translate("RunHistory", "the edited file is not beside it"));
    else if (!ChangedSince(backup, w.BackupSize, w.BackupModifiedNs, TChecked::File).isEmpty())
      kept(QCoreApplication::translate("RunHistory", "it changed since the run, so it is not this run's"));
    else if (!std::filesystem::remove(PathOf(full + "_original"), ec) || ec)
      kept(SystemMessage(ec));
    else {
      ++report.Deleted;
      report.BytesFreed += backup.Size;
    }
  }
  return report;
}

}  // namespace corvane
