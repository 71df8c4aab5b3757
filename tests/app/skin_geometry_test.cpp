// The arithmetic of the skinned controls, as tables.
#include <gtest/gtest.h>

#include "qt_printers.h"
#include "skin/skin_geometry.h"

namespace rezirezu::test {
namespace {

using namespace rezirezu::app;

TEST(SkinGeometryTest, ButtonImageByState) {
  struct Case {
    bool enabled, pressed, hover, checked;
    int image;
  };
  const Case cases[] = {
      {true, false, false, false, kImageNormal},
      {true, false, true, false, kImageHover},
      {true, false, false, true, kImageHover},    // checked looks hovered, pointer elsewhere
      {true, true, false, true, kImagePressed},   // pressed wins over checked
      {true, true, true, false, kImagePressed},
      {false, true, true, true, kImageDisabled},  // disabled wins over everything
      {false, false, false, false, kImageDisabled},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HoverButtonImage(c.enabled, c.pressed, c.hover, c.checked), c.image)
        << c.enabled << c.pressed << c.hover << c.checked;
  }
  EXPECT_EQ(RadioButtonImage(true, false), 0);
  EXPECT_EQ(RadioButtonImage(true, true), 1);
  EXPECT_EQ(RadioButtonImage(false, false), 2);
  EXPECT_EQ(RadioButtonImage(false, true), 3);
}

TEST(SkinGeometryTest, StretchedSkinCopiesEdgesAndStretchesTheMiddleOfEachCell) {
  const std::vector<SkinPiece> pieces = StretchSkinPieces(80, 23, 21);
  ASSERT_EQ(pieces.size(), 12u);
  // Cell 2: source x 14; image 2 starts at x 160.
  EXPECT_EQ(pieces[6].source, QRect(14, 0, 3, 21));
  EXPECT_EQ(pieces[6].target, QRect(160, 0, 3, 23));
  EXPECT_EQ(pieces[7].source, QRect(17, 0, 1, 21));
  EXPECT_EQ(pieces[7].target, QRect(163, 0, 74, 23));
  EXPECT_EQ(pieces[8].source, QRect(18, 0, 3, 21));
  EXPECT_EQ(pieces[8].target, QRect(237, 0, 3, 23));
  EXPECT_EQ(TextButtonSize(50), QSize(66, 23));
  // A caption button of width 80 centres its caption in each 80-pixel quarter.
  EXPECT_EQ(CaptionRect(QSize(320, 58), 1, 40), QRect(80, 40, 80, 18));
  EXPECT_EQ(CaptionRect(QSize(320, 58), 3, 40), QRect(240, 40, 80, 18));
}

TEST(SkinGeometryTest, ProgressFill) {
  EXPECT_EQ(ProgressFillWidth(300, 0, 100, 50), 150);
  EXPECT_EQ(ProgressFillWidth(300, 0, 100, 100), 300);
  EXPECT_EQ(ProgressFillWidth(300, 0, 100, 0), 0);
  EXPECT_EQ(ProgressFillWidth(7, 0, 100, 50), 3);  // truncated
  EXPECT_EQ(ProgressFillWidth(300, 5, 5, 5), 0);   // empty range
}

TEST(SkinGeometryTest, ScrollBarLayout) {
  // 100 pixels, cells of 15, range 0..99, page 10.
  ScrollRecord record{0, 99, 10, 45};
  ScrollBarLayout layout = LayOutScrollBar(100, 15, record);
  EXPECT_EQ(layout.track, 70);
  EXPECT_EQ(layout.thumb_length, 7);
  EXPECT_EQ(layout.free, 63);
  EXPECT_EQ(layout.thumb_start, 46);
  EXPECT_EQ(layout.Span(kPartTrackBefore), std::make_pair(15, 46));
  EXPECT_EQ(layout.Span(kPartTrackAfter), std::make_pair(53, 85));
  EXPECT_EQ(layout.Span(kPartSecondArrow), std::make_pair(85, 100));

  // While dragging, the track position places the thumb.
  record.track_position = 90;
  EXPECT_EQ(LayOutScrollBar(100, 15, record).thumb_start, 78);

  // A thumb never gets shorter than 6 pixels.
  EXPECT_EQ(LayOutScrollBar(100, 15, {0, 9999, 10, 0}).thumb_length, 6);

  // Shorter than two cells: the arrows share the bar and there is no thumb.
  layout = LayOutScrollBar(20, 15, {0, 99, 10, 0});
  EXPECT_EQ(layout.track, 0);
  EXPECT_EQ(layout.arrow_length, 10);
  EXPECT_EQ(layout.thumb_length, 0);

  // A page as large as the range: nothing to scroll, no thumb.
  layout = LayOutScrollBar(100, 15, {0, 99, 100, 0});
  EXPECT_EQ(layout.thumb_length, 0);
  EXPECT_EQ(layout.thumb_start, 15 + 35);
}

TEST(SkinGeometryTest, ScrollBarHitTest) {
  const ScrollRecord record{0, 99, 10, 45};
  const std::pair<int, ScrollPart> cases[] = {
      {-1, kPartNone},         {0, kPartFirstArrow},  {14, kPartFirstArrow},
      {15, kPartTrackBefore},  {45, kPartTrackBefore}, {46, kPartThumb},
      {52, kPartThumb},        {53, kPartTrackAfter}, {84, kPartTrackAfter},
      {85, kPartSecondArrow},  {99, kPartSecondArrow},
  };
  for (const auto& [p, part] : cases) EXPECT_EQ(HitTestScrollBar(p, 100, 15, record), part) << p;
  // Nothing to scroll: the hit test still finds a thumb, centred, here the
  // whole track.
  const ScrollRecord full{0, 99, 100, 0};
  EXPECT_EQ(HitTestScrollBar(15, 100, 15, full), kPartThumb);
  EXPECT_EQ(HitTestScrollBar(84, 100, 15, full), kPartThumb);
  EXPECT_EQ(HitTestScrollBar(85, 100, 15, full), kPartSecondArrow);
  // A short bar: the two halves are the arrows.
  EXPECT_EQ(HitTestScrollBar(9, 20, 15, record), kPartFirstArrow);
  EXPECT_EQ(HitTestScrollBar(10, 20, 15, record), kPartSecondArrow);
}

TEST(SkinGeometryTest, ThumbDragFollowsThePointerAndClampsAtTheEnds) {
  const ScrollRecord record{0, 99, 10, 45};
  // free 63 pixels for 90 positions.
  EXPECT_EQ(DragScrollPosition(45, 7, 100, 15, record), 55);
  EXPECT_EQ(DragScrollPosition(45, -7, 100, 15, record), 35);
  EXPECT_EQ(DragScrollPosition(45, 1000, 100, 15, record), 90);  // maximum - minimum - page + 1
  EXPECT_EQ(DragScrollPosition(45, -1000, 100, 15, record), 0);
  // No free track: the position stays.
  EXPECT_EQ(DragScrollPosition(45, 30, 20, 15, record), 45);
}

TEST(SkinGeometryTest, ScrollSkinCellsAndHeader) {
  EXPECT_EQ(ScrollSkinCell(15, false, kPartFirstArrow, 0), QRect(0, 0, 15, 15));
  EXPECT_EQ(ScrollSkinCell(15, false, kPartTrackAfter, 2), QRect(45, 30, 15, 15));
  EXPECT_EQ(ScrollSkinCell(15, true, kPartThumb, 1), QRect(90, 15, 15, 15));
  EXPECT_EQ(ScrollSkinCell(15, true, kPartSecondArrow, 0), QRect(75, 0, 15, 15));

  EXPECT_EQ(SkinHeaderHeight(20), 27);
  EXPECT_EQ(SkinHeaderHeight(23), 31);
  // Separators follow the display order: the first shown item has none at
  // its left, the last shown one the end column at its right.
  EXPECT_EQ(HeaderLeftColumn(0), HeaderColumn::kFace);
  EXPECT_EQ(HeaderLeftColumn(3), HeaderColumn::kSeparator);
  EXPECT_EQ(HeaderRightColumn(4, 5), HeaderColumn::kEnd);
  EXPECT_EQ(HeaderRightColumn(0, 5), HeaderColumn::kFace);
}

}  // namespace
}  // namespace rezirezu::test
