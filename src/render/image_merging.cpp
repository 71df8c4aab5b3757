#include "render/image_merging.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "model/image_order.h"
#include "model/logic_table.h"
#include "model/rect_coverage.h"
#include "model/rect_helpers.h"
#include "model/text_word.h"

namespace rezirezu::render {

using namespace nsPDFData;

namespace {

// A path no larger than this both ways draws nothing worth keeping.
constexpr float kTinyPathSize = 2.0f;
// A clipped drawing whose clip lies in a table to within this margin is
// the table's own shading.
constexpr float kTableClipMargin = 6.0f;
// Dense drawings: at least this many segments, at least this size both
// ways, and more segments than the square root of their area.
constexpr size_t kMinDenseSegments = 5;
constexpr float kMinDenseSide = 2.0f;
// A dense drawing's picture is this much wider and taller than its paths.
constexpr float kDensePictureGrowth = 2.0f;
// How far a filled path may stick out of an image region that absorbs it.
constexpr float kFilledPathMargin = 2.0f;
// An image region narrower or lower than this after clipping is dropped.
constexpr float kMinImageSide = 0.1f;
// A word colour channel above this (nine tenths of 255) counts as light.
constexpr double kLightTextLevel = 229.5;

using PathPtr = std::unique_ptr<CPathObject>;
using ImagePtr = std::unique_ptr<CPageImage>;

// Paths of one drawing, side by side.
struct ChildGroup {
  std::vector<PathPtr> paths;
  FloatRect rect;
};

// Drawings of one horizontal band.
struct BandGroup {
  std::vector<ChildGroup> children;
  FloatRect rect;
};

bool OverlapsVertically(const FloatRect& a, const FloatRect& b) {
  return IntersectRects(a, b).height > 0;
}

bool OverlapsHorizontally(const FloatRect& a, const FloatRect& b) {
  return IntersectRects(a, b).width > 0;
}

bool UnderImageArea(const FloatRect& rect, const CTextPage& page) {
  for (const CMarkedArea* area : page.image_areas) {
    if (area != nullptr && IsRectMostlyCovered(rect, area->rect)) return true;
  }
  return false;
}

// The clip lies in a table whose text is all dark: the drawing is the
// table's own shading, which the table carries itself.
bool InsideDarkTable(const FloatRect& clip, const CTextPage& page) {
  for (const CMarkedArea* area : page.tables_found) {
    if (area == nullptr) continue;
    const FloatRect& t = area->rect;
    const bool inside = t.x <= clip.x + kTableClipMargin && t.y <= clip.y + kTableClipMargin &&
                        clip.x + clip.width <= t.x + t.width + kTableClipMargin &&
                        clip.y + clip.height <= t.y + t.height + kTableClipMargin;
    if (inside && !TableAreaHasLightText(*area)) return true;
  }
  return false;
}

void ClipToPage(CPageImage& image, const CTextPage& page) {
  FloatRect& r = image.rect;
  if (r.x < 0) {
    r.width += r.x;
    r.x = 0;
  }
  if (r.y < 0) {
    r.height += r.y;
    r.y = 0;
  }
  r.width = std::min(r.width, page.width);
  r.height = std::min(r.height, page.height);
}

// Merges the regions of one band (sorted by x) that overlap horizontally
// and hands the results back to `out`.
void MergeBand(std::vector<ImagePtr>& band, std::list<ImagePtr>& out) {
  std::stable_sort(band.begin(), band.end(), [](const ImagePtr& a, const ImagePtr& b) {
    return CompareImageItems(a.get(), b.get());
  });
  ImagePtr current = std::move(band.front());
  for (size_t i = 1; i < band.size(); ++i) {
    ImagePtr& next = band[i];
    if (OverlapsHorizontally(current->rect, next->rect)) {
      current->rect = UnionRects(current->rect, next->rect);
      current->path_id = std::max(current->path_id, next->path_id);
      next.reset();
    } else {
      out.push_back(std::move(current));
      current = std::move(next);
    }
  }
  out.push_back(std::move(current));
}

// Joins groups (sorted by the key that `overlaps` does not test) while the
// next one overlaps the current one; `absorb` moves the next group's
// content into the current one.
template <class Group, class Overlaps, class Absorb>
void JoinOverlapping(std::vector<Group>& groups, Overlaps overlaps, Absorb absorb) {
  if (groups.empty()) return;
  std::vector<Group> joined;
  joined.reserve(groups.size());
  joined.push_back(std::move(groups.front()));
  for (size_t i = 1; i < groups.size(); ++i) {
    Group& current = joined.back();
    if (overlaps(current.rect, groups[i].rect)) {
      current.rect = UnionRects(current.rect, groups[i].rect);
      absorb(current, groups[i]);
    } else {
      joined.push_back(std::move(groups[i]));
    }
  }
  groups = std::move(joined);
}

size_t SegmentCount(const ChildGroup& group) {
  size_t n = 0;
  for (const PathPtr& path : group.paths) n += path->segments.size();
  return n;
}

bool IsDenseDrawing(const ChildGroup& group) {
  const size_t n = SegmentCount(group);
  const double w = group.rect.width;
  const double h = group.rect.height;
  if (n < kMinDenseSegments || !(w >= kMinDenseSide) || !(h >= kMinDenseSide)) return false;
  return static_cast<double>(n) > std::trunc(std::sqrt(w * h));
}

int32_t LeastPathId(const ChildGroup& group) {
  // Ids grow over the whole life of the program; any fixed start below
  // INT32_MAX would soon lie under every real id and sink the picture
  // beneath the page's other drawings.
  int32_t least = std::numeric_limits<int32_t>::max();
  for (const PathPtr& path : group.paths) least = std::min(least, path->path_id);
  return least;
}

// A dropped path goes to `keeper`, when there is one, for the next page.
void Drop(PathPtr path, pdf::PathObjectKeeper* keeper) {
  if (keeper != nullptr) keeper->Keep(std::move(path));
}

// Sorts a page's path objects out: dropped, turned into image regions, or
// grouped into bands of drawings.
std::vector<BandGroup> SortOutPaths(CTextPage& page, pdf::PathObjectKeeper* keeper) {
  std::vector<BandGroup> bands;
  std::vector<PathPtr> paths = std::move(page.path_objects);
  page.path_objects.clear();
  // A page of many small drawings would otherwise copy its bands into
  // fresh memory each time the list outgrows it.
  bands.reserve(paths.size());
  for (PathPtr& path : paths) {
    if (!path->visible ||
        (path->bounds.width <= kTinyPathSize && path->bounds.height <= kTinyPathSize)) {
      Drop(std::move(path), keeper);
      continue;
    }
    if (path->clipped) {
      if (UnderImageArea(path->clip_rect, page) || InsideDarkTable(path->clip_rect, page)) {
        Drop(std::move(path), keeper);
        continue;
      }
      auto image = std::make_unique<CPageImage>();
      image->rect = path->clip_rect;
      image->pixel_width = path->bounds.width;
      image->pixel_height = path->bounds.height;
      image->path_id = path->path_id;
      page.images.push_back(std::move(image));
      Drop(std::move(path), keeper);
      continue;
    }
    const FloatRect rect = path->bounds;
    ChildGroup child;
    child.rect = rect;
    child.paths.push_back(std::move(path));
    BandGroup band;
    band.rect = rect;
    band.children.push_back(std::move(child));
    bands.push_back(std::move(band));
  }
  return bands;
}

void JoinDrawings(std::vector<BandGroup>& bands) {
  std::stable_sort(bands.begin(), bands.end(),
                   [](const BandGroup& a, const BandGroup& b) { return a.rect.y < b.rect.y; });
  JoinOverlapping(bands, OverlapsVertically, [](BandGroup& into, BandGroup& from) {
    std::move(from.children.begin(), from.children.end(), std::back_inserter(into.children));
  });
  for (BandGroup& band : bands) {
    std::stable_sort(band.children.begin(), band.children.end(),
                     [](const ChildGroup& a, const ChildGroup& b) { return a.rect.x < b.rect.x; });
    JoinOverlapping(band.children, OverlapsHorizontally, [](ChildGroup& into, ChildGroup& from) {
      std::move(from.paths.begin(), from.paths.end(), std::back_inserter(into.paths));
    });
  }
}

// Dense drawings become pictures (or vanish under a user's image area).
void PictureDenseDrawings(std::vector<BandGroup>& bands, CTextPage& page,
                          pdf::PathObjectKeeper* keeper) {
  for (BandGroup& band : bands) {
    std::vector<ChildGroup> kept;
    for (ChildGroup& child : band.children) {
      if (!IsDenseDrawing(child)) {
        kept.push_back(std::move(child));
        continue;
      }
      if (!UnderImageArea(child.rect, page)) {
        auto image = std::make_unique<CPageImage>();
        image->rect = {child.rect.x, child.rect.y, child.rect.width + kDensePictureGrowth,
                       child.rect.height + kDensePictureGrowth};
        image->path_id = LeastPathId(child);
        page.images.push_back(std::move(image));
      }
      if (keeper != nullptr) keeper->Keep(child.paths);
    }
    band.children = std::move(kept);
  }
}

bool ComparePathsById(const PathPtr& a, const PathPtr& b) { return a->path_id < b->path_id; }

}  // namespace

bool CompareImageItems(const CPageImage* a, const CPageImage* b) { return a->rect.x < b->rect.x; }

void MergePageImages(CTextPage& page) {
  for (auto it = page.images.begin(); it != page.images.end();) {
    ClipToPage(**it, page);
    // Written so that a NaN size is dropped too.
    if (!((*it)->rect.width >= kMinImageSide) || !((*it)->rect.height >= kMinImageSide)) {
      it = page.images.erase(it);
    } else {
      ++it;
    }
  }
  if (!page.images.empty()) {
    page.images.sort([](const ImagePtr& a, const ImagePtr& b) { return a->rect.y < b->rect.y; });
    // Bands of regions whose heights overlap; x plays no part yet.
    std::vector<std::vector<ImagePtr>> bands;
    FloatRect band_rect;
    for (ImagePtr& image : page.images) {
      if (!bands.empty() && OverlapsVertically(band_rect, image->rect)) {
        band_rect = UnionRects(band_rect, image->rect);
      } else {
        band_rect = image->rect;
        bands.emplace_back();
      }
      bands.back().push_back(std::move(image));
    }
    page.images.clear();
    for (std::vector<ImagePtr>& band : bands) MergeBand(band, page.images);
  }
  page.images.sort([](const ImagePtr& a, const ImagePtr& b) {
    return ComparePageImagesByPathId(a.get(), b.get());
  });
}

void MergeImageRegions(CTextPage& page, pdf::PathObjectKeeper* keeper) {
  if (page.path_objects.empty()) {
    if (!page.images.empty()) MergePageImages(page);
    return;
  }
  const size_t paths = page.path_objects.size();
  std::vector<BandGroup> bands = SortOutPaths(page, keeper);
  JoinDrawings(bands);
  PictureDenseDrawings(bands, page, keeper);
  if (!page.images.empty()) MergePageImages(page);

  std::vector<PathPtr> kept;
  kept.reserve(paths);
  for (BandGroup& band : bands) {
    for (ChildGroup& child : band.children) {
      for (PathPtr& path : child.paths) {
        if (CPageImage* image = FindCoveringImage(page, *path)) {
          image->rect = UnionRects(image->rect, path->bounds);
          Drop(std::move(path), keeper);
        } else {
          kept.push_back(std::move(path));
        }
      }
    }
  }
  std::stable_sort(kept.begin(), kept.end(), ComparePathsById);
  for (PathPtr& path : kept) page.path_objects.push_back(std::move(path));

  if (page.images.size() > kMaxImageRegions) ReplaceWithPageImage(page);
}

CPageImage* FindCoveringImage(CTextPage& page, const CPathObject& path) {
  if (page.images.empty()) return nullptr;
  float m = kFilledPathMargin;
  if (!path.filled) m = path.segments.empty() ? 0.0f : path.segments.front()->line_width / 2;
  const FloatRect& p = path.bounds;
  for (const ImagePtr& image : page.images) {
    const FloatRect& r = image->rect;
    if (r.x - m <= p.x && r.y - m <= p.y && r.x + r.width + m >= p.x + p.width &&
        r.y + r.height + m >= p.y + p.height) {
      return image.get();
    }
  }
  return nullptr;
}

void ReplaceWithPageImage(CTextPage& page) {
  page.images.clear();
  page.path_objects.clear();
  auto image = std::make_unique<CPageImage>();
  image->rect = page.Rect();
  image->path_id = 1;
  page.images.push_back(std::move(image));
}

bool TableAreaHasLightText(const CMarkedArea& area) {
  if (!area.table) return false;
  for (const auto& cell : area.table->cells) {
    const auto* content = dynamic_cast<const CTextLine*>(cell->content.get());
    if (content == nullptr) continue;
    for (const ElementPtr& item : content->children) {
      const auto* line = dynamic_cast<const CTextLine*>(item.get());
      if (line == nullptr) continue;
      for (const ElementPtr& element : line->words) {
        const auto* word = dynamic_cast<const CTextWord*>(element.get());
        if (word != nullptr && word->colour.red > kLightTextLevel &&
            word->colour.green > kLightTextLevel && word->colour.blue > kLightTextLevel) {
          return true;
        }
      }
    }
  }
  return false;
}

}  // namespace rezirezu::render
