// The area editor's mouse handling: what a press, a drag, a release and a
// hover do with each tool. The steps of a press:
// 1. the page under the point (none: nothing happens), the press point;
// 2. the area under the point becomes the selected one (and the hovered
//    table area when it is a table); with none the cell selection goes;
// 3. by tool: a line tool adds or deletes one rule line of a table area and
//    the grid is rebuilt; the table and image tools grab a rule line inside
//    a table, or start a cell selection, and then start a move or resize of
//    the selected area, or else start drawing a new one.
#include "areas/area_editor.h"

#include <algorithm>
#include <cmath>

#include "tables/table_grid.h"

namespace rezirezu::app {

using nsPDFData::AREA_KIND_IMAGE;
using nsPDFData::AREA_KIND_TABLE;
using nsPDFData::CMarkedArea;
using nsPDFData::FloatRect;

namespace {

// Truncates toward zero, so 3.9 becomes 3 and -3.9 becomes -3; every hit test compares these whole
// points, not the raw fractions.
float Whole(float value) { return std::trunc(value); }

// [low, high) in whole points.
bool InBand(float value, float low, float high) { return value >= low && value < high; }

// The rectangle spanning two corners.
FloatRect Span(PagePoint a, PagePoint b) {
  // Normalises two corners of either order into a rectangle with non-negative size, so a drag that
  // crosses the anchor flips the rectangle instead of giving it a negative width or height.
  return FloatRect{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(a.x - b.x),
                   std::fabs(a.y - b.y)};
}

// Unlike InBand, both the right and the bottom edge count as inside here.
bool InRect(const FloatRect& rect, PagePoint point) {
  return point.x >= rect.x && point.x <= rect.x + rect.width && point.y >= rect.y &&
         point.y <= rect.y + rect.height;
}

// The cursor of each hit code on an upright page, and the entry a turned
// page takes for each code.
constexpr AreaCursor kHitCursors[] = {
    AreaCursor::kArrow,     AreaCursor::kSizeFDiag, AreaCursor::kSizeHor,
    AreaCursor::kSizeBDiag, AreaCursor::kSizeVer,   AreaCursor::kArrow,
    AreaCursor::kSizeVer,   AreaCursor::kSizeBDiag, AreaCursor::kSizeHor,
    AreaCursor::kSizeFDiag};
// Indexed by hit code, it swaps the cursor of each corner or edge for the one that looks right
// once the page is turned; for example code 1 (top left) takes entry 3, so it shows kSizeBDiag
// instead of kSizeFDiag.
constexpr int kTurnedHitEntry[] = {0, 3, 4, 1, 2, 5, 8, 9, 6, 7};

// The hit code is used directly as an index, so it must stay within 0..9, the range AreaHit
// defines.
AreaCursor HitCursor(AreaHit hit, bool turned) {
  const int code = static_cast<int>(hit);
  return kHitCursors[turned ? kTurnedHitEntry[code] : code];
}

}  // namespace

// The positions of a table area's two border lines across rows (top and
// bottom) or across columns (left and right); the area's own edges where it
// names no border line.
std::pair<float, float> BorderSpan(const CMarkedArea& area, bool rows) {
  // With rows the result is a pair of y positions taken from the border rules' rule_rect.y;
  // otherwise it is a pair of x positions.
  if (rows) {
    const float top = area.top_border ? area.top_border->rule_rect.y : area.rect.y;
    const float bottom =
        area.bottom_border ? area.bottom_border->rule_rect.y : area.rect.y + area.rect.height;
    return {top, bottom};
  }
  const float left = area.left_border ? area.left_border->rule_rect.x : area.rect.x;
  const float right =
      area.right_border ? area.right_border->rule_rect.x : area.rect.x + area.rect.width;
  return {left, right};
}

// Where a new line may go: at least the line tool's margin inside both
// border lines.
bool InsideLineMargins(const CMarkedArea& area, PagePoint point, bool rows) {
  // Example: borders at 100 and 200 with a row point at y 103 give 3 - 3.5 < 0, so no line may go
  // there; y 104 is accepted.
  const auto [low, high] = BorderSpan(area, rows);
  const float at = rows ? point.y : point.x;
  return at - low >= kLineToolMargin && high - at >= kLineToolMargin;
}

// Corners are tested before edges, so near a corner the diagonal resize wins. On an area narrower
// than twice the grab margin, the corner boxes overlap and the first listed corner takes the
// point.
AreaHitResult HitTestArea(const CMarkedArea& area, PagePoint point) {
  const float x = Whole(point.x), y = Whole(point.y);
  const float left = Whole(area.rect.x), top = Whole(area.rect.y);
  const float right = Whole(area.rect.x + area.rect.width);
  const float bottom = Whole(area.rect.y + area.rect.height);
  // Each box is [corner - 4, corner + 4) on both axes; with left at 100, x values 96 to 103
  // qualify and 104 does not.
  const auto corner_box = [&](float cx, float cy) {
    return InBand(x, cx - kAreaGrabMargin, cx + kAreaGrabMargin) &&
           InBand(y, cy - kAreaGrabMargin, cy + kAreaGrabMargin);
  };
  struct Corner {
    AreaHit hit;
    PagePoint at, anchor;
  };
  const Corner corners[] = {
      {AREA_HIT_TOP_LEFT, {left, top}, {right, bottom}},
      {AREA_HIT_BOTTOM_LEFT, {left, bottom}, {right, top}},
      {AREA_HIT_TOP_RIGHT, {right, top}, {left, bottom}},
      {AREA_HIT_BOTTOM_RIGHT, {right, bottom}, {left, top}},
  };
  // grab_offset is the hit corner minus the point, so DragTo can add it to later pointer positions
  // and the corner keeps its distance from the pointer. The anchor is the opposite corner, which
  // stays fixed.
  for (const Corner& c : corners) {
    if (corner_box(c.at.x, c.at.y)) return {c.hit, {c.at.x - x, c.at.y - y}, c.anchor};
  }
  // The edge bands only count within the area's extent along the edge, so a point beyond a corner
  // box but outside the area's span hits nothing.
  const bool across_rows = InBand(y, top, bottom);
  const bool across_columns = InBand(x, left, right);
  if (across_rows && InBand(x, left - kAreaEdgeMargin, left + kAreaEdgeMargin)) {
    return {AREA_HIT_LEFT, {left - x, 0}, {right, bottom}};
  }
  if (across_columns && InBand(y, top - kAreaEdgeMargin, top + kAreaEdgeMargin)) {
    return {AREA_HIT_TOP, {0, top - y}, {right, bottom}};
  }
  if (across_rows && InBand(x, right - kAreaEdgeMargin, right + kAreaEdgeMargin)) {
    return {AREA_HIT_RIGHT, {right - x, 0}, {left, top}};
  }
  if (across_columns && InBand(y, bottom - kAreaEdgeMargin, bottom + kAreaEdgeMargin)) {
    return {AREA_HIT_BOTTOM, {0, bottom - y}, {left, top}};
  }
  // The inside result carries no offset or anchor: a move does not use them.
  if (across_rows && across_columns) return {AREA_HIT_INSIDE, {0, 0}, {}};
  // Example: with left at 100 and x at 96, the point is in the grown rectangle used by
  // AreaFromPoint but outside the 3-point edge band, so the result is AREA_HIT_NONE.
  return {};
}

CAreaEditor::CAreaEditor(IAreaHost& host) : host_(host) {}

// The scan runs in list order, so where grown rectangles overlap, the area listed first wins,
// whatever is painted on top.
CMarkedArea* CAreaEditor::AreaFromPoint(int32_t page, PagePoint point) {
  AreaList* areas = host_.PageAreas(page);
  if (areas == nullptr) return nullptr;
  const float x = Whole(point.x), y = Whole(point.y);
  for (const auto& area : *areas) {
    const FloatRect& r = area->rect;
    if (InBand(x, r.x - kAreaGrabMargin, r.x + r.width + kAreaGrabMargin) &&
        InBand(y, r.y - kAreaGrabMargin, r.y + r.height + kAreaGrabMargin)) {
      return area.get();
    }
  }
  return nullptr;
}

// Only a quarter turn counts; 0 and 180 keep rows and columns in their own roles.
bool CAreaEditor::IsTurned(int32_t page) {
  const int32_t rotation = host_.PageRotation(page);
  return rotation == 90 || rotation == 270;
}

// Does a linear search of the area's own page list; a pointer whose area left that list, or whose
// page has no list, counts as dead.
bool CAreaEditor::Alive(const CMarkedArea* area) {
  if (area == nullptr) return false;
  AreaList* areas = host_.PageAreas(area->page);
  return areas != nullptr &&
         std::any_of(areas->begin(), areas->end(),
                     [area](const auto& listed) { return listed.get() == area; });
}

// The handlers call this first, because the area lists can change between mouse events and every
// pointer the editor keeps is borrowed.
void CAreaEditor::DropDanglingPointers() {
  if (!Alive(selected_)) selected_ = nullptr;
  if (!Alive(hovered_)) hovered_ = nullptr;
  // grabbed_index_ is reset with the area, because the handlers test the index, not the pointer,
  // to decide that a line is grabbed.
  if (!Alive(grabbed_area_)) {
    grabbed_area_ = nullptr;
    grabbed_index_ = -1;
  }
  if (!Alive(selection_.area)) ClearCellSelection();
}

void CAreaEditor::ResetSelection() {
  selected_ = nullptr;
  hovered_ = nullptr;
  grabbed_area_ = nullptr;
  grabbed_index_ = -1;
  line_flag_ = false;
  moving_ = drawing_ = dragged_ = false;
  drag_mode_ = AREA_HIT_NONE;
  ClearCellSelection();
}

// Turning read-only on ends any edit under way, but it keeps hovered_, so hovering still tracks
// the table under the pointer.
void CAreaEditor::SetReadOnly(bool on) {
  read_only_ = on;
  if (on) {
    selected_ = nullptr;
    drag_mode_ = AREA_HIT_NONE;
    moving_ = drawing_ = false;
    grabbed_area_ = nullptr;
    grabbed_index_ = -1;
    ClearCellSelection();
  }
}

// Both cell buttons are switched off along with the selection, because no cells remain to merge or
// split.
void CAreaEditor::ClearCellSelection() {
  selection_ = tables::CCellSelection{};
  host_.SetCellButtons(false, false);
}

void CAreaEditor::UpdateCellButtons() { host_.SetCellButtons(CanMerge(), SelectionHasMergedCell()); }

// The old grid is replaced, so any cell pointers kept in a selection refer to the old grid
// afterwards; callers clear or redo the selection after this.
void CAreaEditor::RebuildGrid(CMarkedArea& area) {
  area.table = tables::BuildTableFromRules(area);
}

// The tips are shown after each edit until the host reports they were shown; after that each edit
// asks the border question instead.
void CAreaEditor::AfterStructureEdit() {
  if (notice_flag_) {
    if (host_.ShowModifyTips()) notice_flag_ = false;
  } else {
    AskBorderQuestion();
  }
}

// Asks only while border detection is off, and turns it on only when the host's answer is yes.
void CAreaEditor::AskBorderQuestion() {
  if (!border_detection_ && host_.SwitchToBorderDetection()) border_detection_ = true;
}

bool CAreaEditor::RowLineClick(CMarkedArea& area, PagePoint point) {
  const int32_t index = tables::HitTestRowBoundary(area, point.x, point.y);
  if (index >= 0) {
    tables::DeleteRowBoundary(index, area);
    return true;
  }
  if (!InsideLineMargins(area, point, /*rows=*/true)) return false;
  // The new line spans the area rectangle, not the span between the border lines.
  tables::AddRuleLineToArea(area, area.rect.x, point.y, area.rect.width, 1);
  return true;
}

bool CAreaEditor::ColumnLineClick(CMarkedArea& area, PagePoint point) {
  const int32_t index = tables::HitTestColumnBoundary(area, point.x, point.y);
  if (index >= 0) {
    tables::DeleteColumnBoundary(index, area);
    return true;
  }
  if (!InsideLineMargins(area, point, /*rows=*/false)) return false;
  tables::AddRuleLineToArea(area, point.x, area.rect.y, 1, area.rect.height);
  return true;
}

bool CAreaEditor::OnMouseDown(QPointF view_point) {
  // Reset on every press, so OnMouseUp can tell a plain click from a drag.
  dragged_ = false;
  if (read_only_) return false;
  DropDanglingPointers();
  const int32_t page = host_.PageFromPoint(view_point);
  // Page numbers below 1 mean the point is on no page.
  if (page <= 0) return false;
  const PagePoint point = host_.ViewToPage(view_point, page);
  press_ = point;
  moving_ = drawing_ = false;
  drag_mode_ = AREA_HIT_NONE;
  grabbed_area_ = nullptr;
  grabbed_index_ = -1;
  line_flag_ = false;

  CMarkedArea* area = AreaFromPoint(page, point);
  selected_ = area;
  const bool table = area != nullptr && area->kind == AREA_KIND_TABLE;
  if (table) hovered_ = area;
  if (area == nullptr) {
    hovered_ = nullptr;
    ClearCellSelection();
  }
  const bool turned = IsTurned(page);

  // The line tools never start a drag. They return true on any press on a page, so the selection
  // change is redrawn even when no line changed.
  if (tool_ == AREA_TOOL_ROW_LINE || tool_ == AREA_TOOL_COLUMN_LINE ||
      tool_ == AREA_TOOL_DELETE_LINE) {
    if (!table) return true;
    bool edited = false;
    if (tool_ == AREA_TOOL_DELETE_LINE) {
      // The line under the point, the one running across the screen's
      // width tested last.
      const int32_t column = tables::HitTestColumnBoundary(*area, point.x, point.y);
      const int32_t row = tables::HitTestRowBoundary(*area, point.x, point.y);
      const bool column_first = !turned;
      // On an upright page a column line wins where both kinds of line are hit; on a turned page
      // the row line wins.
      if (column_first ? column >= 0 : row < 0 && column >= 0) {
        tables::DeleteColumnBoundary(column, *area);
        edited = true;
      } else if (row >= 0) {
        tables::DeleteRowBoundary(row, *area);
        edited = true;
      }
    } else {
      // Exclusive or: on a turned page the row tool adds a column line and the column tool a row
      // line, so each still adds lines that run the same way on screen.
      const bool rows = (tool_ == AREA_TOOL_ROW_LINE) != turned;
      edited = rows ? RowLineClick(*area, point) : ColumnLineClick(*area, point);
    }
    if (edited) {
      RebuildGrid(*area);
      ClearCellSelection();
      AfterStructureEdit();
    }
    return true;
  }

  // Only a press inside a table area can grab a rule line or start a cell selection; presses on
  // its edges go on to resize it.
  if (table && HitTestArea(*area, point).hit == AREA_HIT_INSIDE) {
    const int32_t column = tables::HitTestColumnBoundary(*area, point.x, point.y);
    const int32_t row = tables::HitTestRowBoundary(*area, point.x, point.y);
    // The same preference as with the delete tool: a column line first when upright, a row line
    // first when turned.
    const bool take_column = turned ? row < 0 && column >= 0 : column >= 0;
    if (take_column || row >= 0) {
      grabbed_area_ = area;
      grabbed_row_ = !take_column;
      grabbed_index_ = take_column ? column : row;
      line_flag_ = true;
      // A grabbed line returns before the move set-up, so the drag moves the line and not the
      // area.
      return true;
    }
    // The selection starts as a zero-size rectangle at the press point, so the cell under the
    // point is selected. The code then goes on to set drag_mode_ to AREA_HIT_INSIDE below, and
    // DragTo uses that mode to extend the selection.
    selection_ = tables::CCellSelection{};
    selection_.x1 = selection_.x2 = point.x;
    selection_.y1 = selection_.y2 = point.y;
    selection_.area = area;
    if (area->table) tables::SelectTableCells(selection_, *area);
    UpdateCellButtons();
  }
  if (selected_ != nullptr) {
    const AreaHitResult hit = HitTestArea(*selected_, point);
    // AREA_HIT_NONE happens inside the grown rectangle but outside every edge band, and such a
    // press falls through to drawing a new area.
    if (hit.hit != AREA_HIT_NONE) {
      drag_mode_ = hit.hit;
      grab_offset_ = hit.grab_offset;
      anchor_ = hit.anchor;
      moving_ = true;
      return true;
    }
  }
  // Drawing deselects, and the rubber band takes its kind from the tool: the image tool draws
  // image areas, and every other tool draws table areas.
  selected_ = nullptr;
  drawing_ = true;
  rubber_band_.rect = FloatRect{point.x, point.y, 0, 0};
  rubber_band_.page = page;
  rubber_band_.kind = tool_ == AREA_TOOL_IMAGE ? AREA_KIND_IMAGE : AREA_KIND_TABLE;
  host_.SetAreaCursor(AreaCursor::kCross);
  return true;
}

bool CAreaEditor::DragTo(QPointF view_point, bool move_areas) {
  // Only the table and image tools drag; the line tools act on press alone.
  if (tool_ != AREA_TOOL_TABLE && tool_ != AREA_TOOL_IMAGE) return false;
  const int32_t page = host_.PageFromPoint(view_point);
  if (page <= 0) return false;
  const PagePoint point = host_.ViewToPage(view_point, page);
  // A grabbed line only records the pointer in view pixels for the guide; the line moves once, on
  // release.
  if (grabbed_index_ >= 0) {
    line_drag_ = ViewPoint{static_cast<int32_t>(view_point.x()), static_cast<int32_t>(view_point.y())};
    return true;
  }
  bool redraw = false;
  // The selection grows only while the pointer stays on the same page and inside the table's
  // rectangle; outside it the selection keeps its last corner.
  if (drag_mode_ == AREA_HIT_INSIDE && hovered_ != nullptr && selection_.area == hovered_ &&
      hovered_->page == page && InRect(hovered_->rect, point) && hovered_->table) {
    selection_.x2 = point.x;
    selection_.y2 = point.y;
    tables::SelectTableCells(selection_, *hovered_);
    redraw = true;
  }
  if (move_areas && moving_ && selected_ != nullptr && selected_->page == page) {
    FloatRect& rect = selected_->rect;
    // The default holds for the corner hits. Edge hits replace one coordinate with the rectangle's
    // current edge, so only the other axis follows the pointer.
    PagePoint corner{point.x + grab_offset_.x, point.y + grab_offset_.y};
    switch (drag_mode_) {
      case AREA_HIT_LEFT: corner = {point.x + grab_offset_.x, rect.y}; break;
      case AREA_HIT_TOP: corner = {rect.x, point.y + grab_offset_.y}; break;
      case AREA_HIT_BOTTOM: corner = {rect.x + rect.width, point.y + grab_offset_.y}; break;
      case AREA_HIT_RIGHT: corner = {point.x + grab_offset_.x, rect.y + rect.height}; break;
      default: break;
    }
    if (drag_mode_ == AREA_HIT_INSIDE) {
      // Dragging the inside of a table area does not move it, because that drag is the cell
      // selection above.
      if (selected_->kind == AREA_KIND_IMAGE) {
        // Each step moves the image by the whole points travelled since the last step, and press_
        // then advances to the current point.
        rect.x += Whole(point.x - press_.x);
        rect.y += Whole(point.y - press_.y);
        press_ = point;
        redraw = true;
      }
    } else if (drag_mode_ != AREA_HIT_NONE) {
      // Rebuilt from the fixed anchor and the moving corner; for example anchor (200, 200) with
      // the corner dragged to (150, 120) gives x 150, y 120, width 50, height 80.
      rect = Span(anchor_, corner);
      redraw = true;
    }
  }
  // The rubber band is only redrawn while the pointer is on the page where drawing began.
  if (drawing_ && rubber_band_.page == page) {
    rubber_band_.rect = Span(press_, point);
    redraw = true;
  }
  return redraw;
}

bool CAreaEditor::OnDrag(QPointF view_point) {
  if (read_only_) return false;
  if (tool_ != AREA_TOOL_TABLE && tool_ != AREA_TOOL_IMAGE) return false;
  dragged_ = true;
  DropDanglingPointers();
  return DragTo(view_point, /*move_areas=*/true);
}

// move_areas is false here: while the view scrolls under a held button, areas do not move or
// resize.
bool CAreaEditor::UpdateDragOnScroll(QPointF view_point) {
  if (read_only_) return false;
  DropDanglingPointers();
  return DragTo(view_point, /*move_areas=*/false);
}

bool CAreaEditor::OnMouseUp(QPointF view_point) {
  if (read_only_) return false;
  // With the line tools a release does nothing but forget the drag flag.
  if (tool_ != AREA_TOOL_TABLE && tool_ != AREA_TOOL_IMAGE) {
    dragged_ = false;
    return false;
  }
  DropDanglingPointers();
  const bool was_moving = moving_;
  const bool was_drawing = drawing_;
  // The drag state is cleared before any branch, so every return below leaves no drag or drawing
  // under way.
  moving_ = drawing_ = false;
  CMarkedArea* grabbed = grabbed_index_ >= 0 ? grabbed_area_ : nullptr;
  const int32_t grabbed_index = grabbed_index_;
  grabbed_area_ = nullptr;
  grabbed_index_ = -1;
  // A click without a drag returns was_drawing, so the zero-size rubber band is erased; a click
  // never adds an area.
  if (!dragged_) {
    line_flag_ = false;
    return was_drawing;
  }

  if (grabbed != nullptr) {
    line_flag_ = false;
    // A line released off every page stays where it was.
    if (host_.PageFromPoint(view_point) <= 0) return true;
    // The point is converted with the grabbed area's page, not with the page under the pointer.
    const PagePoint point = host_.ViewToPage(view_point, grabbed->page);
    if (grabbed_row_) {
      tables::MoveRowBoundary(grabbed_index, *grabbed, point.y);
    } else {
      tables::MoveColumnBoundary(grabbed_index, *grabbed, point.x);
    }
    RebuildGrid(*grabbed);
    if (selection_.area == grabbed) ClearCellSelection();
    AfterStructureEdit();
    return true;
  }
  // Only a resize of a table area re-analyses it; a move by its inside never changes a table's
  // rectangle.
  if (was_moving && selected_ != nullptr && selected_->kind == AREA_KIND_TABLE &&
      drag_mode_ != AREA_HIT_INSIDE && drag_mode_ != AREA_HIT_NONE) {
    host_.AnalyzeArea(*selected_, false, false);
    if (selection_.area == hovered_) ClearCellSelection();
    AskBorderQuestion();
    host_.SetAreaCursor(AreaCursor::kArrow);
    return true;
  }
  if (was_moving) UpdateCellButtons();
  if (!was_drawing) return was_moving;
  const FloatRect drawn = rubber_band_.rect;
  // A band under 10 points on either side is dropped, but the viewer is still redrawn to erase it.
  if (drawn.width < kMinAreaSize || drawn.height < kMinAreaSize) return true;
  auto area = std::make_unique<CMarkedArea>();
  area->rect = drawn;
  area->page = rubber_band_.page;
  area->kind = rubber_band_.kind;
  // The raw pointer is taken before the move, because the unique_ptr is empty once it has been
  // moved into AddArea.
  CMarkedArea* added = area.get();
  if (!host_.AddArea(std::move(area))) return true;
  selected_ = added;
  if (added->kind == AREA_KIND_TABLE) {
    host_.AnalyzeArea(*added, false, false);
    AskBorderQuestion();
  }
  return true;
}

bool CAreaEditor::UpdateHoverCursor(QPointF view_point) {
  // Remembered in view pixels for the line guide the row and column tools draw.
  pointer_ = ViewPoint{static_cast<int32_t>(view_point.x()), static_cast<int32_t>(view_point.y())};
  line_flag_ = false;
  DropDanglingPointers();
  const int32_t page = host_.PageFromPoint(view_point);
  CMarkedArea* area = nullptr;
  PagePoint point;
  if (page > 0) {
    point = host_.ViewToPage(view_point, page);
    area = AreaFromPoint(page, point);
  }
  CMarkedArea* table = area != nullptr && area->kind == AREA_KIND_TABLE ? area : nullptr;
  // A redraw is needed when the pointer leaves a highlighted table area; the highlight then moves
  // to the table under the pointer, if any.
  bool redraw = hovered_ != nullptr && hovered_ != table;
  hovered_ = table;
  if (read_only_) {
    host_.SetAreaCursor(AreaCursor::kArrow);
    return redraw;
  }
  const bool turned = page > 0 && IsTurned(page);
  // These are only called once table is known to be non-null, and that also means point was set
  // from a real page.
  const auto row_hit = [&] { return tables::HitTestRowBoundary(*table, point.x, point.y) >= 0; };
  const auto column_hit = [&] {
    return tables::HitTestColumnBoundary(*table, point.x, point.y) >= 0;
  };
  AreaCursor cursor = AreaCursor::kArrow;
  switch (tool_) {
    case AREA_TOOL_ROW_LINE:
    case AREA_TOOL_COLUMN_LINE: {
      // With a line tool, anything outside a table, and any spot too near its border lines, shows
      // the forbidden cursor.
      cursor = AreaCursor::kForbidden;
      if (table == nullptr) break;
      const bool rows = (tool_ == AREA_TOOL_ROW_LINE) != turned;
      if (rows ? row_hit() : column_hit()) {
        cursor = AreaCursor::kDelete;
        line_flag_ = true;
      } else if (InsideLineMargins(*table, point, rows)) {
        cursor = AreaCursor::kHand;
      }
      redraw = true;  // the guide follows the pointer
      break;
    }
    case AREA_TOOL_DELETE_LINE:
      if (table != nullptr && (row_hit() || column_hit())) {
        cursor = AreaCursor::kDelete;
        line_flag_ = true;
      }
      break;
    default:
      if (area == nullptr) {
        cursor = AreaCursor::kCross;
      } else if (table != nullptr) {
        const AreaHit hit = HitTestArea(*table, point).hit;
        if (hit != AREA_HIT_INSIDE) {
          cursor = HitCursor(hit, turned);
        } else if (column_hit() && (!turned || !row_hit())) {
          cursor = turned ? AreaCursor::kSizeVer : AreaCursor::kSizeHor;
          line_flag_ = true;
        } else if (row_hit()) {
          cursor = turned ? AreaCursor::kSizeHor : AreaCursor::kSizeVer;
          line_flag_ = true;
        }
      } else {
        // Image areas show the move cursor inside them; they have no lines.
        const AreaHit hit = HitTestArea(*area, point).hit;
        cursor = hit == AREA_HIT_INSIDE ? AreaCursor::kMove : HitCursor(hit, turned);
      }
      break;
  }
  host_.SetAreaCursor(cursor);
  return redraw;
}

bool CAreaEditor::OnRightButtonDown(QPointF view_point) {
  dragged_ = false;
  DropDanglingPointers();
  const int32_t page = host_.PageFromPoint(view_point);
  CMarkedArea* area = nullptr;
  if (page > 0) {
    // press_ is updated even in read-only mode, before that check, and the selection below is not.
    press_ = host_.ViewToPage(view_point, page);
    area = AreaFromPoint(page, press_);
  }
  if (read_only_) return false;
  // Returns a redraw only when the selection changes.
  const bool changed = area != selected_;
  selected_ = area;
  if (area != nullptr && area->kind == AREA_KIND_TABLE) hovered_ = area;
  return changed;
}

AreaMenuState CAreaEditor::UpdateContextMenu(QPointF view_point, bool document_has_areas) {
  DropDanglingPointers();
  AreaMenuState state;
  state.split = SelectionHasMergedCell();
  state.merge = CanMerge();
  const int32_t page = host_.PageFromPoint(view_point);
  if (page > 0) {
    const PagePoint point = host_.ViewToPage(view_point, page);
    CMarkedArea* area = AreaFromPoint(page, point);
    // The row and column offsets are only taken on an unturned page and on an area that has a
    // grid.
    if (area != nullptr && area->table && !IsTurned(page)) {
      const nsPDFData::CLogicTable& table = *area->table;
      const int32_t row = tables::HitTestRowBoundary(*area, point.x, point.y);
      if (row >= 0) {
        // The offset is the line's distance from the table's first bound; for example row_bounds
        // {100, 130, 160} with row 1 hit give 30.
        row_offset_ = table.row_bounds[static_cast<size_t>(row)] - table.row_bounds.front();
        state.apply_row = true;
      }
      const int32_t column = tables::HitTestColumnBoundary(*area, point.x, point.y);
      if (column >= 0) {
        column_offset_ =
            table.column_bounds[static_cast<size_t>(column)] - table.column_bounds.front();
        state.apply_column = true;
      }
    }
    context_page_ = page;
    state.apply_layout = true;
    AreaList* areas = host_.PageAreas(page);
    // Saving the current page is offered only when that page has areas.
    state.save_current_page = areas != nullptr && !areas->empty();
  }
  state.save_all_pages = document_has_areas;
  state.selected_area_items = selected_ != nullptr;
  return state;
}

bool CAreaEditor::CanMerge() const {
  const tables::CCellSelection& s = selection_;
  if (s.area == nullptr || !s.area->table || s.cells.size() < 2) return false;
  // Returns false only when the range is a single row and a single column, such as one merged cell
  // made of several cells.
  return !(s.first_row >= s.last_row && s.first_column >= s.last_column);
}

bool CAreaEditor::SelectionHasMergedCell() const {
  if (selection_.area == nullptr || !selection_.area->table) return false;
  return std::any_of(selection_.cells.begin(), selection_.cells.end(), [](const auto* cell) {
    // A cell that spans more than one row or column is a merged one.
    return cell->first_row != cell->last_row || cell->first_column != cell->last_column;
  });
}

bool CAreaEditor::MergeSelectedCells() {
  if (read_only_) return false;
  DropDanglingPointers();
  if (!CanMerge()) return false;
  CMarkedArea& area = *selection_.area;
  tables::MergeCellRange(area, selection_);
  RebuildGrid(area);
  // The old cell pointers belong to the replaced grid. The same x1..y2 corners are then used to
  // reselect the cells in the new grid.
  selection_.cells.clear();
  if (area.table) tables::SelectTableCells(selection_, area);
  // Merge is switched off, because the range is now one cell.
  host_.SetCellButtons(false, SelectionHasMergedCell());
  AfterStructureEdit();
  return true;
}

bool CAreaEditor::SplitSelectedCells() {
  if (read_only_) return false;
  DropDanglingPointers();
  if (selection_.area == nullptr || !selection_.area->table) return false;
  CMarkedArea& area = *selection_.area;
  const nsPDFData::CLogicTable& table = *area.table;
  const tables::CCellSelection& s = selection_;
  // The range's rows and columns index their bounds with a 1-based start: row r lies between
  // row_bounds[r - 1] and row_bounds[r]. Any range that would read outside the bounds is refused.
  if (s.first_row < 1 || s.first_column < 1 ||
      static_cast<size_t>(s.last_row) >= table.row_bounds.size() ||
      static_cast<size_t>(s.last_column) >= table.column_bounds.size()) {
    return false;
  }
  // The range's edges, taken before the grid is rebuilt and its indexes
  // change.
  const float left = table.column_bounds[static_cast<size_t>(s.first_column - 1)];
  const float top = table.row_bounds[static_cast<size_t>(s.first_row - 1)];
  const float right = table.column_bounds[static_cast<size_t>(s.last_column)];
  const float bottom = table.row_bounds[static_cast<size_t>(s.last_row)];
  tables::SplitCellRange(area, selection_);
  RebuildGrid(area);
  selection_.cells.clear();
  // The new selection rectangle is inset from the range's edges, so it covers the split cells
  // without reaching the cells next to them.
  selection_.x1 = left + kSplitReselectInset;
  selection_.y1 = top + kSplitReselectInset;
  selection_.x2 = right - kSplitReselectInset;
  selection_.y2 = bottom - kSplitReselectInset;
  if (area.table) tables::SelectTableCells(selection_, area);
  host_.SetCellButtons(CanMerge(), false);
  AfterStructureEdit();
  return true;
}

}  // namespace rezirezu::app
