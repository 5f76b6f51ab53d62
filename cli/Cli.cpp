/*
 * Carries out the program's work without a window: CliMain turns the arguments into a TCliRequest,
 * and RunCli acts on it and returns the exit code. Parsing prints nothing; it leaves the first
 * mistake in the request's Error, which RunCli reports before it opens the sets file. A run passes
 * through loading the sets file, picking the sets, checking the values, splitting into arguments
 * and choosing the tool, and ends in a printed command, a preview or RunAndRecord. History
 * commands branch off before the sets file is read, and a rerun joins the common path again at
 * RunAndRecord.
 */
#include "cli/Cli.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTimer>
#include <csignal>

#include "app/Document.h"
#include "app/RecentFiles.h"
#include "app/RunHistory.h"
#include "engine/Engine.h"
#include "exec/CommandLine.h"
#include "exec/ParallelRun.h"
#include "exec/PerlCode.h"
#include "exec/Placeholders.h"
#include "exec/StopGuard.h"
#include "exec/VeskUtils.h"
#include "exec/WritePreview.h"
#include "options/Options.h"
#include "platform/ProgramFile.h"
#include "platform/TextUtils.h"
#include "translations/CoreText.h"
#include "translations/Language.h"

namespace corvane {

namespace {

// The context of the command line's texts.
struct Cli {
  // The context is the string "Cli", the same one that the marks in kUsage and the translate()
  // calls use. Renaming the struct alone would separate these texts from their translations.
  Q_DECLARE_TR_FUNCTIONS(Cli)
};

// These take the text after "=" or else the next argument. Each name here also needs a branch in
// ParseCliArguments: the chain there has no final else, so a name listed without a branch would be
// accepted and do nothing.
const QStringList kValueOptions = {"--run-preset", "--run-sets", "--sets",         "--tool",      "--set",
                                   "--rerun",      "--rerun-failed", "--undo-run", "--delete-backups",
                                   "--jobs",       "--shard"};
// These stand alone, and "--json=x" is refused. A name must not be in both lists, since
// kValueOptions is looked up first and the option would then swallow the next argument.
const QStringList kFlagOptions = {"--print-command", "--list-presets", "--list-sets", "--verbose", "--help",
                                  "--version",       "--history",      "--json",
                                  "--preview"};

// The help text a paragraph, an option or an exit code at a time, so that a new
// option leaves the rest of a translation standing. The first entry is the usage
// lines alone, which a wrong command line shows.
const char* const kUsage[] = {
    QT_TRANSLATE_NOOP("Cli", "Usage: corvane [FILE.sets]          (opens the window)\n"
                      "       corvane --run-preset NAME [--set NAME=VALUE]... [--sets FILE] [--tool PATH] [--print-command]\n"
                      "               [--jobs N] [--shard K/N] [--verbose] [--] [PATH...]\n"
                      "       corvane --run-sets NAME,NAME... [--set NAME=VALUE]... [--sets FILE] [--tool PATH] [--print-command]\n"
                      "               [--jobs N] [--shard K/N] [--verbose] [--] [PATH...]\n"
                      "       corvane --preview --run-preset NAME | --run-sets NAMES [--set NAME=VALUE]... [--sets FILE]\n"
                      "               [--tool PATH] [--json] [--] PATH...\n"
                      "       corvane --list-presets | --list-sets [--sets FILE] [--verbose]\n"
                      "       corvane --history [--json]\n"
                      "       corvane --rerun ID | --rerun-failed ID [--tool PATH] [--print-command] [--verbose]\n"
                      "       corvane --undo-run ID | --delete-backups ID\n"
                      "       corvane --help | --version\n"),
    QT_TRANSLATE_NOOP("Cli", "\n"
                      "Runs ExifTool with a preset or with sets of a sets file, as the window's Run does,\n"
                      "without opening the window. The tool's output and errors go to this program's own,\n"
                      "and its exit code is this program's.\n"
                      "\n"),
    QT_TRANSLATE_NOOP("Cli", "  --run-preset NAME   run the preset NAME (its exact name, or the one name that\n"
                      "                      matches when letter case is ignored) on the PATHs\n"),
    QT_TRANSLATE_NOOP("Cli", "  --run-sets NAMES    run these sets in this order, as if picked into the selection;\n"
                      "                      names are separated by commas, a comma in a name is written \\,\n"),
    QT_TRANSLATE_NOOP("Cli", "  --set NAME=VALUE    the value of a set's {{NAME}} for this run, as the window asks\n"
                      "                      for it (repeatable); one that has a default may be left out\n"),
    QT_TRANSLATE_NOOP("Cli", "  --sets FILE         the sets file to read (default: the window's document); it is\n"
                      "                      only read, never written\n"),
    QT_TRANSLATE_NOOP("Cli", "  --tool PATH         the ExifTool to run this time; without it, yours: the one chosen\n"
                      "                      in the window (Options > ExifTool Location...), else the one\n"
                      "                      beside Corvane, else the first in PATH. A sets file's own tool\n"
                      "                      is never run from here\n"),
    QT_TRANSLATE_NOOP("Cli", "  --print-command     print the command instead of running it\n"),
    QT_TRANSLATE_NOOP("Cli", "  --jobs N            share a run on many files among N ExifTool processes (auto: one\n"
                      "                      per core; 1: one process); the output reads as from one process.\n"
                      "                      Default: Options > Parallel Runs in the window\n"),
    QT_TRANSLATE_NOOP("Cli", "  --shard K/N         run only the K-th of N parts of the files, so that N machines (or\n"
                      "                      jobs of a scheduler) share one run: the parts are the same on\n"
                      "                      every machine, share no file and together hold every file\n"),
    QT_TRANSLATE_NOOP("Cli", "  --preview           print what the run would change, file by file and tag by tag\n"
                      "                      (before -> after, renames with names that are taken); ExifTool\n"
                      "                      writes only private copies, which are removed, so no file\n"
                      "                      changes. The first 50 files are shown and the rest counted\n"),
    QT_TRANSLATE_NOOP("Cli", "  --list-presets      print the presets' names (with --verbose, also their sets)\n"),
    QT_TRANSLATE_NOOP("Cli", "  --list-sets         print the sets' names (with --verbose, also their comments and\n"
                      "                      the arguments that run Perl code through ExifTool)\n"),
    QT_TRANSLATE_NOOP("Cli", "  --history           list the runs kept in the history, newest first, one a line\n"),
    QT_TRANSLATE_NOOP("Cli", "  --json              with --history or --preview: JSON, for a program to read\n"),
    QT_TRANSLATE_NOOP("Cli", "  --rerun ID          run a past run again: the same arguments on the same files,\n"
                      "                      in the same folder (ID: the run's number, or last)\n"),
    QT_TRANSLATE_NOOP("Cli", "  --rerun-failed ID   run a past run again on the files that ExifTool reported as\n"
                      "                      failed in it\n"),
    QT_TRANSLATE_NOOP("Cli", "  --undo-run ID       put back the backups (NAME_original) of the files that run\n"
                      "                      wrote; a file changed since the run is left as it is\n"),
    QT_TRANSLATE_NOOP("Cli", "  --delete-backups ID remove the backups that run made, where the edited file is\n"
                      "                      still beside them\n"),
    QT_TRANSLATE_NOOP("Cli", "  --verbose           say more; while running, on standard error\n"),
    QT_TRANSLATE_NOOP("Cli", "  --help              print this text\n"),
    QT_TRANSLATE_NOOP("Cli", "  --version           print the program's version\n"),
    QT_TRANSLATE_NOOP("Cli", "  --                  everything after it is a PATH; a name that ExifTool would read\n"
                      "                      as an option reaches it as ./NAME\n"),
    QT_TRANSLATE_NOOP("Cli", "\n"
                      "Exit status: the tool's own, or one of Corvane's:\n"),
    QT_TRANSLATE_NOOP("Cli", "  64  the command line is wrong\n"),
    QT_TRANSLATE_NOOP("Cli", "  65  a set's parameters cannot be split into arguments\n"),
    QT_TRANSLATE_NOOP("Cli", "  66  the sets file is missing or cannot be read\n"),
    QT_TRANSLATE_NOOP("Cli", "  67  no preset or set has that name, or several have it\n"),
    QT_TRANSLATE_NOOP("Cli", "  68  the history has no run of that ID, or cannot be read\n"),
    QT_TRANSLATE_NOOP("Cli", "  69  no ExifTool is set up, or it could not be started\n"),
    QT_TRANSLATE_NOOP("Cli", "  70  the run cannot be previewed (it reads standard input or more arguments,\n"
                      "      runs several commands, or writes files of its own)\n"),
    QT_TRANSLATE_NOOP("Cli", "  71  --undo-run or --delete-backups left some files as they were\n"),
};

// kUsage holds only marked source texts, so the translation happens here, at the time of the call.
// The translations must be installed by then, which CliMain does first.
QString Usage() {
  QString text;
  for (const char* part : kUsage) text += QCoreApplication::translate("Cli", part);
  return text;
}

// Nothing is flushed here. RunAndRecord therefore flushes both streams itself before it starts a
// tool that may write to the same place.
void Write(std::FILE* to, const QString& text) {
  const QByteArray bytes = text.toUtf8();
  std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), to);
}

