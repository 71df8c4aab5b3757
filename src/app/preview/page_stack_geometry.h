#pragma once
// Where the pages of a document stand in the preview: one vertical stack,
// page 1 on top, 10 pixels between pages, each page turned by its rotation
// and centred within the widest page; and the conversions between the
// viewer's pixels and a page's own points. Plain arithmetic, no widgets.
//
// Zoom z is in pixels per inch: at z one point is z / 72 pixels, and 72
// shows a page at its size. Rotations are counter-clockwise on screen: at 90
// degrees a page's top edge lies along the left side.
#include <cstdint>
#include <functional>
#include <vector>

namespace rezirezu::app {

inline constexpr float kMinZoom = 36.0f;
inline constexpr float kMaxZoom = 640.0f;
inline constexpr float kDefaultZoom = 72.0f;
inline constexpr float kZoomStep = 12.0f;   // one sixth of 100 %
inline constexpr float kPageGap = 10.0f;    // pixels between neighbouring pages
inline constexpr float kPointsPerInch = 72.0f;

struct PagePoint {
  float x = 0;
  float y = 0;
};

struct ViewPoint {
  int32_t x = 0;
  int32_t y = 0;
};

class PageStackGeometry {
 public:
  // `page_sizes`: each page's unturned width and height in points.
  // `rotation` gives a page's rotation (0, 90, 180 or 270) by page number.
  PageStackGeometry(std::vector<PagePoint> page_sizes, std::function<int32_t(int32_t)> rotation);

  int32_t PageCount() const { return static_cast<int32_t>(sizes_.size()); }
  int32_t Rotation(int32_t page) const;
  // Width and height of page n (from 1) in points, turned by its rotation.
  PagePoint TurnedSize(int32_t page) const;
  // Unturned, as given.
  PagePoint PageSize(int32_t page) const;

  float Zoom() const { return zoom_; }
  // Sets the zoom as it is and recomputes the extent.
  void SetZoom(float zoom);
  // Widest page and stack height for the zoom and the rotations in force:
  // run after a zoom change and after a rotation.
  void UpdateExtent();
  float Widest() const { return widest_; }
  float StackHeight() const { return stack_height_; }

  // Position of the view's top-left corner in the stack, pixels; negative
  // when the stack is narrower or lower than the view and stands centred.
  float scroll_x = 0;
  float scroll_y = 0;

  // Page n's top in the stack, and its turned size, in pixels.
  float PageTop(int32_t page) const;
  float PageWidthPixels(int32_t page) const;
  float PageHeightPixels(int32_t page) const;
  // How far page n stands right of the stack's left edge, whole pixels.
  int32_t CenterOffset(int32_t page) const;
  // The horizontal scroll that shows page n in a view `view_width` wide:
  // centred when it is narrower than the view, else from its left edge.
  // Beside a much wider page, a narrow one stands far from the stack's left
  // edge, where a view at 0 would show none of it.
  float ScrollXShowing(int32_t page, float view_width) const;

  // The zoom at which the widest page fills `view_width`, within
  // kMinZoom..kMaxZoom; kDefaultZoom when no page has a width.
  float FitWidthZoom(float view_width) const;
  // The page at the middle of a view `view_height` high; the last page when
  // the middle lies below every page band but the last.
  int32_t CurrentPage(float view_height) const;
  // Page n's top in points, for keeping a page in place through a zoom
  // change: `offset` is how far the view's top lay below it at
  // `previous_zoom` (points when 0 or more, else pixels).
  float PageTopInPoints(int32_t page, float previous_zoom, float offset) const;
  // The page under a view point; 0 in a gap, beside the pages or below them.
  int32_t PageFromPoint(float x, float y) const;
  PagePoint ViewToPage(float x, float y, int32_t page) const;
  // The exact inverse of ViewToPage, in whole pixels.
  ViewPoint PageToView(PagePoint point, int32_t page) const;
  float Scale() const { return zoom_ / kPointsPerInch; }

 private:
  std::vector<PagePoint> sizes_;
  std::function<int32_t(int32_t)> rotation_;
  float zoom_ = kDefaultZoom;
  float widest_ = 0;
  float stack_height_ = 0;
};

}  // namespace rezirezu::app
