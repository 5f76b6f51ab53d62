/*
 * Shows rich text and finds its links itself: QLabel draws the text, while FLayout holds the same
 * HTML in the same font to tell which anchor lies under the pointer. Text must be set through
 * SetHtml, or the two would differ.
 */
#include "ui/widgets/LinkLabel.h"

#include <QAbstractTextDocumentLayout>
#include <QMouseEvent>

namespace corvane {

TLinkLabel::TLinkLabel(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::RichText);
  setTextInteractionFlags(Qt::NoTextInteraction);
  // Without tracking, move events arrive only while a button is held, and the pointer would not
  // change on hovering.
  setMouseTracking(true);
  FLayout.setDocumentMargin(0);
}

void TLinkLabel::SetHtml(const QString& html) {
  setText(html);
  FLayout.setDefaultFont(font());
  FLayout.setHtml(html);
  adjustSize();
}

QString TLinkLabel::AnchorAt(const QPoint& pos) const {
  const QRect area = contentsRect();
  // The text stands at the label's top left, unless it is aligned otherwise.
  const qreal slack = alignment() & Qt::AlignVCenter ? (area.height() - FLayout.size().height()) / 2 : 0;
  const QPointF inDocument(pos.x() - area.left(), pos.y() - area.top() - slack);
  return FLayout.documentLayout()->anchorAt(inDocument);
}

void TLinkLabel::mousePressEvent(QMouseEvent* event) {
  const QString anchor = AnchorAt(event->position().toPoint());
  if (!anchor.isEmpty() && OnAnchorClick) OnAnchorClick(anchor);
  event->accept();
}

void TLinkLabel::mouseMoveEvent(QMouseEvent* event) {
  setCursor(AnchorAt(event->position().toPoint()).isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
  QLabel::mouseMoveEvent(event);
}

}  // namespace corvane
