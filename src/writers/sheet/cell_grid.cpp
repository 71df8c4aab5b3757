#include "writers/sheet/cell_grid.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>

namespace rezirezu::sheet {

namespace {

using nsPDFData::CTextLine;

float SortKey(const CSortCell& cell) {
  return cell.first_marker == kSortByRight ? cell.rect.x + cell.rect.width
                                            : cell.rect.y + cell.rect.height;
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

float Right(const CSortCell& cell) { return cell.rect.x + cell.rect.width; }

float LargestExtent(const std::vector<CSortCell>& cells, bool heights) {
  float largest = 0.0f;
  for (const CSortCell& cell : cells) {
    const float extent = heights ? cell.rect.height : cell.rect.width;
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
    const nsPDFData::FloatRect rect = cell.rect;
    if (!(rect.width > 0.0f) || !std::isfinite(rect.x) || !std::isfinite(rect.width) ||
        !std::isfinite(rect.x + rect.width)) {
      exact_only_ = true;
    }
    widest_ = std::max(widest_, rect.width);
    all_.push_back(&cell);
    by_left_.emplace(rect.x, &cell);
  }

  bool Overlaps(const CSortCell& cell) const {
    const nsPDFData::FloatRect rect = cell.rect;
    const float right = rect.x + rect.width;
    if (exact_only_ || !(rect.width > 0.0f) || !std::isfinite(right) || !std::isfinite(widest_)) {
      return OverlapsRowMates(all_, cell);
    }
    // Both widths positive: an overlap needs the member to start before
    // the cell's right edge and end after its left edge.
    const float from = rect.x - widest_;
    for (auto it = by_left_.lower_bound(from - Margin(from)); it != by_left_.end(); ++it) {
      if (!(it->first < right)) break;
      if (WidthsOverlap(rect, it->second->rect)) return true;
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
    const nsPDFData::FloatRect& anchor_line = anchor.rect;
    if (table.row_boundaries.empty()) table.row_boundaries.push_back(anchor_line.y);
    const float anchor_bottom = anchor_line.y + anchor_line.height;
    table.row_boundaries.push_back(anchor_bottom);
    const float join_above = anchor_bottom - kRowJoinShare * anchor_line.height;
    for (std::size_t j = i + 1; j < cells.size(); ++j) {
      CSortCell& cell = cells[j];
      if (NoneStartsBefore(cell.rect.y + cell.rect.height, tallest, join_above)) break;
      if (cell.row != 0) continue;
      if (anchor_bottom - cell.rect.y > kRowJoinShare * anchor_line.height &&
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
    right_ = Right(anchor);
    Admit(anchor);
  }

  bool Qualifies(const CSortCell& cell) const {
    return cell.column == 0 && cell.rect.x < right_ && !rows_taken_[cell.row];
  }

  void Admit(CSortCell& cell) {
    cell.column = column_;
    rows_taken_[cell.row] = true;
    if (cell.second_marker == 0 && Right(cell) > right_) right_ = Right(cell);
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
    return NoneStartsBefore(Right(cells_[k]), widest_, right_);
  }

  std::vector<CSortCell>& cells_;
  std::vector<bool> rows_taken_;  // by 1-based row number
  float widest_;
  uint32_t column_ = 0;
  float right_ = 0;
};

uint32_t NumberColumns(std::vector<CSortCell>& cells, uint32_t row_count,
                       std::vector<float>& boundaries) {
  uint32_t column_count = 0;
  ColumnScan scan(cells, row_count);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    CSortCell& anchor = cells[i];
    if (anchor.column != 0) continue;
    scan.Start(anchor, ++column_count);
    // The boundary is the anchor's own edge; widening the limit later does
    // not move it.
    if (boundaries.empty()) boundaries.push_back(anchor.rect.x);
    boundaries.push_back(Right(anchor));
    scan.Run(i);
  }
  return column_count;
}

// What one grid row spans on the page.
struct RowExtent {
  float top = INFINITY;
  float bottom = -INFINITY;
  float tallest = 0.0f;
  uint32_t cells = 0;
  float width = 0.0f;  // of its cell, when it has only one
};

// Band numbers by 1-based row (index 0 unused), from 0. A row opens a new
// band when the empty space above it is more than kBandGapLines times the
// taller of it and the row before, or when it or the row before is a line
// of prose: one cell at least kProseShare as wide as all the text.
std::vector<uint32_t> NumberBands(const std::vector<CSortCell>& cells, uint32_t row_count) {
  std::vector<RowExtent> rows(row_count + 1);
  float left = INFINITY;
  float right = -INFINITY;
  for (const CSortCell& cell : cells) {
    const nsPDFData::FloatRect& line = cell.rect;
    RowExtent& row = rows[cell.row];
    row.top = std::min(row.top, line.y);
    row.bottom = std::max(row.bottom, line.y + line.height);
    row.tallest = std::max(row.tallest, line.height);
    row.cells += 1;
    row.width = line.width;
    left = std::min(left, line.x);
    right = std::max(right, line.x + line.width);
  }
  const float text_width = right - left;
  auto prose = [&](const RowExtent& row) {
    return row.cells == 1 && text_width > 0.0f && row.width >= kProseShare * text_width;
  };
  std::vector<uint32_t> bands(row_count + 1, 0);
  for (uint32_t r = 2; r <= row_count; ++r) {
    const RowExtent& above = rows[r - 1];
    const RowExtent& row = rows[r];
    const float gap = row.top - above.bottom;
    const bool parted = gap > kBandGapLines * std::max(above.tallest, row.tallest) ||
                        prose(above) || prose(row);
    bands[r] = bands[r - 1] + (parted ? 1 : 0);
  }
  return bands;
}

// One column of a band while neighbouring columns are joined.
struct ColumnSpan {
  std::vector<uint32_t> rows;  // ascending, no repeats
  float least_left = INFINITY, most_left = -INFINITY;
  float least_right = INFINITY, most_right = -INFINITY;
  float least_centre = INFINITY, most_centre = -INFINITY;

  void Add(const nsPDFData::FloatRect& line, uint32_t row) {
    rows.push_back(row);
    const float line_right = line.x + line.width;
    least_left = std::min(least_left, line.x);
    most_left = std::max(most_left, line.x);
    least_right = std::min(least_right, line_right);
    most_right = std::max(most_right, line_right);
    const float centre = line.x + line.width / 2.0f;
    least_centre = std::min(least_centre, centre);
    most_centre = std::max(most_centre, centre);
  }
  void Absorb(const ColumnSpan& other) {
    std::vector<uint32_t> joined;
    joined.reserve(rows.size() + other.rows.size());
    std::merge(rows.begin(), rows.end(), other.rows.begin(), other.rows.end(),
               std::back_inserter(joined));
    rows = std::move(joined);
    least_left = std::min(least_left, other.least_left);
    most_left = std::max(most_left, other.most_left);
    least_right = std::min(least_right, other.least_right);
    most_right = std::max(most_right, other.most_right);
    least_centre = std::min(least_centre, other.least_centre);
    most_centre = std::max(most_centre, other.most_centre);
  }
};

bool ShareARow(const ColumnSpan& a, const ColumnSpan& b) {
  auto i = a.rows.begin();
  auto j = b.rows.begin();
  while (i != a.rows.end() && j != b.rows.end()) {
    if (*i == *j) return true;
    if (*i < *j) {
      ++i;
    } else {
      ++j;
    }
  }
  return false;
}

bool Spread(float least, float most) { return most - least <= kColumnAlignTolerance; }

bool Within(const ColumnSpan& inner, const ColumnSpan& outer) {
  return inner.least_left >= outer.least_left - kColumnAlignTolerance &&
         inner.most_right <= outer.most_right + kColumnAlignTolerance;
}

// Two columns of a band are one when no row holds cells of both and either
// one lies wholly above the other (a header over its data), or one lies
// across the other's width, or their cells line up along one edge or their
// centres (one column the scan cut in two).
bool SameColumn(const ColumnSpan& a, const ColumnSpan& b) {
  if (a.rows.empty() || b.rows.empty()) return true;
  if (a.rows.back() < b.rows.front() || b.rows.back() < a.rows.front()) return true;
  if (ShareARow(a, b)) return false;
  return Within(a, b) || Within(b, a) ||
         Spread(std::min(a.least_right, b.least_right), std::max(a.most_right, b.most_right)) ||
         Spread(std::min(a.least_left, b.least_left), std::max(a.most_left, b.most_left)) ||
         Spread(std::min(a.least_centre, b.least_centre),
                std::max(a.most_centre, b.most_centre));
}

// Joins neighbouring columns of one band that are one (SameColumn),
// renumbering the cells and dropping the boundaries between joined
// columns. Pairs are taken from the right, so a header that sits in the
// gap between two columns of data joins the column to its right, where a
// left-aligned header over right-aligned numbers belongs.
uint32_t JoinColumns(std::vector<CSortCell>& cells, uint32_t column_count,
                     std::vector<float>& boundaries) {
  if (column_count < 2) return column_count;
  std::vector<ColumnSpan> columns(column_count + 1);
  for (const CSortCell& cell : cells) columns[cell.column].Add(cell.rect, cell.row);
  for (ColumnSpan& column : columns) {
    std::sort(column.rows.begin(), column.rows.end());
    column.rows.erase(std::unique(column.rows.begin(), column.rows.end()), column.rows.end());
  }
  // joined_into[c]: the column c now belongs to; a chain ends at itself.
  std::vector<uint32_t> joined_into(column_count + 1);
  for (uint32_t c = 0; c <= column_count; ++c) joined_into[c] = c;
  std::vector<bool> boundary_kept(boundaries.size(), true);
  uint32_t right = column_count;  // the column standing right of the pair
  for (uint32_t left = column_count - 1; left >= 1; --left) {
    if (SameColumn(columns[left], columns[right])) {
      columns[left].Absorb(columns[right]);
      joined_into[right] = left;
      if (left < boundary_kept.size()) boundary_kept[left] = false;
    }
    right = left;
  }
  std::vector<uint32_t> renumbered(column_count + 1, 0);
  uint32_t count = 0;
  for (uint32_t c = 1; c <= column_count; ++c) {
    renumbered[c] = joined_into[c] == c ? ++count : 0;
  }
  for (CSortCell& cell : cells) {
    uint32_t c = cell.column;
    while (joined_into[c] != c) c = joined_into[c];
    cell.column = renumbered[c];
  }
  std::vector<float> kept;
  for (std::size_t k = 0; k < boundaries.size(); ++k) {
    if (boundary_kept[k]) kept.push_back(boundaries[k]);
  }
  boundaries = std::move(kept);
  return count;
}

}  // namespace

bool WidthsOverlap(const nsPDFData::FloatRect& a, const nsPDFData::FloatRect& b) {
  const float overlap = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  return overlap >= kColumnOverlapShare * std::min(a.width, b.width);
}

bool OverlapsRowMates(const std::vector<const CSortCell*>& members, const CSortCell& cell) {
  const nsPDFData::FloatRect rect = cell.rect;
  return std::any_of(members.begin(), members.end(), [&](const CSortCell* member) {
    return WidthsOverlap(rect, member->rect);
  });
}

void BuildCellGrid(std::vector<CSortCell>& cells, CTable& table) {
  if (cells.empty()) return;
  for (CSortCell& cell : cells) {
    if (cell.rotation == 0) cell.rect = cell.text_line->Rect();
    cell.first_marker = kSortByBottom;
  }
  SortCells(cells);
  NumberRows(cells, table);
  const uint32_t row_count = static_cast<uint32_t>(table.row_boundaries.size() - 1);

  const std::vector<uint32_t> bands = NumberBands(cells, row_count);

  for (CSortCell& cell : cells) cell.first_marker = kSortByRight;
  SortCells(cells);
  // Each band gets its own columns; the cells stay in right-edge order
  // within their band.
  std::vector<std::vector<CSortCell>> band_cells(bands[row_count] + 1);
  for (const CSortCell& cell : cells) band_cells[bands[cell.row]].push_back(cell);
  cells.clear();
  uint32_t column_count = 0;
  for (std::vector<CSortCell>& band : band_cells) {
    std::vector<float> boundaries;
    uint32_t columns = NumberColumns(band, row_count, boundaries);
    columns = JoinColumns(band, columns, boundaries);
    column_count = std::max(column_count, columns);
    // With several bands the boundaries are those of the band with the
    // most columns (the first of them).
    if (boundaries.size() > table.column_boundaries.size()) {
      table.column_boundaries = std::move(boundaries);
    }
    cells.insert(cells.end(), band.begin(), band.end());
  }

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
