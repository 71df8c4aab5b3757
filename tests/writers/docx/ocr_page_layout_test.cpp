// Layout of recognised pages: bands before multi-column blocks, spacers
// and space before for gaps, line spacing from the measured text, columns
// that tile the page, column breaks, tables, drawings and the bookmark.
#include "writers/docx/ocr_page_layout.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cmath>

#include "writers/common/output_numbers.h"

#include "writers/docx/docx_page_builder.h"
#include "writers/docx/ocr_column_content.h"

using namespace rezirezu::writers;

namespace rezirezu::test::docx {
namespace {

namespace ocr = rezirezu::docx::ocr;
using rezirezu::docx::DocxRelationshipList;
using rezirezu::writers::PagePositions;

// US Letter in points; the page section is expected as 12240 by 15840 twips, at 20 twips per
// point.
constexpr float kPageWidth = 612;
constexpr float kPageHeight = 792;

// Every character 5 points wide, every text 1.2 x its size high, so a
// 10-point word measures 12 points high.
bool FakeMeasure(const std::u16string& text, const std::u16string&, float size, bool, bool,
                 float* width, float* height) {
  *width = 5.0f * static_cast<float>(text.size());
  *height = 1.2f * size;
  // Never fails, so every family measures and no fallback family is taken.
  return true;
}

// A recognised line: one 10-point word at the rectangle.
CTextLine& AddOcrLine(CTextLine& column, FloatRect rect, std::u16string text = u"word") {
  // The line and its single word share the rectangle, so the word fills the line.
  CTextLine& line = AddContainer(column.children, nsPDFData::TEXT_ITEM_LINE, rect);
  CTextWord& word = AddWord(line, std::move(text));
  word.font.size = 10;
  word.SetRect(rect);
  return line;
}

// A 2 x 1 table item with text in both cells.
CLogicTable& AddOcrTable(CTextLine& column, float x, float y) {
  // Row bounds give two 20-point rows and column bounds a single 100-point column; each loop pass
  // adds the cell of row r in that column.
  auto table = std::make_unique<CLogicTable>();
  table->row_bounds = {y, y + 20, y + 40};
  table->column_bounds = {x, x + 100};
  table->SetRect({x, y, 100, 40});
  CLogicTable& added = Append(column.children, std::move(table));
  for (uint32_t r = 1; r <= 2; ++r) {
    CLogicCell& cell = AddCell(added, r, 1, r, 1);
    auto content = std::make_unique<CTextLine>(nsPDFData::TEXT_ITEM_COLUMN);
    // Each cell's text starts 2 points in from x and 4 points below its row's top.
    AddOcrLine(*content, {x + 2, y + 20.0f * static_cast<float>(r - 1) + 4, 40, 12});
    cell.content = std::move(content);
  }
  return added;
}

bool WellFormed(std::u16string_view xml) {
  // pugixml does not process namespaces, so prefixed names such as w:p parse without declarations;
  // the root wrapper is needed because the page XML has several top-level elements.
  pugi::xml_document document;
  const std::string text = "<root>" + Utf8(xml) + "</root>";
  // The parse result converts to true only when the whole buffer parsed.
  return document.load_buffer(text.data(), text.size());
}

struct OcrPageFixture : ::testing::Test {
  // Every test on this fixture writes a Letter-sized page.
  OcrPageFixture() {
    page.width = kPageWidth;
    page.height = kPageHeight;
  }

  std::u16string Write(bool first_page = true, bool last_page = true) {
    // Each page written is also checked to be well-formed XML.
    const std::u16string xml = Xml([&](writers::XmlWriter& w) { ocr::WritePageXml(w, context, page, {}, first_page, last_page); });
    EXPECT_TRUE(WellFormed(xml));
    return xml;
  }

