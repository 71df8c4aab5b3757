#include "writers/sheet/csv_formula_guard.h"

#include "writers/sheet/cell_references.h"

namespace rezirezu::sheet {

namespace {

bool StartsFormula(char16_t c) {
  return c == u'=' || c == u'+' || c == u'-' || c == u'@' || c == u'\t' || c == u'\r';
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The integer part without its thousands separators when they stand every
// three digits ("1,234,567"); empty when a comma stands anywhere else.
std::u16string WithoutThousands(std::u16string_view integer) {
  std::u16string digits;
  std::size_t group = 0;
  bool grouped = false;
  for (std::size_t i = 0; i < integer.size(); ++i) {
    const char16_t c = integer[i];
    if (c == u',') {
      if (i == 0 || (grouped && group != 3) || (!grouped && group > 3)) return {};
      grouped = true;
      group = 0;
      continue;
    }
    if (!IsDigit(c)) return {};
    digits += c;
    ++group;
  }
  if (grouped && group != 3) return {};
  return digits;
}

bool IsNumberForm(std::u16string_view text) {
  if (!text.empty() && text.back() == u'%') text.remove_suffix(1);
  std::u16string_view sign;
  if (!text.empty() && (text.front() == u'-' || text.front() == u'+')) {
    sign = text.substr(0, 1);
    text.remove_prefix(1);
  }
  const std::size_t point = text.find(u'.');
  const std::u16string_view integer = text.substr(0, point);
  std::u16string plain(sign);
  if (integer.find(u',') != std::u16string_view::npos) {
    const std::u16string digits = WithoutThousands(integer);
    if (digits.empty()) return false;
    plain += digits;
  } else {
    plain += integer;
  }
  if (point != std::u16string_view::npos) plain += text.substr(point);
  return IsNumberText(plain);
}

// A number in scientific notation, whole: a plain number ("-1", "+2.5",
// ".5"), "e" or "E", an optional sign and digits ("-1e5", "+2.5E-3",
// "-1.2e+10"). A spreadsheet reads it as a number, never as a formula.
bool IsScientificForm(std::u16string_view text) {
  const std::size_t e = text.find_first_of(u"eE");
  if (e == std::u16string_view::npos) return false;
  std::u16string mantissa(text.substr(0, e));
  std::u16string_view exponent = text.substr(e + 1);
  if (!exponent.empty() && (exponent.front() == u'-' || exponent.front() == u'+')) {
    exponent.remove_prefix(1);
  }
  if (exponent.empty()) return false;
  for (const char16_t c : exponent) {
    if (!IsDigit(c)) return false;
  }
  return IsNumberText(mantissa);
}

}  // namespace

bool ReadsAsFormula(std::u16string_view text) {
  if (text.empty() || !StartsFormula(text.front())) return false;
  if (text == u"-" || text == u"+") return false;
  return !IsNumberForm(text) && !IsScientificForm(text);
}

std::u16string GuardAgainstFormula(std::u16string text) {
  if (ReadsAsFormula(text)) text.insert(text.begin(), u'\'');
  return text;
}

}  // namespace rezirezu::sheet
