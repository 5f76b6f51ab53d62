/*
 * Builds commands as QActions parented to the given owner and gathers them into menus, where a
 * null entry becomes a separator; a caption's access-key marks can be stripped for use elsewhere.
 */
#include "ui/widgets/Actions.h"

#include <QAction>
#include <QMenu>

#include "ui/widgets/ActionImages.h"

namespace corvane {

QAction* MakeAction(QObject* owner, const char* name, const QString& caption, const QString& hint, int image,
                    std::function<void()> handler) {
  auto* action = new QAction(caption, owner);
  action->setObjectName(name);
  if (!hint.isEmpty()) action->setToolTip(hint);
  if (image >= 0) action->setIcon(ActionImage(image));
  // With the owner as context, the connection ends when either the owner or the action is
  // destroyed, so the captured pointer is valid whenever the handler runs.
  if (handler)
    QObject::connect(action, &QAction::triggered, owner, [action, handler = std::move(handler)] {
      if (action->isEnabled()) handler();
    });
  return action;
}

QString PlainCaption(const QString& caption) {
  QString plain;
  plain.reserve(caption.size());
  for (qsizetype i = 0; i < caption.size(); ++i) {
    // Steps past an "&" and copies whatever follows: "&Run" gives "Run", "A && B" gives "A & B",
    // and a lone "&" at the end is dropped.
    if (caption[i] == u'&' && ++i == caption.size()) break;
    plain += caption[i];
  }
  return plain;
}

void AddToMenu(QMenu* menu, std::initializer_list<QAction*> items) {
  for (QAction* item : items) {
    if (item)
      menu->addAction(item);
    else
      menu->addSeparator();
  }
}

QMenu* MakeMenu(QWidget* parent, const char* name, const QString& title, std::initializer_list<QAction*> items) {
  auto* menu = new QMenu(title, parent);
  menu->setObjectName(name);
  AddToMenu(menu, items);
  return menu;
}

}  // namespace corvane
