#include "platform/SafeFile.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <exception>
#include <fstream>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

#include "platform/Parallel.h"

namespace corvane {

namespace fs = std::filesystem;

EWriteError::EWriteError(const std::string& path, std::string reason)
    : std::runtime_error("Unable to write to " + path), FPath(path), FReason(std::move(reason)) {}

fs::path PathFromUtf8(const std::string& utf8) {
  return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string PathToUtf8(const fs::path& path) {
  const std::u8string s = path.u8string();
  return std::string(s.begin(), s.end());
}

namespace {

std::string Reason(int error) { return std::generic_category().message(error); }

// Content that is at hand whole, as a source of one piece.
TByteSource Whole(std::string_view bytes) {
  return [bytes](const TPut& put) { put(bytes); };
}

// Runs the source into put. Content made while it is written can fail to be made
// (memory): that is a failed write, which the caller undoes as any other.
bool Feed(const TByteSource& source, int& error, int outOfMemory, const TPut& put) {
  try {
    source(put);
    return true;
  } catch (const std::exception&) {
    error = outOfMemory;
    return false;
  }
}

TFileRead ReadPath(const fs::path& p) {
  TFileRead result;
  std::error_code ec;
  const auto status = fs::status(p, ec);
  if (!fs::exists(status)) {
    // A dangling link or a path through a file: nothing there to lose.
    result.Status = TFileRead::Missing;
    return result;
  }
  result.Status = TFileRead::Failed;
  if (fs::is_directory(status)) {
    result.Error = "it is a folder";
    return result;
  }
  // A pipe or a device would block the open or never end.
  if (!fs::is_regular_file(status)) {
    result.Error = "it is not a regular file";
    return result;
  }
  errno = 0;
  std::ifstream in(p, std::ios::binary);
  if (!in) {
    result.Error = errno ? Reason(errno) : "it cannot be opened";
    return result;
  }
  // The size it has now, read straight into place; then whatever it grew by since.
  if (const auto size = fs::file_size(p, ec); !ec && size > 0) {
    result.Bytes.resize(static_cast<size_t>(size));
    in.read(result.Bytes.data(), static_cast<std::streamsize>(size));
    result.Bytes.resize(static_cast<size_t>(in.gcount()));
  }
  char buffer[1 << 16];
  while (in && (in.read(buffer, sizeof buffer) || in.gcount() > 0))
    result.Bytes.append(buffer, static_cast<size_t>(in.gcount()));
  if (in.bad()) {
    result.Error = errno ? Reason(errno) : "it cannot be read";
    result.Bytes.clear();
    return result;
  }
  result.Status = TFileRead::Ok;
  return result;
}

std::function<bool(TSaveStep)>& FaultHook() {
  static std::function<bool(TSaveStep)> hook;
  return hook;
}

bool Fault(TSaveStep step) { return FaultHook() && FaultHook()(step); }

// What the file at the path is, so that the new one can be the same.
struct TExisting {
  bool Exists = false;
  uint64_t Links = 1;
#ifndef _WIN32
  mode_t Mode = 0;
  uid_t Owner = 0;
  gid_t Group = 0;
#endif
};

TExisting Inspect(const fs::path& p) {
  TExisting e;
#ifdef _WIN32
  std::error_code ec;
  e.Exists = fs::is_regular_file(p, ec);
  if (e.Exists) e.Links = fs::hard_link_count(p, ec);
  if (ec) e.Links = 1;
#else
  struct stat st {};
  if (::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
    e.Exists = true;
    e.Links = st.st_nlink;
    e.Mode = st.st_mode & 07777;
    e.Owner = st.st_uid;
    e.Group = st.st_gid;
  }
#endif
  return e;
}

// One short prefix per file name, so that any name the file system allows can be
// saved, and a save finds the leftovers of its own earlier, killed saves.
std::string TempPrefix(const fs::path& target) {
  uint32_t h = 2166136261u;
  for (char c : PathToUtf8(target.filename())) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  char text[16];
  std::snprintf(text, sizeof text, ".~cv%08x.", h);
  return text;
}

long long ProcessId() {
#ifdef _WIN32
  return static_cast<long long>(GetCurrentProcessId());
#else
  return static_cast<long long>(::getpid());
#endif
}

bool ProcessRunning(long long pid) {
#ifdef _WIN32
  HANDLE h = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
  if (!h) return GetLastError() != ERROR_INVALID_PARAMETER;
  DWORD code = 0;
  const bool running = GetExitCodeProcess(h, &code) && code == STILL_ACTIVE;
  CloseHandle(h);
  return running;
#else
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
#endif
}

fs::path TempPath(const fs::path& target, char kind) {
  return target.parent_path() / PathFromUtf8(TempPrefix(target) + std::to_string(ProcessId()) + kind + ".tmp");
}

// Temporary files of saves of this file by processes that have ended (or by this
// one, which saves one file at a time).
void RemoveStaleTemps(const fs::path& target) {
  if (Fault(TSaveStep::RemoveStale)) return;
  const std::string prefix = TempPrefix(target);
  const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  std::error_code ec;
  for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const std::string name = PathToUtf8(it->path().filename());
    if (name.size() < prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - 4, 4, ".tmp") != 0)
      continue;
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - 5);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 18) continue;
    const long long pid = std::stoll(digits);
    std::error_code ignored;
    if (pid == ProcessId() || !ProcessRunning(pid)) fs::remove(it->path(), ignored);
  }
}

