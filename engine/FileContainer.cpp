/*
 * Edits the document in memory. AllSets owns the parameter sets, while the selection and the
 * presets hold plain pointers to them, so references have to go before the sets they point at.
 * Sets enter the selection under the quick swap rule, which allows one set per group above 0;
 * presets are copies of the selection's references and go through the same rule again when loaded.
 * Many calls here ignore an index out of range, but getting a preset or moving one throws
 * EListError.
 */
#include "engine/FileContainer.h"

#include <string_view>
#include <utility>
#include <unordered_map>

namespace corvane {

std::string CommandLineSetsFile;

TPresetListItem* TPresetList::GetItem(int index) const {
  if (!IsValidIndex(index)) throw EListError(index);
  return FItems[static_cast<size_t>(index)].get();
}

int TPresetList::Add(std::unique_ptr<TPresetListItem> preset) {
  FItems.push_back(std::move(preset));
  return Count() - 1;
}

void TPresetList::Delete(int index) {
  if (IsValidIndex(index)) FItems.erase(FItems.begin() + index);
}

// The target is the index the item ends up with: moving 0 to 2 in A B C D gives B C A D. Equal
// indexes return before either is checked.
void TPresetList::Move(int from, int to) {
  if (from == to) return;
  if (!IsValidIndex(from)) throw EListError(from);
  if (!IsValidIndex(to)) throw EListError(to);
  auto item = std::move(FItems[static_cast<size_t>(from)]);
  FItems.erase(FItems.begin() + from);
  FItems.insert(FItems.begin() + to, std::move(item));
}

void TPresetList::RemoveSetReferences(const std::string& guid) {
  // Goes backwards so that a removal does not shift entries still to be looked at.
  for (auto& preset : FItems)
    for (int j = preset->Sets.Count() - 1; j >= 0; --j)
      if (preset->Sets.GetItem(j)->GUID == guid) preset->Sets.RemoveAt(j);
}

int TFileContainer::AddSet(std::unique_ptr<TParameterSet> set) { return AllSets.AddSorted(std::move(set)); }

// Returns the place AddSorted gave the copy, which need not be next to the original, or -1 for an
// index out of range.
int TFileContainer::DuplicateSet(int index, bool duplicateMark) {
  if (!IsValidSetIndex(index)) return -1;
  auto copy = std::make_unique<TParameterSet>();
  copy->Assign(*AllSets.GetItem(index));
  if (duplicateMark) copy->Name += " (duplicate)";
  return AllSets.AddSorted(std::move(copy));
}

// Clears the references in presets and selection first, because DeleteAt ends the set they point
// at.
void TFileContainer::DeleteSet(int index) {
  if (!IsValidSetIndex(index)) return;
  const std::string key = AllSets.GetItem(index)->GUID;
  Presets.RemoveSetReferences(key);
  for (int i = UserSets.Count() - 1; i >= 0; --i)
    if (UserSets.GetItem(i)->GUID == key) UserSets.RemoveAt(i);
  AllSets.DeleteAt(index);
}

// With b of group 2 at index 1, adding c of group 2 puts c in b's place and returns 1. A set whose
// GUID is already listed changes nothing, and groups of 0 or below never swap.
int AddWithQuickSwap(TBasicParameterSetList& list, TParameterSet* set) {
  const int existing = list.IndexOfGUID(set->GUID);
  if (existing >= 0) return existing;
  if (set->QuickSwapID > 0) {
    const int sameGroup = list.IndexOfQuickSwapID(set->QuickSwapID);
    if (sameGroup >= 0) {
      list.ReplaceAt(sameGroup, set);
      return sameGroup;
    }
  }
  return list.Add(set);
}

// Sets with "-a" and "-b" give "-a -b " with the closing blank; an empty list gives an empty line.
std::string ParameterLineOf(const TBasicParameterSetList& list) {
  std::string line;
  for (int i = 0; i < list.Count(); ++i) {
    line += LineBreaksToSpaces(list.GetItem(i)->Parameters);
    line += ' ';
  }
  return line;
}

int TFileContainer::AddUserSet(TParameterSet* set) { return AddWithQuickSwap(UserSets, set); }

TParameterSet* TFileContainer::AppendSet(std::unique_ptr<TParameterSet> set) {
  // Taken before the move empties the pointer; the catalogue owns the set from then on.
  TParameterSet* raw = set.get();
  AllSets.Add(std::move(set));
  return raw;
}

TPresetListItem* TFileContainer::AppendPreset(std::unique_ptr<TPresetListItem> preset) {
  TPresetListItem* raw = preset.get();
  Presets.Add(std::move(preset));
  return raw;
}

int TFileContainer::MoveUserSet(int from, int to) {
  UserSets.Move(from, to);
  return to;
}

// The target must not be UserSets itself, which would be emptied before it is read.
void TFileContainer::CopySelectionTo(TBasicParameterSetList& target) const {
  target.Clear();
  for (int i = 0; i < UserSets.Count(); ++i) target.Add(UserSets.GetItem(i));
}

// Names are not compared, so two presets may share one. The preset keeps references, so later
// edits to a set show in it too.
int TFileContainer::AddPreset(const std::string& name) {
  auto preset = std::make_unique<TPresetListItem>();
  preset->Name = name;
  CopySelectionTo(preset->Sets);
  return Presets.Add(std::move(preset));
}

void TFileContainer::UpdatePreset(int index) {
  if (IsValidPresetIndex(index)) CopySelectionTo(Presets.GetItem(index)->Sets);
}

void TFileContainer::LoadPreset(int index) {
  if (!IsValidPresetIndex(index)) return;
  const TBasicParameterSetList& sets = Presets.GetItem(index)->Sets;
  UserSets.Clear();
  // AddUserSet for each set in turn, with the selection's GUIDs and groups kept in
  // maps instead of scanned per set. Built this way the selection holds each GUID
  // once and each group above 0 once, so a map entry is the first match.
  std::unordered_map<std::string_view, int> byGuid;
  // An entry stays right after a swap, because the new set has the same group and the same index.
  std::unordered_map<int32_t, int> byGroup;
  for (int i = 0; i < sets.Count(); ++i) {
    TParameterSet* set = sets.GetItem(i);
    if (byGuid.count(set->GUID)) continue;
    if (set->QuickSwapID > 0) {
      auto group = byGroup.find(set->QuickSwapID);
      if (group != byGroup.end()) {
        // The old set's GUID has to be dropped while the slot still holds it. If that set comes
        // again later in the preset, it counts as absent and swaps back in, as it would with
        // AddUserSet.
        byGuid.erase(UserSets.GetItem(group->second)->GUID);
        UserSets.ReplaceAt(group->second, set);
        byGuid.emplace(set->GUID, group->second);
        continue;
      }
    }
    const int at = UserSets.Add(set);
    byGuid.emplace(set->GUID, at);
    if (set->QuickSwapID > 0) byGroup.emplace(set->QuickSwapID, at);
  }
}

void TFileContainer::RenamePreset(int index, const std::string& name) {
  if (IsValidPresetIndex(index)) Presets.GetItem(index)->Name = name;
}

void TFileContainer::DeletePreset(int index) { Presets.Delete(index); }

int TFileContainer::MovePreset(int from, int to) {
  Presets.Move(from, to);
  return to;
}

std::string TFileContainer::GetParameterLine() const { return ParameterLineOf(UserSets); }

// Replays the quick swap rule on a list of its own, so the selection is untouched. A change to the
// rule must be made in LoadPreset as well, or this line and the loaded one would differ.
std::string TFileContainer::GetPresetParameterLine(int index) const {
  if (!IsValidPresetIndex(index)) return {};
  const TBasicParameterSetList& sets = Presets.GetItem(index)->Sets;
  TBasicParameterSetList loaded;
  for (int i = 0; i < sets.Count(); ++i) AddWithQuickSwap(loaded, sets.GetItem(i));
  return ParameterLineOf(loaded);
}

// Marked sets named "Copy" and "Sort" give "Copy + Sort", in selection order; with none marked the
// name is empty.
std::string TFileContainer::GetDefaultPresetName() const {
  std::string name;
  for (int i = 0; i < UserSets.Count(); ++i) {
    const TParameterSet* set = UserSets.GetItem(i);
    if (!set->UseInPresetDefaultName) continue;
    if (!name.empty()) name += " + ";
    name += set->Name;
  }
  return name;
}

// References go before the catalogue that owns their sets. FLastSets can stay, since its records
// are copies and point at no set.
void TFileContainer::ClearAll() {
  UserSets.Clear();
  Presets.Clear();
  AllSets.Clear();
}

// Catalogue, selection and presets must change hands together, or references would point into the
// other container's sets.
void TFileContainer::SwapContent(TFileContainer& other) noexcept {
  std::swap(ProgramPath, other.ProgramPath);
  std::swap(Presets, other.Presets);
  std::swap(AllSets, other.AllSets);
  std::swap(UserSets, other.UserSets);
  // Goes with the sets it was taken from, so the next capture on either side finds records to
  // share.
  std::swap(FLastSets, other.FLastSets);
}

}  // namespace corvane
