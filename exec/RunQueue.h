// Runs asked for while a run goes wait their turn instead of starting inside it, so
// that one tool's output is never cut by another's.
#pragma once

#include <QObject>
#include <deque>
#include <functional>

namespace corvane {

class TRunQueue {
 public:
  using TRun = std::function<void()>;

  // Starts the run now when none goes; otherwise queues it and returns false. What
  // the run does before its tool starts (a question, a preview) is part of its turn:
  // nothing that waits starts until the run has returned.
  bool Request(TRun run);
  // Whether a run goes (its turn, or between Started and Ended).
  bool Busy() const { return FBusy || FInTurn > 0; }
  // How many runs wait.
  qsizetype Waiting() const { return static_cast<qsizetype>(FWaiting.size()); }
  // Called by a run as it starts and as it ends; the end starts the next waiting
  // run once control is back in the event loop, so the ended run can finish first.
  void Started() { FBusy = true; }
  void Ended();
  // Forgets every waiting run (Stop, closing the window).
  void Clear() { FWaiting.clear(); }

 private:
  void ScheduleNext();
  void Take(const TRun& run);

  bool FBusy = false;
  int FInTurn = 0;  // runs whose turn goes on (one, and any a turn runs at once)
  std::deque<TRun> FWaiting;
  // Owns the queued call, so none arrives after the queue is gone.
  QObject FContext;
};

}  // namespace corvane
