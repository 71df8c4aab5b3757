#pragma once
// CPageViewCache: a document entry's view of its pages. It opens its own
// copy of the PDF, knows every page's size, lays the pages out as one stack
// (page_stack_geometry.h), draws pages into bitmaps when they first come
// into view at a zoom, and composes the visible part of the stack for the
// viewer.
//
// Bitmaps are drawn by the PDF library alone and never wait for a
// conversion. At a zoom where a whole page would be too large, only the
// part of the page around the view is drawn. Bitmaps count against a
// budget shared by every document (page_bitmap_budget.h); a page that cannot
// be drawn shows as a white page of its size.
//
// User-interface thread only.
#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "preview/page_bitmap_budget.h"
#include "preview/page_stack_geometry.h"

namespace rezirezu::pipeline {
class CPageExtractor;
}

namespace rezirezu::app {

inline const QColor kStackBackground{86, 86, 86};
// A page at most this many pixels is drawn whole, larger ones in part.
inline constexpr int64_t kWholePageRenderPixels = int64_t{8} << 20;
// Zoom changes up to this keep the bitmaps.
inline constexpr float kZoomKeepsBitmaps = 0.1f;

class CPageViewCache final : private PageBitmapBudget::Holder {
  Q_DECLARE_TR_FUNCTIONS(CPageViewCache)

 public:
  // Opens `path` with the first non-empty password (UTF-8 to the library).
  // `rotation` gives the entry's rotation of a page. A file that cannot be
  // opened leaves a cache without pages.
  CPageViewCache(const QString& path, const QString& first_password,
                 const QString& second_password, std::function<int32_t(int32_t)> rotation,
                 PageBitmapBudget& budget = PageBitmapBudget::Shared());
  ~CPageViewCache();
  CPageViewCache(const CPageViewCache&) = delete;
  CPageViewCache& operator=(const CPageViewCache&) = delete;

  int32_t PageCount() const { return geometry_.PageCount(); }
  PageStackGeometry& Geometry() { return geometry_; }
  const PageStackGeometry& Geometry() const { return geometry_; }

  // Drops every bitmap when the zoom moves by more than kZoomKeepsBitmaps,
  // then sets it and recomputes the extent.
  void SetZoom(float zoom);
  // After a rotation: bitmaps are kept unturned and turned as drawn.
  void UpdateExtent() { geometry_.UpdateExtent(); }

  struct Composition {
    QImage image;
    // The page at the view's middle, for the page box; 0 when none is.
    int32_t shown_page = 0;
  };
  // The visible part of the stack in a picture of `width` x `height`.
  Composition DrawVisiblePages(int width, int height);

  // The place recorded by the last composition: its top page, the
  // horizontal scroll then, and how far the view's top lay below that
  // page's top (points when 0 or more, else pixels).
  int32_t FirstShownPage() const { return first_shown_page_; }
  float ScrollXAtComposition() const { return scroll_x_at_composition_; }
  float OffsetIntoFirstPage() const { return offset_into_first_page_; }

  // Lets the file go while its entry is not shown, keeping sizes and
  // bitmaps; Reopen takes it again before anything must be drawn.
  void CloseDocument();
  bool IsDocumentOpen() const;
  void Reopen(const QString& first_password, const QString& second_password);

  bool HasBitmap(int32_t page) const;

 private:
  struct PageBitmap {
    QImage image;
    QRect region;  // what `image` holds, in unturned page pixels
    bool failed = false;  // the page could not be drawn at this zoom
  };
  void DropBitmap(int32_t page) override;
  void DropAllBitmaps();
  // The bitmap of `page` covering `needed` (unturned page pixels), drawn
  // when the cached one does not.
  PageBitmap& EnsureBitmap(int32_t page, const QRect& needed, int view_margin);

  QString path_;
  std::function<int32_t(int32_t)> rotation_;
  std::unique_ptr<pipeline::CPageExtractor> extractor_;
  PageStackGeometry geometry_;
  std::vector<PageBitmap> bitmaps_;
  PageBitmapBudget& budget_;
  int32_t first_shown_page_ = 0;
  float scroll_x_at_composition_ = 0;
  float offset_into_first_page_ = 0;
};

}  // namespace rezirezu::app
