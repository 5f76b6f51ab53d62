/*
 * Reads an argument list the way ExifTool would, without starting it, to tell whether the run may
 * write and what it would print. The tests for writing and for output formats go through
 * AnyOption, which steps over option values, so the -j in "-sep -j" is a separator and no request
 * for JSON. AddJsonOutput puts these tests together and, when none of them objects, changes the
 * launch in place. Its argument list, parameter text and command line have to change together.
 */
#include "exec/ToolArguments.h"

#include <QCoreApplication>
#include <algorithm>
#include <QRegularExpression>
#include <QSet>

#include "exec/CommandLine.h"

namespace corvane {

bool OptionTakesValue(const QString& arg) {
  // As ExifTool's own reader of -stay_open commands knows them. A name is looked up
  // as written, then in lower case.
  static const QSet<QString> exact = {"-D", "-P", "-X"};  // flags, unlike their lower-case twins
  static const QSet<QString> withValue = {
      "-tagsfromfile", "-addtagsfromfile", "-alltagsfromfile", "-@", "-api", "-c", "-coordformat", "-config",
      "-csvdelim", "-d", "-dateformat", "-echo", "-echo1", "-echo2", "-echo3", "-echo4", "-efile", "-efile1",
      "-efile2", "-efile3", "-efile4", "-efile!", "-efile1!", "-efile2!", "-efile3!", "-efile4!", "-ext", "--ext",
      "-ext+", "--ext+", "-extension", "--extension", "-extension+", "--extension+", "-fileorder", "-fileorder0",
      "-fileorder1", "-fileorder2", "-fileorder3", "-fileorder4", "-fileorder5", "-geotag", "-globaltimeshift", "-i",
      "-ignore", "-if", "-if0", "-if1", "-if2", "-if3", "-if4", "-if5", "-listitem", "-o", "-out", "-p",
      "-printformat", "-password", "-require", "-sep", "-separator", "-srcfile", "-stay_open", "-use", "-userparam",
      "-w", "-w!", "-w+", "-w+!", "-w!+", "-textout", "-textout!", "-textout+", "-textout+!", "-textout!+", "-tagout",
      "-tagout!", "-tagout+", "-tagout+!", "-tagout!+", "-wext", "-wm", "-writemode", "-x", "-exclude"};
  const QString a = AsToolReadsIt(arg);
  // Checked before the lower-case lookup: -D would become -d, which takes a value, and the
  // argument after it would be passed over unread. -SEP has no such twin and is found as -sep.
  if (exact.contains(a)) return false;
  return withValue.contains(a) || withValue.contains(a.toLower());
}

namespace {
// Calls look(option, lower) for each option, passing over the values of those
// that take one; stops when look returns true and says so.
template <class Look>
bool AnyOption(const QStringList& arguments, Look look) {
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString a = AsToolReadsIt(arguments[i]);
    // File names and a lone "-" are no options, so look never sees them.
    if (!a.startsWith(u'-') || a.size() < 2) continue;
    if (look(a, a.toLower())) return true;
    // When the value is missing at the end of the list, this only moves i past the last argument
    // and the loop ends.
    if (OptionTakesValue(a)) ++i;
  }
  return false;
}
}  // namespace

bool KeepsBackups(const QStringList& arguments) {
  // The prefix covers -overwrite_original_in_place too. An empty list keeps backups.
  return std::none_of(arguments.cbegin(), arguments.cend(), [](const QString& a) {
    return AsToolReadsIt(a).toLower().startsWith(QStringLiteral("-overwrite_original"));
  });
}

bool MayWrite(const QStringList& arguments) {
  // -TAG=, -TAG+=, -TAG<SRC, -all=, -csv=FILE, -json=FILE ...
  static const QRegularExpression assigns(QStringLiteral("^-[^=<>]*(=|<)"));
  // Anchored at both ends, so -o counts as a writer but a tag such as -Orientation does not.
  static const QRegularExpression writers(
      QStringLiteral("^-(tagsfromfile|addtagsfromfile|alltagsfromfile|geotag|o|out|delete_original!?|"
                     "restore_original|overwrite_original(_in_place)?|@|stay_open|w[!+]*|textout[!+]*|"
                     "tagout[!+]*|efile\\d?!?|srcfile|wm|writemode)$"));
  return AnyOption(arguments, [](const QString& a, const QString& lower) {
    return assigns.match(a).hasMatch() || writers.match(lower).hasMatch() || a.startsWith(QStringLiteral("-W"));
  });
}

bool PrintsTable(const QStringList& arguments) {
  // Compares whole options: -csv prints a table, while -csv=FILE reads one in and is left to
  // MayWrite.
  return AnyOption(arguments,
                   [](const QString&, const QString& lower) { return lower == "-j" || lower == "-json" || lower == "-csv"; });
}

bool PrintsOtherFormat(const QStringList& arguments) {
  // The one-letter ones are told from their other-case twins (-x, -H, -P).
  static const QSet<QString> letters = {"-X", "-h", "-T", "-p"};
  static const QRegularExpression formats(QStringLiteral(
      "^-(xmlformat|php|phpformat|printformat|table|htmlformat|htmldump\\d*|args|argformat|list\\w*|ver)$"));
  return AnyOption(arguments, [](const QString& a, const QString& lower) {
    return letters.contains(a) || formats.match(lower).hasMatch();
  });
}

bool AddJsonOutput(TLaunch& launch, QString& note) {
  // Asked first, so a run that prints its own table is left alone without a note, even when it may
  // also write. Here note keeps what the caller had in it.
  if (PrintsTable(launch.Arguments)) return false;
  if (MayWrite(launch.Arguments)) {
    note = QCoreApplication::translate("ToolArguments", "This run may write, so it runs without -j and shows no table. ");
    return false;
  }
  if (PrintsOtherFormat(launch.Arguments)) {
    note = QCoreApplication::translate("ToolArguments", "This run prints a format of its own, so it runs without -j and shows no table. ");
    return false;
  }
  // Each command of the run prints its own list.
  static const QRegularExpression execute(QStringLiteral("^-execute\\d*$"), QRegularExpression::CaseInsensitiveOption);
  // For example, -a -execute -b becomes -j -a -execute -j -b.
  QStringList arguments{QStringLiteral("-j")};
  for (const QString& a : launch.Arguments) {
    arguments << a;
    if (execute.match(AsToolReadsIt(a)).hasMatch()) arguments << QStringLiteral("-j");
  }
  launch.Arguments = arguments;
  const QString shown = launch.ParametersText.isEmpty() ? QStringLiteral("-j") : "-j " + launch.ParametersText;
  // Relies on CommandLine ending with ParametersText and swaps that tail: "exiftool -a" with "-a"
  // becomes "exiftool -j -a". An empty text has no length, so -j goes on at the end.
  // ParametersText may change only after this, as its old length finds the place.
  launch.CommandLine.replace(launch.CommandLine.size() - launch.ParametersText.size(), launch.ParametersText.size(),
                             shown);
  launch.ParametersText = shown;
  note = QCoreApplication::translate("ToolArguments", "-j added for the Results table. ");
  return true;
}

}  // namespace corvane