// The usage lines alone, for a command line that is wrong.
QString Synopsis() {
  return QCoreApplication::translate("Cli", kUsage[0]);
}

// Returns the code it was given, so that a caller can report and leave in one statement. FindRun
// uses only the message and drops the code.
int Fail(const TCliEnv& env, int code, const QString& message) {
  Write(env.Err, "corvane: " + message + "\n");
  return code;
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A comma separates names; "\," is a comma inside a name and "\\" a backslash.
QStringList SplitNames(const QString& text) {
  // The text is read once from left to right: A\,B,C gives the two names "A,B" and "C".
  QStringList names;
  QString current;
  for (qsizetype i = 0; i < text.size(); ++i) {
    // Only a comma or another backslash can be escaped. A backslash before anything else, or at
    // the very end, stays in the name as it is, so a\b remains a\b.
    if (text[i] == u'\\' && i + 1 < text.size() && (text[i + 1] == u',' || text[i + 1] == u'\\')) {
      // The increment steps over the backslash, and the loop's own increment then steps over the
      // character it protects, which is why that comma does not end the name.
      current += text[++i];
    } else if (text[i] == u',') {
      names << current;
      current.clear();
    } else {
      current += text[i];
    }
  }
  // The last name has no comma after it and is added here, even when it is empty. So "A," gives
  // "A" and an empty name, and ParseCliArguments refuses a list that holds an empty one.
  names << current;
  return names;
}

// The exact name, else the one name that matches when letter case is ignored.
enum class TNameKind { Preset, Set };
// Returns a position in names, or -1 with error filled in. With the names "Web" and "web", the
// wanted "web" gives 1 by its exact spelling, while "WEB" fits both and is refused with the two
// listed.
int ResolveName(const QStringList& names, const QString& wanted, TNameKind kind, QString& error) {
  // The exact spelling has to be tried first; otherwise a name that differs from another only in
  // letter case could not be chosen at all.
  const qsizetype exact = names.indexOf(wanted);
  if (exact >= 0) return static_cast<int>(exact);
  QStringList found;
  int index = -1;
  for (qsizetype i = 0; i < names.size(); ++i)
    if (names[i].compare(wanted, Qt::CaseInsensitive) == 0) {
      found << '"' + names[i] + '"';
      index = static_cast<int>(i);
    }
  // index holds the last match, so it means something only when there was exactly one.
  if (found.size() == 1) return index;
  const bool preset = kind == TNameKind::Preset;
  if (found.isEmpty())
    error = (preset ? Cli::tr("no preset is named \"%1\"") : Cli::tr("no set is named \"%1\"")).arg(wanted);
  else
    error = (preset ? Cli::tr("\"%1\" could be any of the presets %2") : Cli::tr("\"%1\" could be any of the sets %2"))
                .arg(wanted, found.join(", "));
  return -1;
}

// Bytes, so that a name that is not UTF-8 is printed as the system holds it.
QByteArray ShellQuoted(const QByteArray& argument) {
  // The pattern needs at least one character, so an empty argument does not count as plain and is
  // written as '' instead of vanishing from the command.
  static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_@%+=:,./-]+$"));
  // Latin-1 turns each byte into one character, so any byte sequence can be tested. Bytes above
  // ASCII are outside the class and lead to quoting, and the bytes themselves are returned
  // unconverted.
  if (plain.match(QString::fromLatin1(argument)).hasMatch()) return argument;
  QByteArray quoted = argument;
  // Inside single quotes a shell offers no way to escape a single quote. The text is therefore
  // closed, given an escaped quote and opened again: it's becomes 'it'\''s'.
  quoted.replace('\'', "'\\''");
  return '\'' + quoted + '\'';
}

// Makes the text that --print-command and --verbose show. The run itself is started from the
// TLaunch, so a change here alters what is displayed and not what is executed.
QByteArray CommandText(const TLaunch& launch) {
#ifdef Q_OS_WIN
  return launch.CommandLine.toUtf8();
#else
  // Every word is quoted by itself before joining, so the spaces between words are the only
  // unquoted ones added: the argument -Artist=Jane Doe and the file a.jpg end as '-Artist=Jane
  // Doe' a.jpg.
  QList<QByteArray> words{ShellQuoted(launch.Program.toUtf8())};
  for (const QString& a : launch.Arguments) words << ShellQuoted(a.toUtf8());
  // Names are already bytes and skip the UTF-8 conversion that the arguments need.
  for (const QByteArray& name : launch.Names) words << ShellQuoted(name);
  return words.join(' ');
#endif
}

// Existence is asked first because a missing path is also neither a folder nor a regular file, and
// would otherwise get a misleading reason.
QString UnreadableReason(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists()) return Cli::tr("there is no such file");
  if (info.isDir()) return Cli::tr("it is a folder");
  if (!info.isFile()) return Cli::tr("it is not a regular file");
  return Cli::tr("it cannot be read");
}

// The tool this run starts: the one given with --tool, else the user's own. A
// sets file from someone else never chooses a program to start.
bool ChooseTool(const TCliRequest& request, const TCliEnv& env, const TFileContainer& doc, QString& tool,
                QString& error) {
  // With --tool the settings are not read here at all, so a settings file that cannot be loaded
  // does not stop a run that names its tool. That is the way out which the error below offers.
  if (!request.Tool.isEmpty()) {
    tool = request.Tool;
  } else {
    TProgramOptions options(env.SettingsFileName);
    options.ProgramFile = env.ProgramFile;
    options.Load();
    // Guessing another tool would run one that the user may not have chosen.
    if (!options.LoadProblem.empty()) {
      error = Cli::tr("cannot read the settings file %1: %2; choose the tool for this run with --tool PATH")
                  .arg(Q(env.SettingsFileName), Q(options.LoadProblem));
      return false;
    }
    // Trimmed, so that a setting of nothing but spaces counts as no tool and reaches the error
    // below.
    tool = Q(Trim(options.GetProgramPath()));
  }
  if (tool.isEmpty()) {
    error = Cli::tr("no %1 is set up: choose it under Options > ExifTool Location... in the window, "
                    "put %1 beside Corvane, or give --tool PATH")
                .arg(ToolFileName());
    return false;
  }
  const QString own = Q(Trim(doc.ProgramPath));
  // The quick text comparison comes first, then SameFilePath, so that two spellings of one file
  // raise no notice. The notice does not stop the run, and the function still returns true.
  if (!own.isEmpty() && own != tool && !SameFilePath(own.toStdString(), tool.toStdString()))
    Write(env.Err, "corvane: " +
                       Cli::tr("the sets file names its own ExifTool, %1; it is not run here, %2 is "
                               "(--tool chooses another)")
                           .arg(own, tool) +
                       "\n");
  return true;
}


