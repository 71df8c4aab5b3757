#pragma once
// Whether a text goes on in lower case, for the sheet rules that tell the
// rest of a sentence from a value or a label of its own: "été", "über",
// "μέσος" and "среднее" go on as "each" does.
#include <string_view>

namespace rezirezu::sheet {

// A small letter of the Latin, Greek, Cyrillic or Armenian alphabets
// (full-width Latin included). The table is the code's own: the process
// locale is shared with other threads and may know ASCII only.
bool IsLowerCaseLetter(char16_t c);

// The text begins with a small letter.
inline bool BeginsInLowerCase(std::u16string_view text) {
  return !text.empty() && IsLowerCaseLetter(text.front());
}

}  // namespace rezirezu::sheet