  nsPDFData::MeasureTextProc measure = FakeMeasure;
  DocxRelationshipList relationships;
  PagePositions positions{std::vector<int32_t>{1, 2, 3}};
  // With this context the page's bookmark is expected as kBookmark below, PageMark1 with id 0.
  ocr::OcrWriteContext context{relationships, positions, measure, 1};
  CTextPage page;
};

const std::u16string kBookmark = u"<w:bookmarkStart w:id=\"0\" w:name=\"PageMark1\"/>";

TEST_F(OcrPageFixture, AMultiColumnBlockBelowThePageTopGetsABandThatCarriesTheBookmark) {
  // The block starts 30 points below the page top with two columns side by side.
  CTextLine& block = AddBlock(page, {50, 30, 450, 12});
  CTextLine& left = AddOcrLine(AddColumn(block, {50, 30, 200, 12}), {50, 30, 200, 12});
  AddOcrLine(AddColumn(block, {300, 30, 200, 12}), {300, 30, 200, 12});

  const std::u16string xml = Write();
  // The band is an exact 600-twip line, the block's 30 points, written before the columns'
  // section.
  const std::size_t spacer = Find(xml, u"w:line=\"600\" w:lineRule=\"exact\"/>");
  ASSERT_NE(spacer, std::u16string::npos);
  // The bookmark goes into the band, before the continuous section break that starts the columns,
  // and is written only once.
  EXPECT_LT(spacer, Find(xml, kBookmark));
  EXPECT_LT(Find(xml, kBookmark), Find(xml, u"<w:type w:val=\"continuous\"/>"));
  EXPECT_EQ(Count(xml, u"<w:bookmarkStart"), 1u);
  // The columns start at the block's y raised by the rounding of the band.
  EXPECT_FLOAT_EQ(left.y, 30.05f);

  // On a later page the band's section starts the new page.
  page.blocks.clear();
  // Writing moves item positions, as left.y shows, so the later page is built from fresh items.
  CTextLine& again = AddBlock(page, {50, 30, 450, 12});
  AddOcrLine(AddColumn(again, {50, 30, 200, 12}), {50, 30, 200, 12});
  AddOcrLine(AddColumn(again, {300, 30, 200, 12}), {300, 30, 200, 12});
  // With first_page false, the continuous type must follow the first sectPr opening and come
  // before the columns' w:cols.
  const std::u16string later = Write(false);
  const std::size_t first_section = Find(later, u"<w:sectPr>");
  EXPECT_GT(Find(later, u"<w:type w:val=\"continuous\"/>"), first_section);
  EXPECT_LT(Find(later, u"<w:type w:val=\"continuous\"/>"), Find(later, u"<w:cols "));
}

TEST_F(OcrPageFixture, ASingleColumnBlockFillsItsGapWithSpacersAndKeepsTheBookmark) {
  // A single-column block 30 points down the page.
  CTextLine& block = AddBlock(page, {50, 30, 200, 12});
  AddOcrLine(AddColumn(block, {50, 30, 200, 12}), {50, 30, 200, 12});
  const std::u16string xml = Write();
  // A spacer is an exact-height paragraph indented to the block's 50 points (1000 twips).
  const std::u16string spacer = u"w:lineRule=\"exact\"/>\n\t\t\t<w:ind w:left=\"1000\"";
  const std::size_t first = Find(xml, u"w:line=\"200\" " + spacer);
  const std::size_t last = Find(xml, u"w:line=\"201\" " + spacer);
  ASSERT_NE(first, std::u16string::npos);
  ASSERT_NE(last, std::u16string::npos);
  // The 30-point gap is filled by spacers of 200, 200 and 201 twips, 601 in all, the last one the
  // tallest.
  EXPECT_EQ(Count(xml, u"w:line=\"200\" "), 2u);
  EXPECT_LT(first, last);
  // The bookmark is in the line's own paragraph, after the spacers.
  EXPECT_LT(last, Find(xml, kBookmark));
  EXPECT_LT(Find(xml, kBookmark), Find(xml, u"<w:t>word</w:t>"));
  // A single column writes no w:cols.
  EXPECT_FALSE(Contains(xml, u"<w:cols"));
}

struct ColumnFixture : OcrPageFixture {
  // The column is written from start_y to bottom, out to the page's right edge; the end position
  // it reports is discarded.
  std::u16string WriteColumn(float start_y, float bottom) {
    ocr::ColumnBounds bounds;
    bounds.start_y = start_y;
    bounds.right = kPageWidth;
    bounds.bottom = bottom;
    float end = 0;
    return Xml([&](writers::XmlWriter& w) { ocr::WriteColumnContent(w, context, column, bounds, ocr::ColumnOptions{}, &end); });
  }
  CTextLine column{nsPDFData::TEXT_ITEM_COLUMN};
};

TEST_F(ColumnFixture, SmallGapsBecomeSpaceBeforeAndOverlapsShortenTheLaterItem) {
  column.x = 72;
  // The line starts 3 points below start_y.
  AddOcrLine(column, {72, 13, 100, 12});
  std::u16string xml = WriteColumn(10, 100);
  // Three points is 60 twips, written as a space before of 61 on the line's own paragraph instead
  // of a spacer paragraph.
  EXPECT_TRUE(Contains(xml, u"<w:spacing w:before=\"61\" w:after=\"0\""));
  EXPECT_FALSE(Contains(xml, u"w:lineRule=\"exact\"/>\n\t\t\t<w:ind w:left=\"0\""));  // no spacer
  // The paragraph is indented 1440 twips, the line's 72 points.
  EXPECT_TRUE(Contains(xml, u"<w:ind w:left=\"1440\" w:right=\"0\"/>"));

  column.children.clear();
  // A line starting 5 points above start_y overlaps the space before it.
  CTextLine& early = AddOcrLine(column, {72, 5, 100, 12});
  xml = WriteColumn(10, 100);
  // The overlapped line is cut to start at 10 while keeping its bottom at 17, so its height drops
  // from 12 to 7 and it needs no space before.
  EXPECT_FLOAT_EQ(early.y, 10);
  EXPECT_FLOAT_EQ(early.height, 7);
  EXPECT_TRUE(Contains(xml, u"<w:spacing w:before=\"0\""));

  // A box much taller than its text keeps its bottom.
  column.children.clear();
  // A 30-point box around text that measures 12 points high.
  CTextLine& tall = AddOcrLine(column, {72, 10, 100, 30});
  WriteColumn(10, 100);
  // The bottom stays at 40 while the top moves down to within about 12 points of it.
  EXPECT_FLOAT_EQ(tall.y + tall.height, 40);
  EXPECT_GT(tall.y, 27.9f);
}

TEST(OcrLineSpacing, MeasuredHeightWhileItFitsTheRoomBelowThatThenASqueeze) {
  struct Case {
    float measured;
    float room;
    float font_size;
    int rule;
    int line_twips;
  };
  // In these cases an exact value is the measured height plus 0.05 points while it fits the room
  // below (12 in 20 gives 12.05, or 241 twips); taller text is squeezed, proportionally for the
  // 12-point font and to the room plus 0.05 (201 twips) for the 9-point one, and −1 + 0.05 = −0.95
  // points gives −19.
  const Case cases[] = {
      {12, 20, 10, ocr::kExactSpacing, 241},
      {14, 10, 12, ocr::kProportionalSpacing, 172},
      {14, 10, 9, ocr::kExactSpacing, 201},
      // An item without words measures -1: a negative exact height.
      {-1, 5, 10, ocr::kExactSpacing, -19},
  };
  for (const Case& c : cases) {
    CTextLine item(nsPDFData::TEXT_ITEM_LINE);
    item.y = 100;
    // The item's font size comes from its single word.
    AddWord(item, u"x").font.size = c.font_size;
    // The bottom limit is the item's y of 100 plus the room.
    const ocr::LineSpacing spacing = ocr::ChooseLineSpacing(item, 100 + c.room, c.measured, false);
    EXPECT_EQ(spacing.rule, c.rule) << c.measured << "/" << c.room;
    EXPECT_EQ(rezirezu::writers::PointsToTwips(spacing.value), c.line_twips)
        << c.measured << "/" << c.room;
  }
  CTextLine squeezed(nsPDFData::TEXT_ITEM_LINE);
  AddWord(squeezed, u"x").font.size = 12;
  // The squeezed end scales the measured 14 by 8.6/12, about 10.03 points.
  EXPECT_FLOAT_EQ(ocr::ChooseLineSpacing(squeezed, 10, 14, false).end, 14 * 8.6f / 12);

  // Text of no height never divides by it.
  const ocr::LineSpacing flat = ocr::ChooseLineSpacing(squeezed, -3, 0, false);
  EXPECT_EQ(flat.rule, ocr::kExactSpacing);
  EXPECT_TRUE(std::isfinite(flat.value));

  // A table's end is its bottom at 150, half a point more when the flag is false and exactly 150
  // when it is true.
  CLogicTable table;
  table.y = 100;
  table.height = 50;
  EXPECT_FLOAT_EQ(ocr::ChooseLineSpacing(table, 120, 50, false).end, 150.5f);
  EXPECT_FLOAT_EQ(ocr::ChooseLineSpacing(table, 120, 50, true).end, 150);
}

TEST_F(OcrPageFixture, ColumnsTileThePageAndOverlapsGiveANegativeSpace) {
  // A free-standing block written straight through WriteColumnLayout, with no page around it.
  CTextLine block(nsPDFData::TEXT_ITEM_BLOCK);
  AddColumn(block, {50, 0, 200, 10});
  AddColumn(block, {300, 0, 200, 10});
  std::u16string xml = Xml([&](writers::XmlWriter& w) { ocr::WriteColumnLayout(w, block, true, true, kPageWidth, kPageHeight); });
  // The first column starts at the page edge and each runs to where the next starts, the last to
  // the page width: 0 to 300 is 6000 twips and 300 to 612 is 6240, with no space between.
  EXPECT_TRUE(Contains(xml, u"<w:cols w:num=\"2\" w:equalWidth=\"0\">"
                            u"\n\t\t\t\t\t<w:col w:w=\"6000\" w:space=\"0\"/>"
                            u"<w:col w:w=\"6240\"/>\n\t\t\t\t</w:cols>"));
  EXPECT_TRUE(Contains(xml, u"\n\t<w:p>\n\t\t<w:pPr>\n\t\t\t<w:sectPr>"));

  // Widening the first column to 270 ends it at 320, past the second column's start at 300.
  static_cast<CTextLine&>(*block.children.front().get()).width = 270;
  xml = Xml([&](writers::XmlWriter& w) { ocr::WriteColumnLayout(w, block, false, false, kPageWidth, kPageHeight); });
  // The first column is then 320 points wide (6400 twips) and the 20-point overlap becomes a space
  // of −400 twips.
  EXPECT_TRUE(Contains(xml, u"<w:col w:w=\"6400\" w:space=\"-400\"/>"));
  EXPECT_FALSE(Contains(xml, u"<w:type"));
  EXPECT_FALSE(Contains(xml, u"<w:p>"));  // the document's last section stands bare
}

TEST_F(OcrPageFixture, LaterColumnsStartWithABreakIndentedLikeThePreviousColumnsLastItem) {
  // Three columns with one line each; the first line sits 40 points inside its column, the second
  // 10.
  CTextLine& block = AddBlock(page, {20, 0, 580, 12});
  AddOcrLine(AddColumn(block, {20, 0, 180, 12}), {60, 0, 100, 12});
  AddOcrLine(AddColumn(block, {220, 0, 180, 12}), {230, 0, 100, 12});
  AddOcrLine(AddColumn(block, {420, 0, 180, 12}), {420, 0, 100, 12});
  // The indent comes from the previous column's last item: 60 is that item's distance from the
  // page edge, where the first column's tiled space starts, and 10 its distance from the second
  // column's left at 220.
  EXPECT_FLOAT_EQ(ocr::ComputeBreakIndent(block, 1, kPageWidth), 60);
  EXPECT_FLOAT_EQ(ocr::ComputeBreakIndent(block, 2, kPageWidth), 10);
  // No room for the indent in a narrow column; none after an empty column.
  EXPECT_FLOAT_EQ(ocr::ComputeBreakIndent(block, 2, 425), 0);
  // Emptying the second column leaves no item to take the third column's indent from.
  static_cast<CTextLine&>(*std::next(block.children.begin())->get()).children.clear();
  EXPECT_FLOAT_EQ(ocr::ComputeBreakIndent(block, 2, kPageWidth), 0);

  page.blocks.clear();
  CTextLine& two = AddBlock(page, {20, 0, 580, 12});
  AddOcrLine(AddColumn(two, {20, 0, 180, 12}), {60, 0, 100, 12});
  AddOcrLine(AddColumn(two, {220, 0, 180, 12}), {230, 0, 100, 12});
  // The two-column page gets one column-break paragraph, exact 19 twips high and indented 1200
  // twips, the first column's 60 points.
  const std::u16string xml = Write();
  const std::u16string column_break =
      u"<w:spacing w:before=\"0\" w:after=\"0\" w:line=\"19\" w:lineRule=\"exact\"/>"
      u"\n\t\t\t<w:ind w:left=\"1200\" w:right=\"0\"/>\n\t\t</w:pPr>\n\t\t<w:r>"
      u"\n\t\t\t<w:br w:type=\"column\" /> ";
  EXPECT_EQ(Count(xml, column_break), 1u);
  // The second column's paragraph is indented from its own edge.
  EXPECT_TRUE(Contains(xml, u"<w:ind w:left=\"200\" w:right=\"0\"/>"));
}

TEST_F(OcrPageFixture, ATableOfASingleColumnIsFollowedByASpacerWithTheBookmark) {
  CTextLine& block = AddBlock(page, {72, 0, 100, 40});
  // A single-column block holding only a 2 × 1 table at the block's left edge.
  CLogicTable& table = AddOcrTable(AddColumn(block, {72, 0, 100, 40}), 72, 0);
  // A cell outside the grid is left out, not written out of bounds.
  AddCell(table, 0, 3, 5, 9);
  const std::u16string xml = Write();
  // The table is indented 1440 twips, its 72-point left edge.
  EXPECT_TRUE(Contains(xml, u"w:tblInd  w:w=\"1440\""));
  // Only the two cells inside the grid are written.
  EXPECT_EQ(Count(xml, u"<w:tc>"), 2u);
  const std::size_t table_end = Find(xml, u"</w:tbl>");
  // An exact 8-twip spacer follows the table and carries the page bookmark.
  const std::size_t spacer = Find(xml, u"w:line=\"8\" w:lineRule=\"exact\"/>");
  ASSERT_NE(spacer, std::u16string::npos);
  EXPECT_LT(table_end, spacer);
  EXPECT_LT(spacer, Find(xml, kBookmark));
  // Cell text is laid out inside the cell, indented from its left edge.
  EXPECT_TRUE(Contains(xml, u"<w:ind w:left=\"40\" w:right=\"0\"/>"));
}

TEST_F(OcrPageFixture, ATableOfAMultiColumnBlockGetsNoSpacerAndTheBookmarkBeforeIt) {
  CTextLine& block = AddBlock(page, {72, 0, 400, 40});
  AddOcrTable(AddColumn(block, {72, 0, 100, 40}), 72, 0);
  AddOcrLine(AddColumn(block, {300, 0, 100, 12}), {300, 0, 100, 12});
  const std::u16string xml = Write();
  // With two columns the bookmark goes before the table, and the 8-twip spacer is not written.
  EXPECT_EQ(Count(xml, kBookmark), 1u);
  EXPECT_LT(Find(xml, kBookmark), Find(xml, u"<w:tbl>"));
  EXPECT_FALSE(Contains(xml, u"w:line=\"8\""));
}

TEST_F(OcrPageFixture, EveryPageHasItsBookmarkWhateverItHolds) {
  // No blocks: the bookmark paragraph and the page's section.
  std::u16string xml = Write(true, false);
  EXPECT_TRUE(Contains(xml, kBookmark));
  EXPECT_TRUE(Contains(xml, u"<w:pgSz w:w=\"12240\" w:h=\"15840\"/>"));

  // A first block without columns writes nothing, yet the page keeps it.
  AddBlock(page, {0, 0, 10, 10});
  // A second block 100 points down holds the page's only text.
  CTextLine& second = AddBlock(page, {50, 100, 200, 12});
  AddOcrLine(AddColumn(second, {50, 100, 200, 12}), {50, 100, 200, 12});
  xml = Write(true, true);
  // The bookmark is written once, before that text, although the first block writes nothing.
  EXPECT_EQ(Count(xml, kBookmark), 1u);
  EXPECT_LT(Find(xml, kBookmark), Find(xml, u"<w:t>word</w:t>"));
}

TEST_F(OcrPageFixture, WhiteBackgroundsGoFirstAndOnlyDrawingsUnderTextGoBehindIt) {
  CTextLine& block = AddBlock(page, {50, 50, 200, 12});
  AddOcrLine(AddColumn(block, {50, 50, 200, 12}), {50, 50, 200, 12});
  // Builds a filled, unstroked path with one segment; the fill sets red, green and blue alike, so
  // 0 is dark and 255.9 white.
  auto add_path = [&](int32_t id, FloatRect bounds, double fill) {
    auto path = std::make_unique<nsPDFData::CPathObject>();
    path->path_id = id;
    path->bounds = bounds;
    path->fill_colour.red = path->fill_colour.green = path->fill_colour.blue = fill;
    auto segment = std::make_unique<nsPDFData::CPathSegment>();
    segment->stroked = 0;
    segment->start_x = segment->control1_x = segment->control2_x = bounds.x;
    segment->end_x = bounds.x + 1;
    path->segments.push_back(std::move(segment));
    page.path_objects.push_back(std::move(path));
  };
  add_path(5, {400, 400, 20, 20}, 0);      // dark, away from the text
  add_path(9, {0, 0, 612, 792}, 255.9);    // white page background
  // The dark path lies away from the text and the white one covers the whole page.
  const std::u16string xml = Write();
  const std::size_t background = Find(xml, u"margin-left:0.000pt");
  const std::size_t dark = Find(xml, u"margin-left:400.000pt");
  ASSERT_NE(background, std::u16string::npos);
  ASSERT_NE(dark, std::u16string::npos);
  EXPECT_LT(background, dark);
  // The background goes behind the text at z-index −10, and the dark path, not under any text,
  // stays at z-index 0.
  EXPECT_TRUE(Contains(xml.substr(background, dark - background), u"z-index:-10"));
  EXPECT_TRUE(Contains(xml.substr(dark), u"z-index:0\""));

  // Both stand in one run of the page's first paragraph, none in the body.
  pugi::xml_document body;
  const std::string text = "<w:body>" + Utf8(xml) + "</w:body>";
  ASSERT_TRUE(body.load_buffer(text.data(), text.size()));
  // Both pict elements sit in runs of the body's first paragraph and appear nowhere else.
  EXPECT_EQ(body.select_nodes("/w:body/w:p[1]/w:r/w:pict").size(), 2u);
  EXPECT_EQ(body.select_nodes("//w:pict").size(), 2u);

  // A page whose only block is a table: never in its cells, but in the
  // spacer above it.
  page.blocks.clear();
  // A page whose only block holds a table.
  CTextLine& table_block = AddBlock(page, {50, 50, 100, 40});
  AddOcrTable(AddColumn(table_block, {50, 50, 100, 40}), 50, 50);
  const std::u16string tabled_xml = Write(true, true);
  pugi::xml_document tabled;
  const std::string tabled_text = "<w:body>" + Utf8(tabled_xml) + "</w:body>";
  ASSERT_TRUE(tabled.load_buffer(tabled_text.data(), tabled_text.size()));
  // The drawings stay in the first paragraph, the spacer above the table, and none are placed
  // inside cells.
  EXPECT_EQ(tabled.select_nodes("/w:body/w:p[1]/w:r/w:pict").size(), 2u);
  EXPECT_EQ(tabled.select_nodes("//w:tc//w:pict").size(), 0u);
}

}  // namespace
}  // namespace rezirezu::test::docx
