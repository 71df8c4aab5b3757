// Whole conversions by table borders through the engine: a PDF with a
// ruled table, a spanning cell and a shaded cell goes through capture,
// table detection and layout into .xlsx and .csv, and openpyxl and
// LibreOffice read the results back.
#include <gtest/gtest.h>

#include "base/utf.h"
#include "fixtures/pdf_fixtures.h"
#include "fixtures/temp_dir.h"
#include "writers/sheet/sheet_convert_fixture.h"
#include "writers/sheet/sheet_files.h"

namespace rezirezu::sheet {
namespace {

namespace fs = std::filesystem;
using test::sheet::ReadFile;
using test::ShellQuoted;

// A title line above a 3 x 3 table ruled in black, 300 x 60 points: the
// top row's first two cells are one (no rule between them), and the middle
// cell is shaded blue.
void DrawRuledTable(test::PdfPage& page) {
  page.Text(60, 760, "Helvetica", 12, "Quarterly figures");
  page.Link({55, 755, 170, 775}, "https://example.com/q?a=1&b=\"2\"");
  page.Rect(160, 660, 100, 20, {.fill = test::Rgb{0.6f, 0.8f, 1.0f}, .stroke = std::nullopt});
  for (double y : {700, 680, 660, 640}) page.Line(60, y, 360, y);
  page.Line(60, 640, 60, 700);
  page.Line(160, 640, 160, 680);
  page.Line(260, 640, 260, 700);
  page.Line(360, 640, 360, 700);
  const auto cell = [&](double x, double y, const char* text) {
    page.Text(x + 5, y + 6, "Helvetica", 10, text);
  };
  cell(60, 680, "Region and units");
  cell(260, 680, "Total");
  cell(60, 660, "North");
  cell(160, 660, "120");
  cell(260, 660, "\"12.5\"");
  cell(60, 640, "Süd");
  cell(160, 640, "7");
  cell(260, 640, "3.5");
}

// The table on two pages.
fs::path RuledTablePdf(const test::TempDir& dir) {
  test::PdfBuilder builder;
  DrawRuledTable(builder.AddPage(595, 842));
  DrawRuledTable(builder.AddPage(595, 842));
  const fs::path path = dir / "ruled.pdf";
  builder.Save(path);
  return path;
}

struct BorderConvert : test::sheet::EngineConvert {
  engine::CConvertJob Job(engine::OutputFormat format, const fs::path& output) {
    engine::CConvertJob job;
    job.source_path = RuledTablePdf(dir);
    job.output_path = output;
    job.output_format = format;
    job.table_detect_method = engine::TABLE_DETECT_BORDERS;
    job.excel.one_sheet = true;
    job.excel.keep_formatting = true;
    job.pages = {1};
    job.list_number = 1;
    if (format == engine::FORMAT_CSV) fs::create_directories(output);
    return job;
  }
  test::TempDir dir;
};

// Per cell with a value, a border or a fill: "REF value border fill link";
// then the merged ranges.
std::optional<std::string> StyleDump(const fs::path& workbook) {
  const test::TempDir scratch;
  const fs::path script = scratch / "styles.py";
  std::ofstream(script) << R"(import sys
import warnings
import openpyxl
warnings.simplefilter('ignore')
sheet = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
for row in sheet.iter_rows():
    for c in row:
        border = c.border.left.style or '-'
        fill = c.fill.fgColor.rgb if c.fill.fill_type == 'solid' else '-'
        link = c.hyperlink.target if c.hyperlink else '-'
        if c.value is None and border == '-' and fill == '-':
            continue
        print(c.coordinate, repr(c.value), border, fill, link)
print('merged', sorted(str(r) for r in sheet.merged_cells.ranges))
)";
  const std::string command = std::string(test::sheet::kSystemPython) + " " +
                              ShellQuoted(script) + " " + ShellQuoted(workbook) + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return std::nullopt;
  std::string output;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  if (pclose(pipe) != 0) {
    ADD_FAILURE() << output;
    return std::nullopt;
  }
  return output;
}

TEST_F(BorderConvert, RuledTableKeepsItsMergesBordersAndFills) {
  if (!test::sheet::HaveOpenpyxl()) GTEST_SKIP() << "openpyxl is not installed";
  const fs::path output = dir / "ruled.xlsx";
  const engine::ConvertNotifyInfo report = Convert(Job(engine::FORMAT_XLSX, output));
  ASSERT_EQ(report.kind, engine::NOTIFY_DONE) << base::Utf16ToUtf8(report.reason);
  // Borders of 1 point are thick; the fill is the PDF's blue as capture
  // reads it. (openpyxl shows the covered positions of a merged range
  // without their own style.)
  EXPECT_EQ(StyleDump(output).value_or(""),
            "A1 'Quarterly figures' - - https://example.com/q?a=1&b=%222%22\n"
            "A3 'Region and units' thick - -\n"
            "C3 'Total' thick - -\n"
            "A4 'North' thick - -\n"
            "B4 120 thick 0098CBFE -\n"
            "C4 '\"12.5\"' thick - -\n"
            "A5 'S\u00fcd' thick - -\n"
            "B5 7 thick - -\n"
            "C5 3.5 thick - -\n"
            "merged ['A3:B3']\n");

  // LibreOffice reads the same cells.
  if (!fs::exists("/usr/bin/soffice")) GTEST_SKIP() << "LibreOffice is not installed";
  const test::TempDir profile;
  const std::string command = "cd " + ShellQuoted(dir.path()) +
                              " && HOME=" + ShellQuoted(profile.path()) +
                              " timeout 180 /usr/bin/soffice -env:UserInstallation=file://" +
                              profile.path().string() +
                              " --headless --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1' ruled.xlsx >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(ReadFile(dir / "ruled-Sheet1.csv"),
            "Quarterly figures,,\n,,\nRegion and units,,Total\nNorth,120,\"\"\"12.5\"\"\"\n"
            "S\u00fcd,7,3.5\n");
}

