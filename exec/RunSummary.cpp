#include "exec/RunSummary.h"

namespace corvane {

namespace {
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

QString ClosingLines(const TRunOutcome& outcome, const TProgressParser& output) {
  QStringList lines;
  if (outcome.Stopped) {
    lines << "Program stopped.";
    if (output.SawProgress()) {
      // A progress line names a file as it begins: the one before it is the last done.
      QString stopped = QString("Stopped after %1 of %2 files.").arg(output.Index() - 1).arg(output.Total());
      if (!output.File().isEmpty())
        stopped += QString(" File %1 (%2) had begun.").arg(output.Index()).arg(output.File());
      lines << stopped;
    }
  } else {
    lines << "Program finished.";
    if (outcome.ExitCode != 0) {
      QString exit = QString("Exit code %1.").arg(outcome.ExitCode);
      const QString meaning = ExitCodeMeaning(outcome.ExitCode);
      if (!meaning.isEmpty()) exit += " " + meaning;
      lines << exit;
    }
  }
  QStringList problems;
  if (output.ErrorLines() > 0) problems << Count(output.ErrorLines(), "error");
  if (output.WarningLines() > 0) problems << Count(output.WarningLines(), "warning");
  if (!problems.isEmpty()) lines << problems.join(" and ") + " (F8 goes to the next one).";
  return lines.join('\n');
}

}  // namespace corvane
