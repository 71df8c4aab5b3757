#include "tables/cell_filling_cleanup.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <utility>

#include "model/marked_area.h"
#include "model/rect_helpers.h"
#include "model/text_word.h"
#include "tables/table_detection_snapshots.h"

namespace rezirezu::tables {

using namespace nsPDFData;

namespace {

// Source line ids cell filling writes into words.
constexpr int32_t kTakenWordId = -1;
constexpr int32_t kDroppedWordId = -2;
// An interval end this close to a segment end reaches it.
constexpr float kTrimTolerance = 0.1f;

// Removes taken and dropped words below the container; true when any word
// went. Containers that lost everything are deleted.
bool PruneTableWords(CTextLine& container) {
  bool lost = false;
  for (auto it = container.words.begin(); it != container.words.end();) {
    const auto* word = dynamic_cast<const CTextWord*>(it->get());
    if (word != nullptr && word->source_line_id == kTakenWordId) {
      // The cell's content owns the word now; the page only lets go.
      (void)it->release();
      it = container.words.erase(it);
      lost = true;
    } else if (word != nullptr && word->source_line_id == kDroppedWordId) {
      it = container.words.erase(it);
      lost = true;
    } else {
      ++it;
    }
  }
  for (auto it = container.children.begin(); it != container.children.end();) {
    CTextLine* child = AsLineElement(*it);
    if (child != nullptr && PruneTableWords(*child)) {
      lost = true;
      if (child->words.empty() && child->children.empty()) {
        it = container.children.erase(it);
        continue;
      }
    }
    ++it;
  }
  return lost;
}

// Pointers into the segment: the coordinate along its direction of its
// lower and its upper end.
struct SegmentEnds {
  float* lower;
  float* upper;
};

SegmentEnds EndsAlong(CPathSegment& s) {
  const bool horizontal = s.horizontal != 0;
  float* a = horizontal ? &s.start_x : &s.start_y;
  float* b = horizontal ? &s.end_x : &s.end_y;
  return *a <= *b ? SegmentEnds{a, b} : SegmentEnds{b, a};
}

// A straight segment keeps its control points on its start point.
void StraightenControls(CPathSegment& s) {
  s.control1_x = s.control2_x = s.start_x;
  s.control1_y = s.control2_y = s.start_y;
}

// Sets the extent of the segment's bounds along its direction.
void SetBoundsAlong(CPathSegment& s, float from, float to) {
  if (s.horizontal) {
    s.bounds.x = from;
    s.bounds.width = to - from;
  } else {
    s.bounds.y = from;
    s.bounds.height = to - from;
  }
}

}  // namespace

namespace {

template <class Visit>
void PruneBlocks(ElementList& line_copies, ElementList& blocks, Visit visit) {
  line_copies.clear();
  for (auto it = blocks.begin(); it != blocks.end();) {
    CTextLine* block = visit(**it) ? AsLineElement(*it) : nullptr;
    if (block != nullptr && PruneTableWords(*block)) {
      if (block->words.empty() && block->children.empty()) {
        it = blocks.erase(it);
        continue;
      }
      ComputeElementBounds(block);
    }
    ++it;
  }
}

}  // namespace

void RemoveTableTextFromPage(ElementList& line_copies, ElementList& blocks) {
  PruneBlocks(line_copies, blocks, [](const CTextBase&) { return true; });
}

void RemoveTableTextFromPage(ElementList& line_copies, ElementList& blocks,
                             const FloatRect& area) {
  PruneBlocks(line_copies, blocks, [&](const CTextBase& block) {
    const FloatRect overlap = IntersectRects(block.Rect(), area);
    return overlap.width >= 0 && overlap.height >= 0;
  });
}

bool TrimUsedSegment(CPathSegment& segment, const CPathObject& path,
                     std::vector<std::unique_ptr<CPathObject>>& new_paths) {
  auto& intervals = segment.covered_intervals;
  if (intervals.empty()) return true;
  const bool horizontal = segment.horizontal != 0;
  const float start = horizontal ? segment.bounds.x : segment.bounds.y;
  const float end = start + (horizontal ? segment.bounds.width : segment.bounds.height);
  // An interval reaching past the segment is cut to it, so that no piece
  // runs beyond what was drawn.
  const float a = std::clamp(intervals.front().first, start, end);
  const float b = std::clamp(intervals.front().second, a, end);
  const bool reaches_start = std::fabs(a - start) <= kTrimTolerance;
  const bool reaches_end = std::fabs(b - end) <= kTrimTolerance;

  if (reaches_start && reaches_end) return false;
  if (reaches_start) {
    *EndsAlong(segment).lower = b;
    StraightenControls(segment);
    SetBoundsAlong(segment, b, end);
    intervals.pop_front();
    return true;
  }
  if (reaches_end) {
    *EndsAlong(segment).upper = a;
    StraightenControls(segment);
    SetBoundsAlong(segment, start, a);
    intervals.clear();
    return true;
  }
  // Covered in the middle: the piece before the table becomes a path of its
  // own, the segment keeps the piece after it.
  std::unique_ptr<CPathSegment> before = segment.Clone();
  *EndsAlong(*before).upper = a;
  StraightenControls(*before);
  SetBoundsAlong(*before, start, a);
  auto piece_path = std::make_unique<CPathObject>();
  piece_path->bounds = before->bounds;
  piece_path->filled = false;
  piece_path->fill_colour.alpha = 0;
  piece_path->path_id = path.path_id;
  piece_path->node_index = path.node_index;
  piece_path->transform = path.transform;
  piece_path->segments.push_back(std::move(before));
  new_paths.push_back(std::move(piece_path));

  *EndsAlong(segment).lower = b;
  StraightenControls(segment);
  SetBoundsAlong(segment, b, end);
  intervals.pop_front();
  return true;
}

void RecomputePathBounds(CPathObject& path) {
  if (path.segments.empty()) return;
  FloatRect bounds = path.segments.front()->bounds;
  for (size_t i = 1; i < path.segments.size(); ++i) {
    bounds = UnionRects(bounds, path.segments[i]->bounds);
  }
  path.bounds = bounds;
}

void RemoveUsedRuleLines(CTextPage& page, CaptureState& capture_state) {
  std::vector<std::unique_ptr<CPathObject>> kept;
  std::vector<std::unique_ptr<CPathObject>> new_paths;
  std::unordered_set<const CPathSegment*> freed;
  kept.reserve(page.path_objects.size());

  for (std::unique_ptr<CPathObject>& path : page.path_objects) {
    if (path->decoration) {
      capture_state.AddExcludedPath(path->bounds, path->path_id);
      for (const auto& segment : path->segments) freed.insert(segment.get());
      continue;  // freed with the old vector
    }
    bool touched = false;
    std::vector<std::unique_ptr<CPathSegment>> segments;
    segments.reserve(path->segments.size());
    for (std::unique_ptr<CPathSegment>& segment : path->segments) {
      bool keep = segment->inside_table == 0;
      if (!keep || !segment->covered_intervals.empty()) {
        if (!touched) capture_state.AddExcludedPath(path->bounds, path->path_id);
        touched = true;
      }
      while (keep && !segment->covered_intervals.empty()) {
        keep = TrimUsedSegment(*segment, *path, new_paths);
      }
      if (keep) {
        segments.push_back(std::move(segment));
      } else {
        freed.insert(segment.get());
      }
    }
    path->segments = std::move(segments);
    if (touched) {
      if (path->segments.empty()) continue;  // nothing of it is drawn any more
      RecomputePathBounds(*path);
    }
    kept.push_back(std::move(path));
  }
  for (auto& piece : new_paths) kept.push_back(std::move(piece));

  // Rules that survive may have absorbed pieces that did not; they must not
  // keep pointing at freed segments.
  if (!freed.empty()) {
    for (const auto& path : kept) {
      for (const auto& segment : path->segments) {
        auto& absorbed = segment->absorbed_lines;
        absorbed.erase(std::remove_if(absorbed.begin(), absorbed.end(),
                                      [&](const CPathSegment* p) { return freed.count(p) != 0; }),
                       absorbed.end());
      }
    }
  }
  page.path_objects = std::move(kept);  // frees what was not kept
  page.horizontal_rules.clear();
  page.vertical_rules.clear();
  page.rule_lines_extracted = false;
  for (CMarkedArea* area : page.tables_found) {
    if (area == nullptr) continue;
    area->touching_horizontal.clear();
    area->touching_vertical.clear();
  }
}

}  // namespace rezirezu::tables
