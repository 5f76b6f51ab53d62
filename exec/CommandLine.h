// The tool's command line: how the parameter text becomes arguments, the text the
// user sees, and how the tool is started.
#pragma once

#include <QString>
#include <QStringList>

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

struct TLaunch {
  // What the console shows: the tool path in double quotes, one blank, the parameters.
  QString CommandLine;
  // Handed over whole on Windows, after the quoted tool path.
  QString ParametersText;
  // Elsewhere: the tool and its argument vector; no shell is ever started.
  QString Program;
  QStringList Arguments;
};

// Run and Run Without Parameters (an empty parameter line).
TLaunch ComposeRun(const QString& toolPath, const QString& parameterLine);
// Browse Folder & Run: the folder in double quotes after two blanks.
TLaunch ComposeBrowseFolder(const QString& toolPath, const QString& parameterLine, const QString& folder);
// Dropped files: each path in double quotes, followed by one blank.
TLaunch ComposeDroppedFiles(const QString& toolPath, const QString& parameterLine, const QStringList& files);

}  // namespace corvane
