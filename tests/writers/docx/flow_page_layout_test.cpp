// Flow pages: sections per block, columns, column breaks, blank bands,
// page bookmarks, margins, drawing order and table cells.
#include "writers/docx/flow_page_layout.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <functional>
#include <tuple>

#include "fixtures/temp_dir.h"
#include "fixtures/test_paths.h"
#include "writers/docx/docx_page_builder.h"

namespace rezirezu::test::docx {
namespace {

namespace fs = std::filesystem;
using rezirezu::docx::DocxRelationshipList;
using rezirezu::docx::DocxWriteContext;
using rezirezu::writers::PagePositions;

// A 600 by 800 page, which the section writes as 12000 by 16000 twips.
struct PageFixture : ::testing::Test {
  PageFixture() {
    page.width = 600;
    page.height = 800;
  }

  // The package folder given here cannot be created, so any picture fails (see
  // APictureThatCannotBeWrittenFailsThePage). Pages without images never touch it.
  std::u16string Write(bool last_page, int position = 1) {
    context.page_position = position;
    return Xml([&](writers::XmlWriter& w) { rezirezu::docx::WritePageXml(w, context, page, "/dev/null/package", last_page); });
  }

  // A one-column block holding one paragraph of the given words.
  CTextLine& TextBlock(std::u16string text) {
    CTextLine& block = AddBlock(page);
    AddTextLine(AddParagraph(AddColumn(block)), {std::move(text)});
    return block;
  }

