/*
 * Finds filled axis-aligned paths that shade table cells, so the RTF writer can write them as cell
 * shading. PlanCellShading first gathers the page's tables, including those inside CTextLine
 * containers. Each path is then checked against the tables in order, and the first table whose
 * wholly covered cells make up the fill takes it. Those cells get the fill colour made opaque, and
 * the path's entry in `absorbed`, which runs parallel to page.path_objects, is set to true.
 */
#include "writers/rtf/rtf_cell_shading.h"

#include <algorithm>
#include <cmath>

#include "model/text_line.h"

namespace rezirezu::rtf {

namespace {

using nsPDFData::CLogicCell;
using nsPDFData::CLogicTable;
using nsPDFData::CPathObject;
using nsPDFData::FloatRect;

// Fills and grids are drawn separately and meet within this much.
constexpr float kEdgeTolerance = 2.0f;
// The covered cells must make up at least 90% of the fill's area.
constexpr float kCoveredShare = 0.9f;
constexpr double kOpaque = 255;

void CollectTables(const nsPDFData::ElementList& elements, std::vector<const CLogicTable*>& tables) {
  for (const nsPDFData::ElementPtr& element : elements) {
    if (!element) continue;
    if (const CLogicTable* table = nsPDFData::AsTable(element.get())) {
      // A table needs at least one row and one column to be kept. Its own cells are not searched
      // for further tables.
      if (table->row_bounds.size() >= 2 && table->column_bounds.size() >= 2) {
        tables.push_back(table);
      }
      continue;
    }
    if (const auto* container = dynamic_cast<const nsPDFData::CTextLine*>(element.get())) {
      CollectTables(container->children, tables);
    }
  }
}

// A filled path whose every segment runs straight along an axis: what a
// shaded cell, row or band is drawn with.
bool IsFilledRectangle(const CPathObject& path) {
  // A path that is unfilled, marked as decoration, invisible or without segments is never taken
  // for a shading.
  if (path.filled == 0 || path.decoration || !path.visible || path.segments.empty()) return false;
  for (const auto& segment : path.segments) {
    if (!segment || segment->curved) return false;
    // Any curved or diagonal segment rules the path out.
    if (segment->start_x != segment->end_x && segment->start_y != segment->end_y) return false;
  }
  return path.bounds.width > 0 && path.bounds.height > 0;
}

// With the 2-point tolerance, an inner box starting at x 98 still counts as within a left edge of
// 100.
bool Within(const FloatRect& inner, float left, float top, float right, float bottom) {
  return inner.x >= left - kEdgeTolerance && inner.y >= top - kEdgeTolerance &&
         inner.x + inner.width <= right + kEdgeTolerance &&
         inner.y + inner.height <= bottom + kEdgeTolerance;
}

// The cells the fill covers whole, when together they make up the fill.
std::vector<const CLogicCell*> CoveredCells(const CLogicTable& table, const FloatRect& fill) {
  std::vector<const CLogicCell*> covered;
  const std::size_t rows = table.row_bounds.size() - 1;
  const std::size_t columns = table.column_bounds.size() - 1;
  // A fill that reaches outside the table's outer bounds shades none of its cells.
  if (!Within(fill, table.column_bounds.front(), table.row_bounds.front(),
              table.column_bounds.back(), table.row_bounds.back())) {
    return covered;
  }
  double area = 0;
  for (const auto& cell : table.cells) {
    if (!cell || cell->first_row < 1 || cell->first_column < 1 || cell->last_row > rows ||
        cell->last_column > columns || cell->last_row < cell->first_row ||
        cell->last_column < cell->first_column) {
      continue;
    }
    const float left = table.column_bounds[cell->first_column - 1];
    const float right = table.column_bounds[cell->last_column];
    const float top = table.row_bounds[cell->first_row - 1];
    const float bottom = table.row_bounds[cell->last_row];
    // Keeps only cells lying wholly inside the fill, give or take the tolerance.
    if (left < fill.x - kEdgeTolerance || right > fill.x + fill.width + kEdgeTolerance ||
        top < fill.y - kEdgeTolerance || bottom > fill.y + fill.height + kEdgeTolerance) {
      continue;
    }
    covered.push_back(cell.get());
    area += static_cast<double>(right - left) * static_cast<double>(bottom - top);
  }
  const double fill_area = static_cast<double>(fill.width) * static_cast<double>(fill.height);
  // For example, a fill of 100 by 20 (area 2000) whose covered cells add up to 1700 is below 1800,
  // so it shades no cells.
  if (area < kCoveredShare * fill_area) covered.clear();
  return covered;
}

}  // namespace

CellShadingPlan PlanCellShading(const nsPDFData::CTextPage& page) {
  CellShadingPlan plan;
  plan.absorbed.assign(page.path_objects.size(), false);
  std::vector<const CLogicTable*> tables;
  CollectTables(page.blocks, tables);
  // With no tables on the page, every path stays unabsorbed.
  if (tables.empty()) return plan;
  for (std::size_t i = 0; i < page.path_objects.size(); ++i) {
    const CPathObject* path = page.path_objects[i].get();
    if (path == nullptr || !IsFilledRectangle(*path)) continue;
    for (const CLogicTable* table : tables) {
      const std::vector<const CLogicCell*> cells = CoveredCells(*table, path->bounds);
      if (cells.empty()) continue;
      nsPDFData::RgbaColor colour = path->fill_colour;
      colour.alpha = kOpaque;
      // A later fill lies over an earlier one, as on the page.
      for (const CLogicCell* cell : cells) {
        // Cells with their own visible shading are left out. For the rest, a later path overwrites
        // an earlier entry in plan.shading.
        if (cell->shading.alpha == 0) plan.shading[cell] = colour;
      }
      plan.absorbed[i] = true;
      // A path is given to the first table that takes it and to no other.
      break;
    }
  }
  return plan;
}

}  // namespace rezirezu::rtf
