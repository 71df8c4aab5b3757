// Whole conversions to .xlsx and .csv through the engine: PDFs made for the
// test go through capture and layout into the data-structure writer, and
// openpyxl and LibreOffice read the results back.
#include <gtest/gtest.h>

#include <optional>

#include "base/code_page.h"
#include "base/utf.h"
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
using test::sheet::ShellQuoted;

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

void Row(test::PdfPage& page, double y, const std::vector<std::pair<double, std::string>>& cells) {
  for (const auto& [x, text] : cells) page.Text(x, y, "Helvetica", 10, text);
}

// A table drawn without a single rule, cells far apart, over two pages.
fs::path TablePdf(const test::TempDir& dir) {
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

// The data-structure writer reads earlier pages' words when the document
// ends, so page processing must keep them; the border writer is done with
// each page when it returns, so keeping them would only cost memory.
TEST_F(SheetConvert, OnlyTheDataStructureWriterKeepsPages) {
  struct Case {
    engine::OutputFormat format;
    engine::TableDetectMethod method;
    bool keeps;
  };
  for (const Case& c : {Case{engine::FORMAT_XLSX, engine::TABLE_DETECT_DATA, true},
                        Case{engine::FORMAT_CSV, engine::TABLE_DETECT_DATA, true},
                        Case{engine::FORMAT_XLSX, engine::TABLE_DETECT_BORDERS, false},
                        Case{engine::FORMAT_CSV, engine::TABLE_DETECT_BORDERS, false}}) {
    CConvertJob job;
    job.output_format = c.format;
    job.table_detect_method = c.method;
    const std::optional<engine::WriterNeeds> needs = engine::RegisteredWriterNeeds(job);
    ASSERT_TRUE(needs.has_value()) << c.format << " " << c.method;
    EXPECT_EQ(needs->keeps_all_pages, c.keeps) << c.format << " " << c.method;
  }
}

TEST_F(SheetConvert, OneSheetWorkbookHoldsTheTableCellForCell) {
  if (!test::sheet::HaveOpenpyxl()) GTEST_SKIP() << "openpyxl is not installed";
  const ConvertNotifyInfo report =
      Convert(TablePdf(dir), engine::FORMAT_XLSX, true, {1, 2}, dir / "table.xlsx");
  ASSERT_EQ(report.kind, engine::NOTIFY_DONE) << base::Utf16ToUtf8(report.reason);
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
  EXPECT_EQ(OpenpyxlDump(dir / "pages.xlsx").value_or(""),
            "# Page1\nWest|n:0.5|\"quoted\", text\n# Page2\nNotes\n");

  // LibreOffice opens it too, with both sheets.
  if (!fs::exists("/usr/bin/soffice")) GTEST_SKIP() << "LibreOffice is not installed";
  const test::TempDir profile;
  const std::string command = "cd " + ShellQuoted(dir.path()) +
                              " && HOME=" + ShellQuoted(profile.path()) +
                              " timeout 180 /usr/bin/soffice -env:UserInstallation=file://" +
                              profile.path().string() +
                              " --headless --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1' pages.xlsx >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(ReadFile(dir / "pages-Page1.csv"), "West,0.5,\"\"\"quoted\"\", text\"\n");
  EXPECT_EQ(ReadFile(dir / "pages-Page2.csv"), "Notes\n");
}

TEST_F(SheetConvert, CsvFolderInTheChineseCodePage) {
  const ConvertNotifyInfo report =
      Convert(TablePdf(dir), engine::FORMAT_CSV, false, {1, 2}, dir / "table");
  ASSERT_EQ(report.kind, engine::NOTIFY_DONE) << base::Utf16ToUtf8(report.reason);
  const std::string first = ReadFile(dir / "table" / "Page1.csv");
  EXPECT_EQ(base::DecodeCharset(first, base::kChineseCharset),
            u"\"Region\",\"Units\",\"Revenue\",\n"
            u"\"North\",\"120\",\"-12.5\",\n"
            u"\"Straße\",\"+7\",\"3 400\",\n");
  EXPECT_NE(first.find("Stra\x81\x30\x89\x38" "e"), std::string::npos);  // ß in GB18030
  EXPECT_EQ(ReadFile(dir / "table" / "Page2.csv"), "\"West\",\".5\",\"\"\"quoted\"\", text\",\n");
  EXPECT_FALSE(fs::exists(dir / "table" / "sheet.csv"));
}

}  // namespace
}  // namespace rezirezu::sheet
