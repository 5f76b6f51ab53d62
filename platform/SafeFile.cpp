#include "platform/SafeFile.h"

#include <fstream>
#include <random>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace corvane {

namespace fs = std::filesystem;

EWriteError::EWriteError(const std::string& path)
    : std::runtime_error("Unable to write to " + path), FPath(path) {}

fs::path PathFromUtf8(const std::string& utf8) {
  return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string PathToUtf8(const fs::path& path) {
  const std::u8string s = path.u8string();
  return std::string(s.begin(), s.end());
}

std::optional<std::string> ReadFileBytes(const std::string& path) {
  std::error_code ec;
  const fs::path p = PathFromUtf8(path);
  if (!fs::is_regular_file(p, ec)) return std::nullopt;
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes;
  char buffer[1 << 16];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) bytes.append(buffer, static_cast<size_t>(in.gcount()));
  if (in.bad()) return std::nullopt;
  return bytes;
}

namespace {

// Writes and flushes to the disk; false on any failure.
bool WriteDurably(const fs::path& path, const std::string& bytes) {
#ifdef _WIN32
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  bool ok = true;
  size_t done = 0;
  while (ok && done < bytes.size()) {
    DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 30));
    DWORD written = 0;
    ok = WriteFile(h, bytes.data() + done, chunk, &written, nullptr) && written == chunk;
    done += written;
  }
  ok = ok && FlushFileBuffers(h);
  return CloseHandle(h) && ok;
#else
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = true;
  size_t done = 0;
  while (ok && done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<size_t>(n);
  }
  ok = ok && ::fsync(fd) == 0;
  return ::close(fd) == 0 && ok;
#endif
}

fs::path TempPathBeside(const fs::path& target) {
  static thread_local std::mt19937 rng{std::random_device{}()};
  fs::path tmp = target;
  tmp += ".~" + std::to_string(rng() % 1000000) + ".tmp";
  return tmp;
}

}  // namespace

void WriteFileSafely(const std::string& path, const std::string& bytes, bool keepBackup) {
  const fs::path target = PathFromUtf8(path);
  std::error_code ec;
  if (fs::is_directory(target, ec)) throw EWriteError(path);
  const fs::path tmp = TempPathBeside(target);
  if (!WriteDurably(tmp, bytes)) {
    fs::remove(tmp, ec);
    throw EWriteError(path);
  }
  fs::path backup = target;
  backup += ".bak";
  bool movedToBackup = false;
  if (keepBackup && fs::exists(target, ec)) {
    fs::remove(backup, ec);
    fs::rename(target, backup, ec);
    movedToBackup = !ec;
  }
  fs::rename(tmp, target, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(tmp, ignored);
    if (movedToBackup) fs::rename(backup, target, ignored);
    throw EWriteError(path);
  }
}

}  // namespace corvane
