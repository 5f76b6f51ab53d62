#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Guid.h"

namespace corvane {

// One named piece of command-line text. Lines inside Parameters and Comments are
// separated by CR LF.
class TParameterSet {
 public:
  TParameterSet();
  // A set that already has its identity (read from a file).
  explicit TParameterSet(std::string guid);

  // Copies every field but the GUID.
  void Assign(const TParameterSet& source);

  std::string Name;
  std::string GUID;
  int32_t QuickSwapID = 0;
  std::string Parameters;
  std::string Comments;
  bool UseInPresetDefaultName = true;
};

// CR LF <-> "<crlf>", as stored in the sets file; lone CR and LF stay.
std::string EncodeLineBreaks(std::string_view text);
std::string DecodeLineBreaks(std::string_view text);
// CR LF -> one blank, for the command line.
std::string LineBreaksToSpaces(std::string_view text);

// Name order: UTF-16 code units after folding only a-z to A-Z; no locale.
int CompareByName(const TParameterSet& a, const TParameterSet& b);
int CompareNames(std::string_view a, std::string_view b);

}  // namespace corvane
