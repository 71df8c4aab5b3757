// Paragraph geometry and page assembly on synthetic pages, measured by the
// fake measurer (text 1.2 x size tall: 12 points at size 10; characters and
// blanks 5 points wide).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/logic_table.h"
#include "paragraphs/paragraph_builder.h"
#include "paragraphs/paragraph_geometry.h"
#include "paragraphs/paragraph_geometry_page.h"
#include "paragraphs/paragraph_grouping_words.h"

using namespace rezirezu::paragraphs;

namespace paragraph_test {
namespace {

// Gathers the line_spacing_value of each spacer in list order, skipping non-lines and ordinary
// paragraphs, and checks on the way that every spacer uses exact spacing, so a spacer's height is
// its spacing value.
std::vector<float> SpacerHeights(const ElementList& list) {
  std::vector<float> heights;
  for (const ElementPtr& element : list) {
    const auto* line = dynamic_cast<const CTextLine*>(element.get());
    if (line && line->spacer) {
      EXPECT_EQ(line->line_spacing_rule, LINE_SPACING_EXACT);
      heights.push_back(line->line_spacing_value);
    }
  }
  return heights;
}

// Wraps one child in a new paragraph and recomputes its bounds, so the paragraph's rectangle
// starts out equal to the child's; the tests read paragraph.y against the child's y.
std::unique_ptr<CTextLine> ParagraphOf(std::unique_ptr<CTextLine> child) {
  auto paragraph = std::make_unique<CTextLine>(TEXT_ITEM_PARAGRAPH);
  paragraph->children.push_back(std::move(child));
  ComputeElementBounds(paragraph.get());
  return paragraph;
}

// Lays out a paragraph standing alone in its list, with the given frame.
struct Laid {
  ElementList list;
  // Points into list, which owns the paragraph; it stays valid as long as the Laid value keeps its
  // list.
  CTextLine* paragraph = nullptr;
  ParagraphPlacement placement;
};

// The paragraph is the list's only element, so list.begin() is its own position; the two assembly
// flags are always opposite, the fourth set only for the slide case.
Laid Layout(std::unique_ptr<CTextLine> paragraph, const ParagraphFrame& frame,
            bool powerpoint = false) {
  Laid laid;
  // Taken before the move: moving the unique_ptr hands over ownership without relocating the
  // paragraph, so the pointer still names it inside the list.
  laid.paragraph = paragraph.get();
  laid.list.push_back(std::move(paragraph));
  StretchedFontList fonts;
  const MeasureTextProc measure = FakeMeasure();
  const ParagraphAssembly assembly{measure, fonts, !powerpoint, powerpoint};
  laid.placement = LayoutParagraph(*laid.paragraph, laid.list, laid.list.begin(), frame, assembly);
  return laid;
}

// The cases expect bands to be cut into 10-point spacers while 20 or more remains, the remainder
// becoming one last spacer truncated to twentieths of a point. For example, 45.33 gives 10, 10, 10
// and then 15.33 truncated to 15.3, returning 0.03; 19.99 gives a single 19.95 and returns 0.04.
TEST(InsertSpacerParagraphs, CutsBandsIntoTenPointSpacers) {
  struct Case {
    float band;
    std::vector<float> spacers;
    float rest;
  };
  const std::vector<Case> cases = {
      {20, {10, 10}, 0},
      {45.33f, {10, 10, 10, 15.3f}, 0.03f},
      {4.5f, {4.5f}, 0},
      {19.99f, {19.95f}, 0.04f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.band);
    ElementList list;
    list.push_back(std::make_unique<CTextLine>(TEXT_ITEM_PARAGRAPH));
    // Spacers go in before the position passed, here the paragraph at the end, which the last
    // check confirms is still last.
    const float rest = InsertSpacerParagraphs(list, std::prev(list.end()), c.band);
    EXPECT_NEAR(rest, c.rest, 1e-4);
    const std::vector<float> heights = SpacerHeights(list);
    ASSERT_EQ(heights.size(), c.spacers.size());
    for (size_t i = 0; i < heights.size(); ++i) EXPECT_NEAR(heights[i], c.spacers[i], 1e-4);
    EXPECT_FALSE(static_cast<CTextLine*>(list.back().get())->spacer) << "spacers go before";
  }
}

// The snapshot's owns_words flag is set so that the spacer inserted in front of it can be checked
// to be a CTextLineCopy that carries the same flag.
TEST(InsertSpacerParagraphs, AbsurdBandStaysBoundedAndSnapshotsGetCopies) {
  // A coordinate far off the page must not turn into millions of spacers.
  ElementList list;
  CTextLine source(TEXT_ITEM_PARAGRAPH);
  auto snapshot = std::make_unique<CTextLineCopy>(source);
  snapshot->owns_words = 1;
  list.push_back(std::move(snapshot));
  InsertSpacerParagraphs(list, std::prev(list.end()), 1e30f);
  // The bound the test expects for a band of 1e30 points, far beyond the ten-point cutting seen
  // above.
  EXPECT_LE(list.size(), 1500u);
  auto* spacer = dynamic_cast<CTextLineCopy*>(list.front().get());
  ASSERT_NE(spacer, nullptr);
  EXPECT_EQ(spacer->owns_words, 1);
}

// The paragraph's top is at 100 and the bottom of what lies above is passed as 100 minus the gap.
// Text gaps under 6 become space_before truncated to twentieths (3.33 gives 3.3 and returns 0.03),
// and a gap of 6 becomes a spacer. A table takes no space before: a gap of 0.5 is only returned,
// while a gap of 1 becomes a spacer.
TEST(SetSpaceBefore, SmallGapsBecomeSpaceLargeOnesSpacersOverlapsMoveDown) {
  struct Case {
    const char* name;
    float gap;
    bool table;
    float space_before;
    std::vector<float> spacers;
    float rest;
    float shift;  // how far the paragraph moved down
  };
  const std::vector<Case> cases = {
      {"space before in twentieths", 3.33f, false, 3.3f, {}, 0.03f, 0},
      {"overlap moves the paragraph", -0.5f, false, 0, {}, 0, 0.5f},
      {"wide gap", 6, false, 0, {6}, 0, 0},
      {"table over a sliver", 0.5f, true, 0, {}, 0.5f, 0},
      {"table over a point", 1, true, 0, {1}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<CTextLine> child;
    if (c.table) {
      child = std::make_unique<CLogicTable>();
      // The table is placed at the same top, 100, as the text line in the other cases.
      child->SetRect({0, 100, 200, 40});
    } else {
      child = TextLine(u"line here", 0, 100);
    }
    // Kept before the child moves into the paragraph, so that its y and height can be checked
    // afterwards.
    CTextLine* first = child.get();
    const float height = first->height;
    ElementList list;
    list.push_back(ParagraphOf(std::move(child)));
    auto& paragraph = *static_cast<CTextLine*>(list.back().get());
    const float rest = SetSpaceBefore(paragraph, list, std::prev(list.end()), 100 - c.gap);
    EXPECT_NEAR(rest, c.rest, 1e-4);
    EXPECT_NEAR(paragraph.space_before, c.space_before, 1e-4);
    EXPECT_EQ(SpacerHeights(list), c.spacers);
    // An overlap of 0.5 moves both the line and the paragraph down by 0.5 and shrinks the line by
    // as much, so its bottom stays where it was.
    EXPECT_FLOAT_EQ(first->y, 100 + c.shift);
    EXPECT_FLOAT_EQ(paragraph.y, 100 + c.shift);
    EXPECT_FLOAT_EQ(first->height, height - c.shift);
  }
}

// The text height is always 12 (size 10); only the drawn height varies. A line drawn 12 tall is
// single-spaced; 13.33 in Symbol becomes exact at 13.3, truncated to twentieths; 18 is multiple. A
// line drawn 8 tall grows to 12: the 4 points are split a quarter above (y 99) or, on a slide,
// half above (y 98).
TEST(LayoutParagraph, OneLineSpacingRules) {
  struct Case {
    const char* name;
    float height;  // the line's height on the page (text height 12)
    std::u16string family;
    bool powerpoint;
    int32_t rule;
    float value;
    float y;  // the line's y after layout (drawn at 100)
  };
  const std::vector<Case> cases = {
      {"as tall as its text", 12, u"Arial", false, LINE_SPACING_SINGLE, 12, 100},
      {"symbol font keeps its height", 13.33f, u"Symbol", false, LINE_SPACING_EXACT, 13.3f, 100},
      {"set at 1.5 lines", 18, u"Arial", false, LINE_SPACING_MULTIPLE, 18, 100},
      {"tight line grows, a quarter upwards", 8, u"Arial", false, LINE_SPACING_MULTIPLE, 12, 99},
      {"on a slide half upwards", 8, u"Arial", true, LINE_SPACING_MULTIPLE, 12, 98},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto line = TextLine(u"one line", 20, 100, 10, c.family);
    CTextLine* raw = line.get();
    auto paragraph = ParagraphOf(std::move(line));
    // Set after building, so the drawn height differs from the text height that layout measures.
    raw->height = c.height;
    raw->max_font_size = 10;  // as the grouping's analysis leaves it
    Laid laid = Layout(std::move(paragraph), {10, 50, 200, 150, 800}, c.powerpoint);
    EXPECT_EQ(laid.paragraph->line_spacing_rule, c.rule);
    EXPECT_NEAR(laid.paragraph->line_spacing_value, c.value, 1e-4);
    // The line's new top is also reported as the placement's top.
    EXPECT_NEAR(raw->y, c.y, 1e-4);
    EXPECT_NEAR(laid.placement.top, c.y, 1e-4);
    EXPECT_FLOAT_EQ(raw->text_height, 12);
    EXPECT_FLOAT_EQ(laid.paragraph->left_indent, 10);
    EXPECT_FLOAT_EQ(laid.paragraph->right_indent, 0);
    EXPECT_FLOAT_EQ(laid.placement.widest_end, 200);
    EXPECT_EQ(laid.paragraph->text_box, raw->Rect());
  }
}

// The second line's y is the line pitch, since the first line starts at 0. The expected value for
// a pitch of 14 is the ratio 28/24 (14 over the text height 12) truncated to 240ths and scaled
// back by 12, worked out in float arithmetic.
TEST(LayoutParagraph, LinesSpacingRulesFromTheirPitch) {
  struct Case {
    float second_y;
    int32_t rule;
    float value;
  };
  const std::vector<Case> cases = {
      {12.05f, LINE_SPACING_SINGLE, 12},  // 0.1 over the text heights: single
      {18, LINE_SPACING_MULTIPLE, 18},    // 1.5 lines
      {14, LINE_SPACING_MULTIPLE, 12 * std::floor(28.0f / 24 * 240) / 240},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.second_y);
    auto paragraph = std::make_unique<CTextLine>(TEXT_ITEM_PARAGRAPH);
    paragraph->children.push_back(TextLine(u"first line", 0, 0));
    paragraph->children.push_back(TextLine(u"second line", 0, c.second_y));
    // A frame top of -100 leaves room above the first line at 0.
    Laid laid = Layout(std::move(paragraph), {0, -100, 200, 500, 800});
    EXPECT_EQ(laid.paragraph->line_spacing_rule, c.rule);
    EXPECT_NEAR(laid.paragraph->line_spacing_value, c.value, 1e-4);
  }
}

// The frame's left edge is 10, and the second line's x less that edge gives left_indent, while the
// first line's x less the second's gives first_line_indent. With 30 and 10 that is 0 and 20; with
// 10 and 30 it is 20 and -20.
TEST(LayoutParagraph, IndentsAndLineEnds) {
  struct Case {
    const char* name;
    float first_x;
    float second_x;
    float left_indent;
    float first_line_indent;
  };
  const std::vector<Case> cases = {
      {"first-line indent", 30, 10, 0, 20},
      {"hanging first line", 10, 30, 20, -20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto paragraph = std::make_unique<CTextLine>(TEXT_ITEM_PARAGRAPH);
    paragraph->children.push_back(FullLine(u"first", c.first_x, 0, 150));
    paragraph->children.push_back(TextLine(u"last line", c.second_x, 14));
    Laid laid = Layout(std::move(paragraph), {10, -100, 200, 500, 800});
    EXPECT_FLOAT_EQ(laid.paragraph->left_indent, c.left_indent);
    EXPECT_FLOAT_EQ(laid.paragraph->first_line_indent, c.first_line_indent);
    // The first line ends with the blank that joins it to the next.
    EXPECT_FLOAT_EQ(ChildAt(*laid.paragraph, 0).width, 155 - c.first_x);
    // The full line ends at 150 and its joining blank adds 5, giving 155; the right indent of 45
    // is 200 minus 155.
    EXPECT_FLOAT_EQ(laid.placement.widest_end, 155);
    EXPECT_FLOAT_EQ(laid.paragraph->right_indent, 45);
    EXPECT_FLOAT_EQ(laid.paragraph->text_box.x, std::min(c.first_x, c.second_x));
  }
}

// --- Whole pages ---

TEST(AssemblePageParagraphs, BandsAboveBlocksBecomeSpaceOrSpacers) {
  // The first block's line spans 20 to 32, so second_top minus 32 is the band between the blocks.
  struct Case {
    float second_top;
    std::vector<float> spacers_before_second;
    float space_before;
  };
  const std::vector<Case> cases = {
      {35, {}, 3},    // 3 points below the first block: space before
      {42, {10}, 0},  // 10 points: a spacer paragraph in the block list
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.second_top);
    auto page = Page(300, 400);
    page->blocks.push_back(Block(Column(TextLine(u"first block", 0, 20))));
    page->blocks.push_back(Block(Column(TextLine(u"second block", 0, c.second_top))));
    // The two flags match those the single-paragraph tests pass for the non-slide case.
    AssemblePageParagraphs(*page, true, false);

    // 20 points above the first block: two spacers of 10.
    std::vector<float> before_first;
    // Any element of page->blocks that is not a block is a spacer; each one is filed by whether
    // the first block has been passed yet.
    std::vector<float> before_second;
    bool past_first = false;
    CTextLine* second = nullptr;
    for (ElementPtr& element : page->blocks) {
      auto* line = static_cast<CTextLine*>(element.get());
      if (line->kind == TEXT_ITEM_BLOCK) {
        // Set only on the second block met, which is the one whose band is under test.
        if (past_first) second = line;
        past_first = true;
      } else {
        (past_first ? before_second : before_first).push_back(line->line_spacing_value);
      }
    }
    EXPECT_EQ(before_first, (std::vector<float>{10, 10}));
    EXPECT_EQ(before_second, c.spacers_before_second);
    ASSERT_NE(second, nullptr);
    // The block's first column, then that column's first paragraph.
    const CTextLine& paragraph = ChildAt(ChildAt(*second, 0), 0);
    EXPECT_NEAR(paragraph.space_before, c.space_before, 1e-4);
    EXPECT_EQ(paragraph.line_spacing_rule, LINE_SPACING_SINGLE);
    // After assembly the column spans the whole page width, 0 to 300, whatever its text covers.
    EXPECT_FLOAT_EQ(ChildAt(*second, 0).x, 0);
    EXPECT_FLOAT_EQ(ChildAt(*second, 0).width, 300);
  }
}

TEST(AssemblePageParagraphs, RightIndentsCountFromTheWidestLineOfAColumn) {
  auto left_column =
      Column(FullLine(u"P1", 0, 0, 180), FullLine(u"P1b", 0, 14, 180), TextLine(u"P1c end", 0, 28),
             FullLine(u"P2", 0, 60, 160), TextLine(u"P2b end", 0, 74));
  auto right_column = Column(TextLine(u"Other column", 200, 0));
  auto page = Page(400, 500);
  page->blocks.push_back(Block(std::move(left_column), std::move(right_column)));
  AssemblePageParagraphs(*page, true, false);

  const CTextLine& block = *static_cast<CTextLine*>(page->blocks.back().get());
  const CTextLine& left = ChildAt(block, 0);
  std::vector<float> indents;
  for (const ElementPtr& element : left.children) {
    const auto& paragraph = *static_cast<const CTextLine*>(element.get());
    if (!paragraph.spacer) indents.push_back(paragraph.right_indent);
  }
  // Widest ends 185 and 165 (lines plus their joining blank); the column's
  // widest line ends at 185.
  EXPECT_EQ(Describe(left), "P1 P1b P1c | spacer | P2 P2b");
  // P1's widest end is the column's own widest end, 185, so its indent is 0; P2's is 185 minus
  // 165.
  EXPECT_EQ(indents, (std::vector<float>{0, 20}));
  EXPECT_FLOAT_EQ(left.width, 185);
  EXPECT_FLOAT_EQ(ChildAt(ChildAt(block, 1), 0).right_indent, 0) << "one line: no indent";

  // The same paragraph alone on a page counts from the page's edge.
  auto single = Page(400, 500);
  single->blocks.push_back(Block(Column(FullLine(u"P2", 0, 60, 160), TextLine(u"P2b end", 0, 74))));
  AssemblePageParagraphs(*single, true, false);
  const CTextLine& column = ChildAt(*static_cast<CTextLine*>(single->blocks.back().get()), 0);
  // With no wider line in the column, the indent is measured from the page's right edge: 400 minus
  // 165 gives 235.
  EXPECT_FLOAT_EQ(ChildAt(column, 0).right_indent, 400 - 165);
}

// The first Chinese run is set with no blank after it and touches the second at x 90; 38
// characters of 5 points each end the line at 190.
TEST(AssemblePageParagraphs, EastAsianLinesJoinWithoutBlanks) {
  const std::u16string run(18, u'\u4E2D');
  const std::u16string rest(20, u'\u6587');
  auto page = Page(300, 400);
  page->blocks.push_back(Block(Column(
      FullLine(u"Latin", 0, 0, 190), TextLine(u"next line", 0, 14),
      MakeLine({{run, 0, -1, 10, u"SimSun", 0}, {rest, 90, -1, 10, u"SimSun"}}, 100),
      MakeLine({{std::u16string(10, u'\u4E2D'), 0, -1, 10, u"SimSun"}}, 114))));
  AssemblePageParagraphs(*page, true, false);

  const CTextLine& column = ChildAt(*static_cast<CTextLine*>(page->blocks.back().get()), 0);
  // Only the first two paragraphs' words are compared; the Chinese paragraphs that follow are
  // described by their first words in UTF-8.
  ASSERT_EQ(Describe(column).substr(0, 11), "Latin next ");
  const CTextLine& latin = ChildAt(ChildAt(column, 0), 0);
  // The last paragraph of the column holds the first Chinese line.
  const CTextLine& cjk = ChildAt(*static_cast<CTextLine*>(column.children.back().get()), 0);
  EXPECT_EQ(LastWord(latin)->blanks_after, 1);
  // A Latin line that flows on gains its joining blank, 190 plus 5; the Chinese line stays at 190
  // with no blank added.
  EXPECT_FLOAT_EQ(latin.width, 195);
  EXPECT_EQ(LastWord(cjk)->blanks_after, 0);
  EXPECT_FLOAT_EQ(cjk.width, 190);
}

TEST(AssemblePageParagraphs, TableCellsGetParagraphsOfTheirOwn) {
  auto table = std::make_unique<CLogicTable>();
  // Two rows, 100 to 130 and 130 to 160, and one column from 50 to 250; rows and columns in cells
  // are numbered from 1.
  table->row_bounds = {100, 130, 160};
  table->column_bounds = {50, 250};
  table->SetRect({50, 100, 200, 60});
  table->bottom_border_thickness = 2;
  auto cell = std::make_unique<CLogicCell>();
  cell->first_row = cell->last_row = 1;
  cell->first_column = cell->last_column = 1;
  cell->content = Column(TextLine(u"cell text", 55, 105));
  table->cells.push_back(std::move(cell));
  auto outside = std::make_unique<CLogicCell>();  // names a row the grid lacks
  outside->first_row = 2;
  outside->last_row = 5;
  outside->first_column = outside->last_column = 1;
  outside->content = Column(TextLine(u"stray", 55, 135));
  table->cells.push_back(std::move(outside));
  // Kept so that the cells can be reached after the table moves into the page.
  CLogicTable* grid = table.get();

  auto page = Page(300, 400);
  page->blocks.push_back(Block(Column(std::move(table))));
  AssemblePageParagraphs(*page, true, false);

  const CTextLine& column = ChildAt(*static_cast<CTextLine*>(page->blocks.back().get()), 0);
  const CTextLine& holder = ChildAt(column, 0);
  EXPECT_EQ(Describe(column), "table");
  EXPECT_EQ(holder.line_spacing_rule, LINE_SPACING_EXACT);
  // The paragraph holding the table is exact at the table's height, 60.
  EXPECT_FLOAT_EQ(holder.line_spacing_value, 60);
  // The column reaches 162: the last row bound, 160, plus the bottom border of 2.
  EXPECT_FLOAT_EQ(column.height, 162 - column.y) << "down to the bottom border";

  auto& content = *static_cast<CTextLine*>(grid->cells[0]->content.get());
  // The cell's text at 105 lies 5 points below the cell's top at 100, and that gap becomes a
  // spacer. The cell's text box is row 1 by column 1 of the grid, and the left indent of 5 is 55
  // minus the column bound 50.
  EXPECT_EQ(Describe(content), "spacer | cell");
  EXPECT_EQ(content.text_box, (FloatRect{50, 100, 200, 30}));
  EXPECT_FLOAT_EQ(ChildAt(content, 1).left_indent, 5);
  auto& stray = *static_cast<CTextLine*>(grid->cells[1]->content.get());
  EXPECT_EQ(ChildAt(stray, 0).kind, TEXT_ITEM_LINE) << "left as it was";
}

// Each element is wrapped in a column and a paragraph whose first child is the element itself.
// Tight lines grow to the text height of 12, a quarter or, on a slide, half of the extra above,
// yet stay single-spaced. At a rotation of 90 the width, not the height, is the measure across the
// text.
TEST(AssembleFloatingItem, WrapsTheElementAndSetsItsSpacing) {
  struct Case {
    const char* name;
    int32_t rotation;
    float width;
    float height;
    bool powerpoint;
    int32_t rule;
    float value;
    float y;
  };
  const std::vector<Case> cases = {
      {"as tall as its text", 0, 80, 12, false, LINE_SPACING_SINGLE, 12, 50},
      {"too tight grows a quarter up", 0, 80, 8, false, LINE_SPACING_SINGLE, 12, 49},
      {"too tight on a slide grows half up", 0, 80, 8, true, LINE_SPACING_SINGLE, 12, 48},
      {"roomy", 0, 80, 18, false, LINE_SPACING_MULTIPLE, 18, 50},
      {"vertical text measures across", 90, 18, 80, false, LINE_SPACING_MULTIPLE, 18, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto line = TextLine(u"float", 10, 50);
    line->width = c.width;
    line->height = c.height;
    CTextLine* raw = line.get();
    CFloatingItem item;
    item.element = std::move(line);
    item.rotation = c.rotation;
    StretchedFontList fonts;
    const MeasureTextProc measure = FakeMeasure();
    AssembleFloatingItem(item, {measure, fonts, !c.powerpoint, c.powerpoint});

    auto* column = static_cast<CTextLine*>(item.element.get());
    ASSERT_EQ(column->kind, TEXT_ITEM_COLUMN);
    const CTextLine& paragraph = ChildAt(*column, 0);
    EXPECT_EQ(&ChildAt(paragraph, 0), raw);
    EXPECT_EQ(paragraph.line_spacing_rule, c.rule);
    EXPECT_NEAR(paragraph.line_spacing_value, c.value, 1e-4);
    EXPECT_FLOAT_EQ(raw->y, c.y);
    EXPECT_FLOAT_EQ(column->y, c.y);
    // Set by the assembly itself; unlike the layout tests, nothing presets max_font_size here.
    EXPECT_FLOAT_EQ(raw->max_font_size, 10);
  }

  auto table = std::make_unique<CLogicTable>();
  table->SetRect({0, 0, 100, 40});
  CFloatingItem item;
  item.element = std::move(table);
  StretchedFontList fonts;
  const MeasureTextProc measure = FakeMeasure();
  AssembleFloatingItem(item, {measure, fonts, true, false});
  const CTextLine& paragraph = ChildAt(*static_cast<CTextLine*>(item.element.get()), 0);
  EXPECT_EQ(paragraph.line_spacing_rule, LINE_SPACING_EXACT);
  // A floating table is held at exactly its own height of 40.
  EXPECT_FLOAT_EQ(paragraph.line_spacing_value, 40);
}

}  // namespace
}  // namespace paragraph_test
