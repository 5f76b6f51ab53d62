// A window run kept in the run history: readied before the tool starts (so that
// ExifTool can list its failed and unchanged files into the run's own files), and
// recorded at its end, with the output the console kept, in one write. A run that
// lasts is recorded as begun after a moment as well, so that it is in the history
// while it runs, and stays there should Corvane end during it.
#pragma once

#include <QString>
#include <QTimer>

#include "app/RunHistory.h"
#include "exec/CapturedRun.h"

namespace corvane {

class TRecordedRun {
 public:
  // Readies the record and puts the report arguments into the launch. A null
  // history, or one that cannot be used, records nothing and leaves the launch alone.
  TRecordedRun(TRunHistory* history, TLaunch& launch, const QString& what, const QString& toolVersion = QString());
  qint64 Id() const { return FId; }
  static constexpr int kBeginAfterMs = 1000;
  // The tool's output, read from the run's spool up to the history's budget; note
  // says what the record cannot hold.
  void Finish(const TRunOutcome& outcome, bool started, const TOutputSpool* spool, const QString& note = QString());

 private:
  TRunHistory* FHistory;
  TRunRecord FRecord;
  qint64 FId = 0;
  QTimer FBegin;
};

}  // namespace corvane