#ifdef _WIN32
constexpr int kAccessDenied = ERROR_ACCESS_DENIED;
bool FolderRefused(int error) { return error == ERROR_ACCESS_DENIED || error == ERROR_WRITE_PROTECT; }
int LastError() { return static_cast<int>(GetLastError()); }
std::string ErrorText(int error) { return std::system_category().message(error); }

// Writes a new file (exclusive) or an existing one (in place), synced to the disk.
bool WriteFileTo(const fs::path& p, const TByteSource& source, bool create, const TExisting&, int& error,
                 bool* = nullptr) {
  HANDLE h = CreateFileW(p.c_str(), GENERIC_WRITE, 0, nullptr, create ? CREATE_NEW : OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    error = LastError();
    return false;
  }
  bool ok = true;
  ok = Feed(source, error, ERROR_NOT_ENOUGH_MEMORY, [&](std::string_view piece) {
    while (ok && !piece.empty()) {
      const DWORD chunk = static_cast<DWORD>(std::min<size_t>(piece.size(), 1u << 30));
      DWORD written = 0;
      ok = WriteFile(h, piece.data(), chunk, &written, nullptr) && written == chunk;
      if (!ok) error = LastError();
      piece.remove_prefix(written);
    }
  }) && ok;
  if (ok && !(SetEndOfFile(h) && FlushFileBuffers(h))) {
    ok = false;
    error = LastError();
  }
  return CloseHandle(h) && ok;
}

bool ReplaceWith(const fs::path& from, const fs::path& to, int& error) {
  if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    // Two names of one file (a backup linked to the file) may both survive the move
    // where the system renames as POSIX does (Wine); the source name must not.
    if (GetFileAttributesW(from.c_str()) != INVALID_FILE_ATTRIBUTES) DeleteFileW(from.c_str());
    return true;
  }
  error = LastError();
  return false;
}

void SyncFolder(const fs::path&) {}
#else
constexpr int kAccessDenied = EACCES;
bool FolderRefused(int error) { return error == EACCES || error == EPERM || error == EROFS; }
std::string ErrorText(int error) { return Reason(error); }

