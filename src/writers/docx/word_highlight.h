#pragma once
// The nearest of Word's fixed highlight colours to a PDF highlight.
#include <string>

namespace rezirezu::docx {

// True when low <= value (truncated toward zero) <= high.
bool HighlightChannelInRange(double value, int high, int low);

// One of Word's highlight names for a colour on 0..255: greys first, then a
// table of colour ranges, "yellow" when nothing matches (never "white").
std::u16string WordHighlightName(double red, double green, double blue);

}  // namespace rezirezu::docx
