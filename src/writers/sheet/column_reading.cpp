/*
 * Decides whether a cell's text reads as a number by feeding each word, for a text piece or a list
 * of words, through one NumberReading. A single character outside the number set rejects the whole
 * text, and at least one digit must appear somewhere.
 */
#include "writers/sheet/column_reading.h"

#include <string_view>

#include "model/text_word.h"

namespace rezirezu::sheet {

namespace {

bool NumberCharacter(char16_t c) {
  constexpr std::u16string_view kAround = u"+-.,% ()$\u20AC\u00A3\u00A5";
  // Blanks and brackets count, so "( 12 )" passes. Letters never do, so "1e5" is not read as a
  // number here.
  return (c >= u'0' && c <= u'9') || kAround.find(c) != std::u16string_view::npos;
}

// Reads the words' characters in turn: a number holds a digit and no
// character that no number has.
class NumberReading {
 public:
  bool Add(const nsPDFData::CTextWord& word) {
    for (char16_t c : word.text) {
      if (!NumberCharacter(c)) return false;
      digit_ = digit_ || (c >= u'0' && c <= u'9');
    }
    return true;
  }
  bool Number() const { return digit_; }

 private:
  bool digit_ = false;
};

}  // namespace

bool ReadsAsNumber(const nsPDFData::CTextLine& piece) {
  NumberReading reading;
  for (const auto& element : piece.words) {
    const auto* word = dynamic_cast<const nsPDFData::CTextWord*>(element.get());
    // Elements of the piece that are not words are skipped and cannot reject it.
    if (word != nullptr && !reading.Add(*word)) return false;
  }
  // Without any digit the text fails, so "()", "-" and an empty piece all give false.
  return reading.Number();
}

bool ReadsAsNumber(const std::vector<const nsPDFData::CTextWord*>& words) {
  NumberReading reading;
  for (const nsPDFData::CTextWord* word : words) {
    if (!reading.Add(*word)) return false;
  }
  return reading.Number();
}

}  // namespace rezirezu::sheet
