// Feeds arbitrary bytes to the INI reader and to the sets-file loader, then saves
// and loads the result again.
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "engine/Engine.h"
#include "platform/CodePage.h"
#include "platform/ProfileFile.h"

using namespace corvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  TProfileFile ini = TProfileFile::FromText(DecodeFileText(bytes));
  ini.WriteString("General", "SetsCount", "1");
  TProfileFile::FromText(ini.ToText());

  static const std::string path = "/tmp/corvane-fuzz-" + std::to_string(getpid()) + ".sets";
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  TFileContainer c;
  c.FileName = path;
  c.LoadFromFile();
  c.GetParameterLine();
  c.GetDefaultPresetName();
  c.SaveToFile();
  c.LoadFromFile();
  return 0;
}
