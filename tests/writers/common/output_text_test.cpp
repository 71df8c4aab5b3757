#include "writers/common/output_text.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <string>

#include "base/utf.h"

using namespace rezirezu::base;
using namespace rezirezu::writers;

namespace rezirezu {
namespace {

TEST(FontNameIsBold, LooksForBoldOrBdPastTheSubsetPrefix) {
  const struct {
    const char* name;
    bool bold;
  } cases[] = {
      {"ABCDEF+Helvetica-Bold", true},
      {"ABCDEF+ArialBD", true},
      {"ArialBD", true},
      {"Arial,bold", true},       // upper-cased before the test
      {"ABBDEF+Arial", false},    // the only "BD" is in the prefix
      {"ABBDEFGArial", true},     // no "+" in seventh place: no prefix to remove
      {"BOLDAB+Arial", true},     // "BOLD" counts anywhere
      {"ABCDEF+", false},
      {"Arial", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(FontNameIsBold(c.name), c.bold) << c.name;
}

TEST(FontNameIsItalic, LooksForObliqueOrItal) {
  EXPECT_TRUE(FontNameIsItalic("Helvetica-Oblique"));
  EXPECT_TRUE(FontNameIsItalic("ABCDEF+Arial-ItalicMT"));
  EXPECT_TRUE(FontNameIsItalic("times-italic"));
  EXPECT_FALSE(FontNameIsItalic("TimesNewRomanPS-BoldMT"));
}

TEST(EscapeXmlText, EscapesMarkupQuotesAndTheBullet) {
  EXPECT_EQ(EscapeXmlText(u"a&b<c>d\"e'f"), u"a&amp;b&lt;c&gt;d&quot;e'f");
  EXPECT_EQ(EscapeXmlText(u"\u2022 item"), u"&#183; item");
  EXPECT_EQ(EscapeXmlTextBasic(u"\u2022 <item>"), u"\u2022 &lt;item&gt;");
}

TEST(EscapeXmlText, DropsWhatXmlForbidsAndKeepsTheRest) {
  const std::u16string text{u'a', 0x0000, u'b', 0x0001, 0x0008, u'\t', u'\n', u'\r', 0x000B,
                            0x000C, 0x001F, u'c', 0xFFFE, 0xFFFF, 0xD800, u'd', 0xDC00,
                            0xD83D, 0xDE00, 0xD83D};
  const std::u16string kept{u'a', u'b', u'\t', u'\n', u'\r', u'c', u'd', 0xD83D, 0xDE00};
  EXPECT_EQ(EscapeXmlText(text), kept);  // nothing after U+0000 is lost
  EXPECT_EQ(EscapeXmlTextBasic(text), kept);
}

// What the writers do with escaped text: put it into an attribute and into
// element content. A strict parser must read both back unchanged.
TEST(EscapeXmlText, ResultIsWellFormedInAttributesAndContent) {
  const std::u16string text = u"Link \"A&B\" <x> \u00e9\U0001F600\u0001 end";
  const std::u16string expected = u"Link \"A&B\" <x> \u00e9\U0001F600 end";
  const std::u16string escaped = EscapeXmlTextBasic(text);
  const std::string xml =
      base::Utf16ToUtf8(u"<e Target=\"" + escaped + u"\">" + escaped + u"</e>");
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(xml.c_str()));
  EXPECT_EQ(base::Utf8ToUtf16(document.child("e").attribute("Target").value()), expected);
  EXPECT_EQ(base::Utf8ToUtf16(document.child("e").text().get()), expected);
}

TEST(WideToMbsBuffer, ReportsTheSizeNeededUnlessTheBufferFits) {
  char buffer[16] = {};
  EXPECT_EQ(WideToMbsBuffer(nullptr, buffer, sizeof buffer), -1);
  // "Łódź" is 7 bytes in UTF-8.
  EXPECT_EQ(WideToMbsBuffer(u"Łódź", buffer, 6), 8);
  EXPECT_EQ(buffer[0], '\0');  // nothing written
  EXPECT_EQ(WideToMbsBuffer(u"Łódź", nullptr, 0), 8);
  std::fill(std::begin(buffer), std::end(buffer), 'x');
  EXPECT_EQ(WideToMbsBuffer(u"Łódź", buffer, 7), 0);
  EXPECT_EQ(std::string(buffer, 8), "\xC5\x81\xC3\xB3\x64\xC5\xBAx");  // no terminator added
}

TEST(TextConversions, ConvertTheWholeText) {
  EXPECT_EQ(WideToUtf8(std::u16string(u"a\0b", 3)), std::string("a\0b", 3));
  EXPECT_EQ(Utf8ToWide("Stra\xC3\x9F" "e"), u"Straße");
  EXPECT_EQ(MbsToWide(nullptr), u"");
  EXPECT_EQ(MbsToWide("http://example.org/\xC3\xA9"), u"http://example.org/é");
}

}  // namespace
}  // namespace rezirezu
