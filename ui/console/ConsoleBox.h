// The console pane: read-only text that takes the tool's output as it arrives.
#pragma once

#include <QPlainTextEdit>
#include <QTimer>
#include <deque>
#include <memory>
#include <vector>

#include "exec/CapturedRun.h"
#include "exec/OutputSpool.h"
#include "exec/ProgressParser.h"
#include "ui/console/ConsoleHighlighter.h"

namespace corvane {

// The tool's output is read from its spool on a short timer and put into the
// document in batches: a tool can print faster than any widget can take it line by
// line. The document keeps the last MaxLines lines, each cut to at most
// MaxLineLength characters (the spool keeps everything whole), under a first line
// that says how much earlier output is not shown. When the tool is further ahead
// than the display can follow, the display skips to the newest output. Text always
// goes to the end; the user's caret and selection stay, and the view follows the
// end only when it was already there. While the view is away from the end, the
// tool's output waits in the spool.
class TConsoleBox : public QPlainTextEdit, public IConsole {
  Q_OBJECT

 public:
  explicit TConsoleBox(QWidget* parent = nullptr);

  void AppendText(const QString& text) override;
  void BeginToolOutput(std::shared_ptr<TOutputSpool> spool) override;
  void EndToolOutput(const TOutputSpool& spool) override;

  // Replaces the whole text; queued text is dropped. A run going on goes on
  // appending.
  void SetText(const QString& text);
  // Empties the console and lets go of the last run's spool.
  void ClearText();
  // Puts everything queued, and what the followed spool holds now, into the document.
  void FlushAll();
  bool HasPending() const;
  // Keeps a strip of this height above the text (the find bar's); a view at the
  // end stays there.
  void SetTopMargin(int height);

  // The latest run's tool output, whole (null before a run and after ClearText).
  std::shared_ptr<TOutputSpool> LastOutput() const { return FLastOutput; }
  // How much earlier output the document no longer shows, about in bytes.
  qint64 HiddenSize() const { return FHidden; }

  static constexpr int kFlushIntervalMs = 20;
  // While more comes per flush than the view shows, the lines between two flushes
  // scroll past unseen: laying them out and painting 50 times a second shows nothing
  // more than doing it 10 times.
  static constexpr int kBusyFlushIntervalMs = 100;
  // The whole flush, layout and scrolling included.
  static constexpr int kFlushBudgetMs = 25;
  static constexpr int kMaxLines = 10000;
  static constexpr int kMaxLineLength = 1000;

 signals:
  // More of the text is in the document now.
  void Shown();

 protected:
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void FlushSome(bool withinBudget);
  void InsertPiece(QTextCursor& cursor, QStringView text, bool own);
  // Takes what the followed spool gained into the queue.
  void ReadTail(qint64 maxBytes);
  // Queues text, cutting lines that would grow beyond kMaxLineLength.
  void Queue(const QString& text);
  // Everything shown or queued so far becomes earlier output.
  void HideAll(qint64 skippedBytes);
  void TrimTop(QTextCursor& cursor);
  QString NoticeText() const;
  void ScheduleFlush();

  // Queued text starts at FPendingPos; the consumed head is dropped when the queue
  // runs dry, so that a large backlog is not moved once per tick.
  QString FPending;
  qsizetype FPendingPos = 0;
  // The kind of the line that the document ends in, and whether it ends in a break.
  TLineKind FLineKind = TLineKind::Plain;
  bool FAtLineStart = true;
  TConsoleFormats FFormats;
  // Where in FPending Corvane's own text lies, in order: [start, end).
  std::deque<std::pair<qsizetype, qsizetype>> FOwn;
  // Length of the last line, shown or queued.
  qsizetype FLineLength = 0;
  // The document is to be emptied before the queue goes in.
  bool FReset = false;
  // The last flush put in more lines than the view shows.
  bool FBusy = false;
  bool FHasNotice = false;
  qint64 FHidden = 0;
  // Runs started during a run nest: only the innermost one's spool is followed.
  std::vector<std::unique_ptr<TSpoolTail>> FTails;
  std::shared_ptr<TOutputSpool> FLastOutput;
  QTimer FFlushTimer;
};

}  // namespace corvane
