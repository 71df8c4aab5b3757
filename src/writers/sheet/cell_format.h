#pragma once
// The format of a cell in the data-structure sheets: fill, border and
// alignment, and the rules by which two formats count as one style.
//
// Colour components are doubles on 0..1 with a fourth component that is
// 1.0 wherever a colour is made here; it takes part in equality but is never
// written. Two components are equal when they differ by strictly less than
// kColourTolerance; a NaN on either side is never equal.
#include <cstdint>

#include "model/text_word.h"

namespace rezirezu::sheet {

inline constexpr double kColourTolerance = 1e-10;

// Fill patterns.
enum FillPattern : int32_t {
  FILL_NONE = 0,
  FILL_GRAY125 = 1,
  FILL_SOLID = 2,  // in the fill's colour
};

// Edge styles: -1 no line; any other value a thin line.
inline constexpr int32_t kNoEdge = -1;
inline constexpr int32_t kThinEdge = 0;

enum HorizontalAlignment : int32_t { H_ALIGN_LEFT = 0, H_ALIGN_CENTER = 1, H_ALIGN_RIGHT = 2 };
enum VerticalAlignment : int32_t { V_ALIGN_TOP = 0, V_ALIGN_CENTER = 1, V_ALIGN_BOTTOM = 2 };

// Red, green, blue and the fourth component.
struct CellColour {
  double red = 0.0;
  double green = 0.0;
  double blue = 0.0;
  double fourth = 1.0;
};

struct CCellFillAttr {
  CellColour colour;
  int32_t pattern = FILL_NONE;
};

// Sides always in the order left, right, top, bottom. A new record is a thin
// black line on every edge; "no border" has the four styles kNoEdge.
struct CCellBorderAttr {
  CellColour left_colour;
  CellColour right_colour;
  CellColour top_colour;
  CellColour bottom_colour;
  int32_t left_style = kThinEdge;
  int32_t right_style = kThinEdge;
  int32_t top_style = kThinEdge;
  int32_t bottom_style = kThinEdge;

  static CCellBorderAttr NoBorder();
};

struct CCellAlignment {
  int32_t horizontal = H_ALIGN_LEFT;
  int32_t vertical = V_ALIGN_TOP;
  bool wrap_text = false;
};

// Number format 0 is "general"; every format this mode makes has it, and a
// cell whose format has it is written as text.
struct CCellFmt {
  nsPDFData::CFontAttr font;  // carried along; no part of equality, not written
  CCellFillAttr fill;
  CCellBorderAttr border;
  CCellAlignment alignment;
  int32_t number_format = 0;
};

// a[i] and b[i] within the tolerance for i = 0..3, tested in order.
bool EqualFourDoubles(const double* a, const double* b);
bool EqualColours(const CellColour& a, const CellColour& b);

bool FillAttrEquals(const CCellFillAttr& a, const CCellFillAttr& b);
bool BorderAttrEquals(const CCellBorderAttr& a, const CCellBorderAttr& b);
// Fill, border, alignment and number format; the font is not compared.
bool CellFmtEquals(const CCellFmt& a, const CCellFmt& b);

}  // namespace rezirezu::sheet
