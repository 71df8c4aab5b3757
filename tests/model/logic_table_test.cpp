// The table grid records: copies, cell clones, border copies, ownership.
#include <gtest/gtest.h>

#include <memory>

#include "model/logic_table.h"
#include "model/text_word.h"

namespace nsPDFData {
namespace {

// Bumps the counter it was given each time one is destroyed, so the tests below can tell whether a
// cell's content was freed once, never or twice.
struct CountedWord : CTextWord {
  explicit CountedWord(int* deletions) : deletions_(deletions) {}
  ~CountedWord() override { ++*deletions_; }
  int* deletions_;
};

// Gives each side its own colour, style and width, so a copy that swapped two sides or skipped one
// would fail ExpectSameBorders.
CellBorderInfo DistinctBorders() {
  CellBorderInfo b;
  b.left_color = {1, 2, 3, 4};
  b.right_color = {5, 6, 7, 8};
  b.top_color = {9, 10, 11, 12};
  b.bottom_color = {13, 14, 15, 16};
  b.left_style = 1;
  b.right_style = 2;
  b.top_style = 3;
  b.bottom_style = 4;
  b.left_width = 0.25f;
  b.right_width = 0.5f;
  b.top_width = 0.75f;
  b.bottom_width = 1.25f;
  return b;
}

// Checks the four colours channel by channel, then the styles and the widths side by side.
void ExpectSameBorders(const CellBorderInfo& a, const CellBorderInfo& b) {
  for (auto [x, y] : {std::pair{a.left_color, b.left_color}, {a.right_color, b.right_color},
                      {a.top_color, b.top_color}, {a.bottom_color, b.bottom_color}}) {
    EXPECT_EQ(x.red, y.red);
    EXPECT_EQ(x.green, y.green);
    EXPECT_EQ(x.blue, y.blue);
    EXPECT_EQ(x.alpha, y.alpha);
  }
  EXPECT_EQ(a.left_style, b.left_style);
  EXPECT_EQ(a.right_style, b.right_style);
  EXPECT_EQ(a.top_style, b.top_style);
  EXPECT_EQ(a.bottom_style, b.bottom_style);
  EXPECT_EQ(a.left_width, b.left_width);
  EXPECT_EQ(a.right_width, b.right_width);
  EXPECT_EQ(a.top_width, b.top_width);
  EXPECT_EQ(a.bottom_width, b.bottom_width);
}

TEST(LogicTableTest, CopyCellBordersCopiesEveryFieldAndReturnsDestination) {
  CellBorderInfo destination;
  const CellBorderInfo source = DistinctBorders();
  // Compared by address: CopyCellBorders must hand back the very object it filled, not a copy of
  // it.
  EXPECT_EQ(&CopyCellBorders(destination, source), &destination);
  ExpectSameBorders(destination, source);
}

TEST(LogicTableTest, NewCellAndBordersStartEmpty) {
  CLogicCell cell;
  EXPECT_EQ(cell.content, nullptr);
  EXPECT_EQ(cell.first_row, 0u);
  EXPECT_EQ(cell.last_column, 0u);
  EXPECT_EQ(cell.id, -1);
  EXPECT_TRUE(cell.text.empty());
  // A default cell's borders must equal a default CellBorderInfo on every field.
  ExpectSameBorders(cell.borders, CellBorderInfo{});
  EXPECT_EQ(cell.shading.alpha, 0);
}

// A 2 x 2 grid whose top row is one merged cell with text.
std::unique_ptr<CLogicTable> MergedTable(int* deletions) {
  auto table = std::make_unique<CLogicTable>();
  // Three row bounds and three column bounds give the 2 x 2 grid; the rectangle spans the outer
  // bounds, x 0 to 90 and y 10 to 50.
  table->row_bounds = {10, 30, 50};
  table->column_bounds = {0, 40, 90};
  table->SetRect({0, 10, 90, 40});
  // Set so the copy test can see that the thickness is not carried over: the copy holds 0.
  table->bottom_border_thickness = 1.5f;
  struct Span {
    uint32_t r0, c0, r1, c1;
  };
  // Spans are first row, first column, last row, last column, counted from 1: the top cell covers
  // row 1, columns 1 to 2, and row 2 holds two single cells.
  for (Span s : {Span{1, 1, 1, 2}, Span{2, 1, 2, 1}, Span{2, 2, 2, 2}}) {
    auto cell = std::make_unique<CLogicCell>();
    cell->first_row = s.r0;
    cell->first_column = s.c0;
    cell->last_row = s.r1;
    cell->last_column = s.c1;
    table->cells.push_back(std::move(cell));
  }
  CLogicCell& top = *table->cells.front();
  top.borders = DistinctBorders();
  top.shading = {200, 201, 202, 255};
  top.id = 4;
  top.text = u"Total";
  // The content nests a line in a column around one counted word, so the deletion count shows
  // whether the cell content was freed.
  auto content = std::make_unique<CTextLine>(TEXT_ITEM_COLUMN);
  auto line = std::make_unique<CTextLine>(TEXT_ITEM_LINE);
  line->words.push_back(std::make_unique<CountedWord>(deletions));
  content->children.push_back(std::move(line));
  top.content = std::move(content);
  return table;
}

TEST(LogicTableTest, CopyHasSameGridAndCellsButNoContent) {
  int deletions = 0;
  auto source = MergedTable(&deletions);
  auto copy = std::make_unique<CLogicTable>(*source);

  EXPECT_EQ(copy->kind, TEXT_ITEM_TABLE);
  EXPECT_EQ(copy->Rect(), source->Rect());
  EXPECT_EQ(copy->row_bounds, source->row_bounds);
  EXPECT_EQ(copy->column_bounds, source->column_bounds);
  EXPECT_EQ(copy->bottom_border_thickness, 0);
  EXPECT_TRUE(copy->words.empty());
  EXPECT_TRUE(copy->children.empty());
  ASSERT_EQ(copy->cells.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    const CLogicCell& a = *source->cells[i];
    const CLogicCell& b = *copy->cells[i];
    EXPECT_NE(&a, &b);
    EXPECT_EQ(b.first_row, a.first_row);
    EXPECT_EQ(b.first_column, a.first_column);
    EXPECT_EQ(b.last_row, a.last_row);
    EXPECT_EQ(b.last_column, a.last_column);
    EXPECT_EQ(b.content, nullptr);
  }
  const CLogicCell& top = *copy->cells.front();
  ExpectSameBorders(top.borders, DistinctBorders());
  EXPECT_EQ(top.shading.green, 201);
  EXPECT_EQ(top.id, 4);
  EXPECT_EQ(top.text, u"Total");

  // At 1 deletion the single word died with the source; the copy's cells hold no content, so
  // resetting the copy adds nothing, while its cell text outlives the source.
  source.reset();  // the content goes with the source only
  EXPECT_EQ(deletions, 1);
  EXPECT_EQ(copy->cells.front()->text, u"Total");
  copy.reset();
  EXPECT_EQ(deletions, 1);
}

TEST(LogicTableTest, DeletingATableThroughItsBaseDeletesCellContent) {
  int deletions = 0;
  // The table is held through the base element pointer, and deleting it that way still reaches the
  // cell content.
  ElementPtr element = MergedTable(&deletions);
  element.reset();
  EXPECT_EQ(deletions, 1);
}

TEST(LogicTableTest, CountsNeverUnderflowWithFewBoundaries) {
  CLogicTable table;
  // RowCount is the number of bounds less one, held at 0: no bound or a single bound gives 0,
  // three bounds give 2, two give 1.
  EXPECT_EQ(table.RowCount(), 0u);
  table.row_bounds = {5};
  EXPECT_EQ(table.RowCount(), 0u);
  table.row_bounds = {5, 9, 12};
  table.column_bounds = {1, 2};
  EXPECT_EQ(table.RowCount(), 2u);
  EXPECT_EQ(table.ColumnCount(), 1u);
}

TEST(LogicTableTest, IndividualDataFlagWinsOverDataStructure) {
  // The second flag decides whenever it is set; the first alone gives the data-structure mode, and
  // neither gives the border mode.
  EXPECT_EQ(GridModeFromFlags(false, false), TABLE_GRID_BORDER);
  EXPECT_EQ(GridModeFromFlags(true, false), TABLE_GRID_DATA_STRUCTURE);
  EXPECT_EQ(GridModeFromFlags(false, true), TABLE_GRID_INDIVIDUAL_DATA);
  EXPECT_EQ(GridModeFromFlags(true, true), TABLE_GRID_INDIVIDUAL_DATA);
}

}  // namespace
}  // namespace nsPDFData
