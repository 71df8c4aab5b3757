// The skinned scroll bar with the program's skin: what each part shows and
// what pressing, holding and dragging do to the position.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include "skin/skin_images.h"
#include "skin/skin_scroll_bar.h"

namespace rezirezu::test {
namespace {

using namespace rezirezu::app;

class SkinScrollBarTest : public ::testing::Test {
 protected:
  // The fixture is a vertical bar 100 pixels high with range 0..90, page 10 and value 45.
  SkinScrollBarTest() : bar_(Qt::Vertical) {
    bar_.LoadSkin(skin_);
    // The width is kept as LoadSkin left it; only the height is set.
    bar_.resize(bar_.width(), 100);
    // Content of 100 units, 10 shown: the record's range is 0..99.
    bar_.setRange(0, 90);
    bar_.setPageStep(10);
    bar_.setSingleStep(1);
    bar_.setValue(45);
    bar_.show();
  }
  QColor Pixel(int x, int y) { return bar_.grab().toImage().pixelColor(x, y); }
  // Reads a skin pixel at column, row and offset, with t as the square cell size.
  QColor Cell(int column, int row, int x, int y) {
    const int t = bar_.Cell();
    return skin_.toImage().pixelColor(column * t + x, row * t + y);
  }
  // x 7 is the middle of the 15-pixel bar. Moves carry no button of their own, and the held
  // buttons are passed separately.
  void Mouse(QEvent::Type type, int y, Qt::MouseButtons buttons = Qt::LeftButton) {
    const QPointF point(7, y);
    QMouseEvent event(type, point, bar_.mapToGlobal(point),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, {});
    QApplication::sendEvent(&bar_, &event);
  }

  QPixmap skin_ = SkinPixmap("scroll_bar");
  ScrollBarEx bar_;
};

TEST_F(SkinScrollBarTest, PartsAreDrawnFromTheirCellsAndTheThumbLightsUnderThePointer) {
  ASSERT_EQ(bar_.Cell(), 15);
  EXPECT_EQ(bar_.width(), 15);
  const ScrollRecord record = bar_.Record();
  EXPECT_EQ(record.maximum, 99);
  EXPECT_EQ(bar_.Layout().thumb_start, 46);
  // Thumb centre (46..53), tracks, arrows: normal row.
  EXPECT_EQ(Pixel(7, 49), Cell(2, 0, 7, 7));
  // The track at y 30 comes from column 3, tiled every 15 pixels. y 30 therefore reads the cell's
  // row 0.
  EXPECT_EQ(Pixel(7, 30), Cell(3, 0, 7, 30 % 15));
  EXPECT_EQ(Pixel(7, 7), Cell(0, 0, 7, 7));
  // Hovering the thumb switches it to row 1.
  Mouse(QEvent::MouseMove, 49, Qt::NoButton);
  EXPECT_EQ(bar_.HotPart(), kPartThumb);
  EXPECT_EQ(Pixel(7, 49), Cell(2, 1, 7, 7));
  // The tracks have no hover look.
  Mouse(QEvent::MouseMove, 30, Qt::NoButton);
  EXPECT_EQ(Pixel(7, 49), Cell(2, 0, 7, 7));
  EXPECT_EQ(Pixel(7, 30), Cell(3, 0, 7, 0));
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&bar_, &leave);
  EXPECT_EQ(bar_.HotPart(), kPartNone);
}

TEST_F(SkinScrollBarTest, DraggingTheThumbClampsAtTheEndAndReleaseKeepsThePosition) {
  QSignalSpy moved(&bar_, &QScrollBar::sliderMoved);
  Mouse(QEvent::MouseButtonPress, 49);
  // 63 free pixels for 90 positions: 7 pixels move 7 * 90 / 63 = 10 positions, so the value goes
  // 45 to 55.
  Mouse(QEvent::MouseMove, 56);  // 7 pixels: 10 positions
  EXPECT_EQ(bar_.value(), 55);
  // While the drag lasts, the thumb is drawn from the pressed row 2.
  EXPECT_EQ(Pixel(7, 56), Cell(2, 2, 7, 7));  // pressed row while dragging
  Mouse(QEvent::MouseMove, 400);
  // The drag clamps at the range maximum of 90.
  EXPECT_EQ(bar_.value(), 90);
  Mouse(QEvent::MouseButtonRelease, 400, Qt::NoButton);
  EXPECT_EQ(bar_.value(), 90);
  EXPECT_FALSE(bar_.isSliderDown());
  // A track position of -1 means no drag is in progress.
  EXPECT_EQ(bar_.Record().track_position, -1);
  EXPECT_GE(moved.count(), 2);
}

TEST_F(SkinScrollBarTest, HoldingAnArrowStepsAtOnceThenRepeatsUntilReleased) {
  // y 92 falls in the second arrow's span of 85..100. A single step happens at once: 45 to 46.
  Mouse(QEvent::MouseButtonPress, 92);  // second arrow
  EXPECT_EQ(bar_.value(), 46);
  // The arrow shows pressed row 2 of column 1, at offset 92 - 85 = 7.
  EXPECT_EQ(Pixel(7, 92), Cell(1, 2, 7, 92 - 85));
  // The first repeat comes after half a second, then one every 100 ms.
  QTest::qWait(250);
  // After 250 ms no repeat has come yet.
  EXPECT_EQ(bar_.value(), 46);
  ASSERT_TRUE(QTest::qWaitFor([&] { return bar_.value() >= 48; }, 3000));
  Mouse(QEvent::MouseButtonRelease, 92, Qt::NoButton);
  const int released_at = bar_.value();
  QTest::qWait(300);
  // No steps arrive after release.
  EXPECT_EQ(bar_.value(), released_at);
  EXPECT_EQ(bar_.PressedPart(), kPartNone);
}

TEST_F(SkinScrollBarTest, HoldingTheTrackStopsOnceTheThumbReachesThePointer) {
  Mouse(QEvent::MouseButtonPress, 80);  // track after the thumb
  // Pressing the track after the thumb moves a page at once: 45 to 55.
  EXPECT_EQ(bar_.value(), 55);          // a page at once
  ASSERT_TRUE(QTest::qWaitFor([&] { return bar_.Layout().Span(kPartThumb).second > 80; }, 3000));
  const int reached = bar_.value();
  QTest::qWait(400);
  // Once the thumb's end passes y 80, repeats stop even though the button is still held.
  EXPECT_EQ(bar_.value(), reached);
  Mouse(QEvent::MouseButtonRelease, 80, Qt::NoButton);
}

TEST_F(SkinScrollBarTest, ADoubleClickDoesNoMoreThanItsFirstClick) {
  Mouse(QEvent::MouseButtonPress, 7);
  Mouse(QEvent::MouseButtonRelease, 7, Qt::NoButton);
  // The first-arrow click steps 45 to 44.
  EXPECT_EQ(bar_.value(), 44);
  Mouse(QEvent::MouseButtonDblClick, 7);
  Mouse(QEvent::MouseButtonRelease, 7, Qt::NoButton);
  // The double-click press adds no second step.
  EXPECT_EQ(bar_.value(), 44);
}

}  // namespace
}  // namespace rezirezu::test
