// Taking and restoring the document's state. References are kept as identities, one
// per set, so sets that share a GUID (a hand-edited file) come back as they were.
#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>

#include "engine/DocumentDigest.h"
#include "engine/FileContainer.h"
#include "platform/Parallel.h"

namespace corvane {

// Packs the set into a 21-byte header and the four texts end to end. The header is four 4-byte
// lengths, the 4-byte QuickSwapID and the flag byte, so texts of 1, 2, 2 and 0 bytes make a block
// of 26. Records are compared as whole blocks, so equal fields must give equal bytes.
TSetRecord::TSetRecord(const TParameterSet& set, uint64_t id) : FId(id) {
  const std::string* texts[] = {&set.Name, &set.GUID, &set.Parameters, &set.Comments};
  size_t size = kHeader;
  for (const std::string* t : texts) size += t->size();
  FPacked.reserve(size);
  FPacked.resize(kHeader);
  // Points into FPacked, so every write through it comes before the texts are appended.
  char* header = FPacked.data();
  for (const std::string* t : texts) {
    const auto length = static_cast<uint32_t>(t->size());
    std::memcpy(header, &length, sizeof length);
    header += sizeof length;
  }
  std::memcpy(header, &set.QuickSwapID, sizeof set.QuickSwapID);
  FPacked[kHeader - 1] = set.UseInPresetDefaultName ? 1 : 0;
  for (const std::string* t : texts) FPacked += *t;
}

// Adds up the lengths before the wanted field: with lengths 1, 2, 2 and 0, field 2 starts at 21 +
// 1 + 2 = 24 and is 2 long. The view points into FPacked and must not outlive the record.
std::string_view TSetRecord::Text(int field) const {
  size_t offset = kHeader;
  uint32_t length = 0;
  for (int i = 0; i <= field; ++i) {
    offset += length;
    std::memcpy(&length, FPacked.data() + i * sizeof(uint32_t), sizeof length);
  }
  return std::string_view(FPacked).substr(offset, length);
}

// Copied out byte by byte because a position inside a string need not be aligned for an int32_t.
int32_t TSetRecord::QuickSwapID() const {
  int32_t id = 0;
  std::memcpy(&id, FPacked.data() + 4 * sizeof(uint32_t), sizeof id);
  return id;
}

// The two small fields come first, so the texts are compared only when those agree.
bool TSetRecord::Matches(const TParameterSet& set) const {
  return QuickSwapID() == set.QuickSwapID && UseInPresetDefaultName() == set.UseInPresetDefaultName &&
         Text(0) == set.Name && Text(1) == set.GUID && Text(2) == set.Parameters && Text(3) == set.Comments;
}

// The caller provides a set that already carries the record's GUID; RestoreState finds or makes
// one before calling.
void TSetRecord::AssignTo(TParameterSet& set) const {
  set.Name = Text(0);
  set.Parameters = Text(2);
  set.Comments = Text(3);
  set.QuickSwapID = QuickSwapID();
  set.UseInPresetDefaultName = UseInPresetDefaultName();
}

namespace {

// Counts from 1, which leaves 0 free to mean "no identity yet" in CaptureState. One counter serves
// all documents, so sets of different documents do not get the same number.
uint64_t NewIdentity() {
  static std::atomic<uint64_t> last{0};
  return ++last;
}

// Where each identity stands in the catalogue, found by identity.
std::vector<std::pair<uint64_t, uint32_t>> Positions(const std::vector<TDocumentState::TRecord>& sets) {
  std::vector<std::pair<uint64_t, uint32_t>> positions;
  positions.reserve(sets.size());
  for (size_t i = 0; i < sets.size(); ++i) positions.emplace_back(sets[i]->Id(), static_cast<uint32_t>(i));
  std::sort(positions.begin(), positions.end());
  return positions;
}

// The identity must be in the list, as there is no test for the end. Position 0 in the searched
// pair sorts before or level with the real entry, so the search lands on it.
uint32_t PositionOf(const std::vector<std::pair<uint64_t, uint32_t>>& positions, uint64_t id) {
  return std::lower_bound(positions.begin(), positions.end(), std::pair<uint64_t, uint32_t>{id, 0})->second;
}

}  // namespace

bool TDocumentState::operator==(const TDocumentState& other) const {
  if (!std::equal(Sets.begin(), Sets.end(), other.Sets.begin(), other.Sets.end(),
                  [](const TRecord& a, const TRecord& b) { return a == b || *a == *b; }))
    return false;
  // The preset loop below indexes both lists with one counter, so their sizes must agree first.
  if (UserSets.size() != other.UserSets.size() || Presets.size() != other.Presets.size()) return false;
  // Within one document, identities stay: compared as they are.
  const bool sameIds = std::equal(Sets.begin(), Sets.end(), other.Sets.begin(),
                                  [](const TRecord& a, const TRecord& b) { return a->Id() == b->Id(); });
  // With equal identities at equal positions, equal references mean equal positions, and no lookup
  // is needed.
  if (sameIds) return UserSets == other.UserSets && Presets == other.Presets;
  // States with different identities are compared by position: a reference to 7 here equals one to
  // 40 there when both stand at, say, position 2.
  const auto mine = Positions(Sets), theirs = Positions(other.Sets);
  auto same = [&](const std::vector<TRef>& a, const std::vector<TRef>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&](TRef x, TRef y) { return PositionOf(mine, x) == PositionOf(theirs, y); });
  };
  if (!same(UserSets, other.UserSets)) return false;
  for (size_t p = 0; p < Presets.size(); ++p)
    if (Presets[p].Name != other.Presets[p].Name || !same(Presets[p].Sets, other.Presets[p].Sets)) return false;
  return true;
}

