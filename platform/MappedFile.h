#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace corvane {

// A regular file's bytes, mapped for reading in place of copying them: for a large
// file that is read once, most of the cost of reading is the copy's fresh memory.
// Should another program shorten the file while it is mapped, the bytes past its new
// end read as zeros, in place of stopping this program, and Torn() says so: what was
// read is then not the file, and the caller reads it again. Where mapping is not to
// be had (another system, too many files mapped at once), nothing is mapped.
class TMappedFile {
 public:
  TMappedFile() = default;
  // Not mapped for a missing, empty or irregular file, or one of more than largest bytes.
  static TMappedFile Open(const std::string& path, size_t largest = SIZE_MAX);
  TMappedFile(TMappedFile&& other) noexcept;
  TMappedFile& operator=(TMappedFile&& other) noexcept;
  TMappedFile(const TMappedFile&) = delete;
  TMappedFile& operator=(const TMappedFile&) = delete;
  ~TMappedFile();

  bool Mapped() const { return FData != nullptr; }
  std::string_view Bytes() const { return {FData, FSize}; }
  bool Torn() const;

 private:
  void Close();
  const char* FData = nullptr;
  size_t FSize = 0;
  int FGuard = -1;  // which guarded range is this file's
};

}  // namespace corvane
