// A process killed at any step of a save leaves a complete sets file and a
// complete backup. Killing a child process mid-save needs fork: not on Windows.
#ifndef _WIN32
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/SafeFile.h"
#include "tests/TempDir.h"
#include "tests/engine/Fixtures.h"

using namespace corvane;
using namespace corvane::test;

namespace {

std::unique_ptr<TFileContainer> LargeDocument(const std::string& path, int sets, const std::string& mark) {
  auto c = std::make_unique<TFileContainer>();
  c->FileName = path;
  for (int i = 0; i < sets; ++i)
    AddNamedSet(*c, "Set " + std::to_string(i) + " " + mark, i % 7, "-TagsFromFile @ -all:all -overwrite_original " + mark);
  for (int i = 0; i < sets; i += 3) c->AddUserSet(c->GetSet(i));
  return c;
}

// In a forked child that saves for ever: the process dies at the start of its n-th
// save step, as a kill at that moment would leave it. A save that would write the
// file in place ends the child with kWroteInPlace instead: such a write is not
// all-or-nothing.
constexpr int kWroteInPlace = 42;
void DieAtStep(int n) {
  SetSaveFaultHook([n, count = 0](TSaveStep step) mutable {
    if (step == TSaveStep::WriteInPlace) _exit(kWroteInPlace);
    if (count++ == n) ::raise(SIGKILL);
    return false;
  });
}

TEST(SetsFileCrash, KilledAtRandomMomentsTheFileAndItsBackupAreAlwaysComplete) {
  TempDir dir;
  const std::string path = dir.File("big.sets");
  const auto a = LargeDocument(path, 1000, "A");
  const auto b = LargeDocument(path, 1001, "B");
  const std::string bytesA = a->SaveToText(), bytesB = b->SaveToText();
  a->SaveToFile();
  b->SaveToFile();
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE(testing::Message() << "seed " << seed);
  std::mt19937 rng(seed);
  // Any step of the next few saves, in turn of A and B.
  std::uniform_int_distribution<int> step(0, 23);
  int failures = 0;
  for (int kill = 0; kill < 200 && failures < 3; ++kill) {
    const int at = step(rng);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      DieAtStep(at);
      try {
        for (;;) {
          a->SaveToFile();
          b->SaveToFile();
        }
      } catch (...) {
      }
      _exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the saving child ended on its own";

    const std::string now = ReadAll(path), backup = ReadAll(path + ".bak");
    const bool complete = (now == bytesA || now == bytesB) && (backup == bytesA || backup == bytesB);
    EXPECT_TRUE(complete) << "after kill " << kill << ": file " << now.size() << " bytes, backup " << backup.size();
    TFileContainer loaded;
    loaded.FileName = path;
    EXPECT_EQ(loaded.LoadFromFile().Kind, TSetsFileState::Good);
    EXPECT_TRUE(loaded.SetCount() == 1000 || loaded.SetCount() == 1001);
    if (!complete) ++failures;
  }
  // The temporary files of the killed saves go with the next save.
  a->SaveToFile();
  size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path())) ++files;
  EXPECT_EQ(files, 2u);
}

// A save killed between keeping the backup and swapping the file in leaves the
// backup as a second name of the file; the save after it is killed too.
TEST(SetsFileCrash, KilledAfterTheBackupAndAgainInTheNextSave) {
  TempDir dir;
  const std::string path = dir.File("w.sets");
  const auto a = LargeDocument(path, 300, "A");
  const auto b = LargeDocument(path, 280, "B");
  const std::string bytesA = a->SaveToText(), bytesB = b->SaveToText();
  a->SaveToFile();
  b->SaveToFile();

  auto runChild = [](const std::function<void()>& body) {
    const pid_t child = fork();
    if (child == 0) {
      try {
        body();
      } catch (...) {
      }
      _exit(1);
    }
    return child;
  };
  auto whole = [&](const std::string& bytes) { return bytes == bytesA || bytes == bytesB; };
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE(testing::Message() << "seed " << seed);
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> step(0, 15);
  int failures = 0;
  for (int round = 0; round < 100 && failures < 3; ++round) {
    const TFileContainer& next = round % 2 ? *a : *b;
    pid_t child = runChild([&] {
      SetSaveFaultHook([](TSaveStep step) {
        if (step == TSaveStep::Replace) ::raise(SIGKILL);
        return false;
      });
      next.SaveToFile();
    });
    ASSERT_GE(child, 0);
    int status = 0;
    waitpid(child, &status, 0);
    // The save reached the swap: after the last kill it did not write in place.
    ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the save never came to swapping the file in";
    EXPECT_TRUE(whole(ReadAll(path)) && whole(ReadAll(path + ".bak"))) << "round " << round << ", first kill";

    const int at = step(rng);
    child = runChild([&] {
      DieAtStep(at);
      for (;;) {
        b->SaveToFile();
        a->SaveToFile();
      }
    });
    ASSERT_GE(child, 0);
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the save after the kill "
                                     << (WIFEXITED(status) && WEXITSTATUS(status) == kWroteInPlace
                                             ? "wrote the file in place"
                                             : "ended on its own");
    const bool complete = whole(ReadAll(path)) && whole(ReadAll(path + ".bak"));
    EXPECT_TRUE(complete) << "round " << round << ", second kill";
    if (!complete) ++failures;
  }
}

}  // namespace
#endif
