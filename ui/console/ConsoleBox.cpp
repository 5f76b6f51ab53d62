#include "ui/console/ConsoleBox.h"

#include "exec/ProgressParser.h"
#include "ui/console/ConsoleHighlighter.h"

#include <QElapsedTimer>
#include <QLocale>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>

namespace corvane {

namespace {
// Small enough that one insertion never stalls the window for long.
constexpr qsizetype kInsertPiece = 4 * 1024;
// What one tick takes from the spool: about as much as one tick can show.
constexpr qint64 kReadPerTick = 256 * 1024;
// After a skip, the newest output shown: about MaxLines lines of ordinary length.
constexpr qint64 kKeepBytes = 1024 * 1024;

QString DataSize(qint64 bytes) {
  return QLocale::c().formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
}
}  // namespace

TConsoleBox::TConsoleBox(QWidget* parent) : QPlainTextEdit(parent) {
  FFormats = TConsoleFormats::FromPalette(palette());
  setReadOnly(true);
  // Read-only, yet a click in it lets the keys move through it and select.
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  setUndoRedoEnabled(false);
  FFlushTimer.setSingleShot(true);
  connect(&FFlushTimer, &QTimer::timeout, this, [this] { FlushSome(true); });
}

void TConsoleBox::AppendText(const QString& text) {
  if (text.isEmpty()) return;
  const qsizetype start = FPending.size();
  Queue(text);
  // Corvane's own text keeps a mark of its own, so it can be told from the tool's.
  if (!FOwn.empty() && FOwn.back().second == start)
    FOwn.back().second = FPending.size();
  else
    FOwn.emplace_back(start, FPending.size());
  if (!FFlushTimer.isActive()) FFlushTimer.start(kFlushIntervalMs);
}

void TConsoleBox::BeginToolOutput(std::shared_ptr<TOutputSpool> spool) {
  FLastOutput = spool;
  FTails.push_back(std::make_unique<TSpoolTail>(std::move(spool)));
  if (!FFlushTimer.isActive()) FFlushTimer.start(kFlushIntervalMs);
}

void TConsoleBox::EndToolOutput(const TOutputSpool& spool) {
  auto it = std::find_if(FTails.begin(), FTails.end(), [&](const auto& t) { return t->Spool().get() == &spool; });
  if (it == FTails.end()) return;
  if (it + 1 == FTails.end()) {
    // Up to what it holds now: something the tool started may still be writing.
    const qint64 end = spool.End();
    while ((*it)->Position() < end) ReadTail(kReadPerTick);
  }
  FTails.erase(it);
  // The rest, and the closing lines after it, show at once.
  FBusy = false;
  ScheduleFlush();
}

void TConsoleBox::SetTopMargin(int height) {
  if (viewportMargins().top() == height) return;
  QScrollBar* bar = verticalScrollBar();
  const bool atEnd = bar->value() >= bar->maximum();
  setViewportMargins(0, height, 0, 0);
  if (atEnd) bar->setValue(bar->maximum());
}

void TConsoleBox::resizeEvent(QResizeEvent* event) {
  // A console that followed the output still does when it gets smaller (the Results
  // tab's bar above it, a smaller window).
  QScrollBar* bar = verticalScrollBar();
  const bool atEnd = bar->value() >= bar->maximum();
  QPlainTextEdit::resizeEvent(event);
  if (atEnd) bar->setValue(bar->maximum());
}

void TConsoleBox::changeEvent(QEvent* event) {
  QPlainTextEdit::changeEvent(event);
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
    FFormats = TConsoleFormats::FromPalette(palette());
    Recolour(*document(), FFormats);
  }
}

namespace {
// Where the next line that ExifTool marks as a problem starts in text, from `from`
// on; atLineStart says whether text itself starts a line.
qsizetype NextProblemLine(QStringView text, qsizetype from, bool atLineStart, TLineKind& kind) {
  for (qsizetype at = from; at < text.size();) {
    qsizetype hit = -1;
    for (QStringView word : {QStringView(u"Error: "), QStringView(u"Warning: ")}) {
      const qsizetype h = text.indexOf(word, at);
      if (h >= 0 && (hit < 0 || h < hit)) hit = h;
    }
    if (hit < 0) return -1;
    const qsizetype lineStart = text.lastIndexOf(u'\n', hit) + 1;
    if (lineStart >= from && (lineStart > 0 || atLineStart)) {
      const qsizetype nl = text.indexOf(u'\n', lineStart);
      kind = ClassifyLine(text.sliced(lineStart, (nl < 0 ? text.size() : nl) - lineStart));
      if (kind != TLineKind::Plain) return lineStart;
    }
    at = hit + 1;
  }
  return -1;
}
}  // namespace

