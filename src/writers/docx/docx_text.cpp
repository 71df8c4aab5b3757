#include "writers/docx/docx_text.h"

#include <climits>
#include <cmath>

#include "writers/common/output_numbers.h"

namespace rezirezu::docx {

using namespace rezirezu::writers;

std::u16string Indent(int depth) {
  std::u16string text(1, u'\n');
  if (depth > 0) text.append(static_cast<std::size_t>(depth), u'\t');
  return text;
}

void AppendIndent(std::u16string& text, int depth) {
  text += u'\n';
  if (depth > 0) text.append(static_cast<std::size_t>(depth), u'\t');
}

std::u16string IntText(int value) { return IntToWString(10, value); }

std::u16string TwipsText(float points) { return IntText(PointsToTwips(points)); }

int TruncateToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  return static_cast<int>(value);
}

}  // namespace rezirezu::docx