// Runs the launch as the window's run does, and keeps it in the history: names
// beyond the system's limit go through an argument file, the tool reads an empty
// standard input, and its output goes to this program's own as it comes.
// How a run's files are shared out: among processes here, and among machines.
struct TCliSplit {
  // One worker with no part is the plain run in a single process. Reruns get exactly this, because
  // RunHistoryCommand passes no split.
  int Workers = 1;
  int Part = 0, Parts = 0;  // --shard K/N; 0 of 0: the whole run
  // Decides whether falling back to one process is reported without --verbose: someone who typed
  // --jobs is told why it had no effect.
  bool Asked = false;       // --jobs was given
};

// The run's files through several ExifTool processes, its output as from one.
int RunParallel(const TCliEnv& env, const TLaunch& launch, TFileListing listing, int workers,
                TOutputKeeper* output, const QByteArray& folder) {
  // Taken before any process starts, since FindLeftTemporaryFiles is told with it when this run
  // began.
  const QDateTime started = QDateTime::currentDateTime();
  // The listing is moved in, so it must not be used after this line.
  TParallelRun run(launch.Program, std::move(listing), workers);
  if (!folder.isEmpty()) run.SetWorkingFolder(QFile::decodeName(folder));
  // Each block is written to the stream it belongs to and flushed at once, so a reader sees it as
  // it comes. The keeper is null for a run that is not kept. Only standard output is scanned for
  // moves, though both streams are kept.
  run.OnOutput = [&](TToolStream stream, const QByteArray& bytes) {
    std::FILE* to = stream == TToolStream::Output ? env.Out : env.Err;
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), to);
    std::fflush(to);
    if (output) output->Append(bytes);
    if (output && stream == TToolStream::Output) output->ScanForMoves(bytes);
  };
  QString error;
  // Leaves without waiting. RunAndRecord still ends the history entry, with the code returned
  // here.
  if (!run.Start(error)) return Fail(env, kExitNoTool, Cli::tr("cannot start %1: %2").arg(launch.Program, error));
  {
    // Ctrl+C and a terminate request stop every process as Stop does, never mid-write.
    const TStopSignals stops([&] { run.Stop(); });
    // The block around this call limits the life of the stop handling to the wait itself; the
    // notes and the stop report are written after it has ended.
    run.Wait();
  }
  // Written after the wait, so the program's own notes do not land in the middle of the tool's
  // output.
  for (const QString& note : run.Notes()) Write(env.Err, "corvane: " + note + "\n");
  if (run.Stopped())
    SayWhatAStopLeft(env.Err, run.Killed(), kStopGraceMs, run.HalfWritten(), FindLeftTemporaryFiles(launch, started),
                     run.StopReport());
  return run.ExitCode();
}

// The launch and the record are taken by value because both are changed here. Every return after
// Begin must first call Finish, also when nothing was started; an entry left as Running is one
// that --rerun-failed refuses. Finish is called with id 0 as well, so the paths need no separate
// case for a run that is not kept.
int RunAndRecord(const TCliEnv& env, TLaunch launch, TRunRecord record, bool verbose, const QByteArray& folder,
                 const TCliSplit& split = {}) {
  // Built before the report arguments are added further down, so --verbose shows the command
  // without them.
  const QByteArray command = CommandText(launch);
  if (verbose) {
    Write(env.Err, "corvane: " + Cli::tr("running") + " ");
    // Written as bytes and not through Write, which takes a QString: a file name that is not UTF-8
    // would not survive the conversion.
    std::fwrite(command.constData(), 1, static_cast<size_t>(command.size()), env.Err);
    Write(env.Err, "\n");
  }
  TRunHistory history(env.HistoryFolder);
  record.Source = "command line";
  record.Tool = launch.Program;
  // The check is handed over as a function, so ToolVersion can decide whether it is needed. A
  // failed check gives an empty version and does not stop the run.
  record.ToolVersion = history.ToolVersion(launch.Program, [&] {
    QString version, whyNot;
    return CheckExifTool(launch.Program, version, whyNot, 15000) ? version : QString();
  });
  record.Folder = folder;
  const qint64 id = history.Begin(record);
  // An id of 0 with a problem text is reported and the run goes on without being kept. An id of 0
  // without such a text passes in silence.
  if (id == 0 && !history.Problem().isEmpty())
    Write(env.Err, "corvane: " + Cli::tr("this run is not kept in the history: %1").arg(CoreText(history.Problem())) + "\n");
  // Called after Begin and again after the Finish of a run whose tool was started, so a warning
  // from either end of the entry reaches the user.
  auto warnings = [&] {
    if (const QString w = history.TakeWarning(); !w.isEmpty()) Write(env.Err, "corvane: " + CoreText(w) + "\n");
  };
  warnings();
  // Only a kept run gets these extra arguments, and only in the launch: record.Arguments stays as
  // the user's sets gave it, so a rerun does not inherit them. They must be in place before the
  // split below, which works from launch.Arguments.
  if (id > 0) launch.Arguments = TRunHistory::ReportArguments(record) + launch.Arguments;
  // Without these flushes, text still buffered here could appear after output that the tool writes
  // straight to the same terminal or file.
  std::fflush(env.Out);
  std::fflush(env.Err);

  // Filled only when the run really goes to several processes; its being set is what selects that
  // path further down.
  std::optional<TFileListing> parallel;
  // An ordinary run in one process skips the listing of files altogether.
  if (split.Parts > 0 || split.Workers > 1) {
    // Holds the first reason against splitting, from the arguments or, when these allow it, from a
    // failed listing. It stays empty when the files can be shared out.
    QString why = WhyNotSplit(launch.Arguments);
    TFileListing listing;
    if (why.isEmpty()) {
      listing = ListFiles(launch, QFile::decodeName(folder));
      why = listing.ErrorText;
    }
    if (split.Parts > 0) {
      // Running every file on every machine would change each file many times.
      if (!why.isEmpty()) {
        // Begin has already opened the entry, so the refusal is recorded as its end although no
        // file was handed to the tool.
        history.Finish(id, kExitUsage, false, nullptr);
        return Fail(env, kExitUsage, Cli::tr("--shard cannot divide this run: %1").arg(why));
      }
      // The total is taken before the next line replaces the list with this machine's part; the
      // messages below need both counts.
      const qsizetype all = listing.Files.size();
      listing.Files = ShardOf(listing.Files, split.Part, split.Parts);
      if (verbose)
        Write(env.Err, "corvane: " +
                           Cli::tr("part %1 of %2: %3 of %n files", nullptr, static_cast<int>(all))
                               .arg(split.Part)
                               .arg(split.Parts)
                               .arg(listing.Files.size()) +
                           "\n");
      // An empty part is a success: when 3 files are shared among 8 machines, at least 5 of them
      // get nothing. Leaving here also matters because going on would start the tool without any
      // file name.
      if (listing.Files.isEmpty()) {
        Write(env.Err, "corvane: " +
                           Cli::tr("part %1 of %2 holds none of the %n files: nothing to run", nullptr, static_cast<int>(all))
                               .arg(split.Part)
                               .arg(split.Parts) +
                           "\n");
        history.Finish(id, 0, false, nullptr);
        return 0;
      }
    }
    // The size compared is that of this part, not of the whole run, so a large run cut into many
    // parts can still use one process on each machine.
    if (why.isEmpty() && split.Workers > 1 && listing.Files.size() >= kParallelThreshold) {
      parallel = std::move(listing);
    } else {
      // A reason is shown only to someone who gave --jobs or --verbose; parallel runs that come
      // from the settings fall back quietly. Too few files leaves why empty, so that case is not
      // mentioned at all.
      if (!why.isEmpty() && (split.Asked || verbose))
        Write(env.Err, "corvane: " + Cli::tr("running as one ExifTool process: %1").arg(why) + "\n");
      // The launch still names everything the user gave. Without this rewriting, a part that runs
      // as one process would work on the whole run's files.
      if (split.Parts > 0) {
        launch.Arguments = listing.ProcessArguments + listing.CommonArguments;
        launch.Names = listing.Files;
      }
    }
  }
  if (parallel) {
    // A run that is not kept has no keeper, and RunParallel accepts the null pointer.
    std::unique_ptr<TOutputKeeper> output = id > 0 ? history.OutputFor(record) : nullptr;
    const int code = RunParallel(env, launch, std::move(*parallel), split.Workers, output.get(), folder);
    // Closed before Finish, which is handed the keeper to complete the entry; the path with one
    // process keeps the same order.
    if (output) output->Close();
    history.Finish(id, code, false, output.get());
    warnings();
    return code;
  }

  QProcess process;
  QString refused;
  if (!PrepareProcess(process, launch, refused)) {
    history.Finish(id, kExitBadParameters, false, nullptr);
    return Fail(env, kExitBadParameters, refused);
  }
  // Set for a rerun, so that relative names mean the files they meant in the past run. RunCli
  // passes an empty folder, which leaves the tool in the current one.
  if (!folder.isEmpty()) process.setWorkingDirectory(QFile::decodeName(folder));
  std::unique_ptr<TOutputKeeper> output;
  // Passed on as it comes, each stream to its own, and kept as well.
  auto pass = [&](QProcess::ProcessChannel channel, std::FILE* to) {
    // readAll takes from the selected channel only, so the channel is set on every call.
    process.setReadChannel(channel);
    const QByteArray bytes = process.readAll();
    // Usual when the finished handler below looks once more and everything has been passed on
    // already.
    if (bytes.isEmpty()) return;
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), to);
    std::fflush(to);
    // No null check is needed: the handlers that call this are connected only in the branch that
    // has just set output.
    output->Append(bytes);
    if (channel == QProcess::StandardOutput) output->ScanForMoves(bytes);
  };
  // Only a kept run needs its output to pass through this program, by way of pipes. Otherwise the
  // tool gets this program's own output streams directly and nothing is copied.
  if (id > 0) {
    output = history.OutputFor(record);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    QObject::connect(&process, &QProcess::readyReadStandardOutput, [&] { pass(QProcess::StandardOutput, env.Out); });
    QObject::connect(&process, &QProcess::readyReadStandardError, [&] { pass(QProcess::StandardError, env.Err); });
    // A last look at both channels, so that bytes which came in just before the end are neither
    // lost on the screen nor missing from the kept output.
    QObject::connect(&process, &QProcess::finished, [&] {
      pass(QProcess::StandardOutput, env.Out);
      pass(QProcess::StandardError, env.Err);
    });
  } else {
    process.setProcessChannelMode(QProcess::ForwardedChannels);
  }
  // A process group of its own keeps the terminal's Ctrl+C from reaching the tool directly; the
  // stop goes through WaitPassingOnStops instead. It has to be arranged before start().
  PlaceInOwnGroup(process);
  process.start();
  if (!process.waitForStarted(-1)) {
    if (output) output->Close();
    // The history gets -1, while the caller gets kExitNoTool: the tool itself never returned a
    // code.
    history.Finish(id, -1, false, output.get());
    return Fail(env, kExitNoTool, Cli::tr("cannot start %1: %2").arg(launch.Program, SystemReason(process)));
  }
  // Ctrl+C and a terminate request stop the tool as Stop does, never mid-write.
  const int code = WaitPassingOnStops(process, launch, env.Err);
  if (output) output->Close();
  history.Finish(id, code, false, output.get());
  warnings();
  return code;
}

