#pragma once
// The plain-text output: each page's text as lines of words, gathered page
// by page and written once, as UTF-8 with a byte-order mark, when the job
// ends.
#include <string>

#include "model/text_page.h"

namespace rezirezu::text {

// The text of one page: with show_page_number, a header line that carries
// the page's position among the selected pages; then, per block, one line
// per column (its items' words, single blanks between items and between
// words, except that words whose blanks-after is 0 run on without one) and
// an empty line; then one line per floating item. Lines end in
// CR LF. Empty for a page without blocks and floating items (and without
// the header).
std::u16string DumpPageText(int page_position, const nsPDFData::CTextPage& page,
                            bool show_page_number);

}  // namespace rezirezu::text
