// Where a stored window rectangle may go on the screens there are now.
#pragma once

#include <QList>
#include <QMargins>
#include <QRect>
#include <QSize>
#include <memory>
#include <string>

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

// Which of the windows that share a settings file this one is: 0 for the first, 1
// for one opened while the first is open, and so on. The number is held for the
// window's life (by a lock file that a process which ends gives up), so that each new
// window can open clear of the others.
class TWindowSlot {
 public:
  explicit TWindowSlot(const std::string& settingsFile);
  ~TWindowSlot();
  int Number() const { return FNumber; }
  // Where this window opens: the stored rectangle, moved down and right by a step
  // for each window before it (up and left with a direction of -1).
  TRect Offset(const TRect& stored, int direction = 1) const;

  static constexpr int kStep = 32, kMostSlots = 8;

 private:
  struct TLock;
  std::unique_ptr<TLock> FLock;
  int FNumber = 0;
};

}  // namespace corvane
