#include "writers/sheet/grid_rows.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "writers/sheet/grid_scan_shortcuts.h"

namespace rezirezu::sheet {

namespace {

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

// What one grid row spans on the page.
struct RowExtent {
  float top = INFINITY;
  float bottom = -INFINITY;
  float tallest = 0.0f;
  uint32_t cells = 0;
  float width = 0.0f;  // of its cell, when it has only one
};

// The cell reaches more than kRowJoinShare of the anchor's height above
// the anchor's bottom edge.
bool JoinsRow(const nsPDFData::FloatRect& anchor, const CSortCell& cell) {
  return anchor.y + anchor.height - cell.rect.y > kRowJoinShare * anchor.height;
}

// A row of one cell at least kProseShare as wide as all the text of the
// region: a line of prose.
bool IsProseLine(const RowExtent& row, float text_width) {
  return row.cells == 1 && text_width > 0.0f && row.width >= kProseShare * text_width;
}

// The empty space between two rows is more than kBandGapLines times the
// taller of them.
bool BandGap(const RowExtent& above, const RowExtent& row) {
  return row.top - above.bottom > kBandGapLines * std::max(above.tallest, row.tallest);
}

float SortKey(const CSortCell& cell) {
  return cell.first_marker == kSortByRight ? cell.rect.x + cell.rect.width
                                            : cell.rect.y + cell.rect.height;
}

}  // namespace

void SortCells(std::vector<CSortCell>& cells) {
  std::stable_sort(cells.begin(), cells.end(), [](const CSortCell& a, const CSortCell& b) {
    return SortKey(a) < SortKey(b);
  });
}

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
      if (JoinsRow(anchor_line, cell) && !members.Overlaps(cell)) {
        cell.row = row_count;
        cell.second_marker = 0;
        anchor.second_marker = 0;
        members.Add(cell);
      }
    }
  }
}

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
  std::vector<uint32_t> bands(row_count + 1, 0);
  for (uint32_t r = 2; r <= row_count; ++r) {
    const RowExtent& above = rows[r - 1];
    const RowExtent& row = rows[r];
    const bool parted = BandGap(above, row) || IsProseLine(above, text_width) ||
                        IsProseLine(row, text_width);
    bands[r] = bands[r - 1] + (parted ? 1 : 0);
  }
  return bands;
}

}  // namespace rezirezu::sheet
