// What a command can change in the document, to put back later. A state costs a
// pointer per set: sets that did not change share one record between states.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

class TParameterSet;

// One set's fields packed in one block, never changed once made.
class TSetRecord {
 public:
  // id: the set's identity across its records (a new one for a set new to the state).
  TSetRecord(const TParameterSet& set, uint64_t id);
  uint64_t Id() const { return FId; }
  // True when the set holds exactly these fields.
  bool Matches(const TParameterSet& set) const;
  // Every field but the GUID, which the set already has.
  void AssignTo(TParameterSet& set) const;
  std::string_view GUID() const { return Text(1); }
  // Memory held, about, for bounding the undo history.
  size_t Bytes() const { return sizeof(*this) + 16 + FPacked.capacity(); }
  bool operator==(const TSetRecord& other) const { return FPacked == other.FPacked; }

 private:
  static constexpr size_t kHeader = 4 * sizeof(uint32_t) + sizeof(int32_t) + 1;
  // 0 Name, 1 GUID, 2 Parameters, 3 Comments.
  std::string_view Text(int field) const;
  int32_t QuickSwapID() const;
  bool UseInPresetDefaultName() const { return FPacked[kHeader - 1] != 0; }

  uint64_t FId;
  // The four lengths, QuickSwapID, the flag, then the four texts.
  std::string FPacked;
};

struct TDocumentState {
  using TRecord = std::shared_ptr<const TSetRecord>;
  // References go to a set's identity, not its position or its record: a set added,
  // removed or edited leaves every other reference as it was.
  using TRef = uint64_t;
  struct TPreset {
    std::string Name;
    std::vector<TRef> Sets;
    bool operator==(const TPreset&) const = default;
  };
  std::vector<TRecord> Sets;   // in catalogue order
  std::vector<TRef> UserSets;  // in selection order
  std::vector<TPreset> Presets;
  // The same document: equal sets, references to the same positions.
  bool operator==(const TDocumentState& other) const;
};

}  // namespace corvane