// A new file that could not be given the group of the one it replaces sets
// groupLost, and is written no further: the caller writes the file in place instead.
bool WriteFileTo(const fs::path& p, const TByteSource& source, bool create, const TExisting& like, int& error,
                 bool* groupLost = nullptr) {
  const int fd = create ? ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600)
                        : ::open(p.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) {
    error = errno;
    return false;
  }
  bool ok = true;
  if (create) {
    if (like.Exists) {
      // Owner first: changing it may clear the set-id bits that the mode then restores.
      // Another user's file stays theirs only where this process may say so; a member
      // of its group still keeps the group, so that the owner keeps their access.
      [[maybe_unused]] const bool kept =
          ::fchown(fd, like.Owner, like.Group) == 0 || ::fchown(fd, static_cast<uid_t>(-1), like.Group) == 0;
      struct stat st {};
      if (groupLost && ::fstat(fd, &st) == 0 && st.st_gid != like.Group) {
        *groupLost = true;
        ::close(fd);
        ::unlink(p.c_str());
        error = EPERM;
        return false;
      }
      ok = ::fchmod(fd, like.Mode) == 0;
    } else {
      const mode_t mask = ::umask(0);
      ::umask(mask);
      ok = ::fchmod(fd, 0666 & ~mask) == 0;
    }
  }
  if (!ok) error = errno ? errno : EIO;
  // In pieces, each sent on its way to the disk at once, so that the disk writes
  // while the next piece is made or copied and the sync at the end waits for little.
  constexpr size_t kPiece = 1u << 20;
  size_t done = 0, started = 0;
  if (ok) ok = Feed(source, error, ENOMEM, [&](std::string_view piece) {
    while (ok && !piece.empty()) {
      const ssize_t n = ::write(fd, piece.data(), std::min(piece.size(), kPiece));
      if (n < 0 && errno == EINTR) continue;
      ok = n > 0;
      if (!ok) {
        error = n < 0 ? errno : EIO;
        break;
      }
      done += static_cast<size_t>(n);
      piece.remove_prefix(static_cast<size_t>(n));
#ifdef __linux__
      if (done - started >= kPiece) {
        ::sync_file_range(fd, static_cast<off_t>(started), static_cast<off_t>(done - started), SYNC_FILE_RANGE_WRITE);
        started = done;
      }
#endif
    }
  }) && ok;
  if (ok && ((!create && ::ftruncate(fd, static_cast<off_t>(done)) != 0) || ::fsync(fd) != 0)) {
    ok = false;
    error = errno ? errno : EIO;
  }
  return ::close(fd) == 0 && ok;
}

bool ReplaceWith(const fs::path& from, const fs::path& to, int& error) {
  if (::rename(from.c_str(), to.c_str()) == 0) return true;
  error = errno;
  return false;
}

// The rename is only durable once the folder's entry is on the disk.
void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}
#endif

fs::path BackupOf(const fs::path& target) {
  fs::path backup = target;
  backup += ".bak";
  return backup;
}

// Names of the file besides the path and its own backup.
uint64_t OtherNames(const fs::path& target, const TExisting& existing) {
  if (existing.Links <= 1) return 0;
  std::error_code ec;
  const bool backupIsFile = fs::equivalent(target, BackupOf(target), ec) && !ec;
  return existing.Links - 1 - (backupIsFile ? 1 : 0);
}

