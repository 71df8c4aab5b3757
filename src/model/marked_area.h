#pragma once
// An area the user marked on a page (table or image), or a candidate table
// area of table detection.
#include <cstdint>
#include <list>
#include <memory>

#include "base/float_rect.h"
#include "model/logic_table.h"
#include "model/path_records.h"

namespace nsPDFData {

enum AreaKind : int32_t {
  AREA_KIND_TABLE = 1,
  AREA_KIND_IMAGE = 2,
};

class CMarkedArea {
 public:
  CMarkedArea() = default;
  CMarkedArea(const CMarkedArea&) = delete;
  CMarkedArea& operator=(const CMarkedArea&) = delete;
  // Deletes the owned rule lines and the table; the touching lines are the
  // page's and are left alone.
  ~CMarkedArea() = default;

  // A new area with the source's rectangle, page and kind and new rule
  // lines; no table.
  static std::unique_ptr<CMarkedArea> CopyWithoutTable(const CMarkedArea& source);
  // As CopyWithoutTable, on the given page, with a copy of the table.
  static std::unique_ptr<CMarkedArea> CopyToPage(const CMarkedArea& source,
                                                 int32_t page);

  FloatRect rect;  // points of the unrotated page
  int32_t page = -1;  // 1-based
  AreaKind kind = AREA_KIND_TABLE;
  // Owned rule lines: horizontal ones by y (top border first), vertical ones
  // by x (left border first).
  std::list<std::unique_ptr<CPathSegment>> horizontal_rules;
  std::list<std::unique_ptr<CPathSegment>> vertical_rules;
  // Page rule lines touching an accepted table; borrowed from the page.
  std::list<CPathSegment*> touching_horizontal;
  std::list<CPathSegment*> touching_vertical;
  // Into the owned lists above; null when there is none.
  CPathSegment* left_border = nullptr;
  CPathSegment* top_border = nullptr;
  CPathSegment* right_border = nullptr;
  CPathSegment* bottom_border = nullptr;
  std::unique_ptr<CLogicTable> table;  // null until analysed into a grid
};

}  // namespace nsPDFData
