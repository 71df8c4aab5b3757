// Overlapping items of a column: floating tables and decorations, merged
// doubles, and restacked runs of touching lines.
#include "layout/column_overlaps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "layout/page_builder.h"

using namespace rezirezu::layout;

namespace layout_test {
namespace {

// Assumes the page's first block has at least one child; both casts take the block and its first
// child to be CTextLine containers, as Block and Column build them.
CTextLine& OnlyColumn(CTextPage& page) {
  CTextLine& block = *static_cast<CTextLine*>(page.blocks.front().get());
  return *static_cast<CTextLine*>(block.children.front().get());
}

// Returns the column's children in list order, each cast to CTextLine*, so callers can index lines
// by their position after the overlaps are resolved.
std::vector<CTextLine*> Items(CTextLine& column) {
  std::vector<CTextLine*> items;
  for (const ElementPtr& item : column.children) items.push_back(static_cast<CTextLine*>(item.get()));
  return items;
}

// Lists the page's floating items joined by " / ", the same separator Describe uses for blocks: a
// table shows as [T] and any other item as its line text.
std::string DescribeFloating(const CTextPage& page) {
  std::string text;
  for (const auto& item : page.floating_items) {
    if (!text.empty()) text += " / ";
    text += item->element->kind == TEXT_ITEM_TABLE ? "[T]" : LineText(AsLine(item->element));
  }
  return text;
}

TEST(ColumnOverlaps, ATableOverlappingALineFloatsAboveAFifthOfTheSmallerHeight) {
  struct Case {
    float overlap;  // of a 10-point line
    std::string column;
    std::string floating;
  };
  // The line spans y 100 to 110, and the 40-high table starts at 110 - overlap. With an overlap of
  // 3 it passes a fifth of min(10, 40) = 2 and floats; with 1.5 it stays in the column after the
  // line.
  for (const Case& c : {Case{3.0f, "text", "[T]"}, Case{1.5f, "text; [T]", ""}}) {
    SCOPED_TRACE(c.overlap);
    PageBuilder builder;
    builder.Add(Block(Column(TextLine(u"text", 50, 100), MakeTable({50, 110 - c.overlap, 200, 40}))));
    ResolveColumnItemOverlaps(builder.page());
    EXPECT_EQ(DescribeColumn(OnlyColumn(builder.page())), c.column);
    EXPECT_EQ(DescribeFloating(builder.page()), c.floating);
  }
}

// Both cases overlap the whole of the shorter line: a 30-high line covering 91 to 121 over a
// 10-high one floats, while heights 10 and 12 (100 to 110 against 99 to 111) merge into one line.
TEST(ColumnOverlaps, HeavilyOverlappingLinesFloatTheFarTallerOrMerge) {
  struct Case {
    const char* name;
    std::unique_ptr<CTextLine> first;
    std::unique_ptr<CTextLine> second;
    std::string column;
    std::string floating;
  };
  Case cases[] = {
      {"three times as tall", TextLine(u"small", 50, 100, 10), TextLine(u"BIG", 50, 91, 30),
       "small", "BIG"},
      {"heights 10 and 12", TextLine(u"alpha", 50, 100, 10), TextLine(u"beta", 80, 99, 12),
       "alpha beta", ""},
  };
  // Not const, because each case's lines are moved out into the column below, so the cases can be
  // run only once.
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    PageBuilder builder;
    builder.Add(Block(Column(std::move(c.first), std::move(c.second))));
    ResolveColumnItemOverlaps(builder.page());
    EXPECT_EQ(DescribeColumn(OnlyColumn(builder.page())), c.column);
    EXPECT_EQ(DescribeFloating(builder.page()), c.floating);
  }
}

// The run covers 100 to 138, 38 points. The asserted 1:2:1 heights that fill it exactly force
// heights 9.5, 19 and 9.5, so the lines start at 100, 109.5 and 128.5.
TEST(ColumnOverlaps, TouchingLinesAreRestackedInProportionToTheirTextHeights) {
  // Sizes 10, 20, 10 measure 12, 24, 12 high; the boxes overlap by a point.
  PageBuilder builder;
  builder.Add(Block(Column(TextLine(u"one", 50, 100, 10), TextLine(u"two", 50, 109, 20),
                           TextLine(u"three", 50, 128, 10)),
                    Column(TextLine(u"apart", 300, 100), TextLine(u"lines", 300, 120))));
  ResolveColumnItemOverlaps(builder.page());

  // Only the first column of the block is checked here; the second holds the "apart" lines, whose
  // boxes 100 to 110 and 120 to 130 leave a 10-point gap.
  const std::vector<CTextLine*> items = Items(OnlyColumn(builder.page()));
  ASSERT_EQ(items.size(), 3u);
  EXPECT_FLOAT_EQ(items[0]->y, 100);
  EXPECT_FLOAT_EQ(items[2]->y + items[2]->height, 138);
  EXPECT_FLOAT_EQ(items[1]->height, 2 * items[0]->height);
  EXPECT_FLOAT_EQ(items[2]->height, items[0]->height);
  for (size_t k = 0; k < items.size(); ++k) {
    SCOPED_TRACE(k);
    if (k > 0) {
      // Each restacked line starts exactly where the one above ends, with no gap and no overlap
      // left.
      EXPECT_FLOAT_EQ(items[k]->y, items[k - 1]->y + items[k - 1]->height);
    }
    // The words are moved and scaled with their line; the 1e-4 slack covers float rounding.
    for (const ElementPtr& word : items[k]->words) {
      EXPECT_GE(word->y, items[k]->y - 1e-4f);
      EXPECT_LE(word->y + word->height, items[k]->y + items[k]->height + 1e-4f);
    }
  }
  // text_height keeps the measured 1.2 × 20 = 24 and not the restacked height of 19.
  EXPECT_FLOAT_EQ(items[1]->text_height, 24);

  // Lines that do not touch keep their places.
  CTextLine& block = *static_cast<CTextLine*>(builder.page().blocks.front().get());
  // The block's last child is the second column, which does not touch and must keep its original
  // positions.
  const std::vector<CTextLine*> apart = Items(*static_cast<CTextLine*>(block.children.back().get()));
  EXPECT_FLOAT_EQ(apart[0]->y, 100);
  EXPECT_FLOAT_EQ(apart[1]->y, 120);
}

// The table covers y 100 to 150. The first line (148 to 158) reaches 2 points into it, and the
// second (157 to 167) touches the first. The first is pushed to 150, and the second must fit
// between the first's bottom and its own old bottom at 167.
TEST(ColumnOverlaps, LinesTouchingATablesBottomAreMovedClearOfIt) {
  PageBuilder builder;
  builder.Add(Block(Column(MakeTable({50, 100, 200, 50}), TextLine(u"first", 50, 148),
                           TextLine(u"second", 50, 157))));
  ResolveColumnItemOverlaps(builder.page());
  const std::vector<CTextLine*> items = Items(OnlyColumn(builder.page()));
  ASSERT_EQ(items.size(), 3u);
  EXPECT_FLOAT_EQ(items[1]->y, 150);
  EXPECT_GE(items[2]->y, items[1]->y + items[1]->height - 1e-4f);
  EXPECT_LE(items[2]->y + items[2]->height, 167 + 1e-4f);
}

TEST(RestackOverlapRun, RunsWithoutAPositiveFiniteHeightTotalAreLeftUnchanged) {
  // Reports success but gives a NaN height, so the sum of measured heights is not finite.
  const MeasureTextProc nan_measure = [](const std::u16string&, const std::u16string&, float,
                                         bool, bool, float* width, float* height) {
    *width = 1;
    *height = std::numeric_limits<float>::quiet_NaN();
    return true;
  };
  struct Case {
    const char* name;
    float size;  // 0: words measure 0 high; -1: lines without words
    MeasureTextProc measure;
  };
  const Case cases[] = {
      {"zero-size words", 0, FakeMeasure()},
      {"lines without words", -1, FakeMeasure()},
      {"a measurer giving NaN", 10, nan_measure},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::unique_ptr<CTextLine>> lines;
    for (float y : {100.0f, 108.0f}) {
      // A size of -1 builds an empty line with no words. Any other size builds a one-word line,
      // and size 0 gives words that measure 0 high.
      lines.push_back(c.size < 0 ? std::make_unique<CTextLine>(TEXT_ITEM_LINE)
                                 : TextLine(u"word", 50, y, c.size));
      // Every case starts from the same boxes, 100 to 110 and 108 to 118, so a result equal to
      // them means the run was left untouched.
      lines.back()->SetRect({50, y, 40, 10});
    }
    // The run is bounded by 100 and 118, the top of the first box and the bottom of the second.
    RestackOverlapRun({lines[0].get(), lines[1].get()}, 100, 118, c.measure);
    EXPECT_EQ(lines[0]->Rect(), (FloatRect{50, 100, 40, 10}));
    EXPECT_EQ(lines[1]->Rect(), (FloatRect{50, 108, 40, 10}));
    for (const auto& line : lines) {
      // Besides the boxes, no word may be given a NaN position by a division by the bad total.
      for (const ElementPtr& word : line->words) EXPECT_TRUE(std::isfinite(word->y));
    }
  }
}

}  // namespace
}  // namespace layout_test
