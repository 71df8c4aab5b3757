#pragma once
// What the area editor asks of the window it works in: where the pages
// stand in the view, the marked areas of the document shown, and the
// questions it puts to the user. The main window answers for the document
// selected in its file list; tests answer with a page of their own.
#include <QPointF>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/marked_area.h"
#include "preview/page_stack_geometry.h"

namespace rezirezu::app {

using AreaList = std::vector<std::unique_ptr<nsPDFData::CMarkedArea>>;

// The pointer shapes the editor asks for.
enum class AreaCursor {
  kArrow,
  kSizeFDiag,  // top-left to bottom-right
  kSizeBDiag,  // bottom-left to top-right
  kSizeHor,
  kSizeVer,
  kMove,
  kCross,
  kHand,
  kForbidden,
  kDelete,  // a click removes the line under the pointer
};

class IAreaHost {
 public:
  virtual ~IAreaHost() = default;

  // The page under a view point (from 1); 0 when there is none.
  virtual int32_t PageFromPoint(QPointF view_point) = 0;
  // Unturned page points of a view point, and back to whole view pixels.
  virtual PagePoint ViewToPage(QPointF view_point, int32_t page) = 0;
  virtual ViewPoint PageToView(PagePoint point, int32_t page) = 0;
  virtual int32_t PageRotation(int32_t page) = 0;

  // The areas of a page of the usable document shown, in the order they
  // were added; null without one, or for a page outside it.
  virtual AreaList* PageAreas(int32_t page) = 0;
  // Appends the area to its page; a table area ends the page's automatic
  // detection. False (the area is dropped) without a usable document.
  virtual bool AddArea(std::unique_ptr<nsPDFData::CMarkedArea> area) = 0;
  // Removes and frees the area.
  virtual void DeleteArea(const nsPDFData::CMarkedArea* area) = 0;
  // Rebuilds a table area's rule lines and grid from the page.
  virtual void AnalyzeArea(nsPDFData::CMarkedArea& area, bool data_structure,
                           bool individual_data) = 0;

  // The notice about editing a table's structure; true when the user asked
  // not to see it again.
  virtual bool ShowModifyTips() = 0;
  // Offers to detect this document's tables by their borders, so that the
  // marked areas apply; true when the document now does.
  virtual bool SwitchToBorderDetection() = 0;

  virtual void SetAreaCursor(AreaCursor cursor) = 0;
  // Merge Cells and Split Cells follow the cell selection.
  virtual void SetCellButtons(bool merge, bool split) = 0;
};

}  // namespace rezirezu::app