void TConsoleBox::InsertPiece(QTextCursor& cursor, QStringView text, bool own) {
  if (text.isEmpty()) return;
  if (own) {
    cursor.insertText(text.toString(), FFormats.Own);
    FLineKind = TLineKind::Plain;
    FAtLineStart = text.endsWith(u'\n');
    return;
  }
  // Lines are coloured as they go in, a few searches per piece: colouring them
  // as they are laid out costs more than the text itself.
  qsizetype at = 0;
  while (at < text.size()) {
    if (FLineKind != TLineKind::Plain) {
      const qsizetype nl = text.indexOf(u'\n', at);
      const qsizetype end = nl < 0 ? text.size() : nl + 1;
      cursor.insertText(text.sliced(at, end - at).toString(),
                        FLineKind == TLineKind::Error ? FFormats.Error : FFormats.Warning);
      at = end;
      if (nl >= 0) FLineKind = TLineKind::Plain, FAtLineStart = true;
      continue;
    }
    TLineKind kind = TLineKind::Plain;
    const qsizetype next = NextProblemLine(text, at, FAtLineStart, kind);
    const qsizetype end = next < 0 ? text.size() : next;
    if (end > at) {
      cursor.insertText(text.sliced(at, end - at).toString(), FFormats.Plain);
      FAtLineStart = text[end - 1] == u'\n';
    }
    at = end;
    FLineKind = kind;
  }
}

void TConsoleBox::SetText(const QString& text) {
  FPending.clear();
  FOwn.clear();
  FPendingPos = 0;
  FLineLength = 0;
  FReset = false;
  FHasNotice = false;
  FHidden = 0;
  FBusy = false;
  FFlushTimer.stop();
  FLineKind = TLineKind::Plain;
  FAtLineStart = text.isEmpty() || text.endsWith(u'\n');
  Queue(text);
  setPlainText(FPending);
  FPending.clear();
  ScheduleFlush();
}

void TConsoleBox::ClearText() {
  SetText(QString());
  FLastOutput.reset();
}

bool TConsoleBox::HasPending() const {
  return FPendingPos < FPending.size() || FReset || (!FTails.empty() && !FTails.back()->AtEnd());
}

void TConsoleBox::FlushAll() {
  if (!FTails.empty()) {
    const qint64 end = FTails.back()->Spool()->End();
    while (FTails.back()->Position() < end) ReadTail(kReadPerTick);
  }
  while (FPendingPos < FPending.size() || FReset) FlushSome(false);
}

void TConsoleBox::ScheduleFlush() {
  if (FPendingPos < FPending.size() || FReset)
    FFlushTimer.start(FBusy ? kBusyFlushIntervalMs : 0);
  else if (!FTails.empty())
    FFlushTimer.start(FBusy ? kBusyFlushIntervalMs : kFlushIntervalMs);
}

void TConsoleBox::ReadTail(qint64 maxBytes) {
  TSpoolTail::TChunk chunk = FTails.back()->ReadMore(maxBytes, kKeepBytes);
  if (chunk.Skipped > 0) HideAll(chunk.Skipped);
  Queue(chunk.Text);
}

void TConsoleBox::HideAll(qint64 skippedBytes) {
  qint64 shown = document()->characterCount() - 1;
  if (FHasNotice) shown -= document()->firstBlock().length();
  FHidden += skippedBytes + std::max<qint64>(shown, 0) + (FPending.size() - FPendingPos);
  FPending.clear();
  FOwn.clear();
  FPendingPos = 0;
  FLineLength = 0;
  FReset = true;
}

