// A one-line rich-text label whose links act on the press of any mouse button, with
// the hand pointer over links only, in a link colour that reads on the palette.
#pragma once

#include <QLabel>
#include <QTextDocument>
#include <functional>

namespace corvane {

class TLinkLabel : public QLabel {
  Q_OBJECT

 public:
  explicit TLinkLabel(QWidget* parent = nullptr);
  void SetHtml(const QString& html);
  // The link target at a point of the label, or empty text.
  QString AnchorAt(const QPoint& pos) const;

  std::function<void(const QString& anchor)> OnAnchorClick;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void FitLinkColour();
  QTextDocument FLayout;  // the same text, laid out to find what lies under the pointer
  bool FFittingLinks = false;
};

}  // namespace corvane
