/*
 * Lets the user drag a bar while the bar itself stays put until the release. A press asks
 * OnStartMove for leave and records the starting geometry; moves clamp the position, let OnMove
 * alter it and show it as a ghost band; the release, through EndDrag, puts the splitter where the
 * ghost was. FGhostRect carries the result from one step to the next, so it is reset when a drag
 * starts. The direction names the axis of travel: sdHorizontal moves along x.
 */
#include "controls/mSplitter.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace corvane {

namespace {

// A dotted band of the ghost's thickness, transparent to the mouse.
class TGhost : public QWidget {
 public:
  explicit TGhost(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Leaves the gaps between the dots unpainted, so the controls below show through.
    setAttribute(Qt::WA_NoSystemBackground);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    QPen pen(Qt::black, 1, Qt::DotLine);
    p.setPen(pen);
    for (int i = 0; i < 4; ++i) {
      if (width() > height())
        p.drawLine(0, i, width(), i);
      else
        p.drawLine(i, 0, i, height());
    }
  }
};

// 32 x 32, black arrows with a white outline.
QPixmap SplitPixmap(bool vertical) {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  QPainterPath path;
  if (vertical) {  // a bar with arrows up and down; hot spot (16, 15)
    path.addRect(8, 14, 17, 3);
    path.moveTo(16, 4), path.lineTo(21, 10), path.lineTo(11, 10), path.closeSubpath();
    path.moveTo(16, 26), path.lineTo(21, 20), path.lineTo(11, 20), path.closeSubpath();
    path.addRect(15, 10, 3, 4), path.addRect(15, 17, 3, 3);
  } else {  // a line with arrows left and right; hot spot (14, 16)
    path.addRect(13, 8, 3, 17);
    path.moveTo(3, 16), path.lineTo(9, 11), path.lineTo(9, 21), path.closeSubpath();
    path.moveTo(25, 16), path.lineTo(19, 11), path.lineTo(19, 21), path.closeSubpath();
    path.addRect(9, 15, 4, 3), path.addRect(16, 15, 3, 3);
  }
  // The pen straddles the outline; the fill then covers its inner half and leaves about one white
  // pixel outside.
  p.setPen(QPen(Qt::white, 2));
  p.drawPath(path);
  p.fillPath(path, Qt::black);
  return pixmap;
}

}  // namespace

QCursor SplitCursor(TSplitDirection direction) {
  return direction == TSplitDirection::sdVertical ? QCursor(SplitPixmap(true), 16, 15)
                                                  : QCursor(SplitPixmap(false), 14, 16);
}

TmSplitter::TmSplitter(QWidget* parent) : QWidget(parent) {
  resize(3, 200);
  setCursor(SplitCursor(FDirection));
}

void TmSplitter::SetDirection(TSplitDirection value) {
  if (value == FDirection) return;
  FDirection = value;
  setCursor(SplitCursor(value));
}

QRect TmSplitter::ClampToParent(QRect r) const {
  if (!parentWidget()) return r;
  const int w = parentWidget()->width(), h = parentWidget()->height();
  // FMax is a distance from the far edge, not a coordinate: in a parent 400 wide, with FMin 50,
  // FMax 100 and a width of 3, left ranges from 50 to 297.
  if (FDirection == TSplitDirection::sdHorizontal) {
    if (r.left() < FMin)
      r.moveLeft(FMin);
    else if (r.left() + width() > w - FMax)
      r.moveLeft(w - FMax - width());
  } else {
    if (r.top() < FMin)
      r.moveTop(FMin);
    else if (r.top() + height() > h - FMax)
      r.moveTop(h - FMax - height());
  }
  return r;
}

void TmSplitter::DrawGhost(const QRect& rect) {
  if (!parentWidget() || rect == FGhostRect) return;
  if (!FGhost) FGhost = new TGhost(parentWidget());
  // Four pixels at the leading edge, whatever the splitter's thickness.
  const QRect band = FDirection == TSplitDirection::sdVertical ? QRect(rect.left(), rect.top(), rect.width(), 4)
                                                               : QRect(rect.left(), rect.top(), 4, rect.height());
  FGhost->setGeometry(band);
  FGhost->raise();
  FGhost->show();
  // The whole proposed rectangle is kept, not the band, as EndDrag compares it with FStartRect.
  FGhostRect = rect;
}

void TmSplitter::EraseGhost() {
  if (FGhost) FGhost->hide();
}

void TmSplitter::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    if (FDragging) EndDrag(false);  // cancels: nothing moves
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  bool canMove = true;
  if (OnStartMove) OnStartMove(canMove);
  if (!canMove) return;
  FDragging = true;
  // Without the reset, a drag that starts where the last one ended would find its rectangle
  // already in FGhostRect, and DrawGhost would leave the ghost hidden.
  FGhostRect = QRect();
  FStartRect = geometry();
  FDownPos = event->position().toPoint();
  DrawGhost(FStartRect);
}

void TmSplitter::mouseMoveEvent(QMouseEvent* event) {
  if (!FDragging) return;
  const QPoint pos = event->position().toPoint();
  QRect proposed = geometry();
  // Positions are local to the splitter, which stays put during the drag: at x 100, pressed at 1
  // and now at 41, it is proposed at 140.
  if (FDirection == TSplitDirection::sdHorizontal)
    proposed.moveLeft(x() + pos.x() - FDownPos.x());
  else
    proposed.moveTop(y() + pos.y() - FDownPos.y());
  proposed = ClampToParent(proposed);
  int left = proposed.left(), top = proposed.top();
  if (OnMove) OnMove(left, top);
  DrawGhost(QRect(left, top, width(), height()));
}

void TmSplitter::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && FDragging) EndDrag(true);
}

// A cancelled drag, or one that ends where it began, moves nothing and does not call OnEndMove.
void TmSplitter::EndDrag(bool move) {
  FDragging = false;
  EraseGhost();
  if (!move || FGhostRect == FStartRect) return;
  if (FDirection == TSplitDirection::sdHorizontal)
    this->move(FGhostRect.left(), y());
  else
    this->move(x(), FGhostRect.top());
  if (OnEndMove) OnEndMove();
}

void TmSplitter::paintEvent(QPaintEvent*) {
  if (OnPaint) OnPaint();
}

}  // namespace corvane
