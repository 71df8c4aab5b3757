// The data-structure writer driven as the engine drives it, on pages built
// in code: when sheets are written, what a job leaves, and what the next
// one starts with.
#include <gtest/gtest.h>

#include "base/utf.h"
#include "fixtures/temp_dir.h"
#include "fixtures/test_paths.h"
#include "writers/sheet/data_sheet_writer.h"
#include "writers/sheet/sheet_files.h"
#include "writers/sheet/sheet_page_builder.h"
#include "pipeline/reason.h"

namespace rezirezu::sheet {
namespace {

namespace fs = std::filesystem;
using test::sheet::MakePage;
using test::sheet::CsvFileText;
using test::sheet::TestLine;

// Measures text without fonts: the width is a quarter of the size per UTF-16 unit and the height
// is the size, and it always succeeds. For example, "row1" at size 12 is 4 × 0.25 × 12 = 12 wide
// and 12 high.
nsPDFData::MeasureTextProc Measure() {
  return [](const std::u16string& text, const std::u16string&, float size, bool, bool,
            float* width, float* height) {
    *width = 0.25f * size * static_cast<float>(text.size());
    *height = size;
    return true;
  };
}

// A page holding one row "<label> <n>" in two cells.
std::unique_ptr<nsPDFData::CTextPage> RowPage(const std::string& label, int n) {
  // Both cells sit on the one TestLine, so they belong to the same row and are written as two
  // columns of it.
  return MakePage({TestLine{100, 12, {{label, 50, 40}, {std::to_string(n), 300, 20}}}});
}

// Each test gets a fresh writer and two temporary folders: temp is handed to the writer as its
// working folder, and out receives the outputs.
struct WriterFixture : ::testing::Test {
  engine::CConvertJob Job(engine::OutputFormat format, bool one_sheet) {
    engine::CConvertJob job;
    job.output_format = format;
    job.excel.one_sheet = one_sheet;
    // A CSV output is a folder of files and must exist before Begin, while an XLSX output is a
    // single workbook file.
    job.output_path = format == engine::FORMAT_CSV ? out / "csv" : out / "book.xlsx";
    if (format == engine::FORMAT_CSV) fs::create_directory(job.output_path);
    return job;
  }
  // The data folder defaults to the source tree; passing a folder without templates makes Begin
  // fail.
  bool Begin(const engine::CConvertJob& job, int pages, fs::path data = test::SourceDir()) {
    return writer.BeginDocument(
        engine::WriterBeginInfo{job, pages, temp.path(), std::move(data), Measure()});
  }
  // Adds the pages at positions 1.. in order.
  void AddPages(std::vector<std::unique_ptr<nsPDFData::CTextPage>>& pages, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      // Positions are 1-based. Because of ASSERT_TRUE, a failing AddPage returns only from this
      // helper, and the test goes on.
      ASSERT_TRUE(writer.AddPage(*pages[i], static_cast<int>(i + 1)));
    }
  }
  std::vector<std::string> Files(const fs::path& folder) {
    std::vector<std::string> names;
    // The names are sorted because directory_iterator gives no set order.
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  test::TempDir temp;
  test::TempDir out;
  CDataSheetWriter writer;
  // Three ready pages, "row1 1" to "row3 3", for the tests that keep pages alive.
  std::vector<std::unique_ptr<nsPDFData::CTextPage>> pages = [] {
    std::vector<std::unique_ptr<nsPDFData::CTextPage>> made;
    for (int i = 1; i <= 3; ++i) made.push_back(RowPage("row" + std::to_string(i), i));
    return made;
  }();
};

TEST_F(WriterFixture, OneSheetIsWrittenAtTheLastPage) {
  const engine::CConvertJob job = Job(engine::FORMAT_CSV, true);
  ASSERT_TRUE(Begin(job, 3));
  AddPages(pages, 2);
  // In one-sheet mode nothing is written before the page at the last position (3 of 3) arrives.
  EXPECT_TRUE(Files(job.output_path).empty());
  ASSERT_TRUE(writer.AddPage(*pages[2], 3));
  EXPECT_EQ(Files(job.output_path), std::vector<std::string>{"sheet.csv"});
  ASSERT_TRUE(writer.EndDocument());
  // The pages are stacked on one sheet with an empty row ",," between them, and no empty row after
  // the last one.
  EXPECT_EQ(CsvFileText(job.output_path / "sheet.csv"),
            u"\"row1\",\"1\",\n,,\n\"row2\",\"2\",\n,,\n\"row3\",\"3\",\n");
  // A CSV job makes no package folder.
  EXPECT_FALSE(fs::exists(temp / "TempCreateDir"));
}

TEST_F(WriterFixture, PerPageFilesAreNamedByPosition) {
  const engine::CConvertJob job = Job(engine::FORMAT_CSV, false);
  ASSERT_TRUE(Begin(job, 3));
  AddPages(pages, 3);
  ASSERT_TRUE(writer.EndDocument());
  // Each per-page file is named by the page's position and holds only that page's rows.
  EXPECT_EQ(Files(job.output_path), (std::vector<std::string>{"Page1.csv", "Page2.csv", "Page3.csv"}));
  EXPECT_EQ(CsvFileText(job.output_path / "Page3.csv"), u"\"row3\",\"3\",\n");
}

TEST_F(WriterFixture, AMissingLastPageStillGivesTheSheet) {
  // The last selected page could not be loaded: the engine never adds it.
  const engine::CConvertJob job = Job(engine::FORMAT_CSV, true);
  ASSERT_TRUE(Begin(job, 3));
  AddPages(pages, 2);
  // Ending the document writes the sheet from the pages that did arrive, with no empty row after
  // page 2.
  ASSERT_TRUE(writer.EndDocument());
  EXPECT_EQ(CsvFileText(job.output_path / "sheet.csv"), u"\"row1\",\"1\",\n,,\n\"row2\",\"2\",\n");
}

TEST_F(WriterFixture, WorkbooksOfBothModes) {
  if (!test::sheet::HaveOpenpyxl()) GTEST_SKIP() << "openpyxl is not installed";
  engine::CConvertJob job = Job(engine::FORMAT_XLSX, false);
  ASSERT_TRUE(Begin(job, 3));
  AddPages(pages, 3);
  ASSERT_TRUE(writer.EndDocument());
  // The writer's working package folder is gone once the workbook is finished.
  EXPECT_FALSE(fs::exists(writer.PackageFolder()));
  EXPECT_EQ(test::sheet::OpenpyxlDump(job.output_path).value_or(""),
            "# Page1\nrow1|n:1\n# Page2\nrow2|n:2\n# Page3\nrow3|n:3\n");

  // The same writer is used again for a second job. It gets its own file name so it does not
  // overwrite the first workbook.
  job = Job(engine::FORMAT_XLSX, true);
  job.output_path = out / "stacked.xlsx";
  ASSERT_TRUE(Begin(job, 3));
  AddPages(pages, 3);
  ASSERT_TRUE(writer.EndDocument());
  EXPECT_EQ(test::sheet::OpenpyxlDump(job.output_path).value_or(""),
            "# Sheet1\nrow1|n:1\n|\nrow2|n:2\n|\nrow3|n:3\n");
  test::sheet::UnpackedWorkbook book(job.output_path);
  ASSERT_TRUE(book.ok());
  // Every listed part must exist in the package and parse as XML.
  for (const char* part : {"[Content_Types].xml", "_rels/.rels", "docProps/app.xml",
                           "docProps/core.xml", "xl/workbook.xml", "xl/_rels/workbook.xml.rels",
                           "xl/styles.xml", "xl/sharedStrings.xml", "xl/theme/theme1.xml",
                           "xl/worksheets/sheet1.xml", "xl/worksheets/_rels/sheet1.xml.rels"}) {
    book.Parse(part);
  }
  EXPECT_TRUE(fs::exists(book / "xl/printerSettings/printerSettings1.bin"));
  // One-sheet mode leaves exactly one worksheet.
  EXPECT_FALSE(fs::exists(book / "xl/worksheets/sheet2.xml"));
}

// No page is read once its AddPage returned: the engine frees each page
// before the next, and the document's one sheet is still whole.
TEST_F(WriterFixture, PagesAreDoneWithWhenAdded) {
  for (const engine::OutputFormat format : {engine::FORMAT_XLSX, engine::FORMAT_CSV}) {
    for (const bool one_sheet : {true, false}) {
      SCOPED_TRACE(std::to_string(format) + (one_sheet ? " one sheet" : " per page"));
      const test::TempDir place;
      engine::CConvertJob job = Job(format, one_sheet);
      // Each mode writes under its own temporary folder so that the four runs never share output
      // files.
      job.output_path = format == engine::FORMAT_CSV ? place / "csv" : place / "book.xlsx";
      if (format == engine::FORMAT_CSV) fs::create_directory(job.output_path);
      ASSERT_TRUE(Begin(job, 3));
      for (int i = 1; i <= 3; ++i) {
        auto page = RowPage("row" + std::to_string(i), i);
        ASSERT_TRUE(writer.AddPage(*page, i));
        // Right after AddPage, no piece of the page is still held, so the engine can free the
        // page.
        EXPECT_TRUE(writer.Options().pieces.empty());
      }
      ASSERT_TRUE(writer.EndDocument())
          << base::Utf16ToUtf8(pipeline::ReasonSentence(writer.FailureReason()));
      if (format == engine::FORMAT_CSV) {
        const std::u16string last =
            CsvFileText(job.output_path / (one_sheet ? "sheet.csv" : "Page3.csv"));
        EXPECT_NE(last.find(u"\"row3\",\"3\","), std::u16string::npos);
      } else if (test::sheet::HaveOpenpyxl()) {
        EXPECT_EQ(test::sheet::OpenpyxlDump(job.output_path).value_or(""),
                  one_sheet ? "# Sheet1\nrow1|n:1\n|\nrow2|n:2\n|\nrow3|n:3\n"
                            : "# Page1\nrow1|n:1\n# Page2\nrow2|n:2\n# Page3\nrow3|n:3\n");
      }
    }
  }
}

TEST_F(WriterFixture, ALeftoverJobDoesNotReachTheNext) {
  // A cancelled job: begin and pages, never the end.
  ASSERT_TRUE(Begin(Job(engine::FORMAT_XLSX, true), 3));
  AddPages(pages, 2);
  // The unfinished job leaves tables and kept cells from its two pages in the writer's options.
  EXPECT_FALSE(writer.Options().tables.empty());
  EXPECT_FALSE(writer.Options().kept_cells.empty());

  // Its pages go away with the cancelled document; the next job begins.
  pages.clear();
  const engine::CConvertJob job = Job(engine::FORMAT_XLSX, false);
  ASSERT_TRUE(Begin(job, 1));
  // Begin clears what the cancelled job left: its tables, its kept cells and its sheets.
  EXPECT_TRUE(writer.Options().tables.empty());
  EXPECT_TRUE(writer.Options().kept_cells.empty());
  EXPECT_TRUE(writer.Sheets().empty());
  auto page = RowPage("fresh", 7);
  ASSERT_TRUE(writer.AddPage(*page, 1));
  ASSERT_TRUE(writer.EndDocument());
  test::sheet::UnpackedWorkbook book(job.output_path);
  ASSERT_TRUE(book.ok());
  // The shared-string count covers only the fresh page, not the two pages of the cancelled job.
  EXPECT_NE(book.Read("xl/sharedStrings.xml").find("count=\"2\""), std::string::npos);
  EXPECT_FALSE(fs::exists(book / "xl/worksheets/sheet2.xml"));
}

TEST_F(WriterFixture, BadSetUpsFailWithAReason) {
  // No templates where the program's data should be.
  EXPECT_FALSE(Begin(Job(engine::FORMAT_XLSX, true), 1, out.path()));
  EXPECT_NE(pipeline::ReasonSentence(writer.FailureReason()).find(u"template"),
            std::u16string::npos);
  EXPECT_FALSE(fs::exists(out / "book.xlsx"));

  engine::CConvertJob csv = Job(engine::FORMAT_CSV, true);
  csv.output_path = out / "missing";
  // A CSV output folder that does not exist is refused at Begin.
  EXPECT_FALSE(Begin(csv, 1));
  EXPECT_NE(pipeline::ReasonSentence(writer.FailureReason()).find(u"does not exist"),
            std::u16string::npos);

  // No page reached a per-page workbook: no sheet, no file, a reason.
  engine::CConvertJob no_pages = Job(engine::FORMAT_XLSX, false);
  ASSERT_TRUE(Begin(no_pages, 2));
  // Per-page mode with no pages added gives no sheet, so EndDocument fails and writes no file.
  EXPECT_FALSE(writer.EndDocument());
  EXPECT_NE(pipeline::ReasonSentence(writer.FailureReason()).find(u"no sheet"),
            std::u16string::npos);
  EXPECT_FALSE(fs::exists(no_pages.output_path));

  // An output that cannot be written: nothing under the final name.
  engine::CConvertJob blocked = Job(engine::FORMAT_XLSX, true);
  blocked.output_path = out / "no-such-folder" / "book.xlsx";
  // Begin accepts an output whose parent folder is missing. The failure shows only at EndDocument,
  // and no file appears under the final name.
  ASSERT_TRUE(Begin(blocked, 1));
  ASSERT_TRUE(writer.AddPage(*pages[0], 1));
  EXPECT_FALSE(writer.EndDocument());
  EXPECT_NE(pipeline::ReasonSentence(writer.FailureReason()).find(u"folder does not exist"),
            std::u16string::npos);
  EXPECT_FALSE(fs::exists(blocked.output_path));
}

}  // namespace
}  // namespace rezirezu::sheet
