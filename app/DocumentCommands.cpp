#include "app/DocumentCommands.h"

#include <QUndoCommand>

namespace corvane {

// The document before and after a change, with the rows that were current then.
class TDocumentChange : public QUndoCommand {
 public:
  TDocumentChange(TDocumentUndo& owner, const QString& text, TDocumentState before, TListPositions beforeRows,
                  TDocumentState after, TListPositions afterRows)
      : QUndoCommand(text),
        FOwner(owner),
        FBefore(std::move(before)),
        FAfter(std::move(after)),
        FBeforeRows(beforeRows),
        FAfterRows(afterRows) {}

  void undo() override { FOwner.Restore(FBefore, FBeforeRows); }
  void redo() override {
    // The change itself was made before the step was recorded.
    if (FDone) FOwner.Restore(FAfter, FAfterRows);
    FDone = true;
  }

 private:
  TDocumentUndo& FOwner;
  TDocumentState FBefore, FAfter;
  TListPositions FBeforeRows, FAfterRows;
  bool FDone = false;
};

TDocumentUndo::TDocumentUndo(std::function<TFileContainer&()> container, TDocumentView view)
    : FContainer(std::move(container)), FView(std::move(view)) {
  // Each step holds two copies of the document.
  FStack.setUndoLimit(200);
}

TDocumentUndo::~TDocumentUndo() = default;

bool TDocumentUndo::Change(const QString& text, const std::function<void()>& change) {
  if (FDepth > 0) {
    change();
    return false;
  }
  TDocumentState before = FContainer().CaptureState();
  const TListPositions beforeRows = FView.Positions();
  ++FDepth;
  try {
    change();
  } catch (...) {
    --FDepth;
    throw;
  }
  --FDepth;
  TDocumentState after = FContainer().CaptureState();
  if (after == before) return false;
  FStack.push(new TDocumentChange(*this, text, std::move(before), beforeRows, std::move(after), FView.Positions()));
  return true;
}

void TDocumentUndo::Restore(const TDocumentState& state, const TListPositions& positions) {
  FContainer().RestoreState(state);
  FView.Show(positions);
}

}  // namespace corvane
