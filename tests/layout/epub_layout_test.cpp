// The EPUB layout keeps text together: initial letters join their line,
// near columns merge, nothing floats, tables are not placed.
#include "layout/epub_layout.h"

#include <gtest/gtest.h>

#include "layout/block_merging.h"
#include "layout/page_builder.h"

using namespace rezirezu::layout;

namespace layout_test {
namespace {

// The left line covers x 50 to 70 and the right starts at 70 + gap. Their heights, 100 to 110 and
// 101 to 111, overlap by 9 of 10 points. A gap of 3 joins them into one column, while a gap of 5
// keeps two.
TEST(EpubLayout, ColumnsLessThanFourPointsApartOnOneBandMerge) {
  struct Case {
    float gap;
    std::string expected;
  };
  for (const Case& c : {Case{3, "left; right"}, Case{5, "left | right"}}) {
    SCOPED_TRACE(c.gap);
    // 90 % of the smaller height overlaps.
    auto block = Block(Column(TextLine(u"left", 50, 100)), Column(TextLine(u"right", 70 + c.gap, 101)));
    MergeOverlappingColumnsForEpub(*block);
    EXPECT_EQ(DescribeBlock(*block), c.expected);
  }
}

// The initial W spans y 100 to 140 at size 40. The line after it spans 129.2 to 141.2, so the
// joined line and its block take 129.2 and 12 from the line.
TEST(EpubLayout, AnInitialLetterJoinsItsLineAndTakesTheLinesExtent) {
  PageBuilder builder;
  builder.Add(LineBlock(MakeLine({{u"W", 50, 100, 20, 40, 40, 1}})));
  builder.Add(LineBlock(TextLine(u"ith a tale", 75, 129.2f, 12, 2)));
  MergeOverlappingTextBlocksForEpub(builder.page());
  EXPECT_EQ(Describe(builder.page()), "W ith a tale");
  EXPECT_TRUE(builder.page().floating_items.empty());
  const CTextLine& block = AsLine(builder.page().blocks.front());
  const CTextLine& line = AsLine(AsLine(block.children.front()).children.front());
  EXPECT_FLOAT_EQ(line.y, 129.2f);
  EXPECT_FLOAT_EQ(line.height, 12);
  EXPECT_FLOAT_EQ(block.y, 129.2f);

  // The full EPUB arrangement run afterward must keep the joined line and still float nothing.
  ArrangePageBlocksForEpub(builder.page());
  EXPECT_EQ(Describe(builder.page()), "W ith a tale");
  EXPECT_TRUE(builder.page().floating_items.empty());
}

// With tables found but no blocks, the page keeps no blocks and its one found table.
TEST(EpubLayout, APageWithTablesButNoTextIsLeftAlone) {
  PageBuilder builder;
  builder.AddTableFound({50, 100, 200, 80});
  ArrangePageBlocksForEpub(builder.page());
  EXPECT_TRUE(builder.page().blocks.empty());
  EXPECT_EQ(builder.page().tables_found.size(), 1u);
}

// Only the first case matches the second block's Arial at size 12: then the taller block takes y
// 110 and height 12, and so does its word. Any change of family or size leaves it at 100 and 30.
TEST(EpubLayout, SameStyleBlocksTakeTheShorterOnesExtent) {
  struct Case {
    const char16_t* second_family;
    float second_size;
    bool aligned;
  };
  for (const Case& c : {Case{u"Arial", 12, true}, Case{u"Times", 12, false},
                        Case{u"Arial", 14, false}}) {
    auto a = LineBlock(MakeLine({{u"tall", 50, 100, 20, 30, 12}}));
    auto b = LineBlock(MakeLine({{u"short", 100, 110, 25, 12, c.second_size, 2, c.second_family}}));
    AlignSameStyleBlocks(*a, *b);
    EXPECT_FLOAT_EQ(a->y, c.aligned ? 110 : 100);
    EXPECT_FLOAT_EQ(a->height, c.aligned ? 12 : 30);
    const CTextLine& line = AsLine(AsLine(a->children.front()).children.front());
    EXPECT_FLOAT_EQ(line.words.front()->height, c.aligned ? 12 : 30);
    EXPECT_FLOAT_EQ(b->y, 110);
  }
}

}  // namespace
}  // namespace layout_test
