#pragma once
// The layout of pages recognised by OCR for slides and sheets: bands are
// joined by their gutters, columns are cut around tables, floating tables
// are wrapped in a column, and font sizes are unified over runs of lines.
#include "model/text_page.h"

namespace rezirezu::layout {

// The whole layout, in place; slides floats the tables found.
void ArrangeOcrPageBlocks(nsPDFData::CTextPage& page, bool slides);

// The layout of a page recognised by OCR for Word, RTF and .doc: the flow
// layout's steps with the tables' font sizes unified and without the final
// pruning, then blocks sorted by y and font sizes unified over runs of
// lines in every column.
void ArrangeOcrFlowPageBlocks(nsPDFData::CTextPage& page);

// Joins vertically neighbouring blocks when every gutter of the one with
// more gaps meets exactly one gutter of the other.
void MergeOcrBands(nsPDFData::CTextPage& page);

}  // namespace rezirezu::layout
