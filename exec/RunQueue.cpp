#include "exec/RunQueue.h"

#include <QTimer>

namespace corvane {

bool TRunQueue::Request(TRun run) {
  if (FBusy) {
    FWaiting.push_back(std::move(run));
    return false;
  }
  run();
  return true;
}

void TRunQueue::Ended() {
  FBusy = false;
  ScheduleNext();
}

void TRunQueue::ScheduleNext() {
  if (FWaiting.empty()) return;
  QTimer::singleShot(0, &FContext, [this] {
    if (FBusy || FWaiting.empty()) return;
    TRun next = std::move(FWaiting.front());
    FWaiting.pop_front();
    next();
    // A run that did not start (or ran plainly) leaves the way free for the next.
    if (!FBusy) ScheduleNext();
  });
}

}  // namespace corvane
