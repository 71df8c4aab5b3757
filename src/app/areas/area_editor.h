#pragma once
// CAreaEditor: the editing state behind the page viewer. With it the user
// marks table and image areas on the pages shown, moves and resizes them,
// adds, moves and removes the rule lines that divide a table area into rows
// and columns, and selects, merges and splits cells.
//
// Positions arrive as view pixels and are turned into unturned page points
// by the host (area_host.h); every tolerance below is in points. On a page
// turned by 90 or 270 degrees rows and columns trade roles, so that a line
// tool keeps adding lines that run the same way on screen.
//
// Glossary:
// - grown rectangle: an area's rectangle grown by kAreaGrabMargin on every
//   side; the first area of a page whose grown rectangle holds a point is
//   the area under it.
// - border lines: the rule lines a table area names as its left, top, right
//   and bottom borders; the line tools measure their margin from them.
// - structure edit: a rule line added, deleted or moved, or cells merged or
//   split; after each the area's grid is rebuilt from its rule lines.
//
// User-interface thread only. The editor keeps borrowed pointers into the
// document's area lists: whoever removes areas calls ResetSelection first.
#include <QImage>
#include <QPointF>
#include <QRect>
#include <cstdint>
#include <utility>

#include "areas/area_host.h"
#include "tables/grid_editing.h"

class QPainter;

namespace rezirezu::app {

enum AreaTool : int32_t {
  AREA_TOOL_TABLE = 1,
  AREA_TOOL_IMAGE = 2,
  AREA_TOOL_ROW_LINE = 3,
  AREA_TOOL_COLUMN_LINE = 4,
  AREA_TOOL_DELETE_LINE = 5,
};

// Where a point lies on an area.
enum AreaHit : int32_t {
  AREA_HIT_NONE = 0,
  AREA_HIT_TOP_LEFT = 1,
  AREA_HIT_LEFT = 2,
  AREA_HIT_BOTTOM_LEFT = 3,
  AREA_HIT_TOP = 4,
  AREA_HIT_INSIDE = 5,
  AREA_HIT_BOTTOM = 6,
  AREA_HIT_TOP_RIGHT = 7,
  AREA_HIT_RIGHT = 8,
  AREA_HIT_BOTTOM_RIGHT = 9,
};

inline constexpr float kAreaGrabMargin = 4.0f;     // grown rectangle, corner boxes
inline constexpr float kAreaEdgeMargin = 3.0f;     // edge bands, across the edge
inline constexpr float kLineToolMargin = 3.5f;     // a new line keeps off the borders
inline constexpr float kMinAreaSize = 10.0f;       // smaller rubber bands are dropped
inline constexpr float kSplitReselectInset = 3.6f;  // the margin plus 0.1

// What a hit test found, with what a move or resize needs.
struct AreaHitResult {
  AreaHit hit = AREA_HIT_NONE;
  PagePoint grab_offset;  // the hit corner or edge minus the point
  PagePoint anchor;       // the corner that stays put
};

// The hit test on whole points: corner boxes, then edge bands, then the
// inside; boxes hold their left and top edges, not their right and bottom.
AreaHitResult HitTestArea(const nsPDFData::CMarkedArea& area, PagePoint point);

// The positions of a table area's two border lines across rows (top and
// bottom) or across columns (left and right); the area's own edges where it
// names no border line.
std::pair<float, float> BorderSpan(const nsPDFData::CMarkedArea& area, bool rows);
// Where a line tool may add a line: at least kLineToolMargin inside both
// border lines.
bool InsideLineMargins(const nsPDFData::CMarkedArea& area, PagePoint point, bool rows);

// The menu items whose state depends on the point of a right-click.
struct AreaMenuState {
  bool split = false, merge = false;
  bool apply_row = false, apply_column = false;
  bool save_current_page = false, save_all_pages = false;
  bool apply_layout = false;
  bool selected_area_items = false;  // remove and the three analyses
};

class CAreaEditor {
 public:
  explicit CAreaEditor(IAreaHost& host);

  // Mouse handlers at view points; each returns whether the viewer must be
  // redrawn.
  bool OnMouseDown(QPointF view_point);
  bool OnDrag(QPointF view_point);
  bool OnMouseUp(QPointF view_point);
  bool UpdateHoverCursor(QPointF view_point);
  bool OnRightButtonDown(QPointF view_point);
  // The view scrolled under a held button: the cell selection, the rubber
  // band and a dragged line follow the pointer; areas do not move.
  bool UpdateDragOnScroll(QPointF view_point);

