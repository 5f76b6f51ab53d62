// Colours in the console: the tool's error and warning lines, and Corvane's own lines.
#pragma once

#include <QColor>
#include <QPalette>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

class QPlainTextEdit;

namespace corvane {

struct TConsoleColours {
  QColor Error, Warning, Own;
};
// Colours that read well on the console's background, light or dark; the text
// colour is what the palette made readable there.
TConsoleColours ConsoleColours(const QColor& background, const QColor& text);
// The console's background and text as its palette gives them.
TConsoleColours ConsoleColours(const QPalette& palette);
// WCAG contrast ratio of two colours (1 to 21).
double ContrastRatio(const QColor& a, const QColor& b);

// Text that Corvane writes into the console carries this property in its character
// format, so it stays recognisable however the tool's output around it looks.
constexpr int kOwnTextProperty = QTextFormat::UserProperty + 16;
QTextCharFormat OwnTextFormat();
bool IsOwnText(const QTextCharFormat& format);

// Marks lines as they are laid out, so the cost follows what is shown, not the
// volume of output. Follows the console's palette.
class TConsoleHighlighter : public QSyntaxHighlighter {
  Q_OBJECT

 public:
  explicit TConsoleHighlighter(QPlainTextEdit* console);
  const TConsoleColours& Colours() const { return FColours; }

 protected:
  void highlightBlock(const QString& text) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void TakePalette();

  QPlainTextEdit* FConsole;
  TConsoleColours FColours;
  QTextCharFormat FError, FWarning, FOwn;
};

}  // namespace corvane
