// The parts that TFileContainer::Digest is made of: loading, which has each part at
// hand as it reads, makes the same digest without another pass over the document.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/ParameterSet.h"
#include "platform/Digest.h"

namespace corvane {

// The catalogue is digested in runs of this many sets, and the presets in runs of
// kPresetRun; the digest is made of the runs' digests, whatever did the work.
constexpr size_t kSetRun = 1024;
constexpr size_t kPresetRun = 128;

// The sets at begin .. end - 1 of the catalogue, set(i) being the set at i.
template <class SetAt>
TDigest DigestOfSets(size_t begin, size_t end, SetAt&& set) {
  TDigester digest;
  for (size_t i = begin; i < end; ++i) {
    const TParameterSet& s = set(i);
    for (const std::string* text : {&s.Name, &s.GUID, &s.Parameters, &s.Comments}) digest.AddText(*text);
    digest.AddNumber(static_cast<uint32_t>(s.QuickSwapID) * 2ULL + (s.UseInPresetDefaultName ? 1 : 0));
  }
  return digest.Finish();
}

// A list of references, as the catalogue positions of their sets.
inline void DigestReferences(TDigester& digest, std::span<const uint32_t> positions) {
  for (const uint32_t at : positions) digest.AddNumber(at);
  digest.AddNumber(positions.size());
}
inline void DigestPreset(TDigester& digest, std::string_view name, std::span<const uint32_t> positions) {
  digest.AddText(name);
  DigestReferences(digest, positions);
}

// The document's digest from its parts: the set runs, the selection's references
// and the preset runs, each list followed by its length.
inline TDigest DocumentDigest(const std::vector<TDigest>& setRuns, size_t sets, TDigest selection,
                              const std::vector<TDigest>& presetRuns, size_t presets) {
  TDigester digest;
  auto add = [&](TDigest part) {
    digest.AddNumber(part.High);
    digest.AddNumber(part.Low);
  };
  for (const TDigest& run : setRuns) add(run);
  digest.AddNumber(sets);
  add(selection);
  for (const TDigest& run : presetRuns) add(run);
  digest.AddNumber(presets);
  return digest.Finish();
}

// How many runs of run items n items make.
constexpr size_t RunsOf(size_t n, size_t run) { return (n + run - 1) / run; }

}  // namespace corvane