namespace {

// Where each set of the catalogue stands, found by the set's address in an open
// table: one block, a probe or two per reference, not a node per set.
class TSetPositions {
 public:
  // Takes a power of two of at least twice the count, and no fewer than 16 slots: 1000 sets get
  // 2048. At least half the slots stay empty, so a probe always ends.
  explicit TSetPositions(size_t count) {
    while ((size_t{1} << FBits) < 2 * count) ++FBits;
    FSlots.assign(size_t{1} << FBits, {nullptr, 0});
  }
  void Put(const TParameterSet* set, uint32_t position) { FSlots[SlotOf(set)] = {set, position}; }
  uint32_t Of(const TParameterSet* set) const { return FSlots[SlotOf(set)].second; }

 private:
  // Gives the set's own slot, or the empty one where it would go. The multiplication spreads the
  // address over the high bits and the shift keeps the top FBits of them as the index; a taken
  // slot sends the probe to the next, round the end of the table.
  size_t SlotOf(const TParameterSet* set) const {
    const size_t mask = FSlots.size() - 1;
    size_t at = static_cast<size_t>((uint64_t{reinterpret_cast<uintptr_t>(set)} * 0x9E3779B97F4A7C15ULL) >> (64 - FBits));
    while (FSlots[at].first && FSlots[at].first != set) at = (at + 1) & mask;
    return at;
  }
  int FBits = 4;
  std::vector<std::pair<const TParameterSet*, uint32_t>> FSlots;
};

}  // namespace

TDigest TFileContainer::Digest() const {
  // What the states' comparison looks at, in its order: each set's fields, then the
  // references as catalogue positions. A large document is digested on two threads.
  const size_t sets = static_cast<size_t>(AllSets.Count()), presets = static_cast<size_t>(Presets.Count());
  // The last run may be short: 2500 sets make 3 runs, the third from 2048 to 2499. The boundaries
  // depend only on the counts, which keeps the digest independent of how the work is shared out.
  std::vector<TDigest> setRuns(RunsOf(sets, kSetRun)), presetRuns(RunsOf(presets, kPresetRun));
  TSetPositions positions(sets);
  auto digestSets = [&] {
    ForEachChunk(setRuns.size(), 1, [&](size_t begin, size_t end) {
      for (size_t r = begin; r < end; ++r)
        setRuns[r] = DigestOfSets(r * kSetRun, std::min(sets, (r + 1) * kSetRun),
                                  [&](size_t i) -> const TParameterSet& { return *AllSets.GetItem(static_cast<int>(i)); });
    });
  };
  // Writes only the table while digestSets writes only setRuns, so the two can run side by side.
  // The references below need the finished table.
  auto placeSets = [&] {
    for (size_t i = 0; i < sets; ++i) positions.Put(AllSets.GetItem(static_cast<int>(i)), static_cast<uint32_t>(i));
  };
  // A small document is not worth a thread.
  if (setRuns.size() > 1) {
    InParallel(digestSets, placeSets);
  } else {
    digestSets();
    placeSets();
  }
  // Returns the caller's buffer refilled, so a result holds until the next call with the same
  // buffer.
  auto positionsOf = [&](const TBasicParameterSetList& list, std::vector<uint32_t>& at) -> const std::vector<uint32_t>& {
    at.clear();
    for (int i = 0; i < list.Count(); ++i) at.push_back(positions.Of(list.GetItem(i)));
    return at;
  };
  std::vector<uint32_t> at;
  TDigester selection;
  DigestReferences(selection, positionsOf(UserSets, at));
  ForEachChunk(presetRuns.size(), 1, [&](size_t begin, size_t end) {
    // Each chunk has its own buffer, as chunks may run at the same time; the table is only read by
    // now.
    std::vector<uint32_t> mine;
    for (size_t r = begin; r < end; ++r) {
      TDigester digest;
      for (size_t p = r * kPresetRun; p < presets && p < (r + 1) * kPresetRun; ++p) {
        const TPresetListItem& preset = *Presets.GetItem(static_cast<int>(p));
        DigestPreset(digest, preset.Name, positionsOf(preset.Sets, mine));
      }
      presetRuns[r] = digest.Finish();
    }
  });
  return DocumentDigest(setRuns, sets, selection.Finish(), presetRuns, presets);
}

