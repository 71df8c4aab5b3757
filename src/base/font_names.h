#pragma once
// Bold and italic tests on a PDF font name, for capture, OCR and the writers.
#include <string_view>

namespace rezirezu::base {

// Bold and italic tests on a PDF font name. The bold test looks for "BOLD"
// anywhere, or for "BD" after a subset prefix ("ABCDEF+") has been removed,
// so a prefix that happens to hold "BD" does not count.
bool FontNameIsBold(std::string_view font_name);
bool FontNameIsItalic(std::string_view font_name);

}  // namespace rezirezu::base
