#include "exec/ProgressParser.h"

#include <bit>

#include "exec/VeskUtils.h"

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define CORVANE_SSE2 1
#endif

namespace corvane {

namespace {

// Beyond any file name: the tail of a longer line is all a progress line can be.
constexpr qsizetype kLongestLine = 16 * 1024;

QByteArrayView WithoutCr(QByteArrayView line) { return line.endsWith('\r') ? line.chopped(1) : line; }

bool ParseCount(QByteArrayView digits, qint64& value) {
  if (digits.isEmpty() || digits.size() > 15) return false;
  value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

struct TRawProgress {
  qint64 Index = 0, Total = 0;
  QByteArrayView File;
};

std::optional<TRawProgress> ParseRaw(QByteArrayView line) {
  line = WithoutCr(line);
  if (!line.endsWith(']')) return std::nullopt;
  const qsizetype open = line.lastIndexOf(QByteArrayView(" ["));
  if (open < 0) return std::nullopt;
  const QByteArrayView count = line.sliced(open + 2, line.size() - open - 3);
  const qsizetype slash = count.indexOf('/');
  TRawProgress p;
  if (slash < 0 || !ParseCount(count.first(slash), p.Index) || !ParseCount(count.sliced(slash + 1), p.Total))
    return std::nullopt;
  if (p.Index < 1 || p.Total < 1) return std::nullopt;
  if (!line.startsWith(kProgressMarker) || kProgressMarker.size() >= open) return std::nullopt;
  p.File = line.sliced(kProgressMarker.size(), open - kProgressMarker.size());
  return p;
}

// A message that ExifTool wrote to standard error may follow what standard output
// left without a line break where the two meet in one view: in JSON the close of an
// object ("}Error: File not found - x.jpg"). Only such punctuation may stand before.
bool Starts(QStringView text, const char* prefix) { return text.startsWith(QLatin1StringView(prefix)); }
bool Starts(QByteArrayView bytes, const char* prefix) { return bytes.startsWith(prefix); }

char16_t Unit(QChar c) { return c.unicode(); }
char16_t Unit(char c) { return static_cast<unsigned char>(c); }

template <class View>
qsizetype MessageStartIn(View line, TLineKind& kind) {
  qsizetype at = 0;
  while (at < line.size() && at < 8) {
    const char16_t c = Unit(line[at]);
    if (c != u'}' && c != u']' && c != u'{' && c != u'[' && c != u',') break;
    ++at;
  }
  const View rest = line.sliced(at);
  // Nearly every line is data: one look at its first character settles it.
  const char16_t first = rest.isEmpty() ? u'\0' : Unit(rest[0]);
  if (first != u'E' && first != u'W') {
    kind = TLineKind::Plain;
    return -1;
  }
  if (Starts(rest, "Error: ")) {
    kind = TLineKind::Error;
    return at;
  }
  if (Starts(rest, "Warning: ")) {
    kind = TLineKind::Warning;
    return at;
  }
  kind = TLineKind::Plain;
  return -1;
}

qsizetype MessageStart(QByteArrayView line) {
  TLineKind kind;
  return MessageStartIn(line, kind);
}

bool IsMessageLine(QByteArrayView line) {
  if (MessageStart(line) == 0) return true;
  // The counts that close a run: "    2 image files read".
  return line.size() > 5 && line.startsWith("    ") && line[4] >= '0' && line[4] <= '9';
}

bool IsBlank(QByteArrayView line) {
  for (char c : line)
    if (c != ' ' && c != '\t' && c != '\r') return false;
  return true;
}

}  // namespace

std::optional<TProgressLine> ParseProgressLine(QByteArrayView line) {
  const auto raw = ParseRaw(line);
  if (!raw) return std::nullopt;
  TProgressLine p;
  p.Index = raw->Index;
  p.Total = raw->Total;
  p.File = QString::fromLocal8Bit(raw->File);
  return p;
}

TLineKind ClassifyLine(QStringView line) {
  TLineKind kind;
  MessageStartIn(line, kind);
  return kind;
}

TLineKind ClassifyLine(QByteArrayView line) {
  TLineKind kind;
  MessageStartIn(line, kind);
  return kind;
}

namespace {

// -j, -json, -csv, -X, -xmlFormat as output switches: with "=FILE" they read tags in.
bool PrintsData(const QString& a) {
  for (const char* name : {"-j", "-json", "-csv", "-xmlformat"})
    if (a.compare(QLatin1StringView(name), Qt::CaseInsensitive) == 0) return true;
  return a == u"-X";
}

}  // namespace

TLaunch WithProgressSwitch(const TLaunch& launch) {
  auto asksForProgress = [](const QString& a) { return a.startsWith("-progress", Qt::CaseInsensitive); };
  const QStringList params = SplitParameters(launch.ParametersText);
  bool data = false;
  for (const QString& a : launch.Arguments + params) {
    if (asksForProgress(a)) return launch;
    data = data || PrintsData(a);
  }
#ifdef Q_OS_WIN
  data = false;
#endif
  const QString progress = data ? QString::fromLatin1(kProgressTitleSwitch) : QStringLiteral("-progress");
  TLaunch result = launch;
  // -config names a file and must come first; the switch follows that pair.
  const bool config = !launch.Arguments.isEmpty() && launch.Arguments[0].compare("-config", Qt::CaseInsensitive) == 0;
  result.Arguments.insert(config ? std::min<qsizetype>(2, launch.Arguments.size()) : 0, progress);
  if (!launch.ParametersText.isNull()) {
    if (params.isEmpty() || params[0].compare("-config", Qt::CaseInsensitive) != 0) {
      result.ParametersText = progress + ' ' + launch.ParametersText;
    } else {
      // Behind the -config pair in the text that is handed over whole.
      const QString& text = launch.ParametersText;
      qsizetype at = text.indexOf(params[0], 0, Qt::CaseInsensitive) + params[0].size();
      while (at < text.size() && text[at].isSpace()) ++at;
      if (params.size() > 1) {
        // Past the file name as it is written, quotes and all.
        bool quoted = false;
        QChar quote;
        for (; at < text.size(); ++at) {
          const QChar c = text[at];
          if (quoted) {
            if (c == quote) quoted = false;
          } else if (c == u'"' || c == u'\'') {
            quoted = true, quote = c;
          } else if (c.isSpace()) {
            break;
          }
        }
      }
      result.ParametersText = text.left(at) + ' ' + progress + text.mid(at);
    }
  }
  return result;
}

void TProgressParser::Feed(QByteArrayView bytes, TToolStream stream) {
  Feed(bytes, stream == TToolStream::Errors ? FErr : FOut);
}

namespace {
// Only a line that begins so can be a progress line ("======== ") or a message,
// which may stand behind JSON's punctuation: every other line is passed over unread.
bool MayMatter(char first) {
  switch (first) {
    case '=': case 'E': case 'W': case '}': case ']': case '{': case '[': case ',': return true;
    default: return false;
  }
}

// Calls f with the position of each LF in bytes, in order, until f returns false.
template <class F>
void ForEachLineEnd(QByteArrayView bytes, F&& f) {
  const char* const data = bytes.data();
  const qsizetype size = bytes.size();
  qsizetype i = 0;
#ifdef CORVANE_SSE2
  // Sixteen bytes at a time: a line costs a bit of a mask, not a search of its own.
  const __m128i lf = _mm_set1_epi8('\n');
  for (; i + 16 <= size; i += 16) {
    unsigned mask = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i)), lf)));
    for (; mask; mask &= mask - 1)
      if (!f(i + std::countr_zero(mask))) return;
  }
