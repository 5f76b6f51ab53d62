#include "app/Document.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <algorithm>
#include <filesystem>
#include <set>

#include "app/RecentFiles.h"
#include "app/SetsPrefetch.h"
#include "platform/SafeFile.h"

namespace corvane {

namespace fs = std::filesystem;

QString TLockHolder::Describe() const {
  const QString program = Program.isEmpty() ? QCoreApplication::translate("Document", "another program") : Program;
  const QString process = Host.isEmpty() ? QCoreApplication::translate("Document", "process %1").arg(Pid)
                                         : QCoreApplication::translate("Document", "process %1 on %2").arg(Pid).arg(Host);
  if (AgeSeconds < 0) return QCoreApplication::translate("Document", "%1 (%2)", "a program and its process").arg(program, process);
  const qint64 minutes = AgeSeconds / 60, hours = minutes / 60, days = hours / 24;
  const auto count = [](const char* one, const char* many, qint64 n) {
    return n == 1 ? QCoreApplication::translate("Document", one) : QCoreApplication::translate("Document", many, nullptr, static_cast<int>(n));
  };
  const QString age = days > 0      ? count(QT_TRANSLATE_NOOP("Document", "1 day"), QT_TRANSLATE_N_NOOP("Document", "%n days"), days)
                      : hours > 0   ? count(QT_TRANSLATE_NOOP("Document", "1 hour"), QT_TRANSLATE_N_NOOP("Document", "%n hours"), hours)
                      : minutes > 0 ? count(QT_TRANSLATE_NOOP("Document", "1 minute"), QT_TRANSLATE_N_NOOP("Document", "%n minutes"), minutes)
                                    : QCoreApplication::translate("Document", "less than a minute");
  return QCoreApplication::translate("Document", "%1 (%2, for %3)", "a program, its process and how long it holds the file")
      .arg(program, process, age);
}

bool TLockHolder::OnAnotherHost() const { return !Host.isEmpty() && Host != QSysInfo::machineHostName(); }

namespace {

// The file a save writes: through symbolic links, in folders reached through links.
std::string ResolvedPath(const std::string& setsFile) {
  std::error_code ec;
  const fs::path path = fs::absolute(PathFromUtf8(setsFile), ec);
  if (ec) return setsFile;
  const fs::path real = fs::weakly_canonical(path, ec);
  return PathToUtf8(ec ? path : real);
}

// Lock files held by this process, so that a lock that names this process but is
// held by none of its documents is known for what it is: a dead process's, whose
// number came round again.
std::set<QString>& HeldHere() {
  static std::set<QString> held;
  return held;
}

}  // namespace

std::string LockFileFor(const std::string& setsFile) { return ResolvedPath(setsFile) + ".lock"; }

// The lock beside the file, and one by the file's identity for names of it that
// resolving does not reach (hard links).
class TDocumentLock {
 public:
  enum TResult { Taken, Held, NoLock };
  ~TDocumentLock() {
    Release(FByPath);
    Release(FByIdentity);
  }

  static TResult Take(const std::string& setsFile, bool takeOver, TLockHolder* holder,
                      std::unique_ptr<TDocumentLock>& out) {
    auto lock = std::make_unique<TDocumentLock>();
    const TResult byPath = TakeOne(QString::fromStdString(LockFileFor(setsFile)), takeOver, holder, lock->FByPath);
    if (byPath != Taken) return byPath;
    const QString identity = IdentityLockFor(setsFile);
    if (!identity.isEmpty() && TakeOne(identity, takeOver, holder, lock->FByIdentity) == Held) return Held;
    out = std::move(lock);
    return Taken;
  }

  bool IsLocked() const { return FByPath && FByPath->isLocked(); }

  // A save that swapped a new file in gave the file a new identity.
  void Follow(const std::string& setsFile) {
    const QString identity = IdentityLockFor(setsFile);
    if (FByIdentity && FByIdentity->fileName() == identity) return;
    Release(FByIdentity);
    if (!identity.isEmpty()) TakeOne(identity, false, nullptr, FByIdentity);
  }

 private:
  // None where the identity is not known (Windows): the lock beside the file holds alone.
  static QString IdentityLockFor(const std::string& setsFile) {
    // The inode of a file deleted while a Corvane held it comes round again for a
    // new file; the time a file was made tells the two apart where it is kept.
    const TFileIdentity id = IdentityOf(ResolvedPath(setsFile));
    if (!id.Known) return {};
    QString name = QStringLiteral("corvane-%1-%2").arg(id.Device).arg(id.Inode);
    if (id.BornNs) name += QStringLiteral("-%1.%2").arg(id.BornNs / 1000000000).arg(id.BornNs % 1000000000, 9, 10, QChar('0'));
    return QDir(QDir::tempPath()).filePath(name + ".lock");
  }

