/*
 * Tells whether the first characters of a line form a list number. IsListMarker copies at most
 * eight characters into a window padded with zeros, then picks a checker by the first character:
 * an opening parenthesis leads to digits or i/I numerals, a digit leads to plain or dotted
 * numbers, and a letter from A to K needs exactly one closer. The checkers read fixed slots past
 * the count, where the zeros fail every character test.
 */
#include "paragraphs/paragraph_grouping_list_marker.h"

#include <array>

namespace rezirezu::paragraphs {

namespace {

constexpr size_t kMarkerWindow = 8;
constexpr char16_t kCjkAbove = 0x2E7F;

constexpr char16_t kFullwidthLeftParen = 0xFF08;
constexpr char16_t kFullwidthRightParen = 0xFF09;
constexpr char16_t kIdeographicComma = 0x3001;
// The presentation form of the ideographic comma, as producers emit it;
// not the fullwidth colon U+FF1A.
constexpr char16_t kPresentationComma = 0xFE1A;

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsOpenParen(char16_t c) { return c == u'(' || c == kFullwidthLeftParen; }
bool IsCloseParen(char16_t c) { return c == u')' || c == kFullwidthRightParen; }
// What may close a number: a parenthesis, a colon or an ideographic comma.
bool IsNumberCloser(char16_t c) {
  return IsCloseParen(c) || c == u':' || c == kIdeographicComma || c == kPresentationComma;
}
bool IsColonOrComma(char16_t c) {
  return c == u':' || c == kIdeographicComma || c == kPresentationComma;
}
bool IsListLetter(char16_t c) { return (c >= u'A' && c <= u'K') || (c >= u'a' && c <= u'k'); }

// "(3)", "(12)", "(iii)".
bool IsParenthesisedMarker(const std::array<char16_t, kMarkerWindow + 1>& c, size_t n) {
  if (IsDigit(c[1])) {
    if (n == 2) return true;
    if (IsDigit(c[2])) return n == 3 || IsCloseParen(c[3]) || n == 4 || IsCloseParen(c[4]);
    return IsCloseParen(c[2]);
  }
  if (c[1] == u'i' || c[1] == u'I') {
    const char16_t roman = c[1];
    if (n == 2) return true;
    if (c[2] != roman) return IsCloseParen(c[2]);
    if (n == 3 || IsCloseParen(c[3])) return true;
    // A third repeated numeral, as in "(iii)", counts only when the window ends there or a ")"
    // follows.
    if (c[3] == roman) return n == 4 || c[4] == u')';
    return false;
  }
  return false;
}

// "1", "1)", "1.", "1.2", "1.2.3", "12)", "12.", "1、".
bool IsNumberMarker(const std::array<char16_t, kMarkerWindow + 1>& c, size_t n) {
  if (n == 1) return true;
  if (IsNumberCloser(c[1])) return true;
  if (c[1] == u'.') {
    if (n == 2) return true;
    // "1." followed by a non-digit counts only when that character is above U+2E7F, such as an
    // East Asian character, so "1.a" is rejected.
    if (!IsDigit(c[2])) return c[2] > kCjkAbove;
    if (n == 3 || IsNumberCloser(c[3])) return true;
    // "1.2.3" passes because a digit follows the second dot, while "1.2." with four characters
    // fails.
    if (c[3] == u'.') return n != 4 && IsDigit(c[4]);
    if (IsDigit(c[3])) return n == 4 || IsNumberCloser(c[4]);
    return false;
  }
  if (IsDigit(c[1])) {
    if (n == 2 || IsCloseParen(c[2]) || IsColonOrComma(c[3])) return true;
    if (!IsDigit(c[2])) {
      if (c[2] != u'.') return false;
      return n == 3 || IsDigit(c[3]) || c[3] > kCjkAbove;
    }
    return n == 3 || IsCloseParen(c[3]);
  }
  return false;
}

}  // namespace

bool IsListMarker(const char16_t* chars, size_t count) {
  if (count == 0 || chars == nullptr) return false;
  // A longer run is judged only on its first eight characters.
  const size_t n = count < kMarkerWindow ? count : kMarkerWindow;
  std::array<char16_t, kMarkerWindow + 1> c{};  // reads past n give 0
  for (size_t k = 0; k < n; ++k) c[k] = chars[k];

  if (IsOpenParen(c[0])) return IsParenthesisedMarker(c, n);
  if (IsDigit(c[0])) return IsNumberMarker(c, n);
  // "a)" and "B." pass, but "a.b" fails because the run must be exactly two characters.
  if (IsListLetter(c[0])) return n == 2 && (IsCloseParen(c[1]) || c[1] == u'.');
  return false;
}

}  // namespace rezirezu::paragraphs
