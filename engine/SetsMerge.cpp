#include "engine/SetsMerge.h"

#include "platform/Guid.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <set>
#include <unordered_map>
#include <unordered_set>

namespace corvane {

namespace {

bool SameContent(const TParameterSet& a, const TParameterSet& b) {
  return a.Name == b.Name && a.Parameters == b.Parameters && a.Comments == b.Comments &&
         a.QuickSwapID == b.QuickSwapID && a.UseInPresetDefaultName == b.UseInPresetDefaultName;
}

// "Name (k)" for a k of 2 or more: the name Keep Both gives an import.
bool SuffixedName(const std::string& name, const std::string& base) {
  if (name.size() < base.size() + 4 || name.compare(0, base.size(), base) != 0) return false;
  const std::string rest = name.substr(base.size());
  if (rest.compare(0, 2, " (") != 0 || rest.back() != ')') return false;
  const std::string digits = rest.substr(2, rest.size() - 3);
  return !digits.empty() && digits.size() < 10 && digits.find_first_not_of("0123456789") == std::string::npos &&
         digits[0] != '0' && std::stoi(digits) >= 2;
}

// A set that Keep Both brought in from this one earlier, still as it came.
bool KeptBothCopy(const TParameterSet& in, const TParameterSet& existing) {
  return SuffixedName(existing.Name, in.Name) && existing.Parameters == in.Parameters &&
         existing.Comments == in.Comments && existing.QuickSwapID == in.QuickSwapID &&
         existing.UseInPresetDefaultName == in.UseInPresetDefaultName;
}

// The identity of the copy that Keep Both makes of a set whose GUID the target
// already holds: derived from that GUID (and again for a further copy), so that
// the next import finds the copy.
std::string KeepBothGUID(const std::string& guid) {
  uint64_t hi = 14695981039346656037ULL, lo = 1099511628211ULL;
  for (char c : "keep both:" + guid) {
    hi = (hi ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    lo = (lo ^ hi) * 0x9E3779B97F4A7C15ULL;
  }
  hi = (hi & ~0xF000ULL) | 0x8000ULL;  // version 8: made by the program
  lo = (lo & ~(0xC000ULL << 48)) | (0x8000ULL << 48);
  return GUIDString(hi, lo);
}

std::unique_ptr<TParameterSet> CopyOf(const TParameterSet& source, bool keepGuid) {
  auto copy = keepGuid ? std::make_unique<TParameterSet>(source.GUID) : std::make_unique<TParameterSet>();
  copy->Assign(source);
  return copy;
}

bool SameReferences(const TBasicParameterSetList& a, const TBasicParameterSetList& b) {
  if (a.Count() != b.Count()) return false;
  for (int i = 0; i < a.Count(); ++i)
    if (a.GetItem(i)->GUID != b.GetItem(i)->GUID) return false;
  return true;
}

TParameterSet* SetByGUID(const TFileContainer& c, const std::string& guid) {
  const int i = c.IndexOfSet(guid);
  return i < 0 ? nullptr : c.GetSet(i);
}

enum class TSetMatch { New, Same, ChangedByGuid, NameTaken, RepeatedGuid };
struct TSetVerdict {
  TSetMatch Match = TSetMatch::New;
  TParameterSet* Existing = nullptr;
};

// Identity goes by GUID first. A new GUID whose name is taken meets the first set
// of that name that no incoming set claims by GUID: a document that holds two
// sets of one name imports into itself without a question.
std::vector<TSetVerdict> ClassifySets(const TFileContainer& target, const TFileContainer& incoming) {
  std::vector<TSetVerdict> verdicts(static_cast<size_t>(incoming.SetCount()));
  std::unordered_set<const TParameterSet*> claimed;
  std::unordered_set<std::string> seen;
  for (int i = 0; i < incoming.SetCount(); ++i) {
    const TParameterSet& in = *incoming.GetSet(i);
    TSetVerdict& v = verdicts[static_cast<size_t>(i)];
    if (!seen.insert(in.GUID).second) {
      v.Match = TSetMatch::RepeatedGuid;
      continue;
    }
    const int t = target.IndexOfSet(in.GUID);
    if (t < 0) continue;
    v.Existing = target.GetSet(t);
    v.Match = SameContent(in, *v.Existing) || KeptBothCopy(in, *v.Existing) ? TSetMatch::Same
                                                                            : TSetMatch::ChangedByGuid;
    claimed.insert(v.Existing);
    if (v.Match == TSetMatch::Same) continue;
    // Kept both before: the copy, not the target's own set, is this one.
    std::string guid = in.GUID;
    for (int n = 0; n < target.SetCount(); ++n) {
      TParameterSet* copy = SetByGUID(target, guid = KeepBothGUID(guid));
      if (!copy) break;
      if (KeptBothCopy(in, *copy)) {
        v = {TSetMatch::Same, copy};
        claimed.insert(copy);
        break;
      }
    }
  }
  for (int i = 0; i < incoming.SetCount(); ++i) {
    TSetVerdict& v = verdicts[static_cast<size_t>(i)];
    if (v.Match != TSetMatch::New) continue;
    for (int t = 0; t < target.SetCount(); ++t) {
      TParameterSet* candidate = target.GetSet(t);
      if (candidate->Name == incoming.GetSet(i)->Name && !claimed.count(candidate)) {
        v = {TSetMatch::NameTaken, candidate};
        claimed.insert(candidate);
        break;
      }
    }
  }
  return verdicts;
}

// The first preset of that name among those the target held before the import.
TPresetListItem* PresetNamed(const std::vector<TPresetListItem*>& presets, const std::string& name) {
  for (TPresetListItem* p : presets)
    if (p->Name == name) return p;
  return nullptr;
}

std::vector<TPresetListItem*> PresetsOf(const TFileContainer& c) {
  std::vector<TPresetListItem*> presets;
  for (int i = 0; i < c.PresetCount(); ++i) presets.push_back(c.GetPreset(i));
  return presets;
}

}  // namespace

std::string UniqueName(const std::string& name, const std::vector<std::string>& taken) {
  auto isTaken = [&](const std::string& n) { return std::find(taken.begin(), taken.end(), n) != taken.end(); };
  if (!isTaken(name)) return name;
  for (int n = 2;; ++n) {
    std::string candidate = name + " (" + std::to_string(n) + ")";
    if (!isTaken(candidate)) return candidate;
  }
}

std::unique_ptr<TFileContainer> ExportDocument(const TFileContainer& source, const TExportChoice& choice) {
  std::set<int> presets(choice.Presets.begin(), choice.Presets.end());
  std::unordered_set<const TParameterSet*> wanted;
  if (choice.Everything) {
    for (int i = 0; i < source.PresetCount(); ++i) presets.insert(i);
    for (int i = 0; i < source.SetCount(); ++i) wanted.insert(source.GetSet(i));
  }
  for (int i : choice.Sets)
    if (source.IsValidSetIndex(i)) wanted.insert(source.GetSet(i));
  for (int p : presets) {
    if (!source.IsValidPresetIndex(p)) continue;
    const TBasicParameterSetList& sets = source.GetPreset(p)->Sets;
    for (int j = 0; j < sets.Count(); ++j) wanted.insert(sets.GetItem(j));
  }
  if (choice.IncludeSelection)
    for (int i = 0; i < source.UserSetCount(); ++i) wanted.insert(source.GetUserSet(i));

  auto out = std::make_unique<TFileContainer>();
  std::unordered_map<const TParameterSet*, TParameterSet*> copies;
  for (int i = 0; i < source.SetCount(); ++i)
    if (wanted.count(source.GetSet(i))) copies[source.GetSet(i)] = out->AppendSet(CopyOf(*source.GetSet(i), true));
  for (int p : presets) {
    if (!source.IsValidPresetIndex(p)) continue;
    const TPresetListItem& from = *source.GetPreset(p);
    auto preset = std::make_unique<TPresetListItem>();
    preset->Name = from.Name;
    for (int j = 0; j < from.Sets.Count(); ++j) preset->Sets.Add(copies.at(from.Sets.GetItem(j)));
    out->AppendPreset(std::move(preset));
  }
  if (choice.IncludeSelection)
    for (int i = 0; i < source.UserSetCount(); ++i) out->AppendUserSet(copies.at(source.GetUserSet(i)));
  return out;
}

namespace {

// A preset that Keep Both brought in from this one earlier: "Name (k)" with the
// sets the import maps the incoming ones to.
bool KeptBothPreset(const std::vector<TPresetListItem*>& presets, const TPresetListItem& in,
                    const std::function<TParameterSet*(const TParameterSet*)>& mapped) {
  for (const TPresetListItem* p : presets) {
    if (!SuffixedName(p->Name, in.Name) || p->Sets.Count() != in.Sets.Count()) continue;
    bool same = true;
    for (int j = 0; same && j < in.Sets.Count(); ++j) same = p->Sets.GetItem(j) == mapped(in.Sets.GetItem(j));
    if (same) return true;
  }
  return false;
}

}  // namespace

TImportPlan PlanImport(const TFileContainer& target, const TFileContainer& incoming) {
  TImportPlan plan;
  const std::vector<TSetVerdict> verdicts = ClassifySets(target, incoming);
  for (int i = 0; i < incoming.SetCount(); ++i) {
    const TSetMatch m = verdicts[static_cast<size_t>(i)].Match;
    if (m == TSetMatch::ChangedByGuid || m == TSetMatch::NameTaken)
      plan.ConflictingSets.push_back(incoming.GetSet(i)->Name);
  }
  // Before the answer, only the sets that are there already have a place.
  std::unordered_map<const TParameterSet*, TParameterSet*> settled;
  for (int i = 0; i < incoming.SetCount(); ++i)
    if (verdicts[static_cast<size_t>(i)].Match == TSetMatch::Same)
      settled[incoming.GetSet(i)] = verdicts[static_cast<size_t>(i)].Existing;
  auto mapped = [&](const TParameterSet* in) -> TParameterSet* {
    const auto it = settled.find(in);
    return it == settled.end() ? nullptr : it->second;
  };
  const std::vector<TPresetListItem*> existing = PresetsOf(target);
  for (int p = 0; p < incoming.PresetCount(); ++p) {
    const TPresetListItem& in = *incoming.GetPreset(p);
    const TPresetListItem* same = PresetNamed(existing, in.Name);
    if (same && !SameReferences(same->Sets, in.Sets) && !KeptBothPreset(existing, in, mapped))
      plan.ConflictingPresets.push_back(in.Name);
  }
  return plan;
}

TImportSummary ImportDocument(TFileContainer& target, const TFileContainer& incoming, TConflictAnswer answer) {
  TImportSummary summary;
  const std::vector<TSetVerdict> verdicts = ClassifySets(target, incoming);
  const std::vector<TPresetListItem*> existingPresets = PresetsOf(target);
  std::vector<std::string> setNames;
  for (int i = 0; i < target.SetCount(); ++i) setNames.push_back(target.GetSet(i)->Name);

  std::unordered_map<const TParameterSet*, TParameterSet*> mapped;
  auto add = [&](const TParameterSet& in, bool keepGuid, bool rename) {
    auto copy = CopyOf(in, keepGuid);
    if (rename && !keepGuid) {
      // The first free identity of the chain that the next import walks.
      std::string guid = KeepBothGUID(in.GUID);
      for (int n = 0; n < target.SetCount() && target.IndexOfSet(guid) >= 0; ++n) guid = KeepBothGUID(guid);
      if (target.IndexOfSet(guid) < 0) copy->GUID = guid;
    }
    if (rename) copy->Name = UniqueName(in.Name, setNames);
    setNames.push_back(copy->Name);
    mapped[&in] = copy.get();
    target.AddSet(std::move(copy));
    ++summary.SetsAdded;
  };
  for (int i = 0; i < incoming.SetCount(); ++i) {
    const TParameterSet& in = *incoming.GetSet(i);
    const TSetVerdict& v = verdicts[static_cast<size_t>(i)];
    switch (v.Match) {
      case TSetMatch::New:
        add(in, true, false);
        break;
      case TSetMatch::RepeatedGuid:
        // References in the file reach only the first set of a GUID; this one
        // comes along as a set of its own.
        add(in, false, false);
        break;
      case TSetMatch::Same:
        mapped[&in] = v.Existing;
        ++summary.SetsUnchanged;
        break;
      case TSetMatch::ChangedByGuid:
      case TSetMatch::NameTaken:
        if (answer == TConflictAnswer::Replace) {
          v.Existing->Assign(in);
          // Taking the incoming identity makes the next import of the same file
          // meet this set by GUID; references in memory do not change.
          v.Existing->GUID = in.GUID;
          mapped[&in] = v.Existing;
          ++summary.SetsReplaced;
        } else if (answer == TConflictAnswer::KeepBoth) {
          add(in, v.Match == TSetMatch::NameTaken, true);
        } else {
          mapped[&in] = v.Existing;
          ++summary.SetsSkipped;
        }
        break;
    }
  }
  target.SortSets();

  std::vector<std::string> presetNames;
  for (const TPresetListItem* p : existingPresets) presetNames.push_back(p->Name);
  auto mappedSets = [&](const TPresetListItem& in, TBasicParameterSetList& into) {
    into.Clear();
    for (int j = 0; j < in.Sets.Count(); ++j) into.Add(mapped.at(in.Sets.GetItem(j)));
  };
  for (int p = 0; p < incoming.PresetCount(); ++p) {
    const TPresetListItem& in = *incoming.GetPreset(p);
    TPresetListItem* same = PresetNamed(existingPresets, in.Name);
    auto mappedTo = [&](const TParameterSet* set) { return mapped.at(set); };
    if (same && (SameReferences(same->Sets, in.Sets) || KeptBothPreset(existingPresets, in, mappedTo))) {
      ++summary.PresetsUnchanged;
    } else if (same && answer == TConflictAnswer::Replace) {
      mappedSets(in, same->Sets);
      ++summary.PresetsReplaced;
    } else if (same && answer == TConflictAnswer::Skip) {
      ++summary.PresetsSkipped;
    } else {
      auto preset = std::make_unique<TPresetListItem>();
      preset->Name = same ? UniqueName(in.Name, presetNames) : in.Name;
      presetNames.push_back(preset->Name);
      mappedSets(in, preset->Sets);
      target.AppendPreset(std::move(preset));
      ++summary.PresetsAdded;
    }
  }
  return summary;
}

}  // namespace corvane