// The old backup's blocks are freed as its last name goes, which the rename over it
// does in the save's own time: a millisecond and more for a file of megabytes. A
// second name made first (a temporary one, removed as stale should the save die)
// keeps them past the rename, and goes on a kept thread. Empty when not worth it.
fs::path RetireLater(const fs::path& target, const fs::path& backup) {
#ifdef _WIN32
  (void)target;
  (void)backup;
  return {};
#else
  struct stat st {};
  if (::lstat(backup.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1 || st.st_size < (1 << 20))
    return {};
  const fs::path retired = TempPath(target, 'o');
  std::error_code ec;
  fs::remove(retired, ec);
  return ::link(backup.c_str(), retired.c_str()) == 0 ? retired : fs::path();
#endif
}

// Keeps the previous file as the backup: a hard link where the file has no other
// name (cheap, and the old content stays whole under it), else a copy; then renamed
// over the old backup, so that there is a complete backup at every instant.
void KeepBackup(const fs::path& target, const TExisting& existing, bool mayLink, TSaveReport& report) {
  const fs::path backup = BackupOf(target);
  report.BackupPath = PathToUtf8(backup);
  std::error_code ec;
  if (fs::is_directory(backup, ec)) {
    report.BackupProblem = "a folder has the backup's name";
    return;
  }
  // Already the previous file under the backup's name; the swap that follows
  // leaves it there alone. Written in place, it must become a copy first.
  if (mayLink && fs::equivalent(target, backup, ec) && !ec) {
    report.BackupKept = true;
    return;
  }
  const fs::path temp = TempPath(target, 'b');
  if (Fault(TSaveStep::CreateBackup)) {
    report.BackupProblem = "the backup could not be made";
    return;
  }
  fs::remove(temp, ec);
  bool made = false;
  int error = 0;
  if (mayLink && existing.Links == 1) {
    fs::create_hard_link(target, temp, ec);
    made = !ec;
  }
  std::string old;
  bool haveOld = false;
  if (!made) {
    TFileRead read = ReadPath(target);
    haveOld = read.Status == TFileRead::Ok;
    if (!haveOld) {
      report.BackupProblem = "the file could not be read: " + read.Error;
      return;
    }
    old = std::move(read.Bytes);
    made = WriteFileTo(temp, Whole(old), true, existing, error);
    if (!made) fs::remove(temp, ec);
  }
  const fs::path retired = made ? RetireLater(target, backup) : fs::path();
  if (made && !Fault(TSaveStep::ReplaceBackup) && ReplaceWith(temp, backup, error)) {
    report.BackupKept = true;
    if (!retired.empty())
      RunAside([retired] {
        std::error_code ignored;
        fs::remove(retired, ignored);
      });
    return;
  }
  if (!retired.empty()) fs::remove(retired, ec);
  if (made) fs::remove(temp, ec);
  // A folder that takes no new files may still hold a writable backup.
  if (!mayLink && haveOld && Inspect(backup).Exists && Inspect(backup).Links == 1 &&
      WriteFileTo(backup, Whole(old), false, existing, error)) {
    report.BackupKept = true;
    return;
  }
  report.BackupProblem = error ? ErrorText(error) : "the backup could not be replaced";
}

}  // namespace

TFileRead ReadFileChecked(const std::string& path) { return ReadPath(PathFromUtf8(path)); }

std::optional<std::string> ReadFileBytes(const std::string& path) {
  TFileRead read = ReadFileChecked(path);
  if (read.Status != TFileRead::Ok) return std::nullopt;
  return std::move(read.Bytes);
}

uint64_t HashBytes(std::string_view bytes) {
  uint64_t h = 14695981039346656037ULL;  // FNV-1a
  for (char c : bytes) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
  return h;
}

namespace {
// Only compared within one session, so any good mix will do: eight bytes a step
// keep a large sets file's stamp far below the cost of reading it.
uint64_t ContentHash(std::string_view bytes) {
  constexpr uint64_t kMul = 0xFF51AFD7ED558CCDULL;
  // Four lanes that do not wait for each other.
  uint64_t lane[4] = {0x9E3779B97F4A7C15ULL ^ bytes.size(), 1, 2, 3};
  size_t i = 0;
  for (; i + 32 <= bytes.size(); i += 32) {
    for (int k = 0; k < 4; ++k) {
      uint64_t word;
      std::memcpy(&word, bytes.data() + i + 8 * k, 8);
      lane[k] = (lane[k] ^ word) * kMul;
      lane[k] ^= lane[k] >> 32;
    }
  }
  uint64_t h = lane[0];
  for (int k = 1; k < 4; ++k) h = (h ^ lane[k]) * kMul;
  for (; i < bytes.size(); ++i) h = (h ^ static_cast<unsigned char>(bytes[i])) * 1099511628211ULL;
  return h ^ (h >> 29);
}
}  // namespace

