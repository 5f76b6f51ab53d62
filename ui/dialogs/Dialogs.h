// Every dialog, message box and picker of the window goes through this seam, so
// that tests can answer them without a screen.
#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>

class QDialog;
class QMenu;
class QPoint;
class QWidget;

namespace corvane {

class IDialogs {
 public:
  virtual ~IDialogs() = default;
  // Runs a modal dialog and returns its result.
  virtual int ExecDialog(QDialog& dialog) = 0;
  virtual QMessageBox::StandardButton MessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                                 const QString& text, QMessageBox::StandardButtons buttons) = 0;
  // A question with buttons of its own; the index of the one pressed, -1 when the
  // box was closed without one. The last button is the one Escape presses.
  virtual int Choose(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
                     const QStringList& buttons) = 0;
  // The system's open-file dialog; true and the chosen path when confirmed.
  virtual bool OpenFile(QWidget* parent, QString& path, const QString& filter) = 0;
  // The system's open-file dialog for existing files, several at once; `folder` is
  // where it opens. True and the chosen files when confirmed.
  virtual bool OpenFiles(QWidget* parent, const QString& folder, QStringList& files) = 0;
  // The system's save-file dialog, asking before it replaces a file. path holds the
  // proposed name and receives the chosen one; filters are separated by ";;", the
  // first offered first, and its extension is added to a name typed without one.
  virtual bool SaveFile(QWidget* parent, QString& path, const QString& filter) = 0;
  // Shows a popup menu at a screen position.
  virtual void PopupMenu(QMenu& menu, const QPoint& at) = 0;
};

class TSystemDialogs : public IDialogs {
 public:
  int ExecDialog(QDialog& dialog) override;
  QMessageBox::StandardButton MessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                         const QString& text, QMessageBox::StandardButtons buttons) override;
  int Choose(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
             const QStringList& buttons) override;
  bool OpenFile(QWidget* parent, QString& path, const QString& filter) override;
  bool OpenFiles(QWidget* parent, const QString& folder, QStringList& files) override;
  bool SaveFile(QWidget* parent, QString& path, const QString& filter) override;
  void PopupMenu(QMenu& menu, const QPoint& at) override;
};

}  // namespace corvane
