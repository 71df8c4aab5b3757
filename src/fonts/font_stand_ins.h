#pragma once
// Windows faces that documents name but Linux machines do not have, each with
// an installed family of matching metrics. Measuring and CJK coverage use the
// stand-in; the output documents keep the Windows name, which the reader's
// word processor knows.

#include <optional>
#include <span>
#include <string_view>

namespace rezirezu::fonts {

struct FontStandIn {
  std::u16string_view face;     // the family name as documents and tables use it
  std::u16string_view standIn;  // the installed family measured in its place
};

// Every stand-in, in a fixed order.
std::span<const FontStandIn> FontStandIns();

// The stand-in of a face, compared whole and case-sensitively; none when the
// face has no stand-in.
std::optional<std::u16string_view> FindFontStandIn(std::u16string_view face);

}  // namespace rezirezu::fonts
