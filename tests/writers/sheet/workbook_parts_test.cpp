// The worksheet and workbook parts of a data-structure workbook.
#include <gtest/gtest.h>

#include "fixtures/temp_dir.h"
#include "writers/sheet/data_workbook_parts.h"
#include "writers/sheet/data_worksheet.h"
#include "writers/sheet/sheet_files.h"
#include "writers/sheet/sheet_page_builder.h"
#include "pipeline/reason.h"

namespace rezirezu::sheet {
namespace {

using test::sheet::MakeLine;
using test::sheet::ReadFile;
using test::sheet::TestLine;

TEST(WorkbookParts, RelationshipsAndSheetsOfBothModes) {
  const WorkbookSheets one{true, {}};
  // Worksheets take rId1 to rIdN, then theme N+1, styles N+2 and shared strings N+3, listed in
  // reverse; with one sheet that gives 1, 2, 3 and 4.
  EXPECT_EQ(WorkbookRelationshipsXml(one),
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
            "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
            "\n\t<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
            "\n\t<Relationship Id=\"rId4\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" Target=\"sharedStrings.xml\"/>"
            "\n\t<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" Target=\"styles.xml\"/>"
            "\n\t<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/theme\" Target=\"theme/theme1.xml\"/>"
            "\n</Relationships>");
  const std::string one_book = WorkbookXml(one);
  EXPECT_NE(one_book.find("\n\t<sheets>\n\t\t<sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/>\n\t</sheets>"),
            std::string::npos);
  const std::string one_app = AppPropertiesXml(one);
  EXPECT_NE(one_app.find("<vt:vector size=\"1\" baseType=\"lpstr\">\n\t\t\t<vt:lpstr>Sheet1</vt:lpstr>"),
            std::string::npos);
  EXPECT_NE(one_app.find("<vt:i4>1</vt:i4>"), std::string::npos);

  // Per-page mode; positions 1 to 3 of pages 5 to 7 of the PDF.
  const WorkbookSheets pages{false, {1, 2, 3}};
  // Three positions make sheets rId1 to rId3, so the theme is rId4, styles rId5 and shared strings
  // rId6.
  const std::string rels = WorkbookRelationshipsXml(pages);
  for (const char* expected :
       {"Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\"worksheets/sheet3.xml\"",
        "Id=\"rId6\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\"",
        "Id=\"rId5\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\"",
        "Id=\"rId4\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/theme\""}) {
    EXPECT_NE(rels.find(expected), std::string::npos) << expected;
  }
  // Worksheet relationships are listed from the highest sheet down.
  EXPECT_LT(rels.find("sheet3.xml"), rels.find("sheet1.xml"));
  // In per-page mode each sheet is named "Page" followed by its position.
  EXPECT_NE(WorkbookXml(pages).find("<sheet name=\"Page3\" sheetId=\"3\" r:id=\"rId3\"/>"),
            std::string::npos);
  const std::string types = ContentTypesXml(pages);
  EXPECT_NE(types.find("/xl/worksheets/sheet3.xml"), std::string::npos);
  // Content types list exactly one worksheet part per position, so there is no sheet4 for three
  // positions and no sheet2 in single-sheet mode.
  EXPECT_EQ(types.find("/xl/worksheets/sheet4.xml"), std::string::npos);
  EXPECT_EQ(ContentTypesXml(one).find("/xl/worksheets/sheet2.xml"), std::string::npos);
}

TEST(WorkbookParts, StylesOfTheDefaultFormatAndASharedFill) {
  // Even a single default format gets the two fills, none and gray125, and the two borders, empty
  // and thin.
  const std::string plain = StylesXml({CCellFmt{}});
  EXPECT_NE(plain.find("<fills count=\"2\">\n\t\t<fill><patternFill patternType=\"none\"/></fill>"
                       "\n\t\t<fill><patternFill patternType=\"gray125\"/></fill>\n\t</fills>"),
            std::string::npos);
  EXPECT_NE(plain.find("<borders count=\"2\">\n\t\t<border>\n\t\t\t<left/>"), std::string::npos);
  EXPECT_NE(plain.find("<left style=\"thin\"><color rgb=\"FF000000\"/></left>"), std::string::npos);
  // Three xf entries: the two fixed ones and the given format at index 2, which is why worksheet
  // cells carry s="2".
  EXPECT_NE(plain.find("<cellXfs count=\"3\">"), std::string::npos);
  EXPECT_NE(plain.find("\n\t\t<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"1\" xfId=\"0\" "
                       "applyBorder=\"1\" applyAlignment=\"1\"><alignment horizontal=\"left\" "
                       "vertical=\"top\"/></xf>\n\t</cellXfs>"),
            std::string::npos)
      << plain;
  // The default cell style readers look for.
  EXPECT_NE(plain.find("</cellXfs>\n\t<cellStyles count=\"1\">\n\t\t<cellStyle name=\"Normal\" "
                       "xfId=\"0\" builtinId=\"0\"/>\n\t</cellStyles>\n\t<dxfs"),
            std::string::npos)
      << plain;
  // A cell whose lines must show apart wraps.
  CCellFmt wrapped;
  wrapped.alignment.wrap_text = true;
  // Only a format with wrap_text set gains wrapText="1" on its alignment.
  EXPECT_NE(StylesXml({wrapped}).find("vertical=\"top\" wrapText=\"1\"/></xf>"),
            std::string::npos);

  CCellFmt gray;
  gray.fill.pattern = FILL_GRAY125;
  gray.border = CCellBorderAttr::NoBorder();
  CCellFmt red;
  red.fill.pattern = FILL_SOLID;
  red.fill.colour.red = 1.0;
  red.alignment = {H_ALIGN_RIGHT, V_ALIGN_CENTER, false};
  // Fills are shared: gray125 reuses the built-in fill 1 and the solid red adds fill 2, giving
  // three fills, while each input format still gets its own entry, the repeated gray included.
  const CollectedStyles collected = CollectCellStyles({gray, red, gray});
  ASSERT_EQ(collected.entries.size(), 3u);
  EXPECT_EQ(collected.entries[0].fill, 1);
  EXPECT_EQ(collected.entries[0].border, 0);
  EXPECT_EQ(collected.entries[1].fill, 2);
  EXPECT_EQ(collected.fills.size(), 3u);
  const std::string styles = StylesXml({gray, red});
  // The gray format points at fill 1 and the empty border 0, and flags applyFill.
  EXPECT_NE(styles.find("fillId=\"1\" borderId=\"0\" xfId=\"0\" applyFill=\"1\" applyAlignment=\"1\">"),
            std::string::npos);
  // A red component of 1.0 is written as the byte ff after the opaque FF alpha.
  EXPECT_NE(styles.find("<fgColor rgb=\"FFff0000\"/>"), std::string::npos);
  EXPECT_NE(styles.find("<alignment horizontal=\"right\" vertical=\"center\"/>"), std::string::npos);
}

TEST(Worksheet, ColumnWidthsAndRowHeights) {
  struct Case {
    float widest;
    bool last;
    float width;
  } widths[] = {{35, false, 8.38f}, {210, false, 25.14f}, {35, true, 8.38f * 1.2f}, {210, true, 36.0f}};
  for (const Case& c : widths) EXPECT_EQ(ColumnWidth(c.widest, c.last), c.width) << c.widest;
  // A width that is not a number falls back to the minimum instead of reaching the XML.
  EXPECT_EQ(ColumnWidth(std::numeric_limits<float>::quiet_NaN(), false), kMinColumnWidth);
  // Row heights stay between 13.5 and 27: 10 points rises to 13.5, 20 stays 20, 40 drops to 27,
  // and NaN gives 13.5.
  EXPECT_EQ(RowHeight(10), 13.5f);
  EXPECT_EQ(RowHeight(20), 20.0f);
  EXPECT_EQ(RowHeight(40), 27.0f);
  EXPECT_EQ(RowHeight(std::numeric_limits<float>::quiet_NaN()), 13.5f);
}

// A package folder with the worksheet folders, for WriteWorksheetXml.
struct SheetFolder {
  // WriteWorksheetXml writes each sheet and its relationships into these folders, so they must
  // exist beforehand.
  SheetFolder() { std::filesystem::create_directories(dir / "xl" / "worksheets" / "_rels"); }
  std::string Sheet(int n) const {
    return ReadFile(dir / "xl" / "worksheets" / ("sheet" + std::to_string(n) + ".xml"));
  }
  test::TempDir dir;
};

TEST(Worksheet, NumbersAreNumericCellsAndTextSharedStrings) {
  SheetFolder folder;
  DataWorkbook workbook;
  // Shared-string items are spooled to a file in the package folder until WritePart assembles the
  // part.
  workbook.shared_strings.Reset(folder.dir / "spool");
  std::vector<std::unique_ptr<nsPDFData::CTextLine>> lines;
  CTable table;
  table.row_boundaries = {100, 112, 124};
  table.column_boundaries = {10, 45, 255};
  const std::vector<TestLine> specs = {
      {100, 12, {{"-12.5", 10, 35}}}, {100, 12, {{"+7", 60, 195}}},
      {112, 12, {{".5", 10, 30}}},    {112, 12, {{"12", 60, 10}, {"500", 75, 15}}},
  };
  for (std::size_t i = 0; i < specs.size(); ++i) {
    lines.push_back(MakeLine(specs[i]));
    // The four specs fill the grid row by row: i 0 and 1 go to row 1, i 2 and 3 to row 2, and i 3
    // lands in column 2.
    const int32_t row = static_cast<int32_t>(i / 2 + 1);
    const int32_t column = static_cast<int32_t>(i % 2 + 1);
    table.cells.push_back(CShowCell{lines.back().get(), {row, column}, {row, column}, {}});
  }
  // Each grid slot names its cell by its 1-based position in table.cells.
  table.grid = {{{1}, {2}}, {{3}, {4}}};
  ASSERT_TRUE(WriteWorksheetXml(1, table, workbook, folder.dir.path(), nullptr));
  const std::string sheet = folder.Sheet(1);
  EXPECT_NE(sheet.find("<dimension ref=\"A1:B2\"/>"), std::string::npos);
  EXPECT_NE(sheet.find("<col min=\"1\" max=\"1\" width=\"8.380\" customWidth=\"1\"/>"), std::string::npos);
  EXPECT_NE(sheet.find("<col min=\"2\" max=\"2\" width=\"33.428\" customWidth=\"1\"/>"), std::string::npos)
      << sheet;
  // A 12-point row is raised to the 13.5 minimum, and a numeric cell has no t attribute.
  EXPECT_NE(sheet.find("\n\t\t<row r=\"1\" spans=\"1:2\" ht=\"13.500\" customHeight=\"1\">"
                       "\n\t\t\t<c r=\"A1\" s=\"2\">\n\t\t\t\t<v>-12.5</v>\n\t\t\t</c>"),
            std::string::npos)
      << sheet;
  // "+7" is stored as 7 and ".5" as 0.5, while the two words "12" and "500" stay text and become a
  // shared string.
  EXPECT_NE(sheet.find("<c r=\"B1\" s=\"2\">\n\t\t\t\t<v>7</v>"), std::string::npos);
  EXPECT_NE(sheet.find("<c r=\"A2\" s=\"2\">\n\t\t\t\t<v>0.5</v>"), std::string::npos);
  // Every cell added an item: the text cell is the fourth.
  EXPECT_NE(sheet.find("<c r=\"B2\" s=\"2\" t=\"s\">\n\t\t\t\t<v>3</v>"), std::string::npos);
  // All four cells share one format, so only one style is collected.
  EXPECT_EQ(workbook.styles.size(), 1u);
  // The page's words keep their text.
  EXPECT_EQ(dynamic_cast<nsPDFData::CTextWord&>(*lines[1]->words.front()).text, u"+7");

  // A second sheet continues the numbering; an empty one is the short form.
  CTable second;
  second.row_boundaries = {0, 12};
  second.column_boundaries = {0, 30};
  second.cells.push_back(CShowCell{lines[3].get(), {1, 1}, {1, 1}, {}});
  second.grid = {{{1}}};
  ASSERT_TRUE(WriteWorksheetXml(2, second, workbook, folder.dir.path(), nullptr));
  // Shared strings are numbered across the workbook, so the second sheet's reused "12 500" cell
  // gets item 4 after the first sheet's 0 to 3.
  EXPECT_NE(folder.Sheet(2).find("<v>4</v>"), std::string::npos);
  // An empty table still yields a complete sheet with dimension A1 and an empty sheetData.
  ASSERT_TRUE(WriteWorksheetXml(3, CTable{}, workbook, folder.dir.path(), nullptr));
  const std::string empty = folder.Sheet(3);
  EXPECT_NE(empty.find("<sheetFormatPr defaultRowHeight=\"13.5\"/><sheetData/>\n\t<phoneticPr"),
            std::string::npos)
      << empty;
  EXPECT_NE(empty.find("<dimension ref=\"A1\"/>\n\t<sheetViews>\n\t\t<sheetView workbookViewId=\"0\"/>"),
            std::string::npos);
  // Every sheet, the empty one too, refers to the printer settings part.
  EXPECT_NE(ReadFile(folder.dir / "xl/worksheets/_rels/sheet3.xml.rels")
                .find("Target=\"../printerSettings/printerSettings1.bin\""),
            std::string::npos);

  ASSERT_TRUE(workbook.shared_strings.WritePart(folder.dir / "sst.xml"));
  const std::string sst = ReadFile(folder.dir / "sst.xml");
  EXPECT_EQ(sst.find("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><sst xmlns="), 0u);
  // Five items were added, and reusing the same line did not merge them, so count and uniqueCount
  // are both 5.
  EXPECT_NE(sst.find("count=\"5\" uniqueCount=\"5\">"), std::string::npos);
  EXPECT_EQ(sst.substr(sst.size() - 7), "\n</sst>");
}

TEST(Worksheet, AnUnwritableFolderIsAFailure) {
  DataWorkbook workbook;
  pipeline::Reason failure;
  // The missing folder makes the write fail, and the failure reason is filled in for the caller to
  // report.
  EXPECT_FALSE(WriteWorksheetXml(1, CTable{}, workbook, "/nonexistent/package", &failure));
  EXPECT_NE(pipeline::ReasonSentence(failure).find(u"could not be written"), std::u16string::npos);
}

}  // namespace
}  // namespace rezirezu::sheet
