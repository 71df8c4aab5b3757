#include "writers/common/output_numbers.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>

using namespace rezirezu::writers;

namespace rezirezu {
namespace {

TEST(PointsToTwips, MovesAwayFromZeroThenTruncates) {
  const struct {
    float points;
    int twips;
  } cases[] = {
      {0.05f, 1},    // 1.002 truncated
      {-0.05f, -1},
      {0.0f, 0},
      {12.0f, 240},
      {0.35f, 7},    // 0.35f is 0.3499999...; without the bias it would give 6
      {-0.35f, -7},
      {0.04f, 0},    // 0.802 truncated
      {std::numeric_limits<float>::quiet_NaN(), 0},
      {1e30f, INT_MAX},  // out of range: clamped, not undefined
      {-1e30f, INT_MIN},
  };
  for (const auto& c : cases) EXPECT_EQ(PointsToTwips(c.points), c.twips) << c.points;
}

TEST(FormatInteger, WritesSignAndMagnitudeInTheRadix) {
  EXPECT_EQ(FormatInteger(0, 10), u"0");
  EXPECT_EQ(FormatInteger(-42, 10), u"-42");
  EXPECT_EQ(FormatInteger(255, 16), u"ff");
  EXPECT_EQ(FormatInteger(-255, 16), u"-ff");
  EXPECT_EQ(FormatInteger(INT_MIN, 10), u"-2147483648");
  EXPECT_EQ(FormatInteger(INT_MIN, 16), u"-80000000");
  EXPECT_EQ(FormatInteger(INT_MAX, 10), u"2147483647");
  EXPECT_EQ(IntToWString(16, 4096), u"1000");  // radix first in this one
}

TEST(FloatToWString, WritesThreeTruncatedFractionDigits) {
  const struct {
    float value;
    const char16_t* text;
  } cases[] = {
      {0.999f, u"0.999"},   {-0.25f, u"-0.250"}, {12.05f, u"12.050"}, {12.5f, u"12.500"},
      {3.0f, u"3.000"},     {-1.5f, u"-1.500"},  {0.0f, u"0.000"},    {8.38f, u"8.380"},
      {-12.05f, u"-12.050"},
      // Beyond the int range the whole part is still written in full.
      {3e9f, u"3000000000.000"},
      {std::numeric_limits<float>::quiet_NaN(), u"0.000"},
  };
  for (const auto& c : cases) EXPECT_EQ(FloatToWString(c.value), c.text) << c.value;
}

TEST(RgbToHex, WritesTwoLowerCaseDigitsPerClampedComponent) {
  EXPECT_EQ(RgbToHex(255, 0, 16), u"ff0010");
  EXPECT_EQ(RgbToHex(0, 0, 0), u"000000");
  // Outside 0..255 a component is clamped, so the colour stays six digits.
  EXPECT_EQ(RgbToHex(-3, 300, 5), u"00ff05");
}

}  // namespace
}  // namespace rezirezu
