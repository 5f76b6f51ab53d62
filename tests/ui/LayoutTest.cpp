#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QToolButton>
#include <algorithm>

#include "controls/mSizeGrip.h"
#include "controls/mSplitter.h"
#include "tests/ui/UiFixture.h"
#include "ui/console/ConsoleBox.h"
#include "ui/widgets/LinkLabel.h"

using namespace corvane;
using namespace corvane::test;

namespace {

class LayoutTest : public UiTest {
 protected:
  TfrmMain& OpenWithClient(int cw, int ch) {
    TfrmMain& w = Open();
    w.setMinimumSize(0, 0);  // a client area below the minimum, as a frame of 8 pixels each side gives
    // The menu bar takes its height from the window, so it is added to leave exactly ch pixels for
    // the central widget. The result of the wait is dropped because the check after it reports the
    // actual size on failure.
    w.resize(cw, ch + w.menuBar()->height());
    (void)QTest::qWaitFor([&] { return w.centralWidget()->size() == QSize(cw, ch); });
    EXPECT_EQ(w.centralWidget()->size(), QSize(cw, ch));
    return w;
  }
};

TEST_F(LayoutTest, TheWorkedExample) {
  TfrmMain& w = OpenWithClient(829, 581);
  EXPECT_EQ(Named<TmSplitter>(w, "splitterV")->geometry(), QRect(0, 300, 829, 8));
  EXPECT_EQ(Named<TmSizeGrip>(w, "SizeGrip")->geometry(), QRect(812, 564, 17, 17));
  EXPECT_EQ(Named<QLabel>(w, "lblSetsCaption")->geometry(), QRect(8, 8, 260, 25));
  EXPECT_EQ(List(w, "lbSets")->x(), 8);
  EXPECT_EQ(List(w, "lbSets")->width(), 260);
  // The catalogue's filter box takes the foot of its column, which ends at the
  // splitter as the other two lists do.
  QLineEdit* filter = Named<QLineEdit>(w, "txtSetsFilter");
  EXPECT_EQ(filter->geometry(), QRect(8, List(w, "lbSets")->geometry().bottom() + 4, 260, filter->height()));
  EXPECT_EQ(filter->geometry().bottom() + 1, 300);
  const int column = filter->geometry().bottom() + 1 - List(w, "lbSets")->y();
  EXPECT_EQ(Named<QGroupBox>(w, "grpUserSets")->geometry().left(), 275);
  EXPECT_EQ(Named<QGroupBox>(w, "grpUserSets")->width(), 278);
  EXPECT_EQ(List(w, "lbUserSets")->geometry(), QRect(284, List(w, "lbSets")->y(), 260, column));
  EXPECT_EQ(List(w, "lbPresets")->geometry(), QRect(560, List(w, "lbSets")->y(), 261, column));
  EXPECT_EQ(ConsoleBox(w)->geometry().topLeft(), QPoint(8, 308));
  EXPECT_EQ(ConsoleBox(w)->width(), 813);
  EXPECT_EQ(ConsoleBox(w)->geometry().bottom() + 1 + 3, Named<TLinkLabel>(w, "lblStatusBar")->y());
}

TEST_F(LayoutTest, NarrowWindowAndShrinkingBelowTheSplitter) {
  TfrmMain& w = OpenWithClient(734, 400);
  EXPECT_EQ(List(w, "lbSets")->x(), 8);
  EXPECT_EQ(List(w, "lbUserSets")->x(), 252);
  EXPECT_EQ(List(w, "lbPresets")->x(), 496);
  // The columns start 244 pixels apart, and the last ends at 496 + 230 = 726, again 8 from the
  // right edge of 734.
  EXPECT_EQ(List(w, "lbPresets")->width(), 230);
  EXPECT_EQ(Named<TmSplitter>(w, "splitterV")->y(), 300);
  w.resize(734, 350 + w.menuBar()->height());
  EXPECT_TRUE(WaitUntil([&] { return w.centralWidget()->height() == 350; }));
  EXPECT_EQ(Named<TmSplitter>(w, "splitterV")->y(), 250);
  const int clamped = Named<TmSplitter>(w, "splitterV")->y();
  w.resize(734, 600 + w.menuBar()->height());
  EXPECT_TRUE(WaitUntil([&] { return w.centralWidget()->height() == 600; }));
  // Growing the window again does not bring back the old position of 300; the clamped value of 250
  // has become the splitter's position.
  EXPECT_EQ(Named<TmSplitter>(w, "splitterV")->y(), clamped);
}

// A caption is shown whole or not at all, and named in the tip when it is not; Up
// and Down give theirs up together, before Run does.
TEST_F(LayoutTest, ToolButtonCaptionsAreNeverCutShort) {
  for (int cw : {734, 784, 829, 1200}) {
    TfrmMain& w = OpenWithClient(cw, 500);
    QStringList iconOnly;
    for (QWidget* row : {Named<QWidget>(w, "tbSets"), Named<QWidget>(w, "tbUserSets"), Named<QWidget>(w, "tbPresets")}) {
      int right = 0;
      for (QToolButton* b : row->findChildren<QToolButton*>()) {
        EXPECT_GE(b->width(), b->sizeHint().width()) << cw << " " << b->text().toStdString();
        right = std::max(right, b->geometry().right() + 1);
        if (b->toolButtonStyle() == Qt::ToolButtonIconOnly && b->objectName() != "tbRunStop") {
          iconOnly << row->objectName() + ":" + b->text();
          // A caption that gave way is still there in the tip.
          EXPECT_TRUE(b->toolTip().contains(b->text())) << b->toolTip().toStdString();
        }
      }
      EXPECT_LE(right, row->width()) << cw;
    }
    if (cw >= 829) {
      EXPECT_TRUE(iconOnly.isEmpty()) << iconOnly.join(", ").toStdString();
    }
    for (const QString row : {"tbUserSets", "tbPresets"}) {
      EXPECT_EQ(iconOnly.contains(row + ":Up"), iconOnly.contains(row + ":Down")) << cw;
    }
    if (iconOnly.contains("tbUserSets:Run")) {
      EXPECT_TRUE(iconOnly.contains("tbUserSets:Up")) << cw;
    }
  }
}

// Drags of the splitter with synthetic mouse events, in the client coordinates.
TEST_F(LayoutTest, SplitterDragsVetoCancelAndClamp) {
  TfrmMain& w = OpenWithClient(829, 581);
  TmSplitter* s = Named<TmSplitter>(w, "splitterV");
  auto press = [&](Qt::MouseButton b, int dy) {
    QTest::mousePress(s, b, {}, QPoint(10, 4 + dy));
  };
  auto move = [&](int dx, int dy) {
    QMouseEvent e(QEvent::MouseMove, QPointF(10 + dx, 4 + dy), s->mapToGlobal(QPointF(10 + dx, 4 + dy)),
                  Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(s, &e);
  };
  int endMoves = 0;
  s->OnEndMove = [&] {
    ++endMoves;
    w.ArrangeControls();
  };

  press(Qt::LeftButton, 0);
  move(50, 100);  // diagonal: only the top changes
  EXPECT_EQ(s->y(), 300);  // nothing moves during the drag
  EXPECT_EQ(List(w, "lbUserSets")->geometry().bottom() + 1, 300);
  QTest::mouseRelease(s, Qt::LeftButton, {}, QPoint(60, 104));
  EXPECT_EQ(s->geometry(), QRect(0, 400, 829, 8));
  EXPECT_EQ(endMoves, 1);
  EXPECT_EQ(List(w, "lbUserSets")->geometry().bottom() + 1, 400);
  EXPECT_EQ(Named<QLineEdit>(w, "txtSetsFilter")->geometry().bottom() + 1, 400);
  EXPECT_EQ(ConsoleBox(w)->y(), 408);

  press(Qt::LeftButton, 0);
  move(0, -1000);
  EXPECT_EQ(s->GhostRect().top(), 150);
  move(0, 1000);
  EXPECT_EQ(s->GhostRect().top(), 473);
  press(Qt::RightButton, 0);  // cancels
  QTest::mouseRelease(s, Qt::LeftButton, {}, QPoint(10, 1004));
  EXPECT_EQ(s->y(), 400);
  EXPECT_EQ(endMoves, 1);

  press(Qt::LeftButton, 0);  // released where it began
  QTest::mouseRelease(s, Qt::LeftButton, {}, QPoint(10, 4));
  EXPECT_EQ(endMoves, 1);

  s->OnStartMove = [](bool& canMove) { canMove = false; };
  press(Qt::LeftButton, 0);
  move(0, 50);
  QTest::mouseRelease(s, Qt::LeftButton, {}, QPoint(10, 54));
  EXPECT_EQ(s->y(), 400);
  s->OnStartMove = nullptr;

  s->OnMove = [](int&, int& top) { top = 20; };  // the handler's word is final
  press(Qt::LeftButton, 0);
  move(0, 50);
  QTest::mouseRelease(s, Qt::LeftButton, {}, QPoint(10, 54));
  EXPECT_EQ(s->y(), 20);
  EXPECT_EQ(endMoves, 2);
}

TEST_F(LayoutTest, TheWindowCannotBeSmallerThanItsMinimum) {
  TfrmMain& w = Open();
  EXPECT_EQ(w.minimumSize(), QSize(750, 350));
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

// Tab goes column by column through the tool buttons that can be pressed, the list
// and the filter box, to the console; a focused button shows it.
TEST_F(LayoutTest, TabReachesTheToolButtonsAndTheFocusShows) {
  TfrmMain& w = Open();
  AddSets({"a"});
  Act(w, "actAddUserSet")->trigger();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  auto buttons = [&](const char* row) {
    QList<QWidget*> enabled;
    for (QToolButton* b : Named<QWidget>(w, row)->findChildren<QToolButton*>())
      if (b->isEnabled()) enabled << b;
    std::sort(enabled.begin(), enabled.end(), [](QWidget* x, QWidget* y) { return x->x() < y->x(); });
    return enabled;
  };
  const QList<QWidget*> chain = buttons("tbSets") + QList<QWidget*>{List(w, "lbSets"), Named<QLineEdit>(w, "txtSetsFilter")} +
                                buttons("tbUserSets") + QList<QWidget*>{List(w, "lbUserSets")} + buttons("tbPresets") +
                                QList<QWidget*>{List(w, "lbPresets"), ConsoleBox(w)};
  ASSERT_GE(chain.size(), 8);  // New, Clear and Run, New Preset among them
  chain[0]->setFocus(Qt::TabFocusReason);
  for (qsizetype i = 1; i < chain.size(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), chain[i]) << i;
  }
  // The focused button differs from itself unfocused by a frame in the highlight colour.
  auto* run = w.findChild<QToolButton*>("tbRun");
  run->setFocus(Qt::TabFocusReason);
  const QImage focused = run->grab().toImage();
  List(w, "lbSets")->setFocus();
  const QImage plain = run->grab().toImage();
  const QRgb highlight = run->palette().color(QPalette::Highlight).rgb();
  auto highlighted = [&](const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == highlight;
    return n;
  };
  EXPECT_GT(highlighted(focused), highlighted(plain) + run->width());
}

}  // namespace