  CTextPage page;
  DocxRelationshipList relationships;
  // Positions 1, 2 and 3 are the document's pages. A page's bookmark id is its index in this list,
  // so page 3 gets id 2 and page 1 gets id 0.
  PagePositions positions{std::vector<int32_t>{1, 2, 3}};
  // The context appends to relationships, so links and pictures take ids after the entries it
  // already holds.
  DocxWriteContext context{relationships, positions, 1};
};

TEST_F(PageFixture, PageWithoutBlocksIsItsBookmarkAndItsSection) {
  const std::u16string section =
      u"\n\t\t\t<w:sectPr>\n\t\t\t\t\t<w:pgSz w:w=\"12000\" w:h=\"16000\"/>"
      u"\n\t\t\t\t\t<w:pgMar w:header=\"0\" w:footer=\"0\" w:top=\"0\" w:bottom=\"0\" w:left=\"0\" "
      u"w:right=\"0\" w:gutter=\"0\"/>\n\t\t\t</w:sectPr>";
  const std::u16string bookmark =
      u"\n\t<w:p>\n\t\t<w:pPr>\n\t\t\t<w:spacing w:before=\"0\" w:after=\"0\" w:line=\"240\" "
      u"w:lineRule=\"exact\"/>\n\t\t\t<w:ind w:left=\"2000\" w:right=\"0\"/>\n\t\t</w:pPr>"
      u"\n\t\t<w:bookmarkStart w:id=\"2\" w:name=\"PageMark3\"/>\n\t\t<w:bookmarkEnd w:id=\"2\"/></w:p>";
  // On the last page the section stands bare after the bookmark; otherwise it is wrapped in a
  // paragraph's properties.
  EXPECT_EQ(Utf8(Write(true, 3)), Utf8(bookmark + section));
  EXPECT_EQ(Utf8(Write(false, 3)),
            Utf8(bookmark + u"\n\t<w:p>\n\t\t<w:pPr>" + section + u"\n\t\t</w:pPr>\n\t</w:p>"));
}

// Three blocks give three sections. The first keeps the default start on a new page, and the other
// two are continuous.
TEST_F(PageFixture, EveryBlockIsASectionAndOnlyTheFirstStartsAPage) {
  TextBlock(u"one");
  TextBlock(u"two");
  TextBlock(u"three");
  for (bool last : {false, true}) {
    const std::u16string xml = Write(last);
    EXPECT_EQ(Count(xml, u"<w:sectPr>"), 3u);
    EXPECT_EQ(Count(xml, u"<w:type w:val=\"continuous\"/>"), 2u);
    // A section's properties follow its text, so the first type element comes after the word one.
    EXPECT_GT(Find(xml, u"<w:type"), Find(xml, u"<w:t>one</w:t>"));
    // The document's last section stands bare in the body.
    EXPECT_EQ(xml.ends_with(u"</w:sectPr>"), last);
    // A page that is not last wraps all three sections in paragraph properties. On the last page
    // the final one is bare, which leaves two.
    EXPECT_EQ(Count(xml, u"<w:pPr>\n\t\t\t<w:sectPr>"), last ? 2u : 3u);
    // One-column blocks write no column element.
    EXPECT_FALSE(Contains(xml, u"<w:cols"));
  }
}

TEST_F(PageFixture, ABlockWithoutColumnsAtTheEndLeavesTheLastSectionBare) {
  // A block with no columns writes no section. The text block's section is then the page's last
  // and stands bare.
  TextBlock(u"text");
  AddBlock(page);
  const std::u16string xml = Write(true);
  EXPECT_EQ(Count(xml, u"<w:sectPr>"), 1u);
  EXPECT_TRUE(xml.ends_with(u"</w:sectPr>"));
}

TEST_F(PageFixture, ColumnsGetTheirMeasuredWidthsAndGaps) {
  CTextLine& block = AddBlock(page);
  // Column rects are x, y, width, height. A width of 200 gives 4000 twips, and the gap from 250 to
  // the second column at 300 is 50, or 1000 twips. The last column has no space.
  AddTextLine(AddParagraph(AddColumn(block, {50, 100, 200, 300})), {u"left"});
  AddTextLine(AddParagraph(AddColumn(block, {300, 100, 200, 300})), {u"right"});
  const std::u16string xml = Write(true);
  EXPECT_TRUE(Contains(xml, u"\n\t\t\t\t<w:cols w:num=\"2\" w:equalWidth=\"0\">"
                            u"\n\t\t\t\t\t<w:col w:w=\"4000\" w:space=\"1000\"/>"
                            u"<w:col w:w=\"4000\"/>\n\t\t\t\t</w:cols>"));
}

TEST_F(PageFixture, OverlappingColumnsMeetInsteadOfGettingANegativeGap) {
  CTextLine& block = AddBlock(page);
  // The first column ends at 250 and the second starts at 240, so the gap of -10 is written as 0.
  AddTextLine(AddParagraph(AddColumn(block, {50, 0, 200, 10})), {u"a"});
  AddTextLine(AddParagraph(AddColumn(block, {240, 0, 200, 10})), {u"b"});
  EXPECT_TRUE(Contains(Write(true), u"<w:col w:w=\"4000\" w:space=\"0\"/>"));
}

TEST_F(PageFixture, EveryLaterColumnStartsWithABreakWhateverItsFirstItem) {
  CTextLine& block = AddBlock(page);
  // The second and third columns each get one column break, at their first written item.
  AddTextLine(AddParagraph(AddColumn(block, {0, 0, 100, 10})), {u"first"});
  CTextLine& second = AddColumn(block, {100, 0, 100, 10});
  // A 15-unit spacer opens the second column: 15 times 20 gives 300 twips of exact line, and the
  // break goes inside it.
  AddSpacer(second.children, 15);
  AddTextLine(AddParagraph(second), {u"second"});
  CTextLine& third = AddColumn(block, {200, 0, 100, 10});
  AddParagraph(third);  // writes nothing: the break waits for the next item
  AddTextLine(AddParagraph(third), {u"third"});
  AddTextLine(AddParagraph(third), {u"more"});

  const std::u16string xml = Write(true);
  const std::u16string brk = u"<w:br w:type=\"column\"/>";
  EXPECT_EQ(Count(xml, brk), 2u);
  EXPECT_LT(Find(xml, u"first"), Find(xml, brk));
  // The first break is in the spacer, which reserves the band exactly.
  EXPECT_TRUE(Contains(xml, u"w:line=\"300\" w:lineRule=\"exact\"/>\n\t\t\t<w:ind w:left=\"0\" "
                            u"w:right=\"0\"/>\n\t\t</w:pPr>\n\t\t<w:r>" + brk));
  // The second break is the next one after the first, and it falls between the second and third
  // columns' text.
  const std::size_t second_break = xml.find(brk, Find(xml, brk) + 1);
  EXPECT_LT(Find(xml, u"second"), second_break);
  EXPECT_LT(second_break, Find(xml, u"third"));
}

// Each column's first paragraph gives its space before to a spacer of that
// height kept with it; a later column's spacer holds its break, so the
// paragraph of text holds neither break nor space.
TEST_F(PageFixture, EveryColumnOpensWithASpacerOfItsFirstParagraphsSpaceBefore) {
  CTextLine& block = AddBlock(page);
  // Spaces before of 3.25 and 6 become spacers of 65 and 120 twips.
  for (const auto& [x, before, word] : {std::tuple{0.0f, 3.25f, u"title"},
                                        std::tuple{100.0f, 6.0f, u"caption"}}) {
    CTextLine& paragraph = AddParagraph(AddColumn(block, {x, 0, 100, 10}));
    paragraph.space_before = before;
    paragraph.line_spacing_rule = nsPDFData::LINE_SPACING_SINGLE;
    AddTextLine(paragraph, {word});
  }

  const std::u16string xml = Write(true);
  const std::u16string brk = u"<w:br w:type=\"column\"/>";
  const auto lead = [](const char16_t* twips) {
    return u"<w:keepNext/>\n\t\t\t<w:spacing w:before=\"0\" w:after=\"0\" w:line=\"" +
           std::u16string(twips) + u"\" w:lineRule=\"exact\"/>";
  };
  // The title's spacer comes first. The caption's spacer follows the title and holds the only
  // break, and the caption's own paragraph starts after it.
  EXPECT_LT(Find(xml, lead(u"65")), Find(xml, u"title"));
  EXPECT_LT(Find(xml, u"title"), Find(xml, lead(u"120")));
  EXPECT_EQ(Count(xml, brk), 1u);
  // The caption's paragraph is the last <w:p> that opens before its word.
  const std::size_t caption_paragraph = xml.rfind(u"<w:p>", Find(xml, u"caption"));
  EXPECT_LT(Find(xml, lead(u"120")), Find(xml, brk));
  EXPECT_LT(Find(xml, brk), caption_paragraph);
  // Both text paragraphs are single spaced, at 240, with nothing before or after.
  EXPECT_EQ(Count(xml, u"w:before=\"0\" w:after=\"0\" w:line=\"240\""), 2u);
}

TEST_F(PageFixture, BandBlocksContinueExceptAtThePageTopAndTakeTheirIndent) {
  // Spacer, text, spacer and text give four sections. The top spacer starts the page, with indent
  // 30 as a 600-twip left margin. The 12.5-unit spacer continues the page, with indent 5 as 100,
  // and reserves 250 twips.
  CTextLine& top = AddSpacer(page.blocks, 10);
  top.left_indent = 30;
  TextBlock(u"text");
  AddSpacer(page.blocks, 12.5f).left_indent = 5;
  TextBlock(u"more");

  const std::u16string xml = Write(true);
  // Collects the offset of each sectPr opening, in document order.
  const std::vector<std::size_t> sections = [&] {
    std::vector<std::size_t> at;
    for (std::size_t p = xml.find(u"<w:sectPr>"); p != std::u16string::npos;
         p = xml.find(u"<w:sectPr>", p + 1)) {
      at.push_back(p);
    }
    return at;
  }();
  ASSERT_EQ(sections.size(), 4u);
  // Returns one section's text, up to its closing tag.
  const auto section = [&](std::size_t i) {
    return xml.substr(sections[i], xml.find(u"</w:sectPr>", sections[i]) - sections[i]);
  };
  EXPECT_FALSE(Contains(section(0), u"continuous"));
  EXPECT_TRUE(Contains(section(0), u"w:left=\"600\""));
  EXPECT_TRUE(Contains(section(2), u"continuous"));
  EXPECT_TRUE(Contains(section(2), u"w:left=\"100\""));
  EXPECT_TRUE(Contains(xml, u"w:line=\"250\" w:lineRule=\"exact\""));
}

TEST_F(PageFixture, TheBookmarkGoesOnThePagesFirstParagraph) {
  TextBlock(u"first");
  TextBlock(u"second");
  // Page 2 is index 1 in the positions, hence bookmark id 1. The bookmark follows the properties
  // of the page's first paragraph and comes before its text.
  const std::u16string xml = Write(false, 2);
  EXPECT_EQ(Count(xml, u"<w:bookmarkStart w:id=\"1\" w:name=\"PageMark2\"/>"), 1u);
  EXPECT_LT(Find(xml, u"</w:pPr>\n\t\t<w:bookmarkStart"), Find(xml, u"<w:t>first</w:t>"));
}

TEST_F(PageFixture, APageStartingWithATableCarriesTheBookmarkBeforeIt) {
  CTextLine& block = AddBlock(page);
  CLogicTable& table = AddTable(AddColumn(block), {0, 10}, {0, 10});
  FillGrid(table);
  SetCellText(*table.cells[0], {u"in cell"});
  const std::u16string xml = Write(true);
  // The bookmark stands before the table, outside its cells.
  EXPECT_EQ(Count(xml, u"<w:bookmarkStart"), 1u);
  EXPECT_LT(Find(xml, u"<w:bookmarkStart"), Find(xml, u"<w:tbl>"));
}

TEST_F(PageFixture, APageWhoseBlocksWriteNoParagraphStillHasItsBookmark) {
  CTextLine& block = AddBlock(page);
  // A paragraph with no lines writes nothing, yet page 1 still gets bookmark id 0 ahead of its
  // section.
  AddParagraph(AddColumn(block));  // no lines
  const std::u16string xml = Write(true);
  EXPECT_EQ(Count(xml, u"<w:bookmarkStart w:id=\"0\" w:name=\"PageMark1\"/>"), 1u);
  EXPECT_LT(Find(xml, u"<w:bookmarkStart"), Find(xml, u"<w:sectPr>"));
}

// One shape of one straight segment at (x, 20)-(x + 90, 20).
void AddShape(CTextPage& page, int32_t id, float x) {
  auto shape = std::make_unique<nsPDFData::CPathObject>();
  shape->path_id = id;
  shape->bounds = {x, 20, 90, 1};
  auto segment = std::make_unique<nsPDFData::CPathSegment>();
  segment->start_x = segment->control1_x = x;
  segment->end_x = segment->control2_x = x + 90;
  segment->start_y = segment->end_y = segment->control1_y = segment->control2_y = 20;
  shape->segments.push_back(std::move(segment));
  page.path_objects.push_back(std::move(shape));
}

// The page's XML as the children of a body.
pugi::xml_document Body(std::u16string_view xml) {
  // pugixml does not check namespaces, so the w: prefixes need no declaration.
  pugi::xml_document document;
  const std::string text = "<w:body>" + Utf8(xml) + "</w:body>";
  EXPECT_TRUE(document.load_buffer(text.data(), text.size()));
  return document;
}

TEST_F(PageFixture, DrawingsStandInARunOfThePagesFirstBodyParagraphOrInOneOfTheirOwn) {
  struct Case {
    const char* page;
    std::function<void(CTextPage&)> build;
    const char* holder;  // XPath of the paragraph that holds the drawings
  };
  // For each way a page can start, the two drawings must land in exactly the one paragraph given
  // by the holder XPath. A 30-unit spacer is 600 twips, and a page opening with a table gets a
  // paragraph of its own, 1 twip high and exact.
  const Case cases[] = {
      {"text first", [](CTextPage& p) { AddTextLine(AddParagraph(AddColumn(AddBlock(p))), {u"first"}); },
       "/w:body/w:p[w:r/w:t='first']"},
      {"a spacer first", [](CTextPage& p) {
         CTextLine& column = AddColumn(AddBlock(p));
         AddSpacer(column.children, 30);
         AddTextLine(AddParagraph(column), {u"after"});
       },
       "/w:body/w:p[1][w:pPr/w:spacing/@w:line='600']"},
      {"no blocks", [](CTextPage&) {}, "/w:body/w:p[w:bookmarkStart]"},
      // A table alone: its cells never hold the drawings, nor does the
      // paragraph of the next section.
      {"a table first", [](CTextPage& p) {
         CLogicTable& table = AddTable(AddColumn(AddBlock(p)), {0, 10}, {0, 10});
         FillGrid(table);
         SetCellText(*table.cells[0], {u"cell"});
         AddTextLine(AddParagraph(AddColumn(AddBlock(p))), {u"later"});
       },
       "/w:body/w:p[1][w:pPr/w:spacing/@w:line='1' and w:pPr/w:spacing/@w:lineRule='exact']"},
  };
  for (const Case& c : cases) {
    // The page is reset so that each case builds its own blocks and drawings.
    page.blocks.clear();
    page.path_objects.clear();
    c.build(page);
    // Shape 1 at x 300 is written before shape 2 at x 10, so drawing order follows the ids, not
    // the order in which the shapes were added.
    AddShape(page, 2, 10);
    AddShape(page, 1, 300);
    const std::u16string xml = Write(true);
    const pugi::xml_document body = Body(xml);
    EXPECT_EQ(body.select_nodes("//w:pict").size(), 2u) << c.page;
    EXPECT_EQ(body.select_nodes("/w:body/w:p/w:r/w:pict").size(), 2u) << c.page;
    EXPECT_EQ(body.select_nodes(c.holder).size(), 1u) << c.page << "\n" << Utf8(xml);
    const pugi::xml_node holder = body.select_node(c.holder).node();
    EXPECT_EQ(holder.select_nodes("w:r/w:pict").size(), 2u) << c.page;
    // In drawing order, in one run right after the properties.
    EXPECT_LT(Find(xml, u"margin-left:300.000pt"), Find(xml, u"margin-left:10.000pt")) << c.page;
    // The run of drawings comes right after the paragraph's properties.
    EXPECT_STREQ(holder.child("w:pPr").next_sibling().name(), "w:r") << c.page;
  }
}

TEST_F(PageFixture, DrawingsComeFirstInDrawingOrderAndPicturesUnderTextGoBehind) {
  TempDir folder;
  fs::create_directories(folder / "word" / "media" / "image");
  AddTextLine(AddParagraph(AddColumn(AddBlock(page)), {100, 100, 200, 20}), {u"text"});
  const std::string jpeg = ReadText(SourceDir() / "res/templates/DocxRes/docProps/thumbnail.jpeg");
  const auto add_image = [&](int32_t id, FloatRect rect) {
    auto image = std::make_unique<nsPDFData::CPageImage>();
    image->path_id = id;
    image->rect = rect;
    image->pixels.assign(jpeg.begin(), jpeg.end());
    page.images.push_back(std::move(image));
  };
  // Picture id 3 is written first and gets rId7, after the six fixed relationships. Shape 5 comes
  // next, then picture id 9 as rId8, all ahead of the text.
  add_image(9, {300, 300, 50, 50});  // touches the text's corner only: in front
  add_image(3, {150, 110, 50, 50});  // under the text: behind
  auto shape = std::make_unique<nsPDFData::CPathObject>();
  shape->path_id = 5;
  auto segment = std::make_unique<nsPDFData::CPathSegment>();
  segment->start_x = 10;
  segment->end_x = 100;
  shape->segments.push_back(std::move(segment));
  page.path_objects.push_back(std::move(shape));

  context.page_position = 1;
  // This write uses a real package folder, so the pictures can be saved.
  const std::u16string xml = Xml([&](writers::XmlWriter& w) { rezirezu::docx::WritePageXml(w, context, page, folder.path(), true); });
  EXPECT_FALSE(context.media_failed);
  ASSERT_EQ(relationships.size(), 2u);
  const std::size_t first_picture = Find(xml, u"r:id=\"rId7\"");
  // The shape's path attribute follows the first picture.
  const std::size_t shape_at = xml.find(u" path=\"m", first_picture);
  const std::size_t second_picture = Find(xml, u"r:id=\"rId8\"");
  ASSERT_NE(second_picture, std::u16string::npos);
  EXPECT_LT(first_picture, shape_at);
  EXPECT_LT(shape_at, second_picture);
  EXPECT_LT(second_picture, Find(xml, u"<w:t>text</w:t>"));
  // Without them the page's text is written the same.
  page.images.clear();
  page.path_objects.clear();
  std::u16string without = Write(true);
  std::u16string with = xml;
  const std::size_t run = Find(with, u"\n\t\t<w:r>\n\t<w:pict>");
  ASSERT_NE(run, std::u16string::npos);
  // Removes the single run that holds every drawing; 18 is the length of "</w:pict>\n\t\t</w:r>".
  // What remains must equal the page written without drawings.
  with.erase(run, with.find(u"</w:pict>\n\t\t</w:r>", second_picture) + 18 - run);
  EXPECT_EQ(Utf8(with), Utf8(without));
  // The file for picture 7 holds the JPEG bytes as given.
  EXPECT_EQ(ReadText(folder / "word/media/image/7.jpeg"), jpeg);
  // Picture 7 (id 3) lies under the text, picture 8 (id 9) only touches it.
  const auto style_of = [&](std::size_t picture) {
    const std::size_t start = xml.rfind(u"<v:shape", picture);
    return xml.substr(start, picture - start);
  };
  // Behind the text means a negative z-index; in front means zero.
  EXPECT_TRUE(Contains(style_of(first_picture), u"z-index:-10"));
  EXPECT_TRUE(Contains(style_of(second_picture), u"z-index:0"));
}

TEST_F(PageFixture, APictureThatCannotBeWrittenFailsThePage) {
  auto image = std::make_unique<nsPDFData::CPageImage>();
  const std::string jpeg = ReadText(SourceDir() / "res/templates/DocxRes/docProps/thumbnail.jpeg");
  image->pixels.assign(jpeg.begin(), jpeg.end());
  page.images.push_back(std::move(image));
  // The picture cannot be saved into the folder, so media_failed is set and no relationship is
  // added for it.
  Write(true);  // the package folder cannot be made
  EXPECT_TRUE(context.media_failed);
  EXPECT_TRUE(relationships.empty());
}

TEST(DocxPageMargins, LeftMarginFromTheContentBox) {
  // Left edges of 100 and 50 give margins of 84 and 44.1, while 5, 5.9 and negative edges give 0.
  const std::pair<float, float> cases[] = {{100, 84}, {50, 44.1f}, {5, 0}, {5.9f, 0}, {-20, 0}};
  for (const auto& [left, margin] : cases) {
    EXPECT_FLOAT_EQ(rezirezu::docx::ComputePageMargins(left, 0, 0, 0), margin) << left;
  }
}

TEST(DocxDrawingOrder, OverlapNeedsPositiveArea) {
  using rezirezu::docx::RectsOverlap;
  // Rects are x, y, width, height, and the text covers 100 to 150 on both axes. A 1 by 1 overlap
  // at (149, 149) counts. A rect starting at 150 only touches an edge. An empty text list never
  // overlaps.
  const std::vector<FloatRect> text = {{100, 100, 50, 50}};
  EXPECT_TRUE(RectsOverlap(text, {149, 149, 10, 10}));
  EXPECT_FALSE(RectsOverlap(text, {150, 100, 10, 10}));  // touching edge
  EXPECT_FALSE(RectsOverlap(text, {100, 150, 50, 10}));
  EXPECT_FALSE(RectsOverlap({}, {0, 0, 10, 10}));
}

TEST_F(PageFixture, CellContentAlwaysEndsInAParagraph) {
  CLogicCell empty;
  // An empty cell still gets one paragraph with empty properties.
  EXPECT_EQ(Utf8(Xml([&](writers::XmlWriter& w) { rezirezu::docx::WriteCellContent(w, context, empty); })), "<w:p><w:pPr/></w:p>");

  // A cell whose only item is a nested table.
  CLogicCell nested;
  auto content = std::make_unique<CTextLine>(nsPDFData::TEXT_ITEM_COLUMN);
  FillGrid(AddTable(*content, {0, 10}, {0, 10}));
  nested.content = std::move(content);
  const std::u16string xml = Xml([&](writers::XmlWriter& w) { rezirezu::docx::WriteCellContent(w, context, nested); });
  EXPECT_TRUE(Contains(xml, u"<w:tbl>"));
  // A cell whose content ends in a table gets a closing paragraph after it.
  EXPECT_TRUE(xml.ends_with(u"</w:tbl><w:p><w:pPr/></w:p>"));
}

TEST_F(PageFixture, LinksInsideCellsTakeTheDocumentsNextRelationship) {
  // With one relationship already listed, the cell's web link is added as the second and written
  // as rId8: six fixed ids plus two.
  relationships.push_back({rezirezu::docx::DOCX_REL_IMAGE, u"image"});
  CLogicCell cell;
  auto content = std::make_unique<CTextLine>(nsPDFData::TEXT_ITEM_COLUMN);
  CTextWord& word = AddWord(AddLine(AddParagraph(*content)), u"link");
  word.link_kind = nsPDFData::LINK_KIND_WEB;
  word.link_target = u"https://example.com/";
  cell.content = std::move(content);
  EXPECT_TRUE(Contains(Xml([&](writers::XmlWriter& w) { rezirezu::docx::WriteCellContent(w, context, cell); }), u"r:id=\"rId8\""));
  EXPECT_EQ(relationships.size(), 2u);
}

}  // namespace
}  // namespace rezirezu::test::docx
