#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

#include "platform/Parallel.h"

using namespace corvane;

namespace {

TEST(ForEachChunk, DoesEveryItemOnceForAnyCountAndChunk) {
  for (size_t count : {0u, 1u, 5u, 1024u, 1025u, 5000u}) {
    for (size_t chunk : {0u, 1u, 7u, 512u, 10000u}) {
      std::vector<std::atomic<int>> done(count);
      ForEachChunk(count, chunk, [&](size_t begin, size_t end) {
        ASSERT_LT(begin, end);
        for (size_t i = begin; i < end; ++i) ++done[i];
      });
      for (size_t i = 0; i < count; ++i) ASSERT_EQ(done[i], 1) << "item " << i << " of " << count << ", chunk " << chunk;
    }
  }
}

TEST(ForEachChunk, AFailureStopsTheWorkAndIsThrownWhereItWasAskedFor) {
  std::atomic<size_t> chunks{0};
  try {
    ForEachChunk(100000, 10, [&](size_t begin, size_t) {
      ++chunks;
      if (begin == 300) throw std::runtime_error("chunk 30 failed");
    });
    FAIL() << "the failure was not thrown";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "chunk 30 failed");
  }
  EXPECT_LT(chunks, 10000u);

  bool a = false, b = false;
  InParallel([&] { a = true; }, [&] { b = true; });
  EXPECT_TRUE(a && b);
  EXPECT_THROW(InParallel([] {}, [] { throw std::runtime_error("b"); }), std::runtime_error);
}

}  // namespace
