// Coloured text that reads on the palette it is shown in, light or dark.
#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>

namespace corvane {

// WCAG contrast ratio of two colours (1 to 21).
double ContrastRatio(const QColor& a, const QColor& b);
bool IsDark(const QColor& background);
// What text needs against its background: 4.5 to 1.
constexpr double kReadableContrast = 4.5;
// The colour, or the shade of it nearest to it on the way to `text` (which the
// palette made readable on this background) that reads on `background`.
QColor Readable(const QColor& colour, const QColor& background, const QColor& text);
// Red for a problem, in the shade that reads on the palette's `background` role.
QColor ProblemColour(const QPalette& palette, QPalette::ColorRole background = QPalette::Window);
// Shows the widget's text in the problem colour, or again in its palette's own.
void ShowAsProblem(QWidget& widget, bool problem);

}  // namespace corvane
