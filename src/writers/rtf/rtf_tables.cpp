/*
 * Turns a logic table into RTF rows. TableRowsText first builds one row header per grid row from
 * the row bounds. It then writes each cell's text into a local 1-based grid slot at its first row
 * and first column, and joins headers and slots row by row, ending with "\pard". Colours go
 * through the document's colour table, so writing a table registers border and fill colours as a
 * side effect. WriteTableBlock fills the options from the write context and supplies the writer
 * that renders a cell's text-line content as a column.
 */
#include "writers/rtf/rtf_tables.h"

#include <vector>

#include "writers/rtf/rtf_page_flow.h"

namespace rezirezu::rtf {

using namespace rezirezu::writers;

namespace {

using nsPDFData::CLogicCell;
using nsPDFData::CLogicTable;
using nsPDFData::RgbaColor;

// Shifts the value RegisterColor returns up by one, so a return of 0 becomes colour number 1 in
// "\brdrcf" or "\clcbpat".
int ColourNumber(CRtfDocument& document, const RgbaColor& colour) {
  return document.RegisterColor(colour) + 1;
}

// One single-line side: the side word, "\brdrs\brdrcf" colour, "\brdrw" width, converted with
// PointsToTwips in capture units and with TruncatedTwips in any other units.
void AppendSide(std::string& text, std::string_view word, int colour, float width, RtfUnits units) {
  text += word;
  text += "\\brdrs\\brdrcf";
  AppendNumber(text, colour);
  text += "\\brdrw";
  AppendNumber(text, units == RtfUnits::kCapture ? PointsToTwips(width) : TruncatedTwips(width));
}

// The grid positions of one table, row by row.
class CellGrid {
 public:
  // Starts with rows * columns empty strings, so a slot no cell claims adds nothing to its row.
  CellGrid(std::size_t rows, std::size_t columns) : columns_(columns), texts_(rows * columns) {}
  // Row and column are 1-based as in the cell model. For example, row 2, column 3 of a 4-column
  // grid is slot 1 * 4 + 2 = 6. There is no bounds check, so callers must keep 1 <= row <= rows
  // and 1 <= column <= columns.
  std::string& At(std::size_t row, std::size_t column) {
    return texts_[(row - 1) * columns_ + (column - 1)];
  }