// A signal handler may portably write little more than a volatile sig_atomic_t, so OnPreviewStop
// sets this flag and leaves the stopping to the timer in Preview.
volatile std::sig_atomic_t previewStopped = 0;
void OnPreviewStop(int) { previewStopped = 1; }

// --preview: what the run would change, as text or JSON; nothing is written, and
// Ctrl+C ends it with its copies removed.
int Preview(const TCliEnv& env, const TCliRequest& request, const QString& tool, const TParameters& parameters,
            const QList<QByteArray>& names) {
  TWritePreview preview(tool, parameters.Arguments, names);
  // Cleared before the handlers go in; a flag left from an earlier preview would stop this one at
  // its first check.
  previewStopped = 0;
  // The former handlers are kept and put back as soon as Run returns, so that Ctrl+C has its
  // earlier effect again while the result is printed.
  auto oldInt = std::signal(SIGINT, OnPreviewStop);
  auto oldTerm = std::signal(SIGTERM, OnPreviewStop);
  QTimer watch;
  // Stop() is called from the event loop here, which is allowed to do work that a signal handler
  // is not. With a check every 50 ms, the delay after Ctrl+C is hardly noticed.
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (previewStopped) preview.Stop();
  });
  watch.start(50);
  const TWritePreviewResult result = preview.Run();
  std::signal(SIGINT, oldInt);
  std::signal(SIGTERM, oldTerm);
  // Tested before the result is looked at, since a stopped preview covers only some of the files.
  // 130 is the shells' usual code for a program ended by Ctrl+C (128 + 2), and a terminate request
  // gives it here too.
  if (result.Stopped) return Fail(env, 130, Cli::tr("the preview was stopped; its copies are removed and nothing was changed"));
  // A problem that left no file to show ends the preview here. When there are files, they are
  // printed first and the problem follows on standard error.
  if (!result.Problem.isEmpty() && result.Files.isEmpty()) return Fail(env, kExitNoTool, result.Problem);
  // A run that writes nothing is a valid answer and not a refusal, even if a reason is given with
  // it, so it is printed and ends with the result's own code.
  const bool refused = !result.Refused.isEmpty() && !result.WritesNothing;
  // JSON is written for a refused run as well, so the program that reads it still gets a document;
  // as text, only the error message appears. The exit code is kExitNoPreview in both cases.
  if (request.Json)
    Write(env.Out, QString::fromUtf8(QJsonDocument(PreviewJson(result)).toJson(QJsonDocument::Indented)));
  else if (!refused)
    Write(env.Out, PreviewText(result));
  if (refused) return Fail(env, kExitNoPreview, Cli::tr("this run cannot be previewed: %1").arg(result.Refused));
  if (!result.Problem.isEmpty()) Write(env.Err, "corvane: " + result.Problem + "\n");
  return result.ExitCode;
}

// The run that ID names ("last": the newest); 0 with a message when there is none.
qint64 FindRun(TRunHistory& history, const QString& id, const TCliEnv& env) {
  // Opens the history itself, so the caller can use it directly after a result other than 0.
  if (!history.Open()) {
    Fail(env, kExitNoRun, Cli::tr("cannot read the run history: %1").arg(CoreText(history.Problem())));
    return 0;
  }
  const qint64 number = id == "last" ? history.LastId() : id.toLongLong();
  // The Get makes sure that the entry exists, and RunHistoryCommand relies on that when it
  // dereferences the same lookup.
  if (number > 0 && history.Get(number)) return number;
  Fail(env, kExitNoRun,
       id == "last" ? Cli::tr("the run history in %1 is empty").arg(history.Folder())
                    : Cli::tr("there is no run %1 in the history (corvane --history lists them)").arg(id));
  return 0;
}

