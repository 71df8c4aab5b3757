#pragma once
// Overlapping items within a column: tables drawn over text float, lines
// drawn twice merge, and runs of lines whose boxes still touch are spread
// from top to bottom in proportion to their measured text heights.
#include <vector>

#include "base/measure_text_proc.h"
#include "model/text_line.h"
#include "model/text_page.h"

namespace rezirezu::layout {

// Column by column over every block: first the overlap pass, then the
// restacking pass; each block's rectangle is recomputed.
void ResolveColumnItemOverlaps(nsPDFData::CTextPage& page);

// The EPUB form: nothing floats (pairs with a table are passed over),
// overlapping lines merge, and touching runs are restacked without any
// table rule.
void ResolveColumnItemOverlapsForEpub(nsPDFData::CTextPage& page);

// Spreads the run's items over [top, bottom] in proportion to their
// measured text heights, moving their words along. A run whose measured
// heights do not add up to a positive finite total is left unchanged.
void RestackOverlapRun(const std::vector<nsPDFData::CTextLine*>& run, float top, float bottom,
                       const nsPDFData::MeasureTextProc& measure);

}  // namespace rezirezu::layout
