#pragma once
// A table grid of the page model as a Word table: fixed column widths, rows
// of exact height, one w:tc per covered row of every cell (merged cells by
// gridSpan and vMerge), per-side borders and shading.
//
// For one table: make a CDocxTableXml for its rows and columns, hand every
// cell to WriteDocxTableCell in list order, then take WriteDocxTable.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/logic_table.h"

namespace rezirezu::docx {

// The text of one table while its cells are written.
class CDocxTableXml {
 public:
  CDocxTableXml(uint32_t rows, uint32_t columns);

  uint32_t Rows() const { return rows_; }
  uint32_t Columns() const { return columns_; }

  // The w:tr of row index i (from 0) without its cells; empty until set.
  std::vector<std::u16string> row_texts;
  // The w:tc stored for grid position (row r, column c), both 1-based, at
  // (r - 1) x columns + (c - 1); empty where no cell starts.
  std::vector<std::u16string> cell_texts;

 private:
  uint32_t rows_;
  uint32_t columns_;
};

// Stores the cell's w:tc for every row it covers, and sets the row text of
// those rows when the cell starts in column 1. content is the cell's
// paragraphs. A cell whose indexes lie outside the grid (first index 0,
// last before first, or past the last row or column) is skipped: false.
bool WriteDocxTableCell(const nsPDFData::CLogicCell& cell, CDocxTableXml& table,
                        std::u16string_view content, const std::vector<float>& row_bounds,
                        const std::vector<float>& column_bounds);

// Sets the text of row index i (from 0): a w:tr with its exact height.
void WriteDocxTableRow(CDocxTableXml& table, uint32_t i, const std::vector<float>& row_bounds);

// The whole w:tbl. A table inside a text box gets no indent; any other is
// indented from the page's left margin (points) to its first column
// boundary. Rows that no cell starting in column 1 set are left out; a
// table left without rows yields an empty text, since Word refuses a table
// without rows.
std::u16string WriteDocxTable(bool in_text_box, const CDocxTableXml& table,
                              const std::vector<float>& column_bounds, float page_left_margin);

std::u16string WriteDocxTableProperties(float table_left, bool in_text_box,
                                        float page_left_margin);
std::u16string WriteDocxTableCellMargins();
std::u16string WriteDocxTableGrid(const std::vector<float>& column_bounds);
std::u16string WriteDocxRowProperties(float row_height);

// The cell's layout inside one of its rows.
struct DocxCellSpan {
  bool row_span = false;     // the cell covers more than one row
  bool column_span = false;  // the cell covers more than one column
  int columns = 1;           // how many
  bool first_row = true;     // this is the cell's first row
};

// The w:tcPr followed by the content on the cell's first row and by an
// empty paragraph on the rows a merged cell continues into.
std::u16string WriteDocxCellProperties(float width, const nsPDFData::CellBorderInfo& borders,
                                       const DocxCellSpan& span, std::u16string_view content,
                                       const nsPDFData::RgbaColor& fill);

// One border element: its style, width in eighths of a point and colour, or
// "nil" with colour "auto" for a side without a rule.
std::u16string WriteDocxCellBorder(int32_t style, std::u16string_view side, float width,
                                   std::u16string_view colour, bool shown);
std::u16string WriteDocxGridSpan(int columns);
std::u16string WriteDocxVMerge(bool restart);
std::u16string WriteDocxCellShading(std::u16string_view colour);
// 1 dashes, 2 dots, 3 dash-dot, 4 dash-dot-dot, anything else solid.
std::u16string WordBorderStyleName(int32_t style);

}  // namespace rezirezu::docx
