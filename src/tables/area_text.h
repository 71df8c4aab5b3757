#pragma once
// The text of a table area: snapshots of the page's blocks inside it.
#include "base/float_rect.h"
#include "model/text_line.h"
#include "model/text_page.h"

namespace rezirezu::tables {

// Appends a snapshot (CTextLineCopy) of every element of the page's block
// list that lies mostly (more than half each way) inside the rectangle.
void CollectLinesInArea(nsPDFData::ElementList& out, const nsPDFData::CTextPage& page,
                        const nsPDFData::FloatRect& area);

// Deletes the elements of the list and empties it.
void FreeElementList(nsPDFData::ElementList& list);

// Marks the words of a line as placed into a table cell (source line id -1).
void MarkLineWordsTaken(nsPDFData::CTextLine& line);

}  // namespace rezirezu::tables
