// Taking and restoring the document's state. References are kept as catalogue
// positions, so sets that share a GUID (a hand-edited file) come back as they were.
#include <map>
#include <unordered_map>

#include "engine/FileContainer.h"

namespace corvane {

TDocumentState TFileContainer::CaptureState() const {
  TDocumentState state;
  std::unordered_map<const TParameterSet*, int> position;
  for (int i = 0; i < AllSets.Count(); ++i) {
    const TParameterSet* set = AllSets.GetItem(i);
    position.emplace(set, i);
    state.Sets.push_back({set->Name, set->GUID, set->QuickSwapID, set->Parameters, set->Comments,
                          set->UseInPresetDefaultName});
  }
  auto refs = [&](const TBasicParameterSetList& list) {
    std::vector<int> result;
    for (int i = 0; i < list.Count(); ++i) result.push_back(position.at(list.GetItem(i)));
    return result;
  };
  state.UserSets = refs(UserSets);
  for (int i = 0; i < Presets.Count(); ++i)
    state.Presets.push_back({Presets.GetItem(i)->Name, refs(Presets.GetItem(i)->Sets)});
  return state;
}

void TFileContainer::RestoreState(const TDocumentState& state) {
  // Sets that are still there keep their objects, so nothing that points at one
  // is left dangling; the others are made anew under their old GUID.
  std::multimap<std::string, std::unique_ptr<TParameterSet>> kept;
  UserSets.Clear();
  Presets.Clear();
  for (auto& set : AllSets.Release()) {
    const std::string guid = set->GUID;
    kept.emplace(guid, std::move(set));
  }
  std::vector<TParameterSet*> sets;
  for (const TDocumentState::TSet& s : state.Sets) {
    std::unique_ptr<TParameterSet> set;
    if (auto it = kept.find(s.GUID); it != kept.end()) {
      set = std::move(it->second);
      kept.erase(it);
    } else {
      set = std::make_unique<TParameterSet>(s.GUID);
    }
    set->Name = s.Name;
    set->QuickSwapID = s.QuickSwapID;
    set->Parameters = s.Parameters;
    set->Comments = s.Comments;
    set->UseInPresetDefaultName = s.UseInPresetDefaultName;
    sets.push_back(set.get());
    AllSets.Add(std::move(set));
  }
  for (int i : state.UserSets) UserSets.Add(sets.at(static_cast<size_t>(i)));
  for (const TDocumentState::TPreset& p : state.Presets) {
    auto preset = std::make_unique<TPresetListItem>();
    preset->Name = p.Name;
    for (int i : p.Sets) preset->Sets.Add(sets.at(static_cast<size_t>(i)));
    Presets.Add(std::move(preset));
  }
}

}  // namespace corvane
