#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <new>
#include <stdexcept>
#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "platform/Parallel.h"
#include "platform/SafeFile.h"
#include "tests/TempDir.h"

using namespace corvane;
using namespace corvane::test;
namespace fs = std::filesystem;

namespace {

size_t FilesIn(const std::string& dir) {
  return static_cast<size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

TEST(WriteFileSafely, KeepsOneBackupGeneration) {
  TempDir dir;
  const std::string path = dir.File("a.sets");
  WriteFileSafely(path, "first", true);
  EXPECT_FALSE(fs::exists(path + ".bak"));
  WriteFileSafely(path, "second", true);
  WriteFileSafely(path, "third", true);
  EXPECT_EQ(ReadAll(path), "third");
  EXPECT_EQ(ReadAll(path + ".bak"), "second");
  EXPECT_EQ(FilesIn(dir.Path()), 2u);
}

TEST(WriteFileSafely, FailsWithTheDescribedTextAndLeavesNothingBehind) {
  TempDir dir;
  fs::create_directory(dir.File("folder"));
  for (const std::string& path : {dir.File("folder"), dir.File("missing/x.ini")}) {
    try {
      WriteFileSafely(path, "data", true);
      ADD_FAILURE() << "no error for " << path;
    } catch (const EWriteError& e) {
      EXPECT_EQ(std::string(e.what()), "Unable to write to " + path);
    }
  }
  EXPECT_EQ(FilesIn(dir.Path()), 1u);
}

// Content made while it is written may fail halfway: the save fails as a failed
// write does, and the file (also one written in place) is what it was.
TEST(WriteFileSafely, ContentThatFailsHalfwayLeavesTheFileAsItWas) {
  const TByteSource failing = [](const TPut& put) {
    put(std::string(3 << 20, 'x'));
    throw std::bad_alloc();
  };
  for (const TByteSource& source : {failing, Piped(failing)}) {
    TempDir dir;
    const std::string path = dir.File("a.sets");
    WriteFileSafely(path, "good content", true);
    EXPECT_THROW(WriteFileSafely(path, source, true), EWriteError);
    EXPECT_EQ(ReadAll(path), "good content");
    EXPECT_EQ(FilesIn(dir.Path()), 1u);
#ifndef _WIN32  // there a file's other names are not looked for, so nothing is written in place
    const std::string other = dir.File("other name.sets");
    fs::create_hard_link(path, other);
    EXPECT_THROW(WriteFileSafely(path, source, true), EWriteError);
    EXPECT_EQ(ReadAll(other), "good content");
    EXPECT_EQ(ReadAll(path + ".bak"), "good content");
#endif
  }
}

// The piped source's pieces come in order and whole; a failure on either side comes
// out of the call, and neither side is left waiting.
TEST(Piped, HandsOverEveryPieceInOrderAndPassesFailuresBothWays) {
  auto pieces = [](int count, bool fail) {
    return [count, fail](const TPut& put) {
      for (int i = 0; i < count; ++i) put("piece " + std::to_string(i) + ";");
      if (fail) throw std::runtime_error("made no further");
    };
  };
  std::string got, expected;
  for (int i = 0; i < 100; ++i) expected += "piece " + std::to_string(i) + ";";
  Piped(pieces(100, false))([&](std::string_view piece) { got += piece; });
  EXPECT_EQ(got, expected);

  got.clear();
  EXPECT_THROW(Piped(pieces(5, true))([&](std::string_view piece) { got += piece; }), std::runtime_error);
  EXPECT_EQ(got, "piece 0;piece 1;piece 2;piece 3;piece 4;");

  int taken = 0;
  EXPECT_THROW(Piped(pieces(100, false))([&](std::string_view) {
                 if (++taken == 3) throw std::logic_error("the writer gave up");
               }),
               std::logic_error);
  EXPECT_EQ(taken, 3);
}

#ifndef _WIN32
// A full disk, simulated with a file-size limit (which holds for root too).
TEST(WriteFileSafely, AWriteThatStopsHalfwayLeavesTheFileAndItsBackupAsTheyWere) {
  TempDir dir;
  const std::string path = dir.File("a.sets");
  WriteFileSafely(path, "old backup", true);
  WriteFileSafely(path, "good content", true);

  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  rlimit small = old;
  small.rlim_cur = 64;
  setrlimit(RLIMIT_FSIZE, &small);
  bool threw = false;
  try {
    WriteFileSafely(path, std::string(1000, 'x'), true);
  } catch (const EWriteError&) {
    threw = true;
  }
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_TRUE(threw);
  EXPECT_EQ(ReadAll(path), "good content");
  EXPECT_EQ(ReadAll(path + ".bak"), "old backup");
  EXPECT_EQ(FilesIn(dir.Path()), 2u);
}
#endif

// Every step of the save, made to fail or stopped there as by a crash: the last good
// content is always complete at the path or in the backup, and a failure says so.
TEST(WriteFileSafely, AFaultOrAStopAtAnyStepLosesNothing) {
  struct Case {
    TSaveStep step;
    bool saves;        // the save still succeeds when this step fails
    bool backupKept;   // ... and keeps the backup
  } cases[] = {
      {TSaveStep::RemoveStale, true, true},    {TSaveStep::CreateTemp, true, true},
      {TSaveStep::WriteTemp, false, false},    {TSaveStep::CreateBackup, true, false},
      {TSaveStep::ReplaceBackup, true, false}, {TSaveStep::Replace, false, true},
      {TSaveStep::SyncFolder, true, true},
  };
  struct TCrash {};
  // Small files, and files of megabytes, whose old backup goes on another thread.
  for (const size_t size : {size_t{0}, size_t{3} << 19}) {
    for (const Case& c : cases) {
      for (const bool crash : {false, true}) {
        SCOPED_TRACE(testing::Message() << "step " << int(c.step) << (crash ? " stopped" : " failed") << ", size "
                                        << size);
        // The content's name, read back from the file's first line.
        auto content = [&](const std::string& name) { return size ? name + "\n" + std::string(size, 'x') : name; };
        auto named = [&](const std::string& path) {
          const std::string text = ReadAll(path);
          return text.substr(0, text.find('\n'));
        };
        TempDir dir;
        const std::string path = dir.File("a.sets");
        WriteFileSafely(path, content("older"), true);
        WriteFileSafely(path, content("last good"), true);
        SetSaveFaultHook([&](TSaveStep step) {
          if (step == c.step && crash) throw TCrash();
          return step == c.step;
        });
        TSaveReport report;
        bool failed = false, stopped = false;
        try {
          report = WriteFileSafely(path, content("newest"), true);
        } catch (const EWriteError& e) {
          failed = true;
          EXPECT_FALSE(e.Reason().empty());
        } catch (const TCrash&) {
          stopped = true;
        }
        SetSaveFaultHook(nullptr);
        const std::string now = named(path), backup = named(path + ".bak");
        EXPECT_EQ(ReadAll(path), content(now));
        EXPECT_EQ(ReadAll(path + ".bak"), content(backup));
        // Complete, old or new; the new one without its backup only when the save said so.
        EXPECT_TRUE(now == "last good" || now == "newest") << now;
        if (now == "newest" && backup != "last good") {
          EXPECT_FALSE(report.BackupProblem.empty());
        }
        EXPECT_TRUE(backup == "older" || backup == "last good") << backup;
        if (crash) {
          EXPECT_TRUE(stopped || c.step == TSaveStep::RemoveStale || c.step == TSaveStep::CreateTemp ||
                      c.step == TSaveStep::CreateBackup);
        } else {
          EXPECT_EQ(failed, !c.saves);
          if (c.saves) {
            EXPECT_EQ(now, "newest");
            EXPECT_EQ(report.BackupKept, c.backupKept);
            EXPECT_EQ(report.BackupProblem.empty(), c.backupKept);
            EXPECT_EQ(backup, c.backupKept ? "last good" : "older");
          } else {
            EXPECT_EQ(now, "last good");
          }
        }
        // The next save cleans up whatever the stopped one left, and swaps the file in
        // whole: a backup left as a second name of the file is no reason to write in place.
        const std::string before = ReadAll(path);
        EXPECT_FALSE(WriteFileSafely(path, content("after"), true).WroteInPlace);
        EXPECT_EQ(ReadAll(path), content("after"));
        EXPECT_EQ(ReadAll(path + ".bak"), before);
        // The old backup's last name goes aside, perhaps a moment after the save.
        AwaitWorkAside();
        EXPECT_EQ(FilesIn(dir.Path()), 2u);
      }
    }
  }
}

#ifndef _WIN32
// What the file is stays what it was: a link stays a link, a mode stays its mode,
// other names of the file see the save, any name length saves.
TEST(WriteFileSafely, KeepsWhatTheFileIs) {
  TempDir dir;
  fs::create_directory(dir.File("real"));
  const std::string real = dir.File("real/doc.sets");
  WriteFileSafely(real, "one", true);

  const std::string link = dir.File("link.sets");
  fs::create_symlink(real, link);
  TSaveReport report = WriteFileSafely(link, "two", true);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadAll(real), "two");
  EXPECT_EQ(ReadAll(real + ".bak"), "one");
  EXPECT_EQ(report.BackupPath, real + ".bak");

  for (const fs::perms mode : {fs::perms(0600), fs::perms(0444), fs::perms(0640)}) {
    fs::permissions(real, mode);
    WriteFileSafely(real, "mode", true);
    EXPECT_EQ(fs::status(real).permissions(), mode);
  }
  fs::permissions(real, fs::perms(0644));

  if (geteuid() == 0) {  // only root may give a file away, and keep it given
    ASSERT_EQ(chown(real.c_str(), 4321, 4322), 0);
    WriteFileSafely(real, "owned", true);
    struct stat st {};
    ASSERT_EQ(stat(real.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 4321u);
    EXPECT_EQ(st.st_gid, 4322u);
  }

  const std::string other = dir.File("other-name.sets");
  fs::create_hard_link(real, other);
  WriteFileSafely(real, "linked", true);
  EXPECT_EQ(ReadAll(other), "linked");
  EXPECT_EQ(fs::hard_link_count(real), 2u);
  EXPECT_EQ(ReadAll(real + ".bak"), ReadAll(dir.File("real/doc.sets.bak")));
  EXPECT_NE(ReadAll(real + ".bak"), "linked");

  for (const size_t length : {250u, 251u, 255u}) {
    const std::string name = dir.File(std::string(length - 5, 'n') + ".sets");
    WriteFileSafely(name, "first", true);
    report = WriteFileSafely(name, "second", true);
    EXPECT_EQ(ReadAll(name), "second");
    EXPECT_EQ(report.BackupKept, length + 4 <= 255) << length;
    EXPECT_EQ(report.BackupProblem.empty(), report.BackupKept);
  }
}
#endif

TEST(WriteFileSafely, SaysSoWhenTheBackupIsAFolder) {
  TempDir dir;
  const std::string path = dir.File("a.sets");
  WriteFileSafely(path, "one", true);
  fs::create_directory(path + ".bak");
  WriteAll(path + ".bak/mine", "keep");
  const TSaveReport report = WriteFileSafely(path, "two", true);
  EXPECT_EQ(ReadAll(path), "two");
  EXPECT_FALSE(report.BackupKept);
  EXPECT_FALSE(report.BackupProblem.empty());
  EXPECT_EQ(ReadAll(path + ".bak/mine"), "keep");
}

// A folder that takes no new file, with the file itself writable: the file is
// written in place after its old content went to the backup.
TEST(WriteFileSafely, AFolderThatRefusesNewFilesGetsTheFileWrittenInPlace) {
  TempDir dir;
  const std::string path = dir.File("a.sets");
  WriteFileSafely(path, "old old", true);
  WriteFileSafely(path, "old", true);
  SetSaveFaultHook([](TSaveStep step) { return step == TSaveStep::CreateTemp; });
  TSaveReport report = WriteFileSafely(path, "new, and longer", true);
  SetSaveFaultHook(nullptr);
  EXPECT_TRUE(report.WroteInPlace);
  EXPECT_TRUE(report.BackupKept);
  EXPECT_EQ(ReadAll(path), "new, and longer");
  EXPECT_EQ(ReadAll(path + ".bak"), "old");

  SetSaveFaultHook([](TSaveStep step) { return step == TSaveStep::CreateTemp || step == TSaveStep::WriteInPlace; });
  EXPECT_THROW(WriteFileSafely(path, "lost", true), EWriteError);
  SetSaveFaultHook(nullptr);
  EXPECT_EQ(ReadAll(path), "new, and longer");
}

#ifndef _WIN32  // there a folder's read-only flag does not stop new files
// For real, as a user who may write the file but not its folder; root drops to
// "nobody" in a child process for it.
TEST(WriteFileSafely, AReadOnlyFolderWithAWritableFile) {
  TempDir dir;
  const std::string path = dir.File("a.sets");
  WriteFileSafely(path, "old", true);
  WriteFileSafely(path, "new, and longer", true);
  fs::permissions(path, fs::perms(0666));
  fs::permissions(path + ".bak", fs::perms(0666));
  fs::permissions(dir.Path(), fs::perms(0555));
  auto save = [&] {
    const TSaveReport report = WriteFileSafely(path, "in place", true);
    return report.WroteInPlace && report.BackupKept;
  };
  bool inPlace = false;
  if (geteuid() == 0) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      bool ok = false;
      try {
        ok = setgid(65534) == 0 && setuid(65534) == 0 && access(dir.Path().c_str(), W_OK) != 0 && save();
      } catch (...) {
      }
      _exit(ok ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    inPlace = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  } else {
    inPlace = save();
  }
  fs::permissions(dir.Path(), fs::perms(0755));
  EXPECT_TRUE(inPlace);
  EXPECT_EQ(ReadAll(path), "in place");
  EXPECT_EQ(ReadAll(path + ".bak"), "new, and longer");
}
#endif

#ifndef _WIN32
// Saved by a member of the file's group who is not its owner (a child process that
// drops to such a user): the group stays, so the owner keeps access; a file whose
// group is not the saver's either is written in place and keeps everything.
TEST(WriteFileSafely, AnotherUsersFileKeepsItsGroupOrIsWrittenInPlace) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root, to save as another user in a child process";
  const uid_t owner = 4241, saver = 4242;
  const gid_t own = 4500, shared = 4300, foreign = 4400;  // the saver's own group, and one it is a member of
  struct Case {
    gid_t group;
    mode_t mode;
    bool inPlace;
  } cases[] = {{shared, 0660, false}, {shared, 0664, false}, {foreign, 0666, true}};
  TempDir dir;
  ASSERT_EQ(chown(dir.Path().c_str(), 0, shared), 0);
  fs::permissions(dir.Path(), fs::perms(0775));
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "group " << c.group << ", mode " << std::oct << c.mode);
    const std::string path = dir.File("team.sets");
    fs::remove(path + ".bak");
    WriteAll(path, "old");
    ASSERT_EQ(chown(path.c_str(), owner, c.group), 0);
    ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      int code = 1;
      try {
        const gid_t groups[] = {own, shared};
        if (setgroups(2, groups) == 0 && setgid(own) == 0 && setuid(saver) == 0)
          code = WriteFileSafely(path, "new", true).WroteInPlace ? 3 : 2;
      } catch (...) {
      }
      _exit(code);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), c.inPlace ? 3 : 2);
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_gid, c.group);
    EXPECT_EQ(st.st_mode & 07777, c.mode);
    if (c.inPlace) {
      EXPECT_EQ(st.st_uid, owner);
    }
    EXPECT_EQ(ReadAll(path), "new");
    EXPECT_EQ(ReadAll(path + ".bak"), "old");
  }
}
#endif

