/*
 * Hands a mouse press to the window system as a resize, so no move or release is followed here,
 * and paints the style's own grip.
 */
#include "controls/mSizeGrip.h"

#include <QMouseEvent>
#include <QStyleOption>
#include <QStylePainter>
#include <QWindow>

namespace corvane {

TmSizeGrip::TmSizeGrip(QWidget* parent) : QWidget(parent) {
  setCursor(Qt::SizeFDiagCursor);
  resize(17, 17);
}

void TmSizeGrip::mousePressEvent(QMouseEvent* event) {
  event->accept();
  // Before the window has a native handle, the press is accepted but does nothing.
  if (QWindow* handle = window()->windowHandle()) handle->startSystemResize(Qt::BottomEdge | Qt::RightEdge);
}

void TmSizeGrip::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  painter.fillRect(rect(), palette().button());
  QStyleOptionSizeGrip option;
  option.initFrom(this);
  option.corner = Qt::BottomRightCorner;
  painter.drawControl(QStyle::CE_SizeGrip, option);
}

}  // namespace corvane
