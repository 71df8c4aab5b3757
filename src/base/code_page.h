#pragma once
// Text in a named 8-bit or multi-byte character set decoded through iconv.
//
// Each call opens its own iconv handle: a handle carries conversion state
// and must not be shared between the worker and the user-interface thread.
// Nothing here depends on the process locale.
#include <string>
#include <string_view>

namespace rezirezu::base {

// Decodes bytes in the charset. A byte that does not start a valid sequence
// becomes U+FFFD and decoding goes on after it. An unknown charset gives an
// empty result.
std::u16string DecodeCharset(std::string_view bytes, const char* charset);

}  // namespace rezirezu::base
