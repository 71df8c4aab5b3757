/*
 * Draws a 180 by 120 picture of a made-up page: grey bars as text above and below one area, and
 * inside the area either a 4 by 3 table of short bars or a small landscape. The page content is
 * painted first with a plain QPainter. The area, given a grid when it is a table, then goes to a
 * CAreaEditor, which paints its own marking on top. The editor works over a host that maps points
 * to pixels one to one and answers only with page 1, rotation 0 and refusals.
 */
#include "areas/area_tip_pictures.h"

#include <QPainter>

#include "areas/area_editor.h"
#include "model/logic_table.h"

namespace rezirezu::app {

using nsPDFData::AreaKind;
using nsPDFData::CMarkedArea;

namespace {

// The made-up page in points; one point is one pixel of the picture.
constexpr float kPageWidth = kAreaTipPictureWidth, kPageHeight = kAreaTipPictureHeight;
const QColor kPaper{255, 255, 255};
const QColor kTextBar{190, 194, 200};
const QColor kEdge{208, 212, 218};
const QColor kPhotoSky{170, 205, 235};
const QColor kPhotoHill{120, 170, 110};

// One page at the picture's origin; nothing to ask and nothing to change.
class PictureHost final : public IAreaHost {
 public:
  int32_t PageFromPoint(QPointF) override { return 1; }
  PagePoint ViewToPage(QPointF view_point, int32_t) override {
    return {static_cast<float>(view_point.x()), static_cast<float>(view_point.y())};
  }
  // Page to view truncates toward zero, so 15.9 points lands on pixel 15.
  ViewPoint PageToView(PagePoint point, int32_t) override {
    return {static_cast<int32_t>(point.x), static_cast<int32_t>(point.y)};
  }
  int32_t PageRotation(int32_t) override { return 0; }
  AreaList* PageAreas(int32_t) override { return nullptr; }
  bool AddArea(std::unique_ptr<CMarkedArea>) override { return false; }
  void DeleteArea(const CMarkedArea*) override {}
  void AnalyzeArea(CMarkedArea&, bool, bool) override {}
  bool ShowModifyTips() override { return false; }
  bool SwitchToBorderDetection() override { return false; }
  void SetAreaCursor(AreaCursor) override {}
  void SetCellButtons(bool, bool) override {}
};

// Fills bars 3 points high every 8 points from `top` while a whole bar fits above `bottom`; with
// 12 and 32 the bars start at 12, 20 and 28 (28 + 3 = 31, not past 32). A start that is a multiple
// of 3 gives a shorter bar, 110 instead of 140, so the lines look ragged.
void TextLines(QPainter& painter, float top, float bottom) {
  for (float y = top; y + 3 <= bottom; y += 8) {
    const float width = (static_cast<int>(y) % 3 == 0) ? 110 : 140;
    painter.fillRect(QRectF(20, y, width, 3), kTextBar);
  }
}

}  // namespace

QImage AreaTipPicture(AreaKind kind) {
  QImage image(kAreaTipPictureWidth, kAreaTipPictureHeight, QImage::Format_ARGB32_Premultiplied);
  image.fill(kPaper);
  const bool table = kind == nsPDFData::AREA_KIND_TABLE;
  auto area = std::make_unique<CMarkedArea>();
  area->page = 1;
  area->kind = kind;
  // With the 180-point page this is 148 by 56 at (16, 38), ending at y 94, between the upper text
  // lines (up to 32) and the lower ones (from 100).
  area->rect = {16, 38, kPageWidth - 32, 56};
  {
    // The block ends this painter before the editor paints the same image, since a paint device
    // takes one active painter at a time.
    QPainter painter(&image);
    painter.setPen(kEdge);
    painter.drawRect(QRectF(0.5, 0.5, kPageWidth - 1, kPageHeight - 1));
    TextLines(painter, 12, 32);
    TextLines(painter, 100, kPageHeight - 6);
    const QRectF r(area->rect.x, area->rect.y, area->rect.width, area->rect.height);
    if (table) {
      // Cells with a little text each.
      for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 3; ++column) {
          painter.fillRect(QRectF(r.x() + 6 + column * r.width() / 3, r.y() + 5 + row * 14,
                                  r.width() / 3 - 18, 3),
                           kTextBar);
        }
      }
    } else {
      // A picture: sky, sun and hills.
      const QRectF photo = r.adjusted(3, 3, -3, -3);
      // The clip keeps the hill ellipses, 40 points tall and starting 22 and 16 above the bottom,
      // inside the photo's 3-point inset.
      painter.setClipRect(photo);
      painter.fillRect(photo, kPhotoSky);
      painter.setRenderHint(QPainter::Antialiasing);
      painter.setPen(Qt::NoPen);
      painter.setBrush(QColor(250, 210, 90));
      painter.drawEllipse(QPointF(r.right() - 30, r.top() + 16), 7, 7);
      painter.setBrush(kPhotoHill);
      painter.drawEllipse(QRectF(r.left() + 3, r.bottom() - 22, r.width() * 0.7, 40));
      painter.drawEllipse(QRectF(r.left() + r.width() * 0.4, r.bottom() - 16, r.width() * 0.6 - 3, 40));
    }
  }
  if (table) {
    auto grid = std::make_unique<nsPDFData::CLogicTable>();
    // Rule lines match the painted cells: rows at y 38, 52, 66, 80 and 94, 14 apart and filling
    // the 56-point height, and columns at x 16, about 65.3, about 114.7 and 164.
    for (int row = 0; row <= 4; ++row) grid->row_bounds.push_back(area->rect.y + row * 14);
    for (int column = 0; column <= 3; ++column) {
      grid->column_bounds.push_back(area->rect.x + column * area->rect.width / 3);
    }
    area->table = std::move(grid);
  }
  PictureHost host;
  CAreaEditor editor(host);
  AreaList areas;
  areas.push_back(std::move(area));
  editor.PaintAreas(image, areas, 1, 0);
  return image;
}

}  // namespace rezirezu::app
