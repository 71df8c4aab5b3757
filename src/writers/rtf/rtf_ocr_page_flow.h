#pragma once
// One recognised page as RTF sections: the page order of pages read from
// the PDF, laid out more literally.
//
// 1. Sections and positioned objects as for pages read from the PDF, the
//    objects followed by a tiny empty paragraph.
// 2. Each RTF column reaches from the start of its page column to the
//    start of the next (the first also covers the left margin), so a line
//    placed by a tab stop at its own x lands where it stood.
// 3. Every item of a column is a line paragraph or a table, with empty
//    paragraphs of exact height reproducing the distances between them;
//    below a multi-column block the distance to the next block becomes a
//    one-column section of empty paragraphs.
#include <string>

#include "model/logic_table.h"
#include "model/text_page.h"
#include "writers/rtf/rtf_ocr_lines.h"

namespace rezirezu::rtf {

// The page's RTF text, and the document settings of the first page.
std::string WriteOcrPageText(RtfOcrContext& context, const nsPDFData::CTextPage& page);

// Where a column's items stand and what follows them.
struct OcrColumnPlace {
  int column_number = 1;
  const nsPDFData::CTextBase* next_block = nullptr;  // after the column's last item
  int block_count = 1;
  int block_index = 0;
  float top = 0;          // the first item's distance counts from here
  float origin = 0;       // x from which tab stops count
  float space_right = 0;  // free room right of the column
  bool in_table = false;
  float bottom = 0;  // pitch of the last item when nothing follows
};

std::string WriteOcrColumnContent(RtfOcrContext& context, const nsPDFData::CTextLine& column,
                                  const OcrColumnPlace& place);

// The table with the recognised pages' units and cell contents; `top_border`
// receives the top line width (whole points) of the last cell with content.
std::string WriteOcrTableBlock(RtfOcrContext& context, const nsPDFData::CLogicTable& table,
                               bool positioned, float origin_x, float origin_y, float* top_border);

}  // namespace rezirezu::rtf
