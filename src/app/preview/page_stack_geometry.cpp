/*
 * Lays out the pages as one vertical stack from their point sizes, their rotations and the zoom.
 * Widest page and stack height are cached by UpdateExtent and must be refreshed after zoom or
 * rotation changes. All other positions are recomputed on each call by summing the pages above.
 * The public scroll offsets tie stack pixels to view pixels. ViewToPage and PageToView move
 * between those and a page's own unturned points.
 */
#include "preview/page_stack_geometry.h"

#include <algorithm>
#include <cmath>

namespace rezirezu::app {

PageStackGeometry::PageStackGeometry(std::vector<PagePoint> page_sizes,
                                     std::function<int32_t(int32_t)> rotation)
    : sizes_(std::move(page_sizes)), rotation_(std::move(rotation)) {
  // The extent starts at kDefaultZoom, since zoom_ is initialised before this call.
  UpdateExtent();
}

int32_t PageStackGeometry::Rotation(int32_t page) const {
  return rotation_ ? rotation_(page) : 0;
}

PagePoint PageStackGeometry::PageSize(int32_t page) const {
  // An out-of-range page has zero size, so it adds nothing to widths, heights or the fit zoom.
  if (page < 1 || page > PageCount()) return {};
  return sizes_[static_cast<std::size_t>(page - 1)];
}

PagePoint PageStackGeometry::TurnedSize(int32_t page) const {
  const PagePoint size = PageSize(page);
  const int32_t rotation = Rotation(page);
  // Quarter turns swap width and height; 0 and 180 keep them.
  if (rotation == 90 || rotation == 270) return {size.y, size.x};
  return size;
}

void PageStackGeometry::SetZoom(float zoom) {
  zoom_ = zoom;
  UpdateExtent();
}

void PageStackGeometry::UpdateExtent() {
  widest_ = 0;
  stack_height_ = 0;
  for (int32_t page = 1; page <= PageCount(); ++page) {
    widest_ = std::max(widest_, PageWidthPixels(page));
    stack_height_ += PageHeightPixels(page) + kPageGap;
  }
  // The loop adds a gap after every page, so the last one is taken back. For example, pages 100
  // and 200 pixels high make 100 + 10 + 200 = 310.
  if (PageCount() > 0) stack_height_ -= kPageGap;
}

float PageStackGeometry::PageTop(int32_t page) const {
  float top = 0;
  // Sums heights and gaps of the pages above. A page beyond the count gets the whole stack height
  // plus one gap.
  for (int32_t above = 1; above < page && above <= PageCount(); ++above) {
    top += PageHeightPixels(above) + kPageGap;
  }
  return top;
}

float PageStackGeometry::PageWidthPixels(int32_t page) const {
  return Scale() * TurnedSize(page).x;
}

float PageStackGeometry::PageHeightPixels(int32_t page) const {
  return Scale() * TurnedSize(page).y;
}

int32_t PageStackGeometry::CenterOffset(int32_t page) const {
  // Truncated to whole pixels. For example, widest 600 and page 401 give 99.5, which becomes 99.
  return static_cast<int32_t>(std::max(0.0f, (widest_ - PageWidthPixels(page)) / 2));
}

float PageStackGeometry::ScrollXShowing(int32_t page, float view_width) const {
  if (page < 1 || page > PageCount()) return 0;
  const float left = static_cast<float>(CenterOffset(page));
  const float width = PageWidthPixels(page);
  // For example, left 100, width 400 and view 600 give 100 + (400 - 600) / 2 = 0, so the page sits
  // in the view's middle.
  return width < view_width ? left + (width - view_width) / 2 : left;
}

float PageStackGeometry::FitWidthZoom(float view_width) const {
  float widest_points = 0;
  for (int32_t page = 1; page <= PageCount(); ++page) {
    widest_points = std::max(widest_points, TurnedSize(page).x);
  }
  // A document of empty pages has nothing to fit; a narrow strip would
  // otherwise ask for a zoom whose bitmaps no memory holds.
  if (!(widest_points > 0) || !(view_width > 0)) return kDefaultZoom;
  // The widest turned width in points maps to view_width pixels. For example, a 600-pixel view and
  // a 612-point page give 600 / 612 * 72 ≈ 70.6.
  return std::clamp(view_width / widest_points * kPointsPerInch, kMinZoom, kMaxZoom);
}

int32_t PageStackGeometry::CurrentPage(float view_height) const {
  const float middle = scroll_y + view_height / 2;
  float top = 0;
  // The last page is never tested; any middle not inside an earlier band falls through to it. A
  // middle exactly on a band edge also falls through to the next band.
  for (int32_t page = 1; page < PageCount(); ++page) {
    const float band = PageHeightPixels(page) + kPageGap;
    if (top < middle && middle < top + band) return page;
    top += band;
  }
  return PageCount();
}

float PageStackGeometry::PageTopInPoints(int32_t page, float previous_zoom, float offset) const {
  float top = 0;
  // The pixel gap expressed in points at the current zoom, to match the point heights summed
  // below.
  const float gap_points = kPageGap * kPointsPerInch / zoom_;
  for (int32_t above = 1; above < page && above <= PageCount(); ++above) {
    top += TurnedSize(above).y + gap_points;
  }
  // A non-negative offset is already in points and is added as it is.
  if (offset >= 0) return top + offset;
  // Pixels at the previous zoom, as points: the same place on the page.
  // (Taking them as pixels at the new zoom would move the view a little
  // further at every zoom step, until another page is on top.)
  return top + (previous_zoom > 0 ? offset * kPointsPerInch / previous_zoom : 0.0f);
}

int32_t PageStackGeometry::PageFromPoint(float x, float y) const {
  const float stack_y = y + scroll_y;
  float top = 0;
  for (int32_t page = 1; page <= PageCount(); ++page) {
    const float height = PageHeightPixels(page);
    // Pages ending above the point are skipped together with their gap.
    if (stack_y > top + height) {
      top += height + kPageGap;
      continue;
    }
    // The point lies in the gap above this page.
    if (stack_y < top) return 0;
    // x is checked against the page's span only when scroll_x is negative, with the bounds shifted
    // by -scroll_x.
    if (scroll_x < 0 && !(-scroll_x < x && x < PageWidthPixels(page) - scroll_x)) return 0;
    return page;
  }
  return 0;
}

PagePoint PageStackGeometry::ViewToPage(float x, float y, int32_t page) const {
  const PagePoint turned = TurnedSize(page);
  const float to_points = kPointsPerInch / zoom_;
  // u and v are points in the turned page, measured from its top-left corner.
  const float u = (x - static_cast<float>(CenterOffset(page)) + scroll_x) * to_points;
  const float v = (y + scroll_y - PageTop(page)) * to_points;
  switch (Rotation(page)) {
    // Undoes the counter-clockwise turn, mapping turned coordinates back to the unturned page.
    case 90: return {turned.y - v, u};
    case 180: return {turned.x - u, turned.y - v};
    case 270: return {v, turned.x - u};
    default: return {u, v};
  }
}

ViewPoint PageStackGeometry::PageToView(PagePoint point, int32_t page) const {
  const PagePoint turned = TurnedSize(page);
  float u = point.x;
  float v = point.y;
  switch (Rotation(page)) {
    // The same three mappings as in ViewToPage, run the other way.
    case 90: u = point.y; v = turned.y - point.x; break;
    case 180: u = turned.x - point.x; v = turned.y - point.y; break;
    case 270: u = turned.x - point.y; v = point.x; break;
    default: break;
  }
  const float x = u * Scale() - scroll_x;
  const float y = PageTop(page) + v * Scale() - scroll_y;
  // Each coordinate is truncated toward zero before the whole-pixel centre offset is added.
  return {static_cast<int32_t>(x) + CenterOffset(page), static_cast<int32_t>(y)};
}

}  // namespace rezirezu::app
