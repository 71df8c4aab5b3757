#pragma once
// Ruling lines taken from a page's vector paths: which segments count as
// rules, and the clean-up that leaves one rule per drawn line.
#include <list>
#include <memory>
#include <vector>

#include "model/path_records.h"

namespace rezirezu::tables {

// Rule lists of a page: pointers into the page's own path objects.
using RuleList = std::list<nsPDFData::CPathSegment*>;
// Rule lists of a table area: rules the area made and owns.
using OwnedRuleList = std::list<std::unique_ptr<nsPDFData::CPathSegment>>;
using PathObjectList = std::vector<std::unique_ptr<nsPDFData::CPathObject>>;

// A fresh rule owned by whoever keeps it: no colour, no line width, both
// rectangles set to the box; horizontal when wider than 2.
std::unique_ptr<nsPDFData::CPathSegment> NewRuleLine(float x, float y, float width, float height);

// Strict orderings by the rule rectangle, for stable sorts.
bool CompareRulesByY(const nsPDFData::CPathSegment* a, const nsPDFData::CPathSegment* b);
bool CompareRulesByX(const nsPDFData::CPathSegment* a, const nsPDFData::CPathSegment* b);

// Stable sorts of both kinds of rule list.
void SortRulesByY(RuleList& rules);
void SortRulesByX(RuleList& rules);
void SortRulesByY(OwnedRuleList& rules);
void SortRulesByX(OwnedRuleList& rules);

// Sets the rule rectangle from the segment's end points and line width.
void ComputeRuleRect(nsPDFData::CPathSegment& segment);

// Fills the two (empty) lists with the page's horizontal and vertical rules,
// cleaned and sorted (horizontal by y, vertical by x). The page's segments
// get their rule fields set; the lists point at them. False when the page
// has no path objects.
bool ExtractRuleLines(const PathObjectList& paths, RuleList& horizontal,
                      RuleList& vertical, float page_width, float page_height);

// Takes out page-long rules that no perpendicular rule anchors: horizontal
// ones need a vertical rule at one end, vertical ones horizontal rules at
// both ends. Both lists sorted beforehand.
void DropUnanchoredLongRules(RuleList& horizontal, RuleList& vertical,
                             float page_width, float page_height);

// Joins collinear pieces into one rule and takes out the absorbed pieces and
// rules of length 6 or less. The list is sorted across its direction.
void JoinCollinearRules(RuleList& rules, bool horizontal);

// Joins the rules of one run (rules at about the same position across the
// direction) along the direction.
void JoinRuleRun(std::vector<nsPDFData::CPathSegment*>& run, bool horizontal);

}  // namespace rezirezu::tables