// Though const, this replaces FLastSets at the end, so two calls on one container must not
// overlap.
TDocumentState TFileContainer::CaptureState() const {
  TDocumentState state;
  const auto& share = FLastSets;
  const size_t count = static_cast<size_t>(AllSets.Count());
  TSetPositions positions(count);
  state.Sets.reserve(count);
  // The last state taken is walked alongside: a set still as it was there shares its
  // record. A few steps of look-ahead find it past sets added or removed since.
  size_t next = 0;
  for (int i = 0; i < AllSets.Count(); ++i) {
    const TParameterSet* set = AllSets.GetItem(i);
    TDocumentState::TRecord record;
    uint64_t id = 0;
    // If the last state had A B C D and B is gone, C is found one step further on and the walk
    // resumes at D. A set not found within 8 steps leaves next where it is and gets a new record
    // and identity, which costs memory but does not upset the comparison of states.
    for (size_t k = next; k < share.size() && k < next + 8; ++k) {
      if (share[k]->GUID() != set->GUID) continue;
      if (share[k]->Matches(*set)) record = share[k];
      id = share[k]->Id();  // the same set, changed or not
      next = k + 1;
      break;
    }
    // An edited set gets a new record under its old identity, so references to it in older and
    // newer states still agree.
    if (!record) record = std::make_shared<const TSetRecord>(*set, id ? id : NewIdentity());
    positions.Put(set, static_cast<uint32_t>(i));
    state.Sets.push_back(std::move(record));
  }
  // Goes from the set's address to its position and from there to its identity, so the catalogue
  // loop must have placed every set first.
  auto refs = [&](const TBasicParameterSetList& list) {
    std::vector<TDocumentState::TRef> result;
    result.reserve(static_cast<size_t>(list.Count()));
    for (int i = 0; i < list.Count(); ++i) result.push_back(state.Sets[positions.Of(list.GetItem(i))]->Id());
    return result;
  };
  state.UserSets = refs(UserSets);
  state.Presets.reserve(static_cast<size_t>(Presets.Count()));
  for (int i = 0; i < Presets.Count(); ++i)
    state.Presets.push_back({Presets.GetItem(i)->Name, refs(Presets.GetItem(i)->Sets)});
  FLastSets = state.Sets;
  return state;
}

void TFileContainer::RestoreState(const TDocumentState& state) {
  // Sets that are still there keep their objects, so nothing that points at one
  // is left dangling; the others are made anew under their old GUID.
  std::multimap<std::string, std::unique_ptr<TParameterSet>, std::less<>> kept;
  // Selection and presets hold plain pointers, so they are emptied before the sets leave the
  // catalogue.
  UserSets.Clear();
  Presets.Clear();
  for (auto& set : AllSets.Release()) {
    const std::string guid = set->GUID;
    kept.emplace(guid, std::move(set));
  }
  std::vector<std::pair<uint64_t, TParameterSet*>> sets;
  sets.reserve(state.Sets.size());
  for (const auto& record : state.Sets) {
    std::unique_ptr<TParameterSet> set;
    // A set that is taken leaves kept at once, so a second record with the same GUID gets another
    // object. Those still in kept at the end are not part of the state and are freed on return.
    if (auto it = kept.find(record->GUID()); it != kept.end()) {
      set = std::move(it->second);
      kept.erase(it);
    } else {
      set = std::make_unique<TParameterSet>(std::string(record->GUID()));
    }
    record->AssignTo(*set);
    // The pointer stays good after the move into AllSets, since only the ownership moves and not
    // the object.
    sets.emplace_back(record->Id(), set.get());
    AllSets.Add(std::move(set));
  }
  // Sorted by identity for the search in setOf, which expects every reference of the state to have
  // its record in state.Sets.
  std::sort(sets.begin(), sets.end());
  auto setOf = [&](TDocumentState::TRef id) {
    return std::lower_bound(sets.begin(), sets.end(), std::pair<uint64_t, TParameterSet*>{id, nullptr})->second;
  };
  for (const auto& r : state.UserSets) UserSets.Add(setOf(r));
  for (const TDocumentState::TPreset& p : state.Presets) {
    auto preset = std::make_unique<TPresetListItem>();
    preset->Name = p.Name;
    for (const auto& r : p.Sets) preset->Sets.Add(setOf(r));
    Presets.Add(std::move(preset));
  }
  // Makes the next capture share these records and keep their identities, so that it can be
  // compared with this state by the short way.
  FLastSets = state.Sets;
}

}  // namespace corvane
