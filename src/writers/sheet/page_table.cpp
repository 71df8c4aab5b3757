#include "writers/sheet/page_table.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "writers/sheet/cell_grid.h"
#include "writers/sheet/cell_splitting.h"
#include "writers/sheet/ruled_cells.h"
#include "writers/sheet/table_stacking.h"

namespace rezirezu::sheet {

void AppendPagePart(CTable& table, const CTable& part) {
  if (part.grid.empty()) return;
  AppendTableRows(table, part, CExcelCell{});
  if (table.row_boundaries.empty()) {
    table.row_boundaries = part.row_boundaries;
  } else if (!part.row_boundaries.empty()) {
    table.row_boundaries.insert(table.row_boundaries.end(), part.row_boundaries.begin() + 1,
                                part.row_boundaries.end());
  }
  if (part.column_boundaries.size() > table.column_boundaries.size()) {
    table.column_boundaries = part.column_boundaries;
  }
}

CTable& BuildPageTable(const nsPDFData::CTextPage& page,
                       const std::vector<const nsPDFData::CLogicTable*>& ruled_tables,
                       CDataSheetOptions& options) {
  // A box that is no table (a chart) must not keep the words it took:
  // the page is cut again without it, so its text is cut as if it had
  // never been there. Each round drops a box, so the rounds end.
  std::vector<const nsPDFData::CLogicTable*> boxes = ruled_tables;
  std::optional<RuledCells> found;
  std::vector<std::vector<CSortCell>> cell_lists;
  for (;;) {
    const std::size_t pieces_before = options.pieces.size();
    found.emplace(boxes);
    cell_lists.clear();
    SplitLinesIntoCells(page, {PageRegion{page.Rect()}}, cell_lists, options, &*found);
    std::vector<const nsPDFData::CLogicTable*> tables;
    for (std::size_t t = 0; t < found->Count(); ++t) {
      if (found->Reading(t) != RuledReading::kNotATable) tables.push_back(found->Grid(t));
    }
    if (tables.size() == found->Count()) break;
    options.pieces.resize(pieces_before);
    boxes = std::move(tables);
  }
  const RuledCells& ruled = *found;
  options.tables.push_back(std::make_unique<CTable>());
  CTable& table = *options.tables.back();
  // Turned text reads along another axis: a grid of its own for each turn.
  std::vector<CSortCell> upright;
  std::vector<CSortCell> turned[2];  // 90, 270
  for (const CSortCell& cell : cell_lists.front()) {
    if (cell.rotation == 0) {
      upright.push_back(cell);
    } else {
      turned[cell.rotation == 90 ? 0 : 1].push_back(cell);
    }
  }
  if (ruled.Empty() && turned[0].empty() && turned[1].empty()) {
    BuildCellGrid(upright, table, options);
    return table;
  }

  // Part k holds the text above table k (0-based); the last part the text
  // below the top of the last table.
  std::vector<std::vector<CSortCell>> parts(ruled.Count() + 1);
  for (const CSortCell& cell : upright) {
    const float middle = cell.text_line->y + cell.text_line->height / 2.0f;
    std::size_t k = 0;
    while (k < ruled.Count() && ruled.Top(k) <= middle) ++k;
    parts[k].push_back(cell);
  }
  for (std::size_t k = 0; k < parts.size(); ++k) {
    if (!parts[k].empty()) {
      CTable text;
      BuildCellGrid(parts[k], text, options);
      AppendPagePart(table, text);
    }
    if (k < ruled.Count()) {
      CTable grid;
      ruled.BuildTable(k, grid, options);
      AppendPagePart(table, grid);
    }
  }
  for (std::vector<CSortCell>& cells : turned) {
    if (cells.empty()) continue;
    CTable text;
    BuildCellGrid(cells, text, options);
    AppendPagePart(table, text);
  }
  // A page whose ruled tables hold no text at all still shows their grids;
  // a table without cells is only one that has no cells.
  if (table.cells.empty()) {
    table.grid.clear();
    table.row_boundaries.clear();
    table.column_boundaries.clear();
  }
  return table;
}

}  // namespace rezirezu::sheet
