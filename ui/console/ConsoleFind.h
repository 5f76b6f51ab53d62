// Finding text in the console, and going from one problem line to the next.
#pragma once

#include <QFrame>
#include <QTextDocument>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

namespace corvane {

class TConsoleBox;

// A small bar at the console's top right corner, in a strip of its own above the
// text, so that it covers no line. Searching only moves the console's own caret
// and selection, so a run goes on appending meanwhile.
class TConsoleFind : public QFrame {
  Q_OBJECT

 public:
  explicit TConsoleFind(TConsoleBox* console);

  // Shows the bar with the console's selected text (when it is one line) to find.
  void Open();
  // From the caret on, wrapping round at the end; false when the text is nowhere.
  bool FindNext();
  bool FindPrevious();
  void Close();

  QLineEdit* Edit() const { return FEdit; }
  QCheckBox* MatchCase() const { return FMatchCase; }
  QString Status() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool Find(bool backward);
  void Place();

  TConsoleBox* FConsole;
  QLineEdit* FEdit;
  QCheckBox* FMatchCase;
  QToolButton *FPrevious, *FNext, *FClose;
  QLabel* FStatus;
};

// Selects the next (or previous) line that ExifTool marks as an error or warning,
// from the caret on, wrapping round; false when there is none.
bool GoToProblemLine(QPlainTextEdit& console, bool forward);

}  // namespace corvane
