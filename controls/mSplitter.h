// A bar the user drags to move the boundary between other controls of its parent.
// During the drag only a ghost band is drawn over the parent; at the release the
// splitter moves itself and reports the end of the move.
#pragma once

#include <QRect>
#include <QWidget>
#include <functional>

namespace corvane {

enum class TSplitDirection { sdVertical, sdHorizontal };

class TmSplitter : public QWidget {
  Q_OBJECT

 public:
  explicit TmSplitter(QWidget* parent = nullptr);

  int Min() const { return FMin; }
  void SetMin(int value) { FMin = value; }
  int Max() const { return FMax; }
  void SetMax(int value) { FMax = value; }
  TSplitDirection Direction() const { return FDirection; }
  void SetDirection(TSplitDirection value);

  std::function<void(bool& canMove)> OnStartMove;
  std::function<void(int& left, int& top)> OnMove;
  std::function<void()> OnEndMove;
  std::function<void()> OnPaint;

  bool Dragging() const { return FDragging; }
  // Where the ghost was drawn last, in the parent's coordinates.
  QRect GhostRect() const { return FGhostRect; }
  // Keeps a proposed rectangle within Min and Max of the parent's client area.
  QRect ClampToParent(QRect rect) const;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void DrawGhost(const QRect& rect);
  void EraseGhost();
  void EndDrag(bool move);

  int FMin = 0, FMax = 0;
  TSplitDirection FDirection = TSplitDirection::sdHorizontal;
  bool FDragging = false;
  QPoint FDownPos;
  QRect FGhostRect, FStartRect;
  QWidget* FGhost = nullptr;  // the dotted band, over the parent's other controls
};

// The program's own split pointers: up-and-down and left-and-right arrows.
QCursor SplitCursor(TSplitDirection direction);

}  // namespace corvane
