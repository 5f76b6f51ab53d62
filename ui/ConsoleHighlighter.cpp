/*
 * Picks readable colours for the console's background and applies them block by block.
 * ConsoleColours starts from a light or dark set and blends each colour towards the text colour
 * until the contrast suffices. TakePalette turns the result into the formats that highlightBlock
 * uses, at construction and again when the event filter sees a palette change. Own text is known
 * by a property in its character format, other lines by what ClassifyLine says of them.
 */
#include "ui/ConsoleHighlighter.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <cmath>

#include "exec/ProgressParser.h"

namespace corvane {

namespace {
double Luminance(const QColor& c) {
  auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  const QColor rgb = c.toRgb();
  return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
}
}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TConsoleColours ConsoleColours(const QPalette& palette) {
  // The console paints its background in the button colour.
  return ConsoleColours(palette.color(QPalette::Active, QPalette::Button), palette.color(QPalette::Active, QPalette::Text));
}

TConsoleColours ConsoleColours(const QColor& base, const QColor& text) {
  // Near 0.18 white and black text contrast about equally: 1.05 / 0.23 is 4.57 and 0.23 / 0.05 is
  // 4.6. Below it light colours stand out more.
  const bool dark = Luminance(base) < 0.18;
  // Red, amber and blue as desktop palettes give them for errors, warnings and
  // notes, in the shade that stands out from this base.
  TConsoleColours c = dark ? TConsoleColours{QColor(0xff, 0x7b, 0x72), QColor(0xe3, 0xb3, 0x41), QColor(0x79, 0xc0, 0xff)}
                           : TConsoleColours{QColor(0xb3, 0x26, 0x1e), QColor(0x8a, 0x5a, 0x00), QColor(0x1a, 0x5f, 0xb4)};
  // An unusual base (mid grey, a tinted theme) may still be too close: move each
  // colour towards the text colour, which the palette made readable on its base.
  for (QColor* colour : {&c.Error, &c.Warning, &c.Own}) {
    // Each step blends the colour already moved, so the shares compound: after t = 0.1 and 0.2,
    // 0.9 * 0.8 = 72% of the first colour is left. Step 10 has t = 1 and gives the text colour
    // itself, so the loop ends there even if that stays below 4.5.
    for (int step = 1; step <= 10 && ContrastRatio(*colour, base) < 4.5; ++step) {
      const double t = step / 10.0;
      *colour = QColor::fromRgbF(colour->redF() * (1 - t) + text.redF() * t, colour->greenF() * (1 - t) + text.greenF() * t,
                                 colour->blueF() * (1 - t) + text.blueF() * t);
    }
  }
  return c;
}

QTextCharFormat OwnTextFormat() {
  QTextCharFormat format;
  format.setProperty(kOwnTextProperty, true);
  return format;
}

bool IsOwnText(const QTextCharFormat& format) { return format.boolProperty(kOwnTextProperty); }

TConsoleHighlighter::TConsoleHighlighter(QPlainTextEdit* console) : QSyntaxHighlighter(console->document()), FConsole(console) {
  TakePalette();
  console->installEventFilter(this);
}

void TConsoleHighlighter::TakePalette() {
  FColours = ConsoleColours(FConsole->palette());
  FError = QTextCharFormat();
  FError.setForeground(FColours.Error);
  FError.setFontWeight(QFont::Bold);
  FWarning = QTextCharFormat();
  FWarning.setForeground(FColours.Warning);
  FOwn = QTextCharFormat();
  FOwn.setForeground(FColours.Own);
  FOwn.setFontItalic(true);
}

bool TConsoleHighlighter::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FConsole && event->type() == QEvent::PaletteChange) {
    // The formats come first, because rehighlight() runs highlightBlock with them.
    TakePalette();
    rehighlight();
  }
  return QSyntaxHighlighter::eventFilter(watched, event);
}

void TConsoleHighlighter::highlightBlock(const QString& text) {
  const QTextBlock block = currentBlock();
  bool own = false;
  for (auto it = block.begin(); !it.atEnd(); ++it) {
    const QTextFragment fragment = it.fragment();
    if (!IsOwnText(fragment.charFormat())) continue;
    // Fragment positions count from the start of the document, setFormat from the start of the
    // block: a fragment at 104 in a block at 100 starts at 4.
    setFormat(fragment.position() - block.position(), fragment.length(), FOwn);
    own = true;
  }
  // One own fragment keeps the whole line from being classified, so a message of Corvane's that
  // mentions an error is not painted as the tool's.
  if (own) return;
  switch (ClassifyLine(QStringView(text))) {
    case TLineKind::Error:
      setFormat(0, text.size(), FError);
      break;
    case TLineKind::Warning:
      setFormat(0, text.size(), FWarning);
      break;
    case TLineKind::Plain:
      break;
  }
}

}  // namespace corvane
