// The status area's view of a run going on: how far, for how long, how long to go.
#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <vector>

class QLabel;
class QProgressBar;

namespace corvane {

class TProgressParser;

// Reads the run's progress whenever the console shows more of its output, so the
// two agree, and on a timer of its own for the clock; never per line of output, so
// a fast tool is not held up by redrawing. Runs started during a run nest: the
// innermost one is shown, and the outer one again when it ends.
class TRunProgress : public QWidget {
  Q_OBJECT

 public:
  explicit TRunProgress(QWidget* parent = nullptr);

  // Shows the run that reads into parser (which outlives the run) from now on;
  // readNow, when given, brings the parser up to the run's output before each look.
  void Begin(const TProgressParser* parser, std::function<void()> readNow = {});
  void End(const TProgressParser* parser);
  // Reads the innermost run's state now (the console calls it as it shows output).
  void Refresh();

  // How many runs wait for the running one; shown beside the bar, never in the
  // console, where it would cut the tool's line.
  void SetWaiting(qsizetype runs);
  QString WaitingText() const;

  // "N of TOTAL files", or empty while the run shows no progress lines.
  QString ProgressText() const;
  QString TimeText() const;
  QProgressBar* Bar() const { return FBar; }

  static QString FormatDuration(qint64 ms);
  // Time left after done of total files took elapsedMs; -1 while nothing is done.
  static qint64 EstimateLeftMs(qint64 elapsedMs, qint64 done, qint64 total);

  static constexpr int kRefreshMs = 250;

 private:
  struct TRun {
    const TProgressParser* Parser;
    std::function<void()> ReadNow;
    QElapsedTimer Clock;
  };
  std::vector<TRun> FRuns;
  QProgressBar* FBar;
  QLabel* FTime;
  QLabel* FWaiting;
  QTimer FTimer;
};

}  // namespace corvane
