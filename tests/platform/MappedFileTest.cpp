#include <gtest/gtest.h>

#include <string>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "platform/MappedFile.h"
#include "tests/TempDir.h"

using namespace corvane;
using namespace corvane::test;

namespace {

TEST(MappedFile, MapsAFilesBytesAndNothingElse) {
  TempDir dir;
  WriteAll(dir.File("a.sets"), "[General]\r\nSetsCount=0\r\n");
  WriteAll(dir.File("empty.sets"), "");
  const TMappedFile file = TMappedFile::Open(dir.File("a.sets"));
#ifndef _WIN32
  ASSERT_TRUE(file.Mapped());
  EXPECT_EQ(file.Bytes(), "[General]\r\nSetsCount=0\r\n");
  EXPECT_FALSE(file.Torn());
#endif
  for (const std::string& name : {dir.File("none.sets"), dir.File("empty.sets"), dir.Path()})
    EXPECT_FALSE(TMappedFile::Open(name).Mapped()) << name;
}

#ifndef _WIN32
// Another program cuts the file short while it is mapped: what is past its new end
// reads as zeros, and the mapping says it is torn, where the read would have stopped
// the program.
TEST(MappedFile, AFileCutShortWhileMappedReadsAsZerosAndSaysSo) {
  TempDir dir;
  const std::string path = dir.File("a.sets");
  WriteAll(path, std::string(3 * 65536, 'x'));
  const TMappedFile file = TMappedFile::Open(path);
  ASSERT_TRUE(file.Mapped());
  ASSERT_EQ(truncate(path.c_str(), 100), 0);
  const volatile char* bytes = file.Bytes().data();
  EXPECT_EQ(bytes[50], 'x');
  EXPECT_EQ(bytes[2 * 65536], '\0');
  EXPECT_EQ(bytes[3 * 65536 - 1], '\0');
  EXPECT_TRUE(file.Torn());
  // Another mapping of the same file is not torn until it is read past the end.
  EXPECT_FALSE(TMappedFile::Open(path).Torn());
}

// A bus error that is none of the mapped files' still ends the program.
TEST(MappedFileDeathTest, OtherBusErrorsStillEndTheProgram) {
  TempDir dir;
  const std::string path = dir.File("a.sets");
  WriteAll(path, std::string(65536, 'x'));
  const TMappedFile guarded = TMappedFile::Open(path);  // the handler is in place
  ASSERT_TRUE(guarded.Mapped());
  EXPECT_DEATH(
      {
        const int fd = open(path.c_str(), O_RDONLY);
        auto* bytes = static_cast<const volatile char*>(mmap(nullptr, 65536, PROT_READ, MAP_SHARED, fd, 0));
        if (ftruncate(open(path.c_str(), O_WRONLY), 0) != 0) _exit(0);
        (void)bytes[8192];
        _exit(0);  // only reached when the error was swallowed
      },
      "");
}
#endif

}  // namespace
