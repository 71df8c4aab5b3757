#include "writers/common/xml_builders.h"

#include <gtest/gtest.h>

#include <string>

using namespace rezirezu::writers;

namespace rezirezu {
namespace {

TEST(XmlBuilders, KeepTheirExactSpacing) {
  const std::u16string_view names[] = {u"r:id", u"w:val", u"extra"};
  const std::u16string_view values[] = {u"rId1", u"5"};
  const struct {
    std::u16string built;
    const char16_t* expected;
  } cases[] = {
      {XmlDeclaration(), u"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"},
      {ElementOpenClose(u"a:tr "), u"<a:tr ></a:tr >"},  // the tag as passed, blank and all
      {EmptyElement(u"w:b"), u"<w:b />"},
      {EmptyElementNoSpace(u"w:b"), u"<w:b/>"},
      {Attribute(u"w:val", u"x"), u"w:val=\"x\""},
      {AttributeWithSpace(u"w:val", u"x"), u" w:val=\"x\""},
      {IntAttribute(u"w:w", -240), u"w:w=\"-240\""},
      {ElementWithAttributeList(false, u"w:p", u""), u"<w:p></w:p>"},
      {ElementWithAttributeList(true, u"w:p", u" a=\"1\""), u"<w:p a=\"1\"/>"},
      {ElementWithAttribute(true, u"w:sz", u"w:val", u"24"), u"<w:sz w:val=\"24\"/>"},
      {ElementWith2Attributes(false, u"c", u"r", u"A1", u"s", u"2"), u"<c r=\"A1\" s=\"2\"></c>"},
      {ElementWith3Attributes(true, u"col", u"min", u"1", u"max", u"1", u"width", u"8.380"),
       u"<col min=\"1\" max=\"1\" width=\"8.380\"/>"},
      {ElementWithAttributes(names, values, 2, true, u"e"), u"<e r:id=\"rId1\" w:val=\"5\"/>"},
      // A count beyond the lists uses what both lists hold; none for 0 or less.
      {ElementWithAttributes(names, values, 9, false, u"e"), u"<e r:id=\"rId1\" w:val=\"5\"></e>"},
      {ElementWithAttributes(names, values, -1, true, u"e"), u"<e/>"},
      {ElementWithContent(u"w:t", u"a &amp; b"), u"<w:t>a &amp; b</w:t>"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.built, c.expected);
}

TEST(InsertBeforeMarker, FillsAParentInOrderUntilAChildClosesItself) {
  std::u16string body = ElementOpenClose(u"w:body");
  EXPECT_TRUE(InsertBeforeMarkerInPlace(body, EmptyElement(u"w:p"), u"</"));
  EXPECT_TRUE(InsertBeforeMarkerInPlace(body, EmptyElement(u"w:sectPr"), u"</"));
  EXPECT_EQ(body, u"<w:body><w:p /><w:sectPr /></w:body>");

  // After a child with its own closing tag, "</" finds the child's.
  std::u16string row = ElementOpenClose(u"w:tr");
  InsertBeforeMarkerInPlace(row, ElementOpenClose(u"w:tc"), u"</");
  InsertBeforeMarkerInPlace(row, u"<w:p/>", u"</");
  EXPECT_EQ(row, u"<w:tr><w:tc><w:p/></w:tc></w:tr>");

  // Attributes go before the end of a start tag.
  EXPECT_EQ(InsertBeforeMarker(EmptyElement(u"a:srgbClr"), AttributeWithSpace(u"val", u"FF0000"), u" />"),
            u"<a:srgbClr val=\"FF0000\" />");
}

TEST(InsertBeforeMarker, AnAbsentMarkerGivesEmptyTextOrLeavesTheTarget) {
  EXPECT_EQ(InsertBeforeMarker(u"<w:p/>", u"x", u"</"), u"");
  std::u16string target = u"<w:p/>";
  EXPECT_FALSE(InsertBeforeMarkerInPlace(target, u"x", u"</"));
  EXPECT_EQ(target, u"<w:p/>");
}

TEST(HexColours, WriteUpperCaseDigitsOfClampedComponents) {
  EXPECT_EQ(ByteToHex(0.0f), u"00");
  EXPECT_EQ(ByteToHex(0.5f), u"00");
  EXPECT_EQ(ByteToHex(15.0f), u"0F");
  EXPECT_EQ(ByteToHex(15.99f), u"0F");
  EXPECT_EQ(ByteToHex(255.0f), u"FF");
  // Outside 0..255 a component would give eight or three digits, which is
  // no colour; it is clamped.
  EXPECT_EQ(ByteToHex(-1.0f), u"00");
  EXPECT_EQ(ByteToHex(300.0f), u"FF");
  EXPECT_EQ(FloatRgbToHex(255.0f, 16.0f, 0.9f), u"FF1000");

  EXPECT_EQ(IntToHexUpper(0), u"0");
  EXPECT_EQ(IntToHexUpper(48879), u"BEEF");
  EXPECT_EQ(IntToHexUpper(-1), u"FFFFFFFF");

  EXPECT_EQ(PackedRgbToHex(0.0f, 0.0f, 1.0f), u"010000");
  EXPECT_EQ(PackedRgbToHex(255.0f, 0.0f, 0.0f), u"0000FF");
  EXPECT_EQ(PackedRgbToHex(0.0f, 0.0f, 0.0f), u"000000");
  // The sum is truncated once; float rounding near 2^24 must not carry it.
  EXPECT_EQ(PackedRgbToHex(254.7f, 255.0f, 255.0f), u"FFFFFE");
}

}  // namespace
}  // namespace rezirezu