// JSON strings are Unicode, so bytes in a name that are not UTF-8 come out as replacement
// characters. These names are for reading; a rerun takes the bytes from the record itself.
QJsonArray JsonNames(const QList<QByteArray>& names) {
  QJsonArray array;
  for (const QByteArray& n : names) array.append(QString::fromUtf8(n));
  return array;
}

// A key whose value does not exist yet is written as null: "ended" without a valid end,
// "exit_code" while the run is Running, and "output_file" when no output was kept. Only "rerun_of"
// and "note" are left out entirely.
QJsonObject JsonRun(const TRunRecord& r, const TRunHistory& history) {
  QJsonArray written;
  for (const TWrittenFile& w : r.Written) written.append(QString::fromUtf8(w.Name));
  // Times are given in UTC with milliseconds, so they compare the same whatever the time zone of
  // the machine.
  QJsonObject o{{"id", r.Id},
                {"started", r.Started.toUTC().toString(Qt::ISODateWithMs)},
                {"ended", r.Ended.isValid() ? QJsonValue(r.Ended.toUTC().toString(Qt::ISODateWithMs)) : QJsonValue()},
                {"source", r.Source},
                {"what", r.What},
                {"outcome", r.Outcome()},
                {"exit_code", r.State == TRunRecord::Running ? QJsonValue() : QJsonValue(r.ExitCode)},
                {"tool", r.Tool},
                {"tool_version", r.ToolVersion},
                {"parameters", r.ParametersText},
                {"arguments", QJsonArray::fromStringList(r.Arguments)},
                {"folder", QString::fromUtf8(r.Folder)},
                {"files", JsonNames(r.Names)},
                {"written", written},
                {"failed", JsonNames(r.Failed)},
                {"unchanged", JsonNames(r.Unchanged)},
                {"condition_failed", JsonNames(r.ConditionFailed)},
                {"kept_backups", r.KeptBackups},
                {"output_bytes", r.OutputBytes},
                {"output_file", r.OutputKept > 0 ? QJsonValue(history.OutputFile(r.Id)) : QJsonValue()}};
  if (r.RerunOf) o["rerun_of"] = r.RerunOf;
  if (!r.Note.isEmpty()) o["note"] = r.Note;
  return o;
}

// --history, --rerun, --rerun-failed, --undo-run and --delete-backups.
int RunHistoryCommand(const TCliRequest& request, const TCliEnv& env) {
  TRunHistory history(env.HistoryFolder);
  // Listing needs no ID and so comes before FindRun, which would treat an empty history as an
  // error; here it gives an empty list and exit code 0.
  if (request.Action == TCliRequest::History) {
    if (!history.Open()) return Fail(env, kExitNoRun, Cli::tr("cannot read the run history: %1").arg(CoreText(history.Problem())));
    const QList<TRunRecord> runs = history.List();
    if (request.Json) {
      QJsonArray array;
      for (const TRunRecord& r : runs) array.append(JsonRun(r, history));
      Write(env.Out, QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Indented)));
    } else {
      for (const TRunRecord& r : runs) Write(env.Out, r.Summary() + "\n");
    }
    if (const QString w = history.TakeWarning(); !w.isEmpty()) Write(env.Err, "corvane: " + CoreText(w) + "\n");
    return 0;
  }
  const qint64 id = FindRun(history, request.RunId, env);
  if (id == 0) return kExitNoRun;
  // FindRun has just looked this id up with success, so the dereference is valid. The record is
  // copied and does not depend on what the history does afterwards.
  const TRunRecord past = *history.Get(id);
  if (request.Action == TCliRequest::UndoRun) {
    const TUndoReport report = history.Undo(id);
    // Refused concerns the run as a whole, and no file lines are printed then. The reason is
    // filled in last, so that a %1 inside its text is not taken for a place to fill.
    if (!report.Refused.isEmpty()) return Fail(env, kExitLeftAlone, Cli::tr("run %1 is not undone: %2").arg(id).arg(CoreText(report.Refused)));
    // Each file is reported by itself, restored ones on standard output and the others on standard
    // error. Of 5 files with 2 left alone, the user sees five lines, then "3 of 5 files", and the
    // code is kExitLeftAlone.
    for (const TUndoReport::TFile& f : report.Files) {
      if (f.Restored)
        Write(env.Out, (f.Done.isEmpty() ? Cli::tr("restored %1").arg(QString::fromUtf8(f.Name))
                                         : Cli::tr("restored %1 (%2)").arg(QString::fromUtf8(f.Name), f.Done)) +
                           "\n");
      else
        Write(env.Err, "corvane: " + Cli::tr("left as it is: %1: %2").arg(QString::fromUtf8(f.Name), CoreText(f.Reason)) + "\n");
    }
    Write(env.Out, Cli::tr("run %1: %2 of %n files put back as they were before it\n", nullptr,
                           static_cast<int>(report.Files.size()))
                       .arg(id)
                       .arg(report.RestoredCount()));
    return report.RefusedCount() ? kExitLeftAlone : 0;
  }
  if (request.Action == TCliRequest::DeleteBackups) {
    const TDeleteBackupsReport report = history.DeleteBackups(id);
    if (!report.Refused.isEmpty())
      return Fail(env, kExitLeftAlone, Cli::tr("no backups of run %1 deleted: %2").arg(id).arg(CoreText(report.Refused)));
    for (const QString& kept : report.Kept) Write(env.Err, "corvane: " + Cli::tr("kept %1").arg(kept) + "\n");
    Write(env.Out, Cli::tr("run %1: %n backups deleted, %2 freed\n", nullptr, static_cast<int>(report.Deleted))
                       .arg(id)
                       .arg(QLocale::c().formattedDataSize(report.BytesFreed)));
    // A single backup that was kept is enough for kExitLeftAlone, so a script can tell a partial
    // deletion from a full one.
    return report.Kept.isEmpty() ? 0 : kExitLeftAlone;
  }
  // Run again: the same arguments, in the same folder, on the same files or on those that failed.
  const bool failedOnly = request.Action == TCliRequest::RerunFailed;
  // Applies only to the failed files. A plain --rerun of such a run is allowed, as it needs just
  // the arguments and the names.
  if (failedOnly && past.State == TRunRecord::Running)
    return Fail(env, kExitNoRun, Cli::tr("run %1 has no end in the history, so what failed in it is not known").arg(id));
  const QList<QByteArray> names = failedOnly ? past.Failed : past.Names;
  // Must end here: with no names the launch would be composed by ComposeRun, and the arguments
  // would run without the files they were meant for.
  if (failedOnly && names.isEmpty()) {
    Write(env.Out, Cli::tr("run %1 had no failed files: nothing to run\n").arg(id));
    return 0;
  }
  // Checked before anything is composed, because relative names would mean other files in another
  // folder.
  if (!past.Folder.isEmpty() && !QFileInfo(QFile::decodeName(past.Folder)).isDir())
    return Fail(env, kExitNoRun, Cli::tr("the folder run %1 ran in, %2, is gone").arg(id).arg(QString::fromUtf8(past.Folder)));
  // The tool of the past run is used again unless --tool names one. ChooseTool is not asked, so a
  // tool chosen in the settings since then makes no difference.
  const QString tool = request.Tool.isEmpty() ? past.Tool : request.Tool;
  TParameters parameters;
  parameters.Line = past.ParametersText;
  // These were stored after the values had been filled in, so a set's {{NAME}} is not asked for
  // again.
  parameters.Arguments = past.Arguments;
  TLaunch launch = names.isEmpty() ? ComposeRun(tool, parameters) : ComposeDroppedFiles(tool, parameters, names);
  if (request.PrintCommand) {
    const QByteArray command = CommandText(launch);
    std::fwrite(command.constData(), 1, static_cast<size_t>(command.size()), env.Out);
    Write(env.Out, "\n");
    return 0;
  }
  TRunRecord record;
  record.What = past.What;
  record.ParametersText = past.ParametersText;
  record.Arguments = past.Arguments;
  record.Names = names;
  // Ties the new entry to the run it repeats; JsonRun writes it as "rerun_of".
  record.RerunOf = id;
  return RunAndRecord(env, launch, record, request.Verbose, past.Folder);
}
}  // namespace

