// Reading and writing the sets file.
#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstring>
#include <unordered_map>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define CORVANE_SSE2 1
#endif

#include "engine/DocumentDigest.h"
#include "engine/FileContainer.h"
#include "platform/CodePage.h"
#include "platform/MappedFile.h"
#include "platform/Parallel.h"
#include "platform/ProfileFile.h"
#include "platform/SafeFile.h"
#include "platform/TextUtils.h"

namespace corvane {

namespace {

// Counts in a damaged file can promise far more than it holds. A count is honoured
// up to the sections that could hold its entries ("Set" or "Preset" and a number)
// plus this slack, so a file that lost a few sections loads as written, while
// 2000000000, or a file of nothing but other sections, invents next to nothing.
constexpr int kCountSlack = 16;
// No catalogue a person keeps comes near this; a larger file is not read at all.
constexpr size_t kLargestFile = 256u << 20;
// Missing reference keys only matter when a set has an empty GUID; keep them cheap.
constexpr int kReferenceSlack = 16;
// However small its sections, a file may hold this many sets; beyond, as many as
// memory of a few times the file's size holds, at about these costs.
constexpr size_t kFewSets = 4096;
constexpr size_t kSetBytes = 320;
constexpr size_t kSectionBytes = 24;

int ReadInt(const TProfileFile& ini, int section, std::string_view key, int def) {
  auto value = ini.FindNumber(section, key);
  if (!value) return def;
  return ParseInt32(*value, IntSyntax::SetsFile).value_or(def);
}

std::string ReadText(const TProfileFile& ini, int section, std::string_view key, std::string_view def) {
  auto value = ini.Find(section, key);
  return std::string(value ? *value : def);
}

int Bounded(int count, size_t present, int slack) {
  const long long limit = static_cast<long long>(present) + slack;
  return count > limit ? static_cast<int>(limit) : count;
}

// EncodeLineBreaks for a value that may also hold a lone CR or LF, which would end
// the value's line early: each of those is taken as a line break too.
std::string EncodeMultiline(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (size_t pos = 0; pos < text.size();) {
    const size_t brk = FindLineBreak(text, pos);
    out.append(text.substr(pos, brk - pos));
    if (brk == text.size()) break;
    out += "<crlf>";
    pos = brk + (text[brk] == '\r' && brk + 1 < text.size() && text[brk + 1] == '\n' ? 2 : 1);
  }
  return out;
}

// "Set12" for the prefix "Set": the name of a section that can hold an entry.
bool IsNumberedName(std::string_view name, std::string_view prefix) {
  if (name.size() <= prefix.size() || !AsciiEqualNoCase(name.substr(0, prefix.size()), prefix)) return false;
  const std::string_view digits = name.substr(prefix.size());
  return digits[0] != '0' && digits.find_first_not_of("0123456789") == std::string_view::npos;
}

// Text holds no NUL, and few other control characters (a value may carry one).
bool LooksBinary(std::string_view text) {
  size_t controls = 0;
  auto look = [&](unsigned char b) {
    if (b == 0) return true;
    if ((b < 0x20 && b != '\t' && b != '\r' && b != '\n') || b == 0x7F) ++controls;
    return false;
  };
  size_t i = 0;
#ifdef CORVANE_SSE2
  // Sixteen bytes at a time, counted without a branch: line breaks are in most blocks.
  const __m128i zero = _mm_setzero_si128(), below = _mm_set1_epi8(0x1F), del = _mm_set1_epi8(0x7F);
  const __m128i tab = _mm_set1_epi8('\t'), cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
  for (; i + 16 <= text.size(); i += 16) {
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(b, zero))) return true;
    const __m128i low = _mm_cmpeq_epi8(_mm_min_epu8(b, below), b);
    const __m128i allowed = _mm_or_si128(_mm_cmpeq_epi8(b, tab), _mm_or_si128(_mm_cmpeq_epi8(b, cr), _mm_cmpeq_epi8(b, lf)));
    const __m128i other = _mm_or_si128(_mm_andnot_si128(allowed, low), _mm_cmpeq_epi8(b, del));
    if (const int mask = _mm_movemask_epi8(other)) controls += static_cast<size_t>(std::popcount(static_cast<unsigned>(mask)));
  }
#endif
  for (; i < text.size(); ++i)
    if (look(static_cast<unsigned char>(text[i]))) return true;
  return controls > text.size() / 32;
}

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// A number as ReadInt reads it, from a value already found.
int IntOf(std::optional<std::string_view> value, int def) {
  if (!value) return def;
  return ParseInt32(TrimBlanks(*value), IntSyntax::SetsFile).value_or(def);
}

