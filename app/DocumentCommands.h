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

class TDocumentUndo {
 public:
  // The container may be replaced while the stack lives; it is asked for each time.
  TDocumentUndo(std::function<TFileContainer&()> container, TDocumentView view);
  ~TDocumentUndo();

  QUndoStack& Stack() { return FStack; }

  // Runs `change` as one step named `text` ("Delete Preset"). A step that changed
  // nothing in the document is not recorded. Changes made inside another change
  // belong to the outer one. Returns whether a step was recorded.
  bool Change(const QString& text, const std::function<void()>& change);
  // Another document: nothing of this one can be taken back there.
  void Clear() { FStack.clear(); }

 private:
  friend class TDocumentChange;
  void Restore(const TDocumentState& state, const TListPositions& positions);

  std::function<TFileContainer&()> FContainer;
  TDocumentView FView;
  QUndoStack FStack;
  int FDepth = 0;
};

}  // namespace corvane
