#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/DocumentState.h"
#include "engine/ParameterSetList.h"
#include "platform/Digest.h"
#include "platform/SafeFile.h"

namespace corvane {

class TIniTextWriter;
class TProfileFile;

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
  TDigest Loaded;       // the document's Digest() as loaded
  bool HasProblem() const { return Kind == Unreadable || Kind == NotSetsFile || Kind == Damaged; }
};

// The whole document: catalogue, selection, presets and the sets file's path.
class TFileContainer {
 public:
  virtual ~TFileContainer() = default;

  std::string FileName;
  std::string ProgramPath;

  // Everything a command can change, and putting it back (undo and redo). Sets that
  // did not change since the last state share its records.
  TDocumentState CaptureState() const;
  void RestoreState(const TDocumentState& state);
  // Equal for documents whose states are equal, without taking a state: a few bytes
  // in place of a copy of every set, for telling later whether anything changed.
  TDigest Digest() const;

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
  // The parameter line that loading the preset would give, without loading it.
  std::string GetPresetParameterLine(int index) const;

  // Plain appends for building a document from another one, as loading does: no
  // sorting, no quick swap rule, no test for repeats.
  TParameterSet* AppendSet(std::unique_ptr<TParameterSet> set);
  TPresetListItem* AppendPreset(std::unique_ptr<TPresetListItem> preset);
  void AppendUserSet(TParameterSet* set) { UserSets.Add(set); }

  // The sets file at FileName. Loading never fails, and says what it found; saving
  // throws EWriteError. Without keepBackup the previous backup stays as it is.
  TSetsFileState LoadFromFile();
  // Exchanges the documents (sets, selection, presets, ProgramPath), not FileName:
  // a document loaded elsewhere is taken in without copying a set.
  void SwapContent(TFileContainer& other) noexcept;
  TSaveReport SaveToFile(bool keepBackup = true) const;
  // The text SaveToFile writes.
  std::string SaveToText() const;

 private:
  void ClearAll();
  // The empty document that a load starts from, and the state that says so.
  TSetsFileState Emptied();
  // Loading from the file's bytes where they lie; nothing when they are not plain
  // UTF-8 text, which the whole read decodes.
  std::optional<TSetsFileState> LoadMapped(std::string_view bytes);
  // The document that the parsed text holds, with what is wrong with it in state.
  void ReadDocument(const TProfileFile& ini, TSetsFileState& state);
  // The text SaveToText gives, made into ini; with put, handed to it in pieces.
  void ComposeText(TIniTextWriter& ini, const TPut* put) const;
  void CopySelectionTo(TBasicParameterSetList& target) const;

  // Declared so that destruction frees the selection first, then the catalogue
  // with its sets, then the presets.
  TPresetList Presets;
  TAdvancedParameterSetList AllSets;
  TBasicParameterSetList UserSets;
  // The sets of the last state taken or restored, whose records the next one shares.
  mutable std::vector<std::shared_ptr<const TSetRecord>> FLastSets;
};

// The quick swap rule of the selection, for any list of references: returns the
// index of the entry that now holds the set.
int AddWithQuickSwap(TBasicParameterSetList& list, TParameterSet* set);
// Each set's parameters with line breaks as blanks, each followed by one blank.
std::string ParameterLineOf(const TBasicParameterSetList& list);

// The sets file named on the command line; empty when none was named.
extern std::string CommandLineSetsFile;

}  // namespace corvane
