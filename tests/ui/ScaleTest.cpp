// The window at whatever scale the test program runs at: test_ui at 100 %,
// test_ui_scaled at 200 % on a screen of 2,560 x 1,440 device pixels.
#include <QImage>
#include <QScreen>
#include <QToolButton>

#include "platform/SafeFile.h"
#include "tests/ui/UiFixture.h"
#include "ui/widgets/ActionImages.h"

using namespace corvane;
using namespace corvane::test;

namespace {

// Where an image's opaque pixels lie, in its device-independent pixels.
QRectF OpaqueArea(const QPixmap& pixmap) {
  const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
  QRect area;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) > 128) area |= QRect(x, y, 1, 1);
  const qreal ratio = pixmap.devicePixelRatio();
  return QRectF(area.x() / ratio, area.y() / ratio, area.width() / ratio, area.height() / ratio);
}

TEST(ActionImagesAtAnyPixelRatio, AreDrawnWholeWhereTheyAreDrawnAtOneToOne) {
  for (int index = 0; index <= 11; ++index) {
    const QRectF plain = OpaqueArea(ActionImage(index).pixmap(QSize(16, 16), 1.0));
    for (qreal ratio : {1.5, 2.0, 3.0}) {
      const QPixmap pixmap = ActionImage(index).pixmap(QSize(16, 16), ratio);
      EXPECT_EQ(pixmap.size(), QSize(16, 16) * ratio) << index;
      const QRectF area = OpaqueArea(pixmap);
      for (auto [edge, expected] : {std::pair{area.left(), plain.left()}, {area.top(), plain.top()},
                                    {area.right(), plain.right()}, {area.bottom(), plain.bottom()}})
        EXPECT_NEAR(edge, expected, 1.0) << "image " << index << " at " << ratio;
    }
  }
}

class ScaleTest : public UiTest {};

TEST_F(ScaleTest, TheToolButtonsShowTheirWholeImagesAtTheWindowsScale) {
  TfrmMain& w = Open();
#ifdef CORVANE_TEST_SCALE
  ASSERT_EQ(w.devicePixelRatioF(), CORVANE_TEST_SCALE);
#endif
  // Stop shows its image alone (greyed while nothing runs): a square with a margin
  // round it, in the middle of the button.
  auto* stop = Named<QToolButton>(w, "tbRunStop");
  const QImage shot = stop->grab().toImage().convertToFormat(QImage::Format_ARGB32);
  const QRgb background = shot.pixel(1, 1);
  QRect square;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) {
      const QRgb p = shot.pixel(x, y);
      if (std::abs(qRed(p) - qRed(background)) + std::abs(qGreen(p) - qGreen(background)) +
              std::abs(qBlue(p) - qBlue(background)) > 60)
        square |= QRect(x, y, 1, 1);
    }
  const qreal ratio = shot.devicePixelRatio();
  ASSERT_FALSE(square.isEmpty());
  EXPECT_NEAR(square.width() / ratio, stop->iconSize().width() * 10 / 16.0, 1.0);
  EXPECT_NEAR(square.height() / ratio, stop->iconSize().height() * 10 / 16.0, 1.0);
  EXPECT_NEAR((square.x() + square.width() / 2.0) / ratio, stop->width() / 2.0, 1.5);
  EXPECT_NEAR((square.y() + square.height() / 2.0) / ratio, stop->height() / 2.0, 1.5);
}

// The settings hold the window's device-independent pixels: what was stored opens
// at the same place and size, and is stored again unchanged.
TEST_F(ScaleTest, TheStoredRectangleIsKeptInDeviceIndependentPixels) {
  WriteAll(Dir.File("corvane.ini"), "[General]\r\nWindowLeft=20\r\nWindowTop=30\r\nWindowRight=780\r\nWindowBottom=420\r\n");
  TfrmMain& w = Open();
  EXPECT_EQ(w.geometry(), QRect(20, 30, 760, 390));
  w.close();
  const std::string ini = ReadAll(Dir.File("corvane.ini"));
  for (const char* kept : {"WindowLeft=20\r\n", "WindowTop=30\r\n", "WindowRight=780\r\n", "WindowBottom=420\r\n"})
    EXPECT_NE(ini.find(kept), std::string::npos) << kept << " in " << ini;

  // Stored on a larger screen, or at another scale: fitted into this one.
  WriteAll(Dir.File("corvane.ini"), "[General]\r\nWindowLeft=1500\r\nWindowTop=900\r\nWindowRight=3100\r\nWindowBottom=2000\r\n");
  TfrmMain& again = Open();
  EXPECT_TRUE(again.screen()->availableGeometry().contains(again.geometry()))
      << again.geometry().x() << "," << again.geometry().y() << " " << again.width() << "x" << again.height();
  EXPECT_GE(again.width(), 750);
  EXPECT_GE(again.height(), 350);
}

}  // namespace
