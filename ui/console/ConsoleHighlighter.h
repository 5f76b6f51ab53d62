// Colours in the console: the tool's error and warning lines, and Corvane's own lines.
#pragma once

#include <QColor>
#include <QPalette>
#include <QTextCharFormat>

#include "ui/widgets/Contrast.h"

class QTextDocument;

namespace corvane {

struct TConsoleColours {
  QColor Error, Warning, Own;
};
// Colours that read well on the console's background, light or dark; the text
// colour is what the palette made readable there.
TConsoleColours ConsoleColours(const QColor& background, const QColor& text);
// The console's background and text as its palette gives them.
TConsoleColours ConsoleColours(const QPalette& palette);

// The character formats that text goes into the console with. Each carries what
// the text is, so the colours can be given again when the palette changes.
struct TConsoleFormats {
  QTextCharFormat Plain, Own, Error, Warning;
  static TConsoleFormats FromPalette(const QPalette& palette);
};
bool IsOwnText(const QTextCharFormat& format);
// Gives text already in the document the formats' colours.
void Recolour(QTextDocument& document, const TConsoleFormats& formats);

}  // namespace corvane
