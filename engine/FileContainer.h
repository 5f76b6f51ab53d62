#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ParameterSetList.h"
#include "platform/SafeFile.h"

namespace corvane {

// A named, stored selection. Holds references to catalogue sets, never owns them.
class TPresetListItem {
 public:
  std::string Name;
  TBasicParameterSetList Sets;
};

class TPresetList {
 public:
  int Count() const { return static_cast<int>(FItems.size()); }
  bool IsValidIndex(int index) const { return index >= 0 && index < Count(); }
  TPresetListItem* GetItem(int index) const;
  int Add(std::unique_ptr<TPresetListItem> preset);
  void Delete(int index);
  void Move(int from, int to);
  void Clear() { FItems.clear(); }
  // Removes every reference to the set from every preset, repeats included.
  void RemoveSetReferences(const std::string& guid);

 private:
  std::vector<std::unique_ptr<TPresetListItem>> FItems;
};

// What loading found in the sets file. The document is loaded in every case (empty
// when nothing could be read); a problem means the file must not be written over
// without keeping the original.
struct TSetsFileState {
  enum TKind { Missing, Good, Unreadable, NotSetsFile, Damaged };
  TKind Kind = Missing;
  std::string Problem;  // for the user: what is wrong with the file
  TFileStamp Stamp;     // what was loaded
  bool HasProblem() const { return Kind == Unreadable || Kind == NotSetsFile || Kind == Damaged; }
};

// The whole document: catalogue, selection, presets and the sets file's path.
class TFileContainer {
 public:
  virtual ~TFileContainer() = default;

  std::string FileName;
  std::string ProgramPath;

  // Catalogue
  int AddSet(std::unique_ptr<TParameterSet> set);
  int DuplicateSet(int index, bool duplicateMark);
  void DeleteSet(int index);
  void SortSets() { AllSets.SortByName(); }
  int SetCount() const { return AllSets.Count(); }
  TParameterSet* GetSet(int index) const { return AllSets.GetItem(index); }
  int IndexOfSet(const std::string& guid) const { return AllSets.IndexOfGUID(guid); }
  bool IsValidSetIndex(int index) const { return AllSets.IsValidIndex(index); }

  // Selection
  int AddUserSet(TParameterSet* set);
  void RemoveUserSet(int index) { UserSets.RemoveAt(index); }
  int MoveUserSet(int from, int to);
  void ClearUserSets() { UserSets.Clear(); }
  int UserSetCount() const { return UserSets.Count(); }
  TParameterSet* GetUserSet(int index) const { return UserSets.GetItem(index); }
  int IndexOfUserSet(const std::string& guid) const { return UserSets.IndexOfGUID(guid); }
  bool IsValidUserSetIndex(int index) const { return UserSets.IsValidIndex(index); }

  // Presets
  int AddPreset(const std::string& name);
  void UpdatePreset(int index);
  void LoadPreset(int index);
  void RenamePreset(int index, const std::string& name);
  void DeletePreset(int index);
  int MovePreset(int from, int to);
  int PresetCount() const { return Presets.Count(); }
  TPresetListItem* GetPreset(int index) const { return Presets.GetItem(index); }
  bool IsValidPresetIndex(int index) const { return Presets.IsValidIndex(index); }

  std::string GetParameterLine() const;
  std::string GetDefaultPresetName() const;

  // The sets file at FileName. Loading never fails, and says what it found; saving
  // throws EWriteError.
  TSetsFileState LoadFromFile();
  TSaveReport SaveToFile() const;
  // The text SaveToFile writes.
  std::string SaveToText() const;

 private:
  void ClearAll();
  void CopySelectionTo(TBasicParameterSetList& target) const;

  // Declared so that destruction frees the selection first, then the catalogue
  // with its sets, then the presets.
  TPresetList Presets;
  TAdvancedParameterSetList AllSets;
  TBasicParameterSetList UserSets;
};

// The sets file named on the command line; empty when none was named.
extern std::string CommandLineSetsFile;

}  // namespace corvane
