#pragma once
// Numbers and colours as the text the writers put into their output.
//
// The exact text matters: it lands in XML attributes, RTF control words and
// CSV cells. Nothing here depends on the process locale.
#include <string>

namespace rezirezu::writers {

// Points to twips (1/20 point) for Word and RTF: the value moves 0.0001 away
// from zero, is rounded to a float, multiplied by 20 and truncated toward
// zero, so 0.05 gives 1 and -0.05 gives -1. A result outside the int range
// is clamped; NaN gives 0.
int PointsToTwips(float points);

// The value in the radix (the writers use 10 and 16; hexadecimal in
// lower case), with "-" in front of a negative value and no leading zeros.
// INT_MIN is written in full. A radix outside 2..36 is taken as 10.
std::u16string FormatInteger(int value, int radix);
std::u16string IntToWString(int radix, int value);

// The integer part, ".", and exactly three fraction digits, each part
// truncated toward zero: 12.5 gives "12.500", -0.25 gives "-0.250".
// NaN gives "0.000"; a value beyond the 64-bit range is clamped.
std::u16string FloatToWString(float value);

// Six lower-case hexadecimal digits, two each for red, green and blue.
// Components are clamped to 0..255, since anything else is not a colour an
// Office document accepts.
std::u16string RgbToHex(int red, int green, int blue);

}  // namespace rezirezu::writers
