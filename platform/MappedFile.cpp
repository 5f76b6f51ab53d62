/*
 * Maps a regular file read-only and keeps reads of it going when the file shrinks underneath. Open
 * maps the file, then enters its address range in a small process-wide table. The SIGBUS handler
 * looks a faulting address up there, puts zero pages in place of the lost ones and marks the range
 * torn. Torn reads that mark, so it has to be asked before Close gives the slot back.
 */
#include "platform/MappedFile.h"

#include <atomic>
#include <cstdint>
#include <utility>

#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "platform/SafeFile.h"

namespace corvane {

#ifndef _WIN32
namespace {

// The ranges mapped now. A bus error inside one of them is a file that shrank under
// its mapping; any other is left to what handled bus errors before.
struct TGuard {
  std::atomic<uintptr_t> Begin{0};  // 0 = free
  std::atomic<size_t> Size{0};
  std::atomic<bool> Torn{false};
  std::atomic<bool> Taken{false};
};
constexpr int kGuards = 8;
TGuard gGuards[kGuards];
struct sigaction gBefore {};
uintptr_t gPageSize = 4096;

void OnBusError(int signal, siginfo_t* info, void* context) {
  const auto at = reinterpret_cast<uintptr_t>(info->si_addr);
  for (TGuard& guard : gGuards) {
    const uintptr_t begin = guard.Begin.load();
    const size_t size = guard.Size.load();
    if (begin == 0 || at < begin || at >= begin + size) continue;
    // Zeros in place of the pages that the file no longer has, from this one on.
    const uintptr_t page = at & ~(gPageSize - 1);
    // With 4096-byte pages, a 10000-byte mapping and a fault at offset 5000, page lies at offset
    // 4096 and the length is 5904, which the kernel rounds up to two pages. MAP_FIXED replaces
    // them in place, so the read that faulted succeeds when it is repeated.
    if (mmap(reinterpret_cast<void*>(page), begin + size - page, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) ==
        MAP_FAILED)
      break;
    guard.Torn = true;
    return;
  }
  if ((gBefore.sa_flags & SA_SIGINFO) && gBefore.sa_sigaction) {
    gBefore.sa_sigaction(signal, info, context);
    return;
  }
  if (gBefore.sa_handler != SIG_DFL && gBefore.sa_handler != SIG_IGN && !(gBefore.sa_flags & SA_SIGINFO)) {
    gBefore.sa_handler(signal);
    return;
  }
  // As without this handler: the access is made again, and ends the program.
  struct sigaction plain {};
  plain.sa_handler = SIG_DFL;
  sigemptyset(&plain.sa_mask);
  sigaction(SIGBUS, &plain, nullptr);
}

bool InstallHandler() {
  gPageSize = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  struct sigaction mine {};
  mine.sa_sigaction = OnBusError;
  mine.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&mine.sa_mask);
  return sigaction(SIGBUS, &mine, &gBefore) == 0;
}

int TakeGuard(const char* data, size_t size) {
  // Once only: a second installation would store OnBusError itself in gBefore, and an unmatched
  // fault would then call it without end.
  static const bool installed = InstallHandler();
  if (!installed) return -1;
  for (int i = 0; i < kGuards; ++i) {
    bool free = false;
    if (!gGuards[i].Taken.compare_exchange_strong(free, true)) continue;
    gGuards[i].Torn = false;
    gGuards[i].Size = size;
    // Begin goes last: the handler skips a slot whose Begin is 0, so it never pairs this address
    // with the size of the slot's former range.
    gGuards[i].Begin = reinterpret_cast<uintptr_t>(data);
    return i;
  }
  return -1;
}

}  // namespace

TMappedFile TMappedFile::Open(const std::string& path, size_t largest) {
  TMappedFile file;
  const int fd = ::open(PathFromUtf8(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return file;
  struct stat st {};
  void* data = MAP_FAILED;
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 && static_cast<uint64_t>(st.st_size) <= largest)
    data = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
  ::close(fd);
  if (data == MAP_FAILED) return file;
  file.FGuard = TakeGuard(static_cast<const char*>(data), static_cast<size_t>(st.st_size));
  if (file.FGuard < 0) {
    munmap(data, static_cast<size_t>(st.st_size));
    return file;
  }
  file.FData = static_cast<const char*>(data);
  file.FSize = static_cast<size_t>(st.st_size);
  return file;
}

bool TMappedFile::Torn() const { return FGuard >= 0 && gGuards[FGuard].Torn.load(); }

void TMappedFile::Close() {
  if (!FData) return;
  TGuard& guard = gGuards[FGuard];
  // The range leaves the table before it is unmapped, and the slot is freed last: the handler
  // could otherwise map zeros over memory since given to something else.
  guard.Begin = 0;
  munmap(const_cast<char*>(FData), FSize);
  guard.Taken = false;
  FData = nullptr;
  FSize = 0;
  FGuard = -1;
}

#else

TMappedFile TMappedFile::Open(const std::string&, size_t) { return {}; }
bool TMappedFile::Torn() const { return false; }
void TMappedFile::Close() {}

#endif

// The source is left with null data, so its destructor unmaps nothing and the slot keeps a single
// owner.
TMappedFile::TMappedFile(TMappedFile&& other) noexcept
    : FData(std::exchange(other.FData, nullptr)), FSize(std::exchange(other.FSize, 0)), FGuard(std::exchange(other.FGuard, -1)) {}

TMappedFile& TMappedFile::operator=(TMappedFile&& other) noexcept {
  if (this != &other) {
    Close();
    FData = std::exchange(other.FData, nullptr);
    FSize = std::exchange(other.FSize, 0);
    FGuard = std::exchange(other.FGuard, -1);
  }
  return *this;
}

TMappedFile::~TMappedFile() { Close(); }

}  // namespace corvane
