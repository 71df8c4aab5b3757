/*
 * Checks the XML writer by comparing its exact output bytes. It covers element nesting,
 * self-closing of empty elements, and escaping of text and attribute values. It also covers
 * dropping characters XML forbids, Word-style raw markup with indentation and bullet rewriting,
 * and fragments built ahead in their own buffer and spliced in whole or by byte range. The last
 * two tests cover lent buffers and closing open elements down to a depth.
 */
#include "writers/common/xml_writer.h"

#include <gtest/gtest.h>

namespace rezirezu::writers {
namespace {

TEST(XmlWriter, NestsElementsAndClosesEmptyOnesInPlace) {
  std::string out;
  XmlWriter xml(out);
  xml.Declaration();
  xml.StartElement("p:sld");
  xml.Attribute("xmlns:p", "urn:p");
  xml.StartElement("p:sp");
  // Attribute also takes a number and writes it in decimal within the quotes.
  xml.Attribute("id", 7);
  // An element closed with nothing inside becomes a self-closing tag, here "<p:sp id=\"7\"/>".
  xml.EndElement();
  // TextElement writes both tags even for empty text, so it yields "<a:t></a:t>" rather than a
  // self-closing tag.
  xml.TextElement("a:t", u"");
  xml.EndElement();
  EXPECT_EQ(out,
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
            "<p:sld xmlns:p=\"urn:p\"><p:sp id=\"7\"/><a:t></a:t></p:sld>");
}

TEST(XmlWriter, OutsideTextCannotChangeTheMarkup) {
  std::string out;
  XmlWriter xml(out);
  xml.StartElement("a");
  // The value tries to end the attribute and tag and open a new element. Quotes and angle brackets
  // become entities, so it stays one attribute value.
  xml.Attribute("v", u"\"/><evil x=\"1");
  // Input already holding "&amp;" is escaped again to "&amp;amp;", because entities in the input
  // are not recognised.
  xml.Text(u"</a><b>&amp;");
  xml.EndElement();
  EXPECT_EQ(out, "<a v=\"&quot;/&gt;&lt;evil x=&quot;1\">&lt;/a&gt;&lt;b&gt;&amp;amp;</a>");
}

TEST(XmlWriter, DropsCharactersXmlForbidsAndWritesUtf8) {
  struct Case {
    std::u16string wide;
    std::string utf8_in;
    std::string expected;
  };
  // Each case holds the same text as UTF-16 and as UTF-8. Control characters other than tab and
  // newline, U+FFFE, U+FFFF and lone surrogates vanish, while other characters, a surrogate pair
  // included, come out as UTF-8.
  const Case cases[] = {
      {u"a\x01\x0B\x0C\x1F" u"b\tc\n", "a\x01\x0B\x0C\x1F" "b\tc\n", "ab\tc\n"},
      {u"\xFFFE\xFFFFz", "\xEF\xBF\xBE\xEF\xBF\xBFz", "z"},
      {u"\xD800x\xDC00y", "\xED\xA0\x80x", "xy"},  // unpaired / encoded surrogates
      {u"Stra\x00DF" u"e \x4E2D \xD83D\xDE00", "Stra\xC3\x9F" "e \xE4\xB8\xAD \xF0\x9F\x98\x80",
       "Stra\xC3\x9F" "e \xE4\xB8\xAD \xF0\x9F\x98\x80"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EscapeXml(c.wide), c.expected);
    // The UTF-8 form of the surrogate case is skipped: as the last check shows, its bytes become
    // replacement characters instead of vanishing.
    if (c.utf8_in != "\xED\xA0\x80x") {
      EXPECT_EQ(EscapeXml(c.utf8_in), c.expected);
    }
  }
  // Broken UTF-8 becomes U+FFFD rather than passing through.
  EXPECT_EQ(EscapeXml(std::string_view("a\xC3(b")), "a\xEF\xBF\xBD(b");
  // The three bytes of an encoded surrogate form no valid sequence, so each becomes its own
  // U+FFFD.
  EXPECT_EQ(EscapeXml(std::string_view("\xED\xA0\x80")), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(XmlWriter, WordStyleFragmentsKeepTheirExactBytes) {
  std::string out;
  // bullet_as_middle_dot writes U+2022 given to Text as "&#183;", and blank_before_empty_end puts
  // a space before the "/>" of empty elements.
  XmlWriter xml(out, {.bullet_as_middle_dot = true, .blank_before_empty_end = true});
  // Indent(n) writes a newline and n tabs; Indent(0) gives only the newline.
  xml.Indent(2);
  xml.Markup("<w:t xml:space=\"preserve\">");
  xml.Text(u"\x2022 item");
  xml.Markup("</w:t>");
  xml.Indent(0);
  xml.Markup("<w:sz w:val=\"");
  // AttributeValue escapes just the value; the quotes around it come from Markup.
  xml.AttributeValue(u"2\"1");
  xml.Markup("\" />");
  xml.StartElement("w:br");
  xml.EndElement();
  EXPECT_EQ(out, "\n\t\t<w:t xml:space=\"preserve\">&#183; item</w:t>\n<w:sz w:val=\"2&quot;1\" /><w:br />");
}

TEST(XmlWriter, FragmentsWrittenAheadArePlacedAsTheyWereWritten) {
  const XmlWriter::Options options{.bullet_as_middle_dot = true};
  XmlFragment cell;
  {
    XmlWriter xml(cell, options);
    xml.Markup("<w:tc>");
    xml.Text(u"a<b \x2022");
    // TextKeepingBullet still escapes "&" but leaves the bullet as its UTF-8 bytes E2 80 A2.
    xml.TextKeepingBullet(u" \x2022&");
    xml.Markup("</w:tc>");
  }
  EXPECT_EQ(cell.view(), "<w:tc>a&lt;b &#183; \xE2\x80\xA2&amp;</w:tc>");
  std::string out;
  XmlWriter xml(out, options);
  xml.StartElement("w:tr");
  xml.Fragment(cell);  // closes the pending start tag first
  xml.Fragment(XmlFragment{});
  xml.EndElement();
  EXPECT_EQ(out, "<w:tr><w:tc>a&lt;b &#183; \xE2\x80\xA2&amp;</w:tc></w:tr>");

  // Split where a run may go; ends past the fragment are clamped.
  out.clear();
  // Offset 6 is the end of "<w:tc>", so the inserted run falls between the tag and the text.
  xml.Fragment(cell, 0, 6);
  xml.Markup("<w:r/>");
  xml.Fragment(cell, 6, 1000);
  // An end before the start writes nothing.
  xml.Fragment(cell, 9, 3);
  EXPECT_EQ(out, "<w:tc><w:r/>a&lt;b &#183; \xE2\x80\xA2&amp;</w:tc>");
}

TEST(XmlWriter, AFragmentInLentMemoryStartsEmptyAndGivesTheMemoryBack) {
  std::string buffer = "left over from the last page";
  buffer.reserve(4096);
  const char* memory = buffer.data();
  std::string out;
  {
    // The fragment writes into the lent string, starting it empty. Moving the fragment carries the
    // loan, and destroying it hands back an empty string with the same allocation.
    XmlFragment flow(&buffer);
    EXPECT_TRUE(flow.empty());
    XmlWriter(flow, {}).Markup("<w:p/>");
    XmlFragment moved = std::move(flow);  // the loan goes with the fragment
    XmlWriter(out).Fragment(moved);
  }
  EXPECT_EQ(out, "<w:p/>");
  EXPECT_TRUE(buffer.empty());
  EXPECT_GE(buffer.capacity(), 4096u);
  EXPECT_EQ(buffer.data(), memory);
}

TEST(XmlWriter, EndElementsToClosesWhatIsStillOpen) {
  std::string out;
  XmlWriter xml(out);
  xml.StartElement("a");
  xml.StartElement("b");
  // Number writes -12 as text, first closing the pending start tag of b.
  xml.Number(-12);
  xml.StartElement("c");
  EXPECT_EQ(xml.Depth(), 3u);
  // EndElementsTo(1) closes c, which is empty and so self-closed, and then b, leaving only a open.
  xml.EndElementsTo(1);
  xml.EndElement();
  xml.EndElement();  // nothing open: no output
  EXPECT_EQ(out, "<a><b>-12<c/></b></a>");
}

}  // namespace
}  // namespace rezirezu::writers
