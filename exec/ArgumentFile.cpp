/*
 * Turns a list of arguments into the text of an ExifTool argument file, reads such text back, and
 * stores it in a temporary folder. Write passes the whole list through EncodeArgumentFile, which
 * encodes one argument per line with EncodeArgumentLine, and touches the disk only when every
 * argument could be encoded. DecodeArgumentFile mirrors ExifTool's reading of the file. Both
 * directions share IsSpace and TidyAssignment, so a change to a reading rule also changes which
 * arguments may go out as they stand.
 */
#include "exec/ArgumentFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "exec/CommandLine.h"

namespace corvane {

namespace {

// White space as ExifTool's Perl sees it in a byte string.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
// ASCII only: a byte of a UTF-8 letter is no word character and ends the tag name.
bool IsWord(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// ExifTool rewrites "-TAG = V" as "-TAG=V": white space before the "=" (or "+=",
// "-=", "<=") goes, and so does one blank after it. Where that pattern starts the
// line, returns the result; otherwise the line itself.
QByteArray TidyAssignment(const QByteArray& a) {
  // The pattern ^(-[-:\w]+#?)\s*([-+<]?=) ? matched as Perl does: the name takes
  // all it can and gives back one character at a time until the rest matches.
  const qsizetype n = a.size();
  // The shortest text that can match has three characters, such as "-a=".
  if (n < 3 || a[0] != '-') return a;
  qsizetype i = 1;
  while (i < n && (IsWord(a[i]) || a[i] == '-' || a[i] == ':')) ++i;
  if (i == 1) return a;
  // With "-Title +=  x" the name ends at 6, the blank before "+=" is skipped, and one of the two
  // blanks after it goes, which gives "-Title+= x".
  auto tryAt = [&](qsizetype nameEnd, QByteArray& out) {
    qsizetype j = nameEnd;
    if (j < n && a[j] == '#') ++j;
    const qsizetype head = j;
    while (j < n && IsSpace(a[j])) ++j;
    const qsizetype opStart = j;
    if (j < n && (a[j] == '-' || a[j] == '+' || a[j] == '<')) ++j;
    if (j >= n || a[j] != '=') return false;
    ++j;
    const QByteArray op = a.mid(opStart, j - opStart);
    if (j < n && a[j] == ' ') ++j;
    out = a.left(head) + op + a.mid(j);
    return true;
  };
  QByteArray out;
  for (qsizetype end = i; end > 1; --end) {
    if (tryAt(end, out)) return out;
  }
  return a;
}

// What ExifTool makes of a "#[CSTR]" line's rest.
QByteArray ReadCString(QByteArray s) {
  while (!s.isEmpty() && (s.back() == '\n' || s.back() == '\r')) s.chop(1);
  // First pass: escape " $ @ (and a lone backslash at the end) unless already escaped.
  QByteArray t;
  for (qsizetype i = 0; i < s.size(); ++i) {
    const char c = s[i];
    // An escaped pair is copied whole, so its second character is not escaped again. Only a
    // backslash that ends the text reaches the next branch.
    if (c == '\\' && i + 1 < s.size()) {
      t += '\\', t += s[++i];
    } else if (c == '"' || c == '$' || c == '@' || c == '\\') {
      t += '\\', t += c;
    } else {
      t += c;
    }
  }
  // Second pass: C escapes; an unknown one keeps its backslash.
  QByteArray u;
  for (qsizetype i = 0; i < t.size(); ++i) {
    if (t[i] != '\\' || i + 1 >= t.size()) {
      u += t[i];
      continue;
    }
    const char e = t[++i];
    switch (e) {
      case 'a': u += '\a'; break;
      case 'b': u += '\b'; break;
      case 'f': u += '\f'; break;
      case 'n': u += '\n'; break;
      case 'r': u += '\r'; break;
      case 't': u += '\t'; break;
      case '"': u += '"'; break;
      case '\\': u += '\\'; break;
      // "$" and "@" come out of the first pass as "\$" and "\@" and keep that backslash here, so
      // neither can come back bare.
      default: u += '\\', u += e; break;
    }
  }
  return u;
}

}  // namespace

// An argument goes out as it stands, as a "#[CSTR]" line, or not at all. On failure line is empty
// and reason, which may be null, says why.
bool EncodeArgumentLine(const QByteArray& argument, QByteArray& line, QString* reason) {
  line.clear();
  if (argument.contains('\0')) {
    if (reason) *reason = QCoreApplication::translate("ArgumentFile", "it holds a zero byte");
    return false;
  }
  // Each test matches something the reader would drop or change: an empty line, leading white
  // space, a "#" line, a byte order mark, a line break, blanks around "=". "-Title= x" fails the
  // last one, since it would be read as "-Title=x".
  const bool plain = !argument.isEmpty() && !IsSpace(argument.front()) && argument.front() != '#' &&
                     !argument.startsWith("\xEF\xBB\xBF") && !argument.contains('\n') &&
                     !argument.contains('\r') && TidyAssignment(argument) == argument;
  if (plain) {
    line = argument;
    return true;
  }
  // In a "#[CSTR]" line "#a$b" would be read back as "#a\$b", so it is refused rather than
  // altered.
  if (argument.contains('$') || argument.contains('@')) {
    if (reason)
      *reason = QCoreApplication::translate(
          "ArgumentFile",
          "ExifTool cannot read back a \"$\" or \"@\" in an argument that starts with a blank or \"#\", is "
          "empty, holds a line break or has blanks around its \"=\"");
    return false;
  }
  line = "#[CSTR]";
  for (const char c : argument) {
    switch (c) {
      // Doubling keeps a real backslash apart from the escapes below: backslash and "n" go out as
      // "\\n" and are read back as those two characters, not as a line break.
      case '\\': line += "\\\\"; break;
      case '\n': line += "\\n"; break;
      case '\r': line += "\\r"; break;
      case '\t': line += "\\t"; break;
      default: line += c; break;
    }
  }
  return true;
}

// All or nothing: one argument that cannot be encoded empties text, and failedIndex, if given,
// gets its position. An empty list gives an empty text and succeeds.
bool EncodeArgumentFile(const QList<QByteArray>& arguments, QByteArray& text, qsizetype* failedIndex,
                        QString* reason) {
  text.clear();
  QByteArray line;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    if (!EncodeArgumentLine(arguments[i], line, reason)) {
      if (failedIndex) *failedIndex = i;
      text.clear();
      return false;
    }
    text += line;
    text += '\n';
  }
  return true;
}

QList<QByteArray> DecodeArgumentFile(const QByteArray& text) {
  QList<QByteArray> args;
  qsizetype pos = 0;
  bool first = true;
  while (pos < text.size()) {
    qsizetype end = text.indexOf('\n', pos);
    // The line keeps its "\n"; a last line without one runs to the end of the text.
    end = end < 0 ? text.size() : end + 1;
    QByteArray line = text.mid(pos, end - pos);
    pos = end;
    if (first && line.startsWith("\xEF\xBB\xBF")) line.remove(0, 3);
    first = false;
    // Tested before leading white space goes, so " #x" is the argument "#x" and not a comment.
    if (line.startsWith('#')) {
      if (!line.startsWith("#[CSTR]")) continue;
      // Added even when empty: a bare "#[CSTR]" line is how an empty argument travels. White space
      // and "=" stay untouched here.
      args << ReadCString(line.mid(7));
      continue;
    }
    qsizetype lead = 0;
    while (lead < line.size() && IsSpace(line[lead])) ++lead;
    line.remove(0, lead);
    while (!line.isEmpty() && (line.back() == '\n' || line.back() == '\r')) line.chop(1);
    line = TidyAssignment(line);
    if (!line.isEmpty()) args << line;
  }
  return args;
}

TArgumentFile::TArgumentFile() = default;
// The temporary folder is removed with its owner, so this object has to live until ExifTool has
// read the file.
TArgumentFile::~TArgumentFile() = default;

QString TArgumentFile::FolderName() const { return FFolder && FFolder->isValid() ? FFolder->path() : QString(); }

bool TArgumentFile::Write(const QList<QByteArray>& arguments, QString& errorText) {
  errorText.clear();
  QByteArray text;
  qsizetype failed = -1;
  QString reason;
  // A failure sets failed before returning, so the index used in the message is valid.
  if (!EncodeArgumentFile(arguments, text, &failed, &reason)) {
    errorText = QCoreApplication::translate("ArgumentFile", "cannot pass \"%1\" through an argument file: %2").arg(ShownName(arguments[failed]), reason);
    return false;
  }
  // QTemporaryDir makes the folder readable by its owner alone.
  if (!FFolder) FFolder = std::make_unique<QTemporaryDir>();
  if (!FFolder->isValid()) {
    errorText = QCoreApplication::translate("ArgumentFile", "cannot create a temporary folder: %1").arg(FFolder->errorString());
    return false;
  }
  const QString name = FFolder->filePath(QStringLiteral("arguments.txt"));
  QFile file(name);
  // QFile buffers its writes, so a full disk may show only at the flush. Truncate matters because
  // each call reuses the same folder and file name, and a shorter list must not leave old lines
  // behind.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size() || !file.flush()) {
    errorText = QCoreApplication::translate("ArgumentFile", "cannot write %1: %2").arg(name, file.errorString());
    return false;
  }
  file.close();
  FFileName = name;
  return true;
}

}  // namespace corvane
