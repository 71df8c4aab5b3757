// Painting a page's marks over the composed view: areas with their grids
// and rule lines, the selection handles, the rubber band, the guide of the
// line tools and the selected cells. Everything is translucent and
// anti-aliased so the page stays readable under the marks; positions go
// through the host's page-to-view conversion, so the marks follow zoom,
// scroll and rotation.
#include <QPainter>
#include <QPen>
#include <algorithm>

#include "areas/area_editor.h"

namespace rezirezu::app {

using nsPDFData::AREA_KIND_IMAGE;
using nsPDFData::CMarkedArea;
using nsPDFData::FloatRect;

namespace {

// Outlines are opaque while fills, grid lines and selected cells have low alpha, so the page
// content stays visible under them.
const QColor kImageOutline{128, 0, 128, 255};
const QColor kTableOutline{0, 0, 255, 255};
const QColor kGridLine{0, 0, 204, 51};
const QColor kHandleRing{76, 76, 76, 255};
const QColor kGuideLine{0, 76, 128, 255};
const QColor kImageFill{128, 0, 128, 25};
const QColor kTableFill{0, 76, 128, 25};
const QColor kCellFill{0, 51, 102, 82};
const QColor kHandleFill{236, 236, 236, 255};
// Diameters in view pixels of a handle's outer ring and of the disc inside it.
constexpr int kHandleRingSize = 6;
constexpr int kHandleDiscSize = 4;

// A one-pixel line through the centres of the pixels it joins, so that a
// straight line covers whole pixels instead of smearing over two.
void PixelLine(QPainter& painter, QPoint from, QPoint to) {
  // Worked: from (10,5) to (20,5) is drawn from (10.5,5.5) to (20.5,5.5), so a one-pixel pen fills
  // pixel row 5 exactly.
  painter.drawLine(QLineF(from.x() + 0.5, from.y() + 0.5, to.x() + 0.5, to.y() + 0.5));
}

QPen MakePen(const QColor& colour, qreal width) {
  QPen pen(colour, width);
  // Flat caps end the line at its end points instead of extending it half a pen width past them.
  pen.setCapStyle(Qt::FlatCap);
  return pen;
}

}  // namespace

// Both corners are mapped and then ordered, since under a page rotation the mapped top-left corner
// need not be the view's top-left.
QRect CAreaEditor::ViewRect(const FloatRect& rect, int32_t page) {
  const ViewPoint a = host_.PageToView(PagePoint{rect.x, rect.y}, page);
  const ViewPoint b = host_.PageToView(PagePoint{rect.x + rect.width, rect.y + rect.height}, page);
  return QRect(QPoint(std::min(a.x, b.x), std::min(a.y, b.y)),
               QPoint(std::max(a.x, b.x), std::max(a.y, b.y)));
}

void CAreaEditor::PaintAreas(QImage& image, const AreaList& areas, int32_t page,
                             int32_t rotation) {
  // A null image has no paint device, so nothing is drawn.
  if (image.isNull()) return;
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  // Areas are drawn in list order, so a later area is painted over an earlier one where they
  // overlap.
  for (const auto& area : areas) PaintArea(painter, *area, area.get() == selected_);
  // The rubber band shows only once the pointer has moved while drawing, and only on the page it
  // belongs to.
  if (drawing_ && dragged_ && rubber_band_.page == page) PaintArea(painter, rubber_band_, false);
  // Alive is checked before PaintLineGuide dereferences the hovered area.
  if (hovered_ != nullptr && hovered_->page == page && Alive(hovered_)) {
    PaintLineGuide(painter, rotation);
  }
  if (selection_.area != nullptr && selection_.area->page == page && Alive(selection_.area)) {
    PaintSelectedCells(painter);
  }
}

void CAreaEditor::PaintArea(QPainter& painter, const CMarkedArea& area, bool selected) {
  const QRect r = ViewRect(area.rect, area.page);
  const bool image = area.kind == AREA_KIND_IMAGE;
  painter.fillRect(r, image ? kImageFill : kTableFill);
  const QPen outline = MakePen(image ? kImageOutline : kTableOutline, 1);
  painter.setPen(outline);
  const QPoint top_left = r.topLeft(), top_right = r.topRight();
  const QPoint bottom_left = r.bottomLeft(), bottom_right = r.bottomRight();
  // Each edge is drawn by its own PixelLine call, so every side lands on whole pixels.
  PixelLine(painter, top_left, top_right);
  PixelLine(painter, top_right, bottom_right);
  PixelLine(painter, bottom_left, bottom_right);
  PixelLine(painter, top_left, bottom_left);

  if (!image && area.table) {
    const nsPDFData::CLogicTable& table = *area.table;
    const FloatRect& ar = area.rect;
    const QPen grid = MakePen(kGridLine, 1);
    // A boundary shows faint across the area, and solid where rule lines
    // run within the line tools' margin of it.
    const auto boundaries = [&](const std::vector<float>& bounds, bool rows) {
      const auto& rules = rows ? area.horizontal_rules : area.vertical_rules;
      // The first and last bounds are the area's own edges, already outlined, so only inner
      // boundaries are drawn; with bounds {0, 20, 40, 60} only 20 and 40 get a line.
      for (size_t i = 1; i + 1 < bounds.size(); ++i) {
        const float at = bounds[i];
        const auto view = [&](float along) {
          const ViewPoint v = host_.PageToView(rows ? PagePoint{along, at} : PagePoint{at, along},
                                               area.page);
          return QPoint(v.x, v.y);
        };
        painter.setPen(grid);
        PixelLine(painter, view(rows ? ar.x : ar.y),
                  view(rows ? ar.x + ar.width : ar.y + ar.height));
        painter.setPen(outline);
        for (const auto& rule : rules) {
          const FloatRect& rr = rule->rule_rect;
          const float position = rows ? rr.y : rr.x;
          if (position < at - kLineToolMargin) continue;
          // The break relies on the rules being sorted by position: once one lies past at +
          // kLineToolMargin, the scan for this boundary ends.
          if (position > at + kLineToolMargin) break;
          const float from = rows ? rr.x : rr.y;
          const float length = rows ? rr.width : rr.height;
          PixelLine(painter, view(from), view(from + length));
        }
      }
    };
    boundaries(table.row_bounds, true);
    boundaries(table.column_bounds, false);
  }

  if (selected) {
    // Eight handles, clockwise from the top-left corner, alternating between corners and edge
    // midpoints.
    const QPoint handles[] = {
        top_left,    QPoint(r.center().x(), r.top()),    top_right,
        QPoint(r.right(), r.center().y()),               bottom_right,
        QPoint(r.center().x(), r.bottom()), bottom_left, QPoint(r.left(), r.center().y())};
    for (const QPoint& at : handles) {
      const QPointF centre(at.x() + 0.5, at.y() + 0.5);
      // The disc is filled first and the two-pixel ring is drawn over its rim.
      painter.setPen(Qt::NoPen);
      painter.setBrush(kHandleFill);
      painter.drawEllipse(centre, kHandleDiscSize / 2.0, kHandleDiscSize / 2.0);
      painter.setPen(MakePen(kHandleRing, 2));
      painter.setBrush(Qt::NoBrush);
      painter.drawEllipse(centre, kHandleRingSize / 2.0, kHandleRingSize / 2.0);
    }
  }
}

void CAreaEditor::PaintSelectedCells(QPainter& painter) {
  const CMarkedArea& area = *selection_.area;
  if (!area.table) return;
  const nsPDFData::CLogicTable& table = *area.table;
  const tables::CCellSelection& s = selection_;
  // Rows and columns count from 1, and row i spans row_bounds[i - 1] to row_bounds[i], so last_row
  // must be below row_bounds.size(); a selection outside the grid paints nothing.
  if (s.first_row < 1 || s.first_column < 1 || s.last_row < s.first_row ||
      s.last_column < s.first_column ||
      static_cast<size_t>(s.last_row) >= table.row_bounds.size() ||
      static_cast<size_t>(s.last_column) >= table.column_bounds.size()) {
    return;
  }
  // Worked: with row_bounds {0, 10, 25, 40} and rows 2 to 3 selected, top is 10 and bottom is 40.
  const float left = table.column_bounds[static_cast<size_t>(s.first_column - 1)];
  const float top = table.row_bounds[static_cast<size_t>(s.first_row - 1)];
  const float right = table.column_bounds[static_cast<size_t>(s.last_column)];
  const float bottom = table.row_bounds[static_cast<size_t>(s.last_row)];
  painter.fillRect(ViewRect(FloatRect{left, top, right - left, bottom - top}, area.page),
                   kCellFill);
}

void CAreaEditor::PaintLineGuide(QPainter& painter, int32_t rotation) {
  const CMarkedArea& area = *hovered_;
  // Under a quarter turn the view's horizontal runs along the page's vertical, so the row tool
  // then draws along page y.
  const bool turned = rotation == 90 || rotation == 270;
  const auto view = [&](PagePoint p) {
    const ViewPoint v = host_.PageToView(p, area.page);
    return QPoint(v.x, v.y);
  };
  if (tool_ == AREA_TOOL_ROW_LINE || tool_ == AREA_TOOL_COLUMN_LINE) {
    if (line_flag_) return;
    // `rows` is true when the new line runs along page x: the row tool on an unturned page, or the
    // column tool on a page turned 90 or 270.
    const bool rows = (tool_ == AREA_TOOL_ROW_LINE) != turned;
    const PagePoint p = host_.ViewToPage(QPointF(pointer_.x, pointer_.y), area.page);
    if (!InsideLineMargins(area, p, rows)) return;
    // Along the border line the new line would run beside.
    const nsPDFData::CPathSegment* border = rows ? area.top_border : area.left_border;
    const FloatRect along =
        border != nullptr ? border->rule_rect : area.rect;
    QPoint from = rows ? view({along.x, p.y}) : view({p.x, along.y});
    QPoint to = rows ? view({along.x + along.width, p.y}) : view({p.x, along.y + along.height});
    // The guide runs through the pointer on screen.
    if (from.y() == to.y()) {
      from.setY(pointer_.y);
      to.setY(pointer_.y);
    } else {
      from.setX(pointer_.x);
      to.setX(pointer_.x);
    }
    QPen guide = MakePen(kGuideLine, 1);
    guide.setDashPattern({3, 2});
    painter.setPen(guide);
    PixelLine(painter, from, to);
    return;
  }
  // While a grabbed line of a table or image area is being dragged, it is previewed at the drag
  // point; outside the span BorderSpan gives, nothing is drawn.
  if ((tool_ == AREA_TOOL_TABLE || tool_ == AREA_TOOL_IMAGE) && grabbed_index_ >= 0 &&
      grabbed_area_ == hovered_ && dragged_) {
    const PagePoint p = host_.ViewToPage(QPointF(line_drag_.x, line_drag_.y), area.page);
    const auto [low, high] = BorderSpan(area, grabbed_row_);
    // A grabbed row line follows the page y of the drag, a column line its page x.
    const float at = grabbed_row_ ? p.y : p.x;
    if (at < low || at > high) return;
    const FloatRect& r = area.rect;
    const QPoint from = grabbed_row_ ? view({r.x, p.y}) : view({p.x, r.y});
    const QPoint to = grabbed_row_ ? view({r.x + r.width, p.y}) : view({p.x, r.y + r.height});
    painter.setPen(MakePen(kTableOutline, 1));
    PixelLine(painter, from, to);
  }
}

}  // namespace rezirezu::app
