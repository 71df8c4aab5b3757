/*
 * Draws the visible part of a document's page stack into one image. Each page gets at most one
 * cached bitmap, rendered through a preview page extractor at the current zoom. Bitmap memory is
 * reported to a shared PageBitmapBudget. That budget can take any bitmap back through DropBitmap,
 * and the page is then rendered again when next drawn. The geometry decides where pages stand; the
 * extractor supplies sizes and pixels.
 */
#include "preview/page_view_cache.h"

#include <QFile>
#include <QPainter>
#include <QTransform>
#include <cmath>

#include "pipeline/page_extractor.h"
#include "render/preview_bitmap.h"

namespace rezirezu::app {

namespace {

std::unique_ptr<pipeline::CPageExtractor> OpenExtractor(const QString& path,
                                                        const QString& first_password,
                                                        const QString& second_password) {
  auto extractor = pipeline::CPageExtractor::ConstructForPreview();
  // The path is turned into local 8-bit file-name bytes; the passwords are passed as UTF-8.
  extractor->Open(QFile::encodeName(path).toStdString(), first_password.toStdString(),
                  second_password.toStdString());
  return extractor;
}

std::vector<PagePoint> ReadPageSizes(pipeline::CPageExtractor& extractor) {
  std::vector<PagePoint> sizes;
  // A document that failed to open has no pages, so the geometry and bitmap lists are empty.
  if (!extractor.IsOpen()) return sizes;
  sizes.resize(static_cast<std::size_t>(extractor.PageCount()));
  for (int32_t page = 1; page <= extractor.PageCount(); ++page) {
    PagePoint& size = sizes[static_cast<std::size_t>(page - 1)];
    extractor.GetPageSize(&size.x, &size.y, page);
  }
  return sizes;
}

// Maps a page's unturned pixels onto the view: its turned box's top-left
// corner at `origin`, turned counter-clockwise by `rotation`.
QTransform PageTransform(QPointF origin, int32_t rotation, qreal width, qreal height) {
  QTransform turn;
  switch (rotation) {
    // QTransform(m11, m12, m21, m22, dx, dy). For 90 degrees, an unturned point (x, y) goes to (y,
    // width - x), so the page's top edge runs up the left side.
    case 90: turn = QTransform(0, -1, 1, 0, 0, width); break;
    case 180: turn = QTransform(-1, 0, 0, -1, width, height); break;
    case 270: turn = QTransform(0, 1, -1, 0, height, 0); break;
    default: break;
  }
  // Qt multiplies left to right: the turn is applied first, then the move to origin.
  return turn * QTransform::fromTranslate(origin.x(), origin.y());
}

QImage WrapBitmap(render::PreviewBitmap&& bitmap) {
  // The pixels move to the heap so they outlive this call. QImage wraps them without copying, and
  // its cleanup function hands the buffer back through GiveBackPreviewPixels before deleting the
  // vector.
  auto* pixels = new std::vector<uint8_t>(std::move(bitmap.pixels));
  return QImage(
      pixels->data(), bitmap.region.width, bitmap.region.height, bitmap.row_bytes,
      QImage::Format_RGB888,
      [](void* data) {
        auto* buffer = static_cast<std::vector<uint8_t>*>(data);
        render::GiveBackPreviewPixels(std::move(*buffer));
        delete buffer;
      },
      pixels);
}

// Copies `bitmap` (Format_RGB888) onto `image` (Format_RGB32) with its
// top-left pixel at `at`, within `clip`. What QPainter::drawImage does for
// an unturned page, without the worker threads it wakes to convert a
// bitmap this size, which cost a small page's drawing a fifth more CPU.
void CopyUnturned(const QImage& bitmap, QPoint at, const QRect& clip, QImage& image) {
  // Confined to the page's own rectangle, the visible part and the target image at once.
  const QRect target = QRect(at, bitmap.size()) & clip & image.rect();
  if (target.isEmpty()) return;
  uchar* const bits = image.bits();
  const qsizetype line = image.bytesPerLine();
  for (int y = target.top(); y <= target.bottom(); ++y) {
    // Three bytes per source pixel, starting at the column where target begins.
    const uchar* in = bitmap.constScanLine(y - at.y()) + (target.left() - at.x()) * 3;
    auto* out = reinterpret_cast<QRgb*>(bits + y * line) + target.left();
    // qRgb sets full opacity, as Format_RGB32 expects.
    for (int x = 0; x < target.width(); ++x, in += 3) out[x] = qRgb(in[0], in[1], in[2]);
  }
}

}  // namespace

CPageViewCache::CPageViewCache(const QString& path, const QString& first_password,
                               const QString& second_password,
                               std::function<int32_t(int32_t)> rotation, PageBitmapBudget& budget)
    : path_(path),
      rotation_(std::move(rotation)),
      extractor_(OpenExtractor(path, first_password, second_password)),
      geometry_(ReadPageSizes(*extractor_), rotation_),
      bitmaps_(static_cast<std::size_t>(geometry_.PageCount())),
      budget_(budget) {}

// Removes this cache's entries so that a later Trim never calls back a destroyed holder.
CPageViewCache::~CPageViewCache() { budget_.RemoveAll(this); }

// Only the extractor goes; bitmaps and geometry remain and can still be drawn.
void CPageViewCache::CloseDocument() { extractor_.reset(); }

bool CPageViewCache::IsDocumentOpen() const { return extractor_ && extractor_->IsOpen(); }

void CPageViewCache::Reopen(const QString& first_password, const QString& second_password) {
  if (IsDocumentOpen()) return;
  extractor_ = OpenExtractor(path_, first_password, second_password);
  // A file changed on disk meanwhile must not be drawn at the old places.
  if (extractor_->PageCount() != PageCount()) {
    DropAllBitmaps();
    const float zoom = geometry_.Zoom();
    geometry_ = PageStackGeometry(ReadPageSizes(*extractor_), rotation_);
    geometry_.SetZoom(zoom);
    bitmaps_.assign(static_cast<std::size_t>(geometry_.PageCount()), {});
  }
}

bool CPageViewCache::HasBitmap(int32_t page) const {
  if (page < 1 || page > PageCount()) return false;
  return !bitmaps_[static_cast<std::size_t>(page - 1)].image.isNull();
}

void CPageViewCache::DropBitmap(int32_t page) {
  if (page < 1 || page > PageCount()) return;
  bitmaps_[static_cast<std::size_t>(page - 1)] = {};
}

void CPageViewCache::DropAllBitmaps() {
  budget_.RemoveAll(this);
  for (PageBitmap& bitmap : bitmaps_) bitmap = {};
}

void CPageViewCache::SetZoom(float zoom) {
  // A change no larger than kZoomKeepsBitmaps keeps the old bitmaps. They are then drawn at the
  // new place, since the geometry changes either way.
  if (std::fabs(zoom - geometry_.Zoom()) > kZoomKeepsBitmaps) DropAllBitmaps();
  geometry_.SetZoom(zoom);
}

CPageViewCache::PageBitmap& CPageViewCache::EnsureBitmap(int32_t page, const QRect& needed,
                                                         int view_margin) {
  PageBitmap& bitmap = bitmaps_[static_cast<std::size_t>(page - 1)];
  // A failed page stays failed until its slot is cleared by DropBitmap or DropAllBitmaps, for
  // example after a zoom change.
  if (bitmap.failed) return bitmap;
  // needed is in unturned page pixels. An existing bitmap that covers it is reused and counts as
  // the most recent.
  if (!bitmap.image.isNull() && bitmap.region.contains(needed)) {
    budget_.Touch(this, page);
    return bitmap;
  }
  const PagePoint size = geometry_.PageSize(page);
  const double scale = geometry_.Scale();
  const double whole = std::ceil(size.x * scale) * std::ceil(size.y * scale);
  render::PixelRegion region;
  const render::PixelRegion* asked = nullptr;
  // Above kWholePageRenderPixels only the needed area plus the margin is rendered; otherwise asked
  // stays null and the whole page is drawn.
  if (whole > static_cast<double>(kWholePageRenderPixels)) {
    // Around the view, so that scrolling a little needs no new drawing.
    const QRect around = needed.adjusted(-view_margin, -view_margin, view_margin, view_margin);
    region = {around.left(), around.top(), around.width(), around.height()};
    asked = &region;
  }
  render::PreviewBitmap drawn;
  // The old bitmap leaves the budget and the slot before rendering, so a failure leaves only the
  // failed flag.
  budget_.Remove(this, page);
  bitmap = {};
  // After CloseDocument the extractor is null and the page is marked failed.
  if (extractor_ && extractor_->RenderPreviewRegion(page, geometry_.Zoom(), asked, &drawn)) {
    bitmap.region = QRect(drawn.region.left, drawn.region.top, drawn.region.width,
                          drawn.region.height);
    bitmap.image = WrapBitmap(std::move(drawn));
    budget_.Add(this, page, static_cast<std::size_t>(bitmap.image.sizeInBytes()));
  } else {
    bitmap.failed = true;
  }
  return bitmap;
}

CPageViewCache::Composition CPageViewCache::DrawVisiblePages(int width, int height) {
  Composition result;
  // At least 1 by 1 pixel, so a zero-sized view still makes a valid image.
  result.image = QImage(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
  result.image.fill(kStackBackground);
  QPainter painter(&result.image);
  const float sx = geometry_.scroll_x;
  const float sy = geometry_.scroll_y;
  const QRectF view(0, 0, width, height);
  // The middle is taken as half the height plus half a gap below the scroll position.
  const float middle = sy + (static_cast<float>(height) + kPageGap) / 2;
  int32_t first_drawn = 0;
  int32_t last_drawn = 0;
  for (int32_t page = 1; page <= PageCount(); ++page) {
    const float top = geometry_.PageTop(page);
    const float page_height = geometry_.PageHeightPixels(page);
    const QRectF box(geometry_.CenterOffset(page) - sx, top - sy,
                     geometry_.PageWidthPixels(page), page_height);
    const QRectF visible = box.intersected(view);
    if (visible.isEmpty()) {
      // In a vertical stack, the first hidden page after a visible one means every later page is
      // hidden too.
      if (first_drawn > 0) break;
      continue;
    }
    if (first_drawn == 0) {
      first_drawn = page;
      first_shown_page_ = page;
      scroll_x_at_composition_ = sx;
      const float below_top = sy - top;
      // The offset is positive in points, or else zero or negative in pixels. This is the
      // convention PageTopInPoints reads.
      offset_into_first_page_ =
          below_top > 0 ? below_top * kPointsPerInch / geometry_.Zoom() : below_top;
    }
    last_drawn = page;
    // The page whose pixel band holds the middle becomes shown_page; otherwise it keeps its
    // default.
    if (top <= middle && middle < top + page_height) result.shown_page = page;

    const PagePoint size = geometry_.PageSize(page);
    const QTransform to_view = PageTransform(box.topLeft(), geometry_.Rotation(page),
                                             size.x * geometry_.Scale(),
                                             size.y * geometry_.Scale());
    // The visible rectangle is mapped back into unturned page pixels, the space the bitmap's
    // region uses.
    const QRect needed = to_view.inverted().mapRect(visible).toAlignedRect();
    // The margin is half the larger view side, which sets how far scrolling can go before a fresh
    // render.
    const PageBitmap& bitmap = EnsureBitmap(page, needed, std::max(width, height) / 2);
    // Only unturned bitmaps take the direct byte copy; turned ones go through the painter's
    // transform.
    if (!bitmap.image.isNull() && geometry_.Rotation(page) == 0) {
      // Whole pixels, rounded as the painter rounds a moved picture.
      const QPoint at = to_view.map(QPointF(bitmap.region.topLeft())).toPoint();
      CopyUnturned(bitmap.image, at, visible.toAlignedRect(), result.image);
      continue;
    }
    painter.save();
    painter.setClipRect(visible);
    if (bitmap.image.isNull()) {
      // A page with no bitmap is filled white, whether it failed or its region could not be
      // rendered.
      painter.fillRect(box, Qt::white);
      // A white page alone would pass for an empty one.
      if (bitmap.failed) {
        painter.setPen(Qt::black);
        painter.drawText(visible.adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap,
                         tr("This page cannot be shown: it is too large to draw at this zoom, "
                            "or damaged."));
      }
    } else {
      painter.setTransform(to_view);
      painter.drawImage(bitmap.region.topLeft(), bitmap.image);
    }
    painter.restore();
  }
  painter.end();
  // Trimming runs after drawing and spares the pages just drawn, so the composed image never loses
  // a page it used.
  if (first_drawn > 0) budget_.Trim(this, first_drawn, last_drawn);
  return result;
}

}  // namespace rezirezu::app
