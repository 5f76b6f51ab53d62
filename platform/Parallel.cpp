#include "platform/Parallel.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif
#ifdef __linux__
#include <sched.h>
#endif

namespace corvane {

namespace {

long long ProcessId() {
#ifdef _WIN32
  return _getpid();
#else
  return ::getpid();
#endif
}

// The kept threads of the process, made when first wanted. They end with the
// process: the pool is never destroyed, so no exit waits for them.
class TKeptThreads {
 public:
  bool Start(std::function<void()>& job) {
    // A child forked from this process has none of the threads, and perhaps a lock
    // held by one of them: there the work takes new threads, as without the pool.
    if (ProcessId() != FOwner) return false;
    std::unique_lock held(FLock);
    if (FWaiting <= FJobs.size()) {
      if (FThreads.size() >= kMost) return false;
      try {
        FThreads.emplace_back([this] { Serve(); });
      } catch (const std::system_error&) {
        return false;
      }
      // Once it waits, the job wakes it as it wakes it for any later one: where a
      // processor is free, not behind this thread.
      FChanged.wait(held, [&] { return FWaiting > FJobs.size(); });
      held.unlock();
      std::this_thread::sleep_for(std::chrono::microseconds(50));
      held.lock();
      if (FWaiting <= FJobs.size()) return false;
    }
    FJobs.push_back(std::move(job));
    FChanged.notify_all();
    return true;
  }

 private:
  // Deep enough for the loader's work inside the read-ahead; past it, new threads.
  static constexpr size_t kMost = 4;

  void Serve() {
    std::unique_lock held(FLock);
    for (;;) {
      ++FWaiting;
      FChanged.notify_all();
      FChanged.wait(held, [&] { return !FJobs.empty(); });
      --FWaiting;
      std::function<void()> job = std::move(FJobs.front());
      FJobs.pop_front();
      held.unlock();
      job();
      held.lock();
    }
  }

  const long long FOwner = ProcessId();
  std::mutex FLock;
  std::condition_variable FChanged;
  std::vector<std::thread> FThreads;
  std::deque<std::function<void()>> FJobs;
  size_t FWaiting = 0;
};

}  // namespace

bool StartOnKeptThread(std::function<void()>& job) {
  static TKeptThreads* const kept = new TKeptThreads;
  return kept->Start(job);
}

namespace {
// The work given to RunAside and not yet done.
struct TAside {
  std::mutex Lock;
  std::condition_variable Done;
  size_t Pending = 0;
};
TAside& Aside() {
  static TAside* const aside = new TAside;
  return *aside;
}
}  // namespace

void RunAside(std::function<void()> job) {
  TAside& aside = Aside();
  {
    const std::lock_guard held(aside.Lock);
    ++aside.Pending;
  }
  std::function<void()> run = [job = std::move(job), &aside] {
    job();
    const std::lock_guard held(aside.Lock);
    if (--aside.Pending == 0) aside.Done.notify_all();
  };
  if (!StartOnKeptThread(run)) run();
}

void AwaitWorkAside() {
  TAside& aside = Aside();
  std::unique_lock held(aside.Lock);
  aside.Done.wait(held, [&] { return aside.Pending == 0; });
}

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
  std::future<void> helper;
  if (count > chunk) {
    try {
      helper = OnKeptThread(take);
    } catch (const std::system_error&) {
      // no second thread: this one takes every chunk
    }
  }
  take();
  if (helper.valid()) helper.wait();
  if (failure) std::rethrow_exception(failure);
}

unsigned UsableProcessors() {
#ifdef __linux__
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return static_cast<unsigned>(std::max(1, CPU_COUNT(&set)));
#endif
  return std::max(1u, std::thread::hardware_concurrency());
}

void InParallel(const std::function<void()>& a, const std::function<void()>& b) {
  ForEachChunk(2, 1, [&](size_t begin, size_t) { (begin == 0 ? a : b)(); });
}

}  // namespace corvane
