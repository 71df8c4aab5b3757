// Page flow: section heads, paper sizes, columns, spacers, paragraphs and
// the floating items' text boxes, as one page's RTF text.
#include "writers/rtf/rtf_page_flow.h"

#include <gtest/gtest.h>

#include <memory>

#include "writers/docx/docx_page_builder.h"
#include "writers/rtf/rtf_check.h"
#include "writers/rtf/rtf_paragraphs.h"

namespace rezirezu::rtf {
namespace {

using nsPDFData::CTextLine;
using nsPDFData::CTextPage;
using test::docx::AddBlock;
using test::docx::AddColumn;
using test::docx::AddParagraph;
using test::docx::AddSpacer;
using test::docx::AddTextLine;
using test::rtf::Contains;
using test::rtf::Count;
using test::rtf::GroupDepth;

struct RtfPageFlowFixture : ::testing::Test {
  // The default size is A4 in points; 595.3 × 20 gives the 11906 twips of the document's paper
  // width.
  std::unique_ptr<CTextPage> NewPage(float width = 595.3f, float height = 842) {
    auto page = std::make_unique<CTextPage>();
    page->width = width;
    page->height = height;
    return page;
  }
  // Each call writes one page as RTF text and leaves its marks in the shared state, such as the
  // document settings and multi_column.
  std::string Write(const CTextPage& page, int position) {
    RtfWriteContext context{state};
    context.page_position = position;
    context.page_width = page.width;
    context.page_height = page.height;
    return WritePageText(context, page);
  }

