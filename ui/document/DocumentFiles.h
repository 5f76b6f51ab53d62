// Another sets file in the window without a restart: File > Open..., Save As... and
// Recent Files. The lock, the caption and the undo history follow the document.
#pragma once

#include <QObject>
#include <QString>
#include <string>

#include "app/Document.h"

class QAction;
class QMenu;
class QWidget;

namespace corvane {

class IDialogs;
class TDocumentController;
class TProgramOptions;

class TDocumentFiles : public QObject {
  Q_OBJECT

 public:
  TDocumentFiles(TDocumentController& controller, TProgramOptions& options, std::string defaultSetsFile,
                 IDialogs& dialogs, QWidget* window);

  // The document a start without a command-line file opens.
  std::string StartSetsFile() const { return StartSetsFileOf(FOptions, FDefaultSetsFile); }
  static std::string StartSetsFileOf(const TProgramOptions& options, const std::string& defaultSetsFile);
  void RebuildRecentMenu();
  void OpenRecentFile(const QString& path);
  // Makes the sets file the window's document: the questions of opening it, then the
  // unsaved changes of the current one. False when the document stays as it was.
  bool SwitchDocument(const QString& path);
  // The save-file dialog for a sets file; a name without an extension gets ".sets".
  bool AskSetsFileName(QString& path);
  // Asks for a file name and saves the document as it, telling the user what went
  // wrong in messages with this caption. True when the document is saved.
  bool SaveAsOrTell(const QString& caption);
  // Writes the document to the file, which then is the document: its caption, its
  // lock and the recent files follow.
  TDocument::TSaveResult SaveDocumentAs(const QString& path);

  QAction *mnuFileOpen, *mnuFileSaveAs, *mnuFileRecentClear;
  QMenu* mnuFileRecent;

 private:
  void OpenClick();
  // Before the document gives way to `next`: its changes saved, or let go by the
  // user's word. False to keep it.
  bool SettleChanges(const QString& next);
  // The document now has another file: caption, recent files, the next start.
  void DocumentRenamed(const std::string& previous);

  TDocumentController& FController;
  TProgramOptions& FOptions;
  std::string FDefaultSetsFile;
  IDialogs& FDialogs;
  QWidget* FWindow;
};

}  // namespace corvane