TFileStamp StampOf(const std::string& path, std::string_view bytes) {
  TFileStamp stamp;
  const fs::path p = PathFromUtf8(path);
  std::error_code ec;
  stamp.Exists = fs::exists(p, ec);
  if (!stamp.Exists) return stamp;
  stamp.Size = bytes.size();
  const auto time = fs::last_write_time(p, ec);
  if (!ec)
    stamp.ModifiedNs = std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count();
  stamp.Hash = ContentHash(bytes);
  return stamp;
}

TFileStamp StampOf(const std::string& path) {
  const TFileRead read = ReadFileChecked(path);
  if (read.Status == TFileRead::Ok) return StampOf(path, read.Bytes);
  TFileStamp stamp;
  stamp.Exists = read.Status != TFileRead::Missing;
  return stamp;
}

TFileIdentity IdentityOf(const std::string& path) {
  TFileIdentity id;
#ifndef _WIN32
  struct statx st {};
  const unsigned wanted = STATX_TYPE | STATX_INO | STATX_SIZE | STATX_MTIME | STATX_CTIME | STATX_BTIME;
  if (::statx(AT_FDCWD, PathFromUtf8(path).c_str(), 0, wanted, &st) != 0 || !S_ISREG(st.stx_mode)) return id;
  const auto ns = [](const statx_timestamp& t) { return int64_t{t.tv_sec} * 1000000000 + t.tv_nsec; };
  id.Known = true;
  id.Device = static_cast<uint64_t>(makedev(st.stx_dev_major, st.stx_dev_minor));
  id.Inode = st.stx_ino;
  id.Size = st.stx_size;
  id.ModifiedNs = ns(st.stx_mtime);
  id.ChangedNs = ns(st.stx_ctime);
  if (st.stx_mask & STATX_BTIME) id.BornNs = ns(st.stx_btime);
#else
  (void)path;
#endif
  return id;
}

bool SettledBefore(const TFileIdentity& identity, int64_t ns) {
  // Wider than any file system's tick (FAT's is two seconds).
  constexpr int64_t kTick = 3'000'000'000;
  return identity.Known && identity.ModifiedNs < ns - kTick && identity.ChangedNs < ns - kTick;
}

bool SameContent(const TFileStamp& before, const TFileStamp& now) {
  if (before.Exists != now.Exists) return false;
  if (!before.Exists) return true;
  return before.Size == now.Size && before.Hash == now.Hash;
}

void SetSaveFaultHook(std::function<bool(TSaveStep)> hook) { FaultHook() = std::move(hook); }

TByteSource Piped(TByteSource source) {
  return [source = std::move(source)](const TPut& put) {
    // Two pieces ahead at most: the maker never holds more than that.
    constexpr size_t kAhead = 2;
    std::mutex lock;
    std::condition_variable changed;
    std::deque<std::string> pieces;
    bool done = false, abandoned = false;
    std::exception_ptr failure;
    struct TAbandoned {};  // unwinds the source when put failed
    auto make = [&] {
      try {
        source([&](std::string_view piece) {
          std::unique_lock held(lock);
          changed.wait(held, [&] { return pieces.size() < kAhead || abandoned; });
          if (abandoned) throw TAbandoned();
          pieces.emplace_back(piece);
          changed.notify_all();
        });
      } catch (const TAbandoned&) {
      } catch (...) {
        const std::lock_guard held(lock);
        failure = std::current_exception();
      }
      const std::lock_guard held(lock);
      done = true;
      changed.notify_all();
    };
    std::future<void> maker;
    try {
      maker = OnKeptThread(make);
    } catch (const std::system_error&) {
      source(put);  // no thread to be had: made and written in turn
      return;
    }
    try {
      while (true) {
        std::string piece;
        {
          std::unique_lock held(lock);
          changed.wait(held, [&] { return !pieces.empty() || done; });
          if (pieces.empty()) break;
          piece = std::move(pieces.front());
          pieces.pop_front();
          changed.notify_all();
        }
        put(piece);
      }
    } catch (...) {
      {
        const std::lock_guard held(lock);
        abandoned = true;
        changed.notify_all();
      }
      maker.wait();
      throw;
    }
    maker.wait();
    if (failure) std::rethrow_exception(failure);
  };
}

