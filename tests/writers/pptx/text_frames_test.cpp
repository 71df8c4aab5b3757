// Text boxes of the block flow, turned text boxes and table frames of the
// floating items.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "model/logic_table.h"
#include "writers/pptx/pptx_test_pages.h"
#include "writers/pptx/pptx_text_pages.h"
#include "writers/pptx/text_frames.h"

namespace rezirezu::pptx {
namespace {

using nsPDFData::CTextLine;
using test::pptx::AddLine;
using test::pptx::AddParagraph;
using test::pptx::AddWord;
using test::pptx::Count;
using test::pptx::InSlideRoot;
using test::pptx::MakeColumn;

// Each writer call is checked to parse inside a slide root before its XML is returned. The id
// argument is the shape id: 7 by default for columns and 9 for floating items.
struct FrameFixture : ::testing::Test {
  std::string Checked(std::string out) {
    pugi::xml_document document;
    EXPECT_TRUE(document.load_string(InSlideRoot(out).c_str())) << out;
    return out;
  }
  std::string Column(const CTextLine& column, int id = 7) {
    std::string out;
    WriteTextFrame(out, context, column, id);
    return Checked(out);
  }
  std::string Floating(const nsPDFData::CFloatingItem& item, int id = 9) {
    std::string out;
    WriteRotatedTextFrame(out, context, item, id);
    return Checked(out);
  }

