#include "writers/sheet/cell_grid.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace rezirezu::sheet {

namespace {

using nsPDFData::CTextLine;

float SortKey(const CSortCell& cell) {
  return cell.first_marker == kSortByRight ? cell.text_line->Right() : cell.text_line->Bottom();
}

void SortCells(std::vector<CSortCell>& cells) {
  std::stable_sort(cells.begin(), cells.end(), [](const CSortCell& a, const CSortCell& b) {
    return SortKey(a) < SortKey(b);
  });
}

// Shortcuts that keep the scans of a page with tens of thousands of pieces
// from taking minutes. Each only skips cells that the full test would turn
// down, so the grid is the same either way.
//
// Extents (heights or widths) are bounded by the largest one; a margin
// covers the rounding of the sums of floats compared against them.
float Margin(float value) { return 1.0f + std::fabs(value) * 1e-5f; }

float LargestExtent(const std::vector<CSortCell>& cells, bool heights) {
  float largest = 0.0f;
  for (const CSortCell& cell : cells) {
    const float extent = heights ? cell.text_line->height : cell.text_line->width;
    if (!std::isfinite(extent)) return INFINITY;
    largest = std::max(largest, extent);
  }
  return largest;
}

// True when no cell from this one on (ascending keys) can start before
// `limit`: every start is at least the key minus the largest extent.
bool NoneStartsBefore(float key, float largest_extent, float limit) {
  if (!std::isfinite(key) || !std::isfinite(largest_extent)) return false;
  const float earliest_start = key - largest_extent;
  return earliest_start - Margin(earliest_start) >= limit;
}

// The members of one row, by left edge, for the overlap test of a new cell:
// only members whose left edge lies within the widest member's width of it
// can overlap it.
class RowMembers {
 public:
  void Start(const CSortCell& anchor) {
    by_left_.clear();
    all_.clear();
    widest_ = 0.0f;
    exact_only_ = false;
    Add(anchor);
  }

  void Add(const CSortCell& cell) {
    const nsPDFData::FloatRect rect = cell.text_line->Rect();
    if (!(rect.width > 0.0f) || !std::isfinite(rect.x) || !std::isfinite(rect.width) ||
        !std::isfinite(rect.x + rect.width)) {
      exact_only_ = true;
    }
    widest_ = std::max(widest_, rect.width);
    all_.push_back(&cell);
    by_left_.emplace(rect.x, &cell);
  }

  bool Overlaps(const CSortCell& cell) const {
    const nsPDFData::FloatRect rect = cell.text_line->Rect();
    const float right = rect.x + rect.width;
    if (exact_only_ || !(rect.width > 0.0f) || !std::isfinite(right) || !std::isfinite(widest_)) {
      return OverlapsRowMates(all_, cell);
    }
    // Both widths positive: an overlap needs the member to start before
    // the cell's right edge and end after its left edge.
    const float from = rect.x - widest_;
    for (auto it = by_left_.lower_bound(from - Margin(from)); it != by_left_.end(); ++it) {
      if (!(it->first < right)) break;
      if (WidthsOverlap(rect, it->second->text_line->Rect())) return true;
    }
    return false;
  }

 private:
  std::multimap<float, const CSortCell*> by_left_;
  std::vector<const CSortCell*> all_;
  float widest_ = 0.0f;
  bool exact_only_ = false;  // a width that is not positive and finite: test every member
};

void NumberRows(std::vector<CSortCell>& cells, CTable& table) {
  uint32_t row_count = 0;
  RowMembers members;
  const float tallest = LargestExtent(cells, /*heights=*/true);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    CSortCell& anchor = cells[i];
    if (anchor.row != 0) continue;
    anchor.row = ++row_count;
    members.Start(anchor);
    const CTextLine& anchor_line = *anchor.text_line;
    if (table.row_boundaries.empty()) table.row_boundaries.push_back(anchor_line.y);
    const float anchor_bottom = anchor.text_line->Bottom();
    table.row_boundaries.push_back(anchor_bottom);
    const float join_above = anchor_bottom - kRowJoinShare * anchor_line.height;
    for (std::size_t j = i + 1; j < cells.size(); ++j) {
      CSortCell& cell = cells[j];
      if (NoneStartsBefore(cell.text_line->Bottom(), tallest, join_above)) break;
      if (cell.row != 0) continue;
      if (anchor_bottom - cell.text_line->y > kRowJoinShare * anchor_line.height &&
          !members.Overlaps(cell)) {
        cell.row = row_count;
        cell.second_marker = 0;
        anchor.second_marker = 0;
        members.Add(cell);
      }
    }
  }
}

// One column being gathered: its right limit and the rows it holds.
class ColumnScan {
 public:
  ColumnScan(std::vector<CSortCell>& cells, uint32_t row_count)
      : cells_(cells),
        rows_taken_(row_count + 1, false),
        widest_(LargestExtent(cells, /*heights=*/false)) {}

  void Start(CSortCell& anchor, uint32_t column) {
    std::fill(rows_taken_.begin(), rows_taken_.end(), false);
    column_ = column;
    right_ = anchor.text_line->Right();
    Admit(anchor);
  }

  bool Qualifies(const CSortCell& cell) const {
    return cell.column == 0 && cell.text_line->x < right_ && !rows_taken_[cell.row];
  }

  void Admit(CSortCell& cell) {
    cell.column = column_;
    rows_taken_[cell.row] = true;
    if (cell.second_marker == 0 && cell.text_line->Right() > right_) {
      right_ = cell.text_line->Right();
    }
  }

