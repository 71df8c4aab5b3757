#pragma once
// Rule lines of a table area that end in the open: closed off or dropped.
#include "model/marked_area.h"

namespace rezirezu::tables {

// Keeps rules anchored at both ends, drops short or free-floating ones, and
// closes a long rule anchored at one end with a perpendicular rule at its
// free end. Both lists end sorted (horizontal by y, vertical by x).
void PruneDanglingRules(nsPDFData::CMarkedArea& area);

}  // namespace rezirezu::tables
