#include "ui/console/RunProgress.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <algorithm>

#include "exec/ProgressParser.h"

namespace corvane {

TRunProgress::TRunProgress(QWidget* parent) : QWidget(parent) {
  setObjectName("RunProgress");
  // Drawn over the status line, which may reach under it in a narrow window.
  setAutoFillBackground(true);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
  FBar = new QProgressBar(this);
  FBar->setObjectName("pbRunProgress");
  FBar->setTextVisible(true);
  FTime = new QLabel(this);
  FTime->setObjectName("lblRunTime");
  FWaiting = new QLabel(this);
  FWaiting->setObjectName("lblRunsWaiting");
  FWaiting->hide();
  layout->addWidget(FBar, 1);
  layout->addWidget(FTime);
  layout->addWidget(FWaiting);
  hide();
  connect(&FTimer, &QTimer::timeout, this, &TRunProgress::Refresh);
}

void TRunProgress::Begin(const TProgressParser* parser, std::function<void()> readNow) {
  FRuns.push_back({parser, std::move(readNow), QElapsedTimer()});
  FRuns.back().Clock.start();
  Refresh();
  show();
  if (!isWindow()) raise();
  FTimer.start(kRefreshMs);
}

void TRunProgress::End(const TProgressParser* parser) {
  auto it = std::find_if(FRuns.begin(), FRuns.end(), [&](const TRun& r) { return r.Parser == parser; });
  if (it == FRuns.end()) return;
  // The bar keeps how far the run came: the last file counted is its last state.
  if (it + 1 == FRuns.end()) Refresh();
  FRuns.erase(it);
  if (FRuns.empty()) {
    FTimer.stop();
    hide();
  } else {
    Refresh();
  }
}

QString TRunProgress::FormatDuration(qint64 ms) {
  const qint64 s = std::max<qint64>(ms, 0) / 1000;
  if (s >= 3600) return QString("%1:%2:%3").arg(s / 3600).arg(s / 60 % 60, 2, 10, QChar('0')).arg(s % 60, 2, 10, QChar('0'));
  return QString("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QChar('0'));
}

qint64 TRunProgress::EstimateLeftMs(qint64 elapsedMs, qint64 done, qint64 total) {
  if (done < 1 || total < done) return -1;
  return elapsedMs * (total - done) / done;
}

QString TRunProgress::ProgressText() const {
  if (FRuns.empty() || !FRuns.back().Parser->SawProgress()) return {};
  const TProgressParser& p = *FRuns.back().Parser;
  return tr("%1 of %n files", nullptr, static_cast<int>(p.Total())).arg(p.Index());
}

QString TRunProgress::TimeText() const { return FTime->text(); }

void TRunProgress::SetWaiting(qsizetype runs) {
  FWaiting->setText(runs <= 0   ? QString()
                    : runs == 1 ? tr("1 more run waits; Stop cancels it.")
                                : tr("%n more runs wait; Stop cancels them.", nullptr, static_cast<int>(runs)));
  FWaiting->setVisible(runs > 0);
}

QString TRunProgress::WaitingText() const { return FWaiting->text(); }

void TRunProgress::Refresh() {
  if (FRuns.empty()) return;
  const TRun& run = FRuns.back();
  if (run.ReadNow) run.ReadNow();
  const TProgressParser& p = *run.Parser;
  const qint64 elapsed = run.Clock.elapsed();
  QString time = tr("%1 elapsed").arg(FormatDuration(elapsed));
  if (p.SawProgress()) {
    // The range is in files; a total beyond int is shown in proportion.
    const int scale = p.Total() > 1000000 ? 1000000 : static_cast<int>(p.Total());
    FBar->setRange(0, scale);
    FBar->setValue(static_cast<int>(p.Index() * scale / p.Total()));
    FBar->setFormat(ProgressText());
    FBar->setToolTip(p.File());
    // A progress line names a file as it begins, so the ones before it are done.
    const qint64 left = EstimateLeftMs(elapsed, p.Index() - 1, p.Total());
    time = left < 0 ? tr("%1 elapsed, estimating time left").arg(FormatDuration(elapsed))
                    : tr("%1 elapsed, about %2 left").arg(FormatDuration(elapsed), FormatDuration(left + 999));
  } else {
    // A busy indicator until the tool says how far it is, if it ever does.
    FBar->setRange(0, 0);
    FBar->setFormat(QString());
    FBar->setToolTip(QString());
  }
  FTime->setText(time);
}

}  // namespace corvane