  static void ReadHolder(const QString& name, const QLockFile& lock, TLockHolder& holder) {
    holder = {};
    if (!lock.getLockInfo(&holder.Pid, &holder.Host, &holder.Program)) return;
    const QDateTime since = QFileInfo(name).lastModified();
    if (since.isValid()) holder.AgeSeconds = std::max<qint64>(0, since.secsTo(QDateTime::currentDateTime()));
  }

  static TResult TakeOne(const QString& name, bool takeOver, TLockHolder* holder, std::unique_ptr<QLockFile>& out) {
    auto lock = std::make_unique<QLockFile>(name);
    // Only a lock whose process has ended is stale, however long the other one runs;
    // one from another host never is by itself.
    lock->setStaleLockTime(0);
    TLockHolder found;
    ReadHolder(name, *lock, found);
    if (HeldHere().count(name)) {
      if (holder) *holder = found;
      return Held;
    }
    const bool thisHost = found.Host.isEmpty() || !found.OnAnotherHost();
    if ((found.Pid == QCoreApplication::applicationPid() && thisHost) || (takeOver && !thisHost))
      lock->removeStaleLockFile();
    if (lock->tryLock(0)) {
      HeldHere().insert(name);
      out = std::move(lock);
      return Taken;
    }
    if (lock->error() != QLockFile::LockFailedError) return NoLock;
    if (holder) ReadHolder(name, *lock, *holder);
    return Held;
  }

  static void Release(std::unique_ptr<QLockFile>& lock) {
    if (!lock) return;
    if (lock->isLocked()) {
      lock->unlock();
      HeldHere().erase(lock->fileName());
    }
    lock.reset();
  }

