// Whole-file reads, and writes that never leave a half-written file in place.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace corvane {

// "Unable to write to %s": a file could not be written; the previous file is intact.
class EWriteError : public std::runtime_error {
 public:
  explicit EWriteError(const std::string& path);
  const std::string& Path() const { return FPath; }

 private:
  std::string FPath;
};

// Paths travel as UTF-8 text through the program.
std::filesystem::path PathFromUtf8(const std::string& utf8);
std::string PathToUtf8(const std::filesystem::path& path);

// The file's bytes; nothing when it is missing, a folder, or cannot be read.
std::optional<std::string> ReadFileBytes(const std::string& path);

// Writes the bytes to a temporary file in the same folder, flushes it to the disk,
// and only then puts it in place. With keepBackup, the file that was there moves to
// path + ".bak" first (replacing the older backup). Throws EWriteError on failure,
// leaving the previous file as it was.
void WriteFileSafely(const std::string& path, const std::string& bytes, bool keepBackup);

}  // namespace corvane
