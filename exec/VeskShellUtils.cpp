/*
 * Hands addresses and local paths to the desktop, and wraps Qt's folder dialog so that cancelling
 * it yields an empty path.
 */
#include "exec/VeskShellUtils.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QUrl>

namespace corvane {

bool ShellOpen(const QString& target) {
  // A plain path goes through fromLocalFile, since QUrl would take the drive letter of "C:/x" for
  // a scheme.
  const QUrl url = target.contains(u"://") || target.startsWith(u"mailto:")
                       ? QUrl(target)
                       : QUrl::fromLocalFile(target);
  return QDesktopServices::openUrl(url);
}

bool BrowseForFolder(QWidget* owner, QString& path, const QString& title) {
  const QString start = path;  // where the picker opens; empty for its own choice
  path.clear();
  const QString chosen = QFileDialog::getExistingDirectory(owner, title, start, QFileDialog::ShowDirsOnly);
  if (chosen.isEmpty()) return false;
  path = QDir::toNativeSeparators(chosen);
  return true;
}

}  // namespace corvane