  RtfDocumentState state{"out.rtf"};
};

TEST_F(RtfPageFlowFixture, EmptyPagesGetAHeadAndOneEmptyParagraph) {
  const auto page = NewPage();
  // The first page opens with a section head that breaks no page, and a page with nothing on it
  // still gets one empty paragraph.
  EXPECT_EQ(Write(*page, 1), "\\sectd\\sbknone\\pard\\par");
  // The first page's size becomes the document's paper, 595.3 × 20 = 11906 and 842 × 20 = 16840
  // twips, with all four margins at zero.
  EXPECT_EQ(state.document.Settings(),
            "\\jexpand\\dntblnsbdb\\viewkind1\\margl0\\margr0\\margt0\\margb0"
            "\\paperw11906\\paperh16840");
  const auto second = NewPage(300, 200);
  // A later page closes the section before it, starts a new one on a new page and carries its own
  // paper size, 300 × 20 = 6000 by 200 × 20 = 4000.
  EXPECT_EQ(Write(*second, 2), "\\sect\\sectd\\sbkpage\\paperw6000\\paperh4000\\pard\\par");
  // Only the first page sets the document's paper.
  EXPECT_EQ(Count(state.document.Settings(), "\\paperw"), 1u);
}

TEST_F(RtfPageFlowFixture, BlocksAreSectionsAndColumnsAreLaidOut) {
  const auto page = NewPage();
  CTextLine& single = AddBlock(*page, {0, 0, 595, 100});
  AddTextLine(AddParagraph(AddColumn(single, {72, 0, 450, 100})), {u"Title"});
  AddSpacer(page->blocks, 24);
  CTextLine& pair = AddBlock(*page, {0, 130, 595, 300});
  AddTextLine(AddParagraph(AddColumn(pair, {72, 130, 200, 300})), {u"Left"});
  AddTextLine(AddParagraph(AddColumn(pair, {300, 130, 200, 300})), {u"Right"});

  const std::string text = Write(*page, 1);
  EXPECT_EQ(text.rfind("\\sectd\\sbknone\\pard", 0), 0u) << text;
  // A block of one column writes no column words before its text.
  EXPECT_FALSE(Contains(text.substr(0, text.find("Title")), "\\cols"));
  // The 24-point spacer becomes a \sl-480 paragraph in its own section; the pair's columns are 200
  // × 20 = 4000 twips wide with 300 − (72 + 200) = 28 points, 560 twips, between them.
  EXPECT_TRUE(Contains(text,
                       "Title\\par\\sect\\sectd\\sbknone\\pard\\sl-480\\slmult0\\par"
                       "\\sect\\sectd\\sbknone\\cols2\\colno1\\colw4000"
                       "\\colsr560\\colno2\\colw4000\\pard"))
      << text;
  EXPECT_LT(text.find("Left"), text.find("\\column"));
  EXPECT_LT(text.find("\\column"), text.find("Right"));
  EXPECT_EQ(GroupDepth(text), 0);
  // Writing a block of several columns leaves multi_column set for what comes after it.
  EXPECT_TRUE(state.multi_column);
}

// Each column's first paragraph gives its space before to a spacer of that
// height kept with it, a later column's right after its break; the
// paragraph of text then has none.
TEST_F(RtfPageFlowFixture, EveryColumnOpensWithASpacerOfItsFirstParagraphsSpaceBefore) {
  const auto page = NewPage();
  CTextLine& pair = AddBlock(*page, {0, 130, 595, 300});
  CTextLine& title = AddParagraph(AddColumn(pair, {72, 130, 200, 300}));
  // 3.25 points is 65 twips and 6 points is 120, the heights of the two spacers below.
  title.space_before = 3.25f;
  AddTextLine(title, {u"Title"});
  CTextLine& caption = AddParagraph(AddColumn(pair, {300, 130, 200, 300}));
  caption.space_before = 6;
  AddTextLine(caption, {u"Caption"});

  const std::string text = Write(*page, 1);
  const std::size_t title_at = text.find("Title");
  const std::size_t column_at = text.find("\\column");
  ASSERT_NE(column_at, std::string::npos) << text;
  // \keepn keeps the spacer on the same page as the paragraph it stands for.
  EXPECT_TRUE(Contains(text.substr(0, title_at), "\\sl-65\\slmult0\\keepn\\par")) << text;
  EXPECT_EQ(text.find("\\column\\pard\\sl-120\\slmult0\\keepn\\par"), column_at) << text;
  EXPECT_LT(title_at, column_at);
  // The space before has moved into the spacers, so neither paragraph head carries it again.
  for (const char* space : {"\\sb65", "\\sb120"}) EXPECT_FALSE(Contains(text, space)) << text;
}

// A one-column block that starts with a table follows a one-column block
// (a spacer counts as one) in that block's section; a section break before
// a table stays wherever columns are involved.
TEST_F(RtfPageFlowFixture, ATableOfOneColumnStaysInTheSectionOfOneColumnBeforeIt) {
  enum class Before { kParagraph, kSpacer, kTwoColumns, kSpacerAfterTwoColumns };
  const struct {
    const char* name;
    Before before;
    bool table_in_two_columns;
    bool starts_with_table;
    bool break_kept;
  } cases[] = {
      {"after a paragraph", Before::kParagraph, false, true, false},
      {"after a spacer", Before::kSpacer, false, true, false},
      {"after two columns", Before::kTwoColumns, false, true, true},
      {"after a spacer below two columns", Before::kSpacerAfterTwoColumns, false, true, true},
      {"in two columns", Before::kParagraph, true, true, true},
      {"below the block's own text", Before::kParagraph, false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture's state lives through every case, so the flag one case leaves must not reach the
    // next.
    state.multi_column = false;
    const auto page = NewPage();
    if (c.before == Before::kTwoColumns || c.before == Before::kSpacerAfterTwoColumns) {
      CTextLine& pair = AddBlock(*page, {0, 0, 595, 100});
      AddTextLine(AddParagraph(AddColumn(pair, {72, 0, 200, 100})), {u"Left"});
      AddTextLine(AddParagraph(AddColumn(pair, {300, 0, 200, 100})), {u"Right"});
    }
    // AddBlock without a rectangle gives the block before the table a single column.
    if (c.before == Before::kParagraph) {
      AddTextLine(AddParagraph(AddColumn(AddBlock(*page), {72, 0, 450, 100})), {u"Before"});
    }
    if (c.before == Before::kSpacer || c.before == Before::kSpacerAfterTwoColumns) {
      // A 12-point spacer writes \sl-240, which is why the spacer cases look for that text as the
      // end of the block before.
      AddSpacer(page->blocks, 12);
    }
    CTextLine& block = AddBlock(*page, {0, 120, 595, 100});
    CTextLine& column = AddColumn(block, {72, 120, 200, 100});
    if (!c.starts_with_table) AddTextLine(AddParagraph(column), {u"Heading"});
    // The table has two rows, 120 to 140 and 140 to 160, and two columns, 72 to 172 and 172 to
    // 272.
    nsPDFData::CLogicTable& table = test::docx::AddTable(column, {120, 140, 160}, {72, 172, 272});
    test::docx::FillGrid(table);
    test::docx::SetCellText(*table.cells.front(), {u"Region"});
    if (c.table_in_two_columns) {
      AddTextLine(AddParagraph(AddColumn(block, {300, 120, 200, 100})), {u"Aside"});
    }

    const std::string text = Write(*page, 1);
    // From the end of what the block before writes to the table block's
    // first content.
    const std::string_view previous_end =
        c.before == Before::kParagraph ? "Before"
        : c.before == Before::kTwoColumns ? "Right"
                                          : "\\sl-240";
    const std::size_t from = text.find(previous_end);
    // Only the text between the two blocks is searched, so a section break earlier on the page
    // does not count.
    const std::string between =
        text.substr(from, text.find(c.starts_with_table ? "\\trowd" : "Heading") - from);
    EXPECT_EQ(Contains(between, "\\sect\\sectd\\sbknone"), c.break_kept) << text;
    EXPECT_EQ(GroupDepth(text), 0);
  }
}

TEST_F(RtfPageFlowFixture, OneColumnAfterSeveralResetsOnLaterPagesOnly) {
  for (int position : {1, 2}) {
    // Setting the flag stands for a page before that ended in several columns.
    state.multi_column = true;
    const auto page = NewPage(300, 200);
    AddTextLine(AddParagraph(AddColumn(AddBlock(*page), {0, 0, 300, 200})), {u"x"});
    const std::string text = Write(*page, position);
    // Only a later page writes the one-column reset, 300 × 20 = 6000 twips wide; the first page
    // has no columns before it to undo.
    EXPECT_EQ(Contains(text, "\\cols1\\colno1\\colw6000"), position == 2) << text;
    // Whether or not the reset was written, a one-column block clears the flag.
    EXPECT_FALSE(state.multi_column);
  }
}

TEST_F(RtfPageFlowFixture, FloatingTextStandsBehindTheFirstHeadInATextBox) {
  const auto page = NewPage(300, 200);
  AddTextLine(AddParagraph(AddColumn(AddBlock(*page), {0, 0, 300, 200})), {u"flow"});
  auto column = std::make_unique<CTextLine>(nsPDFData::TEXT_ITEM_COLUMN);
  AddTextLine(AddParagraph(*column), {u"boxed"});
  auto item = std::make_unique<nsPDFData::CFloatingItem>();
  item->element = std::move(column);
  // The box's left and top become 10 × 20 = 200 and 20 × 20 = 400 twips in the expected \shpleft
  // and \shptop.
  item->rect = {10, 20, 100, 50};
  page->floating_items.push_back(std::move(item));
  // A bare line and a vertical paragraph keep their text too.
  auto line = std::make_unique<CTextLine>(nsPDFData::TEXT_ITEM_LINE);
  test::docx::AddWord(*line, u"upright");
  auto turned = std::make_unique<nsPDFData::CFloatingItem>();
  turned->element = std::move(line);
  turned->rect = {200, 20, 20, 100};
  // Of the two items only this one is turned, and only one text flow property must be written.
  turned->rotation = 90;
  page->floating_items.push_back(std::move(turned));

  const std::string text = Write(*page, 2);
  EXPECT_EQ(text.rfind("\\sect\\sectd\\sbkpage\\pard\\sl-20\\slmult0\n{\\shp{\\*\\shpinst\\shpleft200"
                       "\\shptop400"
                       "\\shpright2260\\shpbottom1520\n",
                       0),
            0u)
      << text;
  // Both text boxes stand right after the first paragraph head, before the page's paper size and
  // its flowing text.
  EXPECT_LT(text.find("boxed"), text.find("\\paperw6000"));
  EXPECT_LT(text.find("upright"), text.find("\\paperw6000"));
  EXPECT_LT(text.find("\\paperw6000"), text.find("flow"));
  // Each floating item gets its own z-order, 0 for the first and 1 for the second.
  EXPECT_TRUE(Contains(text, "\\shpz0\n"));
  EXPECT_TRUE(Contains(text, "\\shpz1\n"));
  EXPECT_EQ(Count(text, "{\\sp{\\sn txflTextFlow}{\\sv 2}}"), 1u);
  EXPECT_TRUE(Contains(text, "\\sl1000\\pvpara"));
  EXPECT_EQ(GroupDepth(text), 0) << text;
}

TEST_F(RtfPageFlowFixture, APageOfFloatingTextOnlyHasNoEmptyParagraph) {
  const auto page = NewPage(300, 200);
  auto column = std::make_unique<CTextLine>(nsPDFData::TEXT_ITEM_COLUMN);
  AddTextLine(AddParagraph(*column), {u"boxed"});
  auto item = std::make_unique<nsPDFData::CFloatingItem>();
  item->element = std::move(column);
  item->rect = {10, 20, 100, 50};
  page->floating_items.push_back(std::move(item));
  const std::string text = Write(*page, 1);
  // With no flowing text the page starts straight with the shape after its paragraph head.
  EXPECT_EQ(text.rfind("\\sectd\\sbknone\\pard\\sl-20\\slmult0\n{\\shp", 0), 0u) << text;
  // Nothing after the last closing brace ends a paragraph, so the page leaves no empty paragraph
  // behind.
  EXPECT_FALSE(Contains(text.substr(text.rfind('}')), "\\par"));
}

TEST(RtfParagraphText, WritesTheValuesThatAreSet) {
  const struct {
    ParagraphFormat format;
    bool in_table;
    std::string text;
  } cases[] = {
      {{}, false, "\\pard"},
      {{}, true, "\\pard\\intbl"},
      {{6, 3, 10, 5, -18, 12, nsPDFData::LINE_SPACING_SINGLE},
       false,
       "\\pard\\li200\\ri100\\sa60\\sb120\\fi-360"},
      {{0, 0, 0, 0, 0, 14, nsPDFData::LINE_SPACING_EXACT}, false, "\\pard\\sl-280\\slmult0"},
      {{0, 0, 0, 0, 0, -14, nsPDFData::LINE_SPACING_EXACT}, false, "\\pard\\sl-280\\slmult0"},
      {{0, 0, 0, 0, 0, 18, nsPDFData::LINE_SPACING_MULTIPLE}, false, "\\pard\\sl360\\slmult1"},
      {{0, 0, 0, 0, 0, 12, 0}, false, "\\pard\\sl-240\\slmult1"},
  };
  // The fields are space before, space after, left, right and first-line indent, then the line
  // value and rule: 6, 3, 10, 5 and −18 points become \sb120, \sa60, \li200, \ri100 and \fi-360.
  // An exact value is written negative whatever its sign, a multiple positive with \slmult1; a
  // rule of 0 keeps \slmult1 with a negative value, and single spacing writes nothing.
  for (const auto& c : cases) EXPECT_EQ(ParagraphText(c.format, c.in_table), c.text);
  // An empty format adds only \par to the bare head.
  EXPECT_EQ(EmptyParagraphText({}, false), "\\pard\\par");
}

TEST(RtfParagraphText, TakesTheGroupsSpacingIndentsAndLineSpacing) {
  CTextLine group(nsPDFData::TEXT_ITEM_PARAGRAPH);
  group.space_before = 6;
  group.space_after = 3;
  group.left_indent = 10;
  group.line_spacing_rule = nsPDFData::LINE_SPACING_EXACT;
  group.line_spacing_value = 14;
  // Spacing and indent of 6, 3 and 10 points come out as \sb120, \sa60 and \li200, and the exact
  // 14 points as \sl-280.
  EXPECT_EQ(ParagraphText(FormatOfParagraph(group), false),
            "\\pard\\li200\\sa60\\sb120\\sl-280\\slmult0");
}

TEST_F(RtfPageFlowFixture, CellLinesAreParagraphsExceptInTheLastGroup) {
  CTextLine column(nsPDFData::TEXT_ITEM_COLUMN);
  CTextLine& first = AddParagraph(column);
  for (const char16_t* word : {u"one", u"two", u"three"}) AddTextLine(first, {word});
  CTextLine& last = AddParagraph(column);
  AddTextLine(last, {u"four"});
  AddTextLine(last, {u"five"});
  RtfWriteContext context{state};
  // The first flag writes the content as a table cell, where every head takes \intbl.
  const std::string cell = WriteColumnContent(context, true, false, column);
  // In a cell the three lines of the first group each end in \par, while the two lines of the last
  // group do not; one \pard\intbl opens each group.
  EXPECT_EQ(test::rtf::CountWord(cell, "\\par"), 3u) << cell;
  EXPECT_EQ(Count(cell, "\\pard\\intbl"), 2u);

  const std::string flow = WriteColumnContent(context, false, false, column);
  // Outside a table each group is one paragraph, so its lines share a single \par.
  EXPECT_EQ(test::rtf::CountWord(flow, "\\par"), 2u) << flow;  // one per group
}

// Repeated on every line of a cell, a group's spacing would set its stack
// of lines lower and lower against the stack in the next cell.
TEST_F(RtfPageFlowFixture, CellLinesTakeTheirGroupsSpacingAndIndentOnce) {
  CTextLine column(nsPDFData::TEXT_ITEM_COLUMN);
  CTextLine& first = AddParagraph(column);
  first.space_before = 6;
  first.space_after = 3;
  first.first_line_indent = 10;
  for (const char16_t* word : {u"one", u"two", u"three"}) AddTextLine(first, {word});
  CTextLine& single = AddParagraph(column);
  single.space_before = 2;
  single.space_after = 1;
  AddTextLine(single, {u"four"});
  AddTextLine(AddParagraph(column), {u"five"});
  RtfWriteContext context{state};
  const std::string cell = WriteColumnContent(context, true, false, column);
  const auto between = [&cell](std::string_view from, std::string_view to) {
    const std::size_t start = from.empty() ? 0 : cell.find(from);
    return cell.substr(start, cell.find(to) - start);
  };
  // The first line opens with the space before and the indent, the second
  // drops them, the last carries the space after.
  EXPECT_TRUE(Contains(between("", "one"), "\\sb120\\fi200")) << cell;
  EXPECT_FALSE(Contains(between("", "one"), "\\sa")) << cell;
  // The later lines reset the space and the indent to zero, so the group's stack of lines is not
  // pushed down again.
  EXPECT_TRUE(Contains(between("one", "two"), "\\par\\sb0\\fi0")) << cell;
  // The 3 points after, \sa60, come only before the group's last line.
  EXPECT_TRUE(Contains(between("two", "three"), "\\par\\sa60")) << cell;
  // The space before is written once for the whole first group.
  EXPECT_EQ(Count(between("", "four"), "\\sb120"), 1u) << cell;
  // A group of one line keeps its whole head.
  EXPECT_TRUE(Contains(cell, "\\pard\\intbl\\sa20\\sb40")) << cell;

  // Outside a table the group is one paragraph under one head.
  const std::string flow = WriteColumnContent(context, false, false, column);
  EXPECT_TRUE(Contains(flow, "\\pard\\sa60\\sb120\\fi200")) << flow;
  EXPECT_FALSE(Contains(flow, "\\sb0")) << flow;
}

}  // namespace
}  // namespace rezirezu::rtf
