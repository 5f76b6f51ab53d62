// Small things every part of the window says or reads the same way.
#pragma once

#include <QString>
#include <string>

namespace corvane {

inline QString Q(const std::string& text) { return QString::fromStdString(text); }

// The filters of the file dialogs.
inline const QString kSetsFilter = QStringLiteral("Sets files (*.sets);;All files (*)");
inline const QString kArgumentFilter = QStringLiteral("Argument files (*.args *.txt);;All files (*)");

// A save went through but could not keep what it wrote over.
inline QString NoBackupText(const QString& path, const std::string& backupPath, const std::string& problem) {
  return QString("%1 is saved, but no backup of the previous version could be kept as %2: %3.")
      .arg(path, Q(backupPath), Q(problem));
}

}  // namespace corvane
