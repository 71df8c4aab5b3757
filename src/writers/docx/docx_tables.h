#pragma once
// A table grid of the page model as a Word table: fixed column widths, rows
// of exact height, one w:tc per covered row of every cell (merged cells by
// gridSpan and vMerge), per-side borders and shading.
//
// For one table: make a CDocxTableXml for its rows and columns, hand every
// cell to WriteDocxTableCell in list order, then write WriteDocxTable.
#include <cstdint>
#include <string_view>
#include <vector>

#include "model/logic_table.h"
#include "writers/common/xml_writer.h"

namespace rezirezu::docx {

// The markup of one table while its cells are written.
class CDocxTableXml {
 public:
  CDocxTableXml(uint32_t rows, uint32_t columns);

  uint32_t Rows() const { return rows_; }
  uint32_t Columns() const { return columns_; }

  // The w:trPr of row index i (from 0); empty until a cell starting in
  // column 1 covers the row, and such a row is left out.
  std::vector<writers::XmlFragment> row_properties;
  // The w:tc stored for grid position (row r, column c), both 1-based, at
  // (r - 1) x columns + (c - 1); empty where no cell starts.
  std::vector<writers::XmlFragment> cell_texts;

 private:
  uint32_t rows_;
  uint32_t columns_;
};

// Stores the cell's w:tc for every row it covers, and sets the row
// properties of those rows when the cell starts in column 1. content is the
// cell's paragraphs. A cell whose indexes lie outside the grid (first index
// 0, last before first, or past the last row or column) is skipped: false.
bool WriteDocxTableCell(const nsPDFData::CLogicCell& cell, CDocxTableXml& table,
                        const writers::XmlFragment& content,
                        const std::vector<float>& row_bounds,
                        const std::vector<float>& column_bounds);

// The whole w:tbl. A table inside a text box gets no indent; any other is
// indented from the page's left margin (points) to its first column
// boundary. Rows that no cell starting in column 1 set are left out; a
// table left without rows writes nothing, since Word refuses a table
// without rows.
void WriteDocxTable(writers::XmlWriter& out, bool in_text_box, const CDocxTableXml& table,
                    const std::vector<float>& column_bounds, float page_left_margin);

// 1 dashes, 2 dots, 3 dash-dot, 4 dash-dot-dot, anything else solid.
std::string_view WordBorderStyleName(int32_t style);

}  // namespace rezirezu::docx
