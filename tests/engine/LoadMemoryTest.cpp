// What loading a sets file costs in memory, counted exactly: every allocation of
// this test program goes through the counting operator new below, so the bound
// holds on any machine and under any load (a time would not).
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/Engine.h"
#include "tests/TempDir.h"

#if defined(__GLIBC__)
namespace {
std::atomic<size_t> gHeld{0}, gPeak{0};

void Count(void* p) {
  const size_t now = gHeld.fetch_add(malloc_usable_size(p)) + malloc_usable_size(p);
  size_t peak = gPeak.load();
  while (now > peak && !gPeak.compare_exchange_weak(peak, now)) {
  }
}
}  // namespace

void* operator new(size_t size) {
  void* p = std::malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  Count(p);
  return p;
}
// The pair replaces the library's, so memory from new is the malloc above.
#if !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void operator delete(void* p) noexcept {
  if (!p) return;
  gHeld.fetch_sub(malloc_usable_size(p));
  std::free(p);
}
#if !defined(__clang__)
#pragma GCC diagnostic pop
#endif
void operator delete(void* p, size_t) noexcept { operator delete(p); }
#endif

using namespace corvane;
using namespace corvane::test;

namespace {

#if defined(__GLIBC__)
// A file of sections that no sets file holds, of about `size` bytes.
std::string Junk(size_t size, bool tiny) {
  std::string text = "[General]\r\nSetsCount=0\r\nPresetsCount=0\r\n";
  text.reserve(size + 64);
  char line[96];
  for (unsigned n = 0; text.size() < size; ++n) {
    if (tiny)  // the most sections that bytes can name: one short line each
      std::snprintf(line, sizeof line, "[%x]\r\na=\r\n", n);
    else
      std::snprintf(line, sizeof line, "[Something%u]\r\nKey0=value %u\r\nKey1=%u\r\nKey2=x\r\n", n, n, n * 7919);
    text += line;
  }
  return text;
}

// Memory stays within a small multiple of the file's size, whatever the file holds:
// the text itself, then a few bytes per section.
TEST(LoadMemory, LargeFilesOfForeignSectionsStayWithinAFewTimesTheirSize) {
  TempDir dir;
  const std::string path = dir.File("junk.sets");
  for (const bool tiny : {false, true}) {
    SCOPED_TRACE(tiny ? "one short line per section" : "a few keys per section");
    const size_t size = 8u << 20;
    WriteAll(path, Junk(size, tiny));
    TFileContainer doc;
    doc.FileName = path;
    const size_t before = gHeld.load();
    gPeak.store(before);
    const TSetsFileState state = doc.LoadFromFile();
    const double peak = static_cast<double>(gPeak.load() - before) / static_cast<double>(size);
    EXPECT_EQ(state.Kind, TSetsFileState::Good);
    EXPECT_EQ(doc.SetCount(), 0);
    EXPECT_LT(peak, tiny ? 3.0 : 1.5);
    std::printf("peak allocation %.2f times the file\n", peak);
  }
}

// Set sections of a few bytes each, a million of them, with a count that promises
// them all: a hostile file, loaded (as far as it goes) within a few times its size.
TEST(LoadMemory, AMillionTinySetSectionsStayWithinFourTimesTheFile) {
  TempDir dir;
  const std::string path = dir.File("hostile.sets");
  for (const char* section : {"[Set%u]\r\n", "[Set%u]\r\nName=\r\n", "[Set%u]\r\nGUID=%u\r\n"}) {
    SCOPED_TRACE(section);
    std::string text = "[General]\r\nSetsCount=1000000\r\n";
    char line[64];
    for (unsigned n = 1; n <= 1000000; ++n) {
      std::snprintf(line, sizeof line, section, n, n);
      text += line;
    }
    WriteAll(path, text);
    TFileContainer doc;
    doc.FileName = path;
    const size_t before = gHeld.load();
    gPeak.store(before);
    const TSetsFileState state = doc.LoadFromFile();
    const double peak = static_cast<double>(gPeak.load() - before) / static_cast<double>(text.size());
    EXPECT_EQ(state.Kind, TSetsFileState::Damaged);
    EXPECT_LT(peak, 4.0);
    std::printf("%zu sets, peak allocation %.2f times the file\n", static_cast<size_t>(doc.SetCount()), peak);
  }
  // The writer's smallest sets (no name, no parameters) are no such file: all load.
  TFileContainer written;
  written.FileName = path;
  for (int i = 0; i < 50000; ++i) written.AppendSet(std::make_unique<TParameterSet>())->Name.clear();
  written.SaveToFile();
  TFileContainer doc;
  doc.FileName = path;
  EXPECT_EQ(doc.LoadFromFile().Kind, TSetsFileState::Good);
  EXPECT_EQ(doc.SetCount(), 50000);
}
#endif

}  // namespace
