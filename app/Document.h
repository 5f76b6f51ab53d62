// The document's life: open with a lock, save only over what was loaded, keep a
// damaged original, close and unlock. Used by the window and the command line alike.
#pragma once

#include <QString>
#include <memory>
#include <string>

#include "engine/FileContainer.h"


namespace corvane {

// Who holds a document.
struct TLockHolder {
  qint64 Pid = 0;
  QString Host;
  QString Program;
  qint64 AgeSeconds = -1;  // since the lock was taken; -1 when unknown
  bool OnAnotherHost() const;
  // "Corvane (process 1234 on host)", for messages.
  QString Describe() const;
};

// The lock file beside a sets file (beside the file that links lead to).
std::string LockFileFor(const std::string& setsFile);
// True when opening the sets file would find it held: by another running process,
// or by another document of this one, through any name of the file. A lock left by
// a process that has ended does not count. For anything that writes a sets file.
bool IsLockedByOther(const std::string& setsFile, TLockHolder* holder = nullptr);

// The backup beside a sets file (beside the file a symbolic link names, as the save
// keeps it) when it is a good sets file; empty otherwise.
std::string WholeBackupOf(const std::string& setsFile);

class TDocumentLock;
class TSetsPrefetch;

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
  // takeOver removes a lock held on another host first (only after the user said so:
  // this host cannot tell whether that Corvane still runs).
  // A prefetch of the same path is taken in place of loading when the file is still
  // what it read (once the lock is held, so that no save of another can come between).
  TOpen Open(const std::string& path, bool readOnly, TLockHolder* holder = nullptr, bool takeOver = false,
             TSetsPrefetch* prefetch = nullptr);
  const std::string& FileName() const { return FContainer.FileName; }
  bool IsReadOnly() const { return FReadOnly; }
  // A read-only document never saves; SaveAs makes it writable under the new name.
  void SetReadOnly(bool readOnly) { FReadOnly = readOnly; }
  bool HoldsLock() const;
  // What opening found: a missing file, a good one, or its problem.
  const TSetsFileState& LoadState() const { return FLoadState; }
  // The damaged original that the next save keeps first (empty when none).
  std::string DamagedKeepPath() const;
  // In place of a damaged file, its whole backup (WholeBackupOf): the document is
  // the backup's content under the file's name, not saved yet, and the damaged
  // original is still kept at the first save. False when there is no such backup.
  bool OpenBackup();

  // True when the file is no longer what was loaded or last saved.
  bool ChangedOnDisk() const;
  // True when the document is no longer what was loaded or last saved (a change
  // taken back by undo does not count).
  bool Modified() const { return FFromBackup || !(FContainer.Digest() == FSaved); }
  // Saves over the file; a file changed on disk is written over only with
  // overwriteChanged (its content then stays in the backup).
  TSaveResult Save(bool overwriteChanged = false);
  // Writes the document to another file, which becomes the document (and is locked).
  // The same file again is a save (overwriteChanged as there).
  TSaveResult SaveAs(const std::string& path, bool overwriteChanged = false);
  // Drops the lock; the container keeps its content.
  void Close();

 private:
  TSaveResult WriteTo(const std::string& path, bool keepBackup = true);
  bool KeepDamagedOriginal(TSaveResult& result);
  bool TakePrefetched(TSetsPrefetch& prefetch);

  TFileContainer& FContainer;
  std::unique_ptr<TDocumentLock> FLock;
  bool FReadOnly = false;
  TSetsFileState FLoadState;
  TFileStamp FStamp;           // the file as loaded or last saved
  TDigest FSaved;              // the document as loaded or last saved
  bool FDamagedPending = false;  // the original must be kept before the first save
  bool FFromBackup = false;      // the content came from the backup, not from the file
};

}  // namespace corvane
