// Reading and writing the sets file.
#include <algorithm>
#include <unordered_map>

#include "engine/FileContainer.h"
#include "platform/CodePage.h"
#include "platform/ProfileFile.h"
#include "platform/SafeFile.h"
#include "platform/TextUtils.h"

namespace corvane {

namespace {

// Counts in a damaged file can promise far more than it holds. A count is honoured
// up to the sections that could hold its entries ("Set" or "Preset" and a number)
// plus this slack, so a file that lost a few sections loads as written, while
// 2000000000, or a file of nothing but other sections, invents next to nothing.
constexpr int kCountSlack = 16;
// No catalogue a person keeps comes near this; a larger file is not read at all.
constexpr size_t kLargestFile = 256u << 20;
// Missing reference keys only matter when a set has an empty GUID; keep them cheap.
constexpr int kReferenceSlack = 16;
// However small its sections, a file may hold this many sets; beyond, as many as
// memory of a few times the file's size holds, at about these costs.
constexpr size_t kFewSets = 4096;
constexpr size_t kSetBytes = 320;
constexpr size_t kSectionBytes = 24;

int ReadInt(const TProfileFile& ini, int section, std::string_view key, int def) {
  auto value = ini.FindNumber(section, key);
  if (!value) return def;
  return ParseInt32(*value, IntSyntax::SetsFile).value_or(def);
}

std::string ReadText(const TProfileFile& ini, int section, std::string_view key, std::string_view def) {
  auto value = ini.Find(section, key);
  return std::string(value ? *value : def);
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

// "Set12" for the prefix "Set": the name of a section that can hold an entry.
bool IsNumberedName(std::string_view name, std::string_view prefix) {
  if (name.size() <= prefix.size() || !AsciiEqualNoCase(name.substr(0, prefix.size()), prefix)) return false;
  const std::string_view digits = name.substr(prefix.size());
  return digits[0] != '0' && digits.find_first_not_of("0123456789") == std::string_view::npos;
}

// Text holds no NUL, and few other control characters (a value may carry one).
bool LooksBinary(std::string_view text) {
  size_t controls = 0;
  for (char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (b == 0) return true;
    if ((b < 0x20 && b != '\t' && b != '\r' && b != '\n') || b == 0x7F) ++controls;
  }
  return controls > text.size() / 32;
}

// A set section that holds none of a set's keys carries no set: it counts as
// missing. A million of them would otherwise make a million sets out of a few bytes each.
bool HoldsASet(const TProfileFile& ini, int section) {
  for (const char* key : {"Name", "GUID", "Parameters", "Comments", "QuickSwapID", "UseInPresetDefaultName"})
    if (ini.Find(section, key)) return true;
  return false;
}

// The first number in 1 .. count whose section is missing (or for sets, holds no
// set); 0 when none is.
int FirstMissing(const TProfileFile& ini, std::string_view prefix, int count) {
  for (int k = 1; k <= count; ++k) {
    const int section = ini.SectionIndex(std::string(prefix) + std::to_string(k));
    if (section < 0 || (prefix == "Set" && !HoldsASet(ini, section))) return k;
  }
  return 0;
}

}  // namespace

TSetsFileState TFileContainer::LoadFromFile() {
  ClearAll();
  ProgramPath.clear();
  TSetsFileState state;
  TFileRead read = ReadFileChecked(FileName);
  if (read.Status == TFileRead::Missing) return state;
  if (read.Status == TFileRead::Failed) {
    state.Kind = TSetsFileState::Unreadable;
    state.Problem = "cannot be read (" + read.Error + ")";
    state.Stamp.Exists = true;
    return state;
  }
  state.Stamp = StampOf(FileName, read.Bytes);
  if (read.Bytes.size() > kLargestFile) {
    state.Kind = TSetsFileState::Unreadable;
    state.Problem = "is too large to be a sets file (" + std::to_string(read.Bytes.size() >> 20) + " MB)";
    return state;
  }
  if (read.Bytes.empty()) {
    state.Kind = TSetsFileState::Damaged;
    state.Problem = "is empty";
    return state;
  }
  std::string text = DecodeFileText(std::move(read.Bytes));
  if (LooksBinary(text)) {
    state.Kind = TSetsFileState::NotSetsFile;
    state.Problem = "holds binary data, not a sets file";
    return state;
  }
  const TProfileFile ini = TProfileFile::FromText(std::move(text));
  const int general = ini.SectionIndex("General");
  if (general < 0) {
    state.Kind = TSetsFileState::NotSetsFile;
    state.Problem = "has no [General] section, so it is not a sets file";
    return state;
  }
  state.Kind = TSetsFileState::Good;
  ProgramPath = Trim(ReadText(ini, general, "ProgramPath", ""));

  size_t setSections = 0, presetSections = 0;
  for (size_t i = 0; i < ini.SectionCount(); ++i) {
    const std::string_view name = ini.SectionName(i);
    if (IsNumberedName(name, "Set") && HoldsASet(ini, static_cast<int>(i))) ++setSections;
    if (IsNumberedName(name, "Preset")) ++presetSections;
  }
  // A set in memory takes a few hundred bytes, and its section in a file of the
  // writer's more than a hundred; sections of a few bytes each must not multiply that.
  // What the text and its sections leave of four times the text pays for the sets.
  const size_t bytes = ini.TextSize(), parsed = bytes + kSectionBytes * ini.SectionCount();
  const size_t mostSets = std::max<size_t>(kFewSets, 4 * bytes > parsed ? (4 * bytes - parsed) / kSetBytes : 0);
  const bool tooMany = setSections > mostSets;
  const int setCount = Bounded(ReadInt(ini, general, "SetsCount", 0), std::min(setSections, mostSets), kCountSlack);
  const int presetCount = Bounded(ReadInt(ini, general, "PresetsCount", 0), presetSections, kCountSlack);
  const int missingSet = FirstMissing(ini, "Set", setCount);
  const int missingPreset = FirstMissing(ini, "Preset", presetCount);
  if (tooMany) {
    state.Kind = TSetsFileState::Damaged;
    state.Problem = "is damaged: it holds " + std::to_string(setSections) + " set sections of a few bytes each; the first " +
                    std::to_string(setCount) + " are read";
  } else if (missingSet || missingPreset) {
    const bool present = missingSet && ini.SectionIndex("Set" + std::to_string(missingSet)) >= 0;
    state.Kind = TSetsFileState::Damaged;
    state.Problem = missingSet ? "is damaged: it promises " + std::to_string(ReadInt(ini, general, "SetsCount", 0)) +
                                     " sets, but the section [Set" + std::to_string(missingSet) + "] is " +
                                     (present ? "empty" : "missing")
                               : "is damaged: it promises " + std::to_string(ReadInt(ini, general, "PresetsCount", 0)) +
                                     " presets, but the section [Preset" + std::to_string(missingPreset) +
                                     "] is missing";
  }
  for (int k = 1; k <= setCount; ++k) {
    const int section = ini.SectionIndex("Set" + std::to_string(k));
    auto guid = ini.Find(section, "GUID");
    auto set = guid ? std::make_unique<TParameterSet>(std::string(*guid)) : std::make_unique<TParameterSet>();
    set->Name = ReadText(ini, section, "Name", "Name " + std::to_string(k - 1));
    set->Parameters = DecodeLineBreaks(ReadText(ini, section, "Parameters", ""));
    set->Comments = DecodeLineBreaks(ReadText(ini, section, "Comments", ""));
    set->QuickSwapID = ReadInt(ini, section, "QuickSwapID", 0);
    set->UseInPresetDefaultName = ReadInt(ini, section, "UseInPresetDefaultName", 1) != 0;
    AllSets.Add(std::move(set));
  }

  // References go by the first set with that exact GUID; a sorted table instead of a
  // scan of the catalogue per reference (and a few bytes per set, not a map node).
  std::vector<std::pair<std::string_view, int>> byGuid;
  byGuid.reserve(static_cast<size_t>(AllSets.Count()));
  for (int i = 0; i < AllSets.Count(); ++i) byGuid.emplace_back(AllSets.GetItem(i)->GUID, i);
  std::sort(byGuid.begin(), byGuid.end());
  auto readReferences = [&](const std::string& name, int count, TBasicParameterSetList& into) {
    const int section = ini.SectionIndex(name);
    count = Bounded(count, ini.KeyCount(name), kReferenceSlack);
    for (int j = 1; j <= count; ++j) {
      auto guid = ini.Find(section, "Set" + std::to_string(j));
      const std::pair<std::string_view, int> key{guid ? *guid : std::string_view(), -1};
      auto it = std::lower_bound(byGuid.begin(), byGuid.end(), key);
      if (it != byGuid.end() && it->first == key.first) into.Add(AllSets.GetItem(it->second));
    }
  };

  readReferences("UserSets", ReadInt(ini, general, "UserSetsCount", 0), UserSets);

  for (int k = 1; k <= presetCount; ++k) {
    const std::string name = "Preset" + std::to_string(k);
    const int section = ini.SectionIndex(name);
    auto preset = std::make_unique<TPresetListItem>();
    preset->Name = ReadText(ini, section, "Name", "Preset " + std::to_string(k));
    readReferences(name, ReadInt(ini, section, "SetsCount", 0), preset->Sets);
    Presets.Add(std::move(preset));
  }
  return state;
}

// Written in one pass in the file's order: General with its four counts, the sets,
// the selection (only when it is not empty), the presets.
std::string TFileContainer::SaveToText() const {
  TIniTextWriter ini;
  ini.Section("General");
  ini.Key("ProgramPath", ProgramPath);
  ini.Key("SetsCount", IntToStr(AllSets.Count()));
  ini.Key("UserSetsCount", IntToStr(UserSets.Count()));
  ini.Key("PresetsCount", IntToStr(Presets.Count()));
  for (int k = 0; k < AllSets.Count(); ++k) {
    const TParameterSet& set = *AllSets.GetItem(k);
    ini.Section("Set" + std::to_string(k + 1));
    ini.Key("Name", set.Name);
    ini.Key("GUID", set.GUID);
    ini.Key("Parameters", EncodeMultiline(set.Parameters));
    ini.Key("Comments", EncodeMultiline(set.Comments));
    ini.Key("QuickSwapID", IntToStr(set.QuickSwapID));
    ini.Key("UseInPresetDefaultName", set.UseInPresetDefaultName ? "1" : "0");
  }
  if (UserSets.Count() > 0) ini.Section("UserSets");
  for (int j = 0; j < UserSets.Count(); ++j) ini.Key("Set" + std::to_string(j + 1), UserSets.GetItem(j)->GUID);
  for (int k = 0; k < Presets.Count(); ++k) {
    const TPresetListItem& preset = *Presets.GetItem(k);
    ini.Section("Preset" + std::to_string(k + 1));
    ini.Key("Name", preset.Name);
    ini.Key("SetsCount", IntToStr(preset.Sets.Count()));
    for (int j = 0; j < preset.Sets.Count(); ++j)
      ini.Key("Set" + std::to_string(j + 1), preset.Sets.GetItem(j)->GUID);
  }
  return EncodeFileText(ini.Text());
}

TSaveReport TFileContainer::SaveToFile(bool keepBackup) const {
  return WriteFileSafely(FileName, SaveToText(), keepBackup);
}

}  // namespace corvane
