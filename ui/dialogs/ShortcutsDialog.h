// Help > Keyboard Shortcuts: every command that has a key, menu by menu, read from
// the commands themselves so that the page never disagrees with the keys.
#pragma once

#include <QDialog>
#include <QList>

class QMenu;
class QTableWidget;

namespace corvane {

class TShortcutsDialog : public QDialog {
  Q_OBJECT

 public:
  // A command whose caption changes as it goes (Undo names the step it takes back)
  // carries the name the page shows in this property.
  static constexpr const char* kNameProperty = "shortcutsName";

  // The menus' commands with their keys, then the keys that work inside the lists.
  TShortcutsDialog(const QList<QMenu*>& menus, QWidget* parent);
  QTableWidget* Table() const { return tblShortcuts; }

 private:
  QTableWidget* tblShortcuts;
};

}  // namespace corvane
