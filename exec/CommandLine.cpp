#include "exec/CommandLine.h"

namespace corvane {

namespace {

bool IsPosixBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }
bool IsWindowsBlank(QChar c) { return c == u' ' || c == u'\t'; }

// A backslash before a line break joins the lines; CR LF counts as one break.
qsizetype LineBreakLength(const QString& line, qsizetype i) {
  if (i >= line.size()) return 0;
  if (line[i] == u'\n') return 1;
  if (line[i] == u'\r') return i + 1 < line.size() && line[i + 1] == u'\n' ? 2 : 1;
  return 0;
}

TSplitResult SplitPosix(const QString& line) {
  TSplitResult r;
  QString current;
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
      const qsizetype open = i++;
      inArgument = true;
      bool closed = false;
      while (i < n) {
        const QChar d = line[i];
        if (d == u'"') {
          closed = true, ++i;
          break;
        }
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
  if (!r.Ok()) {
    r.Arguments.clear();
    return r;
  }
  if (inArgument) r.Arguments << current;
  return r;
}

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
      if (i < n && line[i] == u'"') {
        current += QString(count / 2, u'\\');
        if (count % 2) current += u'"', ++i;
      } else {
        current += QString(count, u'\\');
      }
    } else if (c == u'"') {
      inArgument = true;
      if (inQuotes && i + 1 < n && line[i + 1] == u'"') {
        current += u'"', i += 2;
      } else {
        inQuotes = !inQuotes;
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

QString QuotePosix(const QString& a) {
  if (a.isEmpty()) return QStringLiteral("''");
  bool plain = true;
  for (QChar c : a)
    if (!(c.isLetterOrNumber() || QStringView(u"-_=+./:,@%^").contains(c) || c.unicode() > 127)) plain = false;
  if (plain) return a;
  QString q = a;
  q.replace(u'\'', QStringLiteral("'\\''"));
  return u'\'' + q + u'\'';
}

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
      q += QString(backslashes * 2 + 1, u'\\');
    } else {
      q += QString(backslashes, u'\\');
    }
    backslashes = 0;
    q += c;
  }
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
      return QStringLiteral("the single quote at character %1 is never closed").arg(at);
    case UnbalancedDoubleQuote:
      return QStringLiteral("the double quote at character %1 is never closed").arg(at);
    case TrailingEscape:
      return QStringLiteral("the backslash at character %1 ends the text and escapes nothing").arg(at);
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
    a.replace(QStringLiteral("\r\n"), QStringLiteral("\u21B5")).replace(u'\n', u'\u21B5').replace(u'\r', u'\u21B5');
    text += u'[' + a + QStringLiteral("]\n");
  }
  if (!text.isEmpty()) text.chop(1);
  return text;
}

QStringList SplitParameters(const QString& line) { return SplitCommandLine(line).Arguments; }

static TLaunch Compose(const QString& toolPath, const QString& parametersText, const QString& parameterLine,
                       const QStringList& paths) {
  TLaunch launch;
  launch.ParametersText = parametersText;
  launch.CommandLine = u'"' + toolPath + QStringLiteral("\" ") + parametersText;
  launch.Program = toolPath;
  launch.Arguments = SplitParameters(parameterLine) + paths;
  return launch;
}

TLaunch ComposeRun(const QString& toolPath, const QString& parameterLine) {
  return Compose(toolPath, parameterLine, parameterLine, {});
}

TLaunch ComposeBrowseFolder(const QString& toolPath, const QString& parameterLine, const QString& folder) {
  return Compose(toolPath, parameterLine + QStringLiteral(" \"") + folder + u'"', parameterLine, {folder});
}

TLaunch ComposeDroppedFiles(const QString& toolPath, const QString& parameterLine, const QStringList& files) {
  QString text = parameterLine + u' ';
  for (const QString& f : files) text += u'"' + f + QStringLiteral("\" ");
  return Compose(toolPath, text, parameterLine, files);
}

}  // namespace corvane