// True when the command line is to be answered without a window. "--sets=x.sets" gives true, while
// "--style=fusion" is cut at the "=" to "style", found among Qt's options, and gives false.
bool WantsNoWindow(const QStringList& arguments) {
  // Qt's own options, which it also takes with two dashes, are the window's.
  static const QStringList qtOptions = {"platform", "platformpluginpath", "platformtheme", "plugin", "display",
                                        "qwindowgeometry", "qwindowicon", "qwindowtitle", "reverse", "session",
                                        "style", "stylesheet", "widgetcount", "nograb", "dograb", "sync"};
  // Starts at 1, since argument 0 is the program's own name.
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& a = arguments[i];
    // Only paths follow, and a path alone does not ask for the command line.
    if (a == "--") return false;
    // Any other double-dash word is ours, a mistake included: the command line
    // answers it, with no window and no display needed.
    if (a.startsWith("--") && !qtOptions.contains(a.mid(2).section('=', 0, 0))) return true;
  }
  return false;
}

// An empty answer means that the window may be tried; any other text is the message for the user.
QString WhyNoWindow(const QStringList& arguments, const QProcessEnvironment& environment) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
  // One variable with a value is enough. An empty one counts as not set.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    if (!environment.value(name).isEmpty()) return QString();
  // A platform given as an argument may need no display at all, such as offscreen, so the choice
  // is left to Qt.
  for (const QString& a : arguments)
    if (a == "-platform" || a == "--platform" || a.startsWith("-platform=") || a.startsWith("--platform="))
      return QString();
  return Cli::tr("the window needs a display, and there is none (DISPLAY and WAYLAND_DISPLAY are not set).\n"
                 "Presets and sets run without one: corvane --run-preset NAME [PATH...];\n"
                 "corvane --help lists the options.");
#else
  Q_UNUSED(arguments);
  Q_UNUSED(environment);
  return QString();
#endif
}

// Goes on after a mistake instead of returning, so that a later --help or --version can still win.
// Each assignment to Error in the loop first checks that it is empty, which keeps the first
// mistake as the one reported.
TCliRequest ParseCliArguments(const QStringList& arguments) {
  TCliRequest r;
  bool help = false, version = false, optionsEnded = false;
  // Repeating one action is accepted, and its later value replaces the earlier one. Two different
  // actions are a mistake.
  auto setAction = [&r](TCliRequest::TAction action, const QString& option) {
    if (r.Action != TCliRequest::None && r.Action != action && r.Error.isEmpty())
      r.Error = Cli::tr("give only one of --run-preset, --run-sets, --list-presets, --list-sets, --history, --rerun, "
                        "--rerun-failed, --undo-run and --delete-backups (%1)")
                    .arg(option);
    r.Action = action;
  };
  // An index is needed and not a range loop, since a value option consumes the argument after it
  // and each path's position is recorded.
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& a = arguments[i];
    // A lone "-" is taken as a path, and after "--" so is everything else. Before it, a word such
    // as -j is refused, so that an ExifTool option is not mistaken for a file.
    if (optionsEnded || !a.startsWith("--") || a == "-") {
      // The window's rule for its document: a first argument ending in ".sets".
      if (!optionsEnded && i == 1 && a.endsWith(".sets") && !a.startsWith('-'))
        r.SetsFile = a;
      else if (!optionsEnded && a.startsWith('-') && a != "-" && r.Error.isEmpty())
        r.Error = Cli::tr("unknown option %1 (a file name that begins with - goes after --)").arg(a);
      else {
        // A second single-dash word also lands here once an error is set. It does no harm, because
        // the error ends the command before any path is used.
        r.Paths << a;
        // The position lets CliMain fetch the same argument's original bytes from argv. Both lists
        // must grow together, since RunCli pairs them by index.
        r.PathIndexes << static_cast<int>(i);
      }
      continue;
    }
    if (a == "--") {
      optionsEnded = true;
      continue;
    }
    // Cut at the first "=" only, so "--set=Artist=Jane" gives the name "--set" and the value
    // "Artist=Jane".
    const qsizetype eq = a.indexOf('=');
    const QString name = eq < 0 ? a : a.left(eq);
    QString value;
    if (kValueOptions.contains(name)) {
      if (eq >= 0) {
        value = a.mid(eq + 1);
      } else if (i + 1 < arguments.size()) {
        // The next argument is taken as it stands, even if it begins with dashes, and the
        // increment keeps it from being read again as an option.
        value = arguments[++i];
      } else {
        if (r.Error.isEmpty()) r.Error = Cli::tr("%1 needs a value").arg(name);
        continue;
      }
    } else if (!kFlagOptions.contains(name)) {
      if (r.Error.isEmpty()) r.Error = Cli::tr("unknown option %1").arg(name);
      continue;
    } else if (eq >= 0) {
      if (r.Error.isEmpty()) r.Error = Cli::tr("%1 takes no value").arg(name);
      continue;
    }
    if (name == "--run-preset") {
      setAction(TCliRequest::RunPreset, name);
      r.PresetName = value;
    } else if (name == "--run-sets") {
      setAction(TCliRequest::RunSets, name);
      r.SetNames = SplitNames(value);
    } else if (name == "--sets") {
      r.SetsFile = value;
    } else if (name == "--set") {
      // The name ends at the first "=", and the rest is the value: "Artist=A=B" gives "A=B", and
      // "Artist=" gives an empty value, which still counts as given. The option lets a value span
      // several lines.
      static const QRegularExpression form(QStringLiteral("^([A-Za-z_][A-Za-z0-9_]*)=(.*)$"),
                                           QRegularExpression::DotMatchesEverythingOption);
      const QRegularExpressionMatch m = form.match(value);
      if (!m.hasMatch() && r.Error.isEmpty()) r.Error = Cli::tr("--set needs NAME=VALUE, such as --set Artist=Jane");
      // The same NAME given twice keeps the later value.
      if (m.hasMatch()) r.Values[m.captured(1)] = m.captured(2);
    } else if (name == "--tool") {
      // An empty path must be caught here: ChooseTool reads an empty Tool as "not given" and would
      // quietly run the one from the settings.
      if (value.trimmed().isEmpty() && r.Error.isEmpty()) r.Error = Cli::tr("--tool needs a path");
      r.Tool = value;
    } else if (name == "--list-presets") {
      setAction(TCliRequest::ListPresets, name);
    } else if (name == "--list-sets") {
      setAction(TCliRequest::ListSets, name);
    } else if (name == "--history") {
      setAction(TCliRequest::History, name);
    } else if (name == "--rerun" || name == "--rerun-failed" || name == "--undo-run" || name == "--delete-backups") {
      setAction(name == "--rerun"          ? TCliRequest::Rerun
                : name == "--rerun-failed" ? TCliRequest::RerunFailed
                : name == "--undo-run"     ? TCliRequest::UndoRun
                                           : TCliRequest::DeleteBackups,
                name);
      // At most 18 digits, so FindRun's conversion to 64 bits cannot overflow. 0 is excluded
      // because FindRun returns it for "no such run".
      static const QRegularExpression id(QStringLiteral("^([1-9][0-9]{0,17}|last)$"));
      if (!id.match(value).hasMatch() && r.Error.isEmpty())
        r.Error = Cli::tr("%1 needs the number of a run (see --history) or last").arg(name);
      r.RunId = value;
    } else if (name == "--jobs") {
      bool ok = false;
      // "auto" is carried as 0, and the checks further down treat a value below 0 as "not given".
      // A word such as "abc" also converts to 0, but ok is then false and it is refused.
      const int jobs = value == "auto" ? 0 : value.toInt(&ok);
      if ((value != "auto" && (!ok || jobs < 1 || jobs > 1024)) && r.Error.isEmpty())
        r.Error = Cli::tr("--jobs needs a number of processes from 1 to 1024, or auto");
      r.Jobs = jobs;
    } else if (name == "--shard") {
      static const QRegularExpression form(QStringLiteral("^([0-9]{1,9})/([0-9]{1,9})$"));
      const QRegularExpressionMatch m = form.match(value);
      // Without a match the captured texts are empty and both numbers become 0. With a match, nine
      // digits fit an int. "2/8" passes, while "0/8" and "9/8" are refused by the range check.
      r.ShardPart = m.captured(1).toInt();
      r.ShardParts = m.captured(2).toInt();
      if ((!m.hasMatch() || r.ShardParts < 1 || r.ShardPart < 1 || r.ShardPart > r.ShardParts) && r.Error.isEmpty())
        r.Error = Cli::tr("--shard needs K/N with 1 <= K <= N, such as --shard 2/8");
    } else if (name == "--json") {
      r.Json = true;
    } else if (name == "--preview") {
      r.Preview = true;
    } else if (name == "--print-command") {
      r.PrintCommand = true;
    } else if (name == "--verbose") {
      r.Verbose = true;
    } else if (name == "--help") {
      help = true;
    } else if (name == "--version") {
      version = true;
    }
  }
  // Help comes before version, and either clears a mistake found earlier: "--bogus --help" prints
  // the help.
  if (help || version) {
    r.Action = help ? TCliRequest::Help : TCliRequest::Version;
    r.Error.clear();
    return r;
  }
  const bool rerun = r.Action == TCliRequest::Rerun || r.Action == TCliRequest::RerunFailed;
  const bool history = rerun || r.Action == TCliRequest::History || r.Action == TCliRequest::UndoRun ||
                       r.Action == TCliRequest::DeleteBackups;
  const bool run = r.Action == TCliRequest::RunPreset || r.Action == TCliRequest::RunSets;
  // The combinations below are judged only when every word was understood, so a mistyped option
  // does not bring up a second, misleading complaint.
  if (!r.Error.isEmpty()) return r;
  // The first rule that fits gives the message, so the order matters. The empty branch for history
  // stops the chain there: the rules after it refuse --tool and --print-command without a preset
  // or sets, and would otherwise turn away a valid --rerun with either.
  if (r.Action == TCliRequest::None)
    r.Error = Cli::tr("nothing to do: give --run-preset, --run-sets, --list-presets, --list-sets or --history");
  else if (r.Json && r.Action != TCliRequest::History && !(r.Preview && run))
    r.Error = Cli::tr("--json goes only with --history or --preview");
  else if (r.Preview && !run)
    r.Error = Cli::tr("--preview goes only with --run-preset or --run-sets");
  else if (r.Preview && r.PrintCommand)
    r.Error = Cli::tr("give only one of --preview and --print-command");
  else if (!run && (r.Jobs >= 0 || r.ShardParts > 0))
    r.Error = Cli::tr("%1 goes only with --run-preset or --run-sets").arg(r.Jobs >= 0 ? "--jobs" : "--shard");
  else if (r.Preview && (r.Jobs >= 0 || r.ShardParts > 0))
    r.Error = Cli::tr("%1 does not go with --preview").arg(r.Jobs >= 0 ? "--jobs" : "--shard");
  else if (history && !r.Paths.isEmpty())
    r.Error = rerun ? Cli::tr("file names do not go with a run again: it takes the run's own")
                    : Cli::tr("file names do not go with the history");
  else if (history && !r.SetsFile.isEmpty())
    r.Error = Cli::tr("--sets does not go with the history: a run kept there has its own arguments");
  else if (history && !r.Values.isEmpty())
    r.Error = Cli::tr("--set does not go with the history: a run kept there has its own values");
  else if (history && !rerun && (r.PrintCommand || !r.Tool.isEmpty()))
    r.Error = Cli::tr("%1 goes only with a run").arg(r.PrintCommand ? "--print-command" : "--tool");
  else if (history)
    ;
  else if (!run && !r.Paths.isEmpty())
    r.Error = Cli::tr("file names go only with --run-preset or --run-sets");
  else if (!run && r.PrintCommand)
    r.Error = Cli::tr("--print-command goes only with --run-preset or --run-sets");
  else if (!run && !r.Tool.isEmpty())
    r.Error = Cli::tr("--tool goes only with --run-preset or --run-sets");
  else if (!run && !r.Values.isEmpty())
    r.Error = Cli::tr("--set goes only with --run-preset or --run-sets");
  else if (r.Action == TCliRequest::RunSets && r.SetNames.contains(QString()))
    r.Error = Cli::tr("--run-sets needs names separated by single commas");
  return r;
}

