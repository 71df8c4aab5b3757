/*
 * Keeps the per-page lists that capture steps share: excluded table-border paths, glyphs hidden by
 * the clip, painted areas and bold text nodes. Both lookups depend on order, so they can stop
 * early: IsPathExcluded needs SortExcludedPaths first, and IsGlyphClipped needs glyphs recorded in
 * ascending node and item order.
 */
#include "model/capture_state.h"

#include <algorithm>

#include "model/rect_coverage.h"

namespace nsPDFData {

void CaptureState::Clear() {
  excluded_paths.clear();
  clipped_glyphs.clear();
  painted_areas.clear();
  bold_text_nodes.clear();
}

void CaptureState::AddExcludedPath(const FloatRect& rect, int32_t path_id) {
  for (const ExcludedPath& path : excluded_paths) {
    // A duplicate id is ignored, so the first rectangle given for it stays.
    if (path.path_id == path_id) return;
  }
  excluded_paths.push_back({path_id, rect});
}

void CaptureState::SortExcludedPaths() {
  std::stable_sort(excluded_paths.begin(), excluded_paths.end(),
                   [](const ExcludedPath& a, const ExcludedPath& b) {
                     return a.path_id < b.path_id;
                   });
}

bool CaptureState::IsPathExcluded(int32_t path_id) const {
  for (const ExcludedPath& path : excluded_paths) {
    if (path.path_id == path_id) return true;
    // It stops at the first larger id, which is why the list must be sorted first.
    if (path.path_id > path_id) return false;
  }
  return false;
}

void CaptureState::RecordClippedGlyph(int32_t node_index, uint16_t glyph_item) {
  // Consecutive reports for the same node share one entry; a report after another node has been
  // seen opens a new entry.
  if (!clipped_glyphs.empty() && clipped_glyphs.back().node_index == node_index) {
    clipped_glyphs.back().glyph_items.push_back(glyph_item);
  } else {
    clipped_glyphs.push_back({node_index, {glyph_item}});
  }
}

bool CaptureState::IsGlyphClipped(int32_t node_index, uint16_t glyph_item) const {
  for (const ClippedGlyphs& entry : clipped_glyphs) {
    if (entry.node_index > node_index) return false;
    if (entry.node_index != node_index) continue;
    for (uint16_t item : entry.glyph_items) {
      if (item == glyph_item) return true;
      if (item > glyph_item) break;
    }
  }
  return false;
}

void CaptureState::AddPaintedArea(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  painted_areas.push_back({x0, y0, x1, y1});
}

bool CaptureState::OverlapsPaintedArea(int32_t x0, int32_t y0, int32_t x1,
                                       int32_t y1) const {
  const IntRect probe{x0, y0, x1, y1};
  return std::any_of(painted_areas.begin(), painted_areas.end(),
                     [&](const IntRect& area) { return IntRectsOverlap(probe, area); });
}

}  // namespace nsPDFData
