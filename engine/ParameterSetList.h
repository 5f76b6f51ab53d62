#pragma once

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/ParameterSet.h"

namespace corvane {

// "List index out of bounds (%d)": an index that the caller should have tested.
class EListError : public std::exception {
 public:
  explicit EListError(int index);
  const char* what() const noexcept override { return FMessage.c_str(); }
  int Index() const { return FIndex; }

 private:
  int FIndex;
  std::string FMessage;
};

// The operations shared by the owning and the non-owning list of sets. Holder is a
// plain pointer (references only) or a unique_ptr (the list owns its sets).
template <class Holder>
class TParameterSetListBase {
 public:
  int Count() const { return static_cast<int>(FItems.size()); }
  bool IsValidIndex(int index) const { return index >= 0 && index < Count(); }

  TParameterSet* GetItem(int index) const {
    Check(index);
    return std::to_address(FItems[static_cast<size_t>(index)]);
  }

  TParameterSet* FindByGUID(std::string_view guid) const {
    const int i = IndexOfGUID(guid);
    return i < 0 ? nullptr : std::to_address(FItems[static_cast<size_t>(i)]);
  }
  int IndexOfGUID(std::string_view guid) const {
    for (size_t i = 0; i < FItems.size(); ++i)
      if (FItems[i]->GUID == guid) return static_cast<int>(i);
    return -1;
  }
  int IndexOfQuickSwapID(int32_t id) const {
    for (size_t i = 0; i < FItems.size(); ++i)
      if (FItems[i]->QuickSwapID == id) return static_cast<int>(i);
    return -1;
  }

  // Frees the set too when the list owns it.
  void RemoveAt(int index) {
    if (!IsValidIndex(index)) return;
    Forget(*FItems[static_cast<size_t>(index)]);
    FItems.erase(FItems.begin() + index);
  }

  void SortByName() {
    std::sort(FItems.begin(), FItems.end(),
              [](const Holder& a, const Holder& b) { return CompareByName(*a, *b) < 0; });
    FOrder = TOrder::Sorted;
  }

  void Move(int from, int to) {
    if (from == to) return;
    Check(from);
    Check(to);
    Holder item = std::move(FItems[static_cast<size_t>(from)]);
    FItems.erase(FItems.begin() + from);
    FItems.insert(FItems.begin() + to, std::move(item));
    FOrder = TOrder::Unsorted;
  }

  // Room for n entries, so that a list built in one go grows once.
  void Reserve(size_t n) {
    FItems.reserve(n);
  }

  // Appends the set and returns its index.
  int Add(Holder set) {
    // Whether the list is still in name order is asked only by a sorted add, so a
    // list built by appending (a loaded file) finds out then, not at every append.
    if (FOrder == TOrder::Sorted && !FItems.empty()) FOrder = TOrder::Unknown;
    Remember(*set);
    FItems.push_back(std::move(set));
    return Count() - 1;
  }

  // Puts the set at its place in name order and returns the index of the first set
  // with its GUID (its own place unless another set carries the same GUID). A list
  // that its own operations kept sorted takes the set in place; otherwise the whole
  // list is sorted, as a list in file order needs. A Name edited in place is sorted
  // by SortByName before the next add, as every caller does.
  int AddSorted(Holder set) {
    const std::string guid = set->GUID;
    if (FOrder == TOrder::Unknown)
      FOrder = std::is_sorted(FItems.begin(), FItems.end(),
                              [](const Holder& a, const Holder& b) { return CompareByName(*a, *b) < 0; })
                   ? TOrder::Sorted
                   : TOrder::Unsorted;
    if (FOrder != TOrder::Sorted) {
      Add(std::move(set));
      SortByName();
      return IndexOfGUID(guid);
    }
    auto at = std::upper_bound(FItems.begin(), FItems.end(), set,
                               [](const Holder& a, const Holder& b) { return CompareByName(*a, *b) < 0; });
    const int index = static_cast<int>(at - FItems.begin());
    Remember(*set);
    FItems.insert(at, std::move(set));
    return Shared(guid) ? IndexOfGUID(guid) : index;
  }

  void Clear() {
    FItems.clear();
    FOrder = TOrder::Sorted;
    FGuidCount.clear();
    FGuidsCounted = false;
  }

  // Hands every entry over and leaves the list empty.
  std::vector<Holder> Release() {
    std::vector<Holder> items = std::move(FItems);
    Clear();
    return items;
  }

 protected:
  void Check(int index) const {
    if (!IsValidIndex(index)) throw EListError(index);
  }
  std::vector<Holder> FItems;
  // Whether the list's own operations kept it in name order; Unknown after appends.
  enum class TOrder { Sorted, Unsorted, Unknown };
  TOrder FOrder = TOrder::Sorted;

 private:
  // Only the catalogue adds in name order; it counts its GUIDs so that the sorted add
  // need not scan the list for another set with the same one. Counted by hash: two
  // GUIDs of one hash only cost that scan, and a count takes a few bytes, not a copy.
  // The counts are made on the first sorted add, so that loading a file pays nothing.
  static constexpr bool kOwning = !std::is_pointer_v<Holder>;
  static size_t GuidHash(std::string_view guid) { return std::hash<std::string_view>()(guid); }
  void Remember(const TParameterSet& set) {
    if constexpr (kOwning)
      if (FGuidsCounted) ++FGuidCount[GuidHash(set.GUID)];
  }
  void Forget(const TParameterSet& set) {
    if constexpr (kOwning) {
      if (!FGuidsCounted) return;
      auto it = FGuidCount.find(GuidHash(set.GUID));
      if (it != FGuidCount.end() && --it->second == 0) FGuidCount.erase(it);
    }
  }
  bool Shared(const std::string& guid) {
    if constexpr (kOwning) {
      if (!FGuidsCounted) {
        FGuidCount.reserve(FItems.size());
        for (const Holder& item : FItems) ++FGuidCount[GuidHash(item->GUID)];
        FGuidsCounted = true;
      }
      auto it = FGuidCount.find(GuidHash(guid));
      return it == FGuidCount.end() || it->second > 1;
    }
    return true;
  }
  std::unordered_map<size_t, int> FGuidCount;
  bool FGuidsCounted = false;
};

// An ordered list of sets that it does not own: the selection, a preset's sets.
class TBasicParameterSetList : public TParameterSetListBase<TParameterSet*> {
 public:
  // The entry now refers to set; the set it referred to is only forgotten.
  void ReplaceAt(int index, TParameterSet* set) {
    Check(index);
    FItems[static_cast<size_t>(index)] = set;
    FOrder = TOrder::Unsorted;
  }
};

// The catalogue: owns its sets and frees them when they leave it.
class TAdvancedParameterSetList : public TParameterSetListBase<std::unique_ptr<TParameterSet>> {
 public:
  void DeleteAt(int index) { RemoveAt(index); }
};

}  // namespace corvane
