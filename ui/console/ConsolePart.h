// The console and what belongs to it: the tool's output as it arrives, finding
// text and problem lines, keeping the last run's output, and the run's progress in
// the status area.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QRect>
#include <QTimer>
#include <memory>

class QAction;
class QMenu;
class QTabBar;
class QWidget;

namespace corvane {

class IDialogs;
class TConsoleBox;
class TConsoleFind;
class TOutputSpool;
class TProgramOptions;
class TResultsView;
class TRunProgress;

class TConsolePart : public QObject {
  Q_OBJECT

 public:
  TConsolePart(IDialogs& dialogs, TProgramOptions& options, QWidget* client);

  TConsoleBox* Box() const { return FBox; }
  TRunProgress* Progress() const { return FProgress; }
  TConsoleFind* Find() const { return FFind; }
  TResultsView* Results() const { return FResults; }
  // Lays the console (and the Results tab, when a run gave one) out in area.
  void Place(const QRect& area);
  // The next run's table shows the columns chosen for this selection.
  void SetResultsKey(const QString& key) { FResultsKey = key; }
  // The run has ended: the table takes the rest of its output.
  void RunEnds();
  QMenu* Menu() const { return FMenu; }
  // What the tool printed in the latest run, whole (null before any run).
  std::shared_ptr<TOutputSpool> LastToolOutput() const;

  // Empties the console for a run.
  void Clear();
  // Replaces the console's text, as previews do; the last run's output stays kept,
  // and the console's menu says so.
  void ShowPreview(const QString& text);
  // A run's output begins; with the progress switch that Corvane added, its
  // progress lines are no part of the output that is kept.
  void ToolOutputBegins(const std::shared_ptr<TOutputSpool>& spool, bool progressSwitch);
  void UpdateActions();

  QAction *actConsoleFind, *actConsoleFindNext, *actConsoleFindPrevious, *actConsoleNextProblem,
      *actConsolePreviousProblem, *actConsoleSaveOutput, *actConsoleCopyOutput;

 private:
  void FindAgain(bool backward);
  void SaveOutput();
  void CopyOutput();
  void ContextMenu(const QPoint& at);
  // Reads what the run's spool gained into the table, within a time budget unless
  // all is asked for.
  void FollowResults(bool all);
  void ShowTab(int tab);

  IDialogs& FDialogs;
  TConsoleBox* FBox;
  TRunProgress* FProgress;
  TConsoleFind* FFind;
  QMenu* FMenu;
  bool FPreviewOverOutput = false;
  // The latest run whose output has the progress lines that Corvane asked for.
  std::weak_ptr<TOutputSpool> FProgressSpool;

  TProgramOptions& FOptions;
  QTabBar* FTabs;
  // Where the console stood when the Results tab covered it.
  bool FConsoleAtEnd = true;
  int FConsoleScroll = 0;
  TResultsView* FResults;
  QRect FArea;
  // The run whose standard output the table follows, and how far.
  std::shared_ptr<TOutputSpool> FResultsSpool;
  qint64 FResultsAt = 0;
  QByteArray FHead;  // standard output until its format shows
  bool FFormatKnown = false;
  QTimer FResultsTimer;
  QString FResultsKey;
};

}  // namespace corvane
