#pragma once
// A1 references of cells, and the test that decides whether a cell's text
// is written as a number.
#include <cstdint>
#include <string>

namespace rezirezu::sheet {

// The letters of a zero-based column index in bijective base 26: 0 gives
// "A", 25 "Z", 26 "AA", 702 "AAA". A negative index gives "A".
std::u16string ColumnLetters(int32_t column_index);

// ColumnLetters(column - 1) followed by the row: (1, 7) gives "A7".
std::u16string CellRef(int32_t column, int32_t row);

// True when the text is an optional "+" or "-", then digits, digits "."
// digits, or "." digits (ASCII digits only). A number is rewritten in place
// into its normal form: a leading "+" dropped and a leading point given a
// "0" before it ("+7" -> "7", "-.5" -> "-0.5"). Other text is left as it is.
bool IsNumberText(std::u16string& text);

}  // namespace rezirezu::sheet
