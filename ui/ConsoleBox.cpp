/*
 * Shows tool output and other text without blocking the window. Text handed in directly or read
 * from the newest spool goes through Queue, which breaks overlong lines, into FPending; timed
 * calls of FlushSome then move it into the document piece by piece. FPendingPos marks how much of
 * FPending is already inserted. Old lines are trimmed from the top, and FHidden adds up what is
 * gone for the notice on the first line.
 */
#include "ui/ConsoleBox.h"

#include <QElapsedTimer>
#include <QLocale>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>

namespace corvane {

namespace {
// Small enough that one insertion never stalls the window for long.
constexpr qsizetype kInsertPiece = 16 * 1024;
// What one tick takes from the spool: about as much as one tick can show.
constexpr qint64 kReadPerTick = 256 * 1024;
// After a skip, the newest output shown: about MaxLines lines of ordinary length.
constexpr qint64 kKeepBytes = 1024 * 1024;

QString DataSize(qint64 bytes) {
  return QLocale::c().formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
}
}  // namespace

TConsoleBox::TConsoleBox(QWidget* parent) : QPlainTextEdit(parent) {
  setReadOnly(true);
  setUndoRedoEnabled(false);
  FFlushTimer.setSingleShot(true);
  connect(&FFlushTimer, &QTimer::timeout, this, [this] { FlushSome(true); });
}

void TConsoleBox::AppendText(const QString& text) {
  if (text.isEmpty()) return;
  Queue(text);
  // A running timer is left alone: restarting it on each append would let a steady stream put the
  // flush off again and again.
  if (!FFlushTimer.isActive()) FFlushTimer.start(kFlushIntervalMs);
}

void TConsoleBox::BeginToolOutput(std::shared_ptr<TOutputSpool> spool) {
  // Kept after the tail is gone, so that the notice can still give the total size.
  FLastOutput = spool;
  FTails.push_back(std::make_unique<TSpoolTail>(std::move(spool)));
  if (!FFlushTimer.isActive()) FFlushTimer.start(kFlushIntervalMs);
}

void TConsoleBox::EndToolOutput(const TOutputSpool& spool) {
  auto it = std::find_if(FTails.begin(), FTails.end(), [&](const auto& t) { return t->Spool().get() == &spool; });
  if (it == FTails.end()) return;
  // Only the newest tail is ever read, so an older one is dropped without reading its rest.
  if (it + 1 == FTails.end()) {
    // Up to what it holds now: something the tool started may still be writing.
    const qint64 end = spool.Size();
    while ((*it)->Position() < end) ReadTail(kReadPerTick);
  }
  FTails.erase(it);
  ScheduleFlush();
}

void TConsoleBox::SetText(const QString& text) {
  FPending.clear();
  FPendingPos = 0;
  FLineLength = 0;
  FReset = false;
  FHasNotice = false;
  FHidden = 0;
  FFlushTimer.stop();
  // Queue breaks the long lines first. FLineLength keeps the length of the last line, so text
  // appended later continues it within the limit.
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
    const qint64 end = FTails.back()->Spool()->Size();
    while (FTails.back()->Position() < end) ReadTail(kReadPerTick);
  }
  while (FPendingPos < FPending.size() || FReset) FlushSome(false);
}

void TConsoleBox::ScheduleFlush() {
  // A delay of 0 lets waiting window events run between two pieces. With nothing to insert, an
  // open tail is polled at the slower interval; without one the timer stays off.
  if (FPendingPos < FPending.size() || FReset)
    FFlushTimer.start(0);
  else if (!FTails.empty())
    FFlushTimer.start(kFlushIntervalMs);
}

void TConsoleBox::ReadTail(qint64 maxBytes) {
  TSpoolTail::TChunk chunk = FTails.back()->ReadMore(maxBytes, kKeepBytes);
  // Must precede Queue: HideAll empties FPending and would throw away the text that follows the
  // gap.
  if (chunk.Skipped > 0) HideAll(chunk.Skipped);
  Queue(chunk.Text);
}

