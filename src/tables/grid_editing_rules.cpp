/*
 * Erases one rule from an area's owned list and repairs the area's four border pointers, so that
 * none is left naming the freed rule.
 */
#include "tables/grid_editing_rules.h"

namespace rezirezu::tables {

using namespace nsPDFData;

OwnedRuleList::iterator EraseAreaRule(CMarkedArea& area, OwnedRuleList& list,
                                      OwnedRuleList::iterator it) {
  // The address is kept only to compare against the border pointers; it is never read after the
  // erase.
  const CPathSegment* rule = it->get();
  auto next = list.erase(it);
  // Taken after the erase, so these name the list's new ends, or are null when it became empty.
  CPathSegment* first = list.empty() ? nullptr : list.front().get();
  CPathSegment* last = list.empty() ? nullptr : list.back().get();
  if (area.left_border == rule) area.left_border = first;
  if (area.top_border == rule) area.top_border = first;
  if (area.right_border == rule) area.right_border = last;
  if (area.bottom_border == rule) area.bottom_border = last;
  return next;
}

}  // namespace rezirezu::tables
