#pragma once
// How the cells of a band's columns are read, by both the cutting of values
// at their headers' columns (header_columns.h) and the joining of columns
// the scan left apart (column_joining.h); the ruled boxes (ruled_cells.h)
// ask the same of a cell's lines.
#include <cstdint>
#include <vector>

#include "model/text_line.h"
#include "model/text_word.h"

namespace rezirezu::sheet {

// A band's header row lies among its first this many rows.
inline constexpr uint32_t kHeaderRows = 2;

// Cells whose right edges, left edges or centres lie within this many
// points stand in one column.
inline constexpr float kColumnAlignTolerance = 1.5f;

// True when the piece reads as a number: it holds a digit and nothing but
// digits, signs, points, commas, blanks, percent signs, brackets and
// currency signs ("-1,234.50", "(12)", "$ 5", "66.4%").
bool ReadsAsNumber(const nsPDFData::CTextLine& piece);
// The same for a line's words, left to right.
bool ReadsAsNumber(const std::vector<const nsPDFData::CTextWord*>& words);

}  // namespace rezirezu::sheet
