#pragma once
// Removing a rule line from a table area without leaving a border pointer
// behind on a freed rule.
#include "model/marked_area.h"
#include "tables/rule_lines.h"

namespace rezirezu::tables {

// Erases (and frees) the rule at `it` of one of the area's own lists; a
// border pointer that named it moves to the list's new first rule (left or
// top border) or last rule (right or bottom border), or null when the list
// is now empty. Returns the position after the erased rule.
OwnedRuleList::iterator EraseAreaRule(nsPDFData::CMarkedArea& area, OwnedRuleList& list,
                                      OwnedRuleList::iterator it);

}  // namespace rezirezu::tables