// 12 for "Set12" and the prefix "Set"; 0 for a name that is no such name. Numbers
// beyond any count a file can have come out as the largest.
size_t NumberIn(std::string_view name, std::string_view prefix) {
  if (!IsNumberedName(name, prefix)) return 0;
  const std::string_view digits = name.substr(prefix.size());
  if (digits.size() > 12) return SIZE_MAX;
  size_t n = 0;
  for (char c : digits) n = n * 10 + static_cast<size_t>(c - '0');
  return n;
}

// Each section's keys are read in one pass over its lines: a lookup per key would
// read the section's lines again for every key. The first line of a key counts.
struct TSetKeys {
  std::optional<std::string_view> Name, GUID, Parameters, Comments, QuickSwapID, UseInPresetDefaultName;
};
TSetKeys ReadSetKeys(const TProfileFile& ini, int section) {
  TSetKeys keys;
  auto take = [](std::optional<std::string_view>& slot, std::string_view key, const char* name, std::string_view value) {
    if (!slot && AsciiEqualNoCase(key, name)) slot = value;
  };
  // The keys' lengths tell them apart but for Name and GUID.
  ini.ForEachKey(section, [&](std::string_view key, std::string_view value) {
    switch (key.size()) {
      case 4:
        take(keys.Name, key, "Name", value);
        take(keys.GUID, key, "GUID", value);
        break;
      case 8: take(keys.Comments, key, "Comments", value); break;
      case 10: take(keys.Parameters, key, "Parameters", value); break;
      case 11: take(keys.QuickSwapID, key, "QuickSwapID", value); break;
      case 22: take(keys.UseInPresetDefaultName, key, "UseInPresetDefaultName", value); break;
      default: break;
    }
    return true;
  });
  return keys;
}

// A set section that holds none of a set's keys carries no set: it counts as
// missing. A million of them would otherwise make a million sets out of a few bytes each.
bool HoldsASet(const TProfileFile& ini, int section) {
  bool holds = false;
  ini.ForEachKey(section, [&](std::string_view key, std::string_view) {
    for (const char* name : {"Name", "GUID", "Parameters", "Comments", "QuickSwapID", "UseInPresetDefaultName"})
      if (AsciiEqualNoCase(key, name)) holds = true;
    return !holds;
  });
  return holds;
}

// A list of references ("Set1" = GUID ...) with its name and count keys, as a preset
// and the selection keep them. One reader serves every list, keeping its buffers.
struct TReferenceKeys {
  std::optional<std::string_view> Name, Count;
  std::vector<std::pair<size_t, std::string_view>> Numbered;
  size_t KeyLines = 0;
  // The GUIDs of references 1 .. count (empty where a key is missing).
  const std::vector<std::string_view>& Guids(int count) const {
    FGuids.assign(static_cast<size_t>(std::max(count, 0)) + 1, std::string_view());
    FFound.assign(FGuids.size(), false);
    for (const auto& [n, guid] : Numbered)
      if (n < FGuids.size() && !FFound[n]) FGuids[n] = guid, FFound[n] = true;
    return FGuids;
  }
  void Read(const TProfileFile& ini, int section) {
    Name.reset();
    Count.reset();
    Numbered.clear();
    KeyLines = 0;
    ini.ForEachKey(section, [&](std::string_view key, std::string_view value) {
      ++KeyLines;
      if (const size_t n = NumberIn(key, "Set"))
        Numbered.emplace_back(n, value);
      else if (!Name && AsciiEqualNoCase(key, "Name"))
        Name = value;
      else if (!Count && AsciiEqualNoCase(key, "SetsCount"))
        Count = value;
      return true;
    });
  }