void TConsoleBox::Queue(const QString& text) {
  for (qsizetype start = 0; start < text.size();) {
    const qsizetype newline = text.indexOf(u'\n', start);
    const qsizetype end = newline < 0 ? text.size() : newline;
    while (end - start > kMaxLineLength - FLineLength) {
      qsizetype take = kMaxLineLength - FLineLength;
      if (take > 0 && text[start + take - 1].isHighSurrogate()) --take;
      FPending.append(QStringView(text).mid(start, take));
      FPending.append(u'\n');
      start += take;
      FLineLength = 0;
    }
    FPending.append(QStringView(text).mid(start, end - start));
    FLineLength += end - start;
    start = end;
    if (newline >= 0) {
      FPending.append(u'\n');
      FLineLength = 0;
      start = newline + 1;
    }
  }
}

QString TConsoleBox::NoticeText() const {
  if (!FLastOutput) return tr("(%1 of earlier output not shown)").arg(DataSize(FHidden));
  return tr("(%1 of earlier output not shown; %2 in all)").arg(DataSize(FHidden), DataSize(FLastOutput->Size()));
}

void TConsoleBox::TrimTop(QTextCursor& cursor) {
  QTextDocument* doc = document();
  const int first = FHasNotice ? 1 : 0;
  const int excess = doc->blockCount() - first - kMaxLines;
  if (excess <= 0) return;
  cursor.setPosition(doc->findBlockByNumber(first).position());
  cursor.setPosition(doc->findBlockByNumber(first + excess).position(), QTextCursor::KeepAnchor);
  FHidden += cursor.selectionEnd() - cursor.selectionStart();
  cursor.removeSelectedText();
}

void TConsoleBox::FlushSome(bool withinBudget) {
  QElapsedTimer clock;
  clock.start();
  QScrollBar* bar = verticalScrollBar();
  const bool atEnd = bar->value() >= bar->maximum();
  // While the user reads further up, the text stays put; the spool keeps what comes,
  // and the newest part shows once the view is back at the end.
  if (atEnd && !FTails.empty() && FPending.size() - FPendingPos < kReadPerTick) ReadTail(kReadPerTick);
  const bool grew = FPendingPos < FPending.size() || FReset;
  QTextCursor cursor(document());
  cursor.beginEditBlock();
  if (FReset) {
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    FHasNotice = false;
    FLineKind = TLineKind::Plain;
    FAtLineStart = true;
    FReset = false;
  }
  cursor.movePosition(QTextCursor::End);
  const int blocksBefore = document()->blockCount();
  // A third of the budget for the text itself: trimming the top, ending the edit
  // block and the scroll to the end (which lays out the last page) take the rest.
  while (FPendingPos < FPending.size() && (!withinBudget || clock.elapsed() < kFlushBudgetMs / 3)) {
    qsizetype n = std::min(kInsertPiece, FPending.size() - FPendingPos);
    // Keep a surrogate pair together.
    if (FPendingPos + n < FPending.size() && FPending[FPendingPos + n - 1].isHighSurrogate()) ++n;
    // A piece is all Corvane's or all the tool's; the tool's never takes on the
    // format of what stands before it.
    while (!FOwn.empty() && FOwn.front().second <= FPendingPos) FOwn.pop_front();
    const bool own = !FOwn.empty() && FOwn.front().first <= FPendingPos;
    if (!FOwn.empty()) n = std::min(n, (own ? FOwn.front().second : FOwn.front().first) - FPendingPos);
    InsertPiece(cursor, QStringView(FPending).mid(FPendingPos, n), own);
    FPendingPos += n;
  }
  // The top is cut in an edit of its own: one edit from the top to the end would
  // make the layout forget every line of the document, not just the new ones.
  cursor.endEditBlock();
  FBusy = withinBudget && document()->blockCount() - blocksBefore > viewport()->height() / fontMetrics().lineSpacing();
  cursor.beginEditBlock();
  TrimTop(cursor);
  if (FHidden > 0) {
    const QString notice = NoticeText();
    if (!FHasNotice) {
      cursor.setPosition(0);
      cursor.insertText(notice + u'\n', FFormats.Own);
      FHasNotice = true;
    } else if (document()->firstBlock().text() != notice) {
      cursor.setPosition(0);
      cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
      cursor.insertText(notice, FFormats.Own);
    }
  }
  cursor.endEditBlock();
  if (FPendingPos >= FPending.size()) {
    FPending.clear();
    FOwn.clear();
    FPendingPos = 0;
  }
  if (grew && atEnd) bar->setValue(bar->maximum());
  ScheduleFlush();
  if (grew) emit Shown();
}

}  // namespace corvane
