#include "writers/sheet/column_reading.h"

#include <string_view>

#include "model/text_word.h"

namespace rezirezu::sheet {

namespace {

bool NumberCharacter(char16_t c) {
  constexpr std::u16string_view kAround = u"+-.,% ()$\u20AC\u00A3\u00A5";
  return (c >= u'0' && c <= u'9') || kAround.find(c) != std::u16string_view::npos;
}

}  // namespace

bool ReadsAsNumber(const nsPDFData::CTextLine& piece) {
  bool digit = false;
  for (const auto& element : piece.words) {
    const auto* word = dynamic_cast<const nsPDFData::CTextWord*>(element.get());
    if (word == nullptr) continue;
    for (char16_t c : word->text) {
      if (!NumberCharacter(c)) return false;
      digit = digit || (c >= u'0' && c <= u'9');
    }
  }
  return digit;
}

}  // namespace rezirezu::sheet
