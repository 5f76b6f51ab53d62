/*
 * Chooses a screen area for a stored window rectangle, then fits the rectangle into it one axis at
 * a time. The frame is added before fitting and taken off afterwards, so the result is again the
 * rectangle inside the frame. Separately, windows sharing a settings file claim numbered lock
 * files, and the number gives the shift that keeps their rectangles apart.
 */
#include "ui/widgets/WindowPlacement.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cstdint>
#include <limits>

namespace corvane {

namespace {
struct TSpan {
  int64_t Begin, End;  // End exclusive
};

int64_t Overlap(TSpan a, TSpan b) { return std::max<int64_t>(0, std::min(a.End, b.End) - std::max(a.Begin, b.Begin)); }

// Zero inside the span; a point at the exclusive end is already 1 away.
int64_t Distance(int64_t at, TSpan span) {
  return at < span.Begin ? span.Begin - at : at >= span.End ? at - span.End + 1 : 0;
}

// Places a length within a span: kept when it fits, else moved in, else at its start.
TSpan Fit(TSpan wanted, TSpan area, int64_t minimum) {
  // The minimum wins over the area: 500 wanted in an area of 300 with a minimum of 400 gives 400,
  // which runs past the end. A reversed span has a negative length and also comes out at the
  // minimum.
  int64_t length = std::max(wanted.End - wanted.Begin, minimum);
  length = std::max(minimum, std::min(length, area.End - area.Begin));
  int64_t begin = wanted.Begin;
  // End first, then start: a length greater than the area is pushed back before its start by the
  // first test and set to the start by the second, so the window's top left stays in reach.
  if (begin + length > area.End) begin = area.End - length;
  if (begin < area.Begin) begin = area.Begin;
  return {begin, begin + length};
}
}  // namespace

QRect FitWindowRect(const TRect& stored, const QList<QRect>& availableAreas, QSize minimum, QMargins frame) {
  // The rectangle with its frame, in 64 bits so that no stored value overflows.
  const TSpan x{int64_t{stored.Left} - frame.left(), int64_t{stored.Right} + frame.right()};
  const TSpan y{int64_t{stored.Top} - frame.top(), int64_t{stored.Bottom} + frame.bottom()};
  if (availableAreas.isEmpty()) return QRect(0, 0, std::max(minimum.width(), 1), std::max(minimum.height(), 1));

  const QRect* best = &availableAreas.front();
  // Starting at -1 lets the first area win even with no overlap, which sets a real distance for
  // the others to beat.
  int64_t bestOverlap = -1, bestDistance = std::numeric_limits<int64_t>::max();
  const int64_t cx = x.Begin + (x.End - x.Begin) / 2, cy = y.Begin + (y.End - y.Begin) / 2;
  for (const QRect& area : availableAreas) {
    const TSpan ax{area.left(), int64_t{area.left()} + area.width()};
    const TSpan ay{area.top(), int64_t{area.top()} + area.height()};
    const int64_t overlap = Overlap(x, ax) * Overlap(y, ay);
    const int64_t distance = Distance(cx, ax) + Distance(cy, ay);
    // Distance, from the rectangle's centre, counts only while no area overlaps; on a tie the
    // earlier area stays.
    if (overlap > bestOverlap || (overlap == 0 && bestOverlap == 0 && distance < bestDistance)) {
      best = &area;
      bestOverlap = overlap;
      bestDistance = distance;
    }
  }
  const TSpan ax{best->left(), int64_t{best->left()} + best->width()};
  const TSpan ay{best->top(), int64_t{best->top()} + best->height()};
  const int64_t frameWidth = frame.left() + frame.right(), frameHeight = frame.top() + frame.bottom();
  // The minimum is for the inside, so the frame is added to it. Stored 0 to 800 with a frame of 8
  // on both sides spans -8 to 808; in an area from 0 to 1920 it moves to 0 to 816, and the result
  // is left 8, width 800.
  const TSpan fx = Fit(x, ax, minimum.width() + frameWidth);
  const TSpan fy = Fit(y, ay, minimum.height() + frameHeight);
  return QRect(static_cast<int>(fx.Begin + frame.left()), static_cast<int>(fy.Begin + frame.top()),
               static_cast<int>(fx.End - fx.Begin - frameWidth), static_cast<int>(fy.End - fy.Begin - frameHeight));
}

struct TWindowSlot::TLock {
  explicit TLock(const QString& path) : File(path) {}
  QLockFile File;
};

// Hashing the absolute path gives the same key however the settings file was named relative to the
// folder.
TWindowSlot::TWindowSlot(const std::string& settingsFile) {
  // In the temporary folder: the settings file's own may not be writable.
  const QByteArray key = QCryptographicHash::hash(QFileInfo(QString::fromStdString(settingsFile)).absoluteFilePath().toUtf8(),
                                                  QCryptographicHash::Sha1)
                             .toHex()
                             .left(16);
  // Takes the lowest number whose lock is free, without waiting. If none can be had, the window
  // holds no lock and its number stays at kMostSlots, 8, which further windows may share.
  for (FNumber = 0; FNumber < kMostSlots; ++FNumber) {
    auto lock = std::make_unique<TLock>(QDir::temp().filePath(QString("corvane-window-%1-%2.lock").arg(key).arg(FNumber)));
    if (lock->File.tryLock(0)) {
      FLock = std::move(lock);
      return;
    }
  }
}

// Defined here, where TLock is complete, as unique_ptr needs; destroying the lock frees the number
// for the next window.
TWindowSlot::~TWindowSlot() = default;

// Number 3 moves each edge by 96. Edges are clamped to 32 bits one by one, and the result may lie
// off the screens until it is fitted.
TRect TWindowSlot::Offset(const TRect& stored, int direction) const {
  const int64_t step = int64_t{kStep} * FNumber * direction;
  auto moved = [step](int32_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v + step, std::numeric_limits<int32_t>::min(),
                                                     std::numeric_limits<int32_t>::max()));
  };
  return {moved(stored.Left), moved(stored.Top), moved(stored.Right), moved(stored.Bottom)};
}

QRect FitOnScreens(const TRect& stored, QSize minimum, QMargins frame) {
  QList<QRect> areas;
  // The available geometry leaves out space the desktop reserves, such as a taskbar.
  for (const QScreen* screen : QGuiApplication::screens()) areas << screen->availableGeometry();
  return FitWindowRect(stored, areas, minimum, frame);
}

}  // namespace corvane
