// A copy of everything a command can change in the document, to put back later.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace corvane {

struct TDocumentState {
  struct TSet {
    std::string Name, GUID;
    int32_t QuickSwapID = 0;
    std::string Parameters, Comments;
    bool UseInPresetDefaultName = true;
    bool operator==(const TSet&) const = default;
  };
  struct TPreset {
    std::string Name;
    std::vector<int> Sets;  // catalogue positions
    bool operator==(const TPreset&) const = default;
  };
  std::vector<TSet> Sets;       // in catalogue order
  std::vector<int> UserSets;    // catalogue positions, in selection order
  std::vector<TPreset> Presets;
  bool operator==(const TDocumentState&) const = default;
};

}  // namespace corvane
