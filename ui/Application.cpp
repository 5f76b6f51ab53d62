/*
 * Finds a document named on the command line, and turns standard exceptions that escape an event
 * handler into a message box, so that they do not unwind through Qt's event loop.
 */
#include "ui/Application.h"

#include <exception>

#include "platform/ProgramFile.h"
#include "ui/Dialogs.h"

namespace corvane {

std::string SetsFileFromArguments(const QStringList& arguments) {
  if (arguments.size() < 2) return {};
  const std::string argument = arguments.at(1).toStdString();
  const std::string name = ExtractFileName(argument);
  // The last dot decides and case counts: "a.b.sets" is taken, "a.SETS" is not.
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos || name.substr(dot) != ".sets") return {};
  return argument;
}

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    if (Dialogs)
      Dialogs->MessageBox(activeWindow(), QMessageBox::Critical, applicationDisplayName(), error.what(),
                          QMessageBox::Ok);
    return false;
  }
}

}  // namespace corvane
