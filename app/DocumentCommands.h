// Every change to the document as a step that can be taken back and done again.
#pragma once

#include <QString>
#include <QUndoStack>
#include <functional>
#include <memory>

#include "engine/FileContainer.h"

namespace corvane {

// Where the three lists stand: their current rows, -1 for none.
struct TListPositions {
  int Sets = -1, UserSets = -1, Presets = -1;
  bool operator==(const TListPositions&) const = default;
};

// What the undo stack needs from whoever shows the document.
struct TDocumentView {
  std::function<TListPositions()> Positions;
  // Shows the document again after it was put back, with these rows current.
  std::function<void(const TListPositions&)> Show;
};

struct TStateChange;

class TDocumentUndo {
 public:
  // The history keeps this many steps, and forgets the oldest beyond this much memory.
  static constexpr int kUndoSteps = 200;
  static constexpr size_t kUndoBytes = size_t{64} << 20;

  // The container may be replaced while the stack lives; it is asked for each time.
  TDocumentUndo(std::function<TFileContainer&()> container, TDocumentView view);
  ~TDocumentUndo();

  QUndoStack& Stack() { return FStack; }

  // Runs `change` as one step named `text` ("Delete Preset"). A step that changed
  // nothing in the document is not recorded. Changes made inside another change
  // belong to the outer one. Returns whether a step was recorded.
  bool Change(const QString& text, const std::function<void()>& change);
  // Inside a change: the step it records gets this name, which may say what only
  // the change found out ("Duplicate "Tags" as "Tags 2"").
  void NameStep(const QString& text);
  // Another document: nothing of this one can be taken back there.
  void Clear();
  // What the history holds, about, in bytes.
  size_t Bytes() const { return FBytes; }

 private:
  friend class TDocumentChange;
  void Apply(const TStateChange& change, bool forward, const TListPositions& positions);
  void DropOldest();

  std::function<TFileContainer&()> FContainer;
  TDocumentView FView;
  QUndoStack FStack;
  int FDepth = 0;
  QString FStepText;
  // The document as the history's current step left it; each step holds only what
  // it changed, and leads from one such state to the next.
  TDocumentState FCurrent;
  bool FHaveCurrent = false;
  size_t FBytes = 0;
};

}  // namespace corvane
