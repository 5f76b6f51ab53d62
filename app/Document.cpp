#include "app/Document.h"

#include <QCoreApplication>
#include <QLockFile>
#include <filesystem>

#include "platform/SafeFile.h"

namespace corvane {

namespace fs = std::filesystem;

QString TLockHolder::Describe() const {
  QString text = Program.isEmpty() ? QStringLiteral("another program") : Program;
  text += QStringLiteral(" (process %1").arg(Pid);
  if (!Host.isEmpty()) text += QStringLiteral(" on %1").arg(Host);
  return text + QLatin1Char(')');
}

std::string LockFileFor(const std::string& setsFile) { return setsFile + ".lock"; }

namespace {

std::unique_ptr<QLockFile> MakeLock(const std::string& setsFile) {
  auto lock = std::make_unique<QLockFile>(QString::fromStdString(LockFileFor(setsFile)));
  // Only a lock whose process has ended is stale, however long the other one runs.
  lock->setStaleLockTime(0);
  return lock;
}

void ReadHolder(const QLockFile& lock, TLockHolder* holder) {
  if (!holder) return;
  *holder = {};
  lock.getLockInfo(&holder->Pid, &holder->Host, &holder->Program);
}

}  // namespace

bool IsLockedByOther(const std::string& setsFile, TLockHolder* holder) {
  std::error_code ec;
  if (!fs::exists(PathFromUtf8(LockFileFor(setsFile)), ec)) return false;
  auto lock = MakeLock(setsFile);
  TLockHolder found;
  ReadHolder(*lock, &found);
  if (found.Pid == QCoreApplication::applicationPid()) return false;
  if (lock->tryLock(0)) {
    lock->unlock();
    return false;
  }
  if (lock->error() != QLockFile::LockFailedError) return false;
  ReadHolder(*lock, holder);
  return true;
}

TDocument::TDocument(TFileContainer& container) : FContainer(container) {}

TDocument::~TDocument() { Close(); }

bool TDocument::HoldsLock() const { return FLock && FLock->isLocked(); }

TDocument::TOpen TDocument::Open(const std::string& path, bool readOnly, TLockHolder* holder) {
  Close();
  auto lock = MakeLock(path);
  if (!readOnly) {
    if (!lock->tryLock(0)) {
      if (lock->error() == QLockFile::LockFailedError) {
        ReadHolder(*lock, holder);
        return TOpen::Locked;
      }
      lock.reset();  // a folder that takes no lock file: the document opens without one
    }
    FLock = std::move(lock);
  }
  FReadOnly = readOnly;
  FContainer.FileName = path;
  FLoadState = FContainer.LoadFromFile();
  FStamp = FLoadState.Stamp;
  FDamagedPending = FLoadState.HasProblem();
  return TOpen::Opened;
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
    result.Reason = "the damaged original could not be kept as " + keep + ": " + error.Reason();
    return false;
  }
  result.KeptDamaged = keep;
  FDamagedPending = false;
  return true;
}

TDocument::TSaveResult TDocument::WriteTo(const std::string& path) {
  TSaveResult result;
  const std::string old = FContainer.FileName;
  FContainer.FileName = path;
  try {
    result.Report = FContainer.SaveToFile();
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
    return result;
  }
  if (FDamagedPending && !KeepDamagedOriginal(result)) return result;
  const std::string kept = result.KeptDamaged;
  result = WriteTo(FContainer.FileName);
  result.KeptDamaged = kept;
  if (result.Ok()) FStamp = StampOf(FContainer.FileName);
  return result;
}

TDocument::TSaveResult TDocument::SaveAs(const std::string& path) {
  TSaveResult result;
  const bool same = path == FContainer.FileName;
  std::unique_ptr<QLockFile> lock;
  if (!same || !HoldsLock()) {
    lock = MakeLock(path);
    if (!lock->tryLock(0)) {
      if (lock->error() == QLockFile::LockFailedError) {
        TLockHolder holder;
        ReadHolder(*lock, &holder);
        result.Reason = "it is open in " + holder.Describe().toStdString();
        return result;
      }
      lock.reset();  // a folder that takes no lock file
    }
  }
  result = WriteTo(path);
  if (!result.Ok()) return result;
  if (!same) Close();
  if (lock) FLock = std::move(lock);
  FContainer.FileName = path;
  FReadOnly = false;
  FDamagedPending = false;
  FLoadState = {};
  FLoadState.Kind = TSetsFileState::Good;
  FStamp = StampOf(path);
  return result;
}

void TDocument::Close() {
  if (FLock && FLock->isLocked()) FLock->unlock();
  FLock.reset();
}

}  // namespace corvane
