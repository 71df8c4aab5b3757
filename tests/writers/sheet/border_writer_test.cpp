// The writer of spreadsheets by table borders, driven as the engine drives
// it on pages built in code: rows, tables, merged ranges, widths, links,
// sheets per page, CSV files, damaged tables and cancelled files.
#include <gtest/gtest.h>

#include <algorithm>

#include "fixtures/temp_dir.h"
#include "fixtures/test_paths.h"
#include "writers/sheet/border_page_builder.h"
#include "writers/sheet/border_sheet_writer.h"
#include "writers/sheet/sheet_files.h"
#include "pipeline/reason.h"

namespace rezirezu::sheet {
namespace {

namespace fs = std::filesystem;
using nsPDFData::CTextPage;
using test::sheet::LineItem;
using test::sheet::MakeColumnsPage;
using test::sheet::OpenpyxlDump;
using test::sheet::ReadFile;
using test::sheet::TableItem;
using test::sheet::TestCell;
using test::sheet::TestLine;
using test::sheet::TestTable;
using test::sheet::UnpackedWorkbook;

// A blank is a quarter of the size wide; a line is as high as the size.
nsPDFData::MeasureTextProc Measure() {
  return [](const std::u16string& text, const std::u16string&, float size, bool, bool,
            float* width, float* height) {
    *width = 0.25f * size * static_cast<float>(text.size());
    *height = size;
    return true;
  };
}

constexpr char kSheetStart[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><worksheet "
    "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">";
constexpr char kSelectedView[] =
    "<sheetViews><sheetView tabSelected=\"1\" workbookViewId=\"0\"><selection activeCell=\"A1\" "
    "sqref=\"A1\"/></sheetView></sheetViews><sheetFormatPr defaultRowHeight=\"13.5\"/>";
constexpr char kPageEnd[] =
    "<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" "
    "footer=\"0.3\"/><pageSetup paperSize=\"9\" orientation=\"portrait\" horizontalDpi=\"200\" "
    "verticalDpi=\"200\" r:id=\"rId";

std::string Between(const std::string& text, const std::string& start, const std::string& end) {
  const std::size_t from = text.find(start);
  if (from == std::string::npos) return {};
  const std::size_t to = text.find(end, from + start.size());
  return text.substr(from + start.size(),
                     to == std::string::npos ? std::string::npos : to - from - start.size());
}

// The "Total" / "12 000" page: two lines in one column.
std::unique_ptr<CTextPage> TotalPage() {
  return MakeColumnsPage({{LineItem(TestLine{100, 12, {{"Total", 50, 30}}}),
                           LineItem(TestLine{120, 12, {{"12", 50, 12}, {"000", 80, 18}}})}});
}

struct BorderWriter : ::testing::Test {
  engine::CConvertJob Job(engine::OutputFormat format, bool one_sheet) {
    engine::CConvertJob job;
    job.output_format = format;
    job.table_detect_method = engine::TABLE_DETECT_BORDERS;
    job.excel.one_sheet = one_sheet;
    job.output_path = format == engine::FORMAT_CSV ? out / "csv" : out / "book.xlsx";
    return job;
  }
  bool Begin(const engine::CConvertJob& job, int pages) {
    return writer.BeginDocument(
        engine::WriterBeginInfo{job, pages, temp.path(), test::SourceDir(), Measure()});
  }
  // Converts the pages (positions 1..) and unpacks the workbook.
  std::unique_ptr<UnpackedWorkbook> Convert(const engine::CConvertJob& job,
                                            const std::vector<std::unique_ptr<CTextPage>>& pages) {
    // EXPECT rather than ASSERT lets a failed step be reported while the remaining pages are still
    // added and the output is still unpacked. Pages are numbered from 1, matching the positions
    // the engine passes.
    EXPECT_TRUE(Begin(job, static_cast<int>(pages.size())));
    for (std::size_t i = 0; i < pages.size(); ++i) {
      EXPECT_TRUE(writer.AddPage(*pages[i], static_cast<int>(i + 1)));
    }
    // On failure the message carries the writer's own reason, turned into a UTF-8 sentence for the
    // test log.
    EXPECT_TRUE(writer.EndDocument())
        << base::Utf16ToUtf8(pipeline::ReasonSentence(writer.FailureReason()));
    // Unpacking reads the finished workbook from the job's output path. Tests then read its parts
    // by their names inside the package.
    auto book = std::make_unique<UnpackedWorkbook>(job.output_path);
    EXPECT_TRUE(book->ok());
    return book;
  }
  // Lists the names directly inside one folder, without recursion. They are sorted so that
  // comparisons do not depend on the order the directory iterator happens to return.
  std::vector<std::string> Files(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  std::u16string Csv(const fs::path& file) {
    return test::sheet::CsvFileText(file);
  }

  // `temp` is the folder handed to BeginDocument for files still being built; `out` receives
  // finished outputs. `writer` is declared last, so it is destroyed before both folder objects.
  test::TempDir temp;
  test::TempDir out;
  CBorderSheetWriter writer;
};

// Wraps a single page in the vector form that Convert expects.
std::vector<std::unique_ptr<CTextPage>> Pages(std::unique_ptr<CTextPage> page) {
  std::vector<std::unique_ptr<CTextPage>> pages;
  pages.push_back(std::move(page));
  return pages;
}

// Each text line becomes one row as high as its size (12). Both cells refer to shared strings 0
// and 1 in order of appearance. A third, empty row of height 13 follows the column as a spacer.
// The dimension stays A1 because only column A holds cells.
TEST_F(BorderWriter, TextLinesAreRowsFollowedByASpacer) {
  const auto book = Convert(Job(engine::FORMAT_XLSX, true), Pages(TotalPage()));
  EXPECT_EQ(book->Read("xl/worksheets/sheet1.xml"),
            std::string(kSheetStart) + "<dimension ref=\"A1\"/>" + kSelectedView +
                "<sheetData>"
                "<row r=\"1\" spans=\"1:1\" ht=\"12.000\" customHeight=\"1\">"
                "<c r=\"A1\" s=\"1\" t=\"s\"><v>0</v></c></row>"
                "<row r=\"2\" spans=\"1:1\" ht=\"12.000\" customHeight=\"1\">"
                "<c r=\"A2\" s=\"1\" t=\"s\"><v>1</v></c></row>"
                "<row r=\"3\" spans=\"1:1\" ht=\"13.000\" customHeight=\"1\"></row>"
                "</sheetData><phoneticPr fontId=\"1\" type=\"noConversion\"/>" +
                kPageEnd + "1\"/></worksheet>");
  // The unit is "12 " in the first word's size (9 points); the gap runs
  // from the end of "12" measured at size 10 (x 55) to x 80.
  if (test::sheet::HaveOpenpyxl()) {
    EXPECT_EQ(OpenpyxlDump(out / "book.xlsx").value_or(""), "# Sheet1\nTotal\n12  000\n");
  }
  // The default font entry (Arial, size 10) is checked separately from the sheet, because the
  // styles part is shared by every sheet in the workbook.
  const std::string styles = book->Read("xl/styles.xml");
  EXPECT_NE(styles.find("<font><sz val=\"10\"/><name val=\"Arial\"/></font>"), std::string::npos);
  EXPECT_NE(styles.find("</cellXfs><dxfs count=\"0\"/><tableStyles count=\"0\" "
                        "defaultTableStyle=\"TableStyleMedium9\" "
                        "defaultPivotStyle=\"PivotStyleLight16\"/></styleSheet>"),
            std::string::npos);
}

// With table areas only, the plain lines of the page produce nothing. The sheet keeps its frame
// but has an empty sheetData and an unselected view. Its only relationship is the printer
// settings, at rId1, and the shared string table is empty.
TEST_F(BorderWriter, TableAreasOnlyLeaveASheetWithoutRows) {
  engine::CConvertJob job = Job(engine::FORMAT_XLSX, true);
  job.excel.table_areas_only = true;
  const auto book = Convert(job, Pages(TotalPage()));
  EXPECT_EQ(book->Read("xl/worksheets/sheet1.xml"),
            std::string(kSheetStart) +
                "<dimension ref=\"A1\"/><sheetViews><sheetView workbookViewId=\"0\"></sheetView>"
                "</sheetViews><sheetFormatPr defaultRowHeight=\"13.5\"/><sheetData></sheetData>"
                "<phoneticPr fontId=\"1\" type=\"noConversion\"/>" +
                kPageEnd + "1\"/></worksheet>");
  EXPECT_EQ(book->Read("xl/worksheets/_rels/sheet1.xml.rels"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><Relationships "
            "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
            "Target=\"../printerSettings/printerSettings1.bin\" "
            "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
            "printerSettings\" Id=\"rId1\"/></Relationships>");
  EXPECT_NE(book->Read("xl/sharedStrings.xml").find("count=\"0\" uniqueCount=\"0\""),
            std::string::npos);
  if (test::sheet::HaveOpenpyxl()) {
    EXPECT_EQ(OpenpyxlDump(out / "book.xlsx").value_or(""), "# Sheet1\n");
  }
}

// A line, then a 4 x 4 table: a header spanning B1:D1, a cell spanning
// B2:D3, a cell of three lines and a number.
TestTable SpanningTable() {
  // The first list holds the five row edges (y 200 to 280) and the second the five column edges (x
  // 40 to 240), giving a 4 by 4 grid. Each TestCell gives its first row, first column, last row
  // and last column, 1-based. Because the Intro line takes sheet row 1, table row r lands on sheet
  // row r + 1.
  TestTable table{{200, 220, 240, 260, 280}, {40, 90, 140, 190, 240}, {}};
  table.cells = {
      TestCell{1, 1, 1, 1, {TestLine{205, 10, {{"Name", 45, 20}}}}},
      TestCell{1, 2, 1, 4, {TestLine{205, 10, {{"Header", 95, 30}}}}},
      TestCell{2, 1, 2, 1, {}},
      TestCell{2, 2, 3, 4, {TestLine{225, 10, {{"Big", 95, 15}}}}},
      TestCell{3, 1, 3, 1,
               {TestLine{242, 5, {{"a", 45, 5}}}, TestLine{248, 5, {{"b", 45, 5}}},
                TestLine{254, 5, {{"c", 45, 5}}}}},
      TestCell{4, 1, 4, 1, {TestLine{265, 10, {{"12.50", 45, 25}}}}},
      TestCell{4, 2, 4, 2, {}},
      TestCell{4, 3, 4, 3, {}},
      TestCell{4, 4, 4, 4, {}},
  };
  return table;
}

// The page holds a line above the table, so the table starts on sheet row 2.
TEST_F(BorderWriter, TablesBecomeStyledRowsWithMergedRanges) {
  const auto book =
      Convert(Job(engine::FORMAT_XLSX, true),
              Pages(MakeColumnsPage({{LineItem(TestLine{100, 12, {{"Intro", 50, 30}}}),
                                      TableItem(SpanningTable())}})));
  const std::string sheet = book->Read("xl/worksheets/sheet1.xml");
  // Rows: the line, four table rows, the spacer after the table (and none
  // for the column, which holds a table).
  EXPECT_NE(sheet.find("<dimension ref=\"A1:D6\"/>"), std::string::npos);
  // The expected width 9.090 matches the 50-point column divided by 5.5 (9.0909), cut after three
  // decimals.
  EXPECT_NE(sheet.find("<cols><col min=\"1\" max=\"1\" width=\"9.090\" customWidth=\"1\"/>"),
            std::string::npos);
  // Header (1,2)-(1,4) moves one row down to B2:D2. Big (2,2)-(3,4) becomes B3:D4. Exactly two
  // ranges are merged.
  EXPECT_EQ(Between(sheet, "<mergeCells count=\"2\">", "</mergeCells>"),
            "<mergeCell ref=\"B2:D2\"/><mergeCell ref=\"B3:D4\"/>");
  // Covered cells of a merged range, such as C3 and D3, are still written, each with a style but
  // no value. B3 refers to shared string 3: Intro, Name and Header take 0 to 2.
  EXPECT_EQ(Between(sheet, "<row r=\"3\"", "</row>"),
            " spans=\"1:4\" ht=\"25.000\" customHeight=\"1\"><c r=\"A3\" s=\"3\"/>"
            "<c r=\"B3\" s=\"2\" t=\"s\"><v>3</v></c><c r=\"C3\" s=\"2\"/><c r=\"D3\" s=\"2\"/>");
  // The three-line cell refers to shared string 4. Its style, 4, differs from the plain table cell
  // style, 2; the styles check below shows the wrapping alignment.
  EXPECT_EQ(Between(sheet, "<row r=\"4\"", "</row>"),
            " spans=\"1:4\" ht=\"25.000\" customHeight=\"1\"><c r=\"A4\" s=\"4\" t=\"s\">"
            "<v>4</v></c><c r=\"B4\" s=\"2\"/><c r=\"C4\" s=\"2\"/><c r=\"D4\" s=\"2\"/>");
  // A number is written as one; its shared string stays, unreferenced.
  EXPECT_NE(sheet.find("<c r=\"A5\" s=\"2\"><v>12.50</v></c>"), std::string::npos);
  EXPECT_NE(sheet.find("<row r=\"6\" spans=\"1:1\" ht=\"13.000\" customHeight=\"1\"></row>"
                       "</sheetData>"),
            std::string::npos);
  // The six strings are Intro, Name, Header, Big, the joined a/b/c text and 12.50. The count
  // includes the unreferenced 12.50.
  const std::string strings = book->Read("xl/sharedStrings.xml");
  EXPECT_NE(strings.find("count=\"6\" uniqueCount=\"6\""), std::string::npos);
  EXPECT_NE(strings.find(">12.50</t>"), std::string::npos);
  // Without kept formatting every table cell has the thin black border;
  // the cell of three lines wraps.
  const std::string styles = book->Read("xl/styles.xml");
  EXPECT_NE(styles.find("<xf fontId=\"1\" fillId=\"0\" borderId=\"1\" xfId=\"0\" "
                        "applyBorder=\"1\" applyAlignment=\"1\"><alignment wrapText=\"1\" "
                        "horizontal=\"left\" vertical=\"center\"/></xf>"),
            std::string::npos);
  if (test::sheet::HaveOpenpyxl()) {
    EXPECT_EQ(OpenpyxlDump(out / "book.xlsx").value_or(""),
              "# Sheet1\nIntro|||\nName|Header||\n|Big||\na\\nb\\nc|||\nn:12.5|||\n");
  }
}

TEST_F(BorderWriter, ColumnWidthsAreTheWidestOfTheSheetsTables) {
  // Column widths per position are 60, 60, 60 for the first table and 40, 80, 40, 30, 20 for the
  // second. Each position takes the wider of the two.
  const TestTable three{{100, 120}, {0, 60, 120, 180}, {TestCell{1, 1, 1, 3, {}}}};
  const TestTable five{{300, 320}, {0, 40, 120, 160, 190, 210}, {TestCell{1, 1, 1, 5, {}}}};
  const auto book = Convert(Job(engine::FORMAT_XLSX, true),
                            Pages(MakeColumnsPage({{TableItem(three), TableItem(five)}})));
  // Each expected width is points / 5.5 cut after three decimals. For example, 80 / 5.5 = 14.545
  // and 30 / 5.5 = 5.4545, written as 5.454. Columns 4 and 5 exist only in the second table.
  EXPECT_EQ(Between(book->Read("xl/worksheets/sheet1.xml"), "<cols>", "</cols>"),
            "<col min=\"1\" max=\"1\" width=\"10.909\" customWidth=\"1\"/>"
            "<col min=\"2\" max=\"2\" width=\"14.545\" customWidth=\"1\"/>"
            "<col min=\"3\" max=\"3\" width=\"10.909\" customWidth=\"1\"/>"
            "<col min=\"4\" max=\"4\" width=\"5.454\" customWidth=\"1\"/>"
            "<col min=\"5\" max=\"5\" width=\"3.636\" customWidth=\"1\"/>");
}

// The expected range B2 is wider than the single table cell A1.
TEST_F(BorderWriter, DimensionOfASmallTableReachesB2) {
  const TestTable one{{100, 120}, {0, 60}, {TestCell{1, 1, 1, 1, {}}}};
  const auto book = Convert(Job(engine::FORMAT_XLSX, true),
                            Pages(MakeColumnsPage({{TableItem(one)}})));
  EXPECT_NE(book->Read("xl/worksheets/sheet1.xml").find("<dimension ref=\"A1:B2\"/>"),
            std::string::npos);
}

// With one_sheet false each page gets its own sheet, named Page1 to Page3 in the openpyxl dump,
// and each starts at row 1.
TEST_F(BorderWriter, SheetPerPageStartsEachSheetAtRowOne) {
  std::vector<std::unique_ptr<CTextPage>> pages;
  for (const char* text : {"one", "two", "three"}) {
    pages.push_back(MakeColumnsPage({{LineItem(TestLine{100, 12, {{text, 50, 30}}})}}));
  }
  const auto book = Convert(Job(engine::FORMAT_XLSX, false), pages);
  for (int k = 1; k <= 3; ++k) {
    const std::string sheet = book->Read("xl/worksheets/sheet" + std::to_string(k) + ".xml");
    // Shared strings belong to the workbook: their numbers go on.
    EXPECT_NE(sheet.find("<c r=\"A1\" s=\"1\" t=\"s\"><v>" + std::to_string(k - 1) + "</v>"),
              std::string::npos)
        << k;
  }
  const std::string rels = book->Read("xl/_rels/workbook.xml.rels");
  std::vector<std::string> ids;
  // Each pass takes the text between `Id="` and the next quote, then searches again from one
  // character later. The list therefore follows the order in which ids appear in the file, not
  // their numbers.
  for (std::size_t at = rels.find("Id=\""); at != std::string::npos; at = rels.find("Id=\"", at + 1)) {
    ids.push_back(rels.substr(at + 4, rels.find('"', at + 4) - at - 4));
  }
  EXPECT_EQ(ids, (std::vector<std::string>{"rId3", "rId2", "rId1", "rId6", "rId5", "rId4"}));
  if (test::sheet::HaveOpenpyxl()) {
    EXPECT_EQ(OpenpyxlDump(out / "book.xlsx").value_or(""),
              "# Page1\none\n# Page2\ntwo\n# Page3\nthree\n");
  }
}

// In one-sheet mode the sheet part is written only when the last announced page (3 of 3) arrives.
// Until then nothing exists at its path.
TEST_F(BorderWriter, OneSheetIsWrittenAtTheLastPage) {
  std::vector<std::unique_ptr<CTextPage>> pages;
  for (const char* text : {"one", "two", "three"}) {
    pages.push_back(MakeColumnsPage({{LineItem(TestLine{100, 12, {{text, 50, 30}}})}}));
  }
  const engine::CConvertJob job = Job(engine::FORMAT_XLSX, true);
  ASSERT_TRUE(Begin(job, 3));
  // PackageFolder is where workbook parts are laid out before EndDocument produces the output
  // file.
  const fs::path sheet = writer.WorkbookWriter()->PackageFolder() / "xl/worksheets/sheet1.xml";
  ASSERT_TRUE(writer.AddPage(*pages[0], 1));
  ASSERT_TRUE(writer.AddPage(*pages[1], 2));
  EXPECT_FALSE(fs::exists(sheet));
  ASSERT_TRUE(writer.AddPage(*pages[2], 3));
  EXPECT_TRUE(fs::exists(sheet));
  const std::string text = ReadFile(sheet);
  // Each page adds one line row and one spacer row, so three pages reach row 6.
  EXPECT_NE(text.find("<row r=\"6\""), std::string::npos);
  ASSERT_TRUE(writer.EndDocument());
  EXPECT_TRUE(fs::exists(job.output_path));
}

// Two lines and a table cell with links; a quotation mark in a target
// stays inside its attribute.
std::unique_ptr<CTextPage> LinkedPage() {
  // One cell spans x 40 to 140 and y 300 to 320. It has a red fill and a blue left border of width
  // 1; the colour lists end with 255 for alpha.
  TestTable table{{300, 320}, {40, 140}, {TestCell{1, 1, 1, 1,
                                                   {TestLine{305, 10, {{"x", 45, 5}, {"y", 60, 5}}}}}}};
  table.cells[0].shading = {255, 0, 0, 255};
  table.cells[0].borders.left_color = {0, 0, 255, 255};
  table.cells[0].borders.left_width = 1;
  auto page = MakeColumnsPage({{LineItem(TestLine{100, 12, {{"web", 50, 20}, {"site", 80, 20}}}),
                                LineItem(TestLine{120, 12, {{"mail", 50, 20}}}),
                                LineItem(TestLine{140, 12, {{"jump", 50, 20}}}),
                                TableItem(table)}});
  // The builder's page holds a block whose first child is the column. Its children follow the item
  // order given above, so the table is child 3. The reference dynamic_casts throw std::bad_cast if
  // that shape changes.
  auto& column = dynamic_cast<nsPDFData::CTextLine&>(
      *dynamic_cast<nsPDFData::CTextLine&>(*page->blocks.front()).children.front());
  // Returns word `index` of the line that is item `item` in the column.
  auto word = [&](int item, int index) -> nsPDFData::CTextWord& {
    auto it = std::next(column.children.begin(), item);
    auto& line = dynamic_cast<nsPDFData::CTextLine&>(**it);
    return dynamic_cast<nsPDFData::CTextWord&>(**std::next(line.words.begin(), index));
  };
  word(0, 0).link_kind = nsPDFData::LINK_KIND_WEB;
  // This target holds a quotation mark and an ampersand, which the relationships part must escape
  // (expected as %22 and &amp;).
  word(0, 0).link_target = u"http://a.example/?q=\"x\"&y";
  word(0, 1).link_kind = nsPDFData::LINK_KIND_WEB;
  word(0, 1).link_target = u"http://b.example/";
  word(1, 0).link_kind = nsPDFData::LINK_KIND_MAIL;
  word(1, 0).link_target = u"someone@example.org";
  // A jump to page 7 of the document is expected to yield no hyperlink at all.
  word(2, 0).link_kind = nsPDFData::LINK_KIND_PAGE;
  word(2, 0).link_target = u"7";
  auto& cell_table = dynamic_cast<nsPDFData::CLogicTable&>(**std::next(column.children.begin(), 3));
  auto& content = dynamic_cast<nsPDFData::CTextLine&>(*cell_table.cells[0]->content);
  auto& cell_line = dynamic_cast<nsPDFData::CTextLine&>(*content.children.front());
  for (auto& element : cell_line.words) {
    auto& cell_word = dynamic_cast<nsPDFData::CTextWord&>(*element);
    cell_word.link_kind = nsPDFData::LINK_KIND_WEB;
    cell_word.link_target = u"http://" + cell_word.text + u".example/";
  }
  return page;
}

TEST_F(BorderWriter, KeptFormattingCarriesLinksBordersAndFills) {
  engine::CConvertJob job = Job(engine::FORMAT_XLSX, true);
  job.excel.keep_formatting = true;
  const auto book = Convert(job, Pages(LinkedPage()));
  const std::string sheet = book->Read("xl/worksheets/sheet1.xml");
  // One link per line and per cell, the first found; none for a jump to a
  // page of the document.
  EXPECT_EQ(Between(sheet, "<hyperlinks>", "</hyperlinks>"),
            "<hyperlink ref=\"A1\" r:id=\"rId1\"/><hyperlink ref=\"A2\" r:id=\"rId2\"/>"
            "<hyperlink ref=\"A4\" r:id=\"rId3\"/>");
  EXPECT_NE(sheet.find("r:id=\"rId4\"/></worksheet>"), std::string::npos);
  const std::string rels = book->Read("xl/worksheets/_rels/sheet1.xml.rels");
  EXPECT_NE(rels.find("<Relationship Target=\"http://a.example/?q=%22x%22&amp;y\" "
                      "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                      "relationships/hyperlink\" Id=\"rId1\" TargetMode=\"External\"/>"),
            std::string::npos);
  EXPECT_NE(rels.find("Target=\"mailto:someone@example.org\""), std::string::npos);
  EXPECT_NE(rels.find("Target=\"http://x.example/\""), std::string::npos);
  // The cell's second link is dropped: one link per cell, the first found.
  EXPECT_EQ(rels.find("y.example"), std::string::npos);
  EXPECT_NE(rels.find("Target=\"../printerSettings/printerSettings1.bin\" Type=\"http://schemas."
                      "openxmlformats.org/officeDocument/2006/relationships/printerSettings\" "
                      "Id=\"rId4\""),
            std::string::npos);
  const std::string styles = book->Read("xl/styles.xml");
  // The fill is written as RGB only. The border colour is written with the alpha byte first
  // (FF0000FF), and a left width of 1 is expected as the "thick" style.
  EXPECT_NE(styles.find("<fgColor rgb=\"FF0000\"/>"), std::string::npos);
  EXPECT_NE(styles.find("<border><left style=\"thick\"><color rgb=\"FF0000FF\"/></left><right/>"
                        "<top/><bottom/></border>"),
            std::string::npos);
  // With formatting kept, the lines' size 12 enters the font list beside the default size 10.
  EXPECT_NE(styles.find("<font><sz val=\"12\"/><name val=\"Arial\"/></font>"), std::string::npos);
  if (test::sheet::HaveOpenpyxl()) {
    EXPECT_EQ(OpenpyxlDump(out / "book.xlsx").value_or(""),
              "# Sheet1\nweb site\nmail\njump\nx  y\n");
  }
}

// The same page without kept formatting writes no hyperlinks, so the printer settings keep rId1.
// There is no red fill or border colour, and no size-12 runs in the shared strings.
TEST_F(BorderWriter, WithoutKeptFormattingThereAreNoLinks) {
  const auto book = Convert(Job(engine::FORMAT_XLSX, true), Pages(LinkedPage()));
  const std::string sheet = book->Read("xl/worksheets/sheet1.xml");
  EXPECT_EQ(sheet.find("<hyperlinks>"), std::string::npos);
  EXPECT_NE(sheet.find("r:id=\"rId1\"/></worksheet>"), std::string::npos);
  EXPECT_EQ(book->Read("xl/styles.xml").find("FF0000\""), std::string::npos);
  EXPECT_EQ(book->Read("xl/sharedStrings.xml").find("<sz val=\"12\"/>"), std::string::npos);
}

// Cells outside the grid, empty ranges and a table without rows.
TestTable DamagedTable() {
  // The grid is 2 rows by 2 columns. "zero" starts at row 0, "backwards" ends before its first
  // column, "wide" reaches column 3 and "tall" ends at row 4000000000. Only "ok" at (1,1) and
  // "fine" at (2,1) fit.
  TestTable table{{100, 120, 140}, {0, 50, 100}, {}};
  table.cells = {
      TestCell{1, 1, 1, 1, {TestLine{105, 10, {{"ok", 5, 10}}}}},
      TestCell{0, 2, 1, 2, {TestLine{105, 10, {{"zero", 55, 10}}}}},
      TestCell{2, 2, 2, 1, {TestLine{125, 10, {{"backwards", 55, 10}}}}},
      TestCell{2, 1, 2, 3, {TestLine{125, 10, {{"wide", 5, 10}}}}},
      TestCell{2, 2, 4000000000u, 2, {TestLine{125, 10, {{"tall", 55, 10}}}}},
      TestCell{2, 1, 2, 1, {TestLine{125, 10, {{"fine", 5, 10}}}}},
  };
  return table;
}

TEST_F(BorderWriter, CellsOutsideTheGridAreSkipped) {
  // A single row edge gives a table with no rows, so its one cell, "lost", has nowhere to go.
  const TestTable no_rows{{100}, {0, 50}, {TestCell{1, 1, 1, 1, {TestLine{105, 10, {{"lost", 5, 10}}}}}}};
  const auto book =
      Convert(Job(engine::FORMAT_XLSX, true),
              Pages(MakeColumnsPage({{TableItem(DamagedTable()), TableItem(no_rows)}})));
  if (test::sheet::HaveOpenpyxl()) {
    EXPECT_EQ(OpenpyxlDump(out / "book.xlsx").value_or(""), "# Sheet1\nok\nfine\n");
  }
  // None of the damaged spans survives as a merged range.
  EXPECT_EQ(book->Read("xl/worksheets/sheet1.xml").find("<mergeCells"), std::string::npos);

  // The same writer object is begun again, now for CSV, after the workbook above has ended.
  const engine::CConvertJob csv = Job(engine::FORMAT_CSV, true);
  ASSERT_TRUE(Begin(csv, 1));
  const auto page = MakeColumnsPage({{TableItem(DamagedTable()), TableItem(no_rows)}});
  ASSERT_TRUE(writer.AddPage(*page, 1));
  ASSERT_TRUE(writer.EndDocument());
  // Row 2's second position is covered by no cell: it keeps its field.
  EXPECT_EQ(Csv(csv.output_path / "sheet.csv"), u"\"ok\",,\n\"fine\",,\n,\n,\n,\n");
}

// A workbook is begun and given a page but never ended. The next BeginDocument must remove its
// package folder and leave the temporary folder empty.
TEST_F(BorderWriter, ACancelledFileIsReleasedByTheNextBegin) {
  const auto page = TotalPage();
  const engine::CConvertJob book = Job(engine::FORMAT_XLSX, false);
  ASSERT_TRUE(Begin(book, 2));
  ASSERT_TRUE(writer.AddPage(*page, 1));
  const fs::path package = writer.WorkbookWriter()->PackageFolder();
  EXPECT_TRUE(fs::exists(package));
  // The file ends here, without EndDocument.
  const engine::CConvertJob csv = Job(engine::FORMAT_CSV, false);
  ASSERT_TRUE(Begin(csv, 2));
  EXPECT_FALSE(fs::exists(package));
  EXPECT_EQ(Files(temp.path()), std::vector<std::string>{});
  // The CSV page is written into the temporary folder, not the output folder. Beginning again
  // discards it too, and no workbook file ever reaches its output path.
  ASSERT_TRUE(writer.AddPage(*page, 1));
  // The unfinished file waits in the temporary folder, not the output's.
  EXPECT_EQ(Files(csv.output_path), std::vector<std::string>{});
  EXPECT_EQ(Files(temp.path()).size(), 1u);
  ASSERT_TRUE(Begin(csv, 2));
  EXPECT_EQ(Files(temp.path()), std::vector<std::string>{});
  EXPECT_EQ(Files(csv.output_path), std::vector<std::string>{});
  EXPECT_FALSE(fs::exists(book.output_path));
}

// One-sheet CSV output goes to a single sheet.csv inside the output folder.
TEST_F(BorderWriter, CsvLinesAreSpacedAsOnThePage) {
  engine::CConvertJob job = Job(engine::FORMAT_CSV, true);
  ASSERT_TRUE(Begin(job, 1));
  auto page = TotalPage();
  ASSERT_TRUE(writer.AddPage(*page, 1));
  ASSERT_TRUE(writer.EndDocument());
  // A blank of size 12 is 3 points wide; "12" ends at 62, "000" starts at 80.
  EXPECT_EQ(Files(job.output_path), std::vector<std::string>{"sheet.csv"});
  // The blanks come from the Measure rule: 0.25 * 12 = 3 points each, and the gap from 62 to 80 is
  // 18 points. 18 / 3 = 6 spaces sit between 12 and 000. Each row ends with a comma, and the
  // trailing `,` row is the spacer after the column.
  EXPECT_EQ(Csv(job.output_path / "sheet.csv"), u"\"Total\",\n\"12      000\",\n,\n");

  // Into the same folder: the first file stays as it was, the new one
  // takes the next free name.
  job.excel.table_areas_only = true;
  ASSERT_TRUE(Begin(job, 1));
  ASSERT_TRUE(writer.AddPage(*page, 1));
  ASSERT_TRUE(writer.EndDocument());
  // An existing sheet.csv is never overwritten; the new file is named sheet(1).csv. With table
  // areas only it holds no text rows.
  EXPECT_EQ(Files(job.output_path), (std::vector<std::string>{"sheet(1).csv", "sheet.csv"}));
  EXPECT_EQ(ReadFile(job.output_path / "sheet(1).csv"), "\xEF\xBB\xBF,");
  EXPECT_EQ(Csv(job.output_path / "sheet.csv"), u"\"Total\",\n\"12      000\",\n,\n");
}

TEST_F(BorderWriter, CsvTablesHaveOneFieldPerPosition) {
  // The grid is 3 rows by 3 columns. Head spans all three columns of row 1, and the last cell
  // spans all three of row 3.
  TestTable table{{100, 120, 140, 160}, {0, 50, 100, 150}, {}};
  table.cells = {
      TestCell{1, 1, 1, 3, {TestLine{105, 10, {{"Head", 5, 20}}}}},
      TestCell{2, 1, 2, 1, {TestLine{125, 10, {{"say", 5, 10}, {"\"hi\"", 25, 10}}}}},
      TestCell{2, 2, 2, 2, {}},
      TestCell{2, 3, 2, 3, {TestLine{125, 10, {{"a&<b", 105, 10}}}}},
      // An empty first line keeps the field's opening quote.
      TestCell{3, 1, 3, 3, {TestLine{142, 5, {}}, TestLine{150, 5, {{"Straße", 5, 20}}},
                            TestLine{155, 5, {{"ä", 5, 5}}}}},
  };
  const engine::CConvertJob job = Job(engine::FORMAT_CSV, true);
  ASSERT_TRUE(Begin(job, 1));
  const auto page = MakeColumnsPage({{TableItem(table)}});
  ASSERT_TRUE(writer.AddPage(*page, 1));
  ASSERT_TRUE(writer.EndDocument());
  // There is one field per grid position plus a closing comma: "Head" then two empty fields.
  // Quotation marks inside a field are doubled; & and < stay as they are. The three-line cell
  // keeps its line breaks inside one quoted field. Two spacer rows close the output.
  EXPECT_EQ(Csv(job.output_path / "sheet.csv"),
            u"\"Head\",,,\n"
            u"\"say   \"\"hi\"\"\",,\"a&<b\",\n"
            u"\"\nStraße\nä\",,,\n"
            u",\n,\n");
}

// Per-page CSV output: each page's file waits in the temporary folder until EndDocument. Each is
// then named by its page position, PageN.csv.
TEST_F(BorderWriter, CsvPerPageFilesAreNumberedByPosition) {
  std::vector<std::unique_ptr<CTextPage>> pages;
  pages.push_back(MakeColumnsPage({{LineItem(TestLine{100, 12, {{"first", 50, 30}}})}}));
  pages.push_back(MakeColumnsPage({}));
  pages.push_back(MakeColumnsPage({{LineItem(TestLine{100, 12, {{"Grüße", 50, 30}}})}}));
  const engine::CConvertJob job = Job(engine::FORMAT_CSV, false);
  ASSERT_TRUE(Begin(job, 3));
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(writer.AddPage(*pages[i], i + 1));
  EXPECT_EQ(Files(job.output_path), std::vector<std::string>{});  // none before the end
  EXPECT_EQ(Files(temp.path()).size(), 3u);
  ASSERT_TRUE(writer.EndDocument());
  EXPECT_EQ(Files(job.output_path),
            (std::vector<std::string>{"Page1.csv", "Page2.csv", "Page3.csv"}));
  EXPECT_EQ(Csv(job.output_path / "Page1.csv"), u"\"first\",\n,\n");
  // The empty page still gets its file; with no rows it holds only a comma.
  EXPECT_EQ(Csv(job.output_path / "Page2.csv"), u",");
  EXPECT_EQ(Csv(job.output_path / "Page3.csv"), u"\"Grüße\",\n,\n");
}

}  // namespace
}  // namespace rezirezu::sheet
