#pragma once
// Which parts of the page's rule lines became table borders, so that they
// are not drawn a second time as shapes.
#include "model/marked_area.h"
#include "tables/rule_lines.h"

namespace rezirezu::tables {

// Appends the page rules touching the area (within 4) to its touching lists.
void CollectRulesNearArea(nsPDFData::CMarkedArea& area, const RuleList& horizontal,
                          const RuleList& vertical);

// Marks the rule (and first every piece it absorbed) as inside the area, or
// records the stretch of it that lies along the area.
void MarkRuleCoverage(nsPDFData::CPathSegment& rule, const nsPDFData::FloatRect& area);

// Merges [start, end] into the rule's ascending covered intervals.
void AddCoveredInterval(nsPDFData::CPathSegment& rule, float start, float end);

}  // namespace rezirezu::tables
