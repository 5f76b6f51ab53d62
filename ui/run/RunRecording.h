// A window run kept in the run history: recorded as begun before the tool starts
// (so that ExifTool can list its failed and unchanged files into the run's own
// files), and as ended with the output the console kept.
#pragma once

#include <QString>

#include "app/RunHistory.h"
#include "exec/CapturedRun.h"

namespace corvane {

class TRecordedRun {
 public:
  // Records the launch as begun and puts the report arguments into it. A null
  // history, or one that cannot be used, records nothing and leaves the launch alone.
  TRecordedRun(TRunHistory* history, TLaunch& launch, const QString& what, const QString& toolVersion = QString());
  qint64 Id() const { return FId; }
  // The tool's output, read from the run's spool up to the history's budget; note
  // says what the record cannot hold.
  void Finish(const TRunOutcome& outcome, bool started, const TOutputSpool* spool, const QString& note = QString());

 private:
  TRunHistory* FHistory;
  qint64 FId = 0;
};

}  // namespace corvane