#endif
  for (; i < size; ++i)
    if (data[i] == '\n' && !f(i)) return;
}
}  // namespace

void TProgressParser::Feed(QByteArrayView bytes, TPartial& partial) {
  qsizetype from = 0;
  ForEachLineEnd(bytes, [&](qsizetype nl) {
    if (!partial.Bytes.isEmpty()) {
      partial.Bytes += bytes.sliced(from, nl - from);
      Line(partial.Bytes, !partial.Cut);
      partial.Bytes.clear();
      partial.Cut = false;
    } else if (nl > from && MayMatter(bytes[from])) {
      Line(bytes.sliced(from, nl - from), true);
    }
    from = nl + 1;
    return true;
  });
  if (from < bytes.size()) {
    partial.Bytes += bytes.sliced(from);
    if (partial.Bytes.size() > kLongestLine) {
      partial.Bytes = partial.Bytes.right(kLongestLine / 2);
      partial.Cut = true;
    }
  }
}

void TProgressParser::Finish() {
  for (TPartial* partial : {&FOut, &FErr}) {
    if (!partial->Bytes.isEmpty()) Line(partial->Bytes, !partial->Cut);
    partial->Bytes.clear();
    partial->Cut = false;
  }
}

void TProgressParser::Line(QByteArrayView line, bool startsLine) {
  if (startsLine) {
    switch (ClassifyLine(line)) {
      case TLineKind::Error:
        ++FErrors, ++FGeneration;
        return;
      case TLineKind::Warning:
        ++FWarnings, ++FGeneration;
        return;
      case TLineKind::Plain:
        break;
    }
  }
  if (!startsLine) return;
  if (const auto p = ParseProgressLine(line)) {
    FIndex = p->Index;
    FTotal = p->Total;
    FFile = p->File;
    ++FGeneration;
  }
}

