/*
 * Decides whether a launch is worth splitting among several ExifTool processes and, when it is,
 * runs the split as if it were one captured run. PlanParallelRun fills Listing only when the run
 * is to be split, and RunParallelCaptured turns down a plan without one. Output goes from the
 * processes into one spool, which the console is given before the first process starts and told to
 * close after the run has ended.
 */
#include "exec/ParallelCapture.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>

#include "exec/WaitCursor.h"

namespace corvane {

namespace {

// Whether saying why a run is not shared is worth a line: the run is big, or may be.
bool MayBeBig(const TLaunch& launch) {
  if (launch.Names.size() >= kParallelThreshold) return true;
  for (const QByteArray& name : launch.Names)
    if (QFileInfo(QFile::decodeName(name)).isDir()) return true;
  return false;
}

}  // namespace

// The checks go from cheap to costly: the worker count, the arguments alone, then the listing,
// which may start ExifTool.
TParallelPlan PlanParallelRun(const TLaunch& launch, int workers) {
  TParallelPlan plan;
  plan.Workers = workers;
  if (workers <= 1 || !launch.ErrorText.isEmpty()) return plan;
  QString why = WhyNotSplit(launch.Arguments);
  TFileListing listing;
  if (why.isEmpty()) {
    listing = ListFiles(launch);
    why = listing.ErrorText;
  }
  if (!why.isEmpty()) {
    if (MayBeBig(launch))
      plan.Note = QCoreApplication::translate("ParallelRun", "Running as one ExifTool process: %1.").arg(why) + '\n';
    return plan;
  }
  if (listing.Files.size() < kParallelThreshold) return plan;
  // Few files may make fewer pieces than workers; TParallelRun limits its processes the same way,
  // so the note gives the number it will try to start.
  plan.Workers = static_cast<int>(std::min<qsizetype>(workers, PieceSizes(listing.Files.size(), workers).size()));
  plan.Note = QCoreApplication::translate("ParallelRun", "%1 files shared among %2 ExifTool processes.")
                  .arg(listing.Files.size())
                  .arg(plan.Workers) +
              '\n';
  plan.Listing = std::move(listing);
  return plan;
}

bool RunParallelCaptured(const TLaunch& launch, TParallelPlan plan, IConsole& console, QString& errorText,
                         TRunOutcome* outcome) {
  errorText.clear();
  if (!plan.Listing) {
    errorText = QCoreApplication::translate("ParallelRun", "no files to share");
    return false;
  }
  const TWaitCursor cursor;
  const std::shared_ptr<TOutputSpool> spool = TOutputSpool::Create(errorText);
  if (!spool) return false;
  const QDateTime started = QDateTime::currentDateTime();
  TParallelRun run(launch.Program, std::move(*plan.Listing), plan.Workers);
  run.OnOutput = [&spool](TToolStream stream, const QByteArray& bytes) { spool->Append(bytes, stream); };
  console.BeginToolOutput(spool);
  if (!run.Start(errorText)) {
    console.EndToolOutput(*spool);
    return false;
  }
  {
    // The registration ends with this block, since its callback refers to run and has no use once
    // Wait returns.
    const TRunRegistration registration([&run](int graceMs) { run.Stop(graceMs); });
    run.Wait();
  }
  console.EndToolOutput(*spool);
  for (const QString& note : run.Notes()) console.AppendText("\n" + note);
  if (outcome) {
    outcome->ExitCode = run.ExitCode();
    outcome->Stopped = run.Stopped();
    outcome->Killed = run.Killed();
    outcome->GraceMs = kStopGraceMs;
    outcome->HalfWritten = run.HalfWritten();
    if (run.Stopped()) {
      outcome->StoppedHow = run.StopReport();
      outcome->LeftTemporaryFiles = FindLeftTemporaryFiles(launch, started);
    }
  }
  return true;
}

}  // namespace corvane
