#pragma once
// Table grids as RTF rows.
//
// Every grid row is one row of exact height ("\trrh-"), left-aligned, with
// no cell gap. Every cell is one RTF cell per grid row it covers, with its
// four single borders, its shading, its right edge and its content; a cell
// spanning columns is one wider RTF cell, a cell spanning rows repeats in
// each of them with vertical merge marks ("\clvmgf" first, "\clvmrg" after)
// and holds its content in the first of them only.
// A table inside a text box measures its cell edges from the box's origin
// and carries no "\trleft".
//
// Each table is built in its own local grid, so a table inside a cell
// never disturbs the table around it.
#include <functional>
#include <string>
#include <unordered_map>

#include "model/logic_table.h"
#include "writers/rtf/rtf_document.h"
#include "writers/rtf/rtf_units.h"
#include "writers/rtf/rtf_write_context.h"

namespace rezirezu::rtf {

struct TableOptions {
  RtfUnits units = RtfUnits::kCapture;
  bool positioned = false;
  float origin_x = 0;
  float origin_y = 0;
  // Shading for cells whose fill the page drew as a path; may be null.
  const std::unordered_map<const nsPDFData::CLogicCell*, nsPDFData::RgbaColor>* shading = nullptr;
};

// The paragraphs of one cell, in table mode.
using CellContentWriter = std::function<std::string(const nsPDFData::CLogicCell& cell)>;

// "\n\trowd\irow" i "\trgaph0\trrh-" height "\trql" ["\trleft" left].
std::string RowHeaderText(int index, float height, float left, bool positioned, RtfUnits units);

// "\n\clvertalt" and the border group of each side that has a line, in the
// order left, top, right, bottom.
std::string CellBordersText(const nsPDFData::CellBorderInfo& borders, int left_colour,
                            int top_colour, int right_colour, int bottom_colour, RtfUnits units);

// The rows of the table, then "\pard". Registers each cell's four side
// colours and fill colour (in that order, before its content).
std::string TableRowsText(CRtfDocument& document, const nsPDFData::CLogicTable& table,
                          const TableOptions& options, const CellContentWriter& content);

// A table of a page read from the PDF; cell contents are written as
// columns in table mode.
std::string WriteTableBlock(RtfWriteContext& context, const nsPDFData::CLogicTable& table,
                            bool positioned, float origin_x, float origin_y);

}  // namespace rezirezu::rtf
