#pragma once

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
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
    if (IsValidIndex(index)) FItems.erase(FItems.begin() + index);
  }

  void SortByName() {
    std::sort(FItems.begin(), FItems.end(),
              [](const Holder& a, const Holder& b) { return CompareByName(*a, *b) < 0; });
  }

  void Move(int from, int to) {
    if (from == to) return;
    Check(from);
    Check(to);
    Holder item = std::move(FItems[static_cast<size_t>(from)]);
    FItems.erase(FItems.begin() + from);
    FItems.insert(FItems.begin() + to, std::move(item));
  }

  // Appends the set and returns its index.
  int Add(Holder set) {
    FItems.push_back(std::move(set));
    return Count() - 1;
  }

  // Appends, sorts the whole list and returns the set's place found by its GUID.
  int AddSorted(Holder set) {
    const std::string guid = set->GUID;
    Add(std::move(set));
    SortByName();
    return IndexOfGUID(guid);
  }

  void Clear() { FItems.clear(); }

  // Hands every entry over and leaves the list empty.
  std::vector<Holder> Release() {
    std::vector<Holder> items = std::move(FItems);
    FItems.clear();
    return items;
  }

 protected:
  void Check(int index) const {
    if (!IsValidIndex(index)) throw EListError(index);
  }
  std::vector<Holder> FItems;
};

// An ordered list of sets that it does not own: the selection, a preset's sets.
class TBasicParameterSetList : public TParameterSetListBase<TParameterSet*> {
 public:
  // The entry now refers to set; the set it referred to is only forgotten.
  void ReplaceAt(int index, TParameterSet* set) {
    Check(index);
    FItems[static_cast<size_t>(index)] = set;
  }
};

// The catalogue: owns its sets and frees them when they leave it.
class TAdvancedParameterSetList : public TParameterSetListBase<std::unique_ptr<TParameterSet>> {
 public:
  void DeleteAt(int index) { RemoveAt(index); }
};

}  // namespace corvane
