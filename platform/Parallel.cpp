#include "platform/Parallel.h"

#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

namespace corvane {

void ForEachChunk(size_t count, size_t chunk, const std::function<void(size_t, size_t)>& work) {
  if (chunk == 0) chunk = 1;
  std::atomic<size_t> next{0};
  std::atomic<bool> failed{false};
  std::exception_ptr failure;
  std::mutex failureLock;
  auto take = [&] {
    try {
      for (size_t begin; !failed.load(std::memory_order_relaxed) && (begin = next.fetch_add(chunk)) < count;)
        work(begin, begin + chunk < count ? begin + chunk : count);
    } catch (...) {
      const std::lock_guard<std::mutex> hold(failureLock);
      if (!failure) failure = std::current_exception();
      failed = true;
    }
  };
  std::thread helper;
  if (count > chunk) {
    try {
      helper = std::thread(take);
    } catch (const std::system_error&) {
      // no second thread: this one takes every chunk
    }
  }
  take();
  if (helper.joinable()) helper.join();
  if (failure) std::rethrow_exception(failure);
}

void InParallel(const std::function<void()>& a, const std::function<void()>& b) {
  ForEachChunk(2, 1, [&](size_t begin, size_t) { (begin == 0 ? a : b)(); });
}

}  // namespace corvane
