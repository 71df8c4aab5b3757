/*
 * Builds A1 cell references and recognises plain decimal number text. ColumnLetters turns a
 * zero-based index into letters, and CellRef joins those letters to the formatted row.
 * IsNumberText both tests a cell's text and rewrites it in place into normal form.
 */
#include "writers/sheet/cell_references.h"

#include <algorithm>

#include "writers/common/output_numbers.h"

namespace rezirezu::sheet {

using namespace rezirezu::writers;

namespace {

constexpr int64_t kLettersInAlphabet = 26;

bool AllDigits(std::u16string_view text) {
  return std::all_of(text.begin(), text.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

}  // namespace

std::u16string ColumnLetters(int32_t column_index) {
  // 64 bits: the 1-based number of INT32_MAX does not fit in 32.
  int64_t k = static_cast<int64_t>(std::max(column_index, 0)) + 1;
  std::u16string letters;
  // Bijective base 26: k counts from 1, and subtracting 1 before each step gives digit values
  // 1..26. For index 27, k = 28 yields 'B' and then k = 1 yields 'A', giving "AB".
  while (k > 0) {
    letters.insert(letters.begin(), static_cast<char16_t>(u'A' + (k - 1) % kLettersInAlphabet));
    k = (k - 1) / kLettersInAlphabet;
  }
  return letters;
}

std::u16string CellRef(int32_t column, int32_t row) {
  return ColumnLetters(column - 1) + FormatInteger(row, 10);
}

bool IsNumberText(std::u16string& text) {
  std::u16string_view body = text;
  bool negative = false;
  if (!body.empty() && (body.front() == u'-' || body.front() == u'+')) {
    negative = body.front() == u'-';
    body.remove_prefix(1);
  }
  const std::size_t point = body.find(u'.');
  if (point == std::u16string_view::npos) {
    if (body.empty() || !AllDigits(body)) return false;
  } else {
    // A leading point is checked as if its integer part were "0", so ".5" passes, while "5." fails
    // on its empty fraction.
    const std::u16string_view integer =
        point == 0 ? std::u16string_view(u"0") : body.substr(0, point);
    const std::u16string_view fraction = body.substr(point + 1);
    if (fraction.empty() || !AllDigits(integer) || !AllDigits(fraction)) return false;
  }
  std::u16string normal = negative ? u"-" : u"";
  if (point == 0) normal += u'0';
  normal += body;
  text = std::move(normal);
  return true;
}

}  // namespace rezirezu::sheet
