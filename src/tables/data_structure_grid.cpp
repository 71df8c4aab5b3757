#include "tables/data_structure_grid.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "model/rect_helpers.h"
#include "tables/dangling_rules.h"
#include "tables/rule_lines.h"
#include "tables/table_detection_snapshots.h"
#include "tables/table_grid.h"

namespace rezirezu::tables {

using namespace nsPDFData;

namespace {

// A row separator goes between 2/3 of the upper row and 1/3 of the lower
// row's first line.
constexpr float kUpperRowShare = 1.0f / 1.5f;
constexpr float kLowerLineShare = 1.0f / 3.0f;
// A column band is a gap when it is wider than this.
constexpr float kMinColumnGap = 1.0f;
// Rules within this of a position belong to it; a piece this close to a
// range end reaches it.
constexpr float kRuleTolerance = 4.0f;
// Text crosses a column separator when it reaches past it by more than this.
constexpr float kCrossingSlack = 1.0f;
// A range of rows ends at a separator between 40 % of its first row and
// 60 % of a later row.
constexpr float kRangeStartShare = 0.4f;
constexpr float kRangeEndShare = 0.6f;

struct ColumnSeparator {
  float x = 0;
  // Vertical rule pieces at x, sorted by y; moved back into the area at the
  // end.
  OwnedRuleList pieces;
};

// Border pointers that named a piece deleted here; they are set again once
// the pieces are back in the area's list.
struct BorderRepair {
  bool left = false;
  bool right = false;

  void Forget(CMarkedArea& area, const CPathSegment* rule) {
    if (area.left_border == rule) {
      area.left_border = nullptr;
      left = true;
    }
    if (area.right_border == rule) {
      area.right_border = nullptr;
      right = true;
    }
  }

  void Apply(CMarkedArea& area) const {
    auto& list = area.vertical_rules;
    if (left) area.left_border = list.empty() ? nullptr : list.front().get();
    if (right) area.right_border = list.empty() ? nullptr : list.back().get();
  }
};

std::vector<CTextLine*> RowPointers(ElementList& rows) {
  std::vector<CTextLine*> pointers;
  for (ElementPtr& row : rows) {
    if (CTextLine* line = AsLineElement(row)) pointers.push_back(line);
  }
  return pointers;
}

// Step 3: row pairs that need a separator, and the extra column bands that
// wrapped cell texts call for.
void CollectPairsAndWrappedBands(const std::vector<CTextLine*>& rows,
                                 const std::vector<BandList>& row_bands, BandList& candidates,
                                 std::vector<RowPair>& pairs) {
  for (size_t i = 0; i < rows.size(); ++i) {
    const CTextLine& r = *rows[i];
    const CTextLine* s = i + 1 < rows.size() ? rows[i + 1] : nullptr;
    bool same_logical_row = false;
    if (s != nullptr && !r.children.empty() && !s->children.empty()) {
      BandList shared;
      IntersectBandPairs(shared, row_bands[i], row_bands[i + 1]);
      for (size_t k = 0; k + 1 < shared.size(); ++k) {
        const auto u = CollectChildrenBetweenBands(shared[k], shared[k + 1], r);
        const auto v = CollectChildrenBetweenBands(shared[k], shared[k + 1], *s);
        if (!ContinuesInSourceOrder(u, v)) continue;
        // A cell text wrapped into the next row: that row is the same
        // logical row, and the cell's sides are column boundaries.
        if (!(u.front() == r.children.front().get() && v.front() == s->children.front().get())) {
          candidates.push_back(shared[k]);
        }
        if (!(u.back() == r.children.back().get() && v.back() == s->children.back().get())) {
          candidates.push_back(shared[k + 1]);
        }
        same_logical_row = true;
      }
    }
    const CTextBase* previous = nullptr;
    for (auto it = r.children.begin(); it != r.children.end(); ++it) {
      const CTextLine* column = AsLineElement(*it);
      if (column != nullptr && HasWrappedLines(*column)) {
        if (previous != nullptr) {
          candidates.push_back({previous->Right(), 1, column->x - previous->Right(), 1});
        }
        auto next = std::next(it);
        if (next != r.children.end()) {
          candidates.push_back({column->Right(), 1, (*next)->x - column->Right(), 1});
        }
      }
      previous = it->get();
    }
    if (s != nullptr && !same_logical_row) {
      pairs.push_back({r.Rect(), {s->x, s->y, s->width, GetFirstLineHeight(*s)}});
    }
  }
}

// Step 4: overlapping candidate bands shrink to their common part.
BandList MergeColumnBands(BandList candidates) {
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const FloatRect& a, const FloatRect& b) { return a.x < b.x; });
  std::vector<bool> absorbed(candidates.size(), false);
  BandList bands;
  for (size_t q = 0; q < candidates.size(); ++q) {
    if (absorbed[q]) continue;
    FloatRect band = candidates[q];
    for (size_t p = 0; p < candidates.size(); ++p) {
      if (p == q) continue;
      if (candidates[p].x > band.x + band.width) break;
      const FloatRect overlap = IntersectRects(candidates[p], band);
      if (overlap.width > kMinColumnGap) {
        band = overlap;
        absorbed[p] = true;
      }
    }
    if (band.width > kMinColumnGap) bands.push_back(band);
  }
  return bands;
}

