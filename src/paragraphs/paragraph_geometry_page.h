#pragma once
// Paragraph assembly of a whole page for the word-processor and slide
// outputs: every column, table cell and floating item is grouped into
// paragraphs, laid out, and its lines spaced.
#include "model/floating_item.h"
#include "model/logic_table.h"
#include "model/text_page.h"
#include "paragraphs/paragraph_geometry.h"

namespace rezirezu::paragraphs {

// The entry. (true, false) for .docx, RTF and .doc output; (false, true)
// for PowerPoint. Measures with the page's callback. A page without blocks
// and floating items is left as it is.
void AssemblePageParagraphs(nsPDFData::CTextPage& page, bool word_output, bool powerpoint_output);

// Groups and lays out the content of every cell of the table and spaces its
// lines; returns the table's bottom, its bottom border included. Cells
// whose grid positions lie outside the table's boundaries are left alone.
float AssembleTableCells(nsPDFData::CLogicTable& table, const ParagraphAssembly& assembly);

// Wraps the item's element in a paragraph inside a column (the item then
// holds the column), sets the paragraph's line spacing and spaces the line
// along its rotation.
void AssembleFloatingItem(nsPDFData::CFloatingItem& item, const ParagraphAssembly& assembly);

}  // namespace rezirezu::paragraphs
