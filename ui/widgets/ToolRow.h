// A row of tool buttons, sized to their content, that never cuts a caption short.
#pragma once

#include <QWidget>
#include <vector>

class QAction;
class QToolButton;

namespace corvane {

class TToolRow : public QWidget {
 public:
  explicit TToolRow(QWidget* parent);
  // A button showing its action; with `caption` its text stands beside the image
  // while the row has room. When the row is too narrow, captions give way in
  // order of `givesWay`, highest first, and buttons that share a value give way
  // together; the hint still names them.
  QToolButton* AddButton(QAction* action, bool caption = true, int givesWay = 0);
  // In the order they stand, which is the order Tab takes them in.
  const std::vector<QToolButton*>& Buttons() const { return FButtons; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void FitCaptions();
  struct TCaptioned {
    QToolButton* Button;
    int GivesWay;
  };
  std::vector<QToolButton*> FButtons;
  std::vector<TCaptioned> FCaptioned;
};

}  // namespace corvane
