#include "exec/ProgressTitles.h"

namespace corvane {

namespace {

constexpr QByteArrayView kTitleStart = "\x1b]0;";
// Beyond any file name: a longer "title" is passed on as it came.
constexpr qsizetype kLongestTitle = 16 * 1024;

// "N/TOTAL", numbers of digits alone.
bool IsCount(QByteArrayView count) {
  const qsizetype slash = count.indexOf('/');
  if (slash <= 0 || slash + 1 == count.size() || count.size() > 31) return false;
  for (qsizetype i = 0; i < count.size(); ++i)
    if (i != slash && (count[i] < '0' || count[i] > '9')) return false;
  return true;
}

}  // namespace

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
    qsizetype firstLine;
    const QByteArray lines = Translate(bytes, firstLine);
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
}

}  // namespace corvane
