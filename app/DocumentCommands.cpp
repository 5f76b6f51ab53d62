#include "app/DocumentCommands.h"

#include <QUndoCommand>
#include <algorithm>

namespace corvane {

namespace {

// The part of a list that a change replaced: Removed at At became Inserted. Where
// the list kept its length, only the entries that changed are kept, each with its
// place (Changed).
template <class T>
struct TSplice {
  size_t At = 0;
  std::vector<T> Removed, Inserted;
  std::vector<size_t> Changed;
  bool Sparse = false;

  template <class Same>
  static TSplice Between(const std::vector<T>& a, const std::vector<T>& b, Same same) {
    size_t head = 0, tail = 0;
    const size_t shorter = std::min(a.size(), b.size());
    while (head < shorter && same(a[head], b[head])) ++head;
    while (tail < shorter - head && same(a[a.size() - 1 - tail], b[b.size() - 1 - tail])) ++tail;
    TSplice s;
    s.At = head;
    if (a.size() == b.size()) {
      s.Sparse = true;
      for (size_t i = head; i < a.size() - tail; ++i) {
        if (same(a[i], b[i])) continue;
        s.Changed.push_back(i);
        s.Removed.push_back(a[i]);
        s.Inserted.push_back(b[i]);
      }
      return s;
    }
    s.Removed.assign(a.begin() + static_cast<std::ptrdiff_t>(head), a.end() - static_cast<std::ptrdiff_t>(tail));
    s.Inserted.assign(b.begin() + static_cast<std::ptrdiff_t>(head), b.end() - static_cast<std::ptrdiff_t>(tail));
    return s;
  }

  void Apply(std::vector<T>& v, bool forward) const {
    const std::vector<T>& out = forward ? Removed : Inserted;
    const std::vector<T>& in = forward ? Inserted : Removed;
    if (Sparse) {
      for (size_t k = 0; k < Changed.size(); ++k) v[Changed[k]] = in[k];
      return;
    }
    const auto at = v.begin() + static_cast<std::ptrdiff_t>(At);
    v.insert(v.erase(at, at + static_cast<std::ptrdiff_t>(out.size())), in.begin(), in.end());
  }
  size_t Entries() const { return Removed.size() + Inserted.size(); }
};

}  // namespace

// What one change did to the document: only the parts of its lists that changed,
// with the records of the sets it changed.
struct TStateChange {
  TSplice<TDocumentState::TRecord> Sets;
  TSplice<TDocumentState::TRef> UserSets;
  TSplice<TDocumentState::TPreset> Presets;

  static TStateChange Between(const TDocumentState& before, const TDocumentState& after) {
    TStateChange c;
    c.Sets = decltype(c.Sets)::Between(before.Sets, after.Sets, std::equal_to<>());
    c.UserSets = decltype(c.UserSets)::Between(before.UserSets, after.UserSets, std::equal_to<>());
    c.Presets = decltype(c.Presets)::Between(before.Presets, after.Presets, std::equal_to<>());
    return c;
  }
  void Apply(TDocumentState& state, bool forward) const {
    Sets.Apply(state.Sets, forward);
    UserSets.Apply(state.UserSets, forward);
    Presets.Apply(state.Presets, forward);
  }
  size_t Bytes() const {
    size_t bytes = sizeof(*this);
    for (const auto* records : {&Sets.Removed, &Sets.Inserted})
      for (const auto& r : *records) bytes += sizeof(r) + r->Bytes();
    bytes += UserSets.Entries() * sizeof(TDocumentState::TRef);
    for (const auto* presets : {&Presets.Removed, &Presets.Inserted})
      for (const auto& p : *presets)
        bytes += sizeof(p) + p.Name.capacity() + p.Sets.capacity() * sizeof(TDocumentState::TRef);
    bytes += (Sets.Changed.size() + UserSets.Changed.size() + Presets.Changed.size()) * sizeof(size_t);
    return bytes;
  }
};

// One change, with the rows that were current before and after it.
class TDocumentChange : public QUndoCommand {
 public:
  TDocumentChange(TDocumentUndo& owner, const QString& text, std::shared_ptr<const TStateChange> change,
                  TListPositions beforeRows, TListPositions afterRows, bool done)
      : QUndoCommand(text),
        FChange(std::move(change)),
        FBeforeRows(beforeRows),
        FAfterRows(afterRows),
        FOwner(owner),
        FDone(done) {}

