#pragma once
// Link targets as addresses: a PDF's link may hold characters that a URI
// cannot (blanks, quotes, angle brackets, braces, ...). Readers, browsers
// and package checkers treat such a target as broken or cut it short, so
// every writer passes its link targets through here before escaping them
// for its own format.
#include <string>
#include <string_view>

namespace rezirezu::writers {

// The target with every character a URI may not hold percent-encoded as
// UTF-8 bytes: the C0 controls, the blank, DEL, '"' '<' '>' '\' '^' '`'
// '{' '|' '}', the C1 controls and U+00A0, a "%" that does not start two
// hexadecimal digits, every "#" after the first, and unpaired surrogates
// (as U+FFFD). Everything else stays, so an address already encoded is
// not encoded twice and other characters above U+007F stay readable (as
// an IRI allows).
std::u16string PercentEncodeUri(std::u16string_view target);

}  // namespace rezirezu::writers
