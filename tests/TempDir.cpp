/*
 * Makes a uniquely named folder under the system's temporary folder, deletes it with its whole
 * content when the object dies, and reads and writes files as raw bytes, so that tests can compare
 * content exactly, line ends included.
 */
#include "tests/TempDir.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace corvane::test {

namespace fs = std::filesystem;

TempDir::TempDir() {
  std::random_device rd;
  fs::path p = fs::temp_directory_path() / ("corvane-test-" + std::to_string(rd()) + std::to_string(rd()));
  fs::create_directories(p);
  FPath = p.string();
}

TempDir::~TempDir() {
  std::error_code ec;
  // Tests may take away permissions; give them back so that removal works.
  for (auto it = fs::recursive_directory_iterator(FPath, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  // The error_code form keeps a failed removal from throwing out of the destructor, which would
  // end the test program.
  fs::remove_all(FPath, ec);
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace corvane::test
