/*
 * Builds CTextPage fixtures for the sheet tests from plain specs. TestCell and TestTable describe
 * a grid and its cells, MakeTable turns them into a CLogicTable, and MakeColumnsPage lays lists of
 * TestItem side by side as the columns of a single block. Each item becomes a text line through
 * MakeLine or a table through MakeTable, in list order. Cell ranges are copied without any check
 * against the bounds.
 */
#pragma once
// Pages for the border-mode sheet tests: columns that hold lines and ruled
// tables built in code, as table detection leaves them.
#include <memory>
#include <string>
#include <vector>

#include "model/logic_table.h"
#include "writers/sheet/sheet_page_builder.h"

namespace rezirezu::test::sheet {

// Grid positions count from 1, and the defaults give one cell at row 1, column 1. Shading and
// borders are copied to the cell as given.
struct TestCell {
  uint32_t first_row = 1, first_column = 1, last_row = 1, last_column = 1;
  std::vector<TestLine> lines;  // none: an empty cell
  nsPDFData::RgbaColor shading;
  nsPDFData::CellBorderInfo borders;
};

inline std::unique_ptr<nsPDFData::CLogicTable> MakeTable(std::vector<float> row_bounds,
                                                         std::vector<float> column_bounds,
                                                         const std::vector<TestCell>& cells) {
  // Cells keep the order of the spec list. The bound vectors are taken by value and moved into the
  // table.
  auto table = std::make_unique<nsPDFData::CLogicTable>();
  table->row_bounds = std::move(row_bounds);
  table->column_bounds = std::move(column_bounds);
  for (const TestCell& spec : cells) {
    auto cell = std::make_unique<nsPDFData::CLogicCell>();
    cell->first_row = spec.first_row;
    cell->first_column = spec.first_column;
    cell->last_row = spec.last_row;
    cell->last_column = spec.last_column;
    cell->shading = spec.shading;
    cell->borders = spec.borders;
    // A cell without lines keeps the content it was created with. Otherwise all its lines go into
    // one column item.
    if (!spec.lines.empty()) {
      auto content = std::make_unique<nsPDFData::CTextLine>(nsPDFData::TEXT_ITEM_COLUMN);
      for (const TestLine& line : spec.lines) content->children.push_back(MakeLine(line));
      cell->content = std::move(content);
    }
    table->cells.push_back(std::move(cell));
  }
  return table;
}

struct TestTable {
  std::vector<float> row_bounds;
  std::vector<float> column_bounds;
  std::vector<TestCell> cells;
};

// One item of a column: a line, or (with bounds) a table.
struct TestItem {
  // Both members always exist; is_table says which one MakeColumnsPage reads.
  TestLine line;
  TestTable table;
  bool is_table = false;
};

inline TestItem LineItem(TestLine line) { return TestItem{std::move(line), {}, false}; }
inline TestItem TableItem(TestTable table) { return TestItem{{}, std::move(table), true}; }

// One block with one column per list, side by side.
inline std::unique_ptr<nsPDFData::CTextPage> MakeColumnsPage(
    const std::vector<std::vector<TestItem>>& columns) {
  auto page = std::make_unique<nsPDFData::CTextPage>();
  page->SetRect({0, 0, 595, 842});
  auto block = std::make_unique<nsPDFData::CTextLine>(nsPDFData::TEXT_ITEM_BLOCK);
  // Columns start at x = 40 and step 250 points right. Only x is set.
  float x = 40;
  for (const auto& items : columns) {
    auto column = std::make_unique<nsPDFData::CTextLine>(nsPDFData::TEXT_ITEM_COLUMN);
    column->x = x;
    x += 250;
    for (const TestItem& item : items) {
      if (item.is_table) {
        column->children.push_back(
            MakeTable(item.table.row_bounds, item.table.column_bounds, item.table.cells));
      } else {
        column->children.push_back(MakeLine(item.line));
      }
    }
    block->children.push_back(std::move(column));
  }
  page->blocks.push_back(std::move(block));
  return page;
}

}  // namespace rezirezu::test::sheet
