#include "tables/cell_filling_fill_map.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace rezirezu::tables {

using namespace nsPDFData;

namespace {

// Colours whose components all differ by less than this are one colour.
constexpr double kSameColour = 1e-10;
// The largest map, in units: an A0 sheet (about 2,400 x 3,400 points) fits
// with room to spare at 32 MB. A page size beyond it comes from a damaged
// or hostile file; such a page gets no cell shading rather than a map that
// could exhaust memory.
constexpr int64_t kMaxFillMapUnits = int64_t{1} << 24;

// A page side as map units: the side truncated to a whole number + 1, or -1
// when the side is not a usable number.
int64_t MapSide(float side) {
  if (!std::isfinite(side) || side < 0 || side > static_cast<float>(kMaxFillMapUnits)) return -1;
  return static_cast<int64_t>(side) + 1;
}

// A rectangle edge truncated to a whole unit; non-finite values give none.
bool TruncateUnit(float value, int64_t& out) {
  if (!std::isfinite(value)) return false;
  const double clamped = std::clamp(static_cast<double>(value), -1e12, 1e12);
  out = static_cast<int64_t>(clamped);
  return true;
}

void Paint(FillMap& map, const FloatRect& rect, uint16_t number) {
  int64_t x = 0, y = 0, run = 0, rows = 0;
  if (!TruncateUnit(rect.x, x) || !TruncateUnit(rect.y, y) || !TruncateUnit(rect.width, run) ||
      !TruncateUnit(rect.height, rows)) {
    return;
  }
  // The start is clamped onto the map and the extent cut back to its far
  // edge; the rectangle's own extent is kept from the clamped start.
  const int64_t x0 = std::clamp<int64_t>(x, 0, map.width);
  const int64_t y0 = std::clamp<int64_t>(y, 0, map.height);
  run = std::min<int64_t>(run, map.width - x0);
  rows = std::min<int64_t>(rows, map.height - y0);
  if (run <= 0 || rows <= 0) return;
  for (int64_t row = y0; row < y0 + rows; ++row) {
    uint16_t* begin = map.numbers.get() + row * map.width + x0;
    std::fill(begin, begin + run, number);
  }
}

}  // namespace

bool ComparePathObjectsById(const CPathObject* a, const CPathObject* b) {
  return a->path_id < b->path_id;
}

uint16_t FindFillColour(std::vector<RgbaColor>& colours, const RgbaColor& colour) {
  for (size_t i = 0; i < colours.size(); ++i) {
    const RgbaColor& c = colours[i];
    if (std::fabs(c.red - colour.red) < kSameColour &&
        std::fabs(c.green - colour.green) < kSameColour &&
        std::fabs(c.blue - colour.blue) < kSameColour &&
        std::fabs(c.alpha - colour.alpha) < kSameColour) {
      return static_cast<uint16_t>(i + 1);
    }
  }
  if (colours.size() + 1 >= FillMap::kMixedFill) return FillMap::kMixedFill;
  colours.push_back(colour);
  return static_cast<uint16_t>(colours.size());
}

std::unique_ptr<FillMap> BuildFillMap(std::vector<CPathObject*>& rectangle_candidates,
                                      float page_width, float page_height) {
  if (rectangle_candidates.empty()) return nullptr;
  const int64_t width = MapSide(page_width);
  const int64_t height = MapSide(page_height);
  if (width <= 0 || height <= 0 || width * height > kMaxFillMapUnits) return nullptr;

  auto map = std::make_unique<FillMap>();
  map->width = static_cast<int32_t>(width);
  map->height = static_cast<int32_t>(height);
  static_assert(FillMap::kNoFill == 0, "the map starts as zeroed memory");
  map->numbers.reset(static_cast<uint16_t*>(std::calloc(static_cast<size_t>(width * height),
                                                         sizeof(uint16_t))));
  if (!map->numbers) return nullptr;

  // Later-drawn fills paint over earlier ones, as on the page.
  std::stable_sort(rectangle_candidates.begin(), rectangle_candidates.end(),
                   ComparePathObjectsById);
  for (CPathObject* path : rectangle_candidates) {
    Paint(*map, path->bounds, FindFillColour(map->colours, path->fill_colour));
    if (path->bounds.height > map->tallest_candidate) map->tallest_candidate = path->bounds.height;
  }
  // The cells walk the candidates top to bottom.
  std::stable_sort(rectangle_candidates.begin(), rectangle_candidates.end(),
                   [](const CPathObject* a, const CPathObject* b) { return a->bounds.y < b->bounds.y; });
  return map;
}

}  // namespace rezirezu::tables