 private:
  mutable std::vector<std::string_view> FGuids;
  mutable std::vector<bool> FFound;
};

// How many sections a thread numbers at a time.
constexpr size_t kSectionRun = 4096;

// From this size on, a text's first looks are worth a second thread.
constexpr size_t kLargeText = size_t{1} << 20;

// How much text a save makes before it hands it to the writer.
constexpr size_t kSavePiece = size_t{1} << 20;

// A slot of the loader's GUID table: one cache line that holds a GUID of the usual
// length itself, so that a lookup reads that line and not the set as well. For tens
// of thousands of references those second reads were most of their cost.
struct alignas(64) TGuidSlot {
  static constexpr size_t kInline = 50;
  uint64_t Hash = 0;
  int32_t Index = -1;
  bool Inlined = false;  // else the GUID is read from the set
  uint8_t Length = 0;
  char Guid[kInline];
  bool Holds(std::string_view guid, const TAdvancedParameterSetList& sets) const {
    if (!Inlined) return sets.GetItem(Index)->GUID == guid;
    // A missing key is an empty view that points nowhere, which memcmp must not see.
    return guid.size() == Length && (Length == 0 || std::memcmp(Guid, guid.data(), Length) == 0);
  }
};

void Prefetch(const void* at) {
#if defined(__GNUC__) || defined(__clang__)
  __builtin_prefetch(at, 1);
#else
  (void)at;
#endif
}

// Whether section k is there (and, given which hold a set, holds one).
bool Present(const std::vector<int>& sectionOf, const std::vector<char>* holds, int k) {
  const auto i = static_cast<size_t>(k);
  return i < sectionOf.size() && sectionOf[i] >= 0 && (!holds || (*holds)[i]);
}

// The first number in 1 .. count whose section is missing (or, given which hold a
// set, holds none); 0 when none is.
int FirstMissing(const std::vector<int>& sectionOf, const std::vector<char>* holds, int count) {
  for (int k = 1; k <= count; ++k)
    if (!Present(sectionOf, holds, k)) return k;
  return 0;
}

// What is missing, as the user counts sets or presets: "the file ends before preset
// 2, so 1 of its 4 presets could be read", or "set 3 of 5 is missing".
std::string MissingInWords(const std::vector<int>& sectionOf, const std::vector<char>* holds, int count, int promised,
                           int first, const char* one, const char* many) {
  int present = 0;
  bool later = false;  // something of this kind after the first gap: a hole, not an end
  for (int k = 1; k <= count; ++k) {
    if (!Present(sectionOf, holds, k)) continue;
    ++present;
    later = later || k > first;
  }
  const auto at = static_cast<size_t>(first);
  const bool started = at < sectionOf.size() && sectionOf[at] >= 0;  // there, but holds nothing
  const std::string counted = std::to_string(promised) + " " + (promised == 1 ? one : many);
  if (!later)
    return std::string("the file ends ") + (started ? "inside " : "before ") + one + " " + std::to_string(first) +
           ", so " + std::to_string(present) + " of its " + counted + " could be read";
  return std::string(one) + " " + std::to_string(first) + " of " + std::to_string(promised) + " is " +
         (started ? "empty" : "missing") + ", so " + std::to_string(present) + " of the " + counted + " could be read";
}

// Unmapping a file of megabytes keeps the system busy for a millisecond or more:
// done on a kept thread, where no one waits for it, when one is free.
void CloseAside(TMappedFile mapped) {
  if (mapped.Bytes().size() < kLargeText) return;
  auto held = std::make_shared<TMappedFile>(std::move(mapped));
  RunAside([held] { *held = TMappedFile(); });
}

}  // namespace

