#pragma once
// XML escaping shared by the writers, with the text conversions and
// font-name tests they use beside it (those live in base/, below capture,
// which needs them too).
#include <string>
#include <string_view>

#include "base/font_names.h"
#include "base/wide_text.h"

namespace rezirezu::writers {

// Escapes "&", "<", ">" and '"' (escaped text goes into attributes too) and
// writes the bullet U+2022 as "&#183;". Characters that XML 1.0 forbids
// (U+0000-U+0008, U+000B, U+000C, U+000E-U+001F, U+FFFE, U+FFFF and
// unpaired surrogates) are dropped: a broken text map in a PDF yields them
// often, and Office refuses a part that holds one.
std::u16string EscapeXmlText(std::u16string_view text);

// The same, but the bullet stays as it is.
std::u16string EscapeXmlTextBasic(std::u16string_view text);

}  // namespace rezirezu::writers
