#include "ui/console/ConsoleHighlighter.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace corvane {

TConsoleColours ConsoleColours(const QPalette& palette) {
  // The console paints its background in the button colour.
  return ConsoleColours(palette.color(QPalette::Active, QPalette::Button), palette.color(QPalette::Active, QPalette::Text));
}

TConsoleColours ConsoleColours(const QColor& base, const QColor& text) {
  // Red, amber and blue as desktop palettes give them for errors, warnings and
  // notes, in the shade that stands out from this base; an unusual base (mid grey,
  // a tinted theme) moves them towards the text colour until they read.
  TConsoleColours c = IsDark(base) ? TConsoleColours{QColor(0xff, 0x7b, 0x72), QColor(0xe3, 0xb3, 0x41), QColor(0x79, 0xc0, 0xff)}
                                   : TConsoleColours{QColor(0xb3, 0x26, 0x1e), QColor(0x8a, 0x5a, 0x00), QColor(0x1a, 0x5f, 0xb4)};
  for (QColor* colour : {&c.Error, &c.Warning, &c.Own}) *colour = Readable(*colour, base, text);
  return c;
}

namespace {
constexpr int kKindProperty = QTextFormat::UserProperty + 16;
// Plain has to stay 0: intProperty gives 0 for text that has no such property, so text put in
// without a format counts as plain.
enum { kPlain, kOwn, kError, kWarning };
}  // namespace

TConsoleFormats TConsoleFormats::FromPalette(const QPalette& palette) {
  const TConsoleColours colours = ConsoleColours(palette);
  TConsoleFormats f;
  // Plain sets no foreground, so this text follows the widget's palette by itself.
  f.Plain.setProperty(kKindProperty, kPlain);
  f.Own.setProperty(kKindProperty, kOwn);
  f.Own.setForeground(colours.Own);
  f.Own.setFontItalic(true);
  f.Error.setProperty(kKindProperty, kError);
  f.Error.setForeground(colours.Error);
  f.Error.setFontWeight(QFont::Bold);
  f.Warning.setProperty(kKindProperty, kWarning);
  f.Warning.setForeground(colours.Warning);
  return f;
}

bool IsOwnText(const QTextCharFormat& format) { return format.intProperty(kKindProperty) == kOwn; }

void Recolour(QTextDocument& document, const TConsoleFormats& formats) {
  QTextCursor cursor(&document);
  cursor.beginEditBlock();
  for (QTextBlock b = document.firstBlock(); b.isValid(); b = b.next()) {
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      const QTextCharFormat& format = [&]() -> const QTextCharFormat& {
        switch (fragment.charFormat().intProperty(kKindProperty)) {
          case kOwn:
            return formats.Own;
          case kError:
            return formats.Error;
          case kWarning:
            return formats.Warning;
          default:
            return formats.Plain;
        }
      }();
      cursor.setPosition(fragment.position());
      cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
      // This replaces the whole format, kind included, so the new format must carry the same kind
      // for the next palette change to find.
      cursor.setCharFormat(format);
    }
  }
  cursor.endEditBlock();
}

}  // namespace corvane
