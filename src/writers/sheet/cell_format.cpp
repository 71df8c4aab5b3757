/*
 * Decides when two cell formats count as one style. CellFmtEquals compares fill, border, alignment
 * and number format, and leaves out the font. The fill and border tests reach down to
 * EqualColours, which packs each colour's four components into arrays and compares them pair by
 * pair within kColourTolerance.
 */
#include "writers/sheet/cell_format.h"

#include <cmath>

namespace rezirezu::sheet {

namespace {

// Written as "less than" so that a NaN difference fails.
bool WithinTolerance(double a, double b) { return std::fabs(b - a) < kColourTolerance; }

}  // namespace

// Starts from a default record, so the four colours keep their defaults (black, fourth component
// 1.0) and only the four styles change to kNoEdge.
CCellBorderAttr CCellBorderAttr::NoBorder() {
  CCellBorderAttr border;
  border.left_style = kNoEdge;
  border.right_style = kNoEdge;
  border.top_style = kNoEdge;
  border.bottom_style = kNoEdge;
  return border;
}

bool EqualFourDoubles(const double* a, const double* b) {
  // Returns at the first pair that is not within tolerance, so a NaN in any component makes the
  // colours unequal.
  for (int i = 0; i < 4; ++i) {
    if (!WithinTolerance(a[i], b[i])) return false;
  }
  return true;
}

bool EqualColours(const CellColour& a, const CellColour& b) {
  const double left[4] = {a.red, a.green, a.blue, a.fourth};
  const double right[4] = {b.red, b.green, b.blue, b.fourth};
  return EqualFourDoubles(left, right);
}

bool FillAttrEquals(const CCellFillAttr& a, const CCellFillAttr& b) {
  return EqualColours(a.colour, b.colour) && a.pattern == b.pattern;
}

bool BorderAttrEquals(const CCellBorderAttr& a, const CCellBorderAttr& b) {
  return EqualColours(a.left_colour, b.left_colour) &&
         EqualColours(a.right_colour, b.right_colour) &&
         EqualColours(a.top_colour, b.top_colour) &&
         EqualColours(a.bottom_colour, b.bottom_colour) && a.left_style == b.left_style &&
         a.right_style == b.right_style && a.top_style == b.top_style &&
         a.bottom_style == b.bottom_style;
}

bool CellFmtEquals(const CCellFmt& a, const CCellFmt& b) {
  return FillAttrEquals(a.fill, b.fill) && BorderAttrEquals(a.border, b.border) &&
         a.alignment.horizontal == b.alignment.horizontal &&
         a.alignment.vertical == b.alignment.vertical &&
         a.alignment.wrap_text == b.alignment.wrap_text && a.number_format == b.number_format;
}

}  // namespace rezirezu::sheet
