#pragma once

#include <cstddef>
#include <functional>

namespace corvane {

// Calls work(begin, end) for consecutive chunks of [0, count), each once, on this
// thread and on one more while there is more than a chunk left; returns when every
// chunk is done. Chunks are taken in turn, so a thread that the system gives less
// time does less of the work. The first exception thrown by work is thrown here,
// after the other thread has stopped taking chunks. Without a second thread to be
// had, every chunk is done here.
void ForEachChunk(size_t count, size_t chunk, const std::function<void(size_t begin, size_t end)>& work);

// Calls a and b at once, on this thread and a second one (one after the other,
// without a second); returns when both are done, throwing the first exception thrown.
void InParallel(const std::function<void()>& a, const std::function<void()>& b);

}  // namespace corvane
