// Escaping: whatever a PDF's words, font names and links hold, the RTF
// stays ASCII and its group structure stays the writer's.
#include "writers/rtf/rtf_text.h"

#include <gtest/gtest.h>

#include <string>

#include "model/page_link_record.h"

namespace rezirezu::rtf {
namespace {

TEST(EscapeRtfText, WritesEveryCharacterAsItsRule) {
  const struct {
    std::u16string text;
    std::string rtf;
  } cases[] = {
      {u"plain text 123", "plain text 123"},
      {u"a{b}\\c", "a\\{b\\}\\\\c"},
      {u"\u4E2D", "\\u20013?"},
      {u"\uFF08x\uFF09", "\\uc1\\u65288?x\\uc1\\u65289?"},
      {u"a\u00A0b", "a b"},
      {u"\u2022", "\\u8226?"},
      {u"Stra\u00DFe", "Stra\\u223?e"},
      // Beyond U+FFFF: both surrogates, each a 16-bit number.
      {u"\U0001F600", "\\u55357?\\u56832?"},
      // An unpaired surrogate is no character.
      {std::u16string(1, char16_t{0xD800}) + u"x", "\\u65533?x"},
      // Controls other than the tab are no text.
      {std::u16string(u"a\0b\x01\r\nc\td", 9), "abc\td"},
  };
  // The explicit length 9 in the last case keeps the embedded zero character; a plain literal
  // would stop at it.
  for (const auto& c : cases) EXPECT_EQ(EscapeRtfText(c.text), c.rtf);
}

TEST(EscapeRtfFontName, DropsTheEntryTerminator) {
  EXPECT_EQ(EscapeRtfFontName(u"Evil;}{\\rtf1 \u5B8B\u4F53"),
            "Evil\\}\\{\\\\rtf1 \\u23435?\\u20307?");
}

// Quotes, braces, backslashes and spaces inside the target are percent-encoded, so only the two
// outer quotes act as RTF syntax.
TEST(RtfHyperlinkFieldTarget, QuotesTheTargetSoNothingEndsTheField) {
  const std::u16string injected =
      u"http://x.example/\"}}}{\\field{\\fldinst INCLUDEPICTURE \"file:///etc/passwd\"}}";
  const std::optional<std::string> target =
      HyperlinkFieldTarget(nsPDFData::LINK_KIND_WEB, injected);
  ASSERT_TRUE(target);
  const std::string inside = target->substr(1, target->size() - 2);
  EXPECT_EQ(target->front(), '"');
  EXPECT_EQ(target->back(), '"');
  EXPECT_EQ(inside.find_first_of("\"{}\\ "), std::string::npos) << *target;
  EXPECT_EQ(inside.rfind("http://x.example/%22%7D%7D%7D%7B%5Cfield%7B%5Cfldinst%20", 0), 0u)
      << *target;
}

TEST(RtfHyperlinkFieldTarget, AllowsWebAndMailOnly) {
  using nsPDFData::LINK_KIND_MAIL;
  using nsPDFData::LINK_KIND_PAGE;
  using nsPDFData::LINK_KIND_WEB;
  const struct {
    int kind;
    std::u16string target;
    std::optional<std::string> field;
  } cases[] = {
      {LINK_KIND_WEB, u"https://example.com/a?b=1&c=2", "\"https://example.com/a?b=1&c=2\""},
      {LINK_KIND_WEB, u"HTTP://EXAMPLE.COM", "\"HTTP://EXAMPLE.COM\""},
      {LINK_KIND_WEB, u"ftp://example.com/f", "\"ftp://example.com/f\""},
      {LINK_KIND_WEB, u"http://b\u00FCcher.example/\u4E2D",
       "\"http://b\\u252?cher.example/\\u20013?\""},
      {LINK_KIND_WEB, u"javascript:alert(1)", std::nullopt},
      {LINK_KIND_WEB, u"file:///etc/passwd", std::nullopt},
      {LINK_KIND_MAIL, u"someone@example.com", "\"mailto:someone@example.com\""},
      {LINK_KIND_MAIL, u"MAILTO:someone@example.com", "\"MAILTO:someone@example.com\""},
      {LINK_KIND_MAIL, u"", std::nullopt},
      {LINK_KIND_PAGE, u"3", std::nullopt},
      {nsPDFData::LINK_KIND_NONE, u"http://example.com", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HyperlinkFieldTarget(c.kind, c.target), c.field) << c.kind;
  }
}

}  // namespace
}  // namespace rezirezu::rtf