// Help and version come first, as they need neither a sets file nor a tool. Every check is done
// before the tool is launched on the user's files, and each failure returns its own exit code.
int RunCli(const TCliRequest& request, const TCliEnv& env) {
  if (request.Action == TCliRequest::Help) {
    Write(env.Out, Usage());
    return 0;
  }
  if (request.Action == TCliRequest::Version) {
    Write(env.Out, QString("corvane %1\n").arg(CORVANE_VERSION));
    return 0;
  }
  if (!request.Error.isEmpty()) return Fail(env, kExitUsage, request.Error + "\n" + Synopsis() + Cli::tr("Try corvane --help."));
  // Depends on the order of the enumerators: every action from History onwards goes to the
  // history. A new action that needs the sets file has to be declared before History.
  if (request.Action >= TCliRequest::History) return RunHistoryCommand(request, env);

  // The document is only read: it is never saved from here, and a window that
  // holds it keeps it.
  const std::string path = request.SetsFile.isEmpty() ? env.DefaultSetsFile : request.SetsFile.toStdString();
  if (!QFileInfo(Q(path)).isFile())
    return Fail(env, kExitSetsFile,
                Cli::tr("cannot read the sets file %1: %2").arg(Q(path), UnreadableReason(Q(path))));
  TFileContainer doc;
  doc.FileName = path;
  // A damaged file could run a preset without some of its sets: another command.
  const TSetsFileState state = doc.LoadFromFile();
  if (state.Kind != TSetsFileState::Good) {
    QString text = Cli::tr("the sets file %1 %2").arg(Q(path), CoreText(state.Problem));
    // The backup is only named, not read in its place; the user decides by giving it with --sets.
    if (const std::string backup = WholeBackupOf(path); !backup.empty())
      text = Cli::tr("%1; its backup %2 is whole and can be read with --sets").arg(text, Q(backup));
    return Fail(env, kExitSetsFile, text);
  }
  // The lock is the window's: it is neither taken nor touched here, so a window can
  // open the document meanwhile. What the window has not saved is not seen.
  TLockHolder holder;
  if (request.Verbose && IsLockedByOther(path, &holder))
    Write(env.Err, "corvane: " + Cli::tr("%1 is open in %2; its last saved state is used").arg(Q(path), holder.Describe()) + "\n");

  if (request.Action == TCliRequest::ListPresets) {
    for (int p = 0; p < doc.PresetCount(); ++p) {
      const TPresetListItem& preset = *doc.GetPreset(p);
      Write(env.Out, Q(preset.Name) + "\n");
      if (request.Verbose)
        for (int j = 0; j < preset.Sets.Count(); ++j) Write(env.Out, "    " + Q(preset.Sets.GetItem(j)->Name) + "\n");
    }
    return 0;
  }
  if (request.Action == TCliRequest::ListSets) {
    for (int i = 0; i < doc.SetCount(); ++i) {
      const TParameterSet& set = *doc.GetSet(i);
      Write(env.Out, Q(set.Name) + "\n");
      if (!request.Verbose) continue;
      // "\r\n" stands first in the pattern, so a Windows line break counts as one break and adds
      // no empty line.
      if (!set.Comments.empty())
        for (const QString& line : Q(set.Comments).split(QRegularExpression("\r\n|\r|\n")))
          Write(env.Out, "    " + line + "\n");
      // Line breaks become spaces before the split, just as for a run, so the arguments examined
      // are formed in the same way.
      for (const QString& code : PerlCodeArguments(SplitParameters(Q(LineBreaksToSpaces(set.Parameters)))))
        Write(env.Out, "    " + Cli::tr("runs Perl code: %1").arg(code) + "\n");
    }
    return 0;
  }

  // The sets that the window's selection would hold: a preset loaded, or the sets
  // picked one after another (the quick swap rule applies to both).
  TBasicParameterSetList selection;
  QString error;
  QString what;  // for the history
  if (request.Action == TCliRequest::RunPreset) {
    QStringList names;
    for (int p = 0; p < doc.PresetCount(); ++p) names << Q(doc.GetPreset(p)->Name);
    const int index = ResolveName(names, request.PresetName, TNameKind::Preset, error);
    if (index < 0) return Fail(env, kExitUnknownName, error);
    // The preset's stored name goes into the history, not the spelling that was typed. For
    // --run-sets it is the typed names that are kept.
    what = TRunRecord::WhatOfPreset(names[index]);
    const TBasicParameterSetList& sets = doc.GetPreset(index)->Sets;
    for (int j = 0; j < sets.Count(); ++j) AddWithQuickSwap(selection, sets.GetItem(j));
  } else {
    QStringList names;
    for (int i = 0; i < doc.SetCount(); ++i) names << Q(doc.GetSet(i)->Name);
    for (const QString& wanted : request.SetNames) {
      const int index = ResolveName(names, wanted, TNameKind::Set, error);
      // One unknown name ends the command, and none of the other sets is run: a part of the list
      // would be a different job.
      if (index < 0) return Fail(env, kExitUnknownName, error);
      AddWithQuickSwap(selection, doc.GetSet(index));
    }
    what = TRunRecord::WhatOfSets(request.SetNames);
  }
  // Split as the window's run splits; it refuses the same run, since a guess at
  // what was meant could change other files.
  QList<TNamedParameters> named;
  // Each set's parameters stay apart and carry its name, so that a message about a missing value
  // can say which set asks for it.
  for (int i = 0; i < selection.Count(); ++i)
    named.append({Q(selection.GetItem(i)->Name), Q(LineBreaksToSpaces(selection.GetItem(i)->Parameters))});
  const TPlaceholderScan scan = ScanPlaceholders(named);
  if (!scan.Ok()) return Fail(env, kExitBadParameters, Cli::tr("the parameters cannot be split into arguments: %1").arg(scan.ErrorText));
  // Values as the window's form takes them: every one checked before anything runs.
  for (auto v = request.Values.cbegin(); v != request.Values.cend(); ++v)
    if (std::none_of(scan.Placeholders.cbegin(), scan.Placeholders.cend(),
                     [&](const TPlaceholder& p) { return p.Name == v.key(); }))
      return Fail(env, kExitUsage, Cli::tr("--set %1: no set of this run asks for {{%1}}").arg(v.key()));
  // Every missing value at once, so that a script is mended in one go.
  QStringList missing;
  for (const TPlaceholder& p : scan.Placeholders)
    if (!request.Values.contains(p.Name) && !p.HasDefault)
      missing << Cli::tr("set \"%1\" asks for {{%2}}: give --set %2=VALUE").arg(p.SetName, p.Name);
  // Fail puts the prefix before the first line only; the separator supplies it for the others.
  if (!missing.isEmpty()) return Fail(env, kExitUsage, missing.join("\ncorvane: "));
  for (const TPlaceholder& p : scan.Placeholders) {
    // The default is checked by the same rule when no value was given, so a default that does not
    // fit is reported too.
    const QString problem = ValueProblem(p, request.Values.value(p.Name, p.Default));
    if (!problem.isEmpty()) return Fail(env, kExitUsage, Cli::tr("--set %1: %2").arg(p.Name, problem));
  }
  // This split includes the values and can fail although the scan passed, so it has its own check.
  const TParameters parameters = SplitWithValues(Q(ParameterLineOf(selection)), named, request.Values);
  if (!parameters.ErrorText.isEmpty())
    return Fail(env, kExitBadParameters, Cli::tr("the parameters cannot be split into arguments: %1").arg(parameters.ErrorText));

  QString tool;
  // Comes after the names and values, so mistakes in those are reported even where no ExifTool is
  // set up. --print-command gets no further without a tool either, since its path is part of the
  // command.
  if (!ChooseTool(request, env, doc, tool, error)) return Fail(env, kExitNoTool, error);

  // The launch passes a name that ExifTool would read as an option as "./NAME".
  QList<QByteArray> names;
  // RawPaths holds the bytes from argv. A caller that fills in only Paths gets each name converted
  // by NativeName instead.
  for (qsizetype i = 0; i < request.Paths.size(); ++i)
    names << (i < request.RawPaths.size() ? request.RawPaths[i] : NativeName(request.Paths[i]));
  TLaunch launch = names.isEmpty() ? ComposeRun(tool, parameters) : ComposeDroppedFiles(tool, parameters, names);
  const QByteArray command = CommandText(launch);
  // Both this and the preview leave before a record is made, so neither appears in the history.
  if (request.PrintCommand) {
    std::fwrite(command.constData(), 1, static_cast<size_t>(command.size()), env.Out);
    Write(env.Out, "\n");
    return 0;
  }
  if (request.Preview) return Preview(env, request, tool, parameters, names);
  TRunRecord record;
  record.What = what;
  record.ParametersText = parameters.Line;
  record.Arguments = parameters.Arguments;
  record.Names = names;
  TCliSplit split;
  TProgramOptions options(env.SettingsFileName);
  options.Load();
  // --jobs overrides the setting, also when it is 0 for "auto", hence the test for 0 or more.
  // ParallelWorkers turns either into a number of processes.
  split.Workers = ParallelWorkers(request.Jobs >= 0 ? request.Jobs : options.ParallelRuns);
  split.Asked = request.Jobs >= 0;
  split.Part = request.ShardPart;
  split.Parts = request.ShardParts;
  // The empty folder keeps the tool in the current one, where the relative paths on the command
  // line belong.
  return RunAndRecord(env, launch, record, request.Verbose, QByteArray(), split);
}

int CliMain(int argc, char** argv) {
  // No window toolkit here: this works with no display at all.
  QCoreApplication app(argc, argv);
  // Has to come before the parsing, because the error texts are translated at the moment they are
  // made.
  InstallTranslations();
  TCliEnv env;
  env.ProgramFile = ProgramFilePath();
  // The settings and the default sets file are both derived from the program file, so that has to
  // be known first.
  env.SettingsFileName = ProgramDataFile(env.ProgramFile, ".ini");
  env.DefaultSetsFile = ProgramDataFile(env.ProgramFile, ".sets");
  TCliRequest request = ParseCliArguments(app.arguments());
  // Names as the system holds them, which need not be UTF-8.
  for (int index : request.PathIndexes) request.RawPaths << QByteArray(argv[index]);
  return RunCli(request, env);
}

}  // namespace corvane
