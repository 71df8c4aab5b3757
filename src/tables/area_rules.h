#pragma once
// The rule lines of a table area the user drew: its own borders plus the
// page's rules inside it, cut to its edges.
#include "model/marked_area.h"
#include "tables/rule_lines.h"

namespace rezirezu::tables {

// Fills the area's (empty) rule lists and border pointers from its rectangle
// and the page's extracted rule lists.
void BuildAreaRuleLines(nsPDFData::CMarkedArea& area, const RuleList& horizontal,
                        const RuleList& vertical);

// A rule within 4 of the area's top or bottom (left or right) edge, which the
// area's own border stands for.
bool IsNearAreaTopOrBottom(const nsPDFData::FloatRect& area, const nsPDFData::CPathSegment& rule);
bool IsNearAreaLeftOrRight(const nsPDFData::FloatRect& area, const nsPDFData::CPathSegment& rule);

}  // namespace rezirezu::tables