TSetsFileState TFileContainer::LoadFromFile() {
  {
    // Most files are UTF-8 text, read where they are mapped; a file that is not, or
    // that shrank while it was read, is read as a whole below.
    TMappedFile mapped = TMappedFile::Open(FileName, kLargestFile);
    if (mapped.Mapped()) {
      std::optional<TSetsFileState> state = LoadMapped(mapped.Bytes());
      if (state && !mapped.Torn()) {
        CloseAside(std::move(mapped));
        return *std::move(state);
      }
    }
  }
  TSetsFileState state = Emptied();
  TFileRead read = ReadFileChecked(FileName);
  if (read.Status == TFileRead::Missing) return state;
  if (read.Status == TFileRead::Failed) {
    state.Kind = TSetsFileState::Unreadable;
    state.Problem = "cannot be read (" + read.Error + ")";
    state.Stamp.Exists = true;
    return state;
  }
  state.Stamp = StampOf(FileName, read.Bytes);
  if (read.Bytes.size() > kLargestFile) {
    state.Kind = TSetsFileState::Unreadable;
    state.Problem = "is too large to be a sets file (" + std::to_string(read.Bytes.size() >> 20) + " MB)";
    return state;
  }
  if (read.Bytes.empty()) {
    state.Kind = TSetsFileState::Damaged;
    state.Problem = "is empty";
    return state;
  }
  std::string text = DecodeFileText(std::move(read.Bytes));
  if (LooksBinary(text)) {
    state.Kind = TSetsFileState::NotSetsFile;
    state.Problem = "holds binary data, not a sets file";
    return state;
  }
  ReadDocument(TProfileFile::FromText(std::move(text)), state);
  return state;
}

TSetsFileState TFileContainer::Emptied() {
  ClearAll();
  ProgramPath.clear();
  TSetsFileState state;
  state.Loaded = Digest();  // of the empty document, until one is read
  return state;
}

std::optional<TSetsFileState> TFileContainer::LoadMapped(std::string_view bytes) {
  TSetsFileState state = Emptied();
  bool plain = false;
  TFileStamp stamp;
  auto look = [&] {
    stamp = StampOf(FileName, bytes);
    plain = DecodesAsIs(bytes) && !LooksBinary(bytes);
  };
  auto read = [&] { ReadDocument(TProfileFile::FromView(bytes), state); };
  // In a large file, the stamp and the look at the bytes go alongside reading the
  // document (thrown away should the bytes not be plain text) where a third processor
  // is to be had. Reading takes two; on two, the look would only slow the reading
  // and, at start-up, the window.
  if (bytes.size() > kLargeText && UsableProcessors() > 2) {
    InParallel(look, read);
  } else {
    look();
    if (plain) read();
  }
  if (!plain) return std::nullopt;
  state.Stamp = stamp;
  return state;
}

