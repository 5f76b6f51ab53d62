// The one way the window makes its commands and menus.
#pragma once

#include <QString>
#include <functional>
#include <initializer_list>

class QAction;
class QMenu;
class QObject;
class QWidget;

namespace corvane {

// A command named for the keyboard and for tests, with its hint and one of the
// action images (-1 for none). The handler runs only while the command is enabled.
QAction* MakeAction(QObject* owner, const char* name, const QString& caption, const QString& hint = {}, int image = -1,
                    std::function<void()> handler = {});

// A caption as it reads outside a menu: without its access key's "&", and "&&" as
// the plain "&" it stands for.
QString PlainCaption(const QString& caption);

// Adds commands to a menu; a null entry is a separator.
void AddToMenu(QMenu* menu, std::initializer_list<QAction*> items);

// A menu of commands; a null entry is a separator.
QMenu* MakeMenu(QWidget* parent, const char* name, const QString& title, std::initializer_list<QAction*> items);

}  // namespace corvane
