#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#ifndef _WIN32
#include <sys/resource.h>
#endif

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

TEST(ReadFileBytes, GivesNothingForMissingFilesAndFolders) {
  TempDir dir;
  EXPECT_FALSE(ReadFileBytes(dir.File("none")));
  EXPECT_FALSE(ReadFileBytes(dir.Path()));
  WriteAll(dir.File("x"), std::string("a\0b", 3));
  EXPECT_EQ(*ReadFileBytes(dir.File("x")), std::string("a\0b", 3));
}

}  // namespace
