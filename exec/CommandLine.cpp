/*
 * Turns parameter text into an argument vector for ExifTool and decides how file names travel with
 * it. The text is split by POSIX or Windows quoting rules into TParameters, and the Compose
 * functions join that with the tool path and the names into a TLaunch, carrying a split error
 * along in ErrorText instead of failing. PlaceNames has to run before ProcessArguments if names
 * that are too many or that QString cannot hold are to go through an argument file; without it
 * every name is put on the line. Names stay raw bytes until ProcessArguments, and the text for
 * display is built beside the arguments and is not parsed back.
 */
#include "exec/CommandLine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstring>

#include "exec/ArgumentFile.h"

#ifndef Q_OS_WIN
#include <unistd.h>
// POSIX leaves the declaration of this variable to the program; SystemArgumentLimit walks it to
// measure the environment.
extern char** environ;
#endif

namespace corvane {

namespace {

// Line breaks separate arguments only under the POSIX rules; under the Windows rules a line feed
// stays part of the argument.
bool IsPosixBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }
bool IsWindowsBlank(QChar c) { return c == u' ' || c == u'\t'; }

// A backslash before a line break joins the lines; CR LF counts as one break.
qsizetype LineBreakLength(const QString& line, qsizetype i) {
  if (i >= line.size()) return 0;
  if (line[i] == u'\n') return 1;
  if (line[i] == u'\r') return i + 1 < line.size() && line[i + 1] == u'\n' ? 2 : 1;
  return 0;
}

// A scanner that goes on from quote to quote without ending the argument: only an unquoted blank
// or the end of the line does that, so a'b'"c" gives the single argument abc. Each error leaves
// the loop with ErrorPosition on the character that caused it.
TSplitResult SplitPosix(const QString& line) {
  TSplitResult r;
  QString current;
  // Kept apart from current being empty, so that '' yields an empty argument while a run of blanks
  // yields none.
  bool inArgument = false;
  qsizetype i = 0;
  const qsizetype n = line.size();
  while (i < n) {
    const QChar c = line[i];
    if (IsPosixBlank(c)) {
      if (inArgument) r.Arguments << current;
      current.clear();
      inArgument = false;
      ++i;
    } else if (c == u'\\') {
      if (i + 1 >= n) {
        r.Error = TSplitResult::TrailingEscape, r.ErrorPosition = i;
        break;
      }
      // A joined line adds nothing and does not begin an argument, so inArgument stays as it was.
      if (const qsizetype br = LineBreakLength(line, i + 1)) {
        i += 1 + br;
        continue;
      }
      current += line[i + 1];
      inArgument = true;
      i += 2;
    } else if (c == u'\'') {
      const qsizetype close = line.indexOf(u'\'', i + 1);
      if (close < 0) {
        r.Error = TSplitResult::UnbalancedSingleQuote, r.ErrorPosition = i;
        break;
      }
      current += QStringView(line).mid(i + 1, close - i - 1);
      inArgument = true;
      i = close + 1;
    } else if (c == u'"') {
      // The position is saved because i moves on inside the quotes, and an error has to point at
      // the opening quote.
      const qsizetype open = i++;
      inArgument = true;
      bool closed = false;
      while (i < n) {
        const QChar d = line[i];
        if (d == u'"') {
          closed = true, ++i;
          break;
        }
        // Only the four listed characters and a line break lose their backslash here: "\$" gives
        // $, while "\n" falls through to the line below and keeps both characters.
        if (d == u'\\' && i + 1 < n) {
          const QChar e = line[i + 1];
          if (e == u'"' || e == u'\\' || e == u'$' || e == u'`') {
            current += e, i += 2;
            continue;
          }
          if (const qsizetype br = LineBreakLength(line, i + 1)) {
            i += 1 + br;
            continue;
          }
        }
        current += d, ++i;
      }
      if (!closed) {
        r.Error = TSplitResult::UnbalancedDoubleQuote, r.ErrorPosition = open;
        break;
      }
    } else {
      current += c, inArgument = true, ++i;
    }
  }
  // The loop may have collected whole arguments before it met the error; they are dropped so that
  // no caller runs with part of the line.
  if (!r.Ok()) {
    r.Arguments.clear();
    return r;
  }
  if (inArgument) r.Arguments << current;
  return r;
}

// Backslashes are counted as a run, since their meaning depends on whether a quote follows.
TSplitResult SplitWindows(const QString& line) {
  TSplitResult r;
  QString current;
  bool inArgument = false, inQuotes = false;
  qsizetype openQuote = -1;
  qsizetype i = 0;
  const qsizetype n = line.size();
  while (i < n) {
    const QChar c = line[i];
    if (c == u'\\') {
      qsizetype count = 0;
      while (i < n && line[i] == u'\\') ++count, ++i;
      inArgument = true;
      // With three backslashes before a quote, 3 / 2 gives one backslash and the odd one makes the
      // quote literal. With two, one backslash is added and i stays on the quote, so the next pass
      // treats it as opening or closing.
      if (i < n && line[i] == u'"') {
        current += QString(count / 2, u'\\');
        if (count % 2) current += u'"', ++i;
      } else {
        current += QString(count, u'\\');
      }
    } else if (c == u'"') {
      inArgument = true;
      // Quoting goes on after the doubled quote: "a""b" is the one argument a"b.
      if (inQuotes && i + 1 < n && line[i + 1] == u'"') {
        current += u'"', i += 2;
      } else {
        inQuotes = !inQuotes;
        // Updated at each opening quote, so at the end it holds the one that was left open.
        if (inQuotes) openQuote = i;
        ++i;
      }
    } else if (!inQuotes && IsWindowsBlank(c)) {
      if (inArgument) r.Arguments << current;
      current.clear();
      inArgument = false;
      ++i;
    } else {
      current += c, inArgument = true, ++i;
    }
  }
  if (inQuotes) {
    r.Error = TSplitResult::UnbalancedDoubleQuote, r.ErrorPosition = openQuote;
    return r;
  }
  if (inArgument) r.Arguments << current;
  return r;
}

// Leaves an argument bare only when all its characters are known to mean nothing to a shell;
// anything else goes in single quotes.
QString QuotePosix(const QString& a) {
  if (a.isEmpty()) return QStringLiteral("''");
  bool plain = true;
  for (QChar c : a)
    if (!(c.isLetterOrNumber() || QStringView(u"-_=+./:,@%^").contains(c) || c.unicode() > 127)) plain = false;
  if (plain) return a;
  QString q = a;
  // A single quote cannot stand inside single quotes, so the quoting is closed, an escaped quote
  // added and the quoting opened again: it's becomes 'it'\''s', which SplitPosix joins back into
  // one argument.
  q.replace(u'\'', QStringLiteral("'\\''"));
  return u'\'' + q + u'\'';
}

// Backslashes are held back until the next character shows whether they need doubling, the mirror
// image of the count in SplitWindows.
QString QuoteWindows(const QString& a) {
  if (!a.isEmpty() && !a.contains(u' ') && !a.contains(u'\t') && !a.contains(u'"')) return a;
  QString q = QStringLiteral("\"");
  qsizetype backslashes = 0;
  for (QChar c : a) {
    if (c == u'\\') {
      ++backslashes;
      continue;
    }
    if (c == u'"') {
      // Twice the backslashes plus one that escapes the quote: a\"b becomes "a\\\"b", and
      // SplitWindows reads those three as one backslash and a literal quote.
      q += QString(backslashes * 2 + 1, u'\\');
    } else {
      q += QString(backslashes, u'\\');
    }
    backslashes = 0;
    q += c;
  }
  // Trailing backslashes stand before the closing quote, so they are doubled to keep it from being
  // read as a literal one.
  q += QString(backslashes * 2, u'\\');
  q += u'"';
  return q;
}

}  // namespace