TSaveReport WriteFileSafely(const std::string& path, const std::string& bytes, bool keepBackup) {
  return WriteFileSafely(path, Whole(bytes), keepBackup);
}

TSaveReport WriteFileSafely(const std::string& path, const TByteSource& source, bool keepBackup) {
  fs::path target = PathFromUtf8(path);
  std::error_code ec;
  // Through a symbolic link to the file it names, so that the link stays a link.
  if (fs::is_symlink(fs::symlink_status(target, ec))) {
    const fs::path real = fs::weakly_canonical(target, ec);
    if (!ec) target = real;
  }
  if (fs::is_directory(target, ec)) throw EWriteError(path, "a folder has the file's name");
  // First, so that a dead save's temporary link to the file is not taken for a name.
  RemoveStaleTemps(target);
  const TExisting existing = Inspect(target);

  TSaveReport report;
  int error = 0;
  // A file with other names is written in place, so that every name sees the save.
  // A backup that is still the file itself (a save killed between the backup and
  // the swap) is no such name: in place, a kill could tear both at once.
  const bool viaTemp = !existing.Exists || OtherNames(target, existing) == 0;
  const fs::path temp = TempPath(target, 'n');
  bool tempWritten = false;
  bool groupLost = false;
  if (viaTemp) {
    if (Fault(TSaveStep::CreateTemp)) {
      error = kAccessDenied;
    } else {
      fs::remove(temp, ec);
      tempWritten = !Fault(TSaveStep::WriteTemp) && WriteFileTo(temp, source, true, existing, error, &groupLost);
      if (!tempWritten) {
        fs::remove(temp, ec);
        // Only a folder that refused the new file, or a new file that would lock the
        // file's owner and group out, is worth writing the old one in place.
        if (!FolderRefused(error) && !groupLost)
          throw EWriteError(path, error ? ErrorText(error) : "the file could not be written");
      }
    }
    if (!tempWritten && !existing.Exists) throw EWriteError(path, ErrorText(error));
  }

  if (keepBackup && existing.Exists) KeepBackup(target, existing, tempWritten, report);

  if (tempWritten) {
    if (Fault(TSaveStep::Replace) || !ReplaceWith(temp, target, error)) {
      fs::remove(temp, ec);
      throw EWriteError(path, error ? ErrorText(error) : "the file could not be replaced");
    }
    if (!Fault(TSaveStep::SyncFolder)) SyncFolder(target.parent_path());
    return report;
  }

  // In place: no instant without a complete file is possible here, which is why the
  // backup came first. A write that fails puts the old content back if it can.
  static const char* const kNotOwned = "a new file would not keep its owner and group, and ";
  if (groupLost && keepBackup && !report.BackupKept)
    throw EWriteError(path, std::string(kNotOwned) + "no backup could be kept to write it in place: " +
                                report.BackupProblem);
  TFileRead old = ReadPath(target);
  if (Fault(TSaveStep::WriteInPlace) || !WriteFileTo(target, source, false, existing, error)) {
    int ignored = 0;
    if (old.Status == TFileRead::Ok) WriteFileTo(target, Whole(old.Bytes), false, existing, ignored);
    const std::string why = error ? ErrorText(error) : "the file could not be written";
    throw EWriteError(path, groupLost ? kNotOwned + std::string("it cannot be written in place: ") + why : why);
  }
  report.WroteInPlace = true;
  return report;
}

}  // namespace corvane
