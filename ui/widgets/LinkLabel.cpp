/*
 * Shows rich text through QLabel while a second QTextDocument holds the same text for hit testing.
 * SetHtml fills both, and mouse presses and moves ask the document which link lies under the
 * pointer. The link colour is fitted at construction and again on each palette change from
 * outside.
 */
#include "ui/widgets/LinkLabel.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QMouseEvent>

#include "ui/widgets/Contrast.h"

namespace corvane {

TLinkLabel::TLinkLabel(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::RichText);
  setTextInteractionFlags(Qt::NoTextInteraction);
  // Without tracking, moves arrive only while a button is held, and the hand pointer would not
  // show on hovering.
  setMouseTracking(true);
  FLayout.setDocumentMargin(0);
  FitLinkColour();
}

void TLinkLabel::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  // The flag keeps out the change that FitLinkColour's own setPalette raises, which would
  // otherwise call it again from within.
  if (event->type() == QEvent::PaletteChange && !FFittingLinks) FitLinkColour();
}

void TLinkLabel::FitLinkColour() {
  // From the palette the label stands in: a dark one's link blue may be the light one's.
  const QPalette around = parentWidget() ? parentWidget()->palette() : QGuiApplication::palette();
  QPalette own = palette();
  const QColor link = Readable(around.color(QPalette::Link), own.color(backgroundRole()), own.color(foregroundRole()));
  if (own.color(QPalette::Link) == link) return;
  own.setColor(QPalette::Link, link);
  FFittingLinks = true;
  setPalette(own);
  FFittingLinks = false;
}

void TLinkLabel::SetHtml(const QString& html) {
  setText(html);
  // The copy needs the label's font, or its links would lie elsewhere than on screen; a font set
  // later takes effect here at the next SetHtml.
  FLayout.setDefaultFont(font());
  FLayout.setHtml(html);
  adjustSize();
}

QString TLinkLabel::AnchorAt(const QPoint& pos) const {
  const QRect area = contentsRect();
  // The text stands at the label's top left, unless it is aligned otherwise.
  const qreal slack = alignment() & Qt::AlignVCenter ? (area.height() - FLayout.size().height()) / 2 : 0;
  // With an area 30 high and text 16 high, centring leaves 7 above, so a press 10 below the area's
  // top is looked up at 3.
  const QPointF inDocument(pos.x() - area.left(), pos.y() - area.top() - slack);
  return FLayout.documentLayout()->anchorAt(inDocument);
}

void TLinkLabel::mousePressEvent(QMouseEvent* event) {
  const QString anchor = AnchorAt(event->position().toPoint());
  if (!anchor.isEmpty() && OnAnchorClick) OnAnchorClick(anchor);
  // Accepted on a link or not, so the press does not go on to the parent.
  event->accept();
}

void TLinkLabel::mouseMoveEvent(QMouseEvent* event) {
  setCursor(AnchorAt(event->position().toPoint()).isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
  QLabel::mouseMoveEvent(event);
}

}  // namespace corvane
