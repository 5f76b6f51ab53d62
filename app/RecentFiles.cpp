/*
 * Compares paths by the file they lead to and keeps a newest-first list without repeats, where
 * adding a path first removes its old entry.
 */
#include "app/RecentFiles.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace corvane {

namespace {

QString Absolute(const std::string& path) {
  return QDir::cleanPath(QFileInfo(QString::fromStdString(path)).absoluteFilePath());
}

}  // namespace

bool SameFilePath(const std::string& a, const std::string& b) {
  const QFileInfo fa(QString::fromStdString(a)), fb(QString::fromStdString(b));
  const QString ca = fa.canonicalFilePath(), cb = fb.canonicalFilePath();
  // canonicalFilePath is empty for a file that does not exist, so unless both exist the cleaned
  // absolute paths are compared as text.
  if (!ca.isEmpty() && !cb.isEmpty()) return ca == cb;
#ifdef Q_OS_WIN
  return Absolute(a).compare(Absolute(b), Qt::CaseInsensitive) == 0;
#else
  return Absolute(a) == Absolute(b);
#endif
}

void AddRecentFile(std::vector<std::string>& list, const std::string& path, int max) {
  if (path.empty() || path.find_first_of("\r\n") != std::string::npos) return;
  RemoveRecentFile(list, path);
  list.insert(list.begin(), QDir::toNativeSeparators(Absolute(path)).toStdString());
  // A negative max sets no limit; a max of 0 leaves the list empty.
  if (max >= 0 && list.size() > static_cast<size_t>(max)) list.resize(static_cast<size_t>(max));
}

void RemoveRecentFile(std::vector<std::string>& list, const std::string& path) {
  std::erase_if(list, [&](const std::string& entry) { return SameFilePath(entry, path); });
}

}  // namespace corvane
