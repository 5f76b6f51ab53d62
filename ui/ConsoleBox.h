// The console pane: read-only text that takes the tool's output as it arrives.
#pragma once

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTimer>

#include "exec/CapturedRun.h"

namespace corvane {

// Appended text is queued and put into the document in batches on a short timer:
// a tool can print faster than any widget can take it line by line. Text always
// goes to the end; the user's caret and selection stay, and the view follows the
// end only when it was already there.
class TConsoleBox : public QPlainTextEdit, public IConsole {
  Q_OBJECT

 public:
  explicit TConsoleBox(QWidget* parent = nullptr);

  void AppendText(const QString& text) override;
  // Replaces the whole text; queued text is dropped.
  void SetText(const QString& text);
  void ClearText() { SetText(QString()); }
  // Puts everything queued into the document now.
  void FlushAll();
  // The text including what is still queued.
  QString FullText() const;
  bool HasPending() const { return FPendingPos < FPending.size(); }

  static constexpr int kFlushIntervalMs = 20;
  static constexpr int kFlushBudgetMs = 25;

 private:
  void FlushSome();

  // Queued text starts at FPendingPos; the consumed head is dropped when the queue
  // runs dry, so that a large backlog is not moved once per tick.
  QString FPending;
  qsizetype FPendingPos = 0;
  QTimer FFlushTimer;
};

}  // namespace corvane
