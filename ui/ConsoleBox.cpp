#include "ui/ConsoleBox.h"

#include <QScrollBar>
#include <QTextCursor>

namespace corvane {

namespace {
// Small enough that one insertion never stalls the window for long.
constexpr qsizetype kChunk = 64 * 1024;
}

TConsoleBox::TConsoleBox(QWidget* parent) : QPlainTextEdit(parent) {
  setReadOnly(true);
  setUndoRedoEnabled(false);
  FFlushTimer.setSingleShot(true);
  connect(&FFlushTimer, &QTimer::timeout, this, &TConsoleBox::FlushSome);
}

void TConsoleBox::AppendText(const QString& text) {
  if (text.isEmpty()) return;
  FPending += text;
  if (!FFlushTimer.isActive()) FFlushTimer.start(kFlushIntervalMs);
}

void TConsoleBox::SetText(const QString& text) {
  FPending.clear();
  FFlushTimer.stop();
  setPlainText(text);
}

QString TConsoleBox::FullText() const { return toPlainText() + FPending; }

void TConsoleBox::FlushAll() {
  while (!FPending.isEmpty()) FlushSome();
}

void TConsoleBox::FlushSome() {
  if (FPending.isEmpty()) return;
  QScrollBar* bar = verticalScrollBar();
  const bool atEnd = bar->value() >= bar->maximum();
  QElapsedTimer clock;
  clock.start();
  QTextCursor cursor(document());
  cursor.movePosition(QTextCursor::End);
  cursor.beginEditBlock();
  qsizetype taken = 0;
  // Within one budget per tick; the rest waits for the next tick, after the window
  // has handled its events.
  while (taken < FPending.size() && clock.elapsed() < kFlushBudgetMs) {
    qsizetype n = std::min(kChunk, FPending.size() - taken);
    // Keep a surrogate pair together.
    if (taken + n < FPending.size() && FPending[taken + n - 1].isHighSurrogate()) ++n;
    cursor.insertText(QStringView(FPending).mid(taken, n).toString());
    taken += n;
  }
  cursor.endEditBlock();
  FPending.remove(0, taken);
  if (atEnd) bar->setValue(bar->maximum());
  if (!FPending.isEmpty()) FFlushTimer.start(0);
}

}  // namespace corvane
