// Style equality, A1 references and the number test of the sheet writers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/utf.h"
#include "writers/sheet/cell_format.h"
#include "writers/sheet/cell_references.h"

namespace rezirezu::sheet {
namespace {

using base::Utf16ToUtf8;
using base::Utf8ToUtf16;

// The cases pin the tolerance between 1e-11 and 1e-9: a fourth value 1e-11 away still counts as
// equal, one 1e-9 away does not, and NaN compares unequal because every ordered comparison with
// NaN is false.
TEST(CellFormat, FourDoublesCompareWithinAStrictTolerance) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double fourth;
    bool equal;
  } cases[] = {
      {4.0, true},
      {4.0 + 1e-11, true},
      {4.0 + 1e-9, false},
      {nan, false},
  };
  const double a[4] = {1, 2, 3, 4};
  for (const Case& c : cases) {
    const double b[4] = {1, 2, 3, c.fourth};
    EXPECT_EQ(EqualFourDoubles(a, b), c.equal) << c.fourth;
  }
  // Exactly the tolerance apart is unequal (0 and 1e-10 are exact there).
  const double zero[4] = {0, 0, 0, 0};
  const double tolerance[4] = {0, 0, 0, 1e-10};
  EXPECT_FALSE(EqualFourDoubles(zero, tolerance));
  // A NaN in the first slot must also make the four values unequal, so the check reaches past the
  // last value, which is the only one the case table varies.
  const double nan_first[4] = {nan, 0, 0, 0};
  EXPECT_FALSE(EqualFourDoubles(zero, nan_first));
}

// Font family and size are left out of the comparison, while fill colour (within the same
// tolerance), fill pattern, border sides and colours, wrapping and number format each make two
// formats differ on their own.
TEST(CellFormat, EqualityRulesOfFillsBordersAndFormats) {
  CCellFmt a;
  CCellFmt b;
  b.font.family = u"Courier";  // the font never counts
  b.font.size = 30;
  EXPECT_TRUE(CellFmtEquals(a, b));

  b.fill.colour.red = 5e-11;
  EXPECT_TRUE(CellFmtEquals(a, b));
  b.fill.colour.red = 1e-9;
  EXPECT_FALSE(CellFmtEquals(a, b));
  b.fill.colour.red = 0;
  b.fill.pattern = FILL_SOLID;
  EXPECT_FALSE(CellFmtEquals(a, b));

  // A new border (thin lines) is not "no border", although the colours agree.
  EXPECT_FALSE(BorderAttrEquals(CCellBorderAttr{}, CCellBorderAttr::NoBorder()));
  CCellBorderAttr only_fourth;
  only_fourth.bottom_colour.fourth = 0.5;
  EXPECT_FALSE(BorderAttrEquals(CCellBorderAttr{}, only_fourth));
  CCellBorderAttr one_side;
  one_side.top_style = kNoEdge;
  EXPECT_FALSE(BorderAttrEquals(CCellBorderAttr{}, one_side));

  CCellFmt wrapped;
  wrapped.alignment.wrap_text = true;
  EXPECT_FALSE(CellFmtEquals(CCellFmt{}, wrapped));
  CCellFmt numbered;
  numbered.number_format = 2;
  EXPECT_FALSE(CellFmtEquals(CCellFmt{}, numbered));
}

// Indexes are zero-based: 26 is the first index of two letters, "AA", and 702 the first of three;
// CellRef takes a one-based column, so CellRef(28, 1048576) begins with "AB", the letters of index
// 27.
TEST(CellReferences, ColumnLettersAreBijectiveBase26) {
  const std::pair<int, const char*> cases[] = {
      {0, "A"},    {25, "Z"},    {26, "AA"},    {51, "AZ"},  {52, "BA"},
      {701, "ZZ"}, {702, "AAA"}, {18277, "ZZZ"}, {16383, "XFD"},
  };
  for (const auto& [index, letters] : cases) {
    EXPECT_EQ(Utf16ToUtf8(ColumnLetters(index)), letters) << index;
  }
  EXPECT_EQ(Utf16ToUtf8(CellRef(1, 7)), "A7");
  EXPECT_EQ(Utf16ToUtf8(CellRef(28, 1048576)), "AB1048576");
  // The largest index still gives letters, not an overflow.
  EXPECT_EQ(Utf16ToUtf8(ColumnLetters(std::numeric_limits<int32_t>::max())), "FXSHRXX");
}

// IsNumberText rewrites its argument in place when it accepts it: a leading '+' is dropped and a
// bare leading '.' gains a 0, so "-.5" becomes "-0.5"; leading zeros are kept, and commas,
// exponents, blanks and non-ASCII digits make the text no number.
TEST(CellReferences, NumberTextsAndTheirNormalForm) {
  struct Case {
    const char* text;
    bool number;
    const char* after;
  } cases[] = {
      {"12", true, "12"},         {"-12.50", true, "-12.50"}, {"+7", true, "7"},
      {".5", true, "0.5"},        {"-.5", true, "-0.5"},      {"+.25", true, "0.25"},
      {"007", true, "007"},       {"5.", false, "5."},        {"1.2.3", false, "1.2.3"},
      {"1,000", false, "1,000"},  {"1e5", false, "1e5"},      {"-", false, "-"},
      {"+", false, "+"},          {"", false, ""},            {" 12", false, " 12"},
      {"+abc", false, "+abc"},    {".NET", false, ".NET"},    {".", false, "."},
      {"--1", false, "--1"},      {"12 500", false, "12 500"}, {"١٢", false, "١٢"},
  };
  for (const Case& c : cases) {
    std::u16string text = Utf8ToUtf16(c.text);
    EXPECT_EQ(IsNumberText(text), c.number) << c.text;
    EXPECT_EQ(Utf16ToUtf8(text), c.after) << c.text;
  }
}

}  // namespace
}  // namespace rezirezu::sheet
