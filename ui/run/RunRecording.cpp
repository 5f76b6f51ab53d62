#include "ui/run/RunRecording.h"

namespace corvane {

TRecordedRun::TRecordedRun(TRunHistory* history, TLaunch& launch, const QString& what, const QString& toolVersion)
    : FHistory(history) {
  if (!FHistory) return;
  FRecord.Source = "window";
  FRecord.What = what;
  FRecord.Tool = launch.Program;
  FRecord.ToolVersion = toolVersion;
  // The names are kept on their own: a run again puts them after the line once more.
  FRecord.ParametersText = launch.ParameterLine;
  FRecord.Arguments = launch.Arguments;
  FRecord.Names = launch.Names;
  if (!FHistory->Prepare(FRecord)) {
    FHistory = nullptr;
    return;
  }
  launch.Arguments = TRunHistory::ReportArguments(FRecord) + launch.Arguments;
  // Fires only while a captured run turns the event loop; a quick run ends first.
  FBegin.setSingleShot(true);
  QObject::connect(&FBegin, &QTimer::timeout, [this] { FId = FHistory->Begin(FRecord); });
  FBegin.start(kBeginAfterMs);
}

void TRecordedRun::Finish(const TRunOutcome& outcome, bool started, const TOutputSpool* spool, const QString& note) {
  if (!FHistory) return;
  FBegin.stop();
  std::unique_ptr<TOutputKeeper> keeper;
  if (spool && spool->End() > 0) {
    keeper = FHistory->OutputFor(FRecord);
    // The keeper keeps the beginning and the end; the middle of a long output is
    // skipped here rather than read, unless it may name files the run moved.
    const qint64 budget = FHistory->Limits().OutputPerRun;
    qint64 position = 0;
    auto take = [&](qint64 upTo) {
      while (position < upTo) {
        const QList<TSpoolPiece> pieces = spool->Read(position, 256 * 1024);
        if (pieces.isEmpty()) break;
        for (const TSpoolPiece& piece : pieces) {
          keeper->Append(piece.Bytes);
          if (piece.Stream == TToolStream::Output) keeper->ScanForMoves(piece.Bytes);
        }
      }
    };
    const qint64 end = spool->End();
    if (end > 2 * budget && !keeper->Moves()) {
      take(budget);
      const qint64 tail = spool->BoundaryBefore(end - budget);
      keeper->Skip(tail - position);
      position = std::max(position, tail);
    }
    take(end);
    keeper->SetTotal(spool->Size());
    keeper->Close();
  }
  const int exitCode = started ? outcome.ExitCode : -1;
  if (FId > 0)
    FHistory->Finish(FId, exitCode, outcome.Stopped, keeper.get(), note);
  else
    FId = FHistory->Record(FRecord, exitCode, outcome.Stopped, keeper.get(), note);
}

}  // namespace corvane