QString TSplitResult::ErrorText() const {
  const qsizetype at = ErrorPosition + 1;
  switch (Error) {
    case None:
      return QString();
    case UnbalancedSingleQuote:
      return QCoreApplication::translate("CommandLine", "the single quote at character %1 is never closed").arg(at);
    case UnbalancedDoubleQuote:
      return QCoreApplication::translate("CommandLine", "the double quote at character %1 is never closed").arg(at);
    case TrailingEscape:
      return QCoreApplication::translate("CommandLine", "the backslash at character %1 ends the text and escapes nothing")
          .arg(at);
  }
  return QString();
}

TSplitResult SplitCommandLine(const QString& line, TSplitStyle style) {
  return style == TSplitStyle::Windows ? SplitWindows(line) : SplitPosix(line);
}

QString JoinCommandLine(const QStringList& arguments, TSplitStyle style) {
  QStringList quoted;
  for (const QString& a : arguments) quoted << (style == TSplitStyle::Windows ? QuoteWindows(a) : QuotePosix(a));
  return quoted.join(u' ');
}

QString FormatArgumentList(const QStringList& arguments) {
  QString text;
  for (QString a : arguments) {
    // CR LF is replaced first, or it would show as two symbols instead of one.
    a.replace(QStringLiteral("\r\n"), QStringLiteral("\u21B5")).replace(u'\n', u'\u21B5').replace(u'\r', u'\u21B5');
    text += u'[' + a + QStringLiteral("]\n");
  }
  if (!text.isEmpty()) text.chop(1);
  return text;
}