 private:
  std::size_t columns_;
  std::vector<std::string> texts_;
};

}  // namespace

std::string RowHeaderText(int index, float height, float left, bool positioned, RtfUnits units) {
  std::string text = "\n\\trowd\\irow";
  AppendNumber(text, index);
  text += "\\trgaph0\\trrh-";
  AppendNumber(text, Twips(units, height));
  text += "\\trql";
  if (!positioned) {
    text += "\\trleft";
    AppendNumber(text, Twips(units, left));
  }
  return text;
}

std::string CellBordersText(const nsPDFData::CellBorderInfo& borders, int left_colour,
                            int top_colour, int right_colour, int bottom_colour, RtfUnits units) {
  // A side is written only when its colour has nonzero alpha, so a fully transparent side gives no
  // border whatever its width. Every side but the bottom ends with a line feed.
  std::string text = "\n\\clvertalt";
  if (borders.left_color.alpha != 0) {
    AppendSide(text, "\\clbrdrl", left_colour, borders.left_width, units);
    text += '\n';
  }
  if (borders.top_color.alpha != 0) {
    AppendSide(text, "\\clbrdrt", top_colour, borders.top_width, units);
    text += '\n';
  }
  if (borders.right_color.alpha != 0) {
    AppendSide(text, "\\clbrdrr", right_colour, borders.right_width, units);
    text += '\n';
  }
  if (borders.bottom_color.alpha != 0) {
    AppendSide(text, "\\clbrdrb", bottom_colour, borders.bottom_width, units);
  }
  return text;
}

std::string TableRowsText(CRtfDocument& document, const CLogicTable& table,
                          const TableOptions& options, const CellContentWriter& content) {
  const std::size_t rows = table.RowCount();
  const std::size_t columns = table.ColumnCount();
  std::vector<std::string> headers;
  // Headers take the 0-based index for "\irow", and row i is as tall as row_bounds[i + 1] -
  // row_bounds[i], so row_bounds needs rows + 1 entries. For example, bounds 100, 120, 150 give
  // heights 20 and 30.
  for (std::size_t i = 0; i < rows; ++i) {
    headers.push_back(RowHeaderText(static_cast<int>(i),
                                    table.row_bounds[i + 1] - table.row_bounds[i], table.x,
                                    options.positioned, options.units));
  }
  CellGrid grid(rows, columns);

  for (const auto& cell_ptr : table.cells) {
    if (!cell_ptr) continue;
    const CLogicCell& cell = *cell_ptr;
    nsPDFData::CellBorderInfo borders;
    nsPDFData::CopyCellBorders(borders, cell.borders);
    // Colours are registered before the grid check below, so even a cell that is then skipped puts
    // its five colours into the table.
    const int left = ColourNumber(document, borders.left_color);
    const int top = ColourNumber(document, borders.top_color);
    const int right = ColourNumber(document, borders.right_color);
    const int bottom = ColourNumber(document, borders.bottom_color);
    nsPDFData::RgbaColor shading = cell.shading;
    // A fill planned from the page's paths replaces the cell's own shading.
    if (options.shading != nullptr) {
      const auto planned = options.shading->find(&cell);
      if (planned != options.shading->end()) shading = planned->second;
    }
    const int fill = ColourNumber(document, shading);
    // A cell outside the grid has no place to go; the table model never
    // makes one, but a damaged table must not reach past the grid.
    if (cell.first_row < 1 || cell.first_column < 1 || cell.last_row < cell.first_row ||
        cell.last_column < cell.first_column || cell.last_row > rows ||
        cell.last_column > columns) {
      continue;
    }
    // The content writer runs only for a cell that has content; otherwise the cell is left empty.
    const std::string cell_content = cell.content ? content(cell) : std::string();

    // Only a row span counts as merged; a column span alone is one wider cell with no merge marks.
    const bool merged = cell.last_row > cell.first_row;
    const std::string borders_text =
        CellBordersText(borders, left, top, right, bottom, options.units);
    // The right edge is the bound after the cell's last column, taken from origin_x. For example,
    // with column_bounds 0, 50, 120, a cell over columns 1 to 2 ends at 120 - origin_x.
    std::string edge = "\n\\cltxlrtb\\cellx";
    AppendNumber(edge,
                 Twips(options.units, table.column_bounds[cell.last_column] - options.origin_x));
    edge += ' ';
    const std::string closing = options.units == RtfUnits::kOcr ? " \\cell" : "\\cell";
    for (std::size_t r = cell.first_row; r <= cell.last_row; ++r) {
      // The merged cell's text stands in its first row only: readers show,
      // search and count whatever a continued cell holds as text of its own.
      const std::string end =
          edge + (r == cell.first_row ? cell_content : std::string()) + closing;
      std::string text;
      if (merged) text += r == cell.first_row ? "\n\\clvmgf" : "\n\\clvmrg";
      text += borders_text;
      // The fill colour is always registered, but it is written only when it is not fully
      // transparent.
      if (shading.alpha != 0) {
        text += "\n\\clcbpat";
        AppendNumber(text, fill);
      }
      text += end;
      // Only the first column's slot is set, and the columns the cell spans stay empty. A later
      // cell with the same first row and column replaces this text.
      grid.At(r, cell.first_column) = std::move(text);
    }
  }

  std::string text;
  for (std::size_t r = 1; r <= rows; ++r) {
    text += headers[r - 1];
    for (std::size_t c = 1; c <= columns; ++c) text += grid.At(r, c);
    text += "\\row";
  }
  // Resets paragraph properties after the last row, leaving table mode.
  text += "\\pard";
  return text;
}

std::string WriteTableBlock(RtfWriteContext& context, const CLogicTable& table, bool positioned,
                            float origin_x, float origin_y) {
  TableOptions options;
  options.positioned = positioned;
  options.origin_x = origin_x;
  options.origin_y = origin_y;
  if (context.cell_shading != nullptr) options.shading = &context.cell_shading->shading;
  return TableRowsText(context.document(), table, options, [&](const CLogicCell& cell) {
    // Content that is not a CTextLine gives an empty cell.
    const auto* column = dynamic_cast<const nsPDFData::CTextLine*>(cell.content.get());
    return column != nullptr ? WriteColumnContent(context, true, positioned, *column)
                             : std::string();
  });
}

}  // namespace rezirezu::rtf
