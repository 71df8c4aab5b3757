#include "model/marked_area.h"

namespace nsPDFData {
namespace {

// A rule line of an area copy carries the rule's look and its rule box; the
// captured geometry (points, bounding box, dash tag, path id) stays zero.
std::unique_ptr<CPathSegment> CopyRuleLine(const CPathSegment& source) {
  auto copy = std::make_unique<CPathSegment>();
  copy->stroke_colour = source.stroke_colour;
  copy->line_width = source.line_width;
  copy->stroked = source.stroked;
  copy->rule_rect = source.rule_rect;
  copy->absorbed_lines = source.absorbed_lines;
  copy->absorbed = source.absorbed;
  copy->horizontal = source.horizontal;
  return copy;
}

// Copies the rule list and moves the border pointer that designates one of
// its segments over to that segment's copy.
void CopyRuleList(const std::list<std::unique_ptr<CPathSegment>>& source,
                  std::list<std::unique_ptr<CPathSegment>>& destination,
                  const CPathSegment* source_first_border,
                  CPathSegment*& first_border,
                  const CPathSegment* source_last_border,
                  CPathSegment*& last_border) {
  for (const auto& rule : source) {
    destination.push_back(CopyRuleLine(*rule));
    if (rule.get() == source_first_border) first_border = destination.back().get();
    if (rule.get() == source_last_border) last_border = destination.back().get();
  }
}

}  // namespace

std::unique_ptr<CMarkedArea> CMarkedArea::CopyWithoutTable(const CMarkedArea& source) {
  auto copy = std::make_unique<CMarkedArea>();
  copy->rect = source.rect;
  copy->page = source.page;
  copy->kind = source.kind;
  // An area without horizontal rules is copied without any rules. Its
  // borders then stay null instead of pointing into the source.
  if (!source.horizontal_rules.empty()) {
    CopyRuleList(source.horizontal_rules, copy->horizontal_rules, source.top_border,
                 copy->top_border, source.bottom_border, copy->bottom_border);
    CopyRuleList(source.vertical_rules, copy->vertical_rules, source.left_border,
                 copy->left_border, source.right_border, copy->right_border);
  }
  return copy;
}

std::unique_ptr<CMarkedArea> CMarkedArea::CopyToPage(const CMarkedArea& source,
                                                     int32_t page) {
  auto copy = CopyWithoutTable(source);
  copy->page = page;
  if (source.table) copy->table = std::make_unique<CLogicTable>(*source.table);
  return copy;
}

}  // namespace nsPDFData
