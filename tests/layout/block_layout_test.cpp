// Block and column layout: tables into the flow, block and column merges,
// the final ordering and pruning, and the whole layout on small pages.
#include "layout/block_layout.h"

#include <gtest/gtest.h>

#include "layout/font_sizes.h"
#include "layout/page_builder.h"
#include "layout/source_ranges.h"

using namespace rezirezu::layout;

namespace layout_test {
namespace {

// Two tables on a page without text become two blocks, each holding one column with the table, in
// the order they were added.
TEST(BlockLayout, TablesOfAPageWithoutTextBecomeBlocksInListOrder) {
  PageBuilder builder;
  CLogicTable* first = builder.AddTableFound({50, 400, 200, 100});
  CLogicTable* second = builder.AddTableFound({50, 100, 200, 100});
  ArrangePageBlocks(builder.page());

  CTextPage& page = builder.page();
  EXPECT_TRUE(page.tables_found.empty());
  ASSERT_EQ(page.blocks.size(), 2u);
  // Not sorted: the layout only places the tables of a page without text.
  const CTextLine& block = AsLine(page.blocks.front());
  ASSERT_EQ(block.children.size(), 1u);
  const CTextLine& column = AsLine(block.children.front());
  ASSERT_EQ(column.children.size(), 1u);
  EXPECT_EQ(column.children.front().get(), first);
  EXPECT_EQ(AsLine(page.blocks.back()).children.front()->kind, TEXT_ITEM_COLUMN);
  EXPECT_EQ(AsLine(AsLine(page.blocks.back()).children.front()).children.front().get(), second);
  // The block takes the table's rect, and the table gets the table source line id.
  EXPECT_EQ(block.Rect(), first->Rect());
  EXPECT_EQ(first->source_line_id, kTableSourceLineId);
  // The blocks own the tables now; the areas no longer point to them.
  for (const auto& area : builder.areas()) EXPECT_EQ(area->table, nullptr);
}

TEST(BlockLayout, BlocksMergeWhenTheyOverlapByMoreThanOnePoint) {
  struct Case {
    float second_y;
    size_t blocks;
  };
  // 109 and 108.5 sit on either side of the one-point overlap threshold: the first stays two
  // blocks, the second merges into one.
  for (const Case& c : {Case{109.0f, 2}, Case{108.5f, 1}}) {
    SCOPED_TRACE(c.second_y);
    PageBuilder builder;
    builder.Add(LineBlock(TextLine(u"left", 50, 100)));
    builder.Add(LineBlock(TextLine(u"right", 300, c.second_y)));
    MergeVerticallyOverlappingBlocks(builder.page());
    EXPECT_EQ(builder.page().blocks.size(), c.blocks);
  }
}

TEST(BlockLayout, ATableBlockOverlappingTextJoinsAfterTheText) {
  PageBuilder builder;
  // The table block spans y 100 to 140 and so overlaps the line at 110; in the merged block the
  // text column comes first and the table column after it.
  builder.Add(Block(Column(MakeTable({50, 100, 100, 40}))));
  builder.Add(LineBlock(TextLine(u"beside", 300, 110)));
  MergeVerticallyOverlappingBlocks(builder.page());
  EXPECT_EQ(Describe(builder.page()), "beside | [T]");
}

TEST(BlockLayout, OverlappingColumnsOfABlockMerge) {
  PageBuilder builder;
  // Columns at x 200, 50 and 60; the two at 50 and 60 overlap and merge into one column, which
  // comes before the column at 200.
  builder.Add(Block(Column(TextLine(u"one", 200, 100)), Column(TextLine(u"two", 50, 120)),
                    Column(TextLine(u"three", 60, 140))));
  CTextLine& block = *static_cast<CTextLine*>(builder.page().blocks.front().get());
  MergeOverlappingColumns(block);
  EXPECT_EQ(DescribeBlock(block), "two; three | one");
}

TEST(BlockLayout, PruningFloatsTablesBesideTheFirstColumnAndDropsEmptyItems) {
  PageBuilder builder;
  // A wordless line with a real rect, which pruning must still drop.
  auto empty_line = std::make_unique<CTextLine>(TEXT_ITEM_LINE);
  empty_line->SetRect({300, 300, 10, 10});
  builder.Add(Block(Column(MakeTable({50, 100, 100, 40}), TextLine(u"left", 50, 150)),
                    Column(MakeTable({300, 100, 100, 40}), TextLine(u"right", 300, 150),
                           std::move(empty_line))));
  // The left column keeps its table and text, the right column's table at x 300 becomes the one
  // floating item, and the empty line is gone.
  OrderAndPrunePage(builder.page());
  EXPECT_EQ(Describe(builder.page()), "[T]; left | right");
  ASSERT_EQ(builder.page().floating_items.size(), 1u);
  EXPECT_FLOAT_EQ(builder.page().floating_items[0]->rect.x, 300);
}

TEST(BlockLayout, APageOfOnlyWordlessLinesEndsEmpty) {
  PageBuilder builder;
  builder.Add(Block(Column(std::make_unique<CTextLine>(TEXT_ITEM_LINE))));
  OrderAndPrunePage(builder.page());
  EXPECT_TRUE(builder.page().blocks.empty());
}

TEST(FontSizes, DominantSizeIsTheMostFrequentWholeSizeAndTheSmallestOnATie) {
  struct Case {
    std::vector<float> sizes;
    int32_t dominant;
  };
  // Sizes count as whole points by truncation: 10.9 and 10.2 both count as 10 and beat the single
  // 12; 9 and 11 tie, so 9 wins; no words gives 0.
  for (const Case& c : {Case{{10.9f, 10.2f, 12}, 10}, Case{{9, 11}, 9}, Case{{}, 0}}) {
    std::vector<WordSpec> words;
    for (float size : c.sizes) words.push_back({u"w", 0, 0, 5, size, size});
    EXPECT_EQ(GetDominantFontSize(*MakeLine(words)), c.dominant);
  }
}

TEST(FontSizes, TableTextTakesTheTablesMostFrequentSize) {
  auto table = MakeTable({0, 0, 100, 50});
  // Whole sizes 9, 9 and 14 make 9 the table's size, and every cell's text is set to it, the 9.5
  // one included.
  for (float size : {9.5f, 9.0f, 14.0f}) {
    auto cell = std::make_unique<CLogicCell>();
    cell->content = Column(TextLine(u"cell", 0, 0, size));
    table->cells.push_back(std::move(cell));
  }
  // A cell with no content, which must not stop the other cells from being unified.
  table->cells.push_back(std::make_unique<CLogicCell>());  // an empty cell
  UnifyTableFontSizes(*table);
  for (size_t k = 0; k < 3; ++k) {
    const CTextLine& line = AsLine(AsLine(table->cells[k]->content).children.front());
    EXPECT_FLOAT_EQ(static_cast<const CTextWord&>(*line.words.front()).font.size, 9);
  }
}

TEST(ArrangePageBlocks, HeadingOverTwoColumnsReadsHeadingThenLeftThenRight) {
  // As captured: one block per line, the left column drawn before the right.
  PageBuilder builder;
  builder.Add(LineBlock(TextLine(u"Heading over both columns here", 50, 50, 20, 0)));
  const float rows[] = {100, 115, 130};
  for (int k = 0; k < 3; ++k) {
    builder.Add(LineBlock(TextLine(u"left " + std::u16string(1, u'a' + k), 50, rows[k], 10, 1 + k)));
    builder.Add(
        LineBlock(TextLine(u"right " + std::u16string(1, u'a' + k), 320, rows[k], 10, 4 + k)));
  }
  const auto words_before = WordTexts(builder.page());
  ArrangePageBlocks(builder.page());
  EXPECT_EQ(Describe(builder.page()),
            "Heading over both columns here / left a; left b; left c | right a; right b; right c");
  // Arranging may reorder blocks but must neither lose nor add words.
  EXPECT_EQ(WordTexts(builder.page()), words_before);
}

TEST(ArrangePageBlocks, DoubledTextLosesOnlyTheDoubles) {
  PageBuilder builder;
  builder.Add(LineBlock(TextLine(u"Shadowed title", 50, 50, 20, 0)));
  // A copy 0.6 points down and right with the next source id reads as a double and is dropped,
  // while the body text stays.
  builder.Add(LineBlock(TextLine(u"Shadowed title", 50.6f, 50.6f, 20, 1)));
  builder.Add(LineBlock(TextLine(u"body text", 50, 100, 10, 2)));
  ArrangePageBlocks(builder.page());
  // Stacked one-column blocks with meeting margins form one section.
  EXPECT_EQ(Describe(builder.page()), "Shadowed title; body text");
}

TEST(ArrangePageBlocksForSheets, SlidesFloatTheTableWhileSheetsKeepItAsABlock) {
  // Slides turn the table into a floating item with an empty rect; sheets keep it as a block after
  // the caption.
  for (bool slides : {true, false}) {
    SCOPED_TRACE(slides);
    PageBuilder builder;
    builder.Add(LineBlock(TextLine(u"caption", 50, 50, 10, 1)));
    CLogicTable* table = builder.AddTableFound({50, 100, 200, 80});
    ArrangePageBlocksForSheets(builder.page(), slides);
    CTextPage& page = builder.page();
    if (slides) {
      EXPECT_EQ(Describe(page), "caption");
      ASSERT_EQ(page.floating_items.size(), 1u);
      EXPECT_EQ(page.floating_items[0]->element.get(), table);
      EXPECT_EQ(page.floating_items[0]->rect, FloatRect{});
    } else {
      EXPECT_EQ(Describe(page), "caption / [T]");
      EXPECT_TRUE(page.floating_items.empty());
    }
  }
}

}  // namespace
}  // namespace layout_test
