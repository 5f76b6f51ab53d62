// What a run runs on: a folder chosen, files chosen or dropped, or the same ones
// again.
#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

class QAction;
class QMimeData;
class QWidget;

namespace corvane {

class IDialogs;
class IShell;
class TProgramOptions;
class TRunController;

struct TRunTarget {
  enum TKind { Nothing, Folder, Files } Kind = Nothing;
  // Files and folders as the file system holds them.
  QList<QByteArray> Names;
  // The folder as the picker gave it, to tell a name that the picker changed.
  QString Picked;
};

class TRunTargets : public QObject {
  Q_OBJECT

 public:
  TRunTargets(TRunController& runs, TProgramOptions& options, IDialogs& dialogs, IShell& shell, QWidget* window);

  // Files and folders dropped on the window; names as the file system holds them.
  void DropFiles(const QStringList& paths);
  // With preview, shows what the run would change in them instead.
  void DropNames(const QList<QByteArray>& names, bool preview = false);
  static QList<QByteArray> DroppedNames(const QMimeData& data);

  // What the last run ran on; Nothing before the first.
  const TRunTarget& Last() const { return FLast; }
  // Makes the target the one Run Again and Preview Changes take next.
  void Remember(const TRunTarget& target);
  // On the last run's files or folder, or on files the user chooses before the first.
  void RunOnLastOrChoose();
  // Where the pickers open: the last folder used, while it is still there.
  QString LastFolder() const;

  QAction *actRunBrowseFolder, *actRunChooseFiles, *actRunAgain;
  // The folder the last Browse Folder & Run chose.
  QString BrowseFolder;

 private:
  void Browse();
  void ChooseFiles();
  // Runs the selection on the target, which Run Again then repeats.
  void RunOn(const TRunTarget& target, const QString& header);

  TRunController& FRuns;
  TProgramOptions& FOptions;
  IDialogs& FDialogs;
  IShell& FShell;
  QWidget* FWindow;
  TRunTarget FLast;
};

}  // namespace corvane
