// The document's life: open with a lock, save only over what was loaded, keep a
// damaged original, close and unlock. Used by the window and the command line alike.
#pragma once

#include <QString>
#include <memory>
#include <string>

#include "engine/FileContainer.h"

class QLockFile;

namespace corvane {

// Who holds a document.
struct TLockHolder {
  qint64 Pid = 0;
  QString Host;
  QString Program;
  // "Corvane (process 1234 on host)", for messages.
  QString Describe() const;
};

// The lock file beside a sets file.
std::string LockFileFor(const std::string& setsFile);
// True when another running process holds the sets file; a lock left by a process
// that has ended does not count. For anything that writes a sets file.
bool IsLockedByOther(const std::string& setsFile, TLockHolder* holder = nullptr);

class TDocument {
 public:
  enum class TOpen { Opened, Locked };
  enum class TSave { Saved, ReadOnly, ChangedOnDisk, Failed };
  struct TSaveResult {
    TSave Status = TSave::Failed;
    std::string Reason;      // why it failed, in the system's words
    TSaveReport Report;      // backup kept or not
    std::string KeptDamaged; // where the damaged original was kept by this save
    bool Ok() const { return Status == TSave::Saved; }
  };

  // The container is the window's document; this object reads it and writes it.
  explicit TDocument(TFileContainer& container);
  ~TDocument();
  TDocument(const TDocument&) = delete;
  TDocument& operator=(const TDocument&) = delete;

  // Takes the lock and loads the file into the container. When another process holds
  // the lock, nothing is loaded and Locked comes back with the holder, unless
  // readOnly asks for a copy that never saves. A folder that takes no lock file
  // opens without one.
  TOpen Open(const std::string& path, bool readOnly, TLockHolder* holder = nullptr);
  const std::string& FileName() const { return FContainer.FileName; }
  bool IsReadOnly() const { return FReadOnly; }
  // A read-only document never saves; SaveAs makes it writable under the new name.
  void SetReadOnly(bool readOnly) { FReadOnly = readOnly; }
  bool HoldsLock() const;
  // What opening found: a missing file, a good one, or its problem.
  const TSetsFileState& LoadState() const { return FLoadState; }
  // The damaged original that the next save keeps first (empty when none).
  std::string DamagedKeepPath() const;

  // True when the file is no longer what was loaded or last saved.
  bool ChangedOnDisk() const;
  // Saves over the file; a file changed on disk is written over only with
  // overwriteChanged (its content then stays in the backup).
  TSaveResult Save(bool overwriteChanged = false);
  // Writes the document to another file, which becomes the document (and is locked).
  TSaveResult SaveAs(const std::string& path);
  // Drops the lock; the container keeps its content.
  void Close();

 private:
  TSaveResult WriteTo(const std::string& path);
  bool KeepDamagedOriginal(TSaveResult& result);

  TFileContainer& FContainer;
  std::unique_ptr<QLockFile> FLock;
  bool FReadOnly = false;
  TSetsFileState FLoadState;
  TFileStamp FStamp;           // the file as loaded or last saved
  bool FDamagedPending = false;  // the original must be kept before the first save
};

}  // namespace corvane
