#include "writers/common/output_numbers.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>

namespace rezirezu::writers {

namespace {

// Each Word and RTF length moves this far away from zero before it is
// truncated, so a value stored a hair below a whole twip still reaches it.
constexpr double kTwipBias = 0.0001;
constexpr float kTwipsPerPoint = 20.0f;
constexpr int kFractionDigits = 3;
constexpr float kFractionScale = 1000.0f;
// 2^24: from here on every float is a whole number.
constexpr float kNoFractionAbove = 16777216.0f;

std::u16string Widen(const char* begin, const char* end) { return std::u16string(begin, end); }

// Truncates toward zero into the range of T; NaN gives 0.
template <typename T>
T TruncateClamped(double value) {
  if (std::isnan(value)) return 0;
  // The bounds are exact doubles: -2^k and 2^k.
  constexpr double kLow = static_cast<double>(std::numeric_limits<T>::min());
  constexpr double kHigh = -kLow;
  if (value <= kLow) return std::numeric_limits<T>::min();
  if (value >= kHigh) return std::numeric_limits<T>::max();
  return static_cast<T>(value);
}

std::uint64_t Magnitude(std::int64_t value) {
  return value < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(value)
                   : static_cast<std::uint64_t>(value);
}

std::u16string FormatMagnitude(std::uint64_t magnitude, int radix) {
  char buffer[72];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, radix);
  return Widen(buffer, result.ptr);
}

}  // namespace

int PointsToTwips(float points) {
  if (points == 0.0f || std::isnan(points)) return 0;
  const double moved = points > 0 ? points + kTwipBias : points - kTwipBias;
  const float scaled = static_cast<float>(moved) * kTwipsPerPoint;
  return TruncateClamped<int>(scaled);
}

std::u16string FormatInteger(int value, int radix) {
  if (radix < 2 || radix > 36) radix = 10;
  // The magnitude in 64 bits: negating INT_MIN in int would overflow.
  std::u16string text = value < 0 ? u"-" : u"";
  text += FormatMagnitude(Magnitude(value), radix);
  return text;
}

std::u16string IntToWString(int radix, int value) { return FormatInteger(value, radix); }

std::u16string FloatToWString(float value) {
  if (std::isnan(value)) return u"0.000";
  const std::int64_t whole = TruncateClamped<std::int64_t>(value);
  // The fraction is taken in float, as the value is. Floats this large hold
  // no fraction, and a clamped whole part must not invent one.
  int thousandths = 0;
  if (std::fabs(value) < kNoFractionAbove) {
    const float fraction = (value - static_cast<float>(whole)) * kFractionScale;
    thousandths = TruncateClamped<int>(fraction);
  }
  std::u16string text = value < 0 ? u"-" : u"";
  text += FormatMagnitude(Magnitude(whole), 10);
  text += u'.';
  const std::u16string digits = FormatMagnitude(Magnitude(thousandths), 10);
  text.append(kFractionDigits - digits.size(), u'0');
  text += digits;
  return text;
}

std::u16string RgbToHex(int red, int green, int blue) {
  static constexpr char16_t kDigits[] = u"0123456789abcdef";
  std::u16string text;
  for (int component : {red, green, blue}) {
    const int c = std::clamp(component, 0, 255);
    text += kDigits[c >> 4];
    text += kDigits[c & 0xF];
  }
  return text;
}

}  // namespace rezirezu::writers
