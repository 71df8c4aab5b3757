// The rows of a text-driven grid: block snapshots merged where they overlap
// and cut where every column has room between its lines.
#include <iterator>
#include <utility>
#include <vector>

#include "fonts/word_extents.h"
#include "layout/source_ranges.h"
#include "model/rect_helpers.h"
#include "tables/data_structure_grid.h"
#include "tables/table_detection_snapshots.h"

namespace rezirezu::tables {

using namespace nsPDFData;
using namespace rezirezu::fonts;
using namespace rezirezu::layout;

namespace {

// Free space this close to a row's top or bottom edge is the row's own
// margin, not a gap between table rows.
constexpr float kRowEdgeMargin = 4.0f;
// Lines further apart than this have a gap of their own between them;
// closer ones get a thin gap at the middle.
constexpr float kWideGap = 2.0f;
// The thin gap drawn between close or overlapping lines.
constexpr float kThinGapHeight = 2.0f;
// Overlapping line boxes still hold two rows when their text heights,
// scaled by this, fit in their common extent.
constexpr float kOverlapTextShare = 0.8f;

FloatRect VerticalBand(float from, float to) { return {0, from, 0, to - from}; }

// True when M was written right after L in the content stream.
bool FollowsInSource(const CTextLine& l, const CTextLine& m) {
  const SourceRange a = GetLineSourceRange(l);
  const SourceRange b = GetLineSourceRange(m);
  return !a.Empty() && !b.Empty() && a.largest + 1 == b.smallest;
}

// The free vertical ranges of one column of a row.
BandList ColumnGaps(const CTextLine& column, const FloatRect& row, const MeasureTextProc& measure,
                    bool keep_source_runs) {
  BandList bands;
  std::vector<const CTextLine*> lines;
  for (const ElementPtr& item : column.children) {
    if (const CTextLine* line = AsLineElement(item)) lines.push_back(line);
  }
  if (lines.empty()) return bands;
  const float row_bottom = row.y + row.height;
  if (lines.front()->y > row.y + kRowEdgeMargin) {
    bands.push_back(VerticalBand(row.y + kRowEdgeMargin, lines.front()->y));
  }
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    const CTextLine& l = *lines[i];
    const CTextLine& m = *lines[i + 1];
    if (keep_source_runs && FollowsInSource(l, m)) continue;
    const float overlap = IntersectRects(m.Rect(), l.Rect()).height;
    if (overlap < -kWideGap) {
      bands.push_back(VerticalBand(l.Bottom(), m.y));
    } else if (overlap < 0) {
      const float start = (l.Bottom() + m.y) / 2 - kThinGapHeight / 2;
      bands.push_back({0, start, 0, kThinGapHeight});
    } else {
      const float hl = GetLineTextHeight(l, measure);
      const float hm = GetLineTextHeight(m, measure);
      if ((hl + hm) * kOverlapTextShare < m.Bottom() - l.y) {
        const float start = (m.y + l.Bottom()) / 2 - kThinGapHeight / 2;
        bands.push_back({0, start, 0, kThinGapHeight});
      }
    }
  }
  if (lines.back()->Bottom() < row_bottom - kRowEdgeMargin) {
    bands.push_back(VerticalBand(lines.back()->Bottom(), row_bottom - kRowEdgeMargin));
  }
  return bands;
}

// The gaps every column of the row has in common; none when a column has
// no gap at all.
BandList CommonGaps(const CTextLine& row, const MeasureTextProc& measure, bool keep_source_runs) {
  BandList common;
  bool first = true;
  for (const ElementPtr& child : row.children) {
    const CTextLine* column = AsLineElement(child);
    if (column == nullptr) continue;
    BandList bands = ColumnGaps(*column, row.Rect(), measure, keep_source_runs);
    if (bands.empty()) return {};
    if (first) {
      common = std::move(bands);
      first = false;
    } else {
      IntersectBandsByHeight(common, bands);
      if (common.empty()) return {};
    }
  }
  return common;
}

// Moves the lines of the row's columns whose centre lies above y into a new
// block; null when none does.
std::unique_ptr<CTextLineCopy> TakeRowPartAbove(CTextLine& row, float y) {
  auto part = NewSnapshot(TEXT_ITEM_BLOCK);
  for (ElementPtr& child : row.children) {
    CTextLine* column = AsLineElement(child);
    if (column == nullptr) continue;
    std::unique_ptr<CTextLineCopy> part_column;
    while (!column->children.empty()) {
      const CTextBase& line = *column->children.front();
      if (!(line.y + line.height / 2 < y)) break;
      if (!part_column) part_column = NewSnapshot(TEXT_ITEM_COLUMN, column->source_line_id);
      part_column->children.splice(part_column->children.end(), column->children,
                                   column->children.begin());
    }
    if (part_column) part->children.push_back(ElementPtr(std::move(part_column)));
  }
  if (part->children.empty()) return nullptr;
  ComputeElementBounds(part.get());
  return part;
}

}  // namespace

