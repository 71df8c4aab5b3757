#pragma once
// Small pieces of text that every part of the Word writer builds with.
//
// Word XML is written one element per line: a line feed and as many tabs as
// the element's depth come before it. Lengths are written in twips.
#include <string>
#include <string_view>

namespace rezirezu::docx {

// A line feed followed by depth tabs.
std::u16string Indent(int depth);
// The same appended to a text being built (no temporary).
void AppendIndent(std::u16string& text, int depth);

// The decimal text of a value.
std::u16string IntText(int value);

// The decimal text of PointsToTwips(points).
std::u16string TwipsText(float points);

// Truncates toward zero into the int range. NaN gives 0 and values beyond
// the range give its ends: page data can hold anything, and an out-of-range
// float-to-int conversion is undefined.
int TruncateToInt(double value);

}  // namespace rezirezu::docx
