/*
 * Deep-copies a path segment and orders path objects by the display-list command that drew them.
 */
#include "model/path_records.h"

namespace nsPDFData {

// The covered intervals stay empty in the copy, and absorbed_lines copies only the pointers, which
// still point at the page's segments.
std::unique_ptr<CPathSegment> CPathSegment::Clone() const {
  auto copy = std::make_unique<CPathSegment>();
  copy->start_x = start_x;
  copy->start_y = start_y;
  copy->end_x = end_x;
  copy->end_y = end_y;
  copy->control1_x = control1_x;
  copy->control1_y = control1_y;
  copy->control2_x = control2_x;
  copy->control2_y = control2_y;
  copy->stroke_colour = stroke_colour;
  copy->line_width = line_width;
  copy->bounds = bounds;
  copy->curved = curved;
  copy->stroked = stroked;
  copy->inside_table = inside_table;
  copy->capture_tag = capture_tag;
  copy->rule_path_id = rule_path_id;
  copy->rule_rect = rule_rect;
  copy->absorbed_lines = absorbed_lines;
  copy->absorbed = absorbed;
  copy->horizontal = horizontal;
  return copy;
}

bool ComparePathObjectsByNode(const CPathObject* a, const CPathObject* b) {
  return a->node_index < b->node_index;
}

}  // namespace nsPDFData
