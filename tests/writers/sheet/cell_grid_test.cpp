// Cutting page lines into pieces and arranging them into rows, columns and
// stacked tables.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "writers/sheet/cell_grid.h"
#include "writers/sheet/cell_splitting.h"
#include "writers/sheet/sheet_page_builder.h"

namespace rezirezu::sheet {
namespace {

using nsPDFData::CTextLine;
using nsPDFData::FloatRect;
using test::sheet::MakePage;
using test::sheet::PieceText;
using test::sheet::TestLine;

// Pieces made from bare rectangles, and their sort cells.
class Pieces {
 public:
  CSortCell Add(FloatRect rect) {
    auto line = std::make_unique<CTextLine>(nsPDFData::TEXT_ITEM_LINE);
    line->SetRect(rect);
    lines_.push_back(std::move(line));
    CSortCell cell;
    cell.text_line = lines_.back().get();
    return cell;
  }
  const CTextLine* operator[](std::size_t i) const { return lines_[i].get(); }
  // Owns what the grid builder cuts or joins.
  CDataSheetOptions options;

 private:
  std::vector<std::unique_ptr<CTextLine>> lines_;
};

const CSortCell& CellOf(const std::vector<CSortCell>& cells, const CTextLine* line) {
  for (const CSortCell& cell : cells) {
    if (cell.text_line == line) return cell;
  }
  ADD_FAILURE() << "no cell for the piece";
  return cells.front();
}

std::vector<std::vector<int>> SlotNumbers(const CTable& table) {
  std::vector<std::vector<int>> rows;
  for (const auto& row : table.grid) {
    rows.emplace_back();
    for (const CExcelCell& slot : row) rows.back().push_back(slot.cell_number);
  }
  return rows;
}

// A page whose lines are rows of cells at the given x positions.
std::unique_ptr<nsPDFData::CTextPage> GridPage(int rows, const std::vector<float>& columns,
                                               float top = 100) {
  std::vector<TestLine> lines;
  for (int r = 0; r < rows; ++r) {
    TestLine line{top + 20.0f * static_cast<float>(r), 12, {}};
    for (std::size_t c = 0; c < columns.size(); ++c) {
      line.words.push_back({"r" + std::to_string(r + 1) + "c" + std::to_string(c + 1),
                            columns[c], 30, 12});
    }
    lines.push_back(line);
  }
  return MakePage(lines);
}

TEST(CellSplitting, WideGapsCutLinesIntoPieces) {
  // Left word 0..10; the gap is measured against the size of the word after it.
  struct Case {
    float gap;
    float right_size;
    int pieces;
  } cases[] = {
      {10, 12, 2},  // 10 > 9.6
      {9, 12, 1},
      {8, 10, 1},   // exactly 0.8 x size does not cut
      {9, 10, 2},   // the right word's size counts, not the left one's (12)
      {-3, 12, 1},  // overlapping words never cut
  };
  for (const Case& c : cases) {
    auto page = MakePage({{100, 12, {{"left", 0, 10, 12}, {"right", 10 + c.gap, 20, c.right_size}}}});
    CDataSheetOptions options;
    std::vector<std::vector<CSortCell>> lists;
    SplitLinesIntoCells(*page, {{page->Rect()}}, lists, options);
    ASSERT_EQ(lists.size(), 1u);
    ASSERT_EQ(lists[0].size(), static_cast<std::size_t>(c.pieces)) << c.gap;
    if (c.pieces == 1) {
      // Not cut: the page's own line, no new piece.
      const auto& column = dynamic_cast<CTextLine&>(*page->blocks.front()).children.front();
      EXPECT_EQ(lists[0][0].text_line, dynamic_cast<CTextLine&>(*column).children.front().get());
      EXPECT_TRUE(options.pieces.empty());
    } else {
      ASSERT_EQ(options.pieces.size(), 2u);
      EXPECT_EQ(PieceText(*lists[0][0].text_line), "left");
      EXPECT_EQ(PieceText(*lists[0][1].text_line), "right");
      // x and width from the words, y and height from the line.
      const FloatRect right = lists[0][1].text_line->Rect();
      EXPECT_EQ(right, (FloatRect{10 + c.gap, 100, 20, 12}));
    }
  }
}

TEST(CellSplitting, PiecesOfThreeRunsShareThePageWords) {
  auto page = MakePage({{50, 10, {{"a", 0, 10}, {"b", 12, 10}, {"c", 60, 10}, {"d", 100, 10}}}});
  CDataSheetOptions options;
  std::vector<std::vector<CSortCell>> lists;
  SplitLinesIntoCells(*page, {{page->Rect()}}, lists, options);
  ASSERT_EQ(lists[0].size(), 3u);
  EXPECT_EQ(PieceText(*lists[0][0].text_line), "a b");
  EXPECT_EQ(PieceText(*lists[0][1].text_line), "c");
  EXPECT_EQ(PieceText(*lists[0][2].text_line), "d");
  // Releasing the pieces leaves the page's words alone (ASan would object).
  options.Release();
  const auto& column = dynamic_cast<CTextLine&>(*page->blocks.front()).children.front();
  const auto& line = dynamic_cast<CTextLine&>(*dynamic_cast<CTextLine&>(*column).children.front());
  EXPECT_EQ(PieceText(line), "a b c d");
}

TEST(CellSplitting, PieceInRegionNeedsMoreThanSixTenths) {
  const FloatRect region{0, 0, 100, 100};
  EXPECT_FALSE(PieceInRegion(region, {50, 0, 100, 10}));   // exactly half
  EXPECT_TRUE(PieceInRegion(region, {39, 0, 100, 10}));    // 0.61
  EXPECT_TRUE(PieceInRegion(region, {10, 10, 20, 10}));    // wholly inside
  EXPECT_FALSE(PieceInRegion(region, {100, 0, 10, 10}));   // touching only
  EXPECT_FALSE(PieceInRegion(region, {10, 10, 0, 10}));    // no area
  EXPECT_FALSE(PieceInRegion({0, 0, 0.9f, 100}, {0, 0, 0.5f, 10}));  // narrower than a point
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float huge = std::numeric_limits<float>::max();
  EXPECT_FALSE(PieceInRegion({0, 0, nan, 100}, {0, 0, 10, 10}));
  EXPECT_FALSE(PieceInRegion(region, {nan, 0, 10, 10}));
  EXPECT_TRUE(PieceInRegion({0, 0, huge, huge}, {0, 0, 10, 10}));
}

TEST(CellGrid, RowsJoinByHeightShareAndSeparateOverlappingPieces) {
  Pieces p;
  std::vector<CSortCell> cells = {
      p.Add({0, 100, 50, 10}),      // 0: anchor, bottom 110
      p.Add({100, 108.9f, 50, 10}),  // 1: 1.1 above the bottom > 1.0: joins
      p.Add({200, 109, 50, 10}),    // 2: exactly 1.0: does not join
      p.Add({10, 101, 50, 10}),     // 3: overlaps cell 0 by more than 30%: own row
  };
  CTable table;
  BuildCellGrid(cells, table, p.options);
  EXPECT_EQ(CellOf(cells, p[0]).row, 1u);
  EXPECT_EQ(CellOf(cells, p[1]).row, 1u);
  EXPECT_EQ(CellOf(cells, p[3]).row, 2u);
  EXPECT_EQ(CellOf(cells, p[2]).row, 2u);  // joins the row of cell 3 instead
  EXPECT_EQ(CellOf(cells, p[0]).second_marker, 0);
  // Row boundaries: the first anchor's top, then each anchor's bottom.
  EXPECT_EQ(table.row_boundaries, (std::vector<float>{100, 110, 111}));
}

TEST(CellGrid, LargeBandsAndColumnsOfPieces) {
  // One line of many pieces, and one column of many lines: the shortcuts of
  // the scans must give the same grid as the plain rules.
  constexpr int kPieces = 5000;
  Pieces p;
  std::vector<CSortCell> band;
  std::vector<CSortCell> column;
  for (int i = 0; i < kPieces; ++i) {
    band.push_back(p.Add({40.0f * static_cast<float>(i), 100, 30, 10}));
    column.push_back(p.Add({10, 14.0f * static_cast<float>(i), 30, 10}));
  }
  // A piece of no width inside the first piece's span overlaps it: own row.
  band.push_back(p.Add({10, 100, 0, 10}));
  CTable wide;
  BuildCellGrid(band, wide, p.options);
  EXPECT_EQ(wide.RowCount(), 2);
  EXPECT_EQ(wide.column_boundaries.size(), static_cast<std::size_t>(kPieces + 1));
  EXPECT_EQ(CellOf(band, p[2 * (kPieces - 1)]).column, static_cast<uint32_t>(kPieces));
  CTable tall;
  BuildCellGrid(column, tall, p.options);
  EXPECT_EQ(tall.RowCount(), kPieces);
  EXPECT_EQ(tall.column_boundaries, (std::vector<float>{10, 40}));
}

TEST(CellGrid, ALoneCellJoinsAColumnWithoutWideningIt) {
  Pieces p;
  std::vector<CSortCell> cells = {
      p.Add({0, 10, 300, 12}),   // 0: title, alone in its row
      p.Add({0, 30, 50, 12}),    // 1
      p.Add({100, 30, 50, 12}),  // 2
      p.Add({0, 50, 70, 12}),    // 3: wider than its column's anchor
      p.Add({65, 50, 20, 12}),   // 4: starts left of the widened limit
      p.Add({100, 70, 50, 12}),  // 5
  };
  CTable table;
  BuildCellGrid(cells, table, p.options);
  EXPECT_EQ(CellOf(cells, p[0]).column, 1u);
  EXPECT_EQ(CellOf(cells, p[1]).column, 1u);
  EXPECT_EQ(CellOf(cells, p[3]).column, 1u);
  // Cell 4 starts at 65 < 70 (the limit cell 3 moved it to) but shares
  // cell 3's row, so it goes on with cell 2.
  EXPECT_EQ(CellOf(cells, p[4]).column, 2u);
  EXPECT_EQ(CellOf(cells, p[2]).column, 3u);
  EXPECT_EQ(CellOf(cells, p[5]).column, 3u);
  // Boundaries are the anchors' own edges.
  EXPECT_EQ(table.column_boundaries, (std::vector<float>{0, 50, 85, 150}));
  ASSERT_EQ(table.RowCount(), 4);
  // The title, as wide as all the text, is a band of its own; shown cells
  // go band by band in right-edge order; every slot names its cell or -1.
  ASSERT_EQ(table.cells.size(), 6u);
  for (std::size_t k = 0; k < table.cells.size(); ++k) {
    const CShowCell& cell = table.cells[k];
    EXPECT_EQ(cell.first.row, cell.last.row);
    EXPECT_EQ(table.grid[cell.first.row - 1][cell.first.column - 1].cell_number,
              static_cast<int>(k + 1));
  }
  EXPECT_EQ(SlotNumbers(table)[0], (std::vector<int>{1, -1, -1}));
}

// Columns the scan leaves apart join when they never share a row and one
// stands over the other or they line up; bands of rows get their own.
TEST(CellGrid, HeadersJoinTheirDataAndBandsKeepTheirOwnColumns) {
  struct Case {
    const char* name;
    std::vector<FloatRect> pieces;
    std::vector<uint32_t> columns;  // per piece
  };
  const Case cases[] = {
      {"a left-aligned header over right-aligned numbers",
       {{60, 10, 30, 10}, {200, 10, 23, 10},                     // Year, Units
        {60, 24, 22, 10}, {243, 24, 17, 10},                     // 2019, 120
        {60, 38, 22, 10}, {254, 38, 6, 10}},                     // 2020, 7
       {1, 2, 1, 2, 1, 2}},
      {"a header in the gap between two columns joins the one on its right",
       {{225, 10, 20, 10},                                       // header of the numbers
        {60, 24, 40, 10}, {150, 24, 50, 10}, {250, 24, 20, 10},  // no header over 1 and 2
        {60, 38, 40, 10}, {150, 38, 50, 10}, {250, 38, 20, 10}},
       {3, 1, 2, 3, 1, 2, 3}},
      {"debit and credit never share a row but stand apart",
       {{60, 10, 40, 10}, {150, 10, 30, 10},                     // rent 100
        {60, 24, 40, 10}, {250, 24, 30, 10},                     // pay 200
        {60, 38, 40, 10}, {150, 38, 30, 10}},                    // fee 5
       {1, 2, 1, 3, 1, 2}},
      {"numbers on one right edge the scan cut in two",
       {{60, 10, 40, 10}, {200, 10, 25, 10},                     // header
        {60, 24, 40, 10}, {240, 24, 20, 10},                     // short number
        {60, 38, 40, 10}, {215, 38, 45, 10}},                    // long one, over the header
       {1, 2, 1, 2, 1, 2}},
      {"a ledger without a header row keeps debits and credits apart",
       {{60, 10, 40, 10}, {200, 10, 20, 10},                     // debits on rows 1-3
        {60, 24, 40, 10}, {200, 24, 20, 10},
        {60, 38, 40, 10}, {200, 38, 20, 10},
        {60, 52, 40, 10}, {300, 52, 20, 10},                     // credits on rows 4-6
        {60, 66, 40, 10}, {300, 66, 20, 10},
        {60, 80, 40, 10}, {300, 80, 20, 10}},
       {1, 2, 1, 2, 1, 2, 1, 3, 1, 3, 1, 3}},
      {"two blocks of text 340 points apart, one under the other",
       {{60, 10, 80, 10}, {60, 24, 80, 10}, {60, 38, 80, 10},
        {400, 52, 80, 10}, {400, 66, 80, 10}, {400, 80, 80, 10}},
       {1, 1, 1, 2, 2, 2}},
      {"two tables three lines apart keep their own columns",
       {{60, 10, 30, 10}, {200, 10, 30, 10}, {340, 10, 30, 10},
        {60, 24, 30, 10}, {200, 24, 30, 10}, {340, 24, 30, 10},
        {120, 70, 30, 10}, {270, 70, 30, 10},
        {120, 84, 30, 10}, {270, 84, 30, 10}},
       {1, 2, 3, 1, 2, 3, 1, 2, 1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pieces p;
    std::vector<CSortCell> cells;
    for (const FloatRect& rect : c.pieces) cells.push_back(p.Add(rect));
    CTable table;
    BuildCellGrid(cells, table, p.options);
    for (std::size_t i = 0; i < c.pieces.size(); ++i) {
      EXPECT_EQ(CellOf(cells, p[i]).column, c.columns[i]) << "piece " << i;
    }
  }
}

// The text of every grid position of the page's one table, "" where no
// cell begins; the lines of a joined cell are parted by " / ".
std::vector<std::vector<std::string>> PageGridText(const std::vector<TestLine>& lines) {
  auto page = MakePage(lines);
  CDataSheetOptions options;
  std::vector<CTable*> tables;
  CollectTableCells(*page, {{page->Rect()}}, tables, options);
  std::vector<std::vector<std::string>> rows;
  for (const auto& row : tables.front()->grid) {
    rows.emplace_back();
    for (const CExcelCell& slot : row) {
      std::string text;
      if (slot.cell_number > 0) {
        const CTextLine& piece = *tables.front()->cells[slot.cell_number - 1].text_line;
        for (const auto& child : piece.children) {
          if (!text.empty()) text += " / ";
          text += PieceText(dynamic_cast<const CTextLine&>(*child));
        }
        if (piece.children.empty()) text = PieceText(piece);
      }
      rows.back().push_back(text);
    }
  }
  return rows;
}

// Values tight against the next column are cut only under a header row of
// names, and a line joins the label above only when it merely goes on
// with it.
TEST(CellGrid, HeaderCutsAndWrappedLabelsKeepToTheirShapes) {
  struct Case {
    const char* name;
    std::vector<TestLine> lines;
    std::vector<std::vector<std::string>> grid;
  };
  const Case cases[] = {
      {"a number with a blank between its thousands stays whole",
       {{100, 10, {{"Item", 60, 20, 10}, {"Amount", 200, 35, 10}}},
        {114, 10, {{"Pens", 60, 20, 10}, {"12", 190, 10, 10}, {"500", 203, 15, 10}}},
        {128, 10, {{"Ink", 60, 15, 10}, {"13", 190, 10, 10}, {"250", 203, 15, 10}}}},
       {{"Item", "Amount"}, {"Pens", "12 500"}, {"Ink", "13 250"}}},
      {"a first row of numbers names no columns",
       {{100, 10, {{"2019", 60, 22, 10}, {"2020", 112, 22, 10}}},
        {114, 10, {{"2023-11-06", 60, 51, 10}, {"North", 112, 27, 10}}},
        {128, 10, {{"2023-11-07", 60, 51, 10}, {"South", 112, 27, 10}}}},
       {{"2019", "2020"}, {"2023-11-06 North", ""}, {"2023-11-07 South", ""}}},
      {"a label over three lines is one cell",
       {{100, 10, {{"Problem", 60, 40, 10}, {"Cases", 200, 30, 10}}},
        {116, 10, {{"Debt and", 60, 40, 10}, {"40", 200, 10, 10}}},
        {127, 10, {{"money", 60, 30, 10}}},
        {138, 10, {{"worries", 60, 35, 10}}},
        {154, 10, {{"Other", 60, 30, 10}, {"9", 200, 5, 10}}}},
       {{"Problem", "Cases"}, {"Debt and / money / worries", "40"}, {"Other", "9"}}},
      {"a line at the rows' pitch is a row of its own",
       {{100, 10, {{"Region", 60, 40, 10}, {"Cases", 200, 30, 10}}},
        {116, 10, {{"Oslo", 60, 20, 10}, {"40", 200, 10, 10}}},
        {132, 10, {{"Europe", 60, 35, 10}}},
        {148, 10, {{"Rome", 60, 25, 10}, {"9", 200, 5, 10}}}},
       {{"Region", "Cases"}, {"Oslo", "40"}, {"Europe", ""}, {"Rome", "9"}}},
      {"without a pitch to measure by, a line stays a row of its own",
       {{100, 10, {{"Rent", 60, 20, 10}, {"40", 200, 10, 10}}},
        {111, 10, {{"monthly", 60, 35, 10}}}},
       {{"Rent", "40"}, {"monthly", ""}}},
      {"a line running into the values is a note, not a label",
       {{100, 10, {{"Region", 60, 40, 10}, {"Cases", 200, 30, 10}}},
        {116, 10, {{"Oslo", 60, 20, 10}, {"40", 200, 10, 10}}},
        {132, 10, {{"Rome", 60, 25, 10}, {"9", 200, 5, 10}}},
        {143, 10, {{"Cases", 60, 25, 10}, {"counted", 88, 35, 10}, {"twice", 126, 25, 10},
                   {"are", 154, 15, 10}, {"left", 172, 15, 10}, {"out", 190, 15, 10}}}},
       {{"Region", "Cases"},
        {"Oslo", "40"},
        {"Rome", "9"},
        {"Cases counted twice are left out", ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PageGridText(c.lines), c.grid);
  }
}

TEST(CellGrid, AnEmptyRegionGivesAnEmptyTable) {
  auto page = MakePage({});
  CDataSheetOptions options;
  std::vector<CTable*> tables;
  CollectTableCells(*page, {{page->Rect()}}, tables, options);
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_TRUE(tables[0]->row_boundaries.empty());
  EXPECT_TRUE(tables[0]->column_boundaries.empty());
  EXPECT_TRUE(tables[0]->cells.empty());
  EXPECT_TRUE(tables[0]->grid.empty());
  EXPECT_EQ(options.tables.size(), 1u);
}

TEST(CellGrid, TablesStackWithABlankRowBetween) {
  CDataSheetOptions options;
  std::vector<CTable*> tables;
  auto first = GridPage(3, {10, 100});
  auto second = GridPage(2, {10, 60, 150, 300});
  CollectTableCells(*first, {{first->Rect()}}, tables, options);
  CollectTableCells(*second, {{second->Rect()}}, tables, options);
  ASSERT_EQ(tables[0]->RowCount(), 3);
  ASSERT_EQ(tables[1]->RowCount(), 2);

  CTable stacked;
  BuildTableGrid(stacked, tables);
  const std::vector<std::vector<int>> slots = SlotNumbers(stacked);
  ASSERT_EQ(slots.size(), 6u);
  for (int r = 0; r < 3; ++r) {
    EXPECT_GT(slots[r][0], 0);
    EXPECT_GT(slots[r][1], 0);
    EXPECT_EQ(slots[r][2], -2);
    EXPECT_EQ(slots[r][3], -2);
  }
  EXPECT_EQ(slots[3], (std::vector<int>{-2, -2, -2, -2}));
  for (int r = 4; r < 6; ++r) {
    for (int c = 0; c < 4; ++c) {
      EXPECT_EQ(slots[r][c], tables[1]->grid[r - 4][c].cell_number + 6) << r << c;
    }
  }
  ASSERT_EQ(stacked.cells.size(), 14u);
  EXPECT_EQ(stacked.cells[6].first.row, tables[1]->cells[0].first.row + 4);
  EXPECT_EQ(stacked.cells[6].text_line, tables[1]->cells[0].text_line);
  // Every slot numbered k shows the cell whose first position it is.
  for (std::size_t r = 0; r < stacked.grid.size(); ++r) {
    for (std::size_t c = 0; c < stacked.grid[r].size(); ++c) {
      const int k = stacked.grid[r][c].cell_number;
      if (k <= 0) continue;
      EXPECT_EQ(stacked.cells[k - 1].first.row, static_cast<int>(r + 1));
      EXPECT_EQ(stacked.cells[k - 1].first.column, static_cast<int>(c + 1));
    }
  }
  // Row boundaries every 8.38 points from 0; columns as wide as the widest.
  ASSERT_EQ(stacked.row_boundaries.size(), 7u);
  EXPECT_EQ(stacked.row_boundaries[0], 0.0f);
  EXPECT_NEAR(stacked.row_boundaries[6], 6 * 8.38f, 1e-4);
  ASSERT_EQ(stacked.column_boundaries.size(), 5u);
  const float first_width = tables[0]->column_boundaries[1] - tables[0]->column_boundaries[0];
  EXPECT_EQ(stacked.column_boundaries[1], first_width);
  // The sources are unchanged.
  EXPECT_EQ(tables[0]->grid[0].size(), 2u);
}

TEST(CellGrid, EmptyTablesInAStack) {
  CDataSheetOptions options;
  std::vector<CTable*> tables;
  auto full = GridPage(1, {10});
  auto empty = MakePage({});
  for (auto* page : {full.get(), empty.get(), full.get()}) {
    CollectTableCells(*page, {{page->Rect()}}, tables, options);
  }
  CTable stacked;
  BuildTableGrid(stacked, tables);
  // 1 row, blank, (empty table: nothing), blank, 1 row.
  EXPECT_EQ(SlotNumbers(stacked),
            (std::vector<std::vector<int>>{{1}, {-2}, {-2}, {2}}));

  std::vector<CTable*> only_empty = {tables[1], tables[1]};
  CTable none;
  BuildTableGrid(none, only_empty);
  EXPECT_TRUE(none.grid.empty());
  EXPECT_TRUE(none.row_boundaries.empty());
  EXPECT_TRUE(none.column_boundaries.empty());
}

}  // namespace
}  // namespace rezirezu::sheet