void MergeOverlappingRows(ElementList& rows) {
  SortElementsByY(rows);
  if (rows.empty()) return;
  auto current = rows.begin();
  for (auto it = std::next(current); it != rows.end();) {
    CTextLine* r = AsLineElement(*current);
    CTextLine* n = AsLineElement(*it);
    if (r != nullptr && n != nullptr && IntersectRects(n->Rect(), r->Rect()).height > 0) {
      r->children.splice(r->children.end(), n->children);
      r->SetRect(UnionRects(n->Rect(), r->Rect()));
      it = rows.erase(it);
    } else {
      current = it;
      ++it;
    }
  }
}

void MergeOverlappingRowCells(ElementList& rows) {
  for (ElementPtr& entry : rows) {
    CTextLine* row = AsLineElement(entry);
    if (row == nullptr || row->children.empty()) continue;
    SortElementsByX(row->children);
    auto current = row->children.begin();
    for (auto it = std::next(current); it != row->children.end();) {
      CTextLine* k = AsLineElement(*current);
      CTextLine* n = AsLineElement(*it);
      const bool overlaps =
          k != nullptr && n != nullptr && IntersectRects(n->Rect(), k->Rect()).width > 0;
      if (overlaps) {
        k->children.splice(k->children.end(), n->children);
        k->SetRect(UnionRects(n->Rect(), k->Rect()));
        it = row->children.erase(it);
      }
      if (k != nullptr) SortElementsByY(k->children);
      if (!overlaps) {
        current = it;
        ++it;
      }
    }
    ComputeElementBounds(row);
  }
}

void SplitRowsAtGaps(ElementList& rows, const MeasureTextProc& measure, bool keep_source_runs) {
  std::vector<ElementPtr> taken;
  taken.reserve(rows.size());
  for (ElementPtr& row : rows) taken.push_back(std::move(row));
  rows.clear();

  for (ElementPtr& entry : taken) {
    CTextLine* row = AsLineElement(entry);
    if (row == nullptr || row->children.empty()) continue;  // holds no text
    if (row->children.size() == 1) {
      rows.push_back(std::move(entry));
      continue;
    }
    const BandList gaps = CommonGaps(*row, measure, keep_source_runs);
    if (gaps.empty()) {
      rows.push_back(std::move(entry));
      continue;
    }
    for (const FloatRect& gap : gaps) {
      if (auto part = TakeRowPartAbove(*row, gap.y + gap.height / 2)) {
        rows.push_back(ElementPtr(std::move(part)));
      }
    }
    for (auto it = row->children.begin(); it != row->children.end();) {
      const CTextLine* column = AsLineElement(*it);
      if (column != nullptr && column->children.empty()) {
        it = row->children.erase(it);
      } else {
        ++it;
      }
    }
    if (row->children.empty()) continue;
    ComputeElementBounds(row);
    rows.push_back(std::move(entry));
  }
}

void SplitRowsAtCommonGaps(ElementList& rows, const MeasureTextProc& measure) {
  SplitRowsAtGaps(rows, measure, true);
}

float GetFirstLineHeight(const CTextLine& element) {
  for (const ElementPtr& child : element.children) {
    const CTextLine* column = AsLineElement(child);
    if (column != nullptr && !column->children.empty()) return column->children.front()->height;
  }
  return element.height;
}

}  // namespace rezirezu::tables
