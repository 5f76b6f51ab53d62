// Small things every part of the window says or reads the same way.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <string>

#include "platform/SafeFile.h"

namespace corvane {

inline QString Q(const std::string& text) { return QString::fromStdString(text); }

// The filters of the file dialogs; asked for each time, so that they are in the
// language of the moment.
inline QString SetsFilter() { return QCoreApplication::translate("UiText", "Sets files (*.sets);;All files (*)"); }
inline QString ArgumentFilter() {
  return QCoreApplication::translate("UiText", "Argument files (*.args *.txt);;All files (*)");
}

// "Unable to write to %s", in the user's language.
inline QString WriteErrorText(const EWriteError& error) {
  return QCoreApplication::translate("UiText", "Unable to write to %1").arg(Q(error.Path()));
}

// A save went through but could not keep what it wrote over.
inline QString NoBackupText(const QString& path, const std::string& backupPath, const std::string& problem) {
  return QCoreApplication::translate("UiText", "%1 is saved, but no backup of the previous version could be kept as %2: %3.")
      .arg(path, Q(backupPath), Q(problem));
}

}  // namespace corvane
