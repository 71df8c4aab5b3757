// Word runs: text runs with every attribute, gap runs, links and the
// highlight colour names.
#include "writers/docx/docx_runs.h"

#include <gtest/gtest.h>

#include <limits>

#include "writers/docx/docx_write_context.h"
#include "writers/docx/word_highlight.h"
#include "writers/docx/docx_page_builder.h"

namespace rezirezu::test::docx {
namespace {

using rezirezu::docx::DocxRelationshipList;
using rezirezu::docx::DocxWriteContext;
using rezirezu::writers::PagePositions;

// The positions are the PDF pages in conversion order, 4, 9 and 2, and page links resolve against
// this list. The relationship list starts empty and collects each external link written through
// the context.
struct RunFixture : ::testing::Test {
  DocxRelationshipList relationships;
  PagePositions positions{std::vector<int32_t>{4, 9, 2}};
  DocxWriteContext context{relationships, positions, 1};
  CTextLine line{nsPDFData::TEXT_ITEM_LINE};
};

TEST_F(RunFixture, WordRunCarriesEveryAttributeInOrder) {
  CTextWord& word = AddWord(line, u"Tom&Co");
  word.font.family = u"A&B\"C";
  word.font.bold = word.font.italic = word.font.strike_through = 1;
  // A blue of 127.5 comes out as 7f, so the fraction is dropped. A red of 255 gives ff and a green
  // of 0 gives 00.
  word.colour = {255, 0, 127.5, 255};
  word.horizontal_scale = 90;
  word.char_spacing = 0.5f;
  word.font.size = 9.9f;
  word.font.underline = 1;
  word.font.underline_kind = nsPDFData::UNDERLINE_DOUBLE;
  word.font.underline_colour.blue = 255;
  word.highlight = 1;
  word.highlight_colour.red = word.highlight_colour.green = 255;

  const std::u16string family = u"A&amp;B&quot;C";
  // Run properties in order: fonts (the escaped family in all four slots), bold, italic, strike,
  // colour, scale, spacing, size, complex-script size, underline, highlight. Character spacing of
  // 0.5 pt gives 10. Size 9.9 pt gives 19 half-points, with 19.8 cut down.
  const std::u16string expected =
      u"\n\t\t<w:r>\n\t\t\t<w:rPr>\n\t\t\t\t<w:rFonts w:ascii=\"" + family + u"\" w:hAnsi=\"" +
      family + u"\" w:cs=\"" + family + u"\" w:eastAsia=\"" + family +
      u"\"/><w:b /><w:i /><w:strike />\n\t\t\t\t<w:color w:val=\"ff007f\" />"
      u"<w:w w:val=\"90\" /><w:spacing w:val=\"10\" />\n\t\t\t\t<w:sz w:val=\"19\" />"
      u"\n\t\t\t\t<w:szCs w:val=\"19\" /><w:u w:val=\"double\" w:color=\"0000ff\" />"
      u"<w:highlight w:val=\"yellow\" />\n\t\t\t</w:rPr>\n\t\t\t<w:t>Tom&amp;Co</w:t>\n\t\t</w:r>";
  EXPECT_EQ(Utf8(Xml([&](writers::XmlWriter& w) { rezirezu::docx::WriteWordRun(w, context, word); })), Utf8(expected));
  // A word without a link adds no relationship.
  EXPECT_TRUE(relationships.empty());
}

TEST_F(RunFixture, PlainWordHasNoOptionalProperties) {
  CTextWord& word = AddWord(line, u"plain");
  word.font.size = 10.75f;
  const std::u16string run = Xml([&](writers::XmlWriter& w) { rezirezu::docx::WriteWordRun(w, context, word); });
  for (std::u16string_view absent : {u"<w:b", u"<w:i", u"<w:strike", u"<w:w ", u"<w:spacing",
                                     u"<w:u ", u"<w:highlight", u"hyperlink"}) {
    EXPECT_FALSE(Contains(run, absent)) << Utf8(absent);
  }
  EXPECT_TRUE(Contains(run, u"<w:color w:val=\"000000\" />"));
  // 10.75 points is 21.5 half-points, written as 21. A colour that was never set is written as
  // 000000.
  EXPECT_TRUE(Contains(run, u"<w:sz w:val=\"21\" />"));
}

TEST_F(RunFixture, NonFiniteAndOutOfRangeValuesGiveValidNumbers) {
  CTextWord& word = AddWord(line, u"x");
  word.font.size = std::numeric_limits<float>::quiet_NaN();
  word.colour.red = std::numeric_limits<double>::infinity();
  word.colour.green = -3;
  word.horizontal_scale = 5000;
  const std::u16string run = Xml([&](writers::XmlWriter& w) { rezirezu::docx::WriteWordRun(w, context, word); });
  // A NaN size becomes 0. An infinite red is held at ff, a negative green at 00, and a scale of
  // 5000 at 600.
  EXPECT_TRUE(Contains(run, u"<w:sz w:val=\"0\" />"));
  EXPECT_TRUE(Contains(run, u"<w:color w:val=\"ff0000\" />"));
  EXPECT_TRUE(Contains(run, u"<w:w w:val=\"600\" />"));
}

TEST_F(RunFixture, ControlCharactersNeverReachTheText) {
  CTextWord& word = AddWord(line, u"a\u0003b<c>");
  // U+0003 is dropped rather than escaped, while the angle brackets become entities.
  EXPECT_TRUE(Contains(Xml([&](writers::XmlWriter& w) { rezirezu::docx::WriteWordRun(w, context, word); }), u"<w:t>ab&lt;c&gt;</w:t>"));
}

TEST_F(RunFixture, EveryExternallyLinkedWordGetsItsOwnRelationship) {
  for (int i = 0; i < 3; ++i) {
    CTextWord& word = AddWord(line, u"site");
    word.link_kind = nsPDFData::LINK_KIND_WEB;
    word.link_target = u"https://example.com/?a=1&b=\"2\"";
    const std::u16string run = Xml([&](writers::XmlWriter& w) { rezirezu::docx::WriteWordRun(w, context, word); });
    // Identical targets still get separate relationships. Over the three passes the ids run rId7,
    // rId8 and rId9, built as the single digit '7' plus the pass.
    const std::u16string id = u"rId" + std::u16string(1, static_cast<char16_t>(u'7' + i));
    EXPECT_TRUE(Contains(run, u"\n\t\t<w:hyperlink r:id=\"" + id + u"\" w:history=\"1\">"));
    EXPECT_TRUE(Contains(run, u"\n\t\t</w:hyperlink>"));
  }
  ASSERT_EQ(relationships.size(), 3u);
  EXPECT_EQ(relationships[2].kind, rezirezu::docx::DOCX_REL_URL);
  // The relationship holds the raw target, with its quotes and ampersand unescaped.
  EXPECT_EQ(Utf8(relationships[2].target), "https://example.com/?a=1&b=\"2\"");

  CTextWord& mail = AddWord(line, u"me");
  mail.link_kind = nsPDFData::LINK_KIND_MAIL;
  mail.link_target = u"me@example.com";
  // A mail link continues the same numbering at rId10, but with the mail kind.
  EXPECT_TRUE(Contains(Xml([&](writers::XmlWriter& w) { rezirezu::docx::WriteWordRun(w, context, mail); }), u"r:id=\"rId10\""));
  EXPECT_EQ(relationships.back().kind, rezirezu::docx::DOCX_REL_MAIL);
}

TEST_F(RunFixture, PageLinksJumpToTheTargetsPositionAmongTheSelectedPages) {
  struct Case {
    std::u16string target;
    std::u16string anchor;  // empty: no hyperlink
  };
  // Targets are looked up in {4, 9, 2}: 9 is second and 2 is third. Page 5 is not converted, and
  // x1 and the empty string match no converted page, so those three stay plain runs.
  const Case cases[] = {
      {u"9", u"PageMark2"},  // PDF page 9 is converted second
      {u"2", u"PageMark3"},
      {u"5", u""},  // not converted
      {u"x1", u""},
      {u"", u""},
  };
  for (const Case& c : cases) {
    CTextWord& word = AddWord(line, u"see");
    word.link_kind = nsPDFData::LINK_KIND_PAGE;
    word.link_target = c.target;
    const std::u16string run = Xml([&](writers::XmlWriter& w) { rezirezu::docx::WriteWordRun(w, context, word); });
    if (c.anchor.empty()) {
      EXPECT_FALSE(Contains(run, u"hyperlink")) << Utf8(c.target);
    } else {
      EXPECT_TRUE(Contains(run, u"<w:hyperlink w:anchor=\"" + c.anchor + u"\" w:history=\"1\">"))
          << Utf8(c.target);
    }
  }
  // Page links become anchors inside the document and add no relationship.
  EXPECT_TRUE(relationships.empty());
}

TEST_F(RunFixture, LinksNoRelationshipCouldNameAreWrittenAsPlainRuns) {
  CTextWord& odd = AddWord(line, u"odd");
  // Kind 7 matches none of the link kinds used here, and the web link has no target. Both write
  // plain runs and add no relationship.
  odd.link_kind = 7;
  odd.link_target = u"https://example.com/";
  CTextWord& empty = AddWord(line, u"empty");
  empty.link_kind = nsPDFData::LINK_KIND_WEB;
  EXPECT_FALSE(Contains(Xml([&](writers::XmlWriter& w) { rezirezu::docx::WriteWordRun(w, context, odd); }), u"hyperlink"));
  EXPECT_FALSE(Contains(Xml([&](writers::XmlWriter& w) { rezirezu::docx::WriteWordRun(w, context, empty); }), u"hyperlink"));
  EXPECT_TRUE(relationships.empty());
}

TEST_F(RunFixture, GapRunsCarryDecorationOnlyBetweenDecoratedWords) {
  CTextWord& a = AddWord(line, u"A");
  CTextWord& b = AddWord(line, u"B");
  CTextWord& c = AddWord(line, u"C");
  for (CTextWord* word : {&a, &b}) {
    word->font.underline = 1;
    word->font.underline_kind = nsPDFData::UNDERLINE_SINGLE;
    word->font.strike_through = 1;
    word->highlight = 1;
  }
  // a and b are both underlined, struck and highlighted. A blank_scale of 80 gives w:w 80, and an
  // extra width of -0.25 pt gives spacing -5 in twentieths.
  a.blanks_after = 3;
  a.blank_scale = 80;
  a.blank_extra_width = -0.25f;

  const std::u16string between = Xml([&](writers::XmlWriter& w) { rezirezu::docx::WriteGapRun(w, a, &b); });
  EXPECT_TRUE(Contains(between, u"<w:t xml:space=\"preserve\">   </w:t>"));
  // The gap run puts strike, underline and highlight before scale and spacing, an order unlike the
  // word run's. The unset underline colour and highlight colour both come out black.
  EXPECT_TRUE(Contains(between, u"<w:strike /><w:u w:val=\"single\" w:color=\"000000\" />"
                                u"<w:highlight w:val=\"black\" /><w:w w:val=\"80\" />"
                                u"<w:spacing w:val=\"-5\" />"));
  // The gap run writes no colour element, unlike a word run.
  EXPECT_FALSE(Contains(between, u"<w:color"));

  // A gap before the undecorated c, or after the line's last word (nullptr), drops all three
  // decorations, even though b carries them.
  for (const std::u16string& gap :
       {Xml([&](writers::XmlWriter& w) { rezirezu::docx::WriteGapRun(w, b, &c); }), Xml([&](writers::XmlWriter& w) { rezirezu::docx::WriteGapRun(w, b, nullptr); })}) {
    EXPECT_FALSE(Contains(gap, u"<w:u "));
    EXPECT_FALSE(Contains(gap, u"<w:strike"));
    EXPECT_FALSE(Contains(gap, u"<w:highlight"));
  }
}

TEST(DocxUnderline, KindsGiveSingleDoubleOrNothing) {
  CTextWord word;
  word.font.underline_colour.red = 255.9;
  // Dashed falls back to single, while kinds 0 and 4 write nothing. A red of 255.9 still gives ff.
  const std::pair<int32_t, std::u16string> cases[] = {
      {nsPDFData::UNDERLINE_SINGLE, u"<w:u w:val=\"single\" w:color=\"ff0000\" />"},
      {nsPDFData::UNDERLINE_DOUBLE, u"<w:u w:val=\"double\" w:color=\"ff0000\" />"},
      {nsPDFData::UNDERLINE_DASHED, u"<w:u w:val=\"single\" w:color=\"ff0000\" />"},
      {0, u""},
      {4, u""},
  };
  for (const auto& [kind, expected] : cases) {
    word.font.underline_kind = kind;
    EXPECT_EQ(Utf8(Xml([&](writers::XmlWriter& w) { rezirezu::docx::WriteUnderline(w, word); })), Utf8(expected)) << kind;
  }
}

TEST(DocxHighlight, ColoursMapToWordNames) {
  struct Case {
    double r, g, b;
    const char* name;
  };
  // Exact palette colours map to their own names, and others map to a name as well. Pure white and
  // 241 grey give yellow, 30,35,40 gives black, the 151 greys give darkGray, 200 grey gives
  // lightGray and 0,200,0 gives green.
  const Case cases[] = {
      {0, 0, 0, "black"},           {128, 128, 128, "darkGray"},  {255, 255, 0, "yellow"},
      {0, 255, 255, "cyan"},        {255, 0, 255, "magenta"},     {255, 0, 0, "red"},
      {0, 0, 255, "blue"},          {0, 128, 0, "darkGreen"},     {0, 0, 128, "darkBlue"},
      {128, 0, 0, "darkRed"},       {128, 0, 128, "darkMagenta"}, {0, 128, 128, "darkCyan"},
      {128, 128, 0, "darkYellow"},  {200, 200, 200, "lightGray"}, {255, 255, 255, "yellow"},
      {241, 241, 241, "yellow"},    {30, 35, 40, "black"},        {151.9, 151.2, 151.7, "darkGray"},
      {0, 200, 0, "green"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8(rezirezu::docx::WordHighlightName(c.r, c.g, c.b)), c.name)
        << c.r << "," << c.g << "," << c.b;
  }
  // A channel of 41.9 counts as inside the range bounded by 60 and 41, while 40.9 falls outside
  // it.
  EXPECT_TRUE(rezirezu::docx::HighlightChannelInRange(41.9, 60, 41));
  EXPECT_FALSE(rezirezu::docx::HighlightChannelInRange(40.9, 60, 41));
}

}  // namespace
}  // namespace rezirezu::test::docx
