// The run commands: runs of the selection on nothing, a folder or dropped files,
// one at a time with the rest queued, the tool each run starts, the previews of
// what a run passes, and Stop.
#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "exec/CommandLine.h"
#include "exec/Placeholders.h"
#include "exec/ProgressParser.h"
#include "exec/RunQueue.h"

class QAction;
class QMenu;
class QMimeData;
class QWidget;

namespace corvane {

class IDialogs;
class IRunConsole;
class IShell;
class TChangePreview;
class TDocumentController;
class TKeptExifTool;
class THistoryView;
class TProgramOptions;
class TRunHistory;
class TRunTargets;
class TToolChoice;
struct TRunTarget;

class TRunController : public QObject {
  Q_OBJECT

 public:
  // historyFolder: the run history's folder; empty, the per-user one.
  TRunController(TDocumentController& doc, TProgramOptions& options, IRunConsole& console, IDialogs& dialogs,
                 IShell& shell, QWidget* window, const QString& historyFolder = QString());
  ~TRunController() override;

  // The ExifTool that captured runs keep running while the option is on.
  TKeptExifTool& KeptExifTool() { return *FKeptTool; }
  // What runs run on: folders and files chosen or dropped, and the same again.
  TRunTargets& Targets() { return *FTargets; }
  // What would change: the write preview and the check before mass writes.
  TChangePreview& ChangePreview() { return *FChangePreview; }
  // Runs the selection on the target, asking first for the values it needs.
  void RunOn(const TRunTarget& target, const QString& header);
  // Asks for the values the selection needs for this run.
  bool AskValues(TRunValues& values);
  // The launch of the selection on the target with the tool Run starts; false when
  // the user declined the tool. An empty Program: no tool is set up.
  bool ComposeLaunch(const TRunTarget& target, const TRunValues& values, TLaunch& launch);
  // Starts the run now, or queues it while another run takes its turn; the run's
  // own questions and previews are part of its turn.
  void RequestRun(const std::function<void()>& run);
  // Runs this very launch now, without asking again: within the turn of a run
  // already requested (the one previewed).
  void RunLaunch(const TLaunch& launch, const QString& header);
  // A run of the window's own that is no captured tool run (a preview): Stop reaches
  // it and other runs wait for it meanwhile.
  void OwnRunBegins();
  void OwnRunEnds();
  // The selection a run is of: the columns of its table, its remembered answers.
  QString SelectionKey() const;
  // The version the tool says, asked once for each tool file; empty when it names none.
  QString ToolVersion(const QString& tool);
  // The preset the presets list is on, -1 for none; a run of exactly its sets is
  // recorded as that preset.
  std::function<int()> CurrentPreset;
  // What a run of the selection is, for the history: "preset "NAME"" when the
  // selection is exactly a stored preset's sets, else "sets "A", "B"".
  QString SelectionWhat() const;
  // The stored preset whose sets the selection is exactly (the loaded one first); -1
  // for none.
  int SelectionPreset() const;
  // The selection's parameters split set by set, as Run passes them, with the values
  // typed for this run in place of its placeholders.
  TParameters SelectionParameters(const TRunValues& values = {}) const;
  // Stops every run and drops the queue for a window that closes; Unwound comes
  // when the last run has ended.
  void StopForClose();

  QAction *actRun, *actRunWithoutParams, *actPreviewParams, *actPreviewFullCmdLine, *actRunStop;
  // On: read runs that print neither JSON nor CSV get -j, so that they fill the table.
  QAction* actRunShowResults;
  // The run history's window: past runs, to run again or undo.
  QAction* actRunHistory;
  QMenu* pmnuRun;

 signals:
  void Unwound();

 private:
  void RunProgram(const TLaunch& launch, const QString& header);
  void RunWithoutParameters();
  void PreviewParameters();
  void PreviewFullCommandLine();
  void Stop();
  void ShowHistory();

  TDocumentController& FDoc;
  TProgramOptions& FOptions;
  IRunConsole& FConsole;
  IDialogs& FDialogs;
  IShell& FShell;
  QWidget* FWindow;
  std::unique_ptr<TKeptExifTool> FKeptTool;
  std::unique_ptr<TToolChoice> FToolChoice;
  TRunTargets* FTargets = nullptr;
  TChangePreview* FChangePreview = nullptr;
  std::unique_ptr<TRunHistory> FHistory;
  QPointer<THistoryView> FHistoryView;
  TRunQueue FRunQueue;
  int FRunDepth = 0;
  bool FClosePending = false;
  // The status area during runs of the window's own: their time, and the runs that
  // wait for them. It sees no progress lines.
  int FOwnRuns = 0;
  TProgressParser FOwnProgress;
};

}  // namespace corvane
