// A sets file read on a thread of its own from the program's start, while the
// window is built. Opening the document takes the result in place of loading, but
// only when the file on disk is still the one that was read; every question about
// the file is asked by the opener as for any load.
#pragma once

#include <future>
#include <memory>
#include <string>

#include "engine/FileContainer.h"
#include "platform/SafeFile.h"

namespace corvane {

// The heap settings of the window's process, made when its read-ahead starts: the
// heaps grow in large steps. Benchmarks of what the window does take them too.
void UseWindowHeapSettings();

class TSetsPrefetch {
 public:
  struct TLoaded {
    std::unique_ptr<TFileContainer> Container;
    TSetsFileState State;
    TDigest Saved;  // the container as loaded, for telling a change
    // Known when the file was settled and unchanged while it was read: the same
    // identity later means the same content, with no second reading.
    TFileIdentity Settled;
  };

  explicit TSetsPrefetch(std::string path);
  // Waits for the thread when the result was never taken.
  ~TSetsPrefetch();
  TSetsPrefetch(const TSetsPrefetch&) = delete;
  TSetsPrefetch& operator=(const TSetsPrefetch&) = delete;

  const std::string& Path() const { return FPath; }
  // Until the read is done.
  void Wait() const;
  // Waits for the read; the result the first time, nothing after.
  std::unique_ptr<TLoaded> Take();

 private:
  std::string FPath;
  std::future<std::unique_ptr<TLoaded>> FLoaded;
};

}  // namespace corvane
