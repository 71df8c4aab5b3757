// Text boxes of floating items on both kinds of Word page: turned boxes for
// vertical text with the line's words, horizontal boxes for everything
// else, their geometry, and a paragraph in every box.
#include "writers/docx/docx_text_boxes.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "writers/docx/docx_page_builder.h"

namespace rezirezu::test::docx {
namespace {

using nsPDFData::CFloatingItem;
using rezirezu::docx::DocxRelationshipList;
using rezirezu::docx::DocxWriteContext;
using rezirezu::docx::FlowOfAngle;
using rezirezu::writers::PagePositions;
using rezirezu::docx::TextBoxFlow;
namespace ocr = rezirezu::docx::ocr;

// Every character 5 points wide, every text 1.2 x its size high.
bool FakeMeasure(const std::u16string& text, const std::u16string&, float size, bool, bool,
                 float* width, float* height) {
  *width = 5.0f * static_cast<float>(text.size());
  *height = 1.2f * size;
  return true;
}

// A floating vertical line with the given words, each 10 points high.
std::unique_ptr<CFloatingItem> VerticalItem(int angle, FloatRect rect,
                                            const std::vector<std::u16string>& words) {
  auto line = std::make_unique<CTextLine>(nsPDFData::TEXT_ITEM_LINE);
  line->SetRect(rect);
  float y = rect.y;
  for (const std::u16string& text : words) {
    CTextWord& word = AddWord(*line, text);
    word.SetRect({rect.x, y, rect.width, 10});
    y += 13;  // 3 points apart along the text
  }
  if (!line->words.empty()) static_cast<CTextWord&>(*line->words.back()).blanks_after = 0;
  auto item = std::make_unique<CFloatingItem>();
  item->element = std::move(line);
  item->rect = rect;
  item->rotation = angle;
  return item;
}

// The w:txbxContent of a fragment, which must be well-formed XML.
std::string BoxContent(std::u16string_view fragment) {
  pugi::xml_document document;
  const std::string text = "<root>" + Utf8(fragment) + "</root>";
  EXPECT_TRUE(document.load_buffer(text.data(), text.size(),
                                   pugi::parse_default | pugi::parse_ws_pcdata))
      << text;
  const pugi::xml_node content = document.select_node("//w:txbxContent").node();
  std::string last;
  for (const pugi::xml_node child : content.children()) {
    if (child.type() == pugi::node_element) last = child.name();
  }
  EXPECT_EQ(last, "w:p") << text;
  std::string words;
  for (const pugi::xpath_node& t : content.select_nodes(".//w:t")) words += t.node().text().get();
  return words;
}

TEST(TextBoxes, OnlyAnglesWithinADegreeOfATurnAreVertical) {
  const std::pair<int, TextBoxFlow> cases[] = {
      {89, TextBoxFlow::kTurned90},   {90, TextBoxFlow::kTurned90},
      {91, TextBoxFlow::kTurned90},   {92, TextBoxFlow::kHorizontal},
      {269, TextBoxFlow::kTurned270}, {271, TextBoxFlow::kTurned270},
      {0, TextBoxFlow::kHorizontal},  {180, TextBoxFlow::kHorizontal},
  };
  for (const auto& [angle, flow] : cases) EXPECT_EQ(FlowOfAngle(angle), flow) << angle;
}

struct FlowBoxFixture : ::testing::Test {
  DocxRelationshipList relationships;
  PagePositions positions{std::vector<int32_t>{1}};
  DocxWriteContext context{relationships, positions, 1};
};

TEST_F(FlowBoxFixture, TurnedBoxesHoldTheLinesWords) {
  const auto up = VerticalItem(90, {100, 200, 20, 150}, {u"up", u"here"});
  std::u16string xml = Xml([&](writers::XmlWriter& w) { rezirezu::docx::WriteFloatingTextBox(w, context, *up); });
  EXPECT_TRUE(Contains(xml, u"margin-left:100.000pt;margin-top:198.000pt;width:20.000pt;"
                            u"height:152.000pt;"));
  EXPECT_TRUE(Contains(xml, u"style=\"layout-flow:vertical;mso-layout-flow-alt:bottom-to-top\""));
  EXPECT_EQ(BoxContent(xml), "up here");

  const auto down = VerticalItem(270, {100, 200, 20, 150}, {u"down"});
  xml = Xml([&](writers::XmlWriter& w) { rezirezu::docx::WriteFloatingTextBox(w, context, *down); });
  EXPECT_TRUE(Contains(xml, u"margin-top:200.000pt;width:20.000pt;height:152.000pt;"));
  EXPECT_TRUE(Contains(xml, u"<v:textbox inset=\"0,0,0,0\" style=\"layout-flow:vertical\">"));
  EXPECT_EQ(BoxContent(xml), "down");

  // Paragraph assembly puts the line in a paragraph of a column.
  auto column = std::make_unique<CTextLine>(nsPDFData::TEXT_ITEM_COLUMN);
  AddTextLine(AddParagraph(*column), {u"wrapped", u"words"});
  down->element = std::move(column);
  EXPECT_EQ(BoxContent(Xml([&](writers::XmlWriter& w) { rezirezu::docx::WriteFloatingTextBox(w, context, *down); })), "wrapped words");
}

TEST_F(FlowBoxFixture, OtherItemsAreHorizontalBoxesAtTheirElementsRectangle) {
  auto column = std::make_unique<CTextLine>(nsPDFData::TEXT_ITEM_COLUMN);
  column->SetRect({50, 60, 100, 20});
  AddTextLine(AddParagraph(*column), {u"moved", u"aside"});
  CFloatingItem item;
  item.element = std::move(column);
  item.rotation = 92;
  std::u16string xml = Xml([&](writers::XmlWriter& w) { rezirezu::docx::WriteFloatingTextBox(w, context, item); });
  EXPECT_TRUE(Contains(xml, u"margin-left:50.000pt;margin-top:60.000pt;width:110.000pt;"
                            u"height:22.000pt;"));
  EXPECT_TRUE(Contains(xml, u"<v:textbox inset=\"0,0,0,0\">"));
  EXPECT_EQ(BoxContent(xml), "moved aside");

  // A lone table gets a box its own width and a hundredth taller.
  auto holder = std::make_unique<CTextLine>(nsPDFData::TEXT_ITEM_COLUMN);
  holder->SetRect({50, 60, 100, 200});
  CLogicTable& table = AddTable(*holder, {60, 160, 260}, {50, 150});
  FillGrid(table);
  item.element = std::move(holder);
  xml = Xml([&](writers::XmlWriter& w) { rezirezu::docx::WriteFloatingTextBox(w, context, item); });
  EXPECT_TRUE(Contains(xml, u"width:100.000pt;height:202.000pt;"));
  EXPECT_TRUE(Contains(xml, u"<w:tbl>"));
  EXPECT_FALSE(Contains(xml, u"w:tblInd"));
  BoxContent(xml);  // a table is not the box's last element

  // An element that writes nothing still gives the box a paragraph.
  item.element = std::make_unique<CTextLine>(nsPDFData::TEXT_ITEM_COLUMN);
  EXPECT_EQ(BoxContent(Xml([&](writers::XmlWriter& w) { rezirezu::docx::WriteFloatingTextBox(w, context, item); })), "");
}

struct OcrBoxFixture : ::testing::Test {
  nsPDFData::MeasureTextProc measure = FakeMeasure;
  DocxRelationshipList relationships;
  PagePositions positions{std::vector<int32_t>{1}};
  ocr::OcrWriteContext context{relationships, positions, measure, 1};
};

TEST_F(OcrBoxFixture, TurnedBoxesAreATenthTallerAndSpaceTheirWordsAlongTheText) {
  const auto down = VerticalItem(270, {100, 200, 24, 150}, {u"a", u"b"});
  const std::u16string xml = Xml([&](writers::XmlWriter& w) { ocr::WriteVerticalTextBox(w, context, *down); });
  EXPECT_TRUE(Contains(xml, u"margin-left:100.000pt;margin-top:200.000pt;width:24.000pt;"
                            u"height:165.000pt;"));
  // 3 points apart with a 5-point blank: one blank.
  EXPECT_EQ(BoxContent(xml), "a b");
  EXPECT_FALSE(Contains(xml, u"<w:tab/>"));
  // The pitch is the line's width: 12 x 24 / 14.4 of single spacing.
  EXPECT_TRUE(Contains(xml, u"w:line=\"400\" w:lineRule=\"auto\""));

  // Bottom to top: the gap counts from the next word's bottom up.
  const auto up = VerticalItem(90, {100, 200, 24, 150}, {u"a", u"b"});
  EXPECT_EQ(BoxContent(Xml([&](writers::XmlWriter& w) { ocr::WriteVerticalTextBox(w, context, *up); })), "ab");
}

TEST_F(OcrBoxFixture, HorizontalItemsShrinkToTheirTextBeforeTheirBox) {
  // No words: measured at -1, the item drops 11 points and keeps no height.
  CFloatingItem empty;
  empty.element = std::make_unique<CTextLine>(nsPDFData::TEXT_ITEM_LINE);
  empty.element->SetRect({40, 100, 50, 10});
  empty.rect = {40, 100, 50, 10};
  std::u16string xml = Xml([&](writers::XmlWriter& w) { ocr::WriteVerticalTextBox(w, context, empty); });
  EXPECT_FLOAT_EQ(empty.rect.y, 111);
  EXPECT_FLOAT_EQ(empty.rect.height, 0);
  EXPECT_FLOAT_EQ(empty.element->y, 111);
  EXPECT_TRUE(Contains(xml, u"margin-left:38.000pt;margin-top:111.000pt;width:60.000pt;"
                            u"height:0.000pt;"));
  EXPECT_EQ(BoxContent(xml), "");

  const auto tall = VerticalItem(0, {40, 100, 50, 40}, {u"text"});
  xml = Xml([&](writers::XmlWriter& w) { ocr::WriteVerticalTextBox(w, context, *tall); });
  EXPECT_FLOAT_EQ(tall->rect.y, 125.6f);  // 14.4 measured + 1, bottom kept
  EXPECT_FLOAT_EQ(tall->rect.height, 15.4f);
  EXPECT_EQ(BoxContent(xml), "text");
}

TEST_F(OcrBoxFixture, ALoneTableBoxIsItsOwnWidthAndAHundredthTaller) {
  CLogicTable table;
  table.SetRect({40, 100, 100, 50});
  table.row_bounds = {100, 150};
  table.column_bounds = {40, 140};
  FillGrid(table);
  const std::u16string xml = Xml([&](writers::XmlWriter& w) { ocr::WriteLineTextBox(w, context, table.Rect(), table); });
  EXPECT_TRUE(Contains(xml, u"margin-left:38.000pt;margin-top:100.000pt;width:100.000pt;"
                            u"height:50.500pt;"));
  EXPECT_TRUE(Contains(xml, u"<w:tbl>"));
  EXPECT_FALSE(Contains(xml, u"w:tblInd"));
  BoxContent(xml);
}

}  // namespace
}  // namespace rezirezu::test::docx