TEST_F(BorderConvert, EveryPageGetsItsOwnSheet) {
  if (!test::sheet::HaveOpenpyxl()) GTEST_SKIP() << "openpyxl is not installed";
  const fs::path output = dir / "pages.xlsx";
  engine::CConvertJob job = Job(engine::FORMAT_XLSX, output);
  job.excel.one_sheet = false;
  job.pages = {2, 1};
  const engine::ConvertNotifyInfo report = Convert(job);
  ASSERT_EQ(report.kind, engine::NOTIFY_DONE) << base::Utf16ToUtf8(report.reason);
  const std::string page =
      "Quarterly figures||\n||\nRegion and units||Total\nNorth|n:120|\"12.5\"\n"
      "S\u00fcd|n:7|n:3.5\n";
  EXPECT_EQ(test::sheet::OpenpyxlDump(output).value_or(""),
            "# Page1\n" + page + "# Page2\n" + page);
}

TEST_F(BorderConvert, RuledTableAsCsv) {
  const fs::path output = dir / "ruled";
  const engine::ConvertNotifyInfo report = Convert(Job(engine::FORMAT_CSV, output));
  ASSERT_EQ(report.kind, engine::NOTIFY_DONE) << base::Utf16ToUtf8(report.reason);
  EXPECT_EQ(base::Utf16ToUtf8(test::sheet::CsvFileText(output / "sheet.csv")),
            "\"Quarterly figures\",\n"
            ",\n"
            "\"Region and units\",,\"Total\",\n"
            "\"North\",\"120\",\"\"\"12.5\"\"\",\n"
            "\"S\u00fcd\",\"7\",\"3.5\",\n"
            ",\n"
            ",\n");
}

}  // namespace
}  // namespace rezirezu::sheet
