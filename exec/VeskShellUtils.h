// Opening addresses through the desktop, and the folder picker.
#pragma once

#include <QString>

class QWidget;

namespace corvane {

// True when the desktop accepted the request; does not wait for the browser.
bool ShellOpen(const QString& target);

// The system's folder picker, folders only, none preselected. True when the user
// chose a folder; path then holds it, otherwise path is empty.
// Opens in `path` when it names a folder; the chosen folder comes back in it.
bool BrowseForFolder(QWidget* owner, QString& path, const QString& title);

// The two as one replaceable service, so that tests can answer them.
class IShell {
 public:
  virtual ~IShell() = default;
  virtual bool ShellOpen(const QString& target) = 0;
  virtual bool BrowseForFolder(QWidget* owner, QString& path, const QString& title) = 0;
};

class TSystemShell : public IShell {
 public:
  bool ShellOpen(const QString& target) override { return corvane::ShellOpen(target); }
  bool BrowseForFolder(QWidget* owner, QString& path, const QString& title) override {
    return corvane::BrowseForFolder(owner, path, title);
  }
};

}  // namespace corvane
