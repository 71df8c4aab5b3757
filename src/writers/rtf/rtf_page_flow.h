#pragma once
// One page read from the PDF as RTF sections.
//
// 1. The page's first block opens a section: on the first page a
//    continuous one ("\sectd\sbknone"; its paper size and zero margins go
//    into the document settings), on every later page one that starts a
//    new page and states that page's paper size.
// 2. The page's positioned objects (shapes and pictures behind the text,
//    floating items in text boxes) follow right after that first section
//    head.
// 3. Every further block is a continuous section; a block of two or more
//    columns lays them out with their widths and the gaps between them,
//    and separates their contents with "\column"; the space before of
//    each column's first paragraph is a spacer paragraph kept with it (the
//    first column's, as readers set the later columns that much lower; a
//    later column's after its "\column"). A spacer block is one
//    empty paragraph of its height. A block of one column that starts with
//    a table, after a block of one column (a spacer block counts as one),
//    stays in that block's section: readers set a table that directly
//    follows a section break lower than the page has it.
// 4. A page without blocks is a section head followed by its positioned
//    objects, or by one empty paragraph when it has none.
#include <string>

#include "model/text_line.h"
#include "model/text_page.h"
#include "writers/rtf/rtf_shapes.h"
#include "writers/rtf/rtf_write_context.h"

namespace rezirezu::rtf {

// "\margl0\margr0\margt0\margb0\paperw" W "\paperh" H, in twips.
std::string PaperSizeText(float width, float height);

// "\sectd\sbknone" for page position 1 (and below); otherwise
// "\sect\sectd\sbkpage" and PaperSizeText's "\paperw" W "\paperh" H.
std::string SectionStartText(int page_position, float width, float height);

// "\cols" N.
std::string ColumnCountText(int count);

// ["\colsr" gap, from the second column on] "\colno" N "\colw" width.
std::string ColumnWidthText(int column_number, float width, float gap);

// The page's RTF text (its sections with the positioned objects), and the
// document settings of the first page. context.page_* are set by the caller.
std::string WritePageText(RtfWriteContext& context, const nsPDFData::CTextPage& page);
// The same, handed to `sink` piece by piece as it is written: the page's
// shapes one at a time, so a page of many drawings is never held whole.
void WritePage(RtfWriteContext& context, const nsPDFData::CTextPage& page, const RtfSink& sink);

// The sections of the page's blocks.
std::string WriteColumnSection(RtfWriteContext& context, const nsPDFData::CTextPage& page);

// The column layout and contents of one block.
std::string WriteColumns(RtfWriteContext& context, const nsPDFData::CTextLine& block);

// The paragraph groups of a column: of a table cell when in_table is set,
// of a floating text box when positioned is set.
std::string WriteColumnContent(RtfWriteContext& context, bool in_table, bool positioned,
                               const nsPDFData::CTextLine& column);

}  // namespace rezirezu::rtf
