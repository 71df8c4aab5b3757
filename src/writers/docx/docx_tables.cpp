#include "writers/docx/docx_tables.h"

#include <algorithm>

#include "writers/common/xml_builders.h"
#include "writers/docx/docx_text.h"

namespace rezirezu::docx {

using namespace rezirezu::writers;

using nsPDFData::CellBorderInfo;
using nsPDFData::CLogicCell;
using nsPDFData::RgbaColor;

namespace {

constexpr float kEighthsPerPoint = 8.0f;
// What a row of a merged cell holds below its first: Word wants a
// paragraph in every cell.
constexpr std::u16string_view kEmptyParagraph = u"<w:p><w:pPr/></w:p>";

// An element without children: "<name" + attributes + "/>". Attribute
// names that start with a blank give a blank of their own.
std::u16string Empty(std::u16string_view name, std::u16string_view attributes) {
  return InsertBeforeMarker(EmptyElement(name), attributes, u"/");
}

// An element with children: "<name>" + children + "</name>".
std::u16string WithChildren(std::u16string_view name, std::u16string_view children) {
  return InsertBeforeMarker(ElementOpenClose(name), children, u"</");
}

std::u16string Colour(const RgbaColor& colour) {
  return FloatRgbToHex(static_cast<float>(colour.red), static_cast<float>(colour.green),
                       static_cast<float>(colour.blue));
}

bool CellFitsGrid(const CLogicCell& cell, const CDocxTableXml& table,
                  const std::vector<float>& row_bounds, const std::vector<float>& column_bounds) {
  return cell.first_row >= 1 && cell.first_column >= 1 && cell.last_row >= cell.first_row &&
         cell.last_column >= cell.first_column && cell.last_row <= table.Rows() &&
         cell.last_column <= table.Columns() && cell.last_row < row_bounds.size() &&
         cell.last_column < column_bounds.size();
}

std::u16string CellBorders(const CellBorderInfo& b) {
  // Word reads the sides in the schema's order: top, left, bottom, right.
  std::u16string sides;
  sides += WriteDocxCellBorder(b.top_style, u"w:top", b.top_width, Colour(b.top_color),
                               b.top_color.alpha != 0);
  sides += WriteDocxCellBorder(b.left_style, u"w:left", b.left_width, Colour(b.left_color),
                               b.left_color.alpha != 0);
  sides += WriteDocxCellBorder(b.bottom_style, u"w:bottom", b.bottom_width,
                               Colour(b.bottom_color), b.bottom_color.alpha != 0);
  sides += WriteDocxCellBorder(b.right_style, u"w:right", b.right_width, Colour(b.right_color),
                               b.right_color.alpha != 0);
  return WithChildren(u"w:tcBorders", sides);
}

}  // namespace

CDocxTableXml::CDocxTableXml(uint32_t rows, uint32_t columns)
    : row_texts(rows),
      cell_texts(static_cast<std::size_t>(rows) * columns),
      rows_(rows),
      columns_(columns) {}

bool WriteDocxTableCell(const CLogicCell& cell, CDocxTableXml& table, std::u16string_view content,
                        const std::vector<float>& row_bounds,
                        const std::vector<float>& column_bounds) {
  if (!CellFitsGrid(cell, table, row_bounds, column_bounds)) return false;
  CellBorderInfo borders;
  nsPDFData::CopyCellBorders(borders, cell.borders);

  DocxCellSpan span;
  span.row_span = cell.last_row > cell.first_row;
  span.column_span = cell.last_column > cell.first_column;
  span.columns = static_cast<int>(cell.last_column - cell.first_column + 1);
  const float width = column_bounds[cell.last_column] - column_bounds[cell.first_column - 1];

  for (uint32_t r = cell.first_row; r <= cell.last_row; ++r) {
    if (cell.first_column == 1) WriteDocxTableRow(table, r - 1, row_bounds);
    span.first_row = r == cell.first_row;
    const std::u16string properties =
        WriteDocxCellProperties(width, borders, span, content, cell.shading);
    const std::size_t index =
        static_cast<std::size_t>(r - 1) * table.Columns() + (cell.first_column - 1);
    table.cell_texts[index] = WithChildren(u"w:tc", properties);
  }
  return true;
}

void WriteDocxTableRow(CDocxTableXml& table, uint32_t i, const std::vector<float>& row_bounds) {
  if (i >= table.Rows() || i + 1 >= row_bounds.size()) return;
  const float height = row_bounds[i + 1] - row_bounds[i];
  table.row_texts[i] = WithChildren(u"w:tr", WriteDocxRowProperties(height));
}

std::u16string WriteDocxTable(bool in_text_box, const CDocxTableXml& table,
                              const std::vector<float>& column_bounds, float page_left_margin) {
  std::u16string rows;
  const std::size_t columns = table.Columns();
  for (std::size_t i = 0; i < table.Rows(); ++i) {
    std::u16string cells;
    for (std::size_t c = 0; c < columns; ++c) cells += table.cell_texts[i * columns + c];
    rows += InsertBeforeMarker(table.row_texts[i], cells, u"</w:tr>");
  }
  if (rows.empty() || column_bounds.empty()) return {};
  return WithChildren(u"w:tbl", WriteDocxTableProperties(column_bounds.front(), in_text_box,
                                                         page_left_margin) +
                                    WriteDocxTableGrid(column_bounds) + rows);
}

std::u16string WriteDocxTableProperties(float table_left, bool in_text_box,
                                        float page_left_margin) {
  std::u16string children = Empty(u"w:tblW", Attribute(u" w:w", u"0") + Attribute(u" w:type", u"auto"));
  children += Empty(u"w:jc", Attribute(u"w:val", u"left"));
  if (!in_text_box) {
    children += Empty(u"w:tblInd", Attribute(u" w:w", TwipsText(table_left - page_left_margin)) +
                                       Attribute(u" w:type", u"dxa"));
  }
  children += Empty(u"w:tblLayout", Attribute(u"w:type", u"fixed"));
  // The schema puts the cell margins before the look.
  children += WriteDocxTableCellMargins();
  children += Empty(u"w:tblLook", Attribute(u"w:val", u"01E0"));
  return WithChildren(u"w:tblPr", children);
}

std::u16string WriteDocxTableCellMargins() {
  const std::u16string zero = Attribute(u" w:type", u"dxa") + Attribute(u" w:w", u"0");
  return WithChildren(u"w:tblCellMar", Empty(u"w:top", zero) + Empty(u"w:left", zero) +
                                           Empty(u"w:bottom", zero) + Empty(u"w:right", zero));
}

std::u16string WriteDocxTableGrid(const std::vector<float>& column_bounds) {
  std::u16string columns;
  for (std::size_t c = 1; c < column_bounds.size(); ++c) {
    columns += Empty(u"w:gridCol",
                     Attribute(u"w:w", TwipsText(column_bounds[c] - column_bounds[c - 1])));
  }
  return WithChildren(u"w:tblGrid", columns);
}

std::u16string WriteDocxRowProperties(float row_height) {
  return WithChildren(u"w:trPr",
                      Empty(u"w:trHeight", Attribute(u" w:val", TwipsText(row_height)) +
                                               Attribute(u" w:hRule", u"exact")));
}

std::u16string WriteDocxCellProperties(float width, const CellBorderInfo& borders,
                                       const DocxCellSpan& span, std::u16string_view content,
                                       const RgbaColor& fill) {
  std::u16string children =
      Empty(u"w:tcW", Attribute(u" w:w", TwipsText(width)) + Attribute(u" w:type", u"dxa"));
  if (span.column_span) children += WriteDocxGridSpan(span.columns);
  if (span.row_span) children += WriteDocxVMerge(span.first_row);
  children += CellBorders(borders);
  if (fill.alpha != 0) children += WriteDocxCellShading(Colour(fill));
  std::u16string text = WithChildren(u"w:tcPr", children);
  text += span.first_row ? content : kEmptyParagraph;
  return text;
}

std::u16string WriteDocxCellBorder(int32_t style, std::u16string_view side, float width,
                                   std::u16string_view colour, bool shown) {
  const std::u16string size = IntText(std::max(0, TruncateToInt(width * kEighthsPerPoint)));
  std::u16string attributes = IntAttribute(u"w:space", 0);
  if (shown) {
    attributes += Attribute(u" w:color", colour);
    attributes += Attribute(u" w:val", WordBorderStyleName(style));
  } else {
    attributes += Attribute(u" w:color", u"auto");
    attributes += Attribute(u" w:val", u"nil");
  }
  attributes += Attribute(u" w:sz", size);
  return Empty(side, attributes);
}

std::u16string WriteDocxGridSpan(int columns) { return Empty(u"w:gridSpan", IntAttribute(u"w:val", columns)); }

std::u16string WriteDocxVMerge(bool restart) {
  return restart ? Empty(u"w:vMerge", Attribute(u"w:val", u"restart")) : EmptyElement(u"w:vMerge");
}

std::u16string WriteDocxCellShading(std::u16string_view colour) {
  return Empty(u"w:shd", Attribute(u" w:val", u"clear") + Attribute(u" w:color", u"auto") +
                             Attribute(u" w:fill", colour));
}

std::u16string WordBorderStyleName(int32_t style) {
  switch (style) {
    case 1:
      return u"dashSmallGap";
    case 2:
      return u"dotted";
    case 3:
      return u"dotDash";
    case 4:
      return u"dotDotDash";
    default:
      return u"single";
  }
}

}  // namespace rezirezu::docx
