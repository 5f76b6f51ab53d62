// Whole-file reads, and writes that never leave a half-written file in place.
#pragma once

#include <filesystem>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace corvane {

// "Unable to write to %s": a file could not be written; the previous file is intact.
class EWriteError : public std::runtime_error {
 public:
  explicit EWriteError(const std::string& path, std::string reason = {});
  const std::string& Path() const { return FPath; }
  // Why, in the system's words ("Permission denied"); may be empty.
  const std::string& Reason() const { return FReason; }

 private:
  std::string FPath;
  std::string FReason;
};

// Paths travel as UTF-8 text through the program.
std::filesystem::path PathFromUtf8(const std::string& utf8);
std::string PathToUtf8(const std::filesystem::path& path);

struct TFileRead {
  enum TStatus { Ok, Missing, Failed };
  TStatus Status = Missing;
  std::string Bytes;
  std::string Error;  // why a file that is there could not be read
};
// Tells a missing file from one that is there but cannot be read (a folder in its
// place, no permission, an I/O error).
TFileRead ReadFileChecked(const std::string& path);

// What a file was when it was read or written: a later save compares, so that it
// never writes over a change that another program (or Corvane) made meanwhile.
struct TFileStamp {
  bool Exists = false;
  uint64_t Size = 0;
  int64_t ModifiedNs = 0;
  uint64_t Hash = 0;
  bool operator==(const TFileStamp&) const = default;
};
uint64_t HashBytes(std::string_view bytes);
// The stamp of a file whose content is known (just read or just written).
TFileStamp StampOf(const std::string& path, std::string_view bytes);
// Reads the file for its stamp; a file that cannot be read gets none (Exists only).
TFileStamp StampOf(const std::string& path);
// True when the file still holds what the stamp saw; a file touched without a
// change of content still counts as the same.
bool SameContent(const TFileStamp& before, const TFileStamp& now);

// What the file system says of a file without reading it. Equal identities taken
// apart in time mean the file was not written between them, provided its times lie
// well before the first was taken: a write within the same tick of the file
// system's clock leaves them as they were. Not known on Windows.
struct TFileIdentity {
  bool Known = false;
  uint64_t Device = 0, Inode = 0, Size = 0;
  int64_t ModifiedNs = 0, ChangedNs = 0;
  // When the file was made, where the file system keeps it (0 elsewhere): an inode
  // that came round again for a new file has another.
  int64_t BornNs = 0;
  bool operator==(const TFileIdentity&) const = default;
};
TFileIdentity IdentityOf(const std::string& path);
// Whether a file's times are far enough before `ns` (system clock) for an equal
// identity taken after it to mean no write.
bool SettledBefore(const TFileIdentity& identity, int64_t ns);

// The file's bytes; nothing when it is missing, a folder, or cannot be read.
std::optional<std::string> ReadFileBytes(const std::string& path);

// What a safe write did besides writing.
struct TSaveReport {
  std::string BackupPath;     // path + ".bak" (of the file a symbolic link points at)
  bool BackupKept = false;    // the previous file is now in BackupPath
  std::string BackupProblem;  // why no backup could be kept, when one was asked for
  bool WroteInPlace = false;  // the folder took no new file, or the file has several hard links
};

// Writes the bytes so that a complete file is at the path at every instant: to a
// short-named temporary file in the same folder, synced, then renamed over the file.
// With keepBackup the previous file is first kept as path + ".bak" (a hard link or a
// copy, never by moving the file away). A symbolic link is written through; the
// permission bits (and owner and group where allowed) are kept; a file with several
// hard links, or in a folder that refuses new files, is written in place after the
// backup. Throws EWriteError on failure, leaving the previous file as it was.
TSaveReport WriteFileSafely(const std::string& path, const std::string& bytes, bool keepBackup);
// The same for content made while it is written: the source hands it to put piece
// by piece, in order, so that the disk takes one piece while the next is made. The
// source may be asked again for the whole content (a write in place after all).
using TPut = std::function<void(std::string_view piece)>;
using TByteSource = std::function<void(const TPut& put)>;
TSaveReport WriteFileSafely(const std::string& path, const TByteSource& source, bool keepBackup);
// The source run on a thread of its own, each piece handed to put while the next one
// is made: making the content and writing it go on at once, on two processors. The
// caller waits in the call until the source is done, so the source may read what the
// caller leaves alone meanwhile. A failure of the source comes out of the call, as it
// would without the thread.
TByteSource Piped(TByteSource source);

// The steps of a safe write, in order, for tests that break one of them.
enum class TSaveStep {
  RemoveStale,    // removing temporary files that dead saves left
  CreateTemp,     // creating the temporary file
  WriteTemp,      // writing and syncing it
  CreateBackup,   // linking or copying the previous file beside the backup
  ReplaceBackup,  // renaming that over the old backup
  Replace,        // renaming the temporary file over the file
  SyncFolder,     // syncing the folder
  WriteInPlace,   // writing the file itself when no temporary file is possible
};
// Called before each step: returning true makes the step fail; throwing stops the
// save right there, as a crash would. Empty: no faults.
void SetSaveFaultHook(std::function<bool(TSaveStep)> hook);

}  // namespace corvane
