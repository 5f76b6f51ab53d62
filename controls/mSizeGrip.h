// A square for a window's bottom-right corner: a press of any mouse button starts
// the system's resizing of the window from that corner.
#pragma once

#include <QWidget>

namespace corvane {

class TmSizeGrip : public QWidget {
  Q_OBJECT

 public:
  explicit TmSizeGrip(QWidget* parent = nullptr);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace corvane
