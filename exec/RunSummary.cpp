/*
 * Builds the closing text of a run from its outcome, the parsed progress and the spool that kept
 * the output. ClosingLines collects whole sentences in a list, first for a stopped or a finished
 * run, then for what applies to both: lost output and the counts of errors and warnings. Nothing
 * is kept between calls.
 */
#include "exec/RunSummary.h"

#include <QCoreApplication>

namespace corvane {

QString ExitCodeMeaning(int exitCode) {
  // 0 falls to the default as well; ClosingLines takes the empty text as "no meaning known" and
  // then shows the bare code.
  switch (exitCode) {
    case 1:
      return QCoreApplication::translate("RunSummary", "An error happened.");
    case 2:
      return QCoreApplication::translate("RunSummary", "No file matched the condition.");
    default:
      return {};
  }
}

QString OutputCutText(const TOutputSpool& spool) {
  const TOutputSpool::TFailure failure = spool.Failure();
  return QCoreApplication::translate("RunSummary",
                                     "[The output is cut short from byte %1 on: it could not be kept (%2). The tool "
                                     "goes on.]")
      .arg(failure.At)
      .arg(failure.Reason);
}

QString ClosingLines(const TRunOutcome& outcome, const TProgressParser& output, const TOutputSpool* spool) {
  QStringList lines;
  // A stopped run never shows its exit code; only the other branch looks at it.
  if (outcome.Stopped) {
    lines << QCoreApplication::translate("RunSummary", "Program stopped.");
    // A ready account of the stop takes the place of the one worked out from the progress lines.
    if (!outcome.StoppedHow.isEmpty()) {
      lines << outcome.StoppedHow;
    } else if (output.SawProgress()) {
      // A progress line names a file as it begins: the one before it is the last done.
      const int total = static_cast<int>(output.Total());
      // With Index() at 5 and a total of 12 this reads "Stopped after 4 of 12 files." The total
      // goes in as %n, so that a translation can choose its plural by it; arg() fills %1
      // afterwards.
      const QString stopped =
          QCoreApplication::translate("RunSummary", "Stopped after %1 of %n files.", nullptr, total).arg(output.Index() - 1);
      // ExifTool finishes the file in hand on SIGINT: that one may be written too.
      if (output.File().isEmpty())
        lines << stopped;
      else if (outcome.Killed)
        lines << QCoreApplication::translate("RunSummary", "%1 File %2 (%3) had begun.")
                     .arg(stopped)
                     .arg(output.Index())
                     .arg(output.File());
      else
        lines << QCoreApplication::translate("RunSummary",
                                             "%1 File %2 (%3) had begun and is either written whole or left as it was.")
                     .arg(stopped)
                     .arg(output.Index())
                     .arg(output.File());
    }
    if (outcome.Killed) {
      // The files named by the outcome come first, then the file in hand by the progress lines,
      // and failing both a general phrase.
      QString file = outcome.HalfWritten.join(", ");
      if (file.isEmpty() && output.SawProgress() && !output.File().isEmpty()) file = output.File();
      // The file is filled in last, since a later arg() would also replace a "%1" inside its name.
      // Whole seconds are shown: 10000 ms gives 10.
      lines << QCoreApplication::translate("RunSummary",
                                           "The tool showed no sign of work for %1 s after Stop and was killed: a "
                                           "file may be left half-written: %2.")
                   .arg(outcome.GraceMs / 1000)
                   .arg(file.isEmpty() ? QCoreApplication::translate("RunSummary", "one of the files of this run") : file);
    }
    for (const QString& path : outcome.PutBack)
      lines << QCoreApplication::translate("RunSummary", "Put back as it was from its backup after the stop: %1").arg(path);
    for (const QString& left : outcome.LeftTemporaryFiles)
      lines << QCoreApplication::translate("RunSummary", "Left behind by the stopped run (Corvane deleted nothing): %1")
                   .arg(left);
  } else {
    lines << QCoreApplication::translate("RunSummary", "Program finished.");
    if (outcome.ExitCode != 0) {
      const QString exit = QCoreApplication::translate("RunSummary", "Exit code %1.").arg(outcome.ExitCode);
      const QString meaning = ExitCodeMeaning(outcome.ExitCode);
      // Code 1 gives "Exit code 1. An error happened.", code 5 only "Exit code 5."
      lines << (meaning.isEmpty() ? exit : exit + u' ' + meaning);
    }
  }
  // The spool is optional: null leaves this line out.
  if (spool && spool->Failed())
    lines << QCoreApplication::translate("RunSummary",
                                         "The output is incomplete: only its first %1 bytes could be kept (%2).")
                 .arg(spool->Failure().At)
                 .arg(spool->Failure().Reason);
  // Each count on its own, so that each language finds its own words and plurals.
  const int errors = output.ErrorLines(), warnings = output.WarningLines();
  // One has a text of its own, so the singular is right even where no translation is loaded to
  // supply plural forms.
  const QString errorLines = errors == 1 ? QCoreApplication::translate("RunSummary", "1 error line") : QCoreApplication::translate("RunSummary", "%n error lines", nullptr, errors);
  const QString warningLines = warnings == 1 ? QCoreApplication::translate("RunSummary", "1 warning line") : QCoreApplication::translate("RunSummary", "%n warning lines", nullptr, warnings);
  if (errors > 0 && warnings > 0)
    lines << QCoreApplication::translate("RunSummary", "%1 and %2 (F8 goes to the next one).").arg(errorLines, warningLines);
  else if (errors > 0 || warnings > 0)
    lines << QCoreApplication::translate("RunSummary", "%1 (F8 goes to the next one).").arg(errors > 0 ? errorLines : warningLines);
  // Joined rather than ended with breaks, so the caller adds the last one if it needs it.
  return lines.join('\n');
}

}  // namespace corvane
