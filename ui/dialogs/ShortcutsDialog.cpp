/*
 * Fills a table with keys, commands and the places where they work, once, while the dialog is
 * constructed. The menus are walked first, submenus included, and the rows written out by hand for
 * lists, filter box and window follow. The table is a snapshot: a shortcut changed while the
 * dialog is open does not show in it.
 */
#include "ui/dialogs/ShortcutsDialog.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ui/widgets/Actions.h"

namespace corvane {

namespace {
// The parameters run from place to keys, but the columns run the other way: keys, command, place.
// The row count taken before the insertion is the new row's index, so rows stay in the order of
// the calls. The table owns the items.
void AddRow(QTableWidget& table, const QString& where, const QString& command, const QString& keys) {
  const int row = table.rowCount();
  table.insertRow(row);
  table.setItem(row, 0, new QTableWidgetItem(keys));
  table.setItem(row, 1, new QTableWidgetItem(command));
  table.setItem(row, 2, new QTableWidgetItem(where));
}

// Calls itself for a submenu with the path so far in front, as in "File menu > Recent", to
// whatever depth the menus have. An entry that opens a submenu gets no row of its own, and neither
// does a command without a key.
void AddMenu(QTableWidget& table, const QString& where, const QMenu& menu) {
  for (const QAction* action : menu.actions()) {
    if (action->menu()) {
      AddMenu(table, TShortcutsDialog::tr("%1 > %2", "a menu and its submenu").arg(where, PlainCaption(action->menu()->title())),
              *action->menu());
    } else if (!action->isSeparator() && !action->shortcut().isEmpty()) {
      // The property is invalid on an action that never set it, and the caption without its key
      // mark then serves. Undo needs it: its caption may read "Undo Delete Preset" at the moment
      // the page opens.
      const QVariant name = action->property(TShortcutsDialog::kNameProperty);
      AddRow(table, where, name.isValid() ? name.toString() : PlainCaption(action->text()),
             action->shortcut().toString(QKeySequence::NativeText));
    }
  }
}
}  // namespace

TShortcutsDialog::TShortcutsDialog(const QList<QMenu*>& menus, QWidget* parent) : QDialog(parent) {
  setObjectName("frmShortcuts");
  setWindowTitle(tr("Keyboard Shortcuts"));
  tblShortcuts = new QTableWidget(0, 3, this);
  tblShortcuts->setObjectName("tblShortcuts");
  tblShortcuts->setHorizontalHeaderLabels({tr("Keys"), tr("Command"), tr("Where")});
  tblShortcuts->verticalHeader()->hide();
  tblShortcuts->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tblShortcuts->setSelectionBehavior(QAbstractItemView::SelectRows);
  for (const QMenu* menu : menus) AddMenu(*tblShortcuts, tr("%1 menu").arg(PlainCaption(menu->title())), *menu);
  const QString list = tr("In a list");
  AddRow(*tblShortcuts, list, tr("Add the set; in the selection, remove it; in the presets, load it"),
         tr("Enter", "a key"));
  AddRow(*tblShortcuts, list, tr("Delete the set or preset; in the selection, remove the set"), tr("Del", "a key"));
  AddRow(*tblShortcuts, list, tr("Move the entry up or down"), tr("Ctrl+Up, Ctrl+Down", "keys"));
  AddRow(*tblShortcuts, list, tr("Edit the set"), "F2");
  AddRow(*tblShortcuts, list, tr("The row's menu"), tr("Menu, Shift+F10", "keys"));
  const QString filter = tr("Filter box");
  AddRow(*tblShortcuts, filter, tr("Clear the filter"), tr("Esc", "a key"));
  AddRow(*tblShortcuts, filter, tr("Go on to the narrowed list"), tr("Down, Enter", "keys"));
  AddRow(*tblShortcuts, tr("Window"), tr("Move to the next control (tool buttons too)"), tr("Tab, Shift+Tab", "keys"));
  // Every column in view: the commands wrap, the rows are as high as their text.
  tblShortcuts->setWordWrap(true);
  QHeaderView* columns = tblShortcuts->horizontalHeader();
  columns->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  columns->setSectionResizeMode(1, QHeaderView::Stretch);
  columns->setSectionResizeMode(2, QHeaderView::ResizeToContents);
  tblShortcuts->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  buttons->button(QDialogButtonBox::Close)->setObjectName("butClose");
  // Close has the reject role in a button box, so its click arrives as rejected and ends the
  // dialog just as Escape does.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tblShortcuts);
  layout->addWidget(buttons);
  resize(620, 480);
}

}  // namespace corvane
