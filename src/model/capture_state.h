#pragma once
// Facts about the page being captured that the display-list replay, the
// capture devices and word building hand to one another.
#include <cstdint>
#include <vector>

#include "base/float_rect.h"

namespace nsPDFData {

struct ExcludedPath {
  int32_t path_id = 0;
  FloatRect rect;
};

// Glyph items of one text command that the clip hid, ascending.
struct ClippedGlyphs {
  int32_t node_index = 0;
  std::vector<uint16_t> glyph_items;

  friend bool operator==(const ClippedGlyphs&, const ClippedGlyphs&) = default;
};

// An integer rectangle by two corners.
struct IntRect {
  int32_t x0 = 0;
  int32_t y0 = 0;
  int32_t x1 = 0;
  int32_t y1 = 0;

  friend bool operator==(const IntRect&, const IntRect&) = default;
};

// One per page extractor rather than per process, so that the conversion
// worker, a table-detection worker and the preview can each capture a page
// without sharing lists. Only one thread uses an instance at a time.
class CaptureState {
 public:
  // Empties every list (a new page starts clean).
  void Clear();

  // Table borders consumed by table detection, skipped when the page is
  // rendered again. A known id is not added twice.
  void AddExcludedPath(const FloatRect& rect, int32_t path_id);
  // Ascending path id, stable. Needed before IsPathExcluded.
  void SortExcludedPaths();
  // Walks the sorted list and stops at the first greater id.
  bool IsPathExcluded(int32_t path_id) const;

  // Reports a glyph of the text command at node_index (the replay's current
  // node) that the clip hides.
  void RecordClippedGlyph(int32_t node_index, uint16_t glyph_item);
  bool IsGlyphClipped(int32_t node_index, uint16_t glyph_item) const;

  void AddPaintedArea(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
  bool OverlapsPaintedArea(int32_t x0, int32_t y0, int32_t x1, int32_t y1) const;

  std::vector<ExcludedPath> excluded_paths;
  std::vector<ClippedGlyphs> clipped_glyphs;  // ascending node index
  std::vector<IntRect> painted_areas;
  // Node indices of text commands drawn bold by fill-then-stroke.
  std::vector<int32_t> bold_text_nodes;
};

}  // namespace nsPDFData
