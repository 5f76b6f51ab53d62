#pragma once

#include <cstddef>
#include <functional>
#include <future>
#include <memory>
#include <thread>
#include <type_traits>

namespace corvane {

// Calls work(begin, end) for consecutive chunks of [0, count), each once, on this
// thread and on one more while there is more than a chunk left; returns when every
// chunk is done. Chunks are taken in turn, so a thread that the system gives less
// time does less of the work. The first exception thrown by work is thrown here,
// after the other thread has stopped taking chunks. Without a second thread to be
// had, every chunk is done here.
void ForEachChunk(size_t count, size_t chunk, const std::function<void(size_t begin, size_t end)>& work);

// The processors this process may run on (on Linux, as its affinity allows); one at
// least.
unsigned UsableProcessors();

// Calls a and b at once, on this thread and a second one (one after the other,
// without a second); returns when both are done, throwing the first exception thrown.
void InParallel(const std::function<void()>& a, const std::function<void()>& b);

// Starts job on one of a few kept threads, which wait for work between jobs: a
// thread just made often waits a millisecond or more behind its maker before it
// first runs, where a waiting one wakes at once on a free processor. False when no
// kept thread is free and no more may be made; the job is then not taken. The job
// must not throw (OnKeptThread hands its exceptions on).
bool StartOnKeptThread(std::function<void()>& job);

// Runs job on a kept thread that is free, else here: for work that no one waits for.
// The job must not throw.
void RunAside(std::function<void()> job);
// Returns once all work given to RunAside so far is done.
void AwaitWorkAside();

// Runs job on a kept thread, or on a new one when none is free; the future gives
// its result or its exception. Throws std::system_error when no thread can be had.
template <class F>
auto OnKeptThread(F job) -> std::future<std::invoke_result_t<F&>> {
  using TResult = std::invoke_result_t<F&>;
  auto task = std::make_shared<std::packaged_task<TResult()>>(std::move(job));
  std::future<TResult> result = task->get_future();
  std::function<void()> run = [task] { (*task)(); };
  if (!StartOnKeptThread(run)) std::thread(std::move(run)).detach();
  return result;
}

}  // namespace corvane
