/*
 * Parses dotted decimal versions into numbers, and compares two of them part by part after parsing
 * both.
 */
#include "update/version_number.h"

#include <QStringList>
#include <algorithm>

namespace rezirezu::app {

namespace {

// More parts than any real version has; a longer text is refused rather
// than compared.
constexpr qsizetype kMaxVersionParts = 8;
// Nineteen decimal digits always fit in 64 bits.
constexpr qsizetype kMaxPartDigits = 19;

}  // namespace

std::optional<std::vector<quint64>> ParseVersion(const QString& text) {
  const QStringList parts = text.split(QLatin1Char('.'));
  // At most 8 parts of 1 to 19 digits each; nineteen nines are below 2^64, so value * 10 + digit
  // cannot overflow.
  if (parts.size() > kMaxVersionParts) return std::nullopt;
  std::vector<quint64> numbers;
  for (const QString& part : parts) {
    // An empty text splits into one empty part, so it is no version; the same goes for "6..1" and
    // "6.1.".
    if (part.isEmpty() || part.size() > kMaxPartDigits) return std::nullopt;
    quint64 value = 0;
    for (QChar c : part) {
      if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
      value = value * 10 + static_cast<quint64>(c.unicode() - u'0');
    }
    numbers.push_back(value);
  }
  return numbers;
}

bool IsNewerVersion(const QString& own, const QString& offered) {
  const auto mine = ParseVersion(own);
  const auto theirs = ParseVersion(offered);
  if (!mine || !theirs) return false;
  const size_t count = std::max(mine->size(), theirs->size());
  for (size_t i = 0; i < count; ++i) {
    const quint64 a = i < mine->size() ? (*mine)[i] : 0;
    const quint64 b = i < theirs->size() ? (*theirs)[i] : 0;
    if (a != b) return b > a;
  }
  return false;
}

}  // namespace rezirezu::app