void TConsoleBox::HideAll(qint64 skippedBytes) {
  // characterCount includes the final block's separator, so an empty document gives 1 - 1 = 0. The
  // notice and its line break are subtracted next, as they are not output.
  qint64 shown = document()->characterCount() - 1;
  if (FHasNotice) shown -= document()->firstBlock().length();
  FHidden += skippedBytes + std::max<qint64>(shown, 0) + (FPending.size() - FPendingPos);
  FPending.clear();
  FPendingPos = 0;
  FLineLength = 0;
  // The document is emptied by the next FlushSome, in the same edit block as the new text.
  FReset = true;
}

void TConsoleBox::Queue(const QString& text) {
  for (qsizetype start = 0; start < text.size();) {
    const qsizetype newline = text.indexOf(u'\n', start);
    const qsizetype end = newline < 0 ? text.size() : newline;
    // With a limit of 10, 4 characters on the line and 15 arriving, 6 fill the line, a break
    // follows and 9 start the next.
    while (end - start > kMaxLineLength - FLineLength) {
      qsizetype take = kMaxLineLength - FLineLength;
      // A pair that would straddle the break moves whole to the next line. On a full line take is
      // 0 and just the break is added.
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
  QString text = "(" + DataSize(FHidden) + " of earlier output not shown";
  if (FLastOutput) text += "; " + DataSize(FLastOutput->Size()) + " in all";
  return text + ")";
}

void TConsoleBox::TrimTop(QTextCursor& cursor) {
  QTextDocument* doc = document();
  const int first = FHasNotice ? 1 : 0;
  // With a limit of 100 and a notice, 106 blocks give an excess of 5: blocks 1 to 5 go and the
  // notice in block 0 stays.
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
  // Reads on only while little is waiting, so that a fast tool cannot pile up text faster than it
  // is shown.
  if (!FTails.empty() && FPending.size() - FPendingPos < kReadPerTick) ReadTail(kReadPerTick);
  QScrollBar* bar = verticalScrollBar();
  // Taken before the edits change the maximum: the view follows new output only if it was at the
  // end, and stays put for a reader who scrolled up.
  const bool atEnd = bar->value() >= bar->maximum();
  const bool grew = FPendingPos < FPending.size() || FReset;
  QTextCursor cursor(document());
  cursor.beginEditBlock();
  if (FReset) {
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    FHasNotice = false;
    FReset = false;
  }
  cursor.movePosition(QTextCursor::End);
  // Half the budget for the text itself: ending the edit block lays it out, and the
  // scroll to the end lays out the last page.
  while (FPendingPos < FPending.size() && (!withinBudget || clock.elapsed() < kFlushBudgetMs / 2)) {
    qsizetype n = std::min(kInsertPiece, FPending.size() - FPendingPos);
    // Keep a surrogate pair together.
    if (FPendingPos + n < FPending.size() && FPending[FPendingPos + n - 1].isHighSurrogate()) ++n;
    cursor.insertText(QStringView(FPending).mid(FPendingPos, n).toString());
    FPendingPos += n;
  }
  // Trimming raises FHidden, so it comes before the notice is composed.
  TrimTop(cursor);
  if (FHidden > 0) {
    const QString notice = NoticeText();
    if (!FHasNotice) {
      cursor.setPosition(0);
      cursor.insertText(notice + u'\n');
      FHasNotice = true;
    } else if (document()->firstBlock().text() != notice) {
      cursor.setPosition(0);
      // The selection stops short of the line break, which keeps the notice apart from the output
      // below.
      cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
      cursor.insertText(notice);
    }
  }
  cursor.endEditBlock();
  if (FPendingPos >= FPending.size()) {
    FPending.clear();
    FPendingPos = 0;
  }
  if (grew && atEnd) bar->setValue(bar->maximum());
  ScheduleFlush();
}

}  // namespace corvane