void TFileContainer::ReadDocument(const TProfileFile& ini, TSetsFileState& state) {
  const int general = ini.SectionIndex("General");
  if (general < 0) {
    state.Kind = TSetsFileState::NotSetsFile;
    state.Problem = "has no [General] section, so it is not a sets file";
    return;
  }
  state.Kind = TSetsFileState::Good;
  ProgramPath = Trim(ReadText(ini, general, "ProgramPath", ""));

  const int promisedSets = ReadInt(ini, general, "SetsCount", 0);
  const int promisedPresets = ReadInt(ini, general, "PresetsCount", 0);
  // Where each numbered section is, for the numbers that loading can ask for: a
  // count is honoured only up to the sections there are, and a little slack.
  auto numbers = [&](int promised) {
    return static_cast<size_t>(std::clamp<long long>(promised, 0, static_cast<long long>(ini.SectionCount()) + kCountSlack)) + 1;
  };
  std::vector<int> setAt(numbers(promisedSets), -1), presetAt(numbers(promisedPresets), -1);
  std::vector<char> setHolds(setAt.size(), 0);
  // On two threads for a large file: sections have names of their own, so no two
  // have the same number to write.
  std::atomic<size_t> setsFound = 0, presetsFound = 0;
  ForEachChunk(ini.SectionCount(), kSectionRun, [&](size_t begin, size_t end) {
    size_t sets = 0, presets = 0;
    for (size_t i = begin; i < end; ++i) {
      const std::string_view name = ini.SectionName(i);
      if (const size_t n = NumberIn(name, "Set")) {
        const bool holds = HoldsASet(ini, static_cast<int>(i));
        sets += holds;
        if (n < setAt.size()) setAt[n] = static_cast<int>(i), setHolds[n] = holds;
      } else if (const size_t p = NumberIn(name, "Preset")) {
        ++presets;
        if (p < presetAt.size()) presetAt[p] = static_cast<int>(i);
      }
    }
    setsFound += sets;
    presetsFound += presets;
  });
  const size_t setSections = setsFound, presetSections = presetsFound;
  // A set in memory takes a few hundred bytes, and its section in a file of the
  // writer's more than a hundred; sections of a few bytes each must not multiply that.
  // What the text and its sections leave of four times the text pays for the sets.
  const size_t bytes = ini.TextSize(), parsed = bytes + kSectionBytes * ini.SectionCount();
  const size_t mostSets = std::max<size_t>(kFewSets, 4 * bytes > parsed ? (4 * bytes - parsed) / kSetBytes : 0);
  const bool tooMany = setSections > mostSets;
  const int setCount = Bounded(promisedSets, std::min(setSections, mostSets), kCountSlack);
  const int presetCount = Bounded(promisedPresets, presetSections, kCountSlack);
  const int missingSet = FirstMissing(setAt, &setHolds, setCount);
  const int missingPreset = FirstMissing(presetAt, nullptr, presetCount);
  if (tooMany) {
    state.Kind = TSetsFileState::Damaged;
    state.Problem = "is damaged: it holds " + std::to_string(setSections) + " set sections of a few bytes each; the first " +
                    std::to_string(setCount) + " are read";
  } else if (missingSet || missingPreset) {
    state.Kind = TSetsFileState::Damaged;
    state.Problem = "is damaged: " + (missingSet ? MissingInWords(setAt, &setHolds, setCount, promisedSets, missingSet, "set", "sets")
                                                 : MissingInWords(presetAt, nullptr, presetCount, promisedPresets,
                                                                  missingPreset, "preset", "presets"));
  }
  auto sectionOf = [](const std::vector<int>& at, int k) {
    return static_cast<size_t>(k) < at.size() ? at[static_cast<size_t>(k)] : -1;
  };
  // The sets are made in runs on two threads (most of loading is making them), each
  // into its place, and then entered in the catalogue in order. A run's digest is
  // taken while its sets are at hand; with a set missing, the runs would not be the
  // catalogue's, and the digest is taken at the end.
  const auto madeSets = static_cast<size_t>(std::max(setCount, 0));
  const bool digestRuns = !missingSet && !missingPreset;
  const std::hash<std::string_view> hashOf;
  std::vector<std::unique_ptr<TParameterSet>> made(madeSets);
  std::vector<size_t> hashes(madeSets);
  std::vector<TDigest> setRuns(RunsOf(madeSets, kSetRun));
  ForEachChunk(madeSets, kSetRun, [&](size_t begin, size_t end) {
    for (size_t i = begin; i < end; ++i) {
      const int k = static_cast<int>(i) + 1;
      // A section the file lacks holds nothing, and the set made for it would have a
      // GUID of its own that nothing refers to: it would only pose as a set of the user's.
      if (missingSet && !Present(setAt, &setHolds, k)) continue;
      const TSetKeys keys = ReadSetKeys(ini, sectionOf(setAt, k));
      auto set = keys.GUID ? std::make_unique<TParameterSet>(std::string(*keys.GUID)) : std::make_unique<TParameterSet>();
      set->Name = keys.Name ? std::string(*keys.Name) : "Name " + std::to_string(k - 1);
      set->Parameters = DecodeLineBreaks(keys.Parameters.value_or(""));
      set->Comments = DecodeLineBreaks(keys.Comments.value_or(""));
      set->QuickSwapID = IntOf(keys.QuickSwapID, 0);
      set->UseInPresetDefaultName = IntOf(keys.UseInPresetDefaultName, 1) != 0;
      hashes[i] = hashOf(set->GUID);
      made[i] = std::move(set);
    }
    if (digestRuns)
      setRuns[begin / kSetRun] = DigestOfSets(begin, end, [&](size_t i) -> const TParameterSet& { return *made[i]; });
  });
  // References go by the first set with that exact GUID: an open table of the
  // GUIDs' hashes (TGuidSlot), filled in catalogue order, so that a lookup takes a
  // probe or two; no scan of the catalogue per reference, no map node per set.
  size_t capacity = 16;
  while (capacity < madeSets * 3 / 2) capacity *= 2;
  std::vector<TGuidSlot> byGuid(capacity);
  AllSets.Reserve(madeSets);
  // A slot is far away in memory: asked for a few sets ahead, it is at hand.
  constexpr size_t kAhead = 8;
  for (size_t i = 0; i < madeSets; ++i) {
    if (i + kAhead < madeSets) Prefetch(&byGuid[hashes[i + kAhead] & (capacity - 1)]);
    if (!made[i]) continue;
    const std::string& guid = made[i]->GUID;
    size_t at = hashes[i] & (capacity - 1);
    while (byGuid[at].Index >= 0) at = (at + 1) & (capacity - 1);
    TGuidSlot& slot = byGuid[at];
    slot.Hash = hashes[i];
    slot.Index = AllSets.Count();
    slot.Inlined = guid.size() <= TGuidSlot::kInline;
    if (slot.Inlined) {
      slot.Length = static_cast<uint8_t>(guid.size());
      std::memcpy(slot.Guid, guid.data(), slot.Length);
    }
    AllSets.Add(std::move(made[i]));
  }
  // Each reference found is added to into, and its set's position to positions.
  auto readReferences = [&](const TReferenceKeys& keys, int count, TBasicParameterSetList& into,
                            std::vector<uint32_t>& positions) {
    positions.clear();
    count = Bounded(count, keys.KeyLines, kReferenceSlack);
    const std::vector<std::string_view>& guids = keys.Guids(count);
    into.Reserve(static_cast<size_t>(std::max(count, 0)));
    for (int j = 1; j <= count; ++j) {
      const std::string_view guid = guids[static_cast<size_t>(j)];
      const size_t hash = hashOf(guid);
      // Probed in the order filled: the first match is the first such set.
      for (size_t at = hash & (capacity - 1); byGuid[at].Index >= 0; at = (at + 1) & (capacity - 1)) {
        if (byGuid[at].Hash == hash && byGuid[at].Holds(guid, AllSets)) {
          into.Add(AllSets.GetItem(byGuid[at].Index));
          positions.push_back(static_cast<uint32_t>(byGuid[at].Index));
          break;
        }
      }
    }
  };

  TReferenceKeys selection;
  std::vector<uint32_t> positions;
  selection.Read(ini, ini.SectionIndex("UserSets"));
  readReferences(selection, ReadInt(ini, general, "UserSetsCount", 0), UserSets, positions);
  TDigester selectionDigest;
  DigestReferences(selectionDigest, positions);

  // Presets only read the table and the catalogue: made in runs on two threads too.
  const auto madePresets = static_cast<size_t>(std::max(presetCount, 0));
  std::vector<std::unique_ptr<TPresetListItem>> presets(madePresets);
  std::vector<TDigest> presetRuns(RunsOf(madePresets, kPresetRun));
  ForEachChunk(madePresets, kPresetRun, [&](size_t begin, size_t end) {
    TReferenceKeys keys;
    std::vector<uint32_t> at;
    TDigester digest;
    for (size_t i = begin; i < end; ++i) {
      const int k = static_cast<int>(i) + 1;
      if (missingPreset && !Present(presetAt, nullptr, k)) continue;
      keys.Read(ini, sectionOf(presetAt, k));
      auto preset = std::make_unique<TPresetListItem>();
      preset->Name = keys.Name ? std::string(*keys.Name) : "Preset " + std::to_string(k);
      readReferences(keys, IntOf(keys.Count, 0), preset->Sets, at);
      if (digestRuns) DigestPreset(digest, preset->Name, at);
      presets[i] = std::move(preset);
    }
    if (digestRuns) presetRuns[begin / kPresetRun] = digest.Finish();
  });
  for (auto& preset : presets)
    if (preset) Presets.Add(std::move(preset));
  state.Loaded = digestRuns ? DocumentDigest(setRuns, madeSets, selectionDigest.Finish(), presetRuns, madePresets) : Digest();
}

