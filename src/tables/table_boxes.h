#pragma once
// Candidate table areas: connected clusters of rule lines that look like a
// ruled table.
#include <list>
#include <memory>
#include <vector>

#include "base/float_rect.h"
#include "model/marked_area.h"
#include "tables/rule_lines.h"

namespace rezirezu::tables {

// A working group of rules: a band, a cluster within a band, or a run within
// a cluster. The rules are borrowed; sub-groups are owned. Bands and
// clusters keep the rules of both directions in `horizontal`.
struct CRuleGroup {
  std::list<std::unique_ptr<CRuleGroup>> sub_groups;
  RuleList horizontal;
  RuleList vertical;
  nsPDFData::FloatRect bounds;
};

// Appends one candidate area per accepted cluster: band by band from the
// top, cluster by cluster from the left, run by run from the top. The rule
// lists are not changed.
void FindTableBoxes(std::vector<std::unique_ptr<nsPDFData::CMarkedArea>>& areas,
                    const RuleList& horizontal, const RuleList& vertical,
                    const PathObjectList& paths);

// A candidate area owning copies of the run's rules and four borders, or
// null when the run is too small, too dense or holds a curved drawing.
// Empties the run's rule lists.
std::unique_ptr<nsPDFData::CMarkedArea> MakeTableBoxArea(CRuleGroup& run,
                                                         const PathObjectList& paths);

// True when a path holding a curve lies within the rectangle grown by 6.
bool BoxHasCurvedPath(const PathObjectList& paths, const nsPDFData::FloatRect& rect);

}  // namespace rezirezu::tables
