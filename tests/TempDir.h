// A fresh folder per test, removed afterwards.
#pragma once

#include <string>

namespace corvane::test {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  // Copying is ruled out because the destructor deletes the folder: a copy's end would remove it
  // under the first owner.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& Path() const { return FPath; }
  // Only joins the names; nothing is created on disk.
  std::string File(const std::string& name) const { return FPath + "/" + name; }

 private:
  std::string FPath;
};

std::string ReadAll(const std::string& path);
void WriteAll(const std::string& path, const std::string& bytes);

}  // namespace corvane::test
