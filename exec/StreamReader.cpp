#include "exec/StreamReader.h"

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <vector>

namespace corvane {

namespace {
constexpr int kPipeBytes = 1 << 20;
// A read takes a few pieces at once: fewer calls when the tool writes fast.
constexpr size_t kReadBytes = 4 * TOutputSpool::kMaxPiece;
constexpr int kGatherMs = 8;
}  // namespace

TStreamReader::~TStreamReader() {
  Finish();
  for (int fd : {FOut[0], FOut[1], FErr[0], FErr[1], FWake[0], FWake[1]})
    if (fd >= 0) ::close(fd);
}

bool TStreamReader::Open(QString& errorText) {
  if (::pipe2(FOut, O_CLOEXEC) != 0 || ::pipe2(FErr, O_CLOEXEC) != 0 || ::pipe2(FWake, O_CLOEXEC) != 0) {
    errorText = QString::fromLocal8Bit(std::strerror(errno));
    return false;
  }
#ifdef F_SETPIPE_SZ
  // Room for a fast tool to go on writing while this thread puts the last read
  // into the spool; where the system allows less, the default pipe does.
  for (int fd : {FOut[0], FErr[0]}) ::fcntl(fd, F_SETPIPE_SZ, kPipeBytes);
#endif
  return true;
}

void TStreamReader::Start(TSink sink) {
  ::close(FOut[1]);
  ::close(FErr[1]);
  FOut[1] = FErr[1] = -1;
  FThread = std::thread([this, sink = std::move(sink)] { Loop(sink); });
}

void TStreamReader::Finish() {
  if (!FThread.joinable()) return;
  const char c = 1;
  [[maybe_unused]] const auto n = ::write(FWake[1], &c, 1);
  FThread.join();
}

void TStreamReader::Loop(const TSink& sink) {
  std::vector<char> buffer(kReadBytes);
  int fds[2] = {FOut[0], FErr[0]};
  const TToolStream streams[2] = {TToolStream::Output, TToolStream::Errors};
  bool draining = false;
  for (;;) {
    pollfd p[3] = {{fds[0], POLLIN, 0}, {fds[1], POLLIN, 0}, {FWake[0], POLLIN, 0}};
    const int ready = ::poll(p, draining ? 2 : 3, draining ? 0 : -1);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return;  // drained, or nothing more can come
    if (!draining && (p[2].revents & POLLIN)) draining = true;
    bool any = false, full = false;
    for (int i = 0; i < 2; ++i) {
      if (fds[i] < 0 || !(p[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      const ssize_t n = ::read(fds[i], buffer.data(), buffer.size());
      if (n > 0) {
        sink(streams[i], QByteArrayView(buffer.data(), n));
        any = true;
        // As much as a pipe of the default size holds: the tool may be waiting.
        full = full || n >= TOutputSpool::kMaxPiece;
      } else if (n == 0 || errno != EINTR) {
        fds[i] = -1;
      }
    }
    if (fds[0] < 0 && fds[1] < 0) return;
    if (draining && !any) return;
    // A tool that writes a line at a time (ExifTool's -progress, a file's JSON)
    // would wake this thread for every line, and a wake-up costs more than the
    // line. When the pipes were drained, let a few milliseconds' worth gather:
    // far less than the console's own interval, and far from filling a pipe.
    if (any && !full && !draining) {
      pollfd wake{FWake[0], POLLIN, 0};
      ::poll(&wake, 1, kGatherMs);
    }
  }
}

}  // namespace corvane
#endif
