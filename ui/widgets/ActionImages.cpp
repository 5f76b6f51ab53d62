#include "ui/widgets/ActionImages.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <cmath>

namespace corvane {

namespace {
// Outlines and the plain black marks follow the palette, so that they stay
// visible on a dark one; the images' own colours stay as they are.
QColor Ink() { return QGuiApplication::palette().color(QPalette::WindowText); }
QColor Outline() {
  QColor ink = Ink();
  ink.setAlphaF(0.65f);
  return ink;
}

void Page(QPainter& p, QColor fill) {
  p.setPen(QPen(Outline(), 1));
  p.setBrush(fill);
  p.drawRect(3, 1, 9, 13);
}
void Plus(QPainter& p, int x, int y) {
  p.setPen(QPen(QColor(0, 140, 0), 2));
  p.drawLine(x - 3, y, x + 3, y);
  p.drawLine(x, y - 3, x, y + 3);
}
void Cross(QPainter& p, int x, int y) {
  p.setPen(QPen(QColor(200, 0, 0), 2));
  p.drawLine(x - 3, y - 3, x + 3, y + 3);
  p.drawLine(x - 3, y + 3, x + 3, y - 3);
}
void Triangle(QPainter& p, QPointF a, QPointF b, QPointF c, QColor color) {
  QPainterPath path;
  path.moveTo(a);
  path.lineTo(b);
  path.lineTo(c);
  path.closeSubpath();
  p.setPen(Qt::NoPen);
  p.fillPath(path, color);
}

// Draws image `index` on a 16 x 16 grid; the painter's scale makes it any size.
void Draw(QPainter& p, int index) {
  // Crisp edges at whole scales; smoothed ones at 150 % and the like.
  const qreal scale = p.deviceTransform().m11();
  p.setRenderHint(QPainter::Antialiasing, scale != std::floor(scale));
  const QColor paper(255, 255, 240), blue(40, 90, 200);
  switch (index) {
    case 0:  // new set
      Page(p, paper), Plus(p, 11, 11);
      break;
    case 1:  // duplicate
      p.setPen(Outline()), p.setBrush(paper), p.drawRect(1, 1, 8, 10), p.drawRect(6, 4, 8, 10);
      break;
    case 2:  // edit: a pencil over a page
      Page(p, paper);
      p.setPen(QPen(QColor(220, 150, 0), 3)), p.drawLine(5, 12, 13, 4);
      break;
    case 3:  // delete set
      Page(p, paper), Cross(p, 11, 11);
      break;
    case 4:  // clear: an empty list with a broom stroke
      p.setPen(Outline()), p.setBrush(QGuiApplication::palette().color(QPalette::Base)), p.drawRect(1, 2, 13, 11);
      p.setPen(QPen(QColor(200, 0, 0), 2)), p.drawLine(3, 12, 12, 3);
      break;
    case 5:  // run
      Triangle(p, {4, 2}, {13, 8}, {4, 14}, QColor(0, 150, 0));
      break;
    case 6:  // up
      Triangle(p, {8, 2}, {14, 10}, {2, 10}, blue), p.fillRect(6, 10, 4, 4, blue);
      break;
    case 7:  // down
      Triangle(p, {8, 14}, {14, 6}, {2, 6}, blue), p.fillRect(6, 2, 4, 4, blue);
      break;
    case 8:  // new preset: a star
      p.setPen(Qt::NoPen), p.setBrush(QColor(230, 180, 0));
      p.drawPolygon(QPolygon({QPoint(8, 1), QPoint(10, 6), QPoint(15, 6), QPoint(11, 9), QPoint(13, 14),
                              QPoint(8, 11), QPoint(3, 14), QPoint(5, 9), QPoint(1, 6), QPoint(6, 6)}));
      Plus(p, 12, 12);
      break;
    case 9:  // delete preset
      p.setPen(Qt::NoPen), p.setBrush(QColor(230, 180, 0));
      p.drawPolygon(QPolygon({QPoint(8, 1), QPoint(10, 6), QPoint(15, 6), QPoint(11, 9), QPoint(13, 14),
                              QPoint(8, 11), QPoint(3, 14), QPoint(5, 9), QPoint(1, 6), QPoint(6, 6)}));
      Cross(p, 12, 12);
      break;
    case 10:  // small black triangle pointing down
      Triangle(p, {4, 6}, {12, 6}, {8, 11}, Ink());
      break;
    case 11:  // stop: a square
      p.fillRect(3, 3, 10, 10, QColor(190, 0, 0));
      break;
    default:
      break;
  }
}

// Draws the image for the pixels it is shown on, so it stays sharp at any scale.
class TActionImageEngine : public QIconEngine {
 public:
  explicit TActionImageEngine(int index) : FIndex(index) {}
  QIconEngine* clone() const override { return new TActionImageEngine(FIndex); }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const qreal scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    painter->drawPixmap(rect, scaledPixmap(rect.size() * scale, mode, state, scale));
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return scaledPixmap(size, mode, state, 1.0);
  }
  // `size` is in device pixels, as QIcon asks for it.
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal scale) override {
    QPixmap pixmap(size);
    pixmap.setDevicePixelRatio(scale);
    pixmap.fill(Qt::transparent);
    {
      QPainter p(&pixmap);
      // The drawing is made on a 16 x 16 grid. The painter already maps the
      // pixmap's own pixel ratio, so only the rest of the way is scaled here.
      p.scale(pixmap.width() / scale / 16.0, pixmap.height() / scale / 16.0);
      Draw(p, FIndex);
    }
    if (mode == QIcon::Disabled && qobject_cast<QApplication*>(QCoreApplication::instance())) {
      QStyleOption option;
      option.palette = QGuiApplication::palette();
      return QApplication::style()->generatedIconPixmap(QIcon::Disabled, pixmap, &option);
    }
    return pixmap;
  }
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }

 private:
  int FIndex;
};
}  // namespace

QIcon ActionImage(int index) { return QIcon(new TActionImageEngine(index)); }

}  // namespace corvane