  std::unique_ptr<QLockFile> FByPath, FByIdentity;
};

bool IsLockedByOther(const std::string& setsFile, TLockHolder* holder) {
  // Exactly what opening the file would meet.
  std::unique_ptr<TDocumentLock> probe;
  return TDocumentLock::Take(setsFile, false, holder, probe) == TDocumentLock::Held;
}

std::string WholeBackupOf(const std::string& setsFile) {
  std::error_code ec;
  fs::path file = PathFromUtf8(setsFile);
  if (fs::is_symlink(fs::symlink_status(file, ec))) {
    const fs::path real = fs::weakly_canonical(file, ec);
    if (!ec) file = real;
  }
  const std::string backup = PathToUtf8(file) + ".bak";
  TFileContainer probe;
  probe.FileName = backup;
  return probe.LoadFromFile().Kind == TSetsFileState::Good ? backup : std::string();
}

TDocument::TDocument(TFileContainer& container) : FContainer(container) {}

TDocument::~TDocument() { Close(); }

bool TDocument::HoldsLock() const { return FLock && FLock->IsLocked(); }

TDocument::TOpen TDocument::Open(const std::string& path, bool readOnly, TLockHolder* holder, bool takeOver,
                                 TSetsPrefetch* prefetch) {
  Close();
  // A folder that takes no lock file: the document opens without one.
  if (!readOnly && TDocumentLock::Take(path, takeOver, holder, FLock) == TDocumentLock::Held) return TOpen::Locked;
  FReadOnly = readOnly;
  FContainer.FileName = path;
  if (!prefetch || !TakePrefetched(*prefetch)) {
    FLoadState = FContainer.LoadFromFile();
    FSaved = FLoadState.Loaded;
  }
  FStamp = FLoadState.Stamp;
  FDamagedPending = FLoadState.HasProblem();
  FFromBackup = false;
  return TOpen::Opened;
}

bool TDocument::TakePrefetched(TSetsPrefetch& prefetch) {
  if (prefetch.Path() != FContainer.FileName) return false;
  const std::unique_ptr<TSetsPrefetch::TLoaded> loaded = prefetch.Take();
  // Changed since it was read: what is there now is loaded instead. A file that
  // stat shows untouched need not be read again to tell.
  if (!loaded) return false;
  const bool untouched = loaded->Settled.Known && IdentityOf(FContainer.FileName) == loaded->Settled;
  if (!untouched && !SameContent(loaded->State.Stamp, StampOf(FContainer.FileName))) return false;
  FContainer.SwapContent(*loaded->Container);
  FLoadState = std::move(loaded->State);
  FSaved = loaded->Saved;
  return true;
}

bool TDocument::OpenBackup() {
  if (!FLoadState.HasProblem()) return false;
  const std::string backup = WholeBackupOf(FContainer.FileName);
  if (backup.empty()) return false;
  const std::string path = FContainer.FileName;
  FContainer.FileName = backup;
  const TSetsFileState loaded = FContainer.LoadFromFile();
  FContainer.FileName = path;
  if (loaded.Kind != TSetsFileState::Good) return false;
  // The file on disk is still the damaged one that the stamp saw: saving over it is
  // no change made elsewhere.
  FFromBackup = true;
  return true;
}

std::string TDocument::DamagedKeepPath() const {
  if (!FDamagedPending) return {};
  const std::string base = FContainer.FileName + ".damaged";
  std::error_code ec;
  for (int n = 1;; ++n) {
    const std::string candidate = n == 1 ? base : base + std::to_string(n);
    if (!fs::exists(fs::symlink_status(PathFromUtf8(candidate), ec))) return candidate;
  }
}

bool TDocument::ChangedOnDisk() const { return !SameContent(FStamp, StampOf(FContainer.FileName)); }

// The original stays whole under its new name: a copy where it can be read (the
// file keeps its name until the save replaces it), else the file itself moves.
bool TDocument::KeepDamagedOriginal(TSaveResult& result) {
  const std::string keep = DamagedKeepPath();
  const TFileRead read = ReadFileChecked(FContainer.FileName);
  if (read.Status == TFileRead::Missing) {
    FDamagedPending = false;
    return true;
  }
  try {
    if (read.Status == TFileRead::Ok) {
      WriteFileSafely(keep, read.Bytes, false);
    } else {
      std::error_code ec;
      fs::rename(PathFromUtf8(FContainer.FileName), PathFromUtf8(keep), ec);
      if (ec) throw EWriteError(keep, ec.message());
    }
  } catch (const EWriteError& error) {
    result.Status = TSave::Failed;
    result.Reason = QCoreApplication::translate("Document", "the damaged original could not be kept as %1: %2")
                        .arg(QString::fromStdString(keep), QString::fromStdString(error.Reason()))
                        .toStdString();
    return false;
  }
  result.KeptDamaged = keep;
  FDamagedPending = false;
  return true;
}

TDocument::TSaveResult TDocument::WriteTo(const std::string& path, bool keepBackup) {
  TSaveResult result;
  const std::string old = FContainer.FileName;
  FContainer.FileName = path;
  try {
    result.Report = FContainer.SaveToFile(keepBackup);
    result.Status = TSave::Saved;
  } catch (const EWriteError& error) {
    result.Status = TSave::Failed;
    result.Reason = error.Reason();
  }
  FContainer.FileName = old;
  return result;
}

TDocument::TSaveResult TDocument::Save(bool overwriteChanged) {
  TSaveResult result;
  if (FReadOnly) {
    result.Status = TSave::ReadOnly;
    return result;
  }
  if (!overwriteChanged && ChangedOnDisk()) {
    result.Status = TSave::ChangedOnDisk;
    result.Reason = QCoreApplication::translate("Document", "it has changed on disk since it was opened or last saved").toStdString();
    return result;
  }
  if (FDamagedPending && !KeepDamagedOriginal(result)) return result;
  const std::string kept = result.KeptDamaged;
  // The damaged original is kept already; as the backup too, it would push out the
  // last whole version.
  result = WriteTo(FContainer.FileName, kept.empty());
  result.KeptDamaged = kept;
  if (result.Ok()) {
    FStamp = StampOf(FContainer.FileName);
    FSaved = FContainer.Digest();
    FFromBackup = false;
    if (FLock) FLock->Follow(FContainer.FileName);
  }
  return result;
}

TDocument::TSaveResult TDocument::SaveAs(const std::string& path, bool overwriteChanged) {
  TSaveResult result;
  const bool same = SameFilePath(path, FContainer.FileName);
  // The file itself again: a save, with its check for changes made elsewhere and
  // its keeping of a damaged original.
  if (same && !FReadOnly) return Save(overwriteChanged);
  std::unique_ptr<TDocumentLock> lock;
  if (!same || !HoldsLock()) {
    TLockHolder holder;
    if (TDocumentLock::Take(path, false, &holder, lock) == TDocumentLock::Held) {
      result.Reason = QCoreApplication::translate("Document", "it is open in %1").arg(holder.Describe()).toStdString();
      return result;
    }
  }
  if (same) {
    // Read-only until now: the same rules as a save, once the lock is held.
    const bool wasReadOnly = FReadOnly;
    std::unique_ptr<TDocumentLock> held = std::move(FLock);
    if (lock) FLock = std::move(lock);
    FReadOnly = false;
    result = Save(overwriteChanged);
    if (!result.Ok()) {
      FLock = std::move(held);
      FReadOnly = wasReadOnly;
    }
    return result;
  }
  result = WriteTo(path);
  if (!result.Ok()) return result;
  Close();
  if (lock) FLock = std::move(lock);
  FContainer.FileName = path;
  FReadOnly = false;
  FDamagedPending = false;
  FFromBackup = false;
  FLoadState = {};
  FLoadState.Kind = TSetsFileState::Good;
  FStamp = StampOf(path);
  FSaved = FContainer.Digest();
  if (FLock) FLock->Follow(path);
  return result;
}

void TDocument::Close() { FLock.reset(); }

}  // namespace corvane
