// Where a stored window rectangle may go on the screens there are now.
#pragma once

#include <QList>
#include <QMargins>
#include <QRect>
#include <QSize>

#include "options/Options.h"

namespace corvane {

// The stored rectangle (left, top, right, bottom; right and bottom exclusive) fitted
// into the available area of the screen it lands on: the one it overlaps most, or
// the nearest. It keeps its place and size where they fit, shrinks to the area but
// never below `minimum`, and moves only as far as it must. `frame` is the frame
// around the rectangle, which must fit too. Any stored values, however large, give
// a rectangle that can be computed with.
QRect FitWindowRect(const TRect& stored, const QList<QRect>& availableAreas, QSize minimum,
                    QMargins frame = QMargins());
// The same on the screens there are now, in their device-independent pixels.
QRect FitOnScreens(const TRect& stored, QSize minimum, QMargins frame = QMargins());

}  // namespace corvane
