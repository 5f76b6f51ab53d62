#include "ui/widgets/ToolRow.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>
#include <algorithm>

namespace corvane {

namespace {
class TTightToolButton : public QToolButton {
 public:
  using QToolButton::QToolButton;
  // Qt pads a caption with a blank on either side; a tight row can spare them
  // without the caption being cut short.
  QSize sizeHint() const override {
    QSize size = QToolButton::sizeHint();
    if (toolButtonStyle() != Qt::ToolButtonIconOnly) size.rwidth() -= 2 * fontMetrics().horizontalAdvance(' ');
    return size;
  }

 protected:
  // A flat button shows no focus of its own in most styles: the keyboard's place is
  // drawn around it in the highlight colour.
  void paintEvent(QPaintEvent* event) override {
    QToolButton::paintEvent(event);
    if (!hasFocus()) return;
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
  }
};
}  // namespace

TToolRow::TToolRow(QWidget* parent) : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addStretch();
}

QToolButton* TToolRow::AddButton(QAction* action, bool caption, int givesWay) {
  QFont small = font();
  small.setPixelSize(11);
  auto* b = new TTightToolButton(this);
  b->setDefaultAction(action);
  b->setAutoRaise(true);
  b->setToolButtonStyle(caption ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
  b->setIconSize(QSize(16, 16));
  b->setFont(small);
  // Tab reaches the buttons; a click leaves the focus where it was.
  b->setFocusPolicy(Qt::TabFocus);
  auto* row = static_cast<QHBoxLayout*>(layout());
  row->insertWidget(row->count() - 1, b);  // before the stretch
  FButtons.push_back(b);
  if (caption) FCaptioned.push_back({b, givesWay});
  return b;
}

void TToolRow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FitCaptions();
}

void TToolRow::FitCaptions() {
  // Starts with all captions shown, so that a row made wider gets them back.
  for (const TCaptioned& c : FCaptioned) c.Button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  auto needed = [this] {
    int sum = 0;
    for (QToolButton* b : FButtons) sum += b->sizeHint().width();
    return sum;
  };
  // Each pass strips the highest rank still captioned: with ranks 0, 2 and 2, both 2s go first,
  // and the 0 only if the row is still too wide. The loop ends when no rank of 0 or more is left,
  // so a negative rank keeps its caption.
  while (needed() > width()) {
    int rank = -1;
    for (const TCaptioned& c : FCaptioned)
      if (c.Button->toolButtonStyle() != Qt::ToolButtonIconOnly) rank = std::max(rank, c.GivesWay);
    if (rank < 0) break;
    for (const TCaptioned& c : FCaptioned)
      if (c.GivesWay == rank) c.Button->setToolButtonStyle(Qt::ToolButtonIconOnly);
  }
  layout()->activate();
}

}  // namespace corvane