// Step 6: one horizontal separator per row pair; a drawn rule in the window
// between the rows is used (stretched to full width) instead of a new one.
std::vector<float> AddRowSeparators(CMarkedArea& area, const std::vector<RowPair>& pairs,
                                    std::vector<float>& positions) {
  std::vector<float> separators;
  for (const RowPair& pair : pairs) {
    const float lo = std::min(pair.upper.Bottom(), pair.lower.y);
    const float hi = std::max(pair.upper.Bottom(), pair.lower.y);
    const float window_top = pair.upper.y + pair.upper.height * kUpperRowShare;
    const float window_bottom = pair.lower.y + pair.lower.height * kLowerLineShare;
    bool reused = false;
    for (float p : positions) {
      if (p > window_bottom) break;
      if (window_top < p && p < window_bottom) {
        separators.push_back(p);
        ReconcileRowRules(area, p);
        reused = true;
        break;
      }
    }
    if (reused) continue;
    const float m = lo + (hi - lo) * 0.5f;
    separators.push_back(m);
    area.horizontal_rules.push_back(NewRuleLine(area.rect.x, m, area.rect.width, 1));
    SortRulesByY(area.horizontal_rules);
    positions.insert(std::upper_bound(positions.begin(), positions.end(), m), m);
  }
  std::sort(separators.begin(), separators.end());
  return separators;
}

// Step 7: a column separator per band, at a drawn rule in it (whose pieces
// are taken out to be fitted per range) or at its middle.
std::vector<ColumnSeparator> MakeColumnSeparators(CMarkedArea& area, const BandList& bands,
                                                  const std::vector<float>& positions) {
  std::vector<ColumnSeparator> separators;
  for (const FloatRect& band : bands) {
    auto q = std::find_if(positions.begin(), positions.end(),
                          [&](float p) { return band.x <= p + kRuleTolerance; });
    ColumnSeparator separator;
    if (q != positions.end() && *q <= band.x + band.width + kRuleTolerance) {
      // The area's own left or right border already separates.
      if (q == positions.begin() || std::next(q) == positions.end()) continue;
      separator.x = *q;
      auto& list = area.vertical_rules;
      for (auto it = list.begin(); it != list.end();) {
        auto next = std::next(it);
        if (std::fabs((*it)->rule_rect.x - *q) < kRuleTolerance) {
          separator.pieces.splice(separator.pieces.end(), list, it);
        }
        it = next;
      }
      SortRulesByY(separator.pieces);
    } else {
      separator.x = band.x + band.width / 2;
    }
    separators.push_back(std::move(separator));
  }
  std::stable_sort(separators.begin(), separators.end(),
                   [](const ColumnSeparator& a, const ColumnSeparator& b) { return a.x < b.x; });
  return separators;
}

// Step 8 for one separator and one range: fits its pieces to top..bottom.
void FitPieces(CMarkedArea& area, ColumnSeparator& separator, float top, float bottom,
               BorderRepair& repair) {
  auto& pieces = separator.pieces;
  CPathSegment* upper = nullptr;
  CPathSegment* lower = nullptr;
  bool spanning = false;
  for (auto it = pieces.begin(); it != pieces.end();) {
    CPathSegment& piece = **it;
    const float py = piece.rule_rect.y;
    const float pb = piece.rule_rect.Bottom();
    if (pb < top - kRuleTolerance || py > bottom + kRuleTolerance) {
      ++it;
      continue;
    }
    const bool starts_above = py < top + kRuleTolerance;
    const bool starts_below = py > top + kRuleTolerance;
    const bool ends_above = pb + kRuleTolerance < bottom;
    const bool ends_below = pb + kRuleTolerance > bottom;
    bool remove = false;
    if (starts_below && ends_above) {
      remove = true;  // inside the range: the range gets one full piece
    } else if (starts_above && ends_below) {
      spanning = true;
    } else if ((starts_above && ends_above) || (starts_below && ends_below)) {
      if (spanning) {
        remove = true;
      } else if (starts_above) {
        upper = &piece;
      } else {
        lower = &piece;
      }
    }
    if (remove) {
      repair.Forget(area, &piece);
      it = pieces.erase(it);
    } else {
      ++it;
    }
  }
  if (upper != nullptr && lower == nullptr) {
    upper->rule_rect.height = bottom - upper->rule_rect.y;
  } else if (upper != nullptr && lower != nullptr && upper != lower) {
    upper->rule_rect.height = lower->rule_rect.Bottom() - upper->rule_rect.y;
    auto it = std::find_if(pieces.begin(), pieces.end(),
                           [&](const auto& p) { return p.get() == lower; });
    repair.Forget(area, lower);
    pieces.erase(it);
  } else if (lower != nullptr) {
    lower->rule_rect.height = lower->rule_rect.Bottom() - top;
    lower->rule_rect.y = top;
  } else if (!spanning && bottom > top) {
    pieces.push_back(NewRuleLine(separator.x, top, 1, bottom - top));
  }
  SortRulesByY(pieces);
}

