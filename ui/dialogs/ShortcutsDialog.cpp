#include "ui/dialogs/ShortcutsDialog.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QVBoxLayout>

namespace corvane {

namespace {
QString Plain(QString caption) {
  caption.remove(QRegularExpression("&(?!&)"));
  return caption.replace("&&", "&");
}

void AddRow(QTableWidget& table, const QString& where, const QString& command, const QString& keys) {
  const int row = table.rowCount();
  table.insertRow(row);
  table.setItem(row, 0, new QTableWidgetItem(keys));
  table.setItem(row, 1, new QTableWidgetItem(command));
  table.setItem(row, 2, new QTableWidgetItem(where));
}

void AddMenu(QTableWidget& table, const QString& where, const QMenu& menu) {
  for (const QAction* action : menu.actions()) {
    if (action->menu()) {
      AddMenu(table, where + " > " + Plain(action->menu()->title()), *action->menu());
    } else if (!action->isSeparator() && !action->shortcut().isEmpty()) {
      const QVariant name = action->property(TShortcutsDialog::kNameProperty);
      AddRow(table, where, name.isValid() ? name.toString() : Plain(action->text()),
             action->shortcut().toString(QKeySequence::NativeText));
    }
  }
}
}  // namespace

TShortcutsDialog::TShortcutsDialog(const QList<QMenu*>& menus, QWidget* parent) : QDialog(parent) {
  setObjectName("frmShortcuts");
  setWindowTitle("Keyboard Shortcuts");
  tblShortcuts = new QTableWidget(0, 3, this);
  tblShortcuts->setObjectName("tblShortcuts");
  tblShortcuts->setHorizontalHeaderLabels({"Keys", "Command", "Where"});
  tblShortcuts->verticalHeader()->hide();
  tblShortcuts->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tblShortcuts->setSelectionBehavior(QAbstractItemView::SelectRows);
  for (const QMenu* menu : menus) AddMenu(*tblShortcuts, Plain(menu->title()) + " menu", *menu);
  const QString list = "In a list";
  AddRow(*tblShortcuts, list, "Add the set; in the selection, remove it; in the presets, load it", "Enter");
  AddRow(*tblShortcuts, list, "Delete the set or preset; in the selection, remove the set", "Del");
  AddRow(*tblShortcuts, list, "Move the entry up or down", "Ctrl+Up, Ctrl+Down");
  AddRow(*tblShortcuts, list, "Edit the set", "F2");
  AddRow(*tblShortcuts, list, "The row's menu", "Menu, Shift+F10");
  AddRow(*tblShortcuts, "Filter box", "Clear the filter", "Esc");
  AddRow(*tblShortcuts, "Filter box", "Go on to the narrowed list", "Down, Enter");
  AddRow(*tblShortcuts, "Window", "Move to the next control (tool buttons too)", "Tab, Shift+Tab");
  // Every column in view: the commands wrap, the rows are as high as their text.
  tblShortcuts->setWordWrap(true);
  QHeaderView* columns = tblShortcuts->horizontalHeader();
  columns->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  columns->setSectionResizeMode(1, QHeaderView::Stretch);
  columns->setSectionResizeMode(2, QHeaderView::ResizeToContents);
  tblShortcuts->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  buttons->button(QDialogButtonBox::Close)->setObjectName("butClose");
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tblShortcuts);
  layout->addWidget(buttons);
  resize(620, 480);
}

}  // namespace corvane