TOutputFormat DetectOutputFormat(QByteArrayView head) {
  qsizetype from = 0;
  while (from < head.size()) {
    qsizetype nl = head.indexOf('\n', from);
    const bool ended = nl >= 0;
    if (!ended) nl = head.size();
    QByteArrayView line = head.sliced(from, nl - from);
    from = nl + 1;
    if (ParseRaw(line) || IsBlank(line) || IsMessageLine(line)) continue;
    if (line.startsWith(' ') || line.startsWith('\t')) line = line.trimmed();
    if (line.startsWith('{')) return TOutputFormat::Json;
    if (line.startsWith('[')) {
      // A JSON list opens with "[{" (or a bracket alone); "[Group]" opens a line of -G text.
      const QByteArrayView rest = line.sliced(1).trimmed();
      return rest.isEmpty() || rest.startsWith('{') || rest.startsWith(']') ? TOutputFormat::Json : TOutputFormat::Text;
    }
    // ExifTool's CSV always begins with this column.
    if (line.startsWith("SourceFile,")) return TOutputFormat::Csv;
    return TOutputFormat::Text;
  }
  return TOutputFormat::Text;
}

QByteArray TSavedOutputFilter::Feed(QByteArrayView bytes, TToolStream stream) {
  QByteArray out;
  const bool data = FFormat != TOutputFormat::Text;
  if (data) {
    // The data as the tool wrote it; its messages went elsewhere.
    if (stream == TToolStream::Output) out = bytes.toByteArray();
    return out;
  }
  QByteArray& partial = stream == TToolStream::Errors ? FErrPartial : FOutPartial;
  qsizetype from = 0;
  for (;;) {
    const qsizetype nl = bytes.indexOf('\n', from);
    if (nl < 0) break;
    if (!partial.isEmpty()) {
      partial += bytes.sliced(from, nl - from);
      Line(partial, true, stream, out);
      partial.clear();
    } else {
      Line(bytes.sliced(from, nl - from), true, stream, out);
    }
    from = nl + 1;
  }
  if (from < bytes.size()) {
    partial += bytes.sliced(from);
    // A line this long is the tool's data, never a progress line: pass its head on.
    if (partial.size() > kLongestLine) {
      if (stream == TToolStream::Output) FlushHeld(true, out);
      const qsizetype keep = kLongestLine / 2;
      out += QByteArrayView(partial).first(partial.size() - keep);
      partial = partial.right(keep);
    }
  }
  return out;
}

QByteArray TSavedOutputFilter::Finish() {
  QByteArray out;
  if (!FOutPartial.isEmpty()) Line(FOutPartial, false, TToolStream::Output, out);
  if (!FErrPartial.isEmpty()) Line(FErrPartial, false, TToolStream::Errors, out);
  FOutPartial.clear();
  FErrPartial.clear();
  // Without the closing counts (-q), a read is the likelier.
  FlushHeld(true, out);
  return out;
}

void TSavedOutputFilter::FlushHeld(bool nextIsData, QByteArray& out) {
  if (FHeld.isEmpty()) return;
  if (nextIsData) out += FHeld;
  FHeld.clear();
}

void TSavedOutputFilter::Line(QByteArrayView line, bool ended, TToolStream stream, QByteArray& out) {
  const bool output = stream == TToolStream::Output;
  if (FProgress) {
    if (const auto p = ParseRaw(line)) {
      // The line Corvane asked for goes. When reading several files ExifTool names
      // each file anyway; when writing it names none: the name lines wait until the
      // output shows which it is.
      if (output && p->Total > 1) {
        FHeld += kProgressMarker.toByteArray() + p->File.toByteArray();
        if (line.endsWith('\r')) FHeld += '\r';
        FHeld += '\n';
      }
      return;
    }
  }
  if (output && !FHeld.isEmpty()) {
    const QByteArrayView text = WithoutCr(line);
    if (!IsMessageLine(line)) {
      FlushHeld(true, out);
    } else if (text.startsWith("    ")) {
      // The counts that close a run say which it was.
      if (text.endsWith(" read"))
        FlushHeld(true, out);
      else if (text.contains("updated") || text.contains("unchanged") || text.contains("created"))
        FlushHeld(false, out);
    }
  }
  out += line;
  if (ended) out += '\n';
}

}  // namespace corvane
