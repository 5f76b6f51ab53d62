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
  FPendingPos = 0;
  FFlushTimer.stop();
  setPlainText(text);
}

QString TConsoleBox::FullText() const { return toPlainText() + FPending.mid(FPendingPos); }

void TConsoleBox::FlushAll() {
  while (HasPending()) FlushSome();
}

void TConsoleBox::FlushSome() {
  if (!HasPending()) return;
  QScrollBar* bar = verticalScrollBar();
  const bool atEnd = bar->value() >= bar->maximum();
  QElapsedTimer clock;
  clock.start();
  QTextCursor cursor(document());
  cursor.movePosition(QTextCursor::End);
  cursor.beginEditBlock();
  // Within one budget per tick; the rest waits for the next tick, after the window
  // has handled its events.
  while (HasPending() && clock.elapsed() < kFlushBudgetMs) {
    qsizetype n = std::min(kChunk, FPending.size() - FPendingPos);
    // Keep a surrogate pair together.
    if (FPendingPos + n < FPending.size() && FPending[FPendingPos + n - 1].isHighSurrogate()) ++n;
    cursor.insertText(QStringView(FPending).mid(FPendingPos, n).toString());
    FPendingPos += n;
  }
  cursor.endEditBlock();
  if (!HasPending()) {
    FPending.clear();
    FPendingPos = 0;
  }
  if (atEnd) bar->setValue(bar->maximum());
  if (HasPending()) FFlushTimer.start(0);
}

}  // namespace corvane
