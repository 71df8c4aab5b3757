// Paragraphs of a flow page: spacing rules, indents, tab stops, the East
// Asian switch, column breaks, tables standing alone, text-box content.
#include "writers/docx/docx_paragraphs.h"

#include <gtest/gtest.h>

#include "writers/docx/docx_page_builder.h"

namespace rezirezu::test::docx {
namespace {

using rezirezu::docx::DocxRelationshipList;
using rezirezu::docx::DocxWriteContext;
using rezirezu::writers::PagePositions;
using rezirezu::docx::WriteParagraphs;

// Every test appends its paragraphs to this one column, so each paragraph a test makes stays among
// column's children. The position list holds a single page, and relationships starts empty.
struct ParagraphFixture : ::testing::Test {
  DocxRelationshipList relationships;
  PagePositions positions{std::vector<int32_t>{1}};
  DocxWriteContext context{relationships, positions, 1};
  CTextLine column{nsPDFData::TEXT_ITEM_COLUMN};

  // Writes one element through the shared context. By default no column break is asked for and the
  // element counts as being in the first column, so a break can only appear when a test passes
  // true and then false. The third argument to WriteParagraphs stays false here; passing true
  // instead drops the table indent, as the table test shows.
  std::u16string Write(const CTextLine& paragraph, bool break_wanted = false,
                       bool first_column = true) {
    return Xml([&](writers::XmlWriter& w) { WriteParagraphs(w, context, false, paragraph, break_wanted, first_column); });
  }
};

TEST_F(ParagraphFixture, ParagraphWithoutChildrenWritesNothing) {
  // A paragraph with no lines writes no XML at all, not even an empty w:p.
  EXPECT_TRUE(Write(AddParagraph(column)).empty());
}

// Sizes come out in twentieths of a point: a space_before of 3 gives before=60, and an exact value
// of 13.5 gives line=270.
TEST_F(ParagraphFixture, SpacingFollowsTheLineSpacingRule) {
  struct Case {
    int32_t rule;
    float before;
    float value;
    std::u16string spacing;  // empty: no spacing element
  };
  // Single spacing writes line=240 whatever its value (30 here). A negative space before (-2) is
  // written as 0, and 0.05 gives 1. A multiple value of 18 gives line=360 under the auto rule.
  // after is 0 in every case, and rules 0 and 7 write no spacing element.
  const Case cases[] = {
      {nsPDFData::LINE_SPACING_SINGLE, 3, 30,
       u"<w:spacing w:before=\"60\" w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\"/>"},
      {nsPDFData::LINE_SPACING_EXACT, 0, 13.5f,
       u"<w:spacing w:before=\"0\" w:after=\"0\" w:line=\"270\" w:lineRule=\"exact\"/>"},
      {nsPDFData::LINE_SPACING_EXACT, -2, 14,
       u"<w:spacing w:before=\"0\" w:after=\"0\" w:line=\"280\" w:lineRule=\"exact\"/>"},
      {nsPDFData::LINE_SPACING_EXACT, 1.5f, 14,
       u"<w:spacing w:before=\"30\" w:after=\"0\" w:line=\"280\" w:lineRule=\"exact\"/>"},
      {nsPDFData::LINE_SPACING_MULTIPLE, 0.05f, 18,
       u"<w:spacing w:before=\"1\" w:after=\"0\" w:line=\"360\" w:lineRule=\"auto\"/>"},
      {0, 3, 12, u""},
      {7, 3, 12, u""},
  };
  for (const Case& c : cases) {
    CTextLine& paragraph = AddParagraph(column);
    AddTextLine(paragraph, {u"a"});
    paragraph.line_spacing_rule = c.rule;
    paragraph.space_before = c.before;
    paragraph.line_spacing_value = c.value;
    const std::u16string xml = Write(paragraph);
    if (c.spacing.empty()) {
      EXPECT_FALSE(Contains(xml, u"<w:spacing w:before")) << c.rule;
    } else {
      // The leading newline and three tabs pin the element at the depth of the paragraph
      // properties, rather than matching it anywhere in the output.
      EXPECT_TRUE(Contains(xml, u"\n\t\t\t" + c.spacing)) << c.rule << " " << Utf8(xml);
    }
  }
}

TEST_F(ParagraphFixture, IndentsAreAlwaysWrittenAndAHangingFirstLineUsesHanging) {
  CTextLine& plain = AddParagraph(column);
  AddTextLine(plain, {u"a"});
  // Zero indents are still written as zeros, and w:ind is the last element before w:pPr closes.
  EXPECT_TRUE(Contains(Write(plain),
                       u"\n\t\t\t<w:ind w:left=\"0\" w:right=\"0\" w:firstLine=\"0\"/> \n\t\t</w:pPr>"));

  CTextLine& hanging = AddParagraph(column);
  AddTextLine(hanging, {u"a"});
  hanging.left_indent = -3;
  hanging.right_indent = 10;
  // A first-line indent of -18 points becomes hanging=360: the sign moves into the attribute name.
  // The left indent keeps its sign, so -3 gives -60. The spacing before, by contrast, is floored
  // at 0.
  hanging.first_line_indent = -18;
  EXPECT_TRUE(Contains(Write(hanging),
                       u"<w:ind w:left=\"-60\" w:right=\"200\" w:hanging=\"360\"/> "));
}

TEST_F(ParagraphFixture, WordsAndGapsBecomeRunsInOrder) {
  CTextLine& paragraph = AddParagraph(column);
  CTextLine& line = AddTextLine(paragraph, {u"one", u"two", u"three"});
  auto word = line.words.begin();
  // The first word is followed by three blanks and the second by none. The runs are therefore one,
  // a three-space gap, two and three: four in all.
  static_cast<CTextWord&>(**word).blanks_after = 3;
  static_cast<CTextWord&>(**++word).blanks_after = 0;
  const std::u16string xml = Write(paragraph);
  const std::size_t one = Find(xml, u"<w:t>one</w:t>");
  const std::size_t gap = Find(xml, u">   </w:t>");
  const std::size_t two = Find(xml, u"<w:t>two</w:t>");
  const std::size_t three = Find(xml, u"<w:t>three</w:t>");
  ASSERT_NE(three, std::u16string::npos);
  EXPECT_LT(one, gap);
  EXPECT_LT(gap, two);
  EXPECT_LT(two, three);
  EXPECT_EQ(Count(xml, u"<w:r>"), 4u);  // no gap after "two" nor after the last word
}

TEST_F(ParagraphFixture, TabStopsKeepTheOrderFound) {
  CTextLine& paragraph = AddParagraph(column);
  CTextLine& line = AddTextLine(paragraph, {u"a", u"b", u"c"});
  auto word = line.words.begin();
  // A blanks_after of -1 marks a tab after the word, to tab_position. Stops at 72 and 36 points
  // become 1440 and 720, listed in the order the words give them rather than sorted.
  for (float stop : {72.0f, 36.0f}) {
    auto& w = static_cast<CTextWord&>(**word++);
    w.blanks_after = -1;
    w.tab_position = stop;
  }
  const std::u16string xml = Write(paragraph);
  EXPECT_TRUE(Contains(xml, u"\n\t\t\t<w:tabs>\n\t\t\t\t<w:tab w:val=\"left\" w:pos=\"1440\"/>"
                            u"\n\t\t\t\t<w:tab w:val=\"left\" w:pos=\"720\"/>\n\t\t\t</w:tabs>"));
  // Each marked word is followed by a run holding only w:tab, so two words give two such runs.
  EXPECT_EQ(Count(xml, u"\n\t\t<w:r>\n\t\t\t<w:tab/>\n\t\t</w:r>"), 2u);
  // Tab stops come before the spacing, as the schema orders them.
  EXPECT_LT(Find(xml, u"<w:tabs>"), Find(xml, u"<w:spacing"));
}

TEST_F(ParagraphFixture, OneEastAsianWordSwitchesTheWholeParagraph) {
  CTextLine& paragraph = AddParagraph(column);
  AddTextLine(paragraph, {u"Latin"});
  AddTextLine(paragraph, {u"\u4E2D\u6587"});
  // The CJK word on the second line is enough to switch the paragraph, and each autoSpace element
  // is written once, not once per line. The two expected strings differ in the space before the
  // slash, byte for byte as the writer emits them.
  const std::u16string xml = Write(paragraph);
  EXPECT_EQ(Count(xml, u"<w:autoSpaceDE w:val=\"0\" />"), 1u);
  EXPECT_EQ(Count(xml, u"<w:autoSpaceDN w:val=\"0\"/>"), 1u);

  CTextLine& latin = AddParagraph(column);
  AddTextLine(latin, {u"\u2E7F"});  // just below the East Asian range
  EXPECT_FALSE(Contains(Write(latin), u"autoSpace"));
}

TEST_F(ParagraphFixture, ColumnBreakOnlyWhenWantedAndNotInTheFirstColumn) {
  CTextLine& paragraph = AddParagraph(column);
  AddTextLine(paragraph, {u"a"});
  const std::u16string brk = u"<w:br w:type=\"column\"/>";
  // Of the three combinations, only a wanted break outside the first column writes it.
  EXPECT_EQ(Count(Write(paragraph, true, false), brk), 1u);
  EXPECT_EQ(Count(Write(paragraph, true, true), brk), 0u);
  EXPECT_EQ(Count(Write(paragraph, false, false), brk), 0u);
  // The break sits in a run after the paragraph properties.
  const std::u16string xml = Write(paragraph, true, false);
  EXPECT_TRUE(Contains(xml, u"</w:pPr>\n\t\t<w:r>" + brk + u"</w:r>"));
}

TEST_F(ParagraphFixture, AParagraphHoldingOnlyATableIsTheTable) {
  // Rows {0,20} and columns {50,150} make a one-by-one grid, and FillGrid gives it its single
  // cell. The paragraph under test is the one AddTable created, last in the column.
  CLogicTable& table = AddTable(column, {0, 20}, {50, 150});
  FillGrid(table);
  SetCellText(*table.cells[0], {u"cell"});
  const CTextLine& paragraph = static_cast<const CTextLine&>(*column.children.back());

  const std::u16string xml = Write(paragraph);
  // rfind from position 0 is a prefix test: the table is written in place of the paragraph, with
  // no w:p around it.
  EXPECT_EQ(xml.rfind(u"<w:tbl>", 0), 0u);
  EXPECT_TRUE(Contains(xml, u"<w:t>cell</w:t>"));
  // The indent is the table's left edge, 50 points, in twentieths: 1000. The double space inside
  // the tag is part of the writer's output.
  EXPECT_TRUE(Contains(xml, u"<w:tblInd  w:w=\"1000\""));

  // With the third argument true, the same table is written without w:tblInd.
  EXPECT_FALSE(Contains(Xml([&](writers::XmlWriter& w) { WriteParagraphs(w, context, true, paragraph, false, true); }), u"<w:tblInd"));

  // A text box writes the paragraph instead, without runs.
  const std::u16string boxed = Xml([&](writers::XmlWriter& w) { rezirezu::docx::WriteTextBoxParagraphs(w, context, paragraph); });
  EXPECT_TRUE(Contains(boxed, u"<w:p>"));
  EXPECT_FALSE(Contains(boxed, u"<w:tbl>"));
  EXPECT_FALSE(Contains(boxed, u"<w:r>"));
}

TEST_F(ParagraphFixture, ATableStartingALaterColumnStillBreaksTheColumn) {
  CLogicTable& table = AddTable(column, {0, 20}, {50, 150});
  FillGrid(table);
  const std::u16string xml =
      Write(static_cast<const CTextLine&>(*column.children.back()), true, false);
  // The column break is written before the table, so a table that opens a later column still
  // starts that column.
  EXPECT_LT(Find(xml, u"<w:br w:type=\"column\"/>"), Find(xml, u"<w:tbl>"));
}

TEST_F(ParagraphFixture, BareLinesAndTablesInAColumnAreWrittenAsTheirOwnParagraphs) {
  // A page that no paragraph assembly went over holds lines and tables
  // directly in its columns; their text must not be lost.
  CTextLine paragraph{nsPDFData::TEXT_ITEM_PARAGRAPH};
  CTextLine& line = AddTextLine(paragraph, {u"bare", u"line"});
  // The line is passed straight to the writer and becomes exactly one paragraph, with its words in
  // order.
  const std::u16string xml = Write(line);
  EXPECT_EQ(Count(xml, u"<w:p>"), 1u);
  EXPECT_LT(Find(xml, u"<w:t>bare</w:t>"), Find(xml, u"<w:t>line</w:t>"));

  CLogicTable table;
  table.row_bounds = {0, 10};
  table.column_bounds = {0, 10};
  FillGrid(table);
  // A table passed directly also starts the output with w:tbl.
  EXPECT_EQ(Write(table).rfind(u"<w:tbl>", 0), 0u);
  EXPECT_TRUE(Write(AddLine(paragraph)).empty());  // a line without words
}

TEST_F(ParagraphFixture, TextBoxContentIsNeverEmpty) {
  CTextLine empty{nsPDFData::TEXT_ITEM_COLUMN};
  // An empty column still yields one paragraph with empty properties and no whitespace, so a text
  // box always holds at least one w:p.
  EXPECT_EQ(Utf8(Xml([&](writers::XmlWriter& w) { rezirezu::docx::WriteTextBoxContent(w, context, empty); })), "<w:p><w:pPr/></w:p>");
  AddParagraph(empty);  // a paragraph without lines writes nothing either
  EXPECT_EQ(Utf8(Xml([&](writers::XmlWriter& w) { rezirezu::docx::WriteTextBoxContent(w, context, empty); })), "<w:p><w:pPr/></w:p>");

  CTextLine box{nsPDFData::TEXT_ITEM_COLUMN};
  AddTextLine(AddParagraph(box), {u"first"});
  AddTextLine(AddParagraph(box), {u"second"});
  const std::u16string xml = Xml([&](writers::XmlWriter& w) { rezirezu::docx::WriteTextBoxContent(w, context, box); });
  // Each paragraph that has a line gives one w:p, in column order.
  EXPECT_EQ(Count(xml, u"<w:p>"), 2u);
  EXPECT_LT(Find(xml, u"first"), Find(xml, u"second"));
}

}  // namespace
}  // namespace rezirezu::test::docx
