/*
 * Small writing helpers for the Word writer: lengths in twips or points, a block of paragraph
 * properties for one exact line, a clamped float-to-int conversion, and a check for a closing
 * paragraph tag.
 */
#include "writers/docx/docx_text.h"

#include <climits>
#include <cmath>

#include "writers/common/output_numbers.h"

namespace rezirezu::docx {

using namespace rezirezu::writers;

void WriteTwips(XmlWriter& out, float points) { out.Number(PointsToTwips(points)); }

void WriteExactLineProperties(XmlWriter& out, float height, float indent) {
  // Depth 2 places w:pPr inside a paragraph written at depth 1, and its children go one level
  // deeper.
  out.Indent(2);
  out.Markup("<w:pPr>");
  out.Indent(3);
  out.Markup("<w:spacing w:before=\"0\" w:after=\"0\" w:line=\"");
  WriteTwips(out, height);
  out.Markup("\" w:lineRule=\"exact\"/>");
  out.Indent(3);
  out.Markup("<w:ind w:left=\"");
  WriteTwips(out, indent);
  out.Markup("\" w:right=\"0\"/>");
  out.Indent(2);
  out.Markup("</w:pPr>");
}

void WritePoints(XmlWriter& out, float points) {
  out.AttributeValue(FloatToWString(points));
  out.Markup("pt");
}

int TruncateToInt(double value) {
  if (std::isnan(value)) return 0;
  // The comparison happens in double before the cast: 3e9 gives INT_MAX, and −2.7 gives −2.
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  return static_cast<int>(value);
}

bool EndsWithParagraph(std::string_view xml) {
  constexpr std::string_view kParagraphEnd = "</w:p>";
  // The size test guards the subtraction. Only an exact trailing "</w:p>" counts, so a trailing
  // line feed would not.
  return xml.size() >= kParagraphEnd.size() &&
         xml.substr(xml.size() - kParagraphEnd.size()) == kParagraphEnd;
}

}  // namespace rezirezu::docx