  void undo() override { FOwner.Apply(*FChange, false, FBeforeRows); }
  void redo() override {
    // The change itself was made before the step was recorded.
    if (FDone) FOwner.Apply(*FChange, true, FAfterRows);
    FDone = true;
  }

  std::shared_ptr<const TStateChange> FChange;
  TListPositions FBeforeRows, FAfterRows;

 private:
  TDocumentUndo& FOwner;
  bool FDone;
};

namespace {

// The same state down to each set's identity, which the steps' references rely on.
bool Identical(const TDocumentState& a, const TDocumentState& b) {
  return a.UserSets == b.UserSets && a.Presets == b.Presets &&
         std::equal(a.Sets.begin(), a.Sets.end(), b.Sets.begin(), b.Sets.end(),
                    [](const auto& x, const auto& y) { return x == y || (x->Id() == y->Id() && *x == *y); });
}

}  // namespace

TDocumentUndo::TDocumentUndo(std::function<TFileContainer&()> container, TDocumentView view)
    : FContainer(std::move(container)), FView(std::move(view)) {
  FStack.setUndoLimit(kUndoSteps);
}

TDocumentUndo::~TDocumentUndo() = default;

void TDocumentUndo::Clear() {
  FStack.clear();
  FCurrent = {};
  FHaveCurrent = false;
  FBytes = 0;
}

void TDocumentUndo::NameStep(const QString& text) {
  if (FDepth > 0) FStepText = text;
}

bool TDocumentUndo::Change(const QString& text, const std::function<void()>& change) {
  if (FDepth > 0) {
    change();
    return false;
  }
  TDocumentState before = FContainer().CaptureState();
  // Changed since the last step without one of its own: the last step takes it in,
  // so that the steps still lead from one state to the next.
  if (FHaveCurrent && FStack.index() > 0 && !Identical(before, FCurrent)) {
    auto* last = const_cast<TDocumentChange*>(static_cast<const TDocumentChange*>(FStack.command(FStack.index() - 1)));
    TDocumentState earlier = FCurrent;
    last->FChange->Apply(earlier, false);
    FBytes -= last->FChange->Bytes();
    last->FChange = std::make_shared<const TStateChange>(TStateChange::Between(earlier, before));
    FBytes += last->FChange->Bytes();
  }
  const TListPositions beforeRows = FView.Positions();
  FStepText = text;
  ++FDepth;
  try {
    change();
  } catch (...) {
    --FDepth;
    throw;
  }
  --FDepth;
  TDocumentState after = FContainer().CaptureState();
  // Nothing changed: the history's state stays; the next step's start checks it.
  if (after == before) return false;
  auto step = std::make_shared<const TStateChange>(TStateChange::Between(before, after));
  FCurrent = std::move(after);
  FHaveCurrent = true;
  // Pushing drops the steps that were undone; count again from what stays.
  FStack.push(new TDocumentChange(*this, FStepText, step, beforeRows, FView.Positions(), false));
  FBytes = 0;
  for (int i = 0; i < FStack.count(); ++i)
    FBytes += static_cast<const TDocumentChange*>(FStack.command(i))->FChange->Bytes();
  if (FBytes > kUndoBytes) DropOldest();
  return true;
}

// The oldest steps go until the history holds half its bound: QUndoStack forgets
// only by count, so the steps that stay are put on a fresh stack.
void TDocumentUndo::DropOldest() {
  auto bytesOf = [&](int i) { return static_cast<const TDocumentChange*>(FStack.command(i))->FChange->Bytes(); };
  // The newest step stays, whatever it holds.
  int keepFrom = FStack.count() - 1;
  size_t kept = bytesOf(keepFrom);
  while (keepFrom > 0 && kept + bytesOf(keepFrom - 1) <= kUndoBytes / 2) kept += bytesOf(--keepFrom);
  std::vector<std::unique_ptr<TDocumentChange>> steps;
  for (int i = keepFrom; i < FStack.count(); ++i) {
    const auto* c = static_cast<const TDocumentChange*>(FStack.command(i));
    steps.push_back(std::make_unique<TDocumentChange>(*this, c->text(), c->FChange, c->FBeforeRows, c->FAfterRows, false));
  }
  FStack.clear();
  for (auto& step : steps) FStack.push(step.release());
  FBytes = kept;
}

void TDocumentUndo::Apply(const TStateChange& change, bool forward, const TListPositions& positions) {
  change.Apply(FCurrent, forward);
  FContainer().RestoreState(FCurrent);
  FView.Show(positions);
}

}  // namespace corvane
