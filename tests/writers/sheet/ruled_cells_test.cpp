// Words of a page going to the cells of its ruled tables, and what is left
// to the data-structure rules.
#include <gtest/gtest.h>

#include "writers/sheet/cell_splitting.h"
#include "writers/sheet/page_table.h"
#include "writers/sheet/ruled_cells.h"
#include "writers/sheet/sheet_page_builder.h"

namespace rezirezu::sheet {
namespace {

using nsPDFData::CLogicCell;
using nsPDFData::CLogicTable;
using test::sheet::MakePage;
using test::sheet::PieceText;

// Columns 100-200-300, rows 100-120-160. Row 1 is one cell over both
// columns; row 2 has a cell in column 1 only: column 2 is covered by none.
std::unique_ptr<CLogicTable> Grid() {
  auto table = std::make_unique<CLogicTable>();
  table->row_bounds = {100, 120, 160};
  table->column_bounds = {100, 200, 300};
  table->SetRect({100, 100, 200, 60});
  auto add = [&](uint32_t row, uint32_t first_column, uint32_t last_column) {
    auto cell = std::make_unique<CLogicCell>();
    cell->first_row = cell->last_row = row;
    cell->first_column = first_column;
    cell->last_column = last_column;
    table->cells.push_back(std::move(cell));
  };
  add(1, 1, 2);
  add(2, 1, 1);
  return table;
}

TEST(RuledCells, WordsGoToTheirCellsAndTheRestStaysWithThePage) {
  const auto grid = Grid();
  // A title above, the merged header, two lines of a wrapped cell beside
  // a word where no cell is, and a note right of the table.
  auto page = MakePage({{80, 10, {{"Title", 100, 30}}},
                        {105, 10, {{"Sales", 180, 30}, {"note", 320, 25}}},
                        {125, 10, {{"North", 110, 30}, {"loose", 240, 30}}},
                        {140, 10, {{"coast", 110, 30}}}});
  CDataSheetOptions options;
  CTable& table = BuildPageTable(*page, {grid.get()}, options);

  // The title's part, then the table (2 rows), then what lies below its
  // top edge and in no cell.
  ASSERT_EQ(table.RowCount(), 1 + 2 + 2);
  std::vector<std::string> texts;
  for (const CShowCell& cell : table.cells) {
    std::string text;
    EXPECT_EQ(cell.format.alignment.wrap_text, cell.ruled_lines);
    if (cell.ruled_lines) {
      for (const auto& line : cell.text_line->children) {
        text += (text.empty() ? "" : "|") + PieceText(dynamic_cast<nsPDFData::CTextLine&>(*line));
      }
    } else {
      text = PieceText(*cell.text_line);
    }
    texts.push_back(text + "@" + std::to_string(cell.first.row) + "," +
                    std::to_string(cell.first.column) + "-" + std::to_string(cell.last.row) +
                    "," + std::to_string(cell.last.column));
  }
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts, (std::vector<std::string>{"North|coast@3,1-3,1", "Sales@2,1-2,2",
                                             "Title@1,1-1,1", "loose@5,1-5,1",
                                             "note@4,1-4,1"}));
  options.Release();
}

TEST(RuledCells, ADamagedCellTakesNothing) {
  auto grid = Grid();
  grid->cells[1]->last_column = 9;  // beyond the grid
  RuledCells ruled({grid.get()});
  nsPDFData::CTextWord word;
  word.SetRect({110, 125, 30, 10});
  EXPECT_FALSE(ruled.Take(word, 1));
  word.SetRect({150, 105, 30, 10});
  EXPECT_TRUE(ruled.Take(word, 1));
}

}  // namespace
}  // namespace rezirezu::sheet
