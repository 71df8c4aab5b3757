// Rectangle arithmetic, container bounds and stable element orderings.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/logic_table.h"
#include "model/rect_helpers.h"
#include "model/text_line.h"
#include "model/text_word.h"

namespace nsPDFData {
namespace {

std::unique_ptr<CTextWord> Word(FloatRect r, int32_t source_line_id = 0) {
  auto word = std::make_unique<CTextWord>();
  word->SetRect(r);
  word->source_line_id = source_line_id;
  return word;
}

std::unique_ptr<CTextLine> Line(std::vector<FloatRect> word_rects, int32_t source_line_id = 0) {
  auto line = std::make_unique<CTextLine>(TEXT_ITEM_LINE);
  for (const FloatRect& r : word_rects) line->words.push_back(Word(r, source_line_id));
  return line;
}

std::vector<float> WordXs(const CTextLine& line) {
  std::vector<float> xs;
  for (const ElementPtr& w : line.words) xs.push_back(w->x);
  return xs;
}

// FloatRect is x, y, width, height. Overlap: a spans x 0 to 10 and b 5 to 15, giving x 5 with
// width 5, and y 6 to 10 gives height 4; a gap of 3 across and 2 down comes back as widths -3 and
// -2.
TEST(RectHelpersTest, IntersectionReportsOverlapOrGap) {
  struct Case {
    const char* name;
    FloatRect a, b;
    float margin;
    FloatRect expected;
  };
  for (const Case& c : std::vector<Case>{
           {"overlap", {0, 0, 10, 10}, {5, 6, 10, 10}, 0, {5, 6, 5, 4}},
           {"touching gives width 0", {0, 0, 10, 10}, {10, 0, 5, 10}, 0, {10, 0, 0, 10}},
           {"gap gives minus the gap", {0, 0, 10, 10}, {13, 12, 5, 5}, 0, {13, 12, -3, -2}},
           {"margin bridges a 0.5 gap", {0, 0, 10, 10}, {10.5f, 2, 5, 5}, 1, {10.5f, 2, 0.5f, 6}},
       }) {
    EXPECT_EQ(IntersectRectsGrown(c.a, c.b, c.margin), c.expected) << c.name;
  }
  EXPECT_EQ(IntersectRects({0, 0, 10, 10}, {13, 12, 5, 5}), (FloatRect{13, 12, -3, -2}));
}

TEST(RectHelpersTest, UnionHoldsBothAndDoesNotSkipEmptyRectangles) {
  // The union runs x 0 to 15 and y 10 to 22, giving {0, 10, 15, 12}.
  EXPECT_EQ(UnionRects({10, 10, 5, 5}, {0, 20, 2, 2}), (FloatRect{0, 10, 15, 12}));
  // The empty bounds pulls a union to the origin: accumulators must not
  // start from it.
  EXPECT_EQ(UnionRects(kEmptyBounds, {10, 10, 5, 5}), (FloatRect{0, 0, 15, 15}));
}

TEST(RectHelpersTest, LineBoundsSortWordsLeftToRight) {
  // Bounds come out x 10 to 55 and y 0 to 13, where the word at y 1 is 12 tall;
  // ComputeElementBounds both stores them in the line and reorders its words by x in place.
  auto line = Line({{50, 0, 5, 10}, {10, 2, 5, 10}, {30, 1, 5, 12}});
  EXPECT_EQ(ComputeElementBounds(line.get()), (FloatRect{10, 0, 45, 13}));
  EXPECT_EQ(line->Rect(), (FloatRect{10, 0, 45, 13}));
  EXPECT_EQ(WordXs(*line), (std::vector<float>{10, 30, 50}));
}

TEST(RectHelpersTest, ColumnBoundsSkipAnEmptyFirstLine) {
  CTextLine column(TEXT_ITEM_COLUMN);
  column.children.push_back(Line({}));  // contributes nothing
  column.children.push_back(Line({{100, 200, 20, 10}}));
  column.children.push_back(Line({{90, 215, 20, 10}}));
  // The empty first line adds nothing; the others span x 90 to 120 and y 200 to 225.
  EXPECT_EQ(ComputeElementBounds(&column), (FloatRect{90, 200, 30, 25}));
  // Nested lines are refreshed too.
  EXPECT_EQ(std::next(column.children.begin())->get()->Rect(), (FloatRect{100, 200, 20, 10}));
}

TEST(RectHelpersTest, BoundsOfEmptyContainers) {
  CTextLine column(TEXT_ITEM_COLUMN);
  column.SetRect({1, 2, 3, 4});
  column.children.push_back(Line({}));
  column.children.push_back(Line({}));
  // A column whose lines are all empty gets kEmptyBounds stored, whereas a bare line with neither
  // words nor children reports kEmptyBounds but keeps its old rectangle.
  EXPECT_EQ(ComputeElementBounds(&column), kEmptyBounds);
  EXPECT_EQ(column.Rect(), kEmptyBounds);  // stored even when empty

  CTextLine line(TEXT_ITEM_LINE);
  line.SetRect({1, 2, 3, 4});
  EXPECT_EQ(ComputeElementBounds(&line), kEmptyBounds);
  EXPECT_EQ(line.Rect(), (FloatRect{1, 2, 3, 4}));  // no children, no words: untouched
}

TEST(RectHelpersTest, TableBoundsAreItsOwnRectangle) {
  auto table = std::make_unique<CLogicTable>();
  table->SetRect({5, 5, 50, 50});
  auto cell = std::make_unique<CLogicCell>();
  cell->content = Line({{500, 500, 10, 10}});  // never looked at
  table->cells.push_back(std::move(cell));
  // A table reports its own rectangle; the cell content at 500, 500 does not widen it.
  EXPECT_EQ(ComputeElementBounds(table.get()), (FloatRect{5, 5, 50, 50}));

  CTextLine column(TEXT_ITEM_COLUMN);
  column.children.push_back(Line({{0, 100, 10, 10}}));
  column.children.push_back(std::move(table));
  // In a column the table joins as a plain child: x 0 to 55, y 5 to 110.
  EXPECT_EQ(ComputeElementBounds(&column), (FloatRect{0, 5, 55, 105}));
}

TEST(RectHelpersTest, SortsKeepEqualKeysInTheirOrder) {
  auto line = Line({{5, 9, 1, 1}, {3, 2, 1, 1}, {5, 1, 1, 1}, {3, 7, 1, 1}});
  // The sorts are stable: the two words at x 3 keep y 2 before 7, those at x 5 keep 9 before 1,
  // and sorting by y then yields x 5, 3, 3, 5.
  SortElementsByX(line->words);
  std::vector<float> ys;
  for (const ElementPtr& w : line->words) ys.push_back(w->y);
  EXPECT_EQ(ys, (std::vector<float>{2, 7, 9, 1}));
  SortElementsByY(line->words);
  EXPECT_EQ(WordXs(*line), (std::vector<float>{5, 3, 3, 5}));
  // CompareFloats is a strict less-than: equal values give false.
  EXPECT_TRUE(CompareFloats(1, 2));
  EXPECT_FALSE(CompareFloats(2, 2));
}

std::unique_ptr<CTextLine> Block(int32_t source_line_id, float tag) {
  auto column = std::make_unique<CTextLine>(TEXT_ITEM_COLUMN);
  column->children.push_back(Line({{tag, 0, 1, 1}}, source_line_id));
  auto block = std::make_unique<CTextLine>(TEXT_ITEM_BLOCK);
  block->children.push_back(std::move(column));
  // The tag goes into both the block's x and its word's x, so the order after sorting can be read
  // off the blocks.
  block->x = tag;
  return block;
}

TEST(RectHelpersTest, BlocksSortBySourceLineOfTheirFirstWord) {
  ElementList blocks;
  blocks.push_back(Block(8, 1));
  blocks.push_back(Block(-1, 2));
  blocks.push_back(Block(8, 3));
  blocks.push_back(Block(2, 4));
  SortBlocksBySourceOrder(blocks);
  std::vector<float> order;
  for (const ElementPtr& b : blocks) order.push_back(b->x);
  // The first word's source line id orders the blocks: -1 first, then 2, then the two 8s in their
  // original order, tag 1 before tag 3.
  EXPECT_EQ(order, (std::vector<float>{2, 4, 1, 3}));
}

}  // namespace
}  // namespace nsPDFData
