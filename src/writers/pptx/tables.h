#pragma once
// A table grid of the page model as a DrawingML table (<a:tbl>), the body
// of a table frame on a slide.
//
// DrawingML wants one <a:tc> per grid position, so the cells are first
// placed into a model of one string per position: a merged cell writes
// its text at its first position and covered positions (rowSpan/vMerge,
// gridSpan/hMerge) with its borders and fill elsewhere. The rows are then
// joined; a position no cell covers gets an empty cell, so every row has
// one cell per grid column.
#include <string>
#include <string_view>
#include <vector>

#include "model/logic_table.h"
#include "writers/pptx/paragraphs.h"

namespace rezirezu::pptx {

// Fills whose components are all above this are taken for white and not
// written.
inline constexpr double kNearWhiteComponent = 225.0;

class CPptxTableModel {
 public:
  CPptxTableModel(std::size_t rows, std::size_t columns);

  std::size_t Rows() const { return rows_; }
  std::size_t Columns() const { return columns_; }
  // The <a:tc> at a 1-based position; empty until a cell covers it.
  std::string& At(std::size_t row, std::size_t column);

 private:
  std::size_t rows_;
  std::size_t columns_;
  std::vector<std::string> positions_;  // row-major
};

// The paragraphs of a cell (its links go into the slide's relationships),
// or a single blank 6-point run for a cell without a text element.
std::string WritePptxCellText(ParagraphContext& context, const nsPDFData::CLogicCell& cell);

// Places one cell on every grid position it covers that is still free.
// Cells outside the grid are left out.
void AddPptxTableCell(CPptxTableModel& model, const nsPDFData::CLogicCell& cell,
                      std::string_view text);

// The whole <a:tbl>: properties, grid columns and rows.
void WritePptxTable(std::string& out, CPptxTableModel& model,
                    const std::vector<float>& row_bounds, const std::vector<float>& column_bounds);

}  // namespace rezirezu::pptx
