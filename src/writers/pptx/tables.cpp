/*
 * Turns a page-model table into a DrawingML table. For each cell, WritePptxCellText renders its
 * paragraphs and AddPptxTableCell writes one <a:tc> string, via CellAt, into every free grid
 * position the cell covers. WritePptxTable then builds the column grid and row heights from the
 * bounds and joins the positions row by row. When cells overlap, the first cell placed keeps a
 * position. WritePptxTable empties each position as it copies it, so a model serves one table
 * write.
 */
#include "writers/pptx/tables.h"

#include <algorithm>
#include <cmath>

#include "writers/common/xml_builders.h"
#include "writers/common/xml_writer.h"
#include "writers/pptx/custom_shapes.h"
#include "writers/pptx/emu.h"

namespace rezirezu::pptx {

using namespace rezirezu::writers;

namespace {

using nsPDFData::CellBorderInfo;
using nsPDFData::CLogicCell;
using nsPDFData::RgbaColor;
using writers::XmlLiteral;
using writers::XmlWriter;

// The widest line DrawingML allows, in EMU.
constexpr int32_t kMaxLineWidthEmu = 20116800;

// The body of a cell with no text line: one paragraph holding a single blank black run at size 600
// (6 points).
constexpr XmlLiteral kEmptyCellText =
    "<a:p><a:pPr><a:lnSpc><a:spcPct val=\"100000\"/></a:lnSpc></a:pPr><a:r><a:rPr lang=\"en-US\" "
    "altLang=\"zh-CN\" sz=\"600\" dirty=\"0\"><a:solidFill><a:srgbClr val=\"000000\"/></a:solidFill>"
    "<a:latin typeface=\"Times New Roman\"/><a:ea typeface=\"Times New Roman\"/></a:rPr><a:t> </a:t>"
    "</a:r></a:p>";

// Six upper-case hexadecimal digits, components truncated and clamped.
std::u16string Colour(const RgbaColor& colour) {
  return FloatRgbToHex(static_cast<float>(colour.red), static_cast<float>(colour.green),
                       static_cast<float>(colour.blue));
}

// `open` must end inside the w attribute value, which the width completes. A fully transparent
// colour writes no line element for that side.
void WriteBorder(XmlWriter& xml, XmlLiteral open, XmlLiteral close, float width, int32_t dash,
                 const RgbaColor& colour) {
  if (colour.alpha == 0) return;
  xml.Markup(open);
  // The width in EMU, bounded between 0 and kMaxLineWidthEmu.
  xml.Number(PointsToEmuWithin(width, 0, kMaxLineWidthEmu));
  xml.Markup("\"><a:solidFill><a:srgbClr val=\"");
  xml.AttributeValue(Colour(colour));
  xml.Markup("\"/></a:solidFill><a:prstDash val=\"");
  xml.AttributeValue(DrawingDashName(dash));
  xml.Markup("\"/>");
  xml.Markup(close);
}

// Writes nothing when the fill is transparent or near white. For example, 230, 240, 250 is
// skipped, while a component of exactly 225 still gets a fill.
void WriteFill(XmlWriter& xml, const RgbaColor& fill) {
  if (fill.alpha == 0) return;
  if (fill.red > kNearWhiteComponent && fill.green > kNearWhiteComponent &&
      fill.blue > kNearWhiteComponent) {
    return;
  }
  xml.Markup("<a:solidFill><a:srgbClr val=\"");
  xml.AttributeValue(Colour(fill));
  xml.Markup("\"/></a:solidFill>");
}

// <a:tc ...> with the cell's body, for one grid position of the cell.
std::string CellAt(const CLogicCell& cell, std::size_t row, std::size_t column,
                   std::string_view text) {
  // Builds its own string so that AddPptxTableCell can store it as a position. A cell over rows 2
  // to 4 gets rowSpan="3" at row 2 and vMerge="1" at rows 3 and 4; columns work the same way with
  // gridSpan and hMerge.
  std::string out;
  XmlWriter xml(out);
  xml.Markup("<a:tc");
  if (cell.last_row > cell.first_row) {
    if (row == cell.first_row) {
      xml.Markup(" rowSpan=\"");
      xml.Number(cell.last_row - cell.first_row + 1);
      xml.Markup("\"");
    } else {
      xml.Markup(" vMerge=\"1\"");
    }
  }
  if (cell.last_column > cell.first_column) {
    if (column == cell.first_column) {
      xml.Markup(" gridSpan=\"");
      xml.Number(cell.last_column - cell.first_column + 1);
      xml.Markup("\"");
    } else {
      xml.Markup(" hMerge=\"1\"");
    }
  }
  xml.Markup("><a:txBody><a:bodyPr /><a:lstStyle />");
  // Only the top-left position carries the text. The text is appended raw, since it is already
  // XML, so it bypasses escaping.
  const bool first = row == cell.first_row && column == cell.first_column;
  if (first && !text.empty()) {
    out += text;  // paragraphs written by this writer
  } else {
    xml.Markup("<a:p><a:pPr/></a:p>");
  }
  xml.Markup("</a:txBody><a:tcPr marL=\"0\" marR=\"0\" marT=\"0\" marB=\"0\">");
  const CellBorderInfo& b = cell.borders;
  // Every position of the cell, covered ones included, repeats the cell's borders and fill.
  WriteBorder(xml, "<a:lnL w=\"", "</a:lnL>", b.left_width, b.left_style, b.left_color);
  WriteBorder(xml, "<a:lnR w=\"", "</a:lnR>", b.right_width, b.right_style, b.right_color);
  WriteBorder(xml, "<a:lnT w=\"", "</a:lnT>", b.top_width, b.top_style, b.top_color);
  WriteBorder(xml, "<a:lnB w=\"", "</a:lnB>", b.bottom_width, b.bottom_style, b.bottom_color);
  WriteFill(xml, cell.shading);
  xml.Markup("</a:tcPr ></a:tc>");
  return out;
}

// Boundary differences in EMU; a boundary out of order gives 0.
int32_t Span(const std::vector<float>& bounds, std::size_t i) {
  // Reads bounds[i + 1], so the vector needs one more entry than there are rows or columns.
  return PointsToEmuExtent(bounds[i + 1] - bounds[i]);
}

}  // namespace

// Every position starts as an empty string, meaning "not yet covered".
CPptxTableModel::CPptxTableModel(std::size_t rows, std::size_t columns)
    : rows_(rows), columns_(columns), positions_(rows * columns) {}

std::string& CPptxTableModel::At(std::size_t row, std::size_t column) {
  // 1-based and unchecked. With 4 columns, row 2, column 3 is index 1 * 4 + 2 = 6.
  return positions_[(row - 1) * columns_ + (column - 1)];
}

std::string WritePptxCellText(ParagraphContext& context, const CLogicCell& cell) {
  std::string out;
  XmlWriter xml(out);
  // Only a CTextLine content is written as paragraphs; any other content, or none, gets
  // kEmptyCellText.
  if (const auto* content = dynamic_cast<const nsPDFData::CTextLine*>(cell.content.get())) {
    // Without paragraphs the cell body gets its empty paragraph.
    WritePptxParagraphs(xml, context, *content, true, 0);
  } else {
    xml.Markup(kEmptyCellText);
  }
  return out;
}

void AddPptxTableCell(CPptxTableModel& model, const CLogicCell& cell, std::string_view text) {
  // A cell with a zero index, a reversed range or a range past the grid places nothing, and
  // WritePptxTable later fills its positions with blank cells.
  if (cell.first_row < 1 || cell.first_column < 1 || cell.first_row > cell.last_row ||
      cell.first_column > cell.last_column || cell.last_row > model.Rows() ||
      cell.last_column > model.Columns()) {
    return;
  }
  for (std::size_t r = cell.first_row; r <= cell.last_row; ++r) {
    for (std::size_t c = cell.first_column; c <= cell.last_column; ++c) {
      std::string& position = model.At(r, c);
      // A position already taken by an earlier cell is kept, so the first cell wins on an overlap.
      if (position.empty()) position = CellAt(cell, r, c, text);
    }
  }
}

void WritePptxTable(std::string& out, CPptxTableModel& model, const std::vector<float>& row_bounds,
                    const std::vector<float>& column_bounds) {
  XmlWriter xml(out);
  xml.Markup("<a:tbl><a:tblPr firstRow=\"1\" bandRow=\"1\"><a:tableStyleId>"
             "{2D5ABB26-0587-4C30-8999-92F81FD0307C}</a:tableStyleId></a:tblPr><a:tblGrid>");
  // Column c's width is column_bounds[c + 1] - column_bounds[c]; this needs Columns() + 1 bounds.
  for (std::size_t c = 0; c < model.Columns(); ++c) {
    xml.Markup("<a:gridCol w=\"");
    xml.Number(Span(column_bounds, c));
    xml.Markup("\"/>");
  }
  xml.Markup("</a:tblGrid>");
  for (std::size_t r = 1; r <= model.Rows(); ++r) {
    xml.Markup("<a:tr h=\"");
    // Row r's height comes from row_bounds[r] - row_bounds[r - 1], so this needs Rows() + 1
    // bounds.
    xml.Number(Span(row_bounds, r - 1));
    xml.Markup("\">");
    for (std::size_t c = 1; c <= model.Columns(); ++c) {
      std::string& position = model.At(r, c);
      if (position.empty()) {
        // An uncovered position still gets a cell, so that every row has one <a:tc> per grid
        // column.
        xml.Markup("<a:tc><a:txBody><a:bodyPr/><a:lstStyle/><a:p/></a:txBody><a:tcPr/></a:tc>");
      } else {
        out += position;
        // Releases the copied string, leaving the position empty and the model spent.
        std::string().swap(position);
      }
    }
    xml.Markup("</a:tr >");
  }
  xml.Markup("</a:tbl>");
}

}  // namespace rezirezu::pptx