// Whether text of the rows crosses x (reaching past it on both sides).
bool TextCrosses(const std::vector<CTextLine*>& rows, size_t from, size_t to, float x) {
  for (size_t i = from; i < to; ++i) {
    for (const ElementPtr& column : rows[i]->children) {
      if (column->x + kCrossingSlack < x && x + kCrossingSlack < column->Right()) return true;
    }
  }
  return false;
}

// Step 8: the column separators fitted range of rows by range of rows.
void FitSeparatorsToRowRanges(CMarkedArea& area, const std::vector<CTextLine*>& rows,
                              const std::vector<float>& row_separators,
                              std::vector<ColumnSeparator>& separators, BorderRepair& repair) {
  float top = area.rect.y;
  size_t i = 0;
  while (i < rows.size()) {
    const float lo = rows[i]->y + rows[i]->height * kRangeStartShare;
    float bottom = area.rect.Bottom();
    size_t j = i + 1;
    for (; j < rows.size(); ++j) {
      const float hi = rows[j]->y + rows[j]->height * kRangeEndShare;
      auto sep = std::find_if(row_separators.begin(), row_separators.end(),
                              [&](float s) { return lo < s && s < hi; });
      if (sep != row_separators.end()) {
        bottom = *sep;
        break;
      }
    }
    for (ColumnSeparator& separator : separators) {
      if (TextCrosses(rows, i, j, separator.x)) continue;
      if (separator.pieces.empty()) {
        if (bottom > top) separator.pieces.push_back(NewRuleLine(separator.x, top, 1, bottom - top));
      } else {
        FitPieces(area, separator, top, bottom, repair);
      }
    }
    top = bottom;
    i = j;
  }
}

}  // namespace

// The separators come from the text in nine steps:
//  1. each row's horizontal ranges that no text covers;
//  2. the ranges free in every row: the candidate column bands;
//  3. the row pairs that need a separator, and the bands that wrapped cell
//     texts add;
//  4. overlapping candidate bands shrink to their common part;
//  5. the positions of the area's drawn rules; rows and rules sorted;
//  6. one horizontal separator per row pair;
//  7. one column separator per band;
//  8. the column separators fitted range of rows by range of rows;
//  9. the fitted pieces back among the area's vertical rules, and the border
//     pointers set again.
void AddDataStructureSeparators(ElementList& rows, CMarkedArea& area) {
  const FloatRect& rect = area.rect;
  std::vector<CTextLine*> row_list = RowPointers(rows);

  std::vector<BandList> row_bands;
  row_bands.reserve(row_list.size());
  for (const CTextLine* row : row_list) row_bands.push_back(RowHorizontalBands(*row, rect));
  BandList candidates = BandsFreeInEveryRow(row_bands, rect);

  std::vector<RowPair> pairs;
  CollectPairsAndWrappedBands(row_list, row_bands, candidates, pairs);
  const BandList column_bands = MergeColumnBands(std::move(candidates));

  std::vector<float> column_positions = ExistingColumnPositions(area);
  std::vector<float> row_positions = ExistingRowPositions(area);
  std::sort(column_positions.begin(), column_positions.end());
  std::sort(row_positions.begin(), row_positions.end());
  SortElementsByY(rows);
  row_list = RowPointers(rows);
  SortRulesByY(area.horizontal_rules);
  SortRulesByX(area.vertical_rules);

  const std::vector<float> row_separators = AddRowSeparators(area, pairs, row_positions);
  std::vector<ColumnSeparator> separators =
      MakeColumnSeparators(area, column_bands, column_positions);
  BorderRepair repair;
  FitSeparatorsToRowRanges(area, row_list, row_separators, separators, repair);

  for (ColumnSeparator& separator : separators) {
    area.vertical_rules.splice(area.vertical_rules.end(), separator.pieces);
  }
  SortRulesByX(area.vertical_rules);
  repair.Apply(area);
}

std::unique_ptr<CLogicTable> BuildDataStructureGrid(ElementList& lines, CMarkedArea& area,
                                                    const CTextPage& page) {
  PruneDanglingRules(area);
  if (!lines.empty()) {
    MergeOverlappingRows(lines);
    MergeOverlappingRowCells(lines);
    SplitRowsAtCommonGaps(lines, page.measure);
    AddDataStructureSeparators(lines, area);
  }
  return BuildTableFromRules(area);
}

}  // namespace rezirezu::tables
