/*
 * Measures how well two colours stand apart by their relative luminance, and shifts a colour
 * towards the text colour until it reads on its background. The problem red is picked for a light
 * or dark background and then goes through the same shift. A widget is given that red by setting
 * its own palette.
 */
#include "ui/widgets/Contrast.h"

#include <cmath>

namespace corvane {

namespace {
// Undoes the sRGB curve on each channel before weighting; the weights add up to 1, so black gives
// 0 and white 1.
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

// Near 0.18 black and white contrast about equally: 1.05 / 0.23 is 4.57 and 0.23 / 0.05 is 4.6.
bool IsDark(const QColor& background) { return Luminance(background) < 0.18; }

QColor Readable(const QColor& colour, const QColor& background, const QColor& text) {
  QColor shade = colour;
  // Each step mixes from the original colour, a tenth further each time, so step 10 is the text
  // colour itself.
  for (int step = 1; step <= 10 && ContrastRatio(shade, background) < kReadableContrast; ++step) {
    const double t = step / 10.0;
    shade = QColor::fromRgbF(colour.redF() * (1 - t) + text.redF() * t, colour.greenF() * (1 - t) + text.greenF() * t,
                             colour.blueF() * (1 - t) + text.blueF() * t);
  }
  // Tested again because the loop may also end by running out of steps.
  if (ContrastRatio(shade, background) >= kReadableContrast) return shade;
  // A palette whose own text does not read on it: black or white does.
  return ContrastRatio(Qt::black, background) >= ContrastRatio(Qt::white, background) ? QColor(Qt::black)
                                                                                        : QColor(Qt::white);
}

QColor ProblemColour(const QPalette& palette, QPalette::ColorRole background) {
  const QColor base = palette.color(QPalette::Active, background);
  const QColor red = IsDark(base) ? QColor(0xff, 0x7b, 0x72) : QColor(0xb3, 0x26, 0x1e);
  return Readable(red, base, palette.color(QPalette::Active, QPalette::WindowText));
}

void ShowAsProblem(QWidget& widget, bool problem) {
  if (!problem) {
    widget.setPalette(QPalette());  // the parent's again
    return;
  }
  // The colour is worked out for the palette of this moment, so a later palette change needs
  // another call.
  QPalette palette = widget.palette();
  palette.setColor(widget.foregroundRole(), ProblemColour(palette, widget.backgroundRole()));
  widget.setPalette(palette);
}

}  // namespace corvane
