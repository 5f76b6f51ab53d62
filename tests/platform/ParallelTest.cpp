/*
 * Exercises work shared out over threads: chunked loops, pairs of jobs, jobs run aside and jobs
 * whose result comes through a future. Results are read only once the loop or pair has returned,
 * its futures were fetched or the work aside was awaited. The affinity test changes the calling
 * thread's processor set and must put it back.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <future>
#include <stdexcept>
#include <vector>

#ifdef __linux__
#include <sched.h>
#endif

#include "platform/Parallel.h"

using namespace corvane;

namespace {

TEST(ForEachChunk, DoesEveryItemOnceForAnyCountAndChunk) {
  for (size_t count : {0u, 1u, 5u, 1024u, 1025u, 5000u}) {
    for (size_t chunk : {0u, 1u, 7u, 512u, 10000u}) {
      std::vector<std::atomic<int>> done(count);
      ForEachChunk(count, chunk, [&](size_t begin, size_t end) {
        // This leaves only the callback, but the skipped items then fail the count below. With a
        // count of 0 any call at all would fail here.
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
  // 100000 items in tens make 10000 chunks, so a lower count proves that some never started. The
  // bound is loose because other threads may be busy with chunks when chunk 30 throws.
  EXPECT_LT(chunks, 10000u);

  bool a = false, b = false;
  InParallel([&] { a = true; }, [&] { b = true; });
  EXPECT_TRUE(a && b);
  EXPECT_THROW(InParallel([] {}, [] { throw std::runtime_error("b"); }), std::runtime_error);
}

TEST(RunAside, DoesEveryJobByTheTimeItsWorkIsAwaited) {
  std::atomic<int> done{0};
  for (int i = 0; i < 20; ++i) RunAside([&done] { ++done; });
  AwaitWorkAside();
  EXPECT_EQ(done, 20);
}

#ifdef __linux__
TEST(UsableProcessors, AreThoseTheAffinityAllows) {
  cpu_set_t all;
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  EXPECT_EQ(UsableProcessors(), static_cast<unsigned>(CPU_COUNT(&all)));
  cpu_set_t one;
  CPU_ZERO(&one);
  // Takes the first allowed processor, as processor 0 may not be among them: from {2, 3} it picks
  // 2.
  for (int cpu = 0; cpu < CPU_SETSIZE && CPU_COUNT(&one) == 0; ++cpu)
    if (CPU_ISSET(cpu, &all)) CPU_SET(cpu, &one);
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  EXPECT_EQ(UsableProcessors(), 1u);
  sched_setaffinity(0, sizeof all, &all);
}
#endif

// Results and failures come through, and work nested deeper than there are kept
// threads, or started from many threads at once, is all done: a job never waits
// for a kept thread to come free.
TEST(OnKeptThread, GivesResultsAndFailuresAndNeverWaitsForAFreeThread) {
  EXPECT_EQ(OnKeptThread([] { return 42; }).get(), 42);
  EXPECT_THROW(OnKeptThread([]() -> int { throw std::runtime_error("no"); }).get(), std::runtime_error);

  // Each level blocks in get() on the one below, so eleven jobs are waiting while the twelfth
  // runs.
  std::function<int(int)> nested = [&](int depth) {
    return depth == 0 ? 0 : 1 + OnKeptThread([&, depth] { return nested(depth - 1); }).get();
  };
  EXPECT_EQ(nested(12), 12);

  std::atomic<int> ran{0};
  std::vector<std::future<void>> many;
  for (int i = 0; i < 32; ++i) many.push_back(OnKeptThread([&] { ++ran; }));
  for (auto& f : many) f.get();
  EXPECT_EQ(ran, 32);
  // The loader's shape: chunks whose work shares chunks out again.
  std::atomic<int> items{0};
  ForEachChunk(8, 1, [&](size_t, size_t) { ForEachChunk(1000, 10, [&](size_t b, size_t e) { items += int(e - b); }); });
  EXPECT_EQ(items, 8000);
}

}  // namespace