// Written in one pass in the file's order: General with its four counts, the sets,
// the selection (only when it is not empty), the presets. Given put, the text goes
// to it in pieces of about kSavePiece as it is made, and the writer holds one piece.
void TFileContainer::ComposeText(TIniTextWriter& ini, const TPut* put) const {
  // A piece is handed on between sections, so that each stays whole in one piece.
  auto pieceMade = [&] {
    if (put && ini.Text().size() >= kSavePiece) {
      (*put)(ini.Text());
      ini.Clear();
    }
  };
  // Most values hold no line break and go in as they are.
  auto multiline = [&](const char* key, const std::string& value) {
    if (FindLineBreak(value, 0) == value.size())
      ini.KeyOneLine(key, value);
    else
      ini.KeyOneLine(key, EncodeMultiline(value));  // which leaves no line break
  };
  ini.Section("General");
  ini.Key("ProgramPath", ProgramPath);
  ini.Key("SetsCount", IntToStr(AllSets.Count()));
  ini.Key("UserSetsCount", IntToStr(UserSets.Count()));
  ini.Key("PresetsCount", IntToStr(Presets.Count()));
  for (int k = 0; k < AllSets.Count(); ++k) {
    const TParameterSet& set = *AllSets.GetItem(k);
    ini.Section("Set" + std::to_string(k + 1));
    ini.Key("Name", set.Name);
    ini.Key("GUID", set.GUID);
    multiline("Parameters", set.Parameters);
    multiline("Comments", set.Comments);
    ini.KeyOneLine("QuickSwapID", IntToStr(set.QuickSwapID));
    ini.KeyOneLine("UseInPresetDefaultName", set.UseInPresetDefaultName ? "1" : "0");
    pieceMade();
  }
  if (UserSets.Count() > 0) ini.Section("UserSets");
  for (int j = 0; j < UserSets.Count(); ++j) ini.Key("Set" + std::to_string(j + 1), UserSets.GetItem(j)->GUID);
  pieceMade();
  for (int k = 0; k < Presets.Count(); ++k) {
    const TPresetListItem& preset = *Presets.GetItem(k);
    ini.Section("Preset" + std::to_string(k + 1));
    ini.Key("Name", preset.Name);
    ini.Key("SetsCount", IntToStr(preset.Sets.Count()));
    for (int j = 0; j < preset.Sets.Count(); ++j)
      ini.Key("Set" + std::to_string(j + 1), preset.Sets.GetItem(j)->GUID);
    pieceMade();
  }
  if (put && !ini.Text().empty()) (*put)(ini.Text());
}

