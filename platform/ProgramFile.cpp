/*
 * Finds the running executable and works out from its path where the program keeps its own files.
 * NameStart is the shared split point, so ExtractFilePath and ExtractFileName together give back
 * the whole input. ProgramDataFile takes the folder part, tests it, and then either swaps the
 * extension or turns to the per-user folder. The functions exchange paths as UTF-8 strings and
 * convert them for file system calls.
 */
#include "platform/ProgramFile.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/SafeFile.h"

#ifdef _WIN32
#include <windows.h>
#elif defined(__APPLE__)
#include <mach-o/dyld.h>
#else
#include <unistd.h>
#endif

namespace corvane {

namespace fs = std::filesystem;

static bool IsSeparator(char c) {
#ifdef _WIN32
  return c == '\\' || c == '/' || c == ':';
#else
  return c == '/';
#endif
}

// Index just past the last separator, or 0 when there is none; "/opt/a.b/tool" gives 9.
static size_t NameStart(const std::string& path) {
  for (size_t i = path.size(); i > 0; --i)
    if (IsSeparator(path[i - 1])) return i;
  return 0;
}

std::string ProgramFilePath() {
#ifdef _WIN32
  std::wstring buffer(32768, L'\0');
  DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
  // n excludes the terminator and is 0 on failure, so a failed call ends as an empty path.
  buffer.resize(n);
  return PathToUtf8(fs::path(buffer));
#elif defined(__APPLE__)
  uint32_t size = 0;
  _NSGetExecutablePath(nullptr, &size);
  std::string buffer(size, '\0');
  _NSGetExecutablePath(buffer.data(), &size);
  return PathToUtf8(fs::weakly_canonical(buffer.c_str()));
#else
  std::error_code ec;
  auto p = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : PathToUtf8(p);
#endif
}

std::string ChangeFileExt(const std::string& path, const std::string& ext) {
  const size_t start = NameStart(path);
  const size_t dot = path.rfind('.');
  // A full stop before the name belongs to a folder: in "/opt/a.b/tool" it is at 6, before 9, so
  // ext is appended.
  if (dot == std::string::npos || dot < start) return path + ext;
  return path.substr(0, dot) + ext;
}

std::string ExtractFileName(const std::string& path) { return path.substr(NameStart(path)); }

std::string ExtractFilePath(const std::string& path) { return path.substr(0, NameStart(path)); }

std::string UserConfigFolder() {
#ifdef _WIN32
  const wchar_t* appData = _wgetenv(L"APPDATA");
  fs::path base = appData ? fs::path(appData) : fs::temp_directory_path();
  return PathToUtf8(base / "Corvane");
#else
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  fs::path base;
  if (xdg && *xdg) {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    base = fs::path(home && *home ? home : ".") / ".config";
  }
  return PathToUtf8(base / "corvane");
#endif
}

static bool FolderIsWritable(const std::string& folder) {
  std::error_code ec;
  fs::path probe = PathFromUtf8(folder.empty() ? std::string(".") : folder) / ".corvane-write-test";
  {
    // Creating a real file also catches a read-only mount, which permission bits do not show. The
    // inner scope closes the stream before the removal, as Windows normally refuses to delete an
    // open file.
    std::ofstream f(probe, std::ios::binary);
    if (!f) return false;
  }
  fs::remove(probe, ec);
  return true;
}

// `cmake --install` puts the program in <prefix>/bin beside <prefix>/share/corvane.
// Such a program keeps per-user files even where it may write its folder
// (~/.local/bin, or a root session): bin is no place for documents.
static bool IsInstalledLayout(const std::string& folder) {
  fs::path bin = PathFromUtf8(folder.empty() ? std::string(".") : folder);
  // A trailing separator leaves the file name empty, so "/usr/bin/" first becomes "/usr/bin";
  // otherwise the parent taken below would be bin itself, not the prefix.
  if (!bin.has_filename()) bin = bin.parent_path();
  std::error_code ec;
  return fs::is_directory(bin.parent_path() / "share" / "corvane", ec);
}

std::string ProgramDataFile(const std::string& programFile, const std::string& ext) {
  const std::string folder = ExtractFilePath(programFile);
  // The layout test goes first so that no probe file is written to an installed bin folder.
  if (!IsInstalledLayout(folder) && FolderIsWritable(folder)) return ChangeFileExt(programFile, ext);
  const std::string userFolder = UserConfigFolder();
  std::error_code ec;
  fs::create_directories(PathFromUtf8(userFolder), ec);
  return PathToUtf8(PathFromUtf8(userFolder) / ("corvane" + ext));
}

std::string StarterCatalogueFile(const std::string& programFile) {
  fs::path bin = PathFromUtf8(ExtractFilePath(programFile));
  if (!bin.has_filename()) bin = bin.parent_path();
  const fs::path starter = bin.parent_path() / "share" / "corvane" / "examples" / "starter.sets";
  std::error_code ec;
  return fs::is_regular_file(starter, ec) ? PathToUtf8(starter) : std::string();
}

const char* ToolFileName() {
#ifdef _WIN32
  return "exiftool.exe";
#else
  return "exiftool";
#endif
}

bool FileExists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(PathFromUtf8(path), ec);
}

}  // namespace corvane
