// Seeing before writing: Preview Changes shows what the selection would do to each
// file, and a run that would rewrite many files asks first.
#pragma once

#include <QObject>
#include <QString>

class QAction;
class QWidget;

namespace corvane {

class IDialogs;
class IRunConsole;
class IShell;
class TProgramOptions;
class TRunController;
struct TLaunch;
struct TRunTarget;

class TChangePreview : public QObject {
  Q_OBJECT

 public:
  TChangePreview(TRunController& runs, TProgramOptions& options, IRunConsole& console, IDialogs& dialogs,
                 IShell& shell, QWidget* window);

  // Previews the selection on what it would run on; from the table, Run runs that.
  void PreviewOn(const TRunTarget& target);
  // The check before a run writes to many files; true when it may go. The key names
  // the selection, whose "don't ask again" is kept; ofPreset, that a stored preset
  // holds exactly these sets.
  bool MayRun(const TLaunch& launch, const QString& selectionKey, bool ofPreset);

  // On the files of the last run, else on files chosen now; on a folder chosen now.
  QAction *actPreviewChanges, *actPreviewChangesInFolder;

 private:
  void PreviewChanges();
  void PreviewInFolder();
  // Shows what the launch would change; true when the user then chose Run.
  bool ShowPreview(const TLaunch& launch);

  TRunController& FRuns;
  TProgramOptions& FOptions;
  IRunConsole& FConsole;
  IDialogs& FDialogs;
  IShell& FShell;
  QWidget* FWindow;
};

}  // namespace corvane