TEST(ReadFileBytes, GivesNothingForMissingFilesAndFolders) {
  TempDir dir;
  EXPECT_FALSE(ReadFileBytes(dir.File("none")));
  EXPECT_FALSE(ReadFileBytes(dir.Path()));
  WriteAll(dir.File("x"), std::string("a\0b", 3));
  EXPECT_EQ(*ReadFileBytes(dir.File("x")), std::string("a\0b", 3));
  EXPECT_EQ(ReadFileChecked(dir.File("none")).Status, TFileRead::Missing);
  const TFileRead folder = ReadFileChecked(dir.Path());
  EXPECT_EQ(folder.Status, TFileRead::Failed);
  EXPECT_FALSE(folder.Error.empty());
}

TEST(FileStamp, SeesAChangedContentButNotATouch) {
  TempDir dir;
  const std::string path = dir.File("a");
  WriteAll(path, "abc");
  const TFileStamp before = StampOf(path);
  EXPECT_TRUE(SameContent(before, StampOf(path)));
  fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(5));
  EXPECT_TRUE(SameContent(before, StampOf(path)));
  WriteAll(path, "abd");
  EXPECT_FALSE(SameContent(before, StampOf(path)));
  fs::remove(path);
  EXPECT_FALSE(SameContent(before, StampOf(path)));
  EXPECT_TRUE(SameContent(StampOf(path), StampOf(path)));
}

#ifndef _WIN32
// Start-up takes a file read ahead on these alone, so every way a file can be
// written while keeping its size must change them, and a file just written is
// never settled.
TEST(FileIdentity, ChangesWithEveryWriteAndIsNotSettledWhileFresh) {
  TempDir dir;
  const std::string path = dir.File("a");
  WriteAll(path, "abc");
  const TFileIdentity id = IdentityOf(path);
  ASSERT_TRUE(id.Known);
  EXPECT_EQ(IdentityOf(path), id);
  const int64_t now =
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  EXPECT_FALSE(SettledBefore(id, now));
  EXPECT_TRUE(SettledBefore(id, now + int64_t{10'000'000'000}));

  fs::last_write_time(path, fs::last_write_time(path) - std::chrono::hours(1));
  EXPECT_NE(IdentityOf(path), id) << "a time set back";
  WriteAll(dir.File("b"), "abc");
  fs::rename(dir.File("b"), path);
  EXPECT_NE(IdentityOf(path).Inode, id.Inode) << "replaced by another file of the same size";
  EXPECT_FALSE(IdentityOf(dir.File("none")).Known);
  EXPECT_FALSE(IdentityOf(dir.Path()).Known);
}
#endif

}  // namespace
