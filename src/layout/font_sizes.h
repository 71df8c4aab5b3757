#pragma once
// Font sizes over lines and tables: the dominant size of a line, one size
// for all text of a table, and one size for runs of lines whose dominant
// sizes lie close together (recognised text reports sizes that wobble from
// line to line).
#include <cstdint>
#include <map>

#include "model/logic_table.h"
#include "model/text_line.h"
#include "model/text_page.h"

namespace rezirezu::layout {

// Whole-point size -> number of words.
using FontSizeCounts = std::map<int32_t, int32_t>;

// The size with the highest count; the smallest such size on a tie; 0 for
// an empty map.
int32_t MostFrequentSize(const FontSizeCounts& counts);

// The most frequent size of the line's words, each cut to whole points.
int32_t GetDominantFontSize(const nsPDFData::CTextLine& line);

// Sets the size of every word of the line.
void SetLineFontSize(nsPDFData::CTextLine& line, int32_t size);

// SetLineFontSize on the container's child lines from first up to, not
// including, end; when first equals end and is not the list's end, on that
// one line.
void SetLinesFontSize(nsPDFData::CTextLine& container, nsPDFData::ElementList::iterator first,
                      nsPDFData::ElementList::iterator end, int32_t size);

// Gives every word of every cell the table's most frequent size.
void UnifyTableFontSizes(nsPDFData::CLogicTable& table);

// Within every column of every block (columns by x, items by y, sorted
// here), lines whose dominant sizes stay within kFontSizeRunSpread of each
// other all take the largest of those sizes.
void UnifyFontSizeRuns(nsPDFData::CTextPage& page);

}  // namespace rezirezu::layout