  // The context menu's states for the point of the right-click; remembers
  // the page and the row and column offsets the apply commands use.
  AreaMenuState UpdateContextMenu(QPointF view_point, bool document_has_areas);

  bool MergeSelectedCells();
  bool SplitSelectedCells();
  bool SelectionHasMergedCell() const;
  bool CanMerge() const;

  // Draws one page's areas, rubber band, line guide and selected cells over
  // the composed view image (area_painting.cpp).
  void PaintAreas(QImage& image, const AreaList& areas, int32_t page, int32_t rotation);

  void SetTool(AreaTool tool) { tool_ = tool; }
  AreaTool Tool() const { return tool_; }
  // While on, nothing edits: the mouse handlers only hover.
  void SetReadOnly(bool on);
  bool IsReadOnly() const { return read_only_; }
  void SetBorderDetection(bool on) { border_detection_ = on; }
  bool BorderDetection() const { return border_detection_; }
  void SetNoticeFlag(bool on) { notice_flag_ = on; }
  bool NoticeFlag() const { return notice_flag_; }
  // Forgets every area it points to: the selection, the hovered area, the
  // cell selection and any drag or drawing under way.
  void ResetSelection();

  nsPDFData::CMarkedArea* SelectedArea() const { return selected_; }
  nsPDFData::CMarkedArea* HoveredTableArea() const { return hovered_; }
  const tables::CCellSelection& CellSelection() const { return selection_; }
  int32_t ContextPage() const { return context_page_; }
  float RowOffset() const { return row_offset_; }
  float ColumnOffset() const { return column_offset_; }

  // The border-detection question after an analysis, when it applies.
  void AskBorderQuestion();
  // Drops the cell selection (its cells go with a rebuilt grid).
  void ClearCellSelection();

 private:
  // The first area whose grown rectangle holds the whole-point page point.
  nsPDFData::CMarkedArea* AreaFromPoint(int32_t page, PagePoint point);
  bool IsTurned(int32_t page);
  // The area is still in its page's list.
  bool Alive(const nsPDFData::CMarkedArea* area);
  void DropDanglingPointers();
  // Row or column line under the point with the line tools; the add and
  // delete rules of one line tool. True when a line was added or deleted.
  bool RowLineClick(nsPDFData::CMarkedArea& area, PagePoint point);
  bool ColumnLineClick(nsPDFData::CMarkedArea& area, PagePoint point);
  void RebuildGrid(nsPDFData::CMarkedArea& area);
  // The notice, or else the question, after a structure edit.
  void AfterStructureEdit();
  void UpdateCellButtons();
  bool DragTo(QPointF view_point, bool move_areas);

  // Painting (area_painting.cpp).
  void PaintArea(QPainter& painter, const nsPDFData::CMarkedArea& area, bool selected);
  void PaintSelectedCells(QPainter& painter);
  void PaintLineGuide(QPainter& painter, int32_t rotation);
  QRect ViewRect(const nsPDFData::FloatRect& rect, int32_t page);

  IAreaHost& host_;
  AreaTool tool_ = AREA_TOOL_TABLE;
  bool read_only_ = false;
  nsPDFData::CMarkedArea rubber_band_;
  nsPDFData::CMarkedArea* selected_ = nullptr;
  PagePoint press_;
  ViewPoint line_drag_;
  bool moving_ = false;
  bool dragged_ = false;
  bool drawing_ = false;
  bool grabbed_row_ = false;
  bool border_detection_ = true;
  int32_t grabbed_index_ = -1;
  nsPDFData::CMarkedArea* grabbed_area_ = nullptr;
  tables::CCellSelection selection_;
  AreaHit drag_mode_ = AREA_HIT_NONE;
  PagePoint grab_offset_;
  PagePoint anchor_;
  ViewPoint pointer_;
  nsPDFData::CMarkedArea* hovered_ = nullptr;
  bool line_flag_ = false;  // a line is grabbed, or hovered by a tool that acts on it
  bool notice_flag_ = true;
  int32_t context_page_ = 0;
  float row_offset_ = 0;
  float column_offset_ = 0;
};

}  // namespace rezirezu::app
