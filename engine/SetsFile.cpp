// Reading and writing the sets file.
#include <unordered_map>

#include "engine/FileContainer.h"
#include "platform/ProfileFile.h"
#include "platform/TextUtils.h"

namespace corvane {

namespace {

// Counts in a damaged file can promise far more than it holds. A count is honoured
// up to what the file holds plus this slack, so a real file (and one that lost a few
// sections) loads as written, while 2000000000 cannot make loading run for minutes.
constexpr int kCountSlack = 1024;
// Missing reference keys only matter when a set has an empty GUID; keep them cheap.
constexpr int kReferenceSlack = 16;

int ReadInt(const TProfileFile& ini, std::string_view section, std::string_view key, int def) {
  auto value = ini.Find(section, key);
  if (!value) return def;
  return ParseInt32(*value, IntSyntax::SetsFile).value_or(def);
}

int Bounded(int count, size_t present, int slack) {
  const long long limit = static_cast<long long>(present) + slack;
  return count > limit ? static_cast<int>(limit) : count;
}

// A line break left alone by EncodeLineBreaks would end the value's line early.
std::string EncodeMultiline(const std::string& text) {
  std::string normal;
  normal.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      normal += "\r\n";
      ++i;
    } else if (c == '\r' || c == '\n') {
      normal += "\r\n";
    } else {
      normal += c;
    }
  }
  return EncodeLineBreaks(normal);
}

}  // namespace

void TFileContainer::LoadFromFile() {
  ClearAll();
  const TProfileFile ini = TProfileFile::FromFile(FileName);
  ProgramPath = Trim(ini.ReadString("General", "ProgramPath", ""));

  const size_t sections = ini.SectionCount();
  const int setCount = Bounded(ReadInt(ini, "General", "SetsCount", 0), sections, kCountSlack);
  for (int k = 1; k <= setCount; ++k) {
    const std::string section = "Set" + std::to_string(k);
    auto set = std::make_unique<TParameterSet>();
    set->Name = ini.ReadString(section, "Name", "Name " + std::to_string(k - 1));
    if (auto guid = ini.Find(section, "GUID")) set->GUID = *guid;
    set->Parameters = DecodeLineBreaks(ini.ReadString(section, "Parameters", ""));
    set->Comments = DecodeLineBreaks(ini.ReadString(section, "Comments", ""));
    set->QuickSwapID = ReadInt(ini, section, "QuickSwapID", 0);
    set->UseInPresetDefaultName = ReadInt(ini, section, "UseInPresetDefaultName", 1) != 0;
    AllSets.Add(std::move(set));
  }

  // References go by the first set with that exact GUID; one map instead of a scan
  // of the catalogue per reference.
  std::unordered_map<std::string_view, TParameterSet*> byGuid;
  byGuid.reserve(static_cast<size_t>(AllSets.Count()));
  for (int i = 0; i < AllSets.Count(); ++i) byGuid.try_emplace(AllSets.GetItem(i)->GUID, AllSets.GetItem(i));
  auto readReferences = [&](std::string_view section, int count, TBasicParameterSetList& into) {
    count = Bounded(count, ini.KeyCount(section), kReferenceSlack);
    for (int j = 1; j <= count; ++j) {
      auto guid = ini.Find(section, "Set" + std::to_string(j));
      auto it = byGuid.find(guid ? *guid : std::string_view());
      if (it != byGuid.end()) into.Add(it->second);
    }
  };

  readReferences("UserSets", ReadInt(ini, "General", "UserSetsCount", 0), UserSets);

  const int presetCount = Bounded(ReadInt(ini, "General", "PresetsCount", 0), sections, kCountSlack);
  for (int k = 1; k <= presetCount; ++k) {
    const std::string section = "Preset" + std::to_string(k);
    auto preset = std::make_unique<TPresetListItem>();
    preset->Name = ini.ReadString(section, "Name", "Preset " + std::to_string(k));
    readReferences(section, ReadInt(ini, section, "SetsCount", 0), preset->Sets);
    Presets.Add(std::move(preset));
  }
}

void TFileContainer::SaveToFile() const {
  TProfileFile ini;
  ini.WriteString("General", "ProgramPath", ProgramPath);
  ini.WriteString("General", "SetsCount", IntToStr(AllSets.Count()));
  for (int k = 0; k < AllSets.Count(); ++k) {
    const TParameterSet& set = *AllSets.GetItem(k);
    const std::string section = "Set" + std::to_string(k + 1);
    ini.WriteString(section, "Name", set.Name);
    ini.WriteString(section, "GUID", set.GUID);
    ini.WriteString(section, "Parameters", EncodeMultiline(set.Parameters));
    ini.WriteString(section, "Comments", EncodeMultiline(set.Comments));
    ini.WriteString(section, "QuickSwapID", IntToStr(set.QuickSwapID));
    ini.WriteString(section, "UseInPresetDefaultName", set.UseInPresetDefaultName ? "1" : "0");
  }
  ini.WriteString("General", "UserSetsCount", IntToStr(UserSets.Count()));
  for (int j = 0; j < UserSets.Count(); ++j)
    ini.WriteString("UserSets", "Set" + std::to_string(j + 1), UserSets.GetItem(j)->GUID);
  ini.WriteString("General", "PresetsCount", IntToStr(Presets.Count()));
  for (int k = 0; k < Presets.Count(); ++k) {
    const TPresetListItem& preset = *Presets.GetItem(k);
    const std::string section = "Preset" + std::to_string(k + 1);
    ini.WriteString(section, "Name", preset.Name);
    ini.WriteString(section, "SetsCount", IntToStr(preset.Sets.Count()));
    for (int j = 0; j < preset.Sets.Count(); ++j)
      ini.WriteString(section, "Set" + std::to_string(j + 1), preset.Sets.GetItem(j)->GUID);
  }
  ini.SaveToFile(FileName, true);
}

}  // namespace corvane
