// The tool's command line: how the parameter text becomes arguments, the text the
// user sees, and how the tool is started.
#pragma once

#include <QString>
#include <QByteArray>
#include <QList>
#include <QStringList>
#include <memory>

namespace corvane {

// Which conventions turn a line of text into arguments.
enum class TSplitStyle {
  // POSIX shell quoting without any expansion: blanks, tabs and line breaks separate;
  // '...' is literal; "..." groups, and inside it a backslash escapes only " \ $ `
  // and a line break (a backslash before anything else stays); outside quotes a
  // backslash makes the next character literal, and a backslash before a line break
  // joins the lines. Pieces next to each other join into one argument.
  Posix,
  // The rules of the Windows C runtime: blanks and tabs separate; "..." groups, with
  // "" inside quotes for one quote; n backslashes before a quote stand for n/2
  // backslashes, and an odd n makes the quote literal; other backslashes are literal.
  Windows,
};

// The conventions of the system the program runs on.
#ifdef Q_OS_WIN
inline constexpr TSplitStyle kPlatformSplitStyle = TSplitStyle::Windows;
#else
inline constexpr TSplitStyle kPlatformSplitStyle = TSplitStyle::Posix;
#endif

// What a split found. A line that cannot be split unambiguously is an error: no
// arguments are given then, since running with a guess could change other files.
struct TSplitResult {
  QStringList Arguments;
  enum TError { None, UnbalancedSingleQuote, UnbalancedDoubleQuote, TrailingEscape } Error = None;
  // Zero-based position in the line (UTF-16 units) where the problem starts: the
  // quote that is never closed, or the backslash with nothing after it; -1 when none.
  qsizetype ErrorPosition = -1;

  bool Ok() const { return Error == None; }
  // The problem in words, with a one-based character position, e.g.
  // "the double quote at character 10 is never closed"; empty when there is none.
  QString ErrorText() const;
};

// Splits one line into arguments; never expands anything ($, *, ~ stay as written).
TSplitResult SplitCommandLine(const QString& line, TSplitStyle style = kPlatformSplitStyle);

// The inverse: one line that SplitCommandLine with the same style turns back into
// exactly these arguments (quoted only where needed).
QString JoinCommandLine(const QStringList& arguments, TSplitStyle style = kPlatformSplitStyle);

// The arguments, one per line, each between [ and ], for previews; a line break
// inside an argument is shown as the symbol ↵ so that every argument keeps one line.
QString FormatArgumentList(const QStringList& arguments);

// SplitCommandLine(line).Arguments: empty when the line does not split.
QStringList SplitParameters(const QString& line);

// A file or folder name as the system holds it: the file system's bytes on Linux and
// macOS (where a name need not be valid UTF-8), UTF-8 on Windows.
QByteArray NativeName(const QString& name);
// A name for the user to read: its UTF-8 text, with each byte that is not part of
// valid UTF-8 shown as \xNN.
QString ShownName(const QByteArray& name);
// Whether the name survives the trip through QString that a command line takes.
bool FitsCommandLine(const QByteArray& name);

// ExifTool reads an argument as an option when it starts with "-" or with U+2212
// MINUS SIGN, which it allows for dashes pasted from its manual.
bool ReadsAsOption(const QByteArray& argument);  // UTF-8, or a name's bytes
bool ReadsAsOption(const QString& argument);
// The argument as ExifTool reads it: a leading U+2212 becomes "-".
QString AsToolReadsIt(const QString& argument);
// A file or folder name that ExifTool would read as an option ("-all=", "-", "--",
// "-execute"), as "./NAME", which names the same file; others as they are.
QByteArray NameForTool(const QByteArray& name);

// The parameters of a run: the text the user sees and the arguments it makes.
struct TParameters {
  TParameters() = default;
  // The line split whole with the platform's conventions.
  TParameters(const QString& line);  // NOLINT: a line is the common case
  TParameters(const char* line) : TParameters(QString::fromUtf8(line)) {}  // NOLINT
  QString Line;
  QStringList Arguments;
  // Why the text cannot be split (and nothing may start); empty when it can.
  QString ErrorText;
};

// One selected set's parameter text, line breaks already turned into blanks.
struct TNamedParameters {
  QString Name;
  QString Text;
};
// 'set "NAME": PROBLEM', the way every problem of one set is told.
QString SetErrorText(const QString& setName, const QString& problem);

// Each set's text split on its own, so that a quote can never reach into the next
// set; the arguments are joined in order. The first set that does not split makes
// ErrorText: 'set "NAME": the single quote at character 9 is never closed'.
TParameters SplitParameterSets(const QString& line, const QList<TNamedParameters>& sets,
                               TSplitStyle style = kPlatformSplitStyle);

class TArgumentFile;

struct TLaunch {
  // What the console shows: the tool path in double quotes, one blank, the parameters.
  QString CommandLine;
  // The parameter part of CommandLine.
  QString ParametersText;
  // The parameter line alone, without the names the command puts after it.
  QString ParameterLine;
  QString Program;
  // The arguments before the names (the split parameters).
  QStringList Arguments;
  // Files and folders, each one argument after Arguments, never split or changed.
  QList<QByteArray> Names;
  // Why the launch must not start; empty when it may.
  QString ErrorText;

  // Set by PlaceNames: the names from NamesInFile on go through an argument file
  // ("-@ FILE" after the names that fit the command line); the file lives as long
  // as a copy of this launch does.
  bool Placed = false;
  qsizetype NamesInFile = 0;
  std::shared_ptr<TArgumentFile> NamesFile;

  // The whole argument vector the tool is started with.
  QStringList ProcessArguments() const;
};

// How many bytes of arguments (with their terminators and pointers) the system lets
// a new process have, measured from the system less what the environment takes;
// on Windows, the UTF-16 characters a command line may hold.
qsizetype SystemArgumentLimit();

// Decides which names go on the command line: they do, in order, while they fit the
// limit and can be carried there; from the first that cannot, the rest go through an
// argument file (with "-charset filename=utf8" before it on Windows), which keeps
// the order. False, with errorText naming the file, when a name cannot be carried
// exactly either way; nothing may start then.
bool PlaceNames(TLaunch& launch, QString& errorText, qsizetype limit = SystemArgumentLimit());

// Run and Run Without Parameters (empty parameters).
TLaunch ComposeRun(const QString& toolPath, const TParameters& parameters);
// Browse Folder & Run: the folder in double quotes after two blanks.
TLaunch ComposeBrowseFolder(const QString& toolPath, const TParameters& parameters, const QByteArray& folder);
TLaunch ComposeBrowseFolder(const QString& toolPath, const TParameters& parameters, const QString& folder);
// Dropped files: each path in double quotes, followed by one blank.
TLaunch ComposeDroppedFiles(const QString& toolPath, const TParameters& parameters, const QList<QByteArray>& files);
TLaunch ComposeDroppedFiles(const QString& toolPath, const TParameters& parameters, const QStringList& files);

}  // namespace corvane
