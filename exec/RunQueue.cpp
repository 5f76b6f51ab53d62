#include "exec/RunQueue.h"

#include <QTimer>

namespace corvane {

bool TRunQueue::Request(TRun run) {
  if (Busy()) {
    FWaiting.push_back(std::move(run));
    return false;
  }
  Take(run);
  return true;
}

void TRunQueue::Take(const TRun& run) {
  ++FInTurn;
  try {
    run();
  } catch (...) {
    --FInTurn;
    throw;
  }
  --FInTurn;
  // A run that did not start (or ran plainly) leaves the way free for the next.
  if (!Busy()) ScheduleNext();
}

void TRunQueue::Ended() {
  FBusy = false;
  if (!Busy()) ScheduleNext();
}

void TRunQueue::ScheduleNext() {
  if (FWaiting.empty()) return;
  QTimer::singleShot(0, &FContext, [this] {
    if (Busy() || FWaiting.empty()) return;
    TRun next = std::move(FWaiting.front());
    FWaiting.pop_front();
    Take(next);
  });
}

}  // namespace corvane
