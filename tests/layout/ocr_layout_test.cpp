// The OCR layout for slides and sheets: columns cut around tables,
// floating tables in columns, bands joined by their gutters, font sizes
// unified over runs of lines.
#include "layout/ocr_layout.h"

#include <gtest/gtest.h>

#include "layout/font_sizes.h"
#include "layout/page_builder.h"

using namespace rezirezu::layout;

namespace layout_test {
namespace {

// The first line spans 100 to 110, the table 120 to 160, and the two lines below start at 170 and
// 185. The column splits into the part above the table, the table alone, and the part below.
TEST(OcrLayout, AColumnIsCutIntoColumnsAroundItsTable) {
  PageBuilder builder;
  builder.Add(Block(Column(TextLine(u"first", 50, 100), MakeTable({50, 120, 200, 40}),
                           TextLine(u"second", 50, 170), TextLine(u"third", 50, 185))));
  ArrangeOcrPageBlocks(builder.page(), false);
  EXPECT_EQ(Describe(builder.page()), "first | [T] | second; third");
  const CTextLine& block = AsLine(builder.page().blocks.front());
  const CTextLine& table_column = AsLine(*std::next(block.children.begin()));
  // The table's column takes exactly the table's rectangle.
  EXPECT_EQ(table_column.Rect(), (FloatRect{50, 120, 200, 40}));
}

TEST(OcrLayout, FloatingTablesOnSlidesAreHeldByAColumn) {
  PageBuilder builder;
  builder.Add(LineBlock(TextLine(u"title", 50, 50)));
  CLogicTable* table = builder.AddTableFound({50, 100, 200, 80});
  // With the slide flag set, the found table goes into the floating items wrapped in a column, and
  // the blocks keep only the title.
  ArrangeOcrPageBlocks(builder.page(), true);
  ASSERT_EQ(builder.page().floating_items.size(), 1u);
  const CTextBase& element = *builder.page().floating_items[0]->element;
  ASSERT_EQ(element.kind, TEXT_ITEM_COLUMN);
  EXPECT_EQ(element.Rect(), table->Rect());
  // The column holds the very table the builder created, not a copy.
  EXPECT_EQ(static_cast<const CTextLine&>(element).children.front().get(), table);
  EXPECT_EQ(Describe(builder.page()), "title");
}

TEST(OcrLayout, LinesWhoseSizesStayWithinTwoPointsShareTheLargest) {
  struct Case {
    std::vector<float> sizes;
    std::vector<float> expected;
  };
  // Sizes 10, 11 and 12 stay within 2 and all take 12, while 16 is 4 above and stays alone. In the
  // last case, 10.5 and 11 take 11, and 16 is left as it is.
  const Case cases[] = {
      {{10, 11, 12, 16}, {12, 12, 12, 16}},
      {{12, 10, 12}, {12, 12, 12}},
      {{16, 10.5f, 11}, {16, 11, 11}},
  };
  for (const Case& c : cases) {
    PageBuilder builder;
    auto column = std::make_unique<CTextLine>(TEXT_ITEM_COLUMN);
    float y = 100;
    for (float size : c.sizes) {
      column->children.push_back(TextLine(u"line", 50, y, size));
      y += 30;
    }
    builder.Add(Block(std::move(column)));
    UnifyFontSizeRuns(builder.page());
    std::vector<float> sizes;
    for (const ElementPtr& line : AsLine(AsLine(builder.page().blocks.front()).children.front()).children) {
      // Reads each line's size from its first word; every word of a TextLine has the same size.
      sizes.push_back(static_cast<const CTextWord&>(*AsLine(line).words.front()).font.size);
    }
    EXPECT_EQ(sizes, c.expected);
  }
}

TEST(OcrLayout, StackedBandsJoinWhenTheirGuttersCorrespond) {
  struct Case {
    const char* name;
    bool wide_second_band;
    std::string expected;
  };
  // The first band's gutter runs from x 60 to 300. The 60-point "wide text" covers 50 to 320 (two
  // 120-wide words and a 30-wide blank), so the bands cannot join. a2 and b2 sit 5 to the right of
  // a1 and b1 and leave the gutter open.
  for (const Case& c : {Case{"gutters meet", false, "a1; a2 | b1; b2"},
                        Case{"second band spans the gutter", true, "a1 | b1 / wide text"}}) {
    SCOPED_TRACE(c.name);
    PageBuilder builder;
    builder.Add(Block(Column(TextLine(u"a1", 50, 100)), Column(TextLine(u"b1", 300, 100))));
    if (c.wide_second_band) {
      builder.Add(Block(Column(TextLine(u"wide text", 50, 130, 60))));
    } else {
      builder.Add(Block(Column(TextLine(u"a2", 55, 130)), Column(TextLine(u"b2", 305, 130))));
    }
    MergeOcrBands(builder.page());
    EXPECT_EQ(Describe(builder.page()), c.expected);
  }
}

}  // namespace
}  // namespace layout_test
