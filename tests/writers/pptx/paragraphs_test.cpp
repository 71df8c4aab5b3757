// Paragraphs and runs of slide text: run properties, blanks and tabs,
// indents, spacing, line breaks and links.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>
#include <vector>

#include "writers/pptx/paragraphs.h"
#include "writers/pptx/pptx_test_pages.h"
#include "writers/pptx/pptx_text_pages.h"

namespace rezirezu::pptx {
namespace {

using test::pptx::AddBlank;
using test::pptx::AddLine;
using test::pptx::AddParagraph;
using test::pptx::AddWord;
using test::pptx::Count;
using test::pptx::InSlideRoot;
using test::pptx::MakeColumn;

struct ParagraphFixture : ::testing::Test {
  // The paragraphs of the column, checked for well-formedness.
  std::string Write(const nsPDFData::CTextLine& container, bool cell_mode = false) {
    std::string out;
    writers::XmlWriter xml(out);
    WritePptxParagraphs(xml, context, container, cell_mode, 0);
    pugi::xml_document document;
    EXPECT_TRUE(document.load_string(InSlideRoot(out).c_str())) << out;
    return out;
  }

  SlideRelationshipList relationships;
  nsPDFData::MeasureTextProc measure = test::pptx::SixPointsPerUnit();
  paragraphs::SlideReaderWidths reader{measure};
  ParagraphContext context{relationships, measure, reader};
  std::unique_ptr<nsPDFData::CTextLine> column = MakeColumn({40, 100, 300, 200});
};

TEST_F(ParagraphFixture, RunPropertiesFollowTheWord) {
  struct Case {
    float size;
    float spacing;
    std::string expected;
  };
  const Case cases[] = {
      {12, 0, "sz=\"1200\" "},
      {10.5f, 0, "sz=\"1050\" "},
      {12, 0.5f, "sz=\"1200\" spc=\"50\" "},
      {12, 0.005f, "sz=\"1200\" "},
      {0.4f, 0, "sz=\"100\" "},       // below 1 point: the smallest size allowed
      {9000, 0, "sz=\"400000\" "},    // above 4000 points: the largest
  };
  for (const Case& c : cases) {
    auto container = MakeColumn({40, 100, 300, 200});
    nsPDFData::CTextWord& word = AddWord(AddLine(AddParagraph(*container), 40, 50), u"w");
    word.blanks_after = 0;
    word.font.size = c.size;
    word.char_spacing = c.spacing;
    const std::string xml = Write(*container);
    EXPECT_NE(xml.find("<a:rPr lang=\"en-US\" altLang=\"zh-CN\" " + c.expected + " dirty=\"0\">"),
              std::string::npos)
        << c.size << " " << c.spacing << xml;
  }
  // A bold word: one blank from the size's closing, one from the bold.
  nsPDFData::CTextWord& bold = AddWord(AddLine(AddParagraph(*column), 40, 50), u"Bold & <b>");
  bold.blanks_after = 0;
  bold.font.bold = 1;
  bold.font.underline = 1;
  bold.font.underline_kind = nsPDFData::UNDERLINE_SINGLE;
  bold.font.strike_through = 1;
  bold.font.strike_through_kind = nsPDFData::STRIKE_SINGLE;
  bold.font.family = u"Bullet \u2022 Face";
  const std::string xml = Write(*column);
  EXPECT_NE(xml.find("sz=\"1200\" b=\"1\"  u=\"sng\" strike=\"sngStrike\" dirty=\"0\">"),
            std::string::npos)
      << xml;
  EXPECT_NE(xml.find("<a:uFill>"), std::string::npos);
  EXPECT_NE(xml.find("<a:t>Bold &amp; &lt;b&gt;</a:t>"), std::string::npos);
  EXPECT_NE(xml.find("<a:latin typeface=\"Bullet &#183; Face\"/>"), std::string::npos);
}

TEST_F(ParagraphFixture, BlankRunsTakeTheParagraphsEastAsianLanguage) {
  nsPDFData::CTextLine& line = AddLine(AddParagraph(*column), 40, 200);
  nsPDFData::CTextWord& chinese = AddWord(line, u"中文");
  chinese.font.family = u"宋体";
  chinese.blanks_after = 2;
  AddWord(line, u"latin").blanks_after = 1;
  AddWord(line, u"end").blanks_after = 0;
  const std::string xml = Write(*column);
  std::vector<std::string> langs;
  for (std::size_t at = xml.find("lang=\""); at != std::string::npos; at = xml.find("lang=\"", at + 1)) {
    if (xml.compare(at - 3, 3, "alt") == 0) continue;
    langs.push_back(xml.substr(at + 6, 5));
  }
  const std::vector<std::string> expected = {"zh-CN", "zh-CN", "en-US", "zh-CN", "en-US"};
  EXPECT_EQ(langs, expected);
  EXPECT_NE(xml.find("<a:t>  </a:t>"), std::string::npos);
  EXPECT_NE(xml.find("<a:cs typeface=\"宋体\"/>"), std::string::npos) << "blank runs name cs";
}

TEST_F(ParagraphFixture, TabsBecomeTabStopsFromTheLeftMargin) {
  nsPDFData::CTextLine& line = AddLine(AddParagraph(*column), 40, 200);
  AddWord(line, u"a", 40).blanks_after = -1;
  AddWord(line, u"b", 100).blanks_after = -1;
  AddWord(line, u"c", 20).blanks_after = 0;  // left of the frame: no stop
  const std::string xml = Write(*column);
  EXPECT_NE(xml.find("<a:t>a\t</a:t>"), std::string::npos);
  EXPECT_NE(xml.find("<a:t>b\t</a:t>"), std::string::npos);
  EXPECT_EQ(Count(xml, "<a:tab "), 1u) << xml;
  EXPECT_NE(xml.find("<a:tabLst>\n\t\t\t\t\t\t\t\t<a:tab pos=\"762000\" algn=\"l\"/>\n\t\t\t\t\t\t\t</a:tabLst>"),
            std::string::npos);
}

TEST_F(ParagraphFixture, IndentsComeFromTheFirstTwoLines) {
  nsPDFData::CTextLine& hanging = AddParagraph(*column);
  AddWord(AddLine(hanging, 60, 200), u"first").blanks_after = 0;
  AddWord(AddLine(hanging, 50, 200), u"second").blanks_after = 0;
  AddWord(AddLine(hanging, 70, 200), u"third").blanks_after = 0;
  const std::string xml = Write(*column);
  EXPECT_NE(xml.find("<a:pPr hangingPunct=\"0\" marL=\"127000\" indent=\"127000\">"),
            std::string::npos)
      << xml;
}

// Every paragraph names its indent, so none takes over the one before it,
// except a tabbed paragraph without a hanging indent (naming one would cost
// its tab stops in some readers): its first line, set in, reaches its
// place by a tab of its own; a paragraph of one line is placed by its left
// margin, and tab stops count from that margin.
TEST_F(ParagraphFixture, IndentsAreNamedUnlessTheyWouldCostTabStops) {
  struct Case {
    const char* name;
    std::vector<float> line_x;  // one line each; a tab before x 200 when tabbed
    bool tabbed;
    std::string expected;
  };
  const Case cases[] = {
      {"flush line", {40.5f}, false, "<a:pPr marL=\"0\" indent=\"0\">"},
      {"line to the right", {60}, false, "<a:pPr marL=\"254000\" indent=\"0\">"},
      {"tabbed flush line", {40}, true,
       "<a:pPr marL=\"0\">\n\t\t\t\t\t\t\t<a:lnSpc>"},
      {"tabbed line to the right", {60}, true,
       "<a:pPr marL=\"254000\">"},
      {"tabbed lines with an indent", {60, 40}, true,
       "<a:pPr hangingPunct=\"0\" marL=\"0\">"},
      {"tabbed lines with a hanging indent", {40, 60}, true,
       "<a:pPr hangingPunct=\"0\" marL=\"254000\" indent=\"-254000\">"},
      {"flush lines", {40, 40}, false, "<a:pPr hangingPunct=\"0\" marL=\"0\" indent=\"0\">"},
  };
  for (const Case& c : cases) {
    auto container = MakeColumn({40, 100, 300, 200});
    nsPDFData::CTextLine& paragraph = AddParagraph(*container);
    for (float x : c.line_x) {
      nsPDFData::CTextLine& line = AddLine(paragraph, x, 200);
      AddWord(line, u"cell", x).blanks_after = c.tabbed ? -1 : 0;
      if (c.tabbed) AddWord(line, u"next", 200).blanks_after = 0;
    }
    const std::string xml = Write(*container);
    EXPECT_NE(xml.find(c.expected), std::string::npos) << c.name << "\n" << xml;
    if (c.line_x.size() == 2 && c.line_x[0] > c.line_x[1]) {
      // The first line's own tab, to a stop at its indent, before its text.
      EXPECT_NE(xml.find("<a:tab pos=\"254000\" algn=\"l\"/>"), std::string::npos) << c.name;
      EXPECT_LT(xml.find("<a:t>\t</a:t>"), xml.find("<a:t>cell")) << c.name << "\n" << xml;
    }
    if (c.tabbed) {
      // The stop stands at 200 whatever the margin.
      const float margin = c.line_x.size() == 1   ? c.line_x[0] - 40
                           : c.line_x[1] > c.line_x[0] ? c.line_x[1] - 40
                                                       : 0;
      const std::string stop = std::to_string(static_cast<long long>((160 - margin) * 12700));
      EXPECT_NE(xml.find("<a:tab pos=\"" + stop + "\" algn=\"l\"/>"), std::string::npos)
          << c.name << "\n" << xml;
    }
  }
  // A blank paragraph names its indent too, though it has no text.
  AddWord(AddLine(AddParagraph(*column), 60, 50), u"w").blanks_after = 0;
  AddBlank(*column, 12);
  AddWord(AddLine(AddParagraph(*column), 40, 50), u"w").blanks_after = 0;
  EXPECT_NE(Write(*column).find("<a:pPr marL=\"0\" indent=\"0\">\n\t\t\t\t\t\t\t<a:lnSpc>\n"
                                "\t\t\t\t\t\t\t\t<a:spcPts val=\"1200\"/>"),
            std::string::npos);
}

// Recognised pages hold bare lines in their columns: each line stands as
// far below the one before it as on the page, and a gap of four blanks or
// more (6 points a blank here) parts columns with a tab stop.
TEST_F(ParagraphFixture, RecognisedLinesKeepTheirPlaces) {
  auto line_at = [&](float x, float y) -> nsPDFData::CTextLine& {
    return test::pptx::AddChild(*column, nsPDFData::TEXT_ITEM_LINE, {x, y, 200, 14});
  };
  auto word_at = [](nsPDFData::CTextLine& line, std::u16string text, float x) {
    nsPDFData::CTextWord& word = AddWord(line, std::move(text), x);
    word.width = 6.0f * static_cast<float>(word.text.size());
    return &word;
  };
  nsPDFData::CTextLine& first = line_at(40, 100);
  word_at(first, u"Farm", 40);         // ends at 64
  word_at(first, u"Cattle", 87);       // 23 points on: under four blanks, a blank
  word_at(first, u"Sheep", 160)->blanks_after = 0;  // 37 points on: a column
  nsPDFData::CTextLine& second = line_at(40, 122.5f);
  word_at(second, u"Hill", 40)->blanks_after = 0;
  const std::string xml = Write(*column);
  EXPECT_NE(xml.find("<a:t>Farm</a:t>"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<a:t>Cattle\t</a:t>"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<a:tab pos=\"1524000\" algn=\"l\"/>"), std::string::npos) << xml;
  EXPECT_EQ(Count(xml, "<a:tab "), 1u) << xml;
  // The first line is single-spaced, the second 22.5 points below it.
  EXPECT_EQ(Count(xml, "<a:spcPct val=\"100000\"/>"), 1u) << xml;
  EXPECT_NE(xml.find("<a:spcPts val=\"2250\"/>"), std::string::npos) << xml;
}

TEST_F(ParagraphFixture, LineSpacingAndSpaceBefore) {
  struct Case {
    int32_t rule;
    float value;
    std::string expected;
  };
  const Case cases[] = {
      {nsPDFData::LINE_SPACING_SINGLE, 12, "<a:spcPct val=\"100000\"/>"},
      {nsPDFData::LINE_SPACING_MULTIPLE, 18, "<a:spcPct val=\"150000\"/>"},
      {nsPDFData::LINE_SPACING_EXACT, 15, "<a:spcPts val=\"1500\"/>"},
      {nsPDFData::LINE_SPACING_EXACT, 14.4f, "<a:spcPts val=\"1439\"/>"},
      {nsPDFData::LINE_SPACING_EXACT, 5000, "<a:spcPts val=\"158400\"/>"},
  };
  for (const Case& c : cases) {
    auto container = MakeColumn({40, 100, 300, 200});
    nsPDFData::CTextLine& paragraph = AddParagraph(*container);
    paragraph.line_spacing_rule = c.rule;
    paragraph.line_spacing_value = c.value;
    AddWord(AddLine(paragraph, 40, 50), u"w").blanks_after = 0;
    EXPECT_NE(Write(*container).find(c.expected), std::string::npos) << c.value;
  }

  // Leading blanks of a text box go; later ones stay. The first written
  // paragraph has no space before, the next one has.
  AddBlank(*column, 30);
  nsPDFData::CTextLine& first = AddParagraph(*column);
  first.space_before = 20;
  AddWord(AddLine(first, 40, 50), u"one").blanks_after = 0;
  AddBlank(*column, 12);
  nsPDFData::CTextLine& second = AddParagraph(*column);
  second.space_before = 6;
  AddWord(AddLine(second, 40, 50), u"two").blanks_after = 0;
  const std::string xml = Write(*column);
  EXPECT_EQ(xml.find("3000"), std::string::npos) << xml;
  EXPECT_EQ(Count(xml, "<a:endParaRPr lang=\"en-US\" dirty=\"0\" smtClean=\"0\"/>"), 1u);
  EXPECT_NE(xml.find("<a:spcPts val=\"1200\"/>\n\t\t\t\t\t\t\t</a:lnSpc>\n\t\t\t\t\t\t</a:pPr>\n"
                     "\t\t\t\t\t<a:endParaRPr"),
            std::string::npos);
  EXPECT_EQ(Count(xml, "<a:spcBef>"), 1u);
  EXPECT_NE(xml.find("<a:spcBef>\n\t\t\t\t\t\t\t\t<a:spcPts val=\"600\"/>"), std::string::npos);
  // In a cell the first paragraph keeps its space before and blanks stay.
  const std::string cell = Write(*column, true);
  EXPECT_EQ(Count(cell, "<a:spcBef>"), 2u);
  EXPECT_EQ(Count(cell, "<a:endParaRPr"), 2u);

  // In a cell a line alone is single-spaced, so the row is not made taller
  // than the grid; lines of one paragraph keep their spacing.
  for (const std::size_t lines : {1u, 2u}) {
    auto text = MakeColumn({40, 100, 300, 200});
    nsPDFData::CTextLine& paragraph = AddParagraph(*text);
    paragraph.line_spacing_rule = nsPDFData::LINE_SPACING_MULTIPLE;
    paragraph.line_spacing_value = 18;
    for (std::size_t l = 0; l < lines; ++l) AddWord(AddLine(paragraph, 40, 50), u"w").blanks_after = 0;
    EXPECT_NE(Write(*text, true).find(lines == 1 ? "<a:spcPct val=\"100000\"/>"
                                                 : "<a:spcPct val=\"150000\"/>"),
              std::string::npos)
        << lines;
  }
}

// A paragraph of one line right under the one before it (a subscript
// label under its letter), spaced wider than its line: the reader puts
// what the spacing has beyond the line's height above the line, which no
// space before is left to make up. It gives up that spacing, down to its
// line's own height, whether the spacing is a proportion or exact (a line
// set smaller than its source keeps the source's room that way).
TEST_F(ParagraphFixture, AOneLineParagraphGivesUpSpacingItsLineHasNoRoomFor) {
  struct Case {
    int32_t rule;
    float value;
    std::string written;
  };
  const Case cases[] = {
      {nsPDFData::LINE_SPACING_MULTIPLE, 13.05f, "<a:spcPct val=\"100000\"/>"},
      {nsPDFData::LINE_SPACING_EXACT, 14.25f, "<a:spcPts val=\"1140\"/>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    auto container = MakeColumn({40, 100, 300, 200});
    nsPDFData::CTextLine& letter = AddParagraph(*container);
    letter.text_box = {40, 100, 20, 14};
    nsPDFData::CTextWord& r = AddWord(AddLine(letter, 40, 10), u"R", 40);
    r.blanks_after = 0;
    r.baseline = 111;
    nsPDFData::CTextLine& label = AddParagraph(*container);
    label.text_box = {46, 114, 20, 12};
    label.line_spacing_rule = c.rule;
    label.line_spacing_value = c.value;
    nsPDFData::CTextWord& b = AddWord(AddLine(label, 46, 10), u"b", 46);
    b.blanks_after = 0;
    b.font.size = 9.5f;
    b.baseline = 122;
    const std::string xml = Write(*container);
    EXPECT_NE(xml.find(c.written), std::string::npos) << xml;
    EXPECT_EQ(Count(xml, "<a:spcBef>"), 0u) << xml;
  }
}

TEST_F(ParagraphFixture, ALineBreaksWhereTheNextLinesLeadWouldHaveFitted) {
  // The frame ends at 340; the first line ends at 240, 100 points short.
  struct Case {
    std::u16string next_word;  // 6 points a unit
    bool breaks;
  };
  const Case cases[] = {
      {u"abcde", true},                // 30 points
      {std::u16string(17, u'x'), false},  // 102 points
  };
  for (const Case& c : cases) {
    auto container = MakeColumn({40, 100, 300, 200});
    nsPDFData::CTextLine& paragraph = AddParagraph(*container);
    AddWord(AddLine(paragraph, 40, 200), u"short").blanks_after = 0;
    AddWord(AddLine(paragraph, 40, 200), c.next_word).blanks_after = 1;
    EXPECT_EQ(Count(Write(*container), "<a:br></a:br>"), c.breaks ? 1u : 0u) << c.next_word.size();
  }
}

TEST(MeasureLineLead, StopsAtTheFirstBlankOrEastAsianCharacter) {
  const nsPDFData::MeasureTextProc measure = test::pptx::SixPointsPerUnit();
  auto paragraph = MakeColumn({});
  nsPDFData::CTextLine& joined = AddLine(*paragraph, 0, 100);
  AddWord(joined, u"ab").blanks_after = 0;   // measured "ab"
  AddWord(joined, u"cd").blanks_after = 1;   // measured "abcd", then stop
  AddWord(joined, u"ef");
  EXPECT_FLOAT_EQ(MeasureLineLead(measure, joined), 12 + 24);
  nsPDFData::CTextLine& cjk = AddLine(*paragraph, 0, 100);
  AddWord(cjk, u"中文").blanks_after = 0;
  EXPECT_FLOAT_EQ(MeasureLineLead(measure, cjk), 6);
  nsPDFData::CTextLine& scaled = AddLine(*paragraph, 0, 100);
  nsPDFData::CTextWord& word = AddWord(scaled, u"abcd");
  word.horizontal_scale = 50;
  word.char_spacing = 1;
  EXPECT_FLOAT_EQ(MeasureLineLead(measure, scaled), 12 + 4);
}

TEST_F(ParagraphFixture, LinkedWordsShareTheirRelationship) {
  nsPDFData::CTextLine& line = AddLine(AddParagraph(*column), 40, 200);
  for (const char16_t* text : {u"one", u"two"}) {
    nsPDFData::CTextWord& word = AddWord(line, text);
    word.link_kind = nsPDFData::LINK_KIND_WEB;
    word.link_target = u"https://example.com/";
  }
  nsPDFData::CTextWord& jump = AddWord(line, u"jump");
  jump.link_kind = nsPDFData::LINK_KIND_PAGE;
  jump.link_target = u"2";
  jump.blanks_after = 0;
  relationships.push_back({SLIDE_REL_IMAGE, u"image1"});
  const std::string xml = Write(*column);
  EXPECT_EQ(Count(xml, "<a:hlinkClick r:id=\"rId3\"/>"), 2u) << xml;
  EXPECT_EQ(Count(xml, "hlinkClick"), 2u);
  ASSERT_EQ(relationships.size(), 2u);
  EXPECT_EQ(relationships[1].target, u"https://example.com/");
}

TEST_F(ParagraphFixture, BareLinesAreParagraphsOfTheirOwn) {
  nsPDFData::CTextLine& line = AddLine(*column, 40, 200);
  AddWord(line, u"recognised").blanks_after = 0;
  const std::string xml = Write(*column);
  EXPECT_EQ(Count(xml, "<a:p>"), 1u);
  EXPECT_NE(xml.find("<a:t>recognised</a:t>"), std::string::npos);
  std::string alone;
  writers::XmlWriter writer(alone);
  WritePptxParagraphs(writer, context, line, false, 0);
  EXPECT_NE(alone.find("<a:t>recognised</a:t>"), std::string::npos);
}

}  // namespace
}  // namespace rezirezu::pptx
