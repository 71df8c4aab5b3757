#pragma once
// Whether the first characters of a line open a numbered or lettered list
// item: "1.", "12)", "(3)", "(iii)", "a.", "1.2", "3、" and their kin.
#include <cstddef>

namespace rezirezu::paragraphs {

// chars holds the first count characters of a line, up to the first blank
// that follows a word (at most 8); positions at or beyond count read as 0.
bool IsListMarker(const char16_t* chars, size_t count);

}  // namespace rezirezu::paragraphs
