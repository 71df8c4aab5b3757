// Column sections: bands with lined-up gutters become one multi-column
// block; single bands of one-line columns become one line.
#include "layout/column_sections.h"

#include <gtest/gtest.h>

#include <functional>

#include "layout/page_builder.h"

using namespace rezirezu::layout;

namespace layout_test {
namespace {

// A band of two one-line columns at y, the left text from source id
// left_id, the right from right_id.
std::unique_ptr<CTextLine> Band(const char16_t* left, const char16_t* right, float y,
                                int32_t left_id, int32_t right_id) {
  // Both lines are 10 points high; the left column starts at x 50 and the right at x 320, so every
  // band has a gutter in the same place.
  return Block(Column(TextLine(left, 50, y, 10, left_id)),
               Column(TextLine(right, 320, y, 10, right_id)));
}

// The bands are added out of vertical order. The source ids number the left column 1 to 3 and then
// the right column 4 to 6, so the section reads each column top to bottom.
TEST(ColumnSections, ThreeBandsOfTwoColumnsBecomeOneSectionInReadingOrder) {
  // The whole left column is drawn before the right one.
  PageBuilder builder;
  builder.Add(Band(u"L2", u"R2", 130, 2, 5));
  builder.Add(Band(u"L1", u"R1", 100, 1, 4));
  builder.Add(Band(u"L3", u"R3", 160, 3, 6));
  BuildColumnSections(builder.page());
  EXPECT_EQ(Describe(builder.page()), "L1; L2; L3 | R1; R2; R3");
}

// With ids 1 to 4 the text was drawn row by row: the bands stay separate, and each becomes one
// line. With ids 1, 2, 2, 3 they join into one two-column section.
TEST(ColumnSections, BandsReadRowByRowJoinOnlyWhenEachColumnContinues) {
  struct Case {
    const char* name;
    int32_t ids[4];  // L1, R1, L2, R2
    std::string expected;
  };
  const Case cases[] = {
      {"row by row", {1, 2, 3, 4}, "L1 R1 / L2 R2"},
      {"each column continues", {1, 2, 2, 3}, "L1; L2 | R1; R2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PageBuilder builder;
    builder.Add(Band(u"L1", u"R1", 100, c.ids[0], c.ids[1]));
    builder.Add(Band(u"L2", u"R2", 130, c.ids[2], c.ids[3]));
    BuildColumnSections(builder.page());
    EXPECT_EQ(Describe(builder.page()), c.expected);
  }
}

// The table covers y 200 to 250, between the bands at 100 and 130 and those at 300 and 330. Each
// side becomes its own section, with the table's block between them.
TEST(ColumnSections, ATableBandSplitsThePageIntoSeparateSections) {
  PageBuilder builder;
  builder.Add(Band(u"L1", u"R1", 100, 1, 3));
  builder.Add(Band(u"L2", u"R2", 130, 2, 4));
  builder.Add(Block(Column(MakeTable({50, 200, 400, 50}))));
  builder.Add(Band(u"L3", u"R3", 300, 5, 7));
  builder.Add(Band(u"L4", u"R4", 330, 6, 8));
  BuildColumnSections(builder.page());
  EXPECT_EQ(Describe(builder.page()), "L1; L2 | R1; R2 / [T] / L3; L4 | R3; R4");
}

// The wide left line ends at x 165 (50 + 19 letters × 5 + 4 blanks × 5), inside the first band's
// gutter from 60 to 320, so both bands stay single lines.
TEST(ColumnSections, GuttersThatDoNotMeetFormNoSection) {
  PageBuilder builder;
  builder.Add(Band(u"L1", u"R1", 100, 1, 3));
  // The second band's left text reaches across the first band's gutter.
  builder.Add(Block(Column(TextLine(u"a wide left column text", 50, 130, 10, 2)),
                    Column(TextLine(u"R2", 450, 130, 10, 4))));
  BuildColumnSections(builder.page());
  EXPECT_EQ(Describe(builder.page()), "L1 R1 / a wide left column text R2");
}

TEST(ColumnSections, ComputeColumnGapsJoinsTouchingTextColumnsOnly) {
  auto empty_column = [] {
    auto column = std::make_unique<CTextLine>(TEXT_ITEM_COLUMN);
    column->SetRect({50, 100, 20, 10});
    return column;
  };
  struct Case {
    const char* name;
    // A std::function is used because each case builds its block with a different lambda type.
    std::function<std::unique_ptr<CTextLine>()> block;
    std::string expected;
    std::vector<float> gap_widths;
  };
  // In every case the left box ends at x 70. The middle gap is 0.5 when the right text starts at
  // 70.5, and 0 when the boxes overlap. The last gap grows from 604.5 to 605 when the right edge
  // moves from 95.5 to 95.
  const Case cases[] = {
      {"text columns 0.5 apart",
       [] { return Block(Column(TextLine(u"left", 50, 100)), Column(TextLine(u"right", 70.5f, 100))); },
       "left right", {60, 604.5f}},
      {"a table first in one of them",
       [] {
         return Block(Column(MakeTable({50, 100, 20, 10})), Column(TextLine(u"right", 70.5f, 100)));
       },
       "[T] | right", {60, 0.5f, 604.5f}},
      {"overlapping, with a table",
       [] {
         return Block(Column(MakeTable({50, 100, 30, 10})), Column(TextLine(u"right", 70, 100)));
       },
       "[T] | right", {60, 0, 605}},
      {"an empty column keeps its neighbour's text",
       [&] { return Block(empty_column(), Column(TextLine(u"right", 70.5f, 100))); },
       "right", {60, 604.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<CTextLine> block = c.block();
    ComputeColumnGaps(*block, 600);
    EXPECT_EQ(DescribeBlock(*block), c.expected);
    std::vector<float> widths;
    for (const FloatRect& gap : block->gaps) widths.push_back(gap.width);
    EXPECT_EQ(widths, c.gap_widths);
  }
}

// The columns are given out of x order (350, 50, 200); the joined line reads them left to right.
TEST(ColumnSections, ASingleBandOfOneLineColumnsBecomesOneLine) {
  PageBuilder builder;
  builder.Add(Block(Column(TextLine(u"c1", 350, 100)), Column(TextLine(u"a1", 50, 100)),
                    Column(TextLine(u"b1", 200, 100))));
  BuildColumnSections(builder.page());
  EXPECT_EQ(Describe(builder.page()), "a1 b1 c1");
}

TEST(ColumnSections, AColumnThatFitsNoSlotKeepsItsTextInTheNearestSlot) {
  PageBuilder builder;
  builder.Add(Block(Column(TextLine(u"outside", 20, 100, 10, 1)),
                    Column(TextLine(u"right", 200, 100, 10, 2))));
  builder.Add(Block(Column(TextLine(u"left", 40, 130, 10, 3)),
                    Column(TextLine(u"below", 200, 130, 10, 4))));
  // Slot 1 runs from x = 25 to 110, slot 2 from 110 to 550.
  const GapList gaps = {{-10, 0, 70, 0}, {100, 0, 20, 0}, {400, 0, 300, 0}};
  ElementList& blocks = builder.page().blocks;
  // Passes the whole block list as the range to merge, together with the given gaps.
  BuildSectionBlock(blocks, blocks.begin(), blocks.end(), gaps);
  EXPECT_EQ(Describe(builder.page()), "outside; left | right; below");
}

}  // namespace
}  // namespace layout_test
