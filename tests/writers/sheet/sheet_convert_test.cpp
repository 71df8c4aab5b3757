// Whole conversions to .xlsx and .csv through the engine: PDFs made for the
// test go through capture and layout into the data-structure writer, and
// openpyxl and LibreOffice read the results back.
#include <gtest/gtest.h>

#include <optional>

#include "base/utf.h"
#include "engine/file_driver.h"
#include "engine/writer_protocol.h"
#include "fixtures/pdf_fixtures.h"
#include "fixtures/temp_dir.h"
#include "fixtures/test_paths.h"
#include "writers/sheet/sheet_convert_fixture.h"
#include "writers/sheet/sheet_files.h"

namespace rezirezu::sheet {
namespace {

namespace fs = std::filesystem;
using engine::CConvertJob;
using engine::ConvertNotifyInfo;
using test::sheet::OpenpyxlDump;
using test::sheet::ReadFile;
using test::ShellQuoted;

// The job is a single one with list number 1. For CSV the output path is a folder, created before
// the job is submitted, and the tests look for their CSV files inside it.
struct SheetConvert : test::sheet::EngineConvert {
  ConvertNotifyInfo Convert(const fs::path& pdf, engine::OutputFormat format, bool one_sheet,
                            std::vector<int32_t> pages, const fs::path& output) {
    CConvertJob job;
    job.source_path = pdf;
    job.output_path = output;
    job.output_format = format;
    job.excel.one_sheet = one_sheet;
    job.pages = std::move(pages);
    job.list_number = 1;
    if (format == engine::FORMAT_CSV) fs::create_directories(output);
    return EngineConvert::Convert(job);
  }

