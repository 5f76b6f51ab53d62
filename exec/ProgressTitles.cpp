/*
 * Rewrites a tool's error stream as it arrives in pieces and settles the order in which both
 * streams are handed on. Take sends error bytes through Translate, which keeps an unfinished title
 * in FHeld for the next call. The result goes to keep at once, into FWaiting until the output ends
 * a line, or into FClosing from the first count line on. Finish(keep) hands over what these still
 * hold, so it belongs after the last Take.
 */
#include "exec/ProgressTitles.h"

namespace corvane {

namespace {

constexpr QByteArrayView kTitleStart = "\x1b]0;";
// Beyond any file name: a longer "title" is passed on as it came.
constexpr qsizetype kLongestTitle = 16 * 1024;

// "N/TOTAL", numbers of digits alone.
bool IsCount(QByteArrayView count) {
  // "3/12" passes. A slash that is missing, first or last fails, and so does the empty view; a
  // second slash fails as a non-digit.
  const qsizetype slash = count.indexOf('/');
  if (slash <= 0 || slash + 1 == count.size() || count.size() > 31) return false;
  for (qsizetype i = 0; i < count.size(); ++i)
    if (i != slash && (count[i] < '0' || count[i] > '9')) return false;
  return true;
}

// Where the number of a count line at the start of text ends; -1: not one.
qsizetype CountEnd(QByteArrayView text) {
  qsizetype i = 0;
  while (i < text.size() && i < 4 && text[i] == ' ') ++i;
  const qsizetype digits = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  // The number has to end at column five or later: "    2 image" gives 5, while "2 image" gives 1
  // and is no count line.
  if (i == digits || i < 5 || i + 1 >= text.size() || text[i] != ' ' || text[i + 1] < 'a' || text[i + 1] > 'z')
    return -1;
  return i;
}

// Where the first count line in text begins, text beginning a line or not; -1: none.
qsizetype FirstCountLine(QByteArrayView text, bool startsLine) {
  qsizetype at = 0;
  if (!startsLine) {
    at = text.indexOf('\n');
    if (at < 0) return -1;
    ++at;
  }
  while (at < text.size()) {
    if (CountEnd(text.sliced(at)) >= 0) return at;
    const qsizetype next = text.indexOf('\n', at);
    if (next < 0) return -1;
    at = next + 1;
  }
  return -1;
}

}  // namespace

bool StartsCountLine(QByteArrayView text) { return CountEnd(text) >= 0; }

bool IsCountLine(const QByteArray& line, qint64* count, QByteArray* words) {
  const qsizetype end = CountEnd(line);
  if (end < 0 || end + 2 >= line.size() || !line.endsWith('\n')) return false;
  qsizetype digits = 0;
  while (line[digits] == ' ') ++digits;
  if (count) *count = line.mid(digits, end - digits).toLongLong();
  // Leaves out the space after the number and the line break: "    2 image files read\n" has end 5
  // and size 23, so 16 bytes from 6 on.
  if (words) *words = line.mid(end + 1, line.size() - end - 2);
  return true;
}

QByteArray TProgressTitles::Lines(QByteArrayView bytes) {
  qsizetype firstLine;
  return Translate(bytes, firstLine);
}

QByteArray TProgressTitles::Translate(QByteArrayView bytes, qsizetype& firstLine) {
  firstLine = -1;
  QByteArray joined;
  if (!FHeld.isEmpty()) {
    joined = FHeld;
    joined += bytes;
    FHeld.clear();
    // The view now points into joined, which therefore has to outlive the loop.
    bytes = joined;
  }
  QByteArray out;
  out.reserve(bytes.size() + 32);
  auto put = [&](QByteArrayView text) {
    if (text.isEmpty()) return;
    out += text;
    FAtLineStart = text.endsWith('\n');
  };
  qsizetype from = 0;
  while (from < bytes.size()) {
    const qsizetype esc = bytes.indexOf('\x1b', from);
    if (esc < 0) break;
    put(bytes.sliced(from, esc - from));
    const QByteArrayView rest = bytes.sliced(esc);
    if (rest.size() < kTitleStart.size() && kTitleStart.startsWith(rest)) {
      FHeld = rest.toByteArray();
      return out;
    }
    if (!rest.startsWith(kTitleStart)) {
      put(rest.first(1));
      from = esc + 1;
      continue;
    }
    const qsizetype bel = rest.indexOf('\a', kTitleStart.size());
    if (bel < 0) {
      if (rest.size() <= kLongestTitle) {
        FHeld = rest.toByteArray();
        return out;
      }
      // Too long to hold: only the four opening bytes pass, and the search goes on right behind
      // them, so a title further on is still found.
      put(rest.first(kTitleStart.size()));
      from = esc + kTitleStart.size();
      continue;
    }
    const QByteArrayView title = rest.sliced(kTitleStart.size(), bel - kTitleStart.size());
    from = esc + bel + 1;
    if (title.isEmpty()) continue;
    const qsizetype close = title.indexOf(']');
    const auto count = close > 0 && title.startsWith('[') ? title.sliced(1, close - 1) : QByteArrayView();
    if (!IsCount(count)) {
      put(rest.first(bel + 1));
      continue;
    }
    // "[3/12]a.jpg" becomes "======== a.jpg [3/12]". The break that ends an unfinished line goes
    // out before firstLine is set, so it belongs to the text ahead, not to the part that may wait.
    if (!FAtLineStart) put("\n");
    if (firstLine < 0) firstLine = out.size();
    put(kProgressMarker);
    out += title.sliced(close + 1);
    out += " [";
    out += count;
    put("]\n");
  }
  put(bytes.sliced(from));
  return out;
}

QByteArray TProgressTitles::Finish() {
  QByteArray held;
  held.swap(FHeld);
  if (!held.isEmpty()) FAtLineStart = held.endsWith('\n');
  return held;
}

void TProgressTitles::Take(TToolStream stream, QByteArrayView bytes, const TKeep& keep) {
  if (stream == TToolStream::Errors) {
    // Read before Translate, which moves FAtLineStart on to the end of the new text.
    const bool startsLine = FAtLineStart;
    qsizetype firstLine;
    QByteArray lines = Translate(bytes, firstLine);
    if (!FClosing.isEmpty()) {
      FClosing += lines;
      return;
    }
    if (const qsizetype counts = FirstCountLine(lines, startsLine); counts >= 0) {
      FClosing = lines.sliced(counts);
      lines.truncate(counts);
      // That progress line went into FClosing with the counts, so firstLine no longer points into
      // lines.
      if (firstLine >= counts) firstLine = -1;
      if (lines.isEmpty()) return;
    }
    // Once something waits, later error text queues behind it, progress line or not, which keeps
    // the error stream in its own order.
    if (!FWaiting.isEmpty()) {
      FWaiting += lines;
    } else if (FOutputAtLineStart || firstLine < 0) {
      keep(stream, lines);
    } else {
      keep(stream, QByteArrayView(lines).first(firstLine));
      FWaiting = lines.sliced(firstLine);
    }
    // Not for ever: errors still show while the output's line goes on and on.
    if (FWaiting.size() > kLongestTitle) Release(keep);
    return;
  }
  if (bytes.isEmpty()) return;
  const qsizetype end = FWaiting.isEmpty() ? -1 : bytes.indexOf('\n');
  if (end < 0) {
    keep(stream, bytes);
  } else {
    // The output's line is completed first, then the waiting errors go out, then the rest of the
    // output.
    keep(stream, bytes.first(end + 1));
    Release(keep);
    if (end + 1 < bytes.size()) keep(stream, bytes.sliced(end + 1));
  }
  FOutputAtLineStart = bytes.endsWith('\n');
}

void TProgressTitles::Release(const TKeep& keep) {
  QByteArray waiting;
  waiting.swap(FWaiting);
  if (!waiting.isEmpty()) keep(TToolStream::Errors, waiting);
}

void TProgressTitles::Finish(const TKeep& keep) {
  FWaiting += Finish();
  Release(keep);
  QByteArray closing;
  closing.swap(FClosing);
  if (!closing.isEmpty()) keep(TToolStream::Errors, closing);
}

}  // namespace corvane
