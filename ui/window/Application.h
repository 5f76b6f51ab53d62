// Program entry helpers and the application's top-level error handler.
#pragma once

#include <QApplication>
#include <QIcon>
#include <QPalette>
#include <string>

namespace corvane {

class IDialogs;

// The first argument names the sets file when its extension (from the last full
// stop after the last path separator) is exactly ".sets", letter case counting.
std::string SetsFileFromArguments(const QStringList& arguments);
// The same from the program's own argument bytes, so that a name that is not valid
// UTF-8 keeps its bytes (outside Windows, where the bytes are the name).
std::string SetsFileFromArguments(int argc, char** argv);

// The program's icon, drawn from the same picture the desktop entry installs.
QIcon ProgramIcon();

// A dark palette for desktops that give the program none (CORVANE_PALETTE=dark).
QPalette DarkPalette();
// The style that goes with it: Fusion, whose check box frame is drawn from the
// window's colour and all but vanishes on a dark one, with a frame that shows.
QStyle* DarkStyle();

// Names the application and gives every window the program's icon. Shows "Unable
// to write to %s" and "List index out of bounds (%d)" (and any other error that
// escapes an event handler) in a message box instead of ending.
class TApplication : public QApplication {
  Q_OBJECT

 public:
  TApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
  // Where the message box goes; not owned.
  IDialogs* Dialogs = nullptr;
};

}  // namespace corvane