QStringList SplitParameters(const QString& line) { return SplitCommandLine(line).Arguments; }

QByteArray NativeName(const QString& name) {
#ifdef Q_OS_WIN
  return name.toUtf8();
#else
  return QFile::encodeName(name);
#endif
}

namespace {

// The length of the valid UTF-8 sequence at i, or 0.
qsizetype Utf8SequenceAt(const QByteArray& s, qsizetype i) {
  // Plain char may be signed, and bytes from 0x80 up would then compare as negative numbers.
  const auto b = [&](qsizetype k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  if (c < 0x80) return 1;
  qsizetype len;
  char32_t cp;
  // The lead bytes C0 and C1 are left out because they could only begin overlong two-byte forms;
  // that is why the check below covers three and four bytes alone.
  if (c >= 0xC2 && c <= 0xDF) len = 2, cp = c & 0x1F;
  else if (c >= 0xE0 && c <= 0xEF) len = 3, cp = c & 0x0F;
  else if (c >= 0xF0 && c <= 0xF4) len = 4, cp = c & 0x07;
  else return 0;
  if (i + len > s.size()) return 0;
  for (qsizetype k = 1; k < len; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b(i + k) & 0x3F);
  }
  // Rejects what has the right shape but is no valid character: E0 80 80 decodes to 0, below the
  // 0x800 where three-byte forms begin, and ED A0 80 decodes to the surrogate D800.
  const bool overlong = (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000);
  if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

}  // namespace

QString ShownName(const QByteArray& name) {
  QString shown;
  for (qsizetype i = 0; i < name.size();) {
    if (const qsizetype len = Utf8SequenceAt(name, i)) {
      shown += QString::fromUtf8(name.constData() + i, len);
      i += len;
    } else {
      // One bad byte is shown and skipped at a time, so decoding resumes at the very next byte:
      // the bytes of "caf" followed by E9 show as caf\xE9.
      shown += QStringLiteral("\\x") +
               QString::number(static_cast<unsigned char>(name[i]), 16).toUpper().rightJustified(2, u'0');
      ++i;
    }
  }
  return shown;
}

bool FitsCommandLine(const QByteArray& name) {
#ifdef Q_OS_WIN
  // Perl reads its command line in the ANSI code page; only ASCII is sure to arrive.
  for (char c : name)
    if (static_cast<unsigned char>(c) > 127) return false;
  return true;
#else
  // Invalid bytes turn into U+FFFD in a QString and come back as different bytes, so the
  // comparison fails and PlaceNames sends the name through the argument file.
  return QString::fromUtf8(name).toUtf8() == name;
#endif
}

bool ReadsAsOption(const QByteArray& argument) {
  return argument.startsWith('-') || argument.startsWith("\xE2\x88\x92");
}

bool ReadsAsOption(const QString& argument) {
  return argument.startsWith(u'-') || argument.startsWith(QChar(0x2212));
}

QString AsToolReadsIt(const QString& argument) {
  return argument.startsWith(QChar(0x2212)) ? u'-' + argument.mid(1) : argument;
}

// Compose applies this to every name, and the functions that build the shown text apply it too, so
// that both agree. A second pass changes nothing, since "./" does not read as an option.
QByteArray NameForTool(const QByteArray& name) { return ReadsAsOption(name) ? "./" + name : name; }

TParameters::TParameters(const QString& line) : Line(line) {
  TSplitResult split = SplitCommandLine(line);
  Arguments = split.Arguments;
  if (!split.Ok()) ErrorText = QCoreApplication::translate("CommandLine", "the parameters: %1").arg(split.ErrorText());
}

QString SetErrorText(const QString& setName, const QString& problem) {
  return QCoreApplication::translate("CommandLine", "set \"%1\": %2").arg(setName, problem);
}

// The line is only stored for display; the arguments come from the sets alone. A set that fails
// also discards the arguments of the sets before it.
TParameters SplitParameterSets(const QString& line, const QList<TNamedParameters>& sets, TSplitStyle style) {
  TParameters p;
  p.Line = line;
  for (const TNamedParameters& set : sets) {
    const TSplitResult split = SplitCommandLine(set.Text, style);
    if (!split.Ok()) {
      p.Arguments.clear();
      p.ErrorText = SetErrorText(set.Name, split.ErrorText());
      return p;
    }
    p.Arguments += split.Arguments;
  }
  return p;
}

QStringList TLaunch::ProcessArguments() const {
  QStringList args = Arguments;
  // NamesInFile counts from the end of Names: with 10 names and 3 in the file, the first 7 go on
  // the line.
  const qsizetype onLine = Placed ? Names.size() - NamesInFile : Names.size();
  for (qsizetype i = 0; i < onLine; ++i) args << QString::fromUtf8(Names[i]);
  if (Placed && NamesFile) {
#ifdef Q_OS_WIN
    args << QStringLiteral("-charset") << QStringLiteral("filename=utf8");
#endif
    // The file comes last, so its names follow those on the line and the order of Names is kept.
    args << QStringLiteral("-@") << NamesFile->FileName();
  }
  return args;
}

namespace {

// What one argument takes of the limit.
qsizetype ArgumentCost(const QString& argument) {
#ifdef Q_OS_WIN
  return 1 + JoinCommandLine({argument}, TSplitStyle::Windows).size();
#else
  // The bytes, the terminating zero and the pointer in the argument vector: with 8-byte pointers
  // "-@" costs 2 + 1 + 8 = 11.
  return argument.toUtf8().size() + 1 + static_cast<qsizetype>(sizeof(char*));
#endif
}

}  // namespace

qsizetype SystemArgumentLimit() {
#ifdef Q_OS_WIN
  // CreateProcess takes at most 32,767 characters, the terminating zero included.
  return 32767 - 1;
#else
  long max = ::sysconf(_SC_ARG_MAX);
  if (max <= 0) max = 131072;  // the smallest that POSIX allows the system
  // Arguments and environment share one allowance, so each variable is charged like an argument:
  // its text, its zero and its pointer. The result can be negative with a very large environment;
  // PlaceNames then finds room for no name.
  qsizetype used = static_cast<qsizetype>(sizeof(char*));  // the environment's end
  for (char** e = environ; e && *e; ++e) used += static_cast<qsizetype>(std::strlen(*e) + 1 + sizeof(char*));
  // The kernel also copies the program's file name and aligns the lot: keep a page free.
  return static_cast<qsizetype>(max) - used - 4096;
#endif
}

bool PlaceNames(TLaunch& launch, QString& errorText, qsizetype limit) {
  errorText.clear();
  // The results of an earlier call are dropped first, so a launch can be placed again. When this
  // returns false they stay at these values, with no file, and the launch must not be started.
  launch.Placed = true;
  launch.NamesInFile = 0;
  launch.NamesFile.reset();
  // The extra pointer is the null one that ends the argument vector.
  qsizetype used = ArgumentCost(launch.Program) + static_cast<qsizetype>(sizeof(char*));
  for (const QString& a : launch.Arguments) used += ArgumentCost(a);
  // Room for the arguments that name the file, should one be needed.
  qsizetype reserve = ArgumentCost(QStringLiteral("-@")) +
                      ArgumentCost(QDir::tempPath() + QStringLiteral("/corvane-XXXXXX/arguments.txt")) + 64;
#ifdef Q_OS_WIN
  reserve += ArgumentCost(QStringLiteral("-charset")) + ArgumentCost(QStringLiteral("filename=utf8"));
#endif
  qsizetype onLine = 0;
  // Stops at the first name that does not fit or cannot be carried, even if later ones could:
  // skipping it would put those ahead of it and change the order.
  for (; onLine < launch.Names.size(); ++onLine) {
    const QByteArray& name = launch.Names[onLine];
    if (!FitsCommandLine(name)) break;
    const qsizetype cost = ArgumentCost(QString::fromUtf8(name));
    // The reserve is demanded for every name, because it is not yet known whether a later one will
    // need the file. A list that would just fit without the reserve therefore still uses a file.
    if (used + cost + reserve > limit) break;
    used += cost;
  }
  if (onLine == launch.Names.size()) return true;
  auto file = std::make_shared<TArgumentFile>();
  if (!file->Write(launch.Names.mid(onLine), errorText)) return false;
  // Stored only after a successful write; being shared, it lets copies of the launch refer to the
  // same file.
  launch.NamesFile = std::move(file);
  launch.NamesInFile = launch.Names.size() - onLine;
  return true;
}

// Takes the names as the system holds them. The shown text and the argument vector are filled
// separately here, so a caller that adds names has to put them in parametersText as well.
static TLaunch Compose(const QString& toolPath, const QString& parametersText, const TParameters& parameters,
                       const QList<QByteArray>& names) {
  TLaunch launch;
  launch.ParametersText = parametersText;
  launch.ParameterLine = parameters.Line;
  launch.CommandLine = u'"' + toolPath + QStringLiteral("\" ") + parametersText;
  launch.Program = toolPath;
  launch.Arguments = parameters.Arguments;
  for (const QByteArray& name : names) launch.Names << NameForTool(name);
  launch.ErrorText = parameters.ErrorText;
  return launch;
}

TLaunch ComposeRun(const QString& toolPath, const TParameters& parameters) {
  return Compose(toolPath, parameters.Line, parameters, {});
}

TLaunch ComposeBrowseFolder(const QString& toolPath, const TParameters& parameters, const QByteArray& folder) {
  return Compose(toolPath, parameters.Line + QStringLiteral(" \"") + ShownName(NameForTool(folder)) + u'"', parameters,
                 {folder});
}

TLaunch ComposeBrowseFolder(const QString& toolPath, const TParameters& parameters, const QString& folder) {
  return ComposeBrowseFolder(toolPath, parameters, NativeName(folder));
}

TLaunch ComposeDroppedFiles(const QString& toolPath, const TParameters& parameters, const QList<QByteArray>& files) {
  // The text ends in a blank after the last file: -all= with a.jpg and b.jpg shows as -all=
  // "a.jpg" "b.jpg" and one blank.
  QString text = parameters.Line + u' ';
  for (const QByteArray& f : files) text += u'"' + ShownName(NameForTool(f)) + QStringLiteral("\" ");
  return Compose(toolPath, text, parameters, files);
}

TLaunch ComposeDroppedFiles(const QString& toolPath, const TParameters& parameters, const QStringList& files) {
  QList<QByteArray> names;
  for (const QString& f : files) names << NativeName(f);
  return ComposeDroppedFiles(toolPath, parameters, names);
}

}  // namespace corvane
