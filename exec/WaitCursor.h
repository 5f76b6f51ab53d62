// The wait cursor over the program while a run or a check holds the window's thread.
#pragma once

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

namespace corvane {

// Only where there is a screen: runs without the window have no cursor to set.
class TWaitCursor {
 public:
  TWaitCursor() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
      QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
      FActive = true;
    }
  }
  ~TWaitCursor() {
    if (FActive) QGuiApplication::restoreOverrideCursor();
  }
  TWaitCursor(const TWaitCursor&) = delete;
  TWaitCursor& operator=(const TWaitCursor&) = delete;

 private:
  bool FActive = false;
};

}  // namespace corvane
