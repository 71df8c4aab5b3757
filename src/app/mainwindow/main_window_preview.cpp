// The main window's side of the preview: which document the viewer shows,
// the scroll bars beside it, scrolling by bars, wheel and arrow keys,
// zooming, paging and turning pages, and the viewer's menu.
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QStyle>
#include <QTreeWidget>
#include <algorithm>
#include <cmath>

#include "mainwindow/main_window.h"
#include "mainwindow/main_window_layout.h"
#include "preview/page_view_cache.h"
#include "preview/pdf_preview.h"

namespace rezirezu::app {

namespace {

// Added before the floor, so a width a hair short of a pixel, such as 455.995, counts as 456.
constexpr float kFitSlack = 0.01f;

// The scroll that shows a stack `content` long in a view `view` long: a
// stack that fits stands in the middle (a negative scroll), a longer one
// never shows past its end.
float SettledScroll(float scroll, float content, float view) {
  // For example, content 400 in a view 600 gives −100, which draws the stack 100 pixels down and
  // centred. Content 1000 in a view 600 clamps a scroll of 700 to 400.
  if (content < view) return -(view - content) / 2;
  return std::clamp(scroll, 0.0f, content - view);
}

}  // namespace

QRect CTellvaneDlg::PreviewArea() const {
  // The rect's corners are inclusive. At 1026×613 it runs x 468–1019 (552 wide) and y 127–590 (464
  // high).
  return QRect(QPoint(kPreviewLeft, kPreviewTop),
               QPoint(width() - kPreviewRightMargin - 1, height() - kStatusBandHeight - 1));
}

// Returns null when there is no current document or it is unusable. On a change of document, each
// other view closes its file; the view objects themselves are kept.
CPageViewCache* CTellvaneDlg::SelectedPageView() {
  CDocItem* document = documents_.FindItem(current_entry_);
  if (document == nullptr || !document->IsUsable()) return nullptr;
  if (open_view_entry_ != document->list_id) {
    // Only the shown document keeps its file open, so that a long list
    // needs no more file handles than one.
    for (int row = 0; row < documents_.Count(); ++row) {
      CDocItem& other = documents_.At(row);
      if (&other != document && other.page_view) other.page_view->CloseDocument();
    }
    open_view_entry_ = document->list_id;
  }
  if (!document->page_view) {
    document->page_view = std::make_unique<CPageViewCache>(
        document->path, document->first_password, document->second_password,
        [document](int32_t page) { return document->PageRotation(page); });
  } else {
    // An existing view reopens with the current passwords, since the loop above may have closed
    // it.
    document->page_view->Reopen(document->first_password, document->second_password);
  }
  return document->page_view.get();
}

// The width is fitted to the whole area first. If the stack then runs taller than the area, it is
// fitted again to the area less the vertical bar's thickness, so the page fits beside that bar.
void CTellvaneDlg::ShowDocumentPages(CDocItem& document) {
  area_editor_->ResetSelection();
  CPageViewCache* view = document.IsUsable() ? SelectedPageView() : nullptr;
  if (view != nullptr) {
    PageStackGeometry& geometry = view->Geometry();
    const QRect area = PreviewArea();
    const int thickness = vertical_bar_->sizeHint().width();
    view->SetZoom(geometry.FitWidthZoom(static_cast<float>(area.width())));
    if (geometry.StackHeight() > static_cast<float>(area.height())) {
      // The vertical bar will take its room.
      view->SetZoom(geometry.FitWidthZoom(static_cast<float>(area.width() - thickness)));
    }
    geometry.scroll_y = 0;
    // Bars are laid out before scroll_x is worked out, because ScrollXShowing reads preview_'s
    // width, which UpdateScrollBars sets.
    UpdateScrollBars();
    geometry.scroll_x = geometry.ScrollXShowing(1, static_cast<float>(preview_->width()));
    SettleScroll();
  } else {
    UpdateScrollBars();
  }
  RefreshPreview();
}

void CTellvaneDlg::ResetPreviewArea() {
  // The next SelectedPageView then compares against 0, so the close-others loop runs again for the
  // document it shows.
  open_view_entry_ = 0;
  area_editor_->ResetSelection();
  vertical_bar_->hide();
  horizontal_bar_->hide();
  preview_->setGeometry(PreviewArea());
  preview_->SetPageBitmap({});
  page_number_->clear();
}

// Uses only an existing view; it never creates one.
void CTellvaneDlg::UpdateScrollBars() {
  const QRect area = PreviewArea();
  CDocItem* document = documents_.FindItem(current_entry_);
  CPageViewCache* view =
      document != nullptr && document->IsUsable() ? document->page_view.get() : nullptr;
  if (view == nullptr) {
    vertical_bar_->hide();
    horizontal_bar_->hide();
    preview_->setGeometry(area);
    return;
  }
  const PageStackGeometry& geometry = view->Geometry();
  // Whole pixels: a page fitted to the width must not call for a bar by a
  // rounding error.
  const float content_width = std::floor(geometry.Widest() + kFitSlack);
  const float content_height = std::floor(geometry.StackHeight() + kFitSlack);
  const int thickness = vertical_bar_->sizeHint().width();
  bool vertical = content_height > static_cast<float>(area.height());
  bool horizontal = content_width > static_cast<float>(area.width());
  // One bar's thickness can call for the other. For example, with an area 552×464, a bar 16 thick
  // and content 540×900: the vertical bar is needed, then 540 > 536 adds the horizontal one.
  if (vertical && !horizontal) horizontal = content_width > static_cast<float>(area.width() - thickness);
  if (horizontal && !vertical) vertical = content_height > static_cast<float>(area.height() - thickness);
  QRect rest = area;
  if (horizontal) rest.setBottom(rest.bottom() - thickness);
  if (vertical) rest.setRight(rest.right() - thickness);
  preview_->setGeometry(rest);

  // Signals are blocked so that range changes clamping a bar's value do not reach
  // OnScrollBarMoved.
  const QSignalBlocker block_vertical(vertical_bar_);
  const QSignalBlocker block_horizontal(horizontal_bar_);
  horizontal_bar_->setVisible(horizontal);
  if (horizontal) {
    horizontal_bar_->setGeometry(rest.left(), rest.bottom() + 1, rest.width(), thickness);
    // The range is the content past the visible part, and a page step is one visible width; the
    // vertical bar below works the same way.
    horizontal_bar_->setRange(0, std::max(0, static_cast<int>(content_width) - rest.width()));
    horizontal_bar_->setPageStep(rest.width());
  }
  vertical_bar_->setVisible(vertical);
  if (vertical) {
    vertical_bar_->setGeometry(rest.right() + 1, rest.top(), thickness, rest.height());
    vertical_bar_->setRange(0, std::max(0, static_cast<int>(content_height) - rest.height()));
    vertical_bar_->setPageStep(rest.height());
  }
}

// Uses preview_'s size as set by the last UpdateScrollBars, so that call must come first when the
// extent changes.
void CTellvaneDlg::SettleScroll() {
  CDocItem* document = documents_.FindItem(current_entry_);
  if (document == nullptr || !document->IsUsable() || !document->page_view) return;
  PageStackGeometry& geometry = document->page_view->Geometry();
  geometry.scroll_x = SettledScroll(geometry.scroll_x, geometry.Widest(),
                                    static_cast<float>(preview_->width()));
  geometry.scroll_y = SettledScroll(geometry.scroll_y, geometry.StackHeight(),
                                    static_cast<float>(preview_->height()));
  SyncScrollBars();
}

void CTellvaneDlg::SyncScrollBars() {
  CDocItem* document = documents_.FindItem(current_entry_);
  if (document == nullptr || !document->page_view) return;
  const PageStackGeometry& geometry = document->page_view->Geometry();
  // The flag stops the bars' value changes from writing back into the geometry through
  // OnScrollBarMoved. A centred, negative scroll shows as 0 on a bar.
  syncing_bars_ = true;
  horizontal_bar_->setValue(std::max(0, static_cast<int>(geometry.scroll_x)));
  vertical_bar_->setValue(std::max(0, static_cast<int>(geometry.scroll_y)));
  syncing_bars_ = false;
}

void CTellvaneDlg::OnScrollBarMoved() {
  if (syncing_bars_) return;
  CPageViewCache* view = SelectedPageView();
  if (view == nullptr) return;
  PageStackGeometry& geometry = view->Geometry();
  // Only a visible bar writes back, so a hidden bar's 0 cannot replace a centring, negative
  // scroll.
  if (horizontal_bar_->isVisible()) geometry.scroll_x = static_cast<float>(horizontal_bar_->value());
  if (vertical_bar_->isVisible()) geometry.scroll_y = static_cast<float>(vertical_bar_->value());
  RefreshPreview();
}

// No document gives an empty bitmap, and an unusable one a blank page. A usable one always yields
// a view from SelectedPageView.
void CTellvaneDlg::RefreshPreview() {
  CDocItem* document = documents_.FindItem(current_entry_);
  if (document == nullptr) {
    preview_->SetPageBitmap({});
    return;
  }
  if (!document->IsUsable()) {
    preview_->ShowBlank();
    return;
  }
  CPageViewCache* view = SelectedPageView();
  CPageViewCache::Composition composed =
      view->DrawVisiblePages(preview_->width(), preview_->height());
  // Area marks are painted into the composed image before it is handed to preview_.
  PaintAreaMarks(composed.image);
  preview_->SetPageBitmap(std::move(composed.image));
  if (composed.shown_page > 0) page_number_->setText(QString::number(composed.shown_page));
}

void CTellvaneDlg::OnWheelScroll(int delta) {
  CPageViewCache* view = SelectedPageView();
  if (view == nullptr) return;
  PageStackGeometry& geometry = view->Geometry();
  const float view_height = static_cast<float>(preview_->height());
  // A stack that fits the view does not scroll.
  if (!(geometry.StackHeight() > view_height)) return;
  // A notch (120) moves the view by a line at any zoom.
  const float line_per_delta = static_cast<float>(kScrollLinePixels) / 120.0f;
  geometry.scroll_y = std::clamp(geometry.scroll_y - static_cast<float>(delta) * line_per_delta,
                                 0.0f, geometry.StackHeight() - view_height);
  SyncScrollBars();
  RefreshPreview();
}

void CTellvaneDlg::OnArrowScroll(bool down) {
  // An arrow key stands in for one wheel notch: down is −120.
  OnWheelScroll(down ? -120 : 120);
}

bool CTellvaneDlg::PointerOverFileList() const {
  return file_list_->rect().contains(file_list_->mapFromGlobal(QCursor::pos()));
}

void CTellvaneDlg::ZoomBy(float delta) {
  CPageViewCache* view = SelectedPageView();
  if (view == nullptr) return;
  PageStackGeometry& geometry = view->Geometry();
  // The first shown page and the offset into it are read before the zoom changes, so after zooming
  // the same spot stays at the top. With no page shown, page 1 at offset 0 is used.
  const float old_zoom = geometry.Zoom();
  const int32_t top_page = std::max(view->FirstShownPage(), 1);
  const float recorded_x = view->ScrollXAtComposition();
  const float offset = view->FirstShownPage() > 0 ? view->OffsetIntoFirstPage() : 0.0f;
  const float zoom = std::clamp(old_zoom + delta, kMinZoom, kMaxZoom);
  view->SetZoom(zoom);
  const float scale = zoom / kPointsPerInch;
  // The horizontal scroll scales with the zoom: 200 at zoom 1.0 becomes 300 at 1.5.
  geometry.scroll_x = std::max(0.0f, recorded_x / old_zoom * zoom);
  geometry.scroll_y = std::max(0.0f, geometry.PageTopInPoints(top_page, old_zoom, offset) * scale);
  // Bars may come or go with the new extent; the settled scroll then
  // centres what fits and keeps the rest in range.
  UpdateScrollBars();
  SettleScroll();
  RefreshPreview();
}

void CTellvaneDlg::GoToPage(int32_t n) {
  CPageViewCache* view = SelectedPageView();
  if (view == nullptr || view->PageCount() < 1) return;
  PageStackGeometry& geometry = view->Geometry();
  const float view_height = static_cast<float>(preview_->height());
  int32_t target = n;
  // The previous and next markers are taken relative to the page now current in the view.
  if (n == kPreviousPage || n == kNextPage) {
    target = geometry.CurrentPage(view_height) + (n == kPreviousPage ? -1 : 1);
  }
  target = std::clamp(target, 1, view->PageCount());
  const float scale = geometry.Scale();
  const float top = geometry.PageTopInPoints(target, geometry.Zoom(), 0);
  // A stack lower than the view gets a negative limit, which centres it.
  const float limit = (geometry.StackHeight() - view_height) / scale;
  geometry.scroll_y = std::min(top, limit) * scale;
  const float view_width = static_cast<float>(preview_->width());
  geometry.scroll_x =
      SettledScroll(geometry.ScrollXShowing(target, view_width), geometry.Widest(), view_width);
  SyncScrollBars();
  RefreshPreview();
}

void CTellvaneDlg::RotateCurrentPage(int32_t degrees) {
  // A rotation is what the recognition of the page reads: not while a
  // conversion runs.
  if (busy_) return;
  CDocItem* document = documents_.FindItem(current_entry_);
  CPageViewCache* view = SelectedPageView();
  if (view == nullptr || view->PageCount() < 1) return;
  PageStackGeometry& geometry = view->Geometry();
  const int32_t page = geometry.CurrentPage(static_cast<float>(preview_->height()));
  // The angle is kept in 0–359: 0 − 90 gives −90, then 270; and 270 + 90 gives 0.
  document->SetPageRotation(page, ((document->PageRotation(page) + degrees) % 360 + 360) % 360);
  // The extent is updated before PageTop is read, since the rotated page's size has changed.
  view->UpdateExtent();
  geometry.scroll_y = std::max(0.0f, geometry.PageTop(page));
  UpdateScrollBars();
  geometry.scroll_x = geometry.ScrollXShowing(page, static_cast<float>(preview_->width()));
  SettleScroll();
  RefreshPreview();
}

void CTellvaneDlg::OnPageNumberEdited() {
  if (documents_.FindItem(current_entry_) == nullptr) return;
  // Surrounding spaces are trimmed, and GoToPage clamps the number into the page range.
  GoToPage(page_number_->text().trimmed().toInt());
}

QMenu* CTellvaneDlg::BuildPreviewMenu() {
  bool any_usable = false;
  for (int row = 0; row < documents_.Count(); ++row) {
    any_usable = any_usable || documents_.At(row).IsUsable();
  }
  // Without any usable document in the list there is no menu; the caller then shows nothing.
  if (!any_usable) return nullptr;
  // The old menu is deleted later, not at once, because it may still be open or handling an
  // action.
  if (preview_menu_) preview_menu_->deleteLater();
  preview_menu_ = new QMenu(this);
  preview_menu_->setObjectName(QStringLiteral("previewMenu"));
  const CDocItem* document = documents_.FindItem(current_entry_);
  const bool ocr = document != nullptr && document->IsUsable() && document->ocr;
  AddAreaMenuItems(preview_menu_);
  // Rotate items appear only for a usable OCR document, and are disabled while busy_ is set. Left
  // adds 90 degrees and right subtracts 90.
  if (ocr) {
    QAction* left = preview_menu_->addAction(tr("Rotate left"), this, [this] { RotateCurrentPage(90); });
    left->setObjectName(QStringLiteral("rotateLeftAction"));
    QAction* right = preview_menu_->addAction(tr("Rotate right"), this, [this] { RotateCurrentPage(-90); });
    right->setObjectName(QStringLiteral("rotateRightAction"));
    left->setEnabled(!busy_);
    right->setEnabled(!busy_);
    preview_menu_->addSeparator();
  }
  preview_menu_->addAction(tr("Zoom In"), this, [this] { ZoomBy(kZoomStep); })
      ->setObjectName(QStringLiteral("zoomInAction"));
  preview_menu_->addAction(tr("Zoom Out"), this, [this] { ZoomBy(-kZoomStep); })
      ->setObjectName(QStringLiteral("zoomOutAction"));
  return preview_menu_;
}

int32_t CTellvaneDlg::PageFromPoint(QPointF view_point) {
  CPageViewCache* view = SelectedPageView();
  // With no view, these conversions return 0 or a default-built point.
  if (view == nullptr) return 0;
  return view->Geometry().PageFromPoint(static_cast<float>(view_point.x()),
                                        static_cast<float>(view_point.y()));
}

PagePoint CTellvaneDlg::ViewToPage(QPointF view_point, int32_t page) {
  CPageViewCache* view = SelectedPageView();
  if (view == nullptr) return {};
  return view->Geometry().ViewToPage(static_cast<float>(view_point.x()),
                                     static_cast<float>(view_point.y()), page);
}

ViewPoint CTellvaneDlg::PageToView(PagePoint point, int32_t page) {
  CPageViewCache* view = SelectedPageView();
  if (view == nullptr) return {};
  return view->Geometry().PageToView(point, page);
}

int32_t CTellvaneDlg::GetPageRotation(int32_t page, int row) {
  const CDocItem* document = nullptr;
  // A row of 0 or more picks that row, and a row past the end gives 0. A negative row means the
  // current document.
  if (row >= 0) {
    if (row < documents_.Count()) document = &documents_.At(row);
  } else {
    document = documents_.FindItem(current_entry_);
  }
  if (document == nullptr || !document->IsUsable() || page <= 0) return 0;
  return document->PageRotation(page);
}

int32_t CTellvaneDlg::GetPageCenterOffset(int32_t page) {
  CPageViewCache* view = SelectedPageView();
  // Pages outside 1 to PageCount give an offset of 0.
  if (view == nullptr || page < 1 || page > view->PageCount()) return 0;
  return view->Geometry().CenterOffset(page);
}

int32_t CTellvaneDlg::GetPageCount() {
  CPageViewCache* view = SelectedPageView();
  return view == nullptr ? 0 : view->PageCount();
}

void CTellvaneDlg::OnPreviewMenuAsked(QPoint global) {
  if (QMenu* menu = BuildPreviewMenu()) menu->popup(global);
}

}  // namespace rezirezu::app