  test::TempDir dir;
};

// Every cell of a row is written at the same baseline y in 10-point Helvetica, so rows are told
// apart only by y and columns only by x.
void Row(test::PdfPage& page, double y, const std::vector<std::pair<double, std::string>>& cells) {
  for (const auto& [x, text] : cells) page.Text(x, y, "Helvetica", 10, text);
}

// A table drawn without a single rule, cells far apart, over two pages.
fs::path TablePdf(const test::TempDir& dir) {
  // Page 1 has a header and two rows 16 points apart, page 2 has one row, and page 3 holds only
  // "Notes". No rules are drawn, so any columns must come from x alone.
  test::PdfBuilder builder;
  test::PdfPage& first = builder.AddPage(595, 842);
  Row(first, 760, {{60, "Region"}, {220, "Units"}, {360, "Revenue"}});
  Row(first, 744, {{60, "North"}, {220, "120"}, {360, "-12.5"}});
  Row(first, 728, {{60, "Straße"}, {220, "+7"}, {360, "3 400"}});
  test::PdfPage& second = builder.AddPage(595, 842);
  Row(second, 760, {{60, "West"}, {220, ".5"}, {360, "\"quoted\", text"}});
  builder.AddPage(595, 842).Text(60, 760, "Helvetica", 10, "Notes");
  const fs::path path = dir / "table.pdf";
  builder.Save(path);
  return path;
}

// The data-structure writer reads the page's tables from its words and
// lines itself; the border writer takes the tables page processing finds.
TEST_F(SheetConvert, OnlyTheBorderMethodHasTablesDetectedForIt) {
  for (const engine::OutputFormat format : {engine::FORMAT_XLSX, engine::FORMAT_CSV}) {
    for (const engine::TableDetectMethod method :
         {engine::TABLE_DETECT_DATA, engine::TABLE_DETECT_BORDERS}) {
      CConvertJob job;
      job.output_format = format;
      job.table_detect_method = method;
      const std::optional<engine::WriterNeeds> needs = engine::RegisteredWriterNeeds(job);
      ASSERT_TRUE(needs.has_value()) << format << " " << method;
      // Tables are expected to be found before writing only for the borders method, in both XLSX
      // and CSV.
      EXPECT_EQ(engine::DetectTablesForJob(job, *needs), method == engine::TABLE_DETECT_BORDERS)
          << format << " " << method;
    }
  }
}

TEST_F(SheetConvert, OneSheetWorkbookHoldsTheTableCellForCell) {
  if (!test::sheet::HaveOpenpyxl()) GTEST_SKIP() << "openpyxl is not installed";
  const ConvertNotifyInfo report =
      Convert(TablePdf(dir), engine::FORMAT_XLSX, true, {1, 2}, dir / "table.xlsx");
  ASSERT_EQ(report.kind, engine::NOTIFY_DONE) << base::Utf16ToUtf8(report.reason);
  // In the dump, "n:" marks a numeric cell. "+7" becomes 7 and ".5" becomes 0.5, while "3 400" and
  // the quoted text stay strings. The empty "||" row separates page 1's rows from page 2's on the
  // single sheet.
  EXPECT_EQ(OpenpyxlDump(dir / "table.xlsx").value_or(""),
            "# Sheet1\n"
            "Region|Units|Revenue\n"
            "North|n:120|n:-12.5\n"
            "Straße|n:7|3 400\n"
            "||\n"
            "West|n:0.5|\"quoted\", text\n");
}

TEST_F(SheetConvert, PerPageWorkbookNamesSheetsByPosition) {
  if (!test::sheet::HaveOpenpyxl()) GTEST_SKIP() << "openpyxl is not installed";
  const ConvertNotifyInfo report =
      Convert(TablePdf(dir), engine::FORMAT_XLSX, false, {2, 3}, dir / "pages.xlsx");
  ASSERT_EQ(report.kind, engine::NOTIFY_DONE) << base::Utf16ToUtf8(report.reason);
  // Pages 2 and 3 become sheets Page1 and Page2, named by their place in the page list rather than
  // by PDF page number.
  EXPECT_EQ(OpenpyxlDump(dir / "pages.xlsx").value_or(""),
            "# Page1\nWest|n:0.5|\"quoted\", text\n# Page2\nNotes\n");

  // LibreOffice opens it too, with both sheets.
  if (!fs::exists("/usr/bin/soffice")) GTEST_SKIP() << "LibreOffice is not installed";
  const test::TempDir profile;
  // LibreOffice runs headless within 180 seconds, with a fresh profile used as both HOME and user
  // installation. The test expects it to write one CSV per sheet, named pages-<sheet>.csv.
  const std::string command = "cd " + ShellQuoted(dir.path()) +
                              " && HOME=" + ShellQuoted(profile.path()) +
                              " timeout 180 /usr/bin/soffice -env:UserInstallation=file://" +
                              profile.path().string() +
                              " --headless --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1' pages.xlsx >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  // Here "0.5" is read back from the numeric cell, and the text with quotes is wrapped in quotes
  // with its inner quotes doubled.
  EXPECT_EQ(ReadFile(dir / "pages-Page1.csv"), "West,0.5,\"\"\"quoted\"\", text\"\n");
  EXPECT_EQ(ReadFile(dir / "pages-Page2.csv"), "Notes\n");
}

TEST_F(SheetConvert, CsvFolderInUtf8) {
  const ConvertNotifyInfo report =
      Convert(TablePdf(dir), engine::FORMAT_CSV, false, {1, 2}, dir / "table");
  ASSERT_EQ(report.kind, engine::NOTIFY_DONE) << base::Utf16ToUtf8(report.reason);
  // Every field is quoted and each row ends with a trailing comma. "+7" and ".5" stay exactly as
  // printed, unlike the numbers in the workbook.
  EXPECT_EQ(test::sheet::CsvFileText(dir / "table" / "Page1.csv"),
            u"\"Region\",\"Units\",\"Revenue\",\n"
            u"\"North\",\"120\",\"-12.5\",\n"
            u"\"Straße\",\"+7\",\"3 400\",\n");
  EXPECT_EQ(ReadFile(dir / "table" / "Page2.csv"),
            "\xEF\xBB\xBF\"West\",\".5\",\"\"\"quoted\"\", text\",\n");
  // With one_sheet off, only per-page files are expected and no sheet.csv is written.
  EXPECT_FALSE(fs::exists(dir / "table" / "sheet.csv"));
}

// Letters of three scripts, and texts a spreadsheet would evaluate beside
// numbers that only look like formulas by their first character.
fs::path ScriptsAndFormulasPdf(const test::TempDir& dir) {
  test::PdfBuilder builder;
  // The embedded DejaVu Sans carries the accented Latin and Cyrillic words, and a separate CJK
  // font carries the Chinese.
  const std::string sans = builder.EmbedFont(test::DejaVuSansPath());
  const std::string chinese = builder.CjkFont(test::CjkScript::kSimplifiedChinese);
  test::PdfPage& page = builder.AddPage(595, 842);
  page.Text(60, 760, sans, 10, "café");
  page.Text(220, 760, sans, 10, "Жук");
  page.Text(360, 760, chinese, 10, "中文");
  // "=1+1" and "@SUM(A1)" begin as formulas do. "-5", "+3.5%", "-" and "-1e5" also begin with a
  // sign but are numbers or a lone dash.
  const std::pair<double, std::string> row[] = {
      {60, "=1+1"}, {140, "@SUM(A1)"}, {220, "-5"}, {300, "+3.5%"}, {380, "-"}, {460, "-1e5"}};
  for (const auto& [x, text] : row) page.Text(x, 744, "Helvetica", 10, text);
  const fs::path path = dir / "scripts.pdf";
  builder.Save(path);
  return path;
}

// The file opens right in a UTF-8 reader and in LibreOffice told to read
// UTF-8; a formula printed in the PDF stays text there.
TEST_F(SheetConvert, CsvKeepsEveryScriptAndRunsNoFormula) {
  for (const engine::TableDetectMethod method :
       {engine::TABLE_DETECT_DATA, engine::TABLE_DETECT_BORDERS}) {
    SCOPED_TRACE(method);
    const test::TempDir out;
    CConvertJob job;
    job.source_path = ScriptsAndFormulasPdf(dir);
    job.output_path = out / "csv";
    job.output_format = engine::FORMAT_CSV;
    job.table_detect_method = method;
    job.excel.one_sheet = true;
    job.pages = {1};
    job.list_number = 1;
    fs::create_directories(job.output_path);
    const ConvertNotifyInfo report = EngineConvert::Convert(job);
    ASSERT_EQ(report.kind, engine::NOTIFY_DONE) << base::Utf16ToUtf8(report.reason);
    const std::u16string text = test::sheet::CsvFileText(out / "csv" / "sheet.csv");
    // Border mode writes each line of text as one field.
    for (const char16_t* part : {u"café", u"Жук", u"中文", u"\"'=1+1"}) {
      EXPECT_NE(text.find(part), std::u16string::npos) << base::Utf16ToUtf8(part);
    }
    if (method == engine::TABLE_DETECT_DATA) {
      // The three words of the first row take columns 1, 3 and 5 of the six-value row below,
      // leaving 2, 4 and 6 empty. Only the "=" and "@" texts get the apostrophe.
      EXPECT_EQ(text,
                u"\"café\",,\"Жук\",,\"中文\",,\n"
                u"\"'=1+1\",\"'@SUM(A1)\",\"-5\",\"+3.5%\",\"-\",\"-1e5\",\n");
    }
    // The LibreOffice round trip runs only in data mode, and only when both LibreOffice and
    // openpyxl are present.
    if (method != engine::TABLE_DETECT_DATA || !fs::exists("/usr/bin/soffice") ||
        !test::sheet::HaveOpenpyxl()) {
      continue;
    }
    const test::TempDir profile;
    const std::string command =
        "cd " + ShellQuoted(out / "csv") + " && HOME=" + ShellQuoted(profile.path()) +
        " timeout 180 /usr/bin/soffice -env:UserInstallation=file://" + profile.path().string() +
        " --headless --infilter='CSV:44,34,76' --convert-to xlsx sheet.csv >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string book = OpenpyxlDump(out / "csv" / "sheet.xlsx").value_or("");
    EXPECT_NE(book.find("café||Жук||中文"), std::string::npos) << book;
    // Read back by LibreOffice, the apostrophe texts stay strings and "-" stays text. "-5",
    // "+3.5%" and "-1e5" become the numbers -5, 0.035 and -100000.
    EXPECT_NE(book.find("'=1+1|'@SUM(A1)|n:-5|n:0.035|-|n:-100000"), std::string::npos) << book;
  }
}

}  // namespace
}  // namespace rezirezu::sheet
