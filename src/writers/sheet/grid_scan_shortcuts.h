#pragma once
// Shortcuts that keep the scans of a page with tens of thousands of pieces
// from taking minutes. Each only skips cells that the full test would turn
// down, so the grid is the same either way.
//
// Extents (heights or widths) are bounded by the largest one; a margin
// covers the rounding of the sums of floats compared against them.
#include <algorithm>
#include <cmath>
#include <vector>

#include "writers/sheet/sheet_table.h"

namespace rezirezu::sheet {

inline float Margin(float value) { return 1.0f + std::fabs(value) * 1e-5f; }

inline float Right(const CSortCell& cell) { return cell.rect.x + cell.rect.width; }

inline float LargestExtent(const std::vector<CSortCell>& cells, bool heights) {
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
inline bool NoneStartsBefore(float key, float largest_extent, float limit) {
  if (!std::isfinite(key) || !std::isfinite(largest_extent)) return false;
  const float earliest_start = key - largest_extent;
  return earliest_start - Margin(earliest_start) >= limit;
}

}  // namespace rezirezu::sheet
