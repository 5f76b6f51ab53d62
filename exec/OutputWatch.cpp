#include "exec/OutputWatch.h"

#include <QElapsedTimer>

#include "exec/RunSummary.h"

namespace corvane {

namespace {
constexpr qint64 kBlock = 1 << 20;
// Reading is cheap (a search for line breaks), but a tool can write hundreds of
// megabytes: a tick stops after this long and the next one goes on.
constexpr qint64 kBudgetMs = 8;
}  // namespace

TOutputWatch::TOutputWatch(IConsole& console) : FConsole(console) {
  connect(&FTimer, &QTimer::timeout, this, [this] { Poll(); });
}

void TOutputWatch::AppendText(const QString& text) { FConsole.AppendText(text); }

void TOutputWatch::BeginToolOutput(std::shared_ptr<TOutputSpool> spool) {
  FSpool = spool;
  FPosition = 0;
  FToldCut = false;
  FTimer.start(kPollMs);
  if (OnBegin) OnBegin(spool);
  FConsole.BeginToolOutput(std::move(spool));
}

void TOutputWatch::EndToolOutput(const TOutputSpool& spool) {
  if (FSpool.get() == &spool) {
    FTimer.stop();
    Poll(true);
    FParser.Finish();
  }
  FConsole.EndToolOutput(spool);
}

void TOutputWatch::Poll(bool all) {
  if (!FSpool) return;
  QElapsedTimer clock;
  clock.start();
  const qint64 end = FSpool->End();
  while (FPosition < end && (all || clock.elapsed() < kBudgetMs)) {
    const qint64 before = FPosition;
    FSpool->Visit(FPosition, kBlock, [this](TToolStream stream, QByteArrayView bytes) { FParser.Feed(bytes, stream); });
    if (FPosition == before) break;
  }
  if (FSpool->Failed() && !FToldCut) {
    FToldCut = true;
    FConsole.AppendText("\n" + OutputCutText(*FSpool) + "\n");
  }
}

}  // namespace corvane
