/*
 * Builds a Word table's markup in two passes. WriteDocxTableCell stores each cell's w:tc in the
 * CDocxTableXml slot of every grid row the cell covers. When a cell starts in column 1, it also
 * fills that row's exact-height w:trPr. WriteDocxTable then writes w:tblPr, a w:tblGrid taken from
 * the column boundaries, and every row that has properties, with its stored cells in column order.
 * Boundaries are positions in points, one more than the rows or columns, and lengths are their
 * differences written in twips.
 */
#include "writers/docx/docx_tables.h"

#include <algorithm>

#include "writers/common/xml_builders.h"
#include "writers/docx/docx_paragraphs.h"
#include "writers/docx/docx_text.h"

namespace rezirezu::docx {

using namespace rezirezu::writers;

using nsPDFData::CellBorderInfo;
using nsPDFData::CLogicCell;
using nsPDFData::RgbaColor;

namespace {

// Word counts border widths (w:sz) in eighths of a point, so a 0.5-point rule is written as 4.
constexpr float kEighthsPerPoint = 8.0f;

// The cell's layout inside one of its rows.
struct CellSpan {
  bool row_span = false;     // the cell covers more than one row
  bool column_span = false;  // the cell covers more than one column
  int columns = 1;           // how many
  bool first_row = true;     // this is the cell's first row
};

// Only the three colour channels are written; callers test alpha themselves to decide whether a
// colour applies.
void WriteColour(XmlWriter& out, const RgbaColor& colour) {
  out.AttributeValue(FloatRgbToHex(static_cast<float>(colour.red),
                                   static_cast<float>(colour.green),
                                   static_cast<float>(colour.blue)));
}

// Indexes are 1-based. The bounds must reach index last_row and last_column, because the width
// reads column_bounds[last_column] and column_bounds[first_column - 1]. For example, a cell ending
// in row 3 needs at least 4 row bounds.
bool CellFitsGrid(const CLogicCell& cell, const CDocxTableXml& table,
                  const std::vector<float>& row_bounds, const std::vector<float>& column_bounds) {
  return cell.first_row >= 1 && cell.first_column >= 1 && cell.last_row >= cell.first_row &&
         cell.last_column >= cell.first_column && cell.last_row <= table.Rows() &&
         cell.last_column <= table.Columns() && cell.last_row < row_bounds.size() &&
         cell.last_column < column_bounds.size();
}

// One border element: its style, width in eighths of a point and colour, or
// "nil" with colour "auto" for a side without a rule. `open` is "<w:top"
// and the like.
void WriteCellBorder(XmlWriter& out, XmlLiteral open, int32_t style, float width,
                     const RgbaColor& colour) {
  out.Markup(open);
  out.Markup(" w:space=\"0\" w:color=\"");
  // An alpha of 0 marks a side without a rule, which gets colour auto and style nil; its width is
  // still written.
  if (colour.alpha != 0) {
    WriteColour(out, colour);
    out.Markup("\" w:val=\"");
    out.AttributeValue(WordBorderStyleName(style));
  } else {
    out.Markup("auto\" w:val=\"nil");
  }
  out.Markup("\" w:sz=\"");
  // Truncates and clamps negatives to 0: 0.75 points gives 6, and 0.3 points gives 2 (2.4
  // truncated).
  out.Number(std::max(0, TruncateToInt(width * kEighthsPerPoint)));
  out.Markup("\"/>");
}

void WriteCellBorders(XmlWriter& out, const CellBorderInfo& b) {
  // Word reads the sides in the schema's order: top, left, bottom, right.
  out.Markup("<w:tcBorders>");
  WriteCellBorder(out, "<w:top", b.top_style, b.top_width, b.top_color);
  WriteCellBorder(out, "<w:left", b.left_style, b.left_width, b.left_color);
  WriteCellBorder(out, "<w:bottom", b.bottom_style, b.bottom_width, b.bottom_color);
  WriteCellBorder(out, "<w:right", b.right_style, b.right_width, b.right_color);
  out.Markup("</w:tcBorders>");
}

// The w:tcPr followed by the content on the cell's first row and by an
// empty paragraph on the rows a merged cell continues into.
void WriteCellProperties(XmlWriter& out, float width, const CellBorderInfo& borders,
                         const CellSpan& span, const XmlFragment& content,
                         const RgbaColor& fill) {
  // The width is fixed in twips (dxa) and covers every grid column the cell spans.
  out.Markup("<w:tcPr><w:tcW  w:w=\"");
  WriteTwips(out, width);
  out.Markup("\" w:type=\"dxa\"/>");
  if (span.column_span) {
    out.Markup("<w:gridSpan w:val=\"");
    out.Number(span.columns);
    out.Markup("\"/>");
  }
  // Word joins the rows into one cell when the first covered row has vMerge restart and the
  // following rows have a bare vMerge; only the first row carries the content.
  if (span.row_span) {
    if (span.first_row) {
      out.Markup("<w:vMerge w:val=\"restart\"/>");
    } else {
      out.Markup("<w:vMerge />");
    }
  }
  WriteCellBorders(out, borders);
  // A fully transparent fill writes no w:shd, so the cell stays unshaded.
  if (fill.alpha != 0) {
    out.Markup("<w:shd  w:val=\"clear\" w:color=\"auto\" w:fill=\"");
    WriteColour(out, fill);
    out.Markup("\"/>");
  }
  out.Markup("</w:tcPr>");
  if (span.first_row) {
    out.Fragment(content);
  } else {
    // Word wants a paragraph in every cell.
    WriteEmptyParagraph(out);
  }
}

void WriteRowProperties(XmlWriter& out, float row_height) {
  out.Markup("<w:trPr><w:trHeight  w:val=\"");
  WriteTwips(out, row_height);
  // The exact rule keeps the row at the height measured on the page, whatever its content needs.
  out.Markup("\" w:hRule=\"exact\"/></w:trPr>");
}

// Sets the properties of row index i (from 0): its exact height.
void SetRowProperties(CDocxTableXml& table, uint32_t i, const std::vector<float>& row_bounds) {
  // Row i needs bounds i and i + 1. A row outside the table or the bounds keeps whatever
  // properties it already had.
  if (i >= table.Rows() || i + 1 >= row_bounds.size()) return;
  XmlFragment& properties = table.row_properties[i];
  // Clearing first means a row set again holds a single w:trPr rather than two.
  properties.clear();
  XmlWriter out(properties, kWordXml);
  // For example, bounds 100 and 114.5 give a 14.5-point row.
  WriteRowProperties(out, row_bounds[i + 1] - row_bounds[i]);
}

void WriteTableProperties(XmlWriter& out, float table_left, bool in_text_box,
                          float page_left_margin) {
  out.Markup("<w:tblPr><w:tblW  w:w=\"0\" w:type=\"auto\"/><w:jc w:val=\"left\"/>");
  // Inside a text box, the table starts at the box's edge. Elsewhere, the indent is the first
  // column boundary less the page margin: 90 − 72 gives 18 points, or 360 twips.
  if (!in_text_box) {
    out.Markup("<w:tblInd  w:w=\"");
    WriteTwips(out, table_left - page_left_margin);
    out.Markup("\" w:type=\"dxa\"/>");
  }
  // The schema puts the cell margins before the look.
  out.Markup(
      "<w:tblLayout w:type=\"fixed\"/>"
      "<w:tblCellMar><w:top  w:type=\"dxa\" w:w=\"0\"/><w:left  w:type=\"dxa\" w:w=\"0\"/>"
      "<w:bottom  w:type=\"dxa\" w:w=\"0\"/><w:right  w:type=\"dxa\" w:w=\"0\"/></w:tblCellMar>"
      "<w:tblLook w:val=\"01E0\"/></w:tblPr>");
}

void WriteTableGrid(XmlWriter& out, const std::vector<float>& column_bounds) {
  out.Markup("<w:tblGrid>");
  // Writes one gridCol per pair of neighbouring boundaries: 72, 200 and 300 give columns of 128
  // and 100 points.
  for (std::size_t c = 1; c < column_bounds.size(); ++c) {
    out.Markup("<w:gridCol w:w=\"");
    WriteTwips(out, column_bounds[c] - column_bounds[c - 1]);
    out.Markup("\"/>");
  }
  out.Markup("</w:tblGrid>");
}

}  // namespace

// Both vectors are sized up front, one properties slot per row and rows × columns cell slots, all
// empty until cells are written into them by index.
CDocxTableXml::CDocxTableXml(uint32_t rows, uint32_t columns)
    : row_properties(rows),
      cell_texts(static_cast<std::size_t>(rows) * columns),
      rows_(rows),
      columns_(columns) {}

bool WriteDocxTableCell(const CLogicCell& cell, CDocxTableXml& table, const XmlFragment& content,
                        const std::vector<float>& row_bounds,
                        const std::vector<float>& column_bounds) {
  if (!CellFitsGrid(cell, table, row_bounds, column_bounds)) return false;
  CellBorderInfo borders;
  nsPDFData::CopyCellBorders(borders, cell.borders);

  CellSpan span;
  span.row_span = cell.last_row > cell.first_row;
  span.column_span = cell.last_column > cell.first_column;
  // For example, columns 2 to 4 give a gridSpan of 3.
  span.columns = static_cast<int>(cell.last_column - cell.first_column + 1);
  // Column c runs from bound c − 1 to bound c, so the width runs from the left edge of the first
  // column to the right edge of the last.
  const float width = column_bounds[cell.last_column] - column_bounds[cell.first_column - 1];

  // Each covered row gets its own w:tc at the cell's first column. The other columns it spans
  // remain empty slots that write nothing, in line with gridSpan.
  for (uint32_t r = cell.first_row; r <= cell.last_row; ++r) {
    // Only a cell in column 1 sets row heights, so rows that no such cell covers are later left
    // out of the table.
    if (cell.first_column == 1) SetRowProperties(table, r - 1, row_bounds);
    span.first_row = r == cell.first_row;
    const std::size_t index =
        static_cast<std::size_t>(r - 1) * table.Columns() + (cell.first_column - 1);
    XmlFragment& text = table.cell_texts[index];
    // A later cell at the same position replaces what an earlier one stored.
    text.clear();
    XmlWriter out(text, kWordXml);
    out.Markup("<w:tc>");
    WriteCellProperties(out, width, borders, span, content, cell.shading);
    out.Markup("</w:tc>");
  }
  return true;
}

void WriteDocxTable(XmlWriter& out, bool in_text_box, const CDocxTableXml& table,
                    const std::vector<float>& column_bounds, float page_left_margin) {
  const std::size_t columns = table.Columns();
  const auto has_row = [&](std::size_t i) { return !table.row_properties[i].empty(); };
  bool any_row = false;
  for (std::size_t i = 0; i < table.Rows(); ++i) any_row = any_row || has_row(i);
  // Returns before writing any markup, so no empty w:tbl is left behind; the indent also needs at
  // least one column boundary.
  if (!any_row || column_bounds.empty()) return;
  out.Markup("<w:tbl>");
  WriteTableProperties(out, column_bounds.front(), in_text_box, page_left_margin);
  WriteTableGrid(out, column_bounds);
  for (std::size_t i = 0; i < table.Rows(); ++i) {
    if (!has_row(i)) continue;
    out.Markup("<w:tr>");
    out.Fragment(table.row_properties[i]);
    // Cells follow in column order, and empty slots add nothing.
    for (std::size_t c = 0; c < columns; ++c) out.Fragment(table.cell_texts[i * columns + c]);
    out.Markup("</w:tr>");
  }
  out.Markup("</w:tbl>");
}

std::string_view WordBorderStyleName(int32_t style) {
  switch (style) {
    case 1:
      return "dashSmallGap";
    case 2:
      return "dotted";
    case 3:
      return "dotDash";
    case 4:
      return "dotDotDash";
    default:
      return "single";
  }
}

}  // namespace rezirezu::docx
