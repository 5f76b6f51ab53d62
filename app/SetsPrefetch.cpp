#include "app/SetsPrefetch.h"

#include <chrono>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/Parallel.h"

namespace corvane {

void UseWindowHeapSettings() {
#if defined(__GLIBC__)
  // A second thread's heap grows by changing the process's mappings, which stalls the
  // window thread's page faults each time: in steps of 16 MB there are few.
  static const bool padded = mallopt(M_TOP_PAD, 16 << 20) != 0;
  (void)padded;
#endif
}

TSetsPrefetch::TSetsPrefetch(std::string path) : FPath(std::move(path)) {
  UseWindowHeapSettings();
  FLoaded = OnKeptThread([path = FPath] {
    auto loaded = std::make_unique<TLoaded>();
    const int64_t began =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    const TFileIdentity before = IdentityOf(path);
    loaded->Container = std::make_unique<TFileContainer>();
    loaded->Container->FileName = path;
    loaded->State = loaded->Container->LoadFromFile();
    if (const TFileIdentity after = IdentityOf(path); after == before && SettledBefore(after, began))
      loaded->Settled = after;
    loaded->Saved = loaded->State.Loaded;
    return loaded;
  });
}

void TSetsPrefetch::Wait() const {
  if (FLoaded.valid()) FLoaded.wait();
}

TSetsPrefetch::~TSetsPrefetch() {
  if (FLoaded.valid()) FLoaded.wait();
}

std::unique_ptr<TSetsPrefetch::TLoaded> TSetsPrefetch::Take() {
  if (!FLoaded.valid()) return nullptr;
  try {
    return FLoaded.get();
  } catch (...) {
    return nullptr;  // the opener loads the file itself, and meets the failure there
  }
}

}  // namespace corvane