  SlideRelationshipList relationships;
  nsPDFData::MeasureTextProc measure = test::pptx::SixPointsPerUnit();
  paragraphs::SlideReaderWidths reader{measure};
  ParagraphContext context{relationships, measure, reader};
};

TEST_F(FrameFixture, AColumnIsATextBoxWithSlackForOneLine) {
  auto column = MakeColumn({72, 100, 200, 14});
  CTextLine& paragraph = AddParagraph(*column);
  AddWord(AddLine(paragraph, 72, 100), u"one").blanks_after = 0;
  std::string xml = Column(*column);
  // The shape name is TextBox followed by the id.
  EXPECT_NE(xml.find("<p:cNvPr id=\"7\" name=\"TextBox 7\"/>"), std::string::npos);
  // The offset is the column's position, 72 and 100 points (914400 and 1270000 EMU). The height is
  // 14 points (177800), but the width is 2667000, which is 210 points for a column 200 points
  // wide.
  EXPECT_NE(xml.find("\n\t\t\t\t\t<a:xfrm>\n\t\t\t\t\t\t<a:off x=\"914400\" y=\"1270000\"/>"
                     "\n\t\t\t\t\t\t<a:ext cx=\"2667000\" cy=\"177800\"/>"),
            std::string::npos)
      << xml;
  AddWord(AddLine(paragraph, 72, 100), u"two").blanks_after = 0;
  xml = Column(*column);
  // With a second line the width becomes 2552700 EMU, which is 201 points.
  EXPECT_NE(xml.find("<a:ext cx=\"2552700\" cy=\"177800\"/>"), std::string::npos);

  // A recognised page's column holds its line bare.
  auto recognised = MakeColumn({72, 100, 200, 14});
  AddWord(AddLine(*recognised, 72, 100), u"one").blanks_after = 0;
  EXPECT_NE(Column(*recognised).find("<a:ext cx=\"2667000\" cy=\"177800\"/>"), std::string::npos);

  auto empty = MakeColumn({72, 100, 200, 14});
  // A column without lines writes a single empty paragraph.
  EXPECT_NE(Column(*empty).find("<a:lstStyle/>\n\t\t\t\t\t<a:p/>"), std::string::npos);
}

TEST(SnapAngle, NearRightAnglesSnap) {
  // Angles within one degree of 0, 90, 180 or 270 snap to it, and 359 and -1 snap to 0. The angles
  // 88, 92, 45 and INT32_MIN stay as they are.
  const std::pair<int, int> cases[] = {{89, 90},   {91, 90},   {88, 88},  {92, 92},
                                       {179, 180}, {271, 270}, {1, 0},    {359, 0},
                                       {-1, 0},    {45, 45},   {0, 0},    {INT32_MIN, INT32_MIN}};
  for (const auto& [angle, snapped] : cases) EXPECT_EQ(SnapAngle(angle), snapped) << angle;
}

// A floating line as the layout leaves it: a column holding a paragraph
// holding the line, at 100, 200, 20 x 150 (vertical text).
nsPDFData::CFloatingItem FloatingLine(int rotation) {
  nsPDFData::CFloatingItem item;
  auto column = MakeColumn({100, 200, 20, 150});
  AddWord(AddLine(AddParagraph(*column), 100, 20), u"vertical").blanks_after = 0;
  item.element = std::move(column);
  item.rotation = rotation;
  return item;
}

TEST_F(FrameFixture, FloatingTextIsTurnedAboutItsCentre) {
  struct Case {
    int rotation;
    std::string xfrm;  // then offset and extent
  };
  // rot is in 60000ths of a degree and turns the other way: 89 snaps to 90 and gives 16200000,
  // which is 270 degrees; 270 gives 90 degrees and 45 gives 315. At a quarter turn the extent is
  // 160 × 20 points (2032000 × 254000), otherwise 30 × 150 points. Rotation 1 snaps to 0 and
  // writes no rot.
  const Case cases[] = {
      {89, "<a:xfrm rot=\"16200000\"><a:off x=\"508000\" y=\"3302000\"/><a:ext cx=\"2032000\" cy=\"254000\"/>"},
      {270, "<a:xfrm rot=\"5400000\"><a:off x=\"444500\" y=\"3302000\"/><a:ext cx=\"2032000\" cy=\"254000\"/>"},
      {180, "<a:xfrm rot=\"10800000\"><a:off x=\"1143000\" y=\"2540000\"/><a:ext cx=\"381000\" cy=\"1905000\"/>"},
      {1, "<a:xfrm><a:off x=\"1270000\" y=\"2540000\"/><a:ext cx=\"381000\" cy=\"1905000\"/>"},
      {45, "<a:xfrm rot=\"18900000\"><a:off x=\"1270000\" y=\"2540000\"/><a:ext cx=\"381000\" cy=\"1905000\"/>"},
  };
  for (const Case& c : cases) {
    std::string xml = Floating(FloatingLine(c.rotation));
    // Newlines and tabs are removed so that one expected string can match the whole xfrm.
    std::erase_if(xml, [](char ch) { return ch == '\n' || ch == '\t'; });
    EXPECT_NE(xml.find(c.xfrm), std::string::npos) << c.rotation << "\n" << xml;
    EXPECT_NE(xml.find("<a:t>vertical</a:t>"), std::string::npos);
  }
}

// The table is 100 × 40 points at 50, 60, with two 20-point rows in one 100-point column and one
// cell per row.
std::unique_ptr<nsPDFData::CLogicTable> MakeTable() {
  auto table = std::make_unique<nsPDFData::CLogicTable>();
  table->SetRect({50, 60, 100, 40});
  table->row_bounds = {60, 80, 100};
  table->column_bounds = {50, 150};
  for (uint32_t row = 1; row <= 2; ++row) {
    auto cell = std::make_unique<nsPDFData::CLogicCell>();
    cell->first_row = cell->last_row = row;
    cell->first_column = cell->last_column = 1;
    table->cells.push_back(std::move(cell));
  }
  return table;
}

TEST_F(FrameFixture, FloatingTablesAreFoundAsTheLayoutLeavesThem) {
  // The table itself, in a column (recognised pages), and in a column's
  // paragraph (pages read from the PDF).
  for (int depth = 0; depth <= 2; ++depth) {
    nsPDFData::CFloatingItem item;
    nsPDFData::ElementPtr element = MakeTable();
    for (int level = 0; level < depth; ++level) {
      // Wrapping goes from the table outward, so at depth 2 a paragraph holds the table and a
      // column holds the paragraph.
      auto wrapper = std::make_unique<CTextLine>(level + 1 == depth ? nsPDFData::TEXT_ITEM_COLUMN
                                                                    : nsPDFData::TEXT_ITEM_PARAGRAPH);
      wrapper->SetRect({50, 60, 100, 40});
      wrapper->children.push_back(std::move(element));
      element = std::move(wrapper);
    }
    item.element = std::move(element);
    const std::string xml = Floating(item);
    // At every depth the table is named object followed by the id, placed at 50, 60 points
    // (635000, 762000) with a size of 100 × 40 points (1270000, 508000).
    EXPECT_NE(xml.find("<p:cNvPr id=\"9\" name=\"object 9\"/>"), std::string::npos) << depth << xml;
    EXPECT_NE(xml.find("\n\t\t\t\t\t<a:off x=\"635000\" y=\"762000\"/>"
                       "\n\t\t\t\t\t<a:ext cx=\"1270000\" cy=\"508000\"/>"),
              std::string::npos)
        << depth;
    EXPECT_EQ(Count(xml, "<a:tr "), 2u) << depth;
  }
  nsPDFData::CFloatingItem turned;
  turned.element = MakeTable();
  turned.rotation = 270;
  const std::string xml = Floating(turned);
  // A turned table gets no rot attribute; instead its extent trades width and height, giving 40 ×
  // 100 points.
  EXPECT_EQ(xml.find("rot="), std::string::npos);
  EXPECT_NE(xml.find("<a:ext cx=\"508000\" cy=\"1270000\"/>"), std::string::npos) << xml;
}

}  // namespace
}  // namespace rezirezu::pptx