  void Run(std::size_t anchor_index) {
    for (std::size_t j = anchor_index + 1; j < cells_.size(); ++j) {
      if (Beyond(j)) break;
      if (!Qualifies(cells_[j])) continue;
      Admit(cells_[j]);
      for (std::size_t k = j + 1; k < cells_.size(); ++k) {
        if (Beyond(k)) break;
        if (Qualifies(cells_[k])) Admit(cells_[k]);
      }
    }
  }

 private:
  // No cell from index k on starts left of the limit (the limit grows only
  // when a cell is admitted, and none of these can be).
  bool Beyond(std::size_t k) const {
    return NoneStartsBefore(cells_[k].text_line->Right(), widest_, right_);
  }

  std::vector<CSortCell>& cells_;
  std::vector<bool> rows_taken_;  // by 1-based row number
  float widest_;
  uint32_t column_ = 0;
  float right_ = 0;
};

uint32_t NumberColumns(std::vector<CSortCell>& cells, uint32_t row_count, CTable& table) {
  uint32_t column_count = 0;
  ColumnScan scan(cells, row_count);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    CSortCell& anchor = cells[i];
    if (anchor.column != 0) continue;
    scan.Start(anchor, ++column_count);
    // The boundary is the anchor's own edge; widening the limit later does
    // not move it.
    if (table.column_boundaries.empty()) table.column_boundaries.push_back(anchor.text_line->x);
    table.column_boundaries.push_back(anchor.text_line->Right());
    scan.Run(i);
  }
  return column_count;
}

}  // namespace

bool WidthsOverlap(const nsPDFData::FloatRect& a, const nsPDFData::FloatRect& b) {
  const float overlap = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  return overlap >= kColumnOverlapShare * std::min(a.width, b.width);
}

bool OverlapsRowMates(const std::vector<const CSortCell*>& members, const CSortCell& cell) {
  const nsPDFData::FloatRect rect = cell.text_line->Rect();
  return std::any_of(members.begin(), members.end(), [&](const CSortCell* member) {
    return WidthsOverlap(rect, member->text_line->Rect());
  });
}

void BuildCellGrid(std::vector<CSortCell>& cells, CTable& table) {
  if (cells.empty()) return;
  for (CSortCell& cell : cells) cell.first_marker = kSortByBottom;
  SortCells(cells);
  NumberRows(cells, table);
  const uint32_t row_count = static_cast<uint32_t>(table.row_boundaries.size() - 1);

  for (CSortCell& cell : cells) cell.first_marker = kSortByRight;
  SortCells(cells);
  const uint32_t column_count = NumberColumns(cells, row_count, table);

  table.grid.assign(row_count, std::vector<CExcelCell>(column_count));
  table.cells.reserve(cells.size());
  for (const CSortCell& cell : cells) {
    CShowCell shown;
    shown.text_line = cell.text_line;
    shown.first = {static_cast<int32_t>(cell.row), static_cast<int32_t>(cell.column)};
    shown.last = shown.first;
    table.cells.push_back(shown);
    table.grid[cell.row - 1][cell.column - 1].cell_number =
        static_cast<int32_t>(table.cells.size());
  }
}

void BuildTableGrid(CTable& table, const std::vector<CTable*>& tables) {
  const bool any_cells = std::any_of(tables.begin(), tables.end(),
                                     [](const CTable* t) { return !t->Empty(); });
  if (!any_cells) return;

  std::size_t boundary_count = 0;
  for (const CTable* source : tables) {
    boundary_count = std::max(boundary_count, source->column_boundaries.size());
  }
  table.column_boundaries.assign(1, 0.0f);
  for (std::size_t k = 1; k < boundary_count; ++k) {
    float widest = 0.0f;
    bool first = true;
    for (const CTable* source : tables) {
      if (source->column_boundaries.size() <= k) continue;
      const float width = source->column_boundaries[k] - source->column_boundaries[k - 1];
      if (first || width > widest) widest = width;
      first = false;
    }
    table.column_boundaries.push_back(table.column_boundaries.back() + widest);
  }
  const std::size_t column_count = boundary_count - 1;

  auto add_row_boundary = [&table] {
    if (table.row_boundaries.empty()) table.row_boundaries.push_back(0.0f);
    table.row_boundaries.push_back(table.row_boundaries.back() + kStackedRowHeight);
  };

  int32_t rows_placed = 0;
  int32_t cells_copied = 0;
  for (std::size_t t = 0; t < tables.size(); ++t) {
    const CTable& source = *tables[t];
    for (const CShowCell& cell : source.cells) {
      CShowCell copy = cell;
      copy.first.row += rows_placed;
      copy.last.row += rows_placed;
      table.cells.push_back(copy);
    }
    for (const std::vector<CExcelCell>& source_row : source.grid) {
      std::vector<CExcelCell> row(column_count, CExcelCell{kOutsideAnyTable});
      for (std::size_t i = 0; i < column_count && i < source_row.size(); ++i) {
        const int32_t number = source_row[i].cell_number;
        row[i].cell_number = number < 0 ? number : number + cells_copied;
      }
      table.grid.push_back(std::move(row));
      add_row_boundary();
    }
    rows_placed += source.RowCount();
    cells_copied += static_cast<int32_t>(source.cells.size());
    if (t + 1 < tables.size() && rows_placed > 0) {
      table.grid.emplace_back(column_count, CExcelCell{kOutsideAnyTable});
      add_row_boundary();
      rows_placed += 1;
    }
  }
}

}  // namespace rezirezu::sheet
