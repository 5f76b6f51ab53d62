/*
 * Turns the results of a run into the short text that the user reads. ClosingLines gathers its
 * sentences in a list and joins them at the end: how the run ended, then output that could not be
 * kept, then the error and warning counts from the progress parser. OutputCutText words a spool's
 * failure on its own.
 */
#include "exec/RunSummary.h"

namespace corvane {

namespace {
// Adds the plural by number: 1 gives "1 error line", 3 gives "3 error lines".
QString Count(int n, const char* what) { return QString("%1 %2 line%3").arg(n).arg(what).arg(n == 1 ? "" : "s"); }
}  // namespace

QString ExitCodeMeaning(int exitCode) {
  switch (exitCode) {
    case 1:
      return "An error happened.";
    case 2:
      return "No file matched the condition.";
    default:
      return {};
  }
}

QString OutputCutText(const TOutputSpool& spool) {
  const TOutputSpool::TFailure failure = spool.Failure();
  return QString("[The output is cut short from byte %1 on: it could not be kept (%2). The tool goes on.]")
      .arg(failure.At)
      .arg(failure.Reason);
}

QString ClosingLines(const TRunOutcome& outcome, const TProgressParser& output, const TOutputSpool* spool) {
  QStringList lines;
  if (outcome.Stopped) {
    lines << "Program stopped.";
    // Before the first progress line Index is 0, and the subtraction below would give -1. After
    // "[3/10]" the text says that 2 of 10 files were done and names file 3. The name and the
    // ending go into one arg call, so a "%3" inside a file name is not replaced.
    if (output.SawProgress()) {
      // A progress line names a file as it begins: the one before it is the last done.
      QString stopped = QString("Stopped after %1 of %2 files.").arg(output.Index() - 1).arg(output.Total());
      // ExifTool finishes the file in hand on SIGINT: that one may be written too.
      if (!output.File().isEmpty())
        stopped += QString(" File %1 (%2) had begun%3.")
                       .arg(output.Index())
                       .arg(output.File(), outcome.Killed ? QString() : QString(" and is either written whole or "
                                                                                 "left as it was"));
      lines << stopped;
    }
    if (outcome.Killed) {
      // The files listed in the outcome come first; without them the file of the last progress
      // line stands in, and general words when that is missing too.
      QString file = outcome.HalfWritten.join(", ");
      if (file.isEmpty() && output.SawProgress() && !output.File().isEmpty()) file = output.File();
      lines << QString("The tool showed no sign of work for %1 s after Stop and was killed: a file may be left "
                       "half-written: %2.")
                   .arg(outcome.GraceMs / 1000)
                   .arg(file.isEmpty() ? QString("one of the files of this run") : file);
    }
    for (const QString& left : outcome.LeftTemporaryFiles)
      lines << "Left behind by the stopped run (Corvane deleted nothing): " + left;
  } else {
    lines << "Program finished.";
    if (outcome.ExitCode != 0) {
      QString exit = QString("Exit code %1.").arg(outcome.ExitCode);
      const QString meaning = ExitCodeMeaning(outcome.ExitCode);
      if (!meaning.isEmpty()) exit += " " + meaning;
      lines << exit;
    }
  }
  if (spool && spool->Failed())
    lines << QString("The output is incomplete: only its first %1 bytes could be kept (%2).")
                 .arg(spool->Failure().At)
                 .arg(spool->Failure().Reason);
  QStringList problems;
  if (output.ErrorLines() > 0) problems << Count(output.ErrorLines(), "error");
  if (output.WarningLines() > 0) problems << Count(output.WarningLines(), "warning");
  if (!problems.isEmpty()) lines << problems.join(" and ") + " (F8 goes to the next one).";
  return lines.join('\n');
}

}  // namespace corvane
