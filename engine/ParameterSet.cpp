/*
 * Builds and copies parameter sets, converts their line breaks and orders them by name. The
 * line-break conversions share one replacement loop that returns a new string. Name comparison
 * starts on bytes and may finish on UTF-16 units, with the same folding in both stages.
 */
#include "engine/ParameterSet.h"

#include <algorithm>

#include "platform/TextUtils.h"

namespace corvane {

TParameterSet::TParameterSet() : GUID(NewGUIDString()) {}

TParameterSet::TParameterSet(std::string guid) : GUID(std::move(guid)) {}

// The target keeps its own GUID, so lists that look it up by GUID still find it.
void TParameterSet::Assign(const TParameterSet& source) {
  Name = source.Name;
  QuickSwapID = source.QuickSwapID;
  UseInPresetDefaultName = source.UseInPresetDefaultName;
  Parameters = source.Parameters;
  Comments = source.Comments;
}

// from must not be empty: an empty match would leave pos where it is and the loop would never end.
static std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string out;
  out.reserve(text.size());
  size_t pos = 0;
  while (true) {
    size_t hit = text.find(from, pos);
    if (hit == std::string_view::npos) break;
    out.append(text.substr(pos, hit - pos));
    out.append(to);
    pos = hit + from.size();
  }
  out.append(text.substr(pos));
  return out;
}

std::string EncodeLineBreaks(std::string_view text) { return ReplaceAll(text, "\r\n", "<crlf>"); }
std::string DecodeLineBreaks(std::string_view text) {
  // Most values hold no "<" at all: one scan, one copy.
  if (text.find('<') == std::string_view::npos) return std::string(text);
  return ReplaceAll(text, "<crlf>", "\r\n");
}
std::string LineBreaksToSpaces(std::string_view text) { return ReplaceAll(text, "\r\n", " "); }

static char16_t FoldUnit(char16_t u) { return (u >= u'a' && u <= u'z') ? static_cast<char16_t>(u - 32) : u; }

int CompareNames(std::string_view a, std::string_view b) {
  // Names are mostly ASCII, whose bytes are their UTF-16 units: compare those
  // directly, and decode only from the first byte that is not.
  size_t i = 0;
  for (const size_t n = std::min(a.size(), b.size()); i < n; ++i) {
    // Unsigned, because a signed char would make bytes from 0x80 up negative and slip past the
    // ASCII test.
    const auto ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[i]);
    if (ca >= 0x80 || cb >= 0x80) break;
    if (ca == cb) continue;
    const char16_t fa = FoldUnit(ca), fb = FoldUnit(cb);
    if (fa != fb) return fa < fb ? -1 : 1;
  }
  // Everything before i was ASCII in both names, so i starts a character in each.
  Utf16Units ua(a.substr(i)), ub(b.substr(i));
  while (true) {
    char16_t ca, cb;
    const bool ha = ua.Next(ca);
    const bool hb = ub.Next(cb);
    // A name that is a prefix of the other sorts first: "Set" against "SET 2" gives -1.
    if (!ha || !hb) return ha ? 1 : (hb ? -1 : 0);
    ca = FoldUnit(ca);
    cb = FoldUnit(cb);
    if (ca != cb) return ca < cb ? -1 : 1;
  }
}

int CompareByName(const TParameterSet& a, const TParameterSet& b) { return CompareNames(a.Name, b.Name); }

}  // namespace corvane
