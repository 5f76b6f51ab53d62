/*
 * Answers the program's requests for dialogs, messages and menus with real Qt ones, each blocking
 * until the user is done. The file choosers return false on cancel and then leave the caller's
 * path or list as it was. OpenFile and SaveFile also read that path first, to decide where the
 * dialog starts.
 */
#include "ui/dialogs/Dialogs.h"

#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QRegularExpression>
#include <QPushButton>

namespace corvane {

namespace {
// A folder opens the dialog there with no name filled in; a file is preselected.
void PlaceDialog(QFileDialog& dialog, const QString& path) {
  // Leaves the dialog at the folder it picks by itself.
  if (path.isEmpty()) return;
  if (QFileInfo(path).isDir())
    dialog.setDirectory(path);
  else
    dialog.selectFile(path);
}
}  // namespace

int TSystemDialogs::ExecDialog(QDialog& dialog) { return dialog.exec(); }

QMessageBox::StandardButton TSystemDialogs::MessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                                       const QString& text, QMessageBox::StandardButtons buttons) {
  QMessageBox box(icon, title, text, buttons, parent);
  // Only standard buttons are added, so exec returns the value of the one pressed.
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

bool TSystemDialogs::OpenFiles(QWidget* parent, const QString& folder, QStringList& files) {
  QFileDialog dialog(parent);
  dialog.setFileMode(QFileDialog::ExistingFiles);
  dialog.setDirectory(folder);
  // An empty selection counts as a cancel, so true means at least one file.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  files = dialog.selectedFiles();
  return true;
}

bool TSystemDialogs::OpenFile(QWidget* parent, QString& path, const QString& filter) {
  QFileDialog dialog(parent);
  // AnyFile also accepts a name that does not exist yet, so the caller cannot take the file's
  // existence for granted.
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter(filter);
  dialog.setOption(QFileDialog::ReadOnly, false);
  PlaceDialog(dialog, path);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  path = dialog.selectedFiles().first();
  return true;
}

int TSystemDialogs::Choose(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
                           const QStringList& buttons) {
  QMessageBox box(icon, title, text, QMessageBox::NoButton, parent);
  QList<QAbstractButton*> made;
  // The last button alone gets the reject role, which makes it the answer to Escape or closing the
  // box. With Save, Discard, Cancel the result is 0, 1 or 2, and Escape gives 2. An empty list
  // gives -1.
  for (qsizetype i = 0; i < buttons.size(); ++i)
    made << box.addButton(buttons[i], i + 1 == buttons.size() ? QMessageBox::RejectRole : QMessageBox::AcceptRole);
  if (!made.isEmpty()) box.setDefaultButton(static_cast<QPushButton*>(made.first()));
  box.exec();
  return static_cast<int>(made.indexOf(box.clickedButton()));
}

bool TSystemDialogs::SaveFile(QWidget* parent, QString& path, const QString& filter) {
  QFileDialog dialog(parent);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter(filter);
  // Takes the first extension of a filter: "CSV files (*.csv)" gives "csv", while "All files (*)"
  // gives none.
  auto suffixOf = [](const QString& nameFilter) {
    static const QRegularExpression pattern(QStringLiteral("\\*\\.(\\w+)"));
    const QRegularExpressionMatch m = pattern.match(nameFilter);
    return m.hasMatch() ? m.captured(1) : QString();
  };
  dialog.setDefaultSuffix(suffixOf(filter.section(";;", 0, 0)));
  // The default suffix is added to a name typed without one, so it has to follow the chosen
  // filter: "table" becomes table.json once the JSON filter is picked.
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                   [&](const QString& chosen) { dialog.setDefaultSuffix(suffixOf(chosen)); });
  PlaceDialog(dialog, path);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  path = dialog.selectedFiles().first();
  return true;
}

void TSystemDialogs::PopupMenu(QMenu& menu, const QPoint& at) { menu.exec(at); }

}  // namespace corvane
