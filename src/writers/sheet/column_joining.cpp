#include "writers/sheet/column_joining.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "base/float_rect.h"

namespace rezirezu::sheet {

namespace {

// One column of a band while neighbouring columns are joined.
struct ColumnSpan {
  std::vector<uint32_t> rows;  // ascending, no repeats
  float least_left = INFINITY, most_left = -INFINITY;
  float least_right = INFINITY, most_right = -INFINITY;
  float least_centre = INFINITY, most_centre = -INFINITY;
  bool holds_number = false;

  void Add(const CSortCell& cell) {
    const nsPDFData::FloatRect& line = cell.rect;
    rows.push_back(cell.row);
    holds_number = holds_number || ReadsAsNumber(*cell.text_line);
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
    holds_number = holds_number || other.holds_number;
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

bool WithinTolerance(float least, float most) { return most - least <= kColumnAlignTolerance; }

// One column lies across the other's width: a wide header over the
// narrower values it names, or values the scan parted from their column.
bool LiesWithin(const ColumnSpan& inner, const ColumnSpan& outer) {
  return inner.least_left >= outer.least_left - kColumnAlignTolerance &&
         inner.most_right <= outer.most_right + kColumnAlignTolerance;
}

// The cells of both line up along their right edges, their left edges or
// their centres: one column the scan cut in two.
bool LineUp(const ColumnSpan& a, const ColumnSpan& b) {
  return WithinTolerance(std::min(a.least_right, b.least_right),
                         std::max(a.most_right, b.most_right)) ||
         WithinTolerance(std::min(a.least_left, b.least_left),
                         std::max(a.most_left, b.most_left)) ||
         WithinTolerance(std::min(a.least_centre, b.least_centre),
                         std::max(a.most_centre, b.most_centre));
}

// Where a band's header lines end: its first kHeaderRows rows, and any
// further rows above the first one that holds a number.
struct BandTop {
  uint32_t first_row = UINT32_MAX;
  uint32_t first_number_row = UINT32_MAX;
};

// The upper column names the band's columns: it holds no number and lies
// in the band's first kHeaderRows rows, or, over a column of numbers,
// above the band's first row holding one (a group header a few lines
// under a title).
bool IsBandHeader(const ColumnSpan& upper, const ColumnSpan& lower, const BandTop& top) {
  if (upper.holds_number) return false;
  return upper.rows.back() < top.first_row + kHeaderRows ||
         (lower.holds_number && upper.rows.back() < top.first_number_row);
}

bool OverlapAcross(const ColumnSpan& a, const ColumnSpan& b) {
  return std::min(a.most_right, b.most_right) > std::max(a.least_left, b.least_left);
}

// A column wholly above another is its header, or the upper part of one
// column when the two overlap across. Anything else stands apart: the
// debits over the credits of a ledger without a header row, or a block of
// text over another far to its right.
bool HeadsColumnBelow(const ColumnSpan& upper, const ColumnSpan& lower, const BandTop& top) {
  return upper.rows.back() < lower.rows.front() &&
         (IsBandHeader(upper, lower, top) || OverlapAcross(upper, lower));
}

// Two columns of a band are one when one heads the other
// (HeadsColumnBelow), or, when no row holds cells of both, one lies within
// the other's width (LiesWithin) or their cells line up (LineUp).
bool SameColumn(const ColumnSpan& a, const ColumnSpan& b, const BandTop& top) {
  if (a.rows.empty() || b.rows.empty()) return true;
  if (HeadsColumnBelow(a, b, top) || HeadsColumnBelow(b, a, top)) {
    return true;
  }
  if (ShareARow(a, b)) return false;
  return LiesWithin(a, b) || LiesWithin(b, a) || LineUp(a, b);
}

}  // namespace

// Joins neighbouring columns of one band that are one (SameColumn),
// renumbering the cells and dropping the boundaries between joined
// columns. Pairs are taken from the right, so a header that sits in the
// gap between two columns of data joins the column to its right, where a
// left-aligned header over right-aligned numbers belongs.
uint32_t JoinColumns(std::vector<CSortCell>& cells, uint32_t column_count,
                     std::vector<float>& boundaries) {
  if (column_count < 2) return column_count;
  std::vector<ColumnSpan> columns(column_count + 1);
  BandTop top;
  for (const CSortCell& cell : cells) {
    columns[cell.column].Add(cell);
    top.first_row = std::min(top.first_row, cell.row);
    if (ReadsAsNumber(*cell.text_line)) {
      top.first_number_row = std::min(top.first_number_row, cell.row);
    }
  }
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
    if (SameColumn(columns[left], columns[right], top)) {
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

}  // namespace rezirezu::sheet