std::string TFileContainer::SaveToText() const {
  TIniTextWriter ini;
  // About what a set's key names and line ends take, a reference line ("Set12=" and
  // a GUID), and a section of a few keys: the text then grows once.
  constexpr size_t kSetLines = 112, kReference = 52, kGeneral = 128;
  size_t estimate = kGeneral + ProgramPath.size();
  for (int k = 0; k < AllSets.Count(); ++k) {
    const TParameterSet& set = *AllSets.GetItem(k);
    estimate += kSetLines + set.Name.size() + set.GUID.size() + set.Parameters.size() + set.Comments.size();
  }
  for (int k = 0; k < Presets.Count(); ++k) {
    const TPresetListItem& preset = *Presets.GetItem(k);
    estimate += kGeneral + preset.Name.size() + kReference * static_cast<size_t>(preset.Sets.Count());
  }
  estimate += kReference * static_cast<size_t>(UserSets.Count());
  ini.Reserve(estimate + estimate / 16);
  ComposeText(ini, nullptr);
  return MoveToFileText(ini.Take());
}

TSaveReport TFileContainer::SaveToFile(bool keepBackup) const {
  // Where the platform may store the text in another encoding, that is chosen for
  // the whole text at once.
  if (!kFileTextAsIs) return WriteFileSafely(FileName, SaveToText(), keepBackup);
  return WriteFileSafely(FileName, Piped([this](const TPut& put) {
                           TIniTextWriter ini;
                           ini.Reserve(kSavePiece + kSavePiece / 16);  // a piece and the section that ends it
                           ComposeText(ini, &put);
                         }),
                         keepBackup);
}

}  // namespace corvane
