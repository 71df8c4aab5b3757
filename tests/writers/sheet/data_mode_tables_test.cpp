// Tables of made-up reports through the whole engine to .xlsx and .csv in
// the data-structure mode, every cell checked as openpyxl reads the
// workbook and as the CSV file holds it: headers over their own data, words
// apart but never split, ruled tables whole, and text beside a table kept
// out of its columns.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/utf.h"
#include "fixtures/office_round_trip.h"
#include "fixtures/pdf_fixtures.h"
#include "fixtures/temp_dir.h"
#include "writers/sheet/sheet_convert_fixture.h"
#include "writers/sheet/sheet_files.h"

namespace rezirezu::sheet {
namespace {

namespace fs = std::filesystem;
using test::PdfPage;

// Widths in points of Helvetica glyphs at size 10, from its standard metrics of 556 and 278
// thousandths of the size; RightAligned adds them up to find where a text must start.
constexpr double kDigit = 5.56;  // a Helvetica digit at 10 points
constexpr double kPoint = 2.78;  // a full stop or comma

// A text set right-aligned on `right`, in 10-point Helvetica made only of
// digits, points and commas.
void RightAligned(PdfPage& page, double right, double y, const std::string& number) {
  double width = 0;
  // Every character other than '.' or ',' counts as a digit, so "1,234.50" is 6 × 5.56 + 2 × 2.78
  // = 38.92 points wide and, right-aligned on 420, starts at 381.08.
  for (char c : number) width += (c == '.' || c == ',') ? kPoint : kDigit;
  page.Text(right - width, y, "Helvetica", 10, number);
}

// "2023-11-06" is 51.14 points wide and "186" 16.68: in the tight
// Date/Region/Delta/Rating tables the region and the rating start 1.2
// points after them.
constexpr double kTightRegion = 60 + 51.14 + 1.2;
// Delta values are right-aligned on 290, so the rating starts at 291.2, 1.2 points after them;
// kTightRegion is 60 + 51.14 + 1.2 = 112.34, 1.2 points after a date set at 60.
constexpr double kTightRating = 290 + 1.2;

// Three rows of such a table under its headers, each header set where the
// caller puts it.
void TightTable(PdfPage& page, const double (&header_x)[4], const char* const (&rows)[3][4]) {
  // Headers share baseline 760; body rows follow at 746, 732 and 718, 14 points lower each, with
  // the date at 60, the region at kTightRegion, the delta right-aligned on 290 and the rating at
  // kTightRating, wherever the caller puts the headers.
  const char* headers[] = {"Date", "Region", "Delta", "Rating"};
  for (int c = 0; c < 4; ++c) page.Text(header_x[c], 760, "Helvetica", 10, headers[c]);
  for (int r = 0; r < 3; ++r) {
    const double y = 746 - 14 * r;
    page.Text(60, y, "Helvetica", 10, rows[r][0]);
    page.Text(kTightRegion, y, "Helvetica", 10, rows[r][1]);
    RightAligned(page, 290, y, rows[r][2]);
    page.Text(kTightRating, y, "Helvetica", 10, rows[r][3]);
  }
}

// In the workbook text '|' parts the cells of a row, 'n:' marks a cell openpyxl reads as a number
// and a backslash followed by n stands for a line break inside a cell; in the CSV text every
// non-empty field is quoted and each line ends with a comma.
struct Case {
  const char* name;
  std::function<void(test::PdfBuilder&)> draw;
  const char* workbook;  // openpyxl's reading
  const char* csv;
  // Only cases that set this are also checked by converting the workbook with LibreOffice; its CSV
  // has no trailing comma and leaves numbers unquoted.
  const char* office = nullptr;  // LibreOffice's reading, as CSV; null: not asked
};

// Fixture that runs the whole engine through the EngineConvert base and compares its output with
// up to three readers.
struct DataModeTables : test::sheet::EngineConvert {
  // Converts the page to a one-sheet workbook and a CSV folder; returns
  // openpyxl's reading and the CSV text.
  std::pair<std::string, std::string> Convert(const std::function<void(test::PdfBuilder&)>& draw,
                                              std::string* office = nullptr) {
    // A fresh temporary folder for each call keeps one case's files from being read by the next.
    const test::TempDir dir;
    const fs::path pdf = dir / "page.pdf";
    test::PdfBuilder builder;
    draw(builder);
    builder.Save(pdf);
    std::string workbook;
    std::string csv;
    // The same PDF is converted twice, to .xlsx and to .csv; for CSV the output path is a folder
    // that must exist before the job runs, and the sheet is read back from sheet.csv inside it.
    for (const engine::OutputFormat format : {engine::FORMAT_XLSX, engine::FORMAT_CSV}) {
      engine::CConvertJob job;
      job.source_path = pdf;
      job.output_format = format;
      job.output_path = format == engine::FORMAT_XLSX ? dir / "page.xlsx" : dir / "csv";
      if (format == engine::FORMAT_CSV) fs::create_directories(job.output_path);
      // One sheet from page 1 only, which is why every expected workbook reading holds just "#
      // Sheet1".
      job.excel.one_sheet = true;
      job.pages = {1};
      job.list_number = 1;
      // Qualified because this struct's own Convert, with another signature, hides the base
      // class's name.
      const engine::ConvertNotifyInfo report = EngineConvert::Convert(job);
      EXPECT_EQ(report.kind, engine::NOTIFY_DONE) << base::Utf16ToUtf8(report.reason);
    }
    // Without openpyxl the workbook reading stays empty and ExpectReadings skips its comparison; a
    // failed dump gives "" through value_or, which then differs from any expected reading, and the
    // workbook must also open without warnings as that helper judges them.
    if (test::sheet::HaveOpenpyxl()) {
      workbook = test::sheet::OpenpyxlDump(dir / "page.xlsx").value_or("");
      EXPECT_TRUE(test::sheet::OpenpyxlOpensWithoutWarnings(dir / "page.xlsx"));
    }
    // LibreOffice runs only when the caller passes a place for its reading and an installation is
    // found; when its conversion fails the reading stays empty, so the later comparison fails
    // along with the ok() check.
    if (office != nullptr && test::HaveOffice()) {
      // LibreOffice's own reading of the workbook, as CSV.
      const test::OfficeConversion converted =
          test::ConvertWithOffice(dir / "page.xlsx", "csv:Text - txt - csv (StarCalc):44,34,76,1");
      EXPECT_TRUE(converted.ok()) << converted.error;
      if (converted.ok()) *office = test::sheet::ReadFile(converted.path);
    }
    // The CSV text is read whatever readers are installed, so every case checks its CSV.
    csv = base::Utf16ToUtf8(test::sheet::CsvFileText(dir / "csv" / "sheet.csv"));
    return {workbook, csv};
  }

  // Converts each case's page and checks every reading it asks for.
  template <std::size_t N>
  void ExpectReadings(const Case (&cases)[N]) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      std::string office;
      // A pointer is passed only for cases with an expected LibreOffice reading, so LibreOffice is
      // not started for the others.
      const auto [workbook, csv] = Convert(c.draw, c.office != nullptr ? &office : nullptr);
      if (test::sheet::HaveOpenpyxl()) {
        EXPECT_EQ(workbook, c.workbook);
      }
      EXPECT_EQ(csv, c.csv);
      if (c.office != nullptr && test::HaveOffice()) {
        EXPECT_EQ(office, c.office);
      }
    }
  }
};

// Lines of a ruled grid: horizontal rules at `ys` from xs.front() to
// xs.back(), vertical ones at `xs` from ys.front() to ys.back(), except
// the vertical pieces listed in `gaps` as (x index, between ys[k] and
// ys[k + 1]).
void RuledGrid(PdfPage& page, const std::vector<double>& xs, const std::vector<double>& ys,
               const std::vector<std::pair<std::size_t, std::size_t>>& gaps = {}) {
  // Each horizontal rule runs the full width, but each vertical is drawn as one segment per row so
  // that single segments can be left out; all lines are 0.8 points wide.
  for (double y : ys) page.Line(xs.front(), y, xs.back(), y, {.line_width = 0.8});
  for (std::size_t i = 0; i < xs.size(); ++i) {
    for (std::size_t k = 0; k + 1 < ys.size(); ++k) {
      // A pair (i, k) leaves out the vertical at xs[i] between ys[k] and ys[k + 1]: with xs {50,
      // 150, 250, 350} and ys starting 700, 680, the pair {2, 0} removes x 250 from 700 to 680.
      const bool gap = std::find(gaps.begin(), gaps.end(), std::make_pair(i, k)) != gaps.end();
      if (!gap) page.Line(xs[i], ys[k], xs[i], ys[k + 1], {.line_width = 0.8});
    }
  }
}

// The vote table the ruled-grid cases draw: a header and five rows of a
// name and four right-aligned numbers, rows 16 points apart from the
// header's baseline at 700. Its rules, where drawn, run at 712 - 16 k and
// its column edges are kVoteColumns.
const std::vector<double> kVoteColumns = {50, 140, 200, 260, 320, 390};
// Seven rules bound six rows: the header from 712 to 696 and five body rows of 16 points each,
// down to 616.
const std::vector<double> kVoteRows = {712, 696, 680, 664, 648, 632, 616};
void VoteTable(PdfPage& page) {
  // Header labels share baseline 700, 4 points above the header's lower rule at 696; country names
  // start at 60, 10 points inside the left edge at 50.
  page.Text(60, 700, "Helvetica", 10, "Country");
  const double header_x[] = {165, 225, 285, 345};
  const char* headers[] = {"Yes", "No", "Blank", "Votes"};
  for (int c = 0; c < 4; ++c) page.Text(header_x[c], 700, "Helvetica", 10, headers[c]);
  const char* rows[][5] = {{"Austria", "86.2", "13.8", "0", "3,375"},
                           {"Belgium", "71.5", "27.1", "1.4", "812"},
                           {"Chile", "64.0", "30.2", "5.8", "1,096"},
                           {"Denmark", "90.3", "9.7", "0", "455"},
                           {"Estonia", "55.9", "41.0", "3.1", "2,210"}};
  // Each right edge lies 10 points left of the next column edge in kVoteColumns (200, 260, 320,
  // 390).
  const double right[] = {190, 250, 310, 380};
  for (int r = 0; r < 5; ++r) {
    // Body baselines 684, 668, 652, 636 and 620, each 4 points above its row's lower rule in
    // kVoteRows.
    const double y = 684 - 16 * r;
    page.Text(60, y, "Helvetica", 10, rows[r][0]);
    for (int c = 0; c < 4; ++c) RightAligned(page, right[c], y, rows[r][c + 1]);
  }
}

// openpyxl's reading and the CSV text of the vote table alone.
constexpr char kVoteWorkbook[] =
    "# Sheet1\nCountry|Yes|No|Blank|Votes\nAustria|n:86.2|n:13.8|n:0|3,375\n"
    "Belgium|n:71.5|n:27.1|n:1.4|n:812\nChile|n:64.0|n:30.2|n:5.8|1,096\n"
    "Denmark|n:90.3|n:9.7|n:0|n:455\nEstonia|n:55.9|n:41.0|n:3.1|2,210\n";
// The CSV keeps each value as printed, "64.0", "0" and thousands separators included, while the
// workbook reading above shows "3,375" without 'n:': a value with a comma stays text.
constexpr char kVoteCsv[] =
    "\"Country\",\"Yes\",\"No\",\"Blank\",\"Votes\",\n"
    "\"Austria\",\"86.2\",\"13.8\",\"0\",\"3,375\",\n"
    "\"Belgium\",\"71.5\",\"27.1\",\"1.4\",\"812\",\n"
    "\"Chile\",\"64.0\",\"30.2\",\"5.8\",\"1,096\",\n"
    "\"Denmark\",\"90.3\",\"9.7\",\"0\",\"455\",\n"
    "\"Estonia\",\"55.9\",\"41.0\",\"3.1\",\"2,210\",\n";

// A report page: a frame around twelve lines of text and, to their right,
// a ruled table whose right rule stands at 540; the frame's right side is
// at `frame_right`.
void DrawFramedReport(test::PdfBuilder& b, double frame_right) {
  // An A4 page in points; the frame runs from x 30 to frame_right and from y 580 to 800, so with a
  // frame_right of 540 its right side lies on the table's right rule.
  PdfPage& p = b.AddPage(595, 842);
  p.Rect(30, 580, frame_right - 30, 220, {.line_width = 1});
  // Four ruled rows of 16 points between y 740 and 676, in columns 320-420, 420-480 and 480-540;
  // each cell's text sits at 728 - 16 r, 4 points above its row's lower rule.
  RuledGrid(p, {320, 420, 480, 540}, {740, 724, 708, 692, 676});
  const char* cells[][3] = {{"Item", "2022", "2023"}, {"Roads", "1.2", "1.5"},
                            {"Parks", "0.4", "0.5"}, {"Total", "1.6", "2.0"}};
  for (int r = 0; r < 4; ++r) {
    p.Text(325, 728 - 16 * r, "Helvetica", 10, cells[r][0]);
    p.Text(425, 728 - 16 * r, "Helvetica", 10, cells[r][1]);
    p.Text(485, 728 - 16 * r, "Helvetica", 10, cells[r][2]);
  }
  for (int i = 0; i < 12; ++i) {
    p.Text(50, 760 - 12 * i, "Times-Roman", 10, "Report text, line " + std::to_string(i + 1));
  }
}

// Its reading: the table whole, the text beside it a line per row.
constexpr const char* kFramedReportWorkbook =
    "# Sheet1\nReport text, line 1||\nReport text, line 2||\nItem|n:2022|n:2023\n"
    "Roads|n:1.2|n:1.5\nParks|n:0.4|n:0.5\nTotal|n:1.6|n:2.0\nReport text, line 3||\n"
    "Report text, line 4||\nReport text, line 5||\nReport text, line 6||\n"
    "Report text, line 7||\nReport text, line 8||\nReport text, line 9||\n"
    "Report text, line 10||\nReport text, line 11||\nReport text, line 12||\n";
// Lines of the text column fill only the first of the three columns, leaving two empty fields
// before the closing comma.
constexpr const char* kFramedReportCsv =
    "\"Report text, line 1\",,,\n\"Report text, line 2\",,,\n\"Item\",\"2022\",\"2023\",\n"
    "\"Roads\",\"1.2\",\"1.5\",\n\"Parks\",\"0.4\",\"0.5\",\n\"Total\",\"1.6\",\"2.0\",\n"
    "\"Report text, line 3\",,,\n\"Report text, line 4\",,,\n\"Report text, line 5\",,,\n"
    "\"Report text, line 6\",,,\n\"Report text, line 7\",,,\n\"Report text, line 8\",,,\n"
    "\"Report text, line 9\",,,\n\"Report text, line 10\",,,\n\"Report text, line 11\",,,\n"
    "\"Report text, line 12\",,,\n";

// Schools over pairs of sub-rows (Elementary, Secondary), the first
// school's label over two lines, its second beside the second sub-row.
void SubRowSchools(PdfPage& p, const char* first_line, const char* second_line) {
  // Headers on 780 and sub-rows on 766, 752, 738 and 724; the label's two parts stand on the first
  // two sub-rows, beside Elementary and Secondary.
  p.Text(60, 780, "Helvetica", 10, "Schools");
  p.Text(200, 780, "Helvetica", 10, "Level");
  p.Text(300, 780, "Helvetica", 10, "Pupils");
  const char* rows[][3] = {{first_line, "Elementary", "32,762"},
                           {second_line, "Secondary", "12,849"},
                           {"Private schools", "Elementary", "4,719"},
                           {"", "Secondary", "1,213"}};
  for (int r = 0; r < 4; ++r) {
    const double y = 766 - 14 * r;
    // An empty label draws nothing, which leaves the fourth sub-row without a label.
    if (*rows[r][0] != '\0') p.Text(60, y, "Helvetica", 10, rows[r][0]);
    p.Text(200, y, "Helvetica", 10, rows[r][1]);
    // Pupil counts are right-aligned on 330; having commas, they stay text in the workbook
    // reading.
    RightAligned(p, 330, y, rows[r][2]);
  }
}

// Each case draws one page and gives how openpyxl, the CSV file and, for some, LibreOffice must
// read it.
TEST_F(DataModeTables, EveryCellInItsPlace) {
  const Case cases[] = {
      {"a ledger without a header row",
       [](test::PdfBuilder& b) {
         PdfPage& p = b.AddPage(595, 842);
         const char* items[] = {"Rent", "Power", "Phone", "Sales", "Refund", "Interest"};
         const char* sums[] = {"120", "75", "8", "300", "15", "4"};
         for (int r = 0; r < 6; ++r) {
           p.Text(60, 760 - 14 * r, "Helvetica", 10, items[r]);
           // Debits at x 200 on the first three rows and credits at 300 on the last three never
           // share a row, yet the expected reading keeps them apart in columns 2 and 3.
           p.Text(r < 3 ? 200 : 300, 760 - 14 * r, "Helvetica", 10, sums[r]);  // debit, credit
         }
       },
       "# Sheet1\nRent|n:120|\nPower|n:75|\nPhone|n:8|\nSales||n:300\nRefund||n:15\n"
       "Interest||n:4\n",
       "\"Rent\",\"120\",,\n\"Power\",\"75\",,\n\"Phone\",\"8\",,\n\"Sales\",,\"300\",\n"
       "\"Refund\",,\"15\",\n\"Interest\",,\"4\",\n"},
      {"two blocks of text 340 points apart, one under the other",
       [](test::PdfBuilder& b) {
         PdfPage& p = b.AddPage(595, 842);
         const char* lines[] = {"Doors open at nine", "and close at five", "on working days.",
                                "Closed on Sundays",  "and on holidays",   "all year round."};
         for (int r = 0; r < 6; ++r) {
           // Lines of the two blocks never share a row; the expected reading puts the second block
           // in a column of its own rather than under the first.
           p.Text(r < 3 ? 60 : 400, 760 - 14 * r, "Helvetica", 10, lines[r]);
         }
       },
       "# Sheet1\nDoors open at nine|\nand close at five|\non working days.|\n"
       "|Closed on Sundays\n|and on holidays\n|all year round.\n",
       "\"Doors open at nine\",,\n\"and close at five\",,\n\"on working days.\",,\n"
       ",\"Closed on Sundays\",\n,\"and on holidays\",\n,\"all year round.\",\n"},
      {"tight columns under their own headers",
       [](test::PdfBuilder& b) {
         PdfPage& p = b.AddPage(595, 842);
         // The region and the rating start where their headers do.
         TightTable(p, {60, kTightRegion, 255, kTightRating},
                    {{"2023-11-06", "North", "186", "D"},
                     {"2023-11-07", "South", "187", "B"},
                     {"2023-11-08", "East", "188", "A"}});
       },
       "# Sheet1\nDate|Region|Delta|Rating\n2023-11-06|North|n:186|D\n2023-11-07|South|n:187|B\n"
       "2023-11-08|East|n:188|A\n",
       "\"Date\",\"Region\",\"Delta\",\"Rating\",\n\"2023-11-06\",\"North\",\"186\",\"D\",\n"
       "\"2023-11-07\",\"South\",\"187\",\"B\",\n\"2023-11-08\",\"East\",\"188\",\"A\",\n"},
      {"labels wrapped over two lines in a table without rules",
       [](test::PdfBuilder& b) {
         PdfPage& p = b.AddPage(595, 842);
         // Rows 16 points apart; a label's second line 11 points under its first.
         p.Text(60, 760, "Helvetica", 10, "Problem");
         p.Text(200, 760, "Helvetica", 10, "Cases");
         p.Text(300, 760, "Helvetica", 10, "Share");
         p.Text(60, 744, "Helvetica", 10, "Substance abuse");
         p.Text(60, 733, "Helvetica", 10, "problem");
         p.Text(60, 717, "Helvetica", 10, "Housing");
         p.Text(60, 701, "Helvetica", 10, "Debt and money");
         p.Text(60, 690, "Helvetica", 10, "worries");
         p.Text(60, 674, "Helvetica", 10, "Other");
         // Values stand level with the first line of each label, at 744, 717, 701 and 674.
         const char* values[][2] = {{"120", "12"}, {"75", "8"}, {"40", "4"}, {"9", "1"}};
         const double ys[] = {744, 717, 701, 674};
         for (int r = 0; r < 4; ++r) {
           p.Text(200, ys[r], "Helvetica", 10, values[r][0]);
           p.Text(300, ys[r], "Helvetica", 10, values[r][1]);
         }
       },
       "# Sheet1\nProblem|Cases|Share\nSubstance abuse\\nproblem|n:120|n:12\nHousing|n:75|n:8\n"
       "Debt and money\\nworries|n:40|n:4\nOther|n:9|n:1\n",
       "\"Problem\",\"Cases\",\"Share\",\n\"Substance abuse problem\",\"120\",\"12\",\n"
       "\"Housing\",\"75\",\"8\",\n\"Debt and money worries\",\"40\",\"4\",\n"
       "\"Other\",\"9\",\"1\",\n",
       "\"Problem\",\"Cases\",\"Share\"\n\"Substance abuse\nproblem\",120,12\n\"Housing\",75,8\n"
       "\"Debt and money\nworries\",40,4\n\"Other\",9,1\n"},
      {"a long value under an empty neighbouring header",
       [](test::PdfBuilder& b) {
         PdfPage& p = b.AddPage(595, 842);
         p.Text(60, 760, "Helvetica", 10, "Item");
         p.Text(200, 760, "Helvetica", 10, "Note");
         p.Text(340, 760, "Helvetica", 10, "Price");
         // The long description passes under Note at x 200, yet the expected reading keeps it
         // whole in the Item column and leaves Note empty on every row.
         p.Text(60, 746, "Helvetica", 10, "Desk lamp with a long flexible arm and a clamp");
         p.Text(60, 732, "Helvetica", 10, "Pens");
         p.Text(60, 718, "Helvetica", 10, "Paper");
         const char* prices[] = {"35", "3", "4"};
         for (int r = 0; r < 3; ++r) p.Text(340, 746 - 14 * r, "Helvetica", 10, prices[r]);
       },
       "# Sheet1\nItem|Note|Price\nDesk lamp with a long flexible arm and a clamp||n:35\n"
       "Pens||n:3\nPaper||n:4\n",
       "\"Item\",\"Note\",\"Price\",\n\"Desk lamp with a long flexible arm and a clamp\",,\"35\",\n"
       "\"Pens\",,\"3\",\n\"Paper\",,\"4\",\n"},
      {"left-aligned headers over right-aligned numbers",
       [](test::PdfBuilder& b) {
         PdfPage& p = b.AddPage(595, 842);
         // Headers start at 60, 200 and 330 while the values are right-aligned on 150, 260 and
         // 420, so each header lies left of its numbers.
         p.Text(60, 760, "Helvetica", 10, "Year");
         p.Text(200, 760, "Helvetica", 10, "Units");
         p.Text(330, 760, "Helvetica", 10, "Revenue");
         const char* rows[][3] = {{"2019", "120", "12.50"}, {"2020", "7", "1,234.50"},
                                  {"2021", "1,234", "3.00"}};
         for (int r = 0; r < 3; ++r) {
           // Values with a comma, "1,234.50" and "1,234", stay text; the others become numbers,
           // "12.50" read back as 12.5, and "3.00" as 3.0 by openpyxl and as 3 by LibreOffice.
           RightAligned(p, 150, 744 - 14 * r, rows[r][0]);
           RightAligned(p, 260, 744 - 14 * r, rows[r][1]);
           RightAligned(p, 420, 744 - 14 * r, rows[r][2]);
         }
       },
       "# Sheet1\nYear|Units|Revenue\nn:2019|n:120|n:12.5\nn:2020|n:7|1,234.50\n"
       "n:2021|1,234|n:3.0\n",
       "\"Year\",\"Units\",\"Revenue\",\n\"2019\",\"120\",\"12.50\",\n"
       "\"2020\",\"7\",\"1,234.50\",\n\"2021\",\"1,234\",\"3.00\",\n",
       "\"Year\",\"Units\",\"Revenue\"\n2019,120,12.5\n2020,7,\"1,234.50\"\n2021,\"1,234\",3\n"},
      {"centred headers over decimals",
       [](test::PdfBuilder& b) {
         PdfPage& p = b.AddPage(595, 842);
         p.Text(60, 760, "Helvetica", 10, "Item");
         // "Q1" is 13.34 points wide at 10 points (778 and 556 thousandths), so starting at 243.3
         // puts its middle at 250.
         p.Text(243.3, 760, "Helvetica", 10, "Q1");    // centred on 250
         p.Text(382.8, 760, "Helvetica", 10, "Share");  // centred on 395
         const char* rows[][3] = {{"Pens", "1.50", "0.25"}, {"Ink", "12.25", "10.75"},
                                  {"Paper", "123.00", "100.00"}};
         for (int r = 0; r < 3; ++r) {
           p.Text(60, 744 - 14 * r, "Helvetica", 10, rows[r][0]);
           // Decimals right-aligned on 270 and 415, each header's centre lying left of its
           // column's right edge, over the middle of the values.
           RightAligned(p, 270, 744 - 14 * r, rows[r][1]);
           RightAligned(p, 415, 744 - 14 * r, rows[r][2]);
         }
       },
       "# Sheet1\nItem|Q1|Share\nPens|n:1.5|n:0.25\nInk|n:12.25|n:10.75\n"
       "Paper|n:123.0|n:100.0\n",
       "\"Item\",\"Q1\",\"Share\",\n\"Pens\",\"1.50\",\"0.25\",\n\"Ink\",\"12.25\",\"10.75\",\n"
       "\"Paper\",\"123.00\",\"100.00\",\n"},
      {"two tables with their own columns",
       [](test::PdfBuilder& b) {
         PdfPage& p = b.AddPage(595, 842);
         const char* first[][3] = {{"Name", "Age", "City"}, {"Ann", "31", "Oslo"},
                                   {"Bob", "45", "Rome"}};
         for (int r = 0; r < 3; ++r) {
           p.Text(60, 760 - 14 * r, "Helvetica", 10, first[r][0]);
           p.Text(200, 760 - 14 * r, "Helvetica", 10, first[r][1]);
           p.Text(340, 760 - 14 * r, "Helvetica", 10, first[r][2]);
         }
         // The second table starts at 660, 72 points under the first's last row at 732, with
         // columns at 120 and 270 that line up with none of the first's; the expected reading
         // gives it columns 1 and 2 and an empty third.
         const char* second[][2] = {{"Code", "Price"}, {"A-1", "9.99"}, {"B-2", "19.50"}};
         // 2 + 1 rows: the header and two items.
         for (int r = 0; r < 2 + 1; ++r) {
           p.Text(120, 660 - 14 * r, "Helvetica", 10, second[r][0]);
           p.Text(270, 660 - 14 * r, "Helvetica", 10, second[r][1]);
         }
       },
       "# Sheet1\nName|Age|City\nAnn|n:31|Oslo\nBob|n:45|Rome\nCode|Price|\n"
       "A-1|n:9.99|\nB-2|n:19.5|\n",
       "\"Name\",\"Age\",\"City\",\n\"Ann\",\"31\",\"Oslo\",\n\"Bob\",\"45\",\"Rome\",\n"
       "\"Code\",\"Price\",,\n\"A-1\",\"9.99\",,\n\"B-2\",\"19.50\",,\n"},
      {"a ruled table with a wrapped cell and a merged header",
       [](test::PdfBuilder& b) {
         PdfPage& p = b.AddPage(595, 842);
         // Columns 50-150-250-350; rows 700-680-660-620-600. Row 1 has no
         // rule between columns 2 and 3: "Sales" spans them.
         RuledGrid(p, {50, 150, 250, 350}, {700, 680, 660, 620, 600}, {{2, 0}});
         p.Text(55, 686, "Helvetica", 10, "Region");
         p.Text(180, 686, "Helvetica", 10, "Sales");
         p.Text(155, 666, "Helvetica", 10, "Q1");
         p.Text(255, 666, "Helvetica", 10, "Q2");
         // The two lines of "North and East coast" lie 12 points apart inside the one ruled row
         // 660-620, so they read as one cell: a line break in the workbook, a blank in the CSV.
         p.Text(55, 646, "Helvetica", 10, "North and");
         p.Text(55, 634, "Helvetica", 10, "East coast");
         p.Text(155, 640, "Helvetica", 10, "10");
         p.Text(255, 640, "Helvetica", 10, "20");
         p.Text(55, 606, "Helvetica", 10, "South");
         p.Text(155, 606, "Helvetica", 10, "5");
         // openpyxl and LibreOffice both read "-7" as a number, the minus sign kept.
         p.Text(255, 606, "Helvetica", 10, "-7");
       },
       "# Sheet1\nRegion|Sales|\n|Q1|Q2\nNorth and\\nEast coast|n:10|n:20\nSouth|n:5|n:-7\n",
       "\"Region\",\"Sales\",,\n,\"Q1\",\"Q2\",\n\"North and East coast\",\"10\",\"20\",\n"
       "\"South\",\"5\",\"-7\",\n",
       "\"Region\",\"Sales\",\n,\"Q1\",\"Q2\"\n\"North and\nEast coast\",10,20\n\"South\",5,-7\n"},
      {"a ruled table with a paragraph beside it",
       [](test::PdfBuilder& b) {
         PdfPage& p = b.AddPage(595, 842);
         // Three ruled rows, 700-680-660-640, in columns 50-130 and 130-210; cell baselines 686,
         // 666 and 646.
         RuledGrid(p, {50, 130, 210}, {700, 680, 660, 640});
         const char* cells[][2] = {{"Town", "Pop"}, {"Ely", "20"}, {"Hay", "1,500"}};
         for (int r = 0; r < 3; ++r) {
           p.Text(55, 686 - 20 * r, "Helvetica", 10, cells[r][0]);
           p.Text(135, 686 - 20 * r, "Helvetica", 10, cells[r][1]);
         }
         // The paragraph at x 260 lies outside the grid, its lines at 690, 676 and 662 within the
         // heights of the ruled rows, and the expected reading puts it after the table in the
         // first column rather than beside it.
         p.Text(260, 690, "Helvetica", 10, "Both towns grew in");
         p.Text(260, 676, "Helvetica", 10, "the last ten years,");
         p.Text(260, 662, "Helvetica", 10, "Hay the faster.");
       },
       "# Sheet1\nTown|Pop\nEly|n:20\nHay|1,500\nBoth towns grew in|\n"
       "the last ten years,|\nHay the faster.|\n",
       "\"Town\",\"Pop\",\n\"Ely\",\"20\",\n\"Hay\",\"1,500\",\n\"Both towns grew in\",,\n"
       "\"the last ten years,\",,\n\"Hay the faster.\",,\n"},
      {"dates and codes set tight",
       [](test::PdfBuilder& b) {
         PdfPage& p = b.AddPage(595, 842);
         // "2023-11-06" is 51.14 points wide; "186" 16.68.
         p.Text(60, 760, "Helvetica", 10, "2023-11-06");
         // Both gaps are 1.2 points and the page has no header row, so the expected reading keeps
         // "2023-11-06 North" and "186 D" each as one cell, while the second row's date and number
         // stay apart.
         p.Text(60 + 51.14 + 1.2, 760, "Helvetica", 10, "North");
         p.Text(250, 760, "Helvetica", 10, "186");
         p.Text(250 + 16.68 + 1.2, 760, "Helvetica", 10, "D");
         p.Text(60, 746, "Helvetica", 10, "2023-11-07");
         p.Text(250, 746, "Helvetica", 10, "187");
       },
       "# Sheet1\n2023-11-06 North|186 D\n2023-11-07|n:187\n",
       "\"2023-11-06 North\",\"186 D\",\n\"2023-11-07\",\"187\",\n"},
      {"words drawn in parts stay whole",
       [](test::PdfBuilder& b) {
         PdfPage& p = b.AddPage(595, 842);
         // "Hel" is 15.56 points wide in Helvetica; "H" 7.22.
         p.Text(60, 760, "Helvetica", 10, "Hel");
         p.Text(60 + 15.56, 760, "Helvetica-Bold", 10, "lo");
         p.Text(250, 760, "Helvetica", 10, "H");
         // A 6-point "2" lowered by 3 points; its width, 0.556 × 6 = 3.34, places the "O" right
         // after it, and the three parts read as "H2O".
         p.Text(250 + 7.22, 757, "Helvetica", 6, "2");
         p.Text(250 + 7.22 + 3.34, 760, "Helvetica", 10, "O");
         p.Text(60, 746, "Helvetica", 10, "World");
         p.Text(250, 746, "Helvetica", 10, "Water");
       },
       "# Sheet1\nHello|H2O\nWorld|Water\n",
       "\"Hello\",\"H2O\",\n\"World\",\"Water\",\n"},
      {"a turned table",
       [](test::PdfBuilder& b) {
         PdfPage& p = b.AddPage(595, 842);
         // Printed a quarter turn anticlockwise: rows run up the page, one
         // beside the other from left to right. "Uttar" is 21.67 points long.
         const test::TextStyle up{.angle = 90};
         p.Text(100, 400, "Helvetica", 10, "State", up);
         p.Text(100, 500, "Helvetica", 10, "Capital", up);
         p.Text(114, 400, "Helvetica", 10, "Uttar", up);
         // "Pradesh" starts one blank (2.78 points) after "Uttar" ends, so the two words read as
         // one cell.
         p.Text(114, 400 + 21.67 + 2.78, "Helvetica", 10, "Pradesh", up);
         p.Text(114, 500, "Helvetica", 10, "Lucknow", up);
         p.Text(128, 400, "Helvetica", 10, "Kerala", up);
         p.Text(128, 500, "Helvetica", 10, "Kochi", up);
       },
       "# Sheet1\nState|Capital\nUttar Pradesh|Lucknow\nKerala|Kochi\n",
       "\"State\",\"Capital\",\n\"Uttar Pradesh\",\"Lucknow\",\n\"Kerala\",\"Kochi\",\n"},
      {"a vote table with rules between its rows only",
       [](test::PdfBuilder& b) {
         PdfPage& p = b.AddPage(595, 842);
         // In a frame, only the header's cells are parted by rules: each
         // body row is one ruled cell holding the row's five values.
         for (double y : kVoteRows) p.Line(50, y, 390, y, {.line_width = 0.8});
         for (double x : kVoteColumns) p.Line(x, 712, x, 696, {.line_width = 0.8});
         for (double x : {50.0, 390.0}) p.Line(x, 712, x, 616, {.line_width = 0.8});
         VoteTable(p);
       },
       kVoteWorkbook, kVoteCsv},
      {"a vote table in a box with one column-group rule",
       [](test::PdfBuilder& b) {
         PdfPage& p = b.AddPage(595, 842);
         // Only the box, the header's lower rule and one vertical at 260, between the No and Blank
         // columns, so each ruled area of the body holds several columns of values.
         p.Rect(50, 616, 340, 96, {.line_width = 0.8});
         p.Line(50, 696, 390, 696, {.line_width = 0.8});
         p.Line(260, 712, 260, 616, {.line_width = 0.8});
         VoteTable(p);
       },
       kVoteWorkbook, kVoteCsv},
      {"a vote table with header and bottom rules and one vertical rule",
       [](test::PdfBuilder& b) {
         PdfPage& p = b.AddPage(595, 842);
         // Rules above and below the header and under the last row, and one vertical at 140, after
         // the Country column.
         for (double y : {712.0, 696.0, 616.0}) p.Line(50, y, 390, y, {.line_width = 0.8});
         p.Line(140, 712, 140, 616, {.line_width = 0.8});
         VoteTable(p);
       },
       kVoteWorkbook, kVoteCsv},
      {"a vote table with shaded rows and no rules",
       [](test::PdfBuilder& b) {
         PdfPage& p = b.AddPage(595, 842);
         for (int k : {1, 3, 5}) {
           // For k = 1, 3 and 5 the fill's lower edge is kVoteRows[2], [4] and [6] (680, 648,
           // 616): the Austria, Chile and Estonia rows are shaded, with no outline.
           p.Rect(50, kVoteRows[k + 1], 340, 16, {.fill = test::Rgb{0.9f, 0.9f, 0.9f},
                                                  .stroke = std::nullopt});
         }
         VoteTable(p);
       },
       kVoteWorkbook, kVoteCsv},
      {"a bar chart beside a table",
       [](test::PdfBuilder& b) {
         PdfPage& p = b.AddPage(595, 842);
         VoteTable(p);
         // One outlined bar per body row from the axis at 440, under
         // gridlines every 50 points, its label inside it.
         for (double x : {440.0, 490.0, 540.0}) p.Line(x, 694, x, 618, {.line_width = 0.5});
         const double lengths[] = {90, 25, 40, 15, 70};
         const char* labels[] = {"3.4k", "0.8k", "1.1k", "0.5k", "2.2k"};
         for (int r = 0; r < 5; ++r) {
           // Each bar is 12 points tall from 682 - 16 r, around its row's baseline 684 - 16 r,
           // with an 8-point label inside; the expected reading adds the labels as a sixth column
           // with an empty header.
           p.Rect(440, 682 - 16 * r, lengths[r], 12, {.line_width = 0.5});
           p.Text(443, 684 - 16 * r, "Helvetica", 8, labels[r]);
         }
       },
       "# Sheet1\nCountry|Yes|No|Blank|Votes|\nAustria|n:86.2|n:13.8|n:0|3,375|3.4k\n"
       "Belgium|n:71.5|n:27.1|n:1.4|n:812|0.8k\nChile|n:64.0|n:30.2|n:5.8|1,096|1.1k\n"
       "Denmark|n:90.3|n:9.7|n:0|n:455|0.5k\nEstonia|n:55.9|n:41.0|n:3.1|2,210|2.2k\n",
       "\"Country\",\"Yes\",\"No\",\"Blank\",\"Votes\",,\n"
       "\"Austria\",\"86.2\",\"13.8\",\"0\",\"3,375\",\"3.4k\",\n"
       "\"Belgium\",\"71.5\",\"27.1\",\"1.4\",\"812\",\"0.8k\",\n"
       "\"Chile\",\"64.0\",\"30.2\",\"5.8\",\"1,096\",\"1.1k\",\n"
       "\"Denmark\",\"90.3\",\"9.7\",\"0\",\"455\",\"0.5k\",\n"
       "\"Estonia\",\"55.9\",\"41.0\",\"3.1\",\"2,210\",\"2.2k\",\n"},
      {"a ruled table with a text column beside it, in a frame",
       [](test::PdfBuilder& b) { DrawFramedReport(b, 565); }, kFramedReportWorkbook,
       kFramedReportCsv},
      {"a ruled table standing against a side of the frame around it and its text column",
       [](test::PdfBuilder& b) { DrawFramedReport(b, 540); }, kFramedReportWorkbook,
       kFramedReportCsv},
  };
  // Runs every case in order, converting each page to both formats.
  ExpectReadings(cases);
}

// Lines above a table, a neighbouring table and headers that do not start
// where their values do: each value stays whole and under its own header.
TEST_F(DataModeTables, HeadersPartOnlyTheColumnsTheyStandOver) {
  const Case cases[] = {
      {"a statement under an account line in two parts",
       [](test::PdfBuilder& b) {
         PdfPage& p = b.AddPage(595, 842);
         // "Period ..." starts where "to" does in the transfers' descriptions.
         p.Text(60, 780, "Helvetica", 10, "Account 0042-118-7");
         p.Text(165, 780, "Helvetica", 10, "Period 1 March 2024 to 31 March 2024");
         const char* headers[] = {"Date", "Description", "Debit", "Credit", "Balance"};
         const double header_x[] = {60, 125, 290, 350, 420};
         // Headers start at 60, 125, 290, 350 and 420; debits are right-aligned on 320 and
         // balances on 460, so Debit and Balance start left of their values.
         for (int c = 0; c < 5; ++c) p.Text(header_x[c], 764, "Helvetica", 10, headers[c]);
         const char* rows[][4] = {{"01/03", "Opening balance", "", "1,200.00"},
                                  {"04/03", "Transfer to savings account", "250.00", "950.00"},
                                  {"11/03", "Transfer to landlord", "600.00", "350.00"},
                                  {"19/03", "Salary", "", "2,350.00"}};
         for (int r = 0; r < 4; ++r) {
           const double y = 750 - 14 * r;
           p.Text(60, y, "Helvetica", 10, rows[r][0]);
           p.Text(125, y, "Helvetica", 10, rows[r][1]);
           RightAligned(p, 320, y, rows[r][2]);
           RightAligned(p, 460, y, rows[r][3]);
         }
         // The one credit, on the Salary row at 708, is 6 × 5.56 + 2 × 2.78 = 38.92 points wide
         // and starts at 346.08, 3.92 points left of the Credit header at 350.
         RightAligned(p, 385, 708, "2,000.00");
       },
       "# Sheet1\nAccount 0042-118-7|Period 1 March 2024 to 31 March 2024|||\n"
       "Date|Description|Debit|Credit|Balance\n01/03|Opening balance|||1,200.00\n"
       "04/03|Transfer to savings account|n:250.0||n:950.0\n"
       "11/03|Transfer to landlord|n:600.0||n:350.0\n19/03|Salary||2,000.00|2,350.00\n",
       "\"Account 0042-118-7\",\"Period 1 March 2024 to 31 March 2024\",,,,\n"
       "\"Date\",\"Description\",\"Debit\",\"Credit\",\"Balance\",\n"
       "\"01/03\",\"Opening balance\",,,\"1,200.00\",\n"
       "\"04/03\",\"Transfer to savings account\",\"250.00\",,\"950.00\",\n"
       "\"11/03\",\"Transfer to landlord\",\"600.00\",,\"350.00\",\n"
       "\"19/03\",\"Salary\",,\"2,000.00\",\"2,350.00\",\n"},
      {"a table under a title in two parts",
       [](test::PdfBuilder& b) {
         PdfPage& p = b.AddPage(595, 842);
         // The title's second part starts over the labels, where "Middle "
         // ends.
         p.Text(40, 780, "Helvetica", 10, "Table 14.");
         // 60 + 32.23 = 92.23, right of "Table 14." at 40 and over the labels that start at 60;
         // the expected reading gives the two parts of the title two cells.
         p.Text(60 + 32.23, 780, "Helvetica", 10,
                "Actual and projected numbers of pupils, by region: 2013-14 to 2021-22");
         p.Text(60, 764, "Helvetica", 10, "Region");
         const char* years[] = {"2013-14", "2017-18", "2021-22"};
         const double right[] = {260, 330, 400};
         // Years and counts share the right edges 260, 330 and 400; counts with a comma stay text
         // in the workbook reading.
         for (int c = 0; c < 3; ++c) RightAligned(p, right[c], 764, years[c]);
         const char* labels[] = {"Middle Atlantic", "Middle West", "New England", "South"};
         const char* values[][3] = {{"412", "405", "399"}, {"1,208", "1,190", "1,172"},
                                    {"388", "380", "371"}, {"2,004", "2,051", "2,110"}};
         for (int r = 0; r < 4; ++r) {
           const double y = 750 - 14 * r;
           p.Text(60, y, "Helvetica", 10, labels[r]);
           for (int c = 0; c < 3; ++c) RightAligned(p, right[c], y, values[r][c]);
         }
       },
       "# Sheet1\nTable 14.|Actual and projected numbers of pupils, by region: 2013-14 to "
       "2021-22||\nRegion|2013-14|2017-18|2021-22\nMiddle Atlantic|n:412|n:405|n:399\n"
       "Middle West|1,208|1,190|1,172\nNew England|n:388|n:380|n:371\n"
       "South|2,004|2,051|2,110\n",
       "\"Table 14.\",\"Actual and projected numbers of pupils, by region: 2013-14 to "
       "2021-22\",,,\n\"Region\",\"2013-14\",\"2017-18\",\"2021-22\",\n"
       "\"Middle Atlantic\",\"412\",\"405\",\"399\",\n\"Middle West\",\"1,208\",\"1,190\","
       "\"1,172\",\n\"New England\",\"388\",\"380\",\"371\",\n"
       "\"South\",\"2,004\",\"2,051\",\"2,110\",\n"},
      {"a list 23 points under a small table of counts",
       [](test::PdfBuilder& b) {
         PdfPage& p = b.AddPage(595, 842);
         // The counts' columns start inside the list's values, where "van"
         // and "Left" do.
         const char* counts[][3] = {{"Seats", "Elected members", "Women"}, {"12", "7", "5"}};
         // The counts' columns start at 40, 86.13 and 180.57, and their rows are 780 and 766, 23
         // points over the list's first row at 743, a wider gap than the list's own 14-point
         // pitch.
         const double count_x[] = {40, 86.13, 180.57};
         for (int r = 0; r < 2; ++r) {
           for (int c = 0; c < 3; ++c) {
             p.Text(count_x[c], 780 - 14 * r, "Helvetica", 10, counts[r][c]);
           }
         }
         const char* rows[][3] = {{"Anna van Dijk", "Green Left Party", "North Holland"},
                                  {"Jan de Vries", "Labour Party", "South Holland"},
                                  {"Els Bakker", "Christian Union", "North Brabant"},
                                  {"Piet Smit", "Socialist Party", "Utrecht"}};
         for (int r = 0; r < 4; ++r) {
           // List rows at 743, 729, 715 and 701, columns at 60, 150 and 260; the expected reading
           // puts names under Seats and parties under Elected members, and the provinces in a
           // fourth column, leaving Women empty for the list.
           const double y = 743 - 14 * r;
           p.Text(60, y, "Helvetica", 10, rows[r][0]);
           p.Text(150, y, "Helvetica", 10, rows[r][1]);
           p.Text(260, y, "Helvetica", 10, rows[r][2]);
         }
       },
       "# Sheet1\nSeats|Elected members|Women|\nn:12|n:7|n:5|\n"
       "Anna van Dijk|Green Left Party||North Holland\nJan de Vries|Labour Party||South Holland\n"
       "Els Bakker|Christian Union||North Brabant\nPiet Smit|Socialist Party||Utrecht\n",
       "\"Seats\",\"Elected members\",\"Women\",,\n\"12\",\"7\",\"5\",,\n"
       "\"Anna van Dijk\",\"Green Left Party\",,\"North Holland\",\n"
       "\"Jan de Vries\",\"Labour Party\",,\"South Holland\",\n"
       "\"Els Bakker\",\"Christian Union\",,\"North Brabant\",\n"
       "\"Piet Smit\",\"Socialist Party\",,\"Utrecht\",\n"},
      {"tight columns under centred headers",
       [](test::PdfBuilder& b) {
         // Region and Rating values start at 112.34 and 291.2, left of their headers at 119.9 and
         // 300.6, and the expected reading still keeps each value under its own header.
         PdfPage& p = b.AddPage(595, 842);
         // As "tight columns under their own headers", but each header is
         // centred over its values, which are wider than it: the region and
         // the rating start 1.2 points after the date and the delta, left of
         // their headers.
         // Date centred on 85.6, Region on 135.7, Delta right-aligned on 290,
         // Rating centred on 316.4.
         TightTable(p, {75.0, 119.9, 264.5, 300.6},
                    {{"2023-11-06", "Northwest", "186", "Downgrade"},
                     {"2023-11-07", "South", "187", "Affirmed"},
                     {"2023-11-08", "East", "188", "Upgrade"}});
       },
       "# Sheet1\nDate|Region|Delta|Rating\n2023-11-06|Northwest|n:186|Downgrade\n"
       "2023-11-07|South|n:187|Affirmed\n2023-11-08|East|n:188|Upgrade\n",
       "\"Date\",\"Region\",\"Delta\",\"Rating\",\n"
       "\"2023-11-06\",\"Northwest\",\"186\",\"Downgrade\",\n"
       "\"2023-11-07\",\"South\",\"187\",\"Affirmed\",\n"
       "\"2023-11-08\",\"East\",\"188\",\"Upgrade\",\n"},
      {"a label over two sub-rows wrapped beside the second",
       [](test::PdfBuilder& b) {
         PdfPage& p = b.AddPage(595, 842);
         p.Text(60, 780, "Helvetica", 10, "Schools");
         p.Text(200, 780, "Helvetica", 10, "Level");
         p.Text(300, 780, "Helvetica", 10, "Pupils");
         // The first school's label wraps over both its sub-rows; the expected reading joins its
         // lines into one cell but keeps Secondary and 12,849 as a row of their own with an empty
         // first cell.
         const char* rows[][3] = {{"Public schools in", "Elementary", "32,762"},
                                  {"large cities", "Secondary", "12,849"},
                                  {"Private schools", "Elementary", "4,719"},
                                  {"", "Secondary", "1,213"}};
         for (int r = 0; r < 4; ++r) {
           const double y = 766 - 14 * r;
           if (*rows[r][0] != '\0') p.Text(60, y, "Helvetica", 10, rows[r][0]);
           p.Text(200, y, "Helvetica", 10, rows[r][1]);
           RightAligned(p, 330, y, rows[r][2]);
         }
       },
       "# Sheet1\nSchools|Level|Pupils\nPublic schools in\\nlarge cities|Elementary|32,762\n"
       "|Secondary|12,849\nPrivate schools|Elementary|4,719\n|Secondary|1,213\n",
       "\"Schools\",\"Level\",\"Pupils\",\n"
       "\"Public schools in large cities\",\"Elementary\",\"32,762\",\n"
       ",\"Secondary\",\"12,849\",\n\"Private schools\",\"Elementary\",\"4,719\",\n"
       ",\"Secondary\",\"1,213\",\n"},
      {"a label over two sub-rows going on beside the second in \"été\"",
       [](test::PdfBuilder& b) { SubRowSchools(b.AddPage(595, 842), "Stages d\u2019", "été"); },
       "# Sheet1\nSchools|Level|Pupils\nStages d\u2019\\nété|Elementary|32,762\n"
       "|Secondary|12,849\nPrivate schools|Elementary|4,719\n|Secondary|1,213\n",
       "\"Schools\",\"Level\",\"Pupils\",\n\"Stages d\u2019 été\",\"Elementary\",\"32,762\",\n"
       ",\"Secondary\",\"12,849\",\n\"Private schools\",\"Elementary\",\"4,719\",\n"
       ",\"Secondary\",\"1,213\",\n"},
      {"a label over two sub-rows going on beside the second in \"über\"",
       [](test::PdfBuilder& b) { SubRowSchools(b.AddPage(595, 842), "Schools with", "über 500"); },
       "# Sheet1\nSchools|Level|Pupils\nSchools with\\nüber 500|Elementary|32,762\n"
       "|Secondary|12,849\nPrivate schools|Elementary|4,719\n|Secondary|1,213\n",
       "\"Schools\",\"Level\",\"Pupils\",\n\"Schools with über 500\",\"Elementary\",\"32,762\",\n"
       ",\"Secondary\",\"12,849\",\n\"Private schools\",\"Elementary\",\"4,719\",\n"
       ",\"Secondary\",\"1,213\",\n"},
      {"days centred over pairs of AM and PM columns, one morning empty",
       [](test::PdfBuilder& b) {
         PdfPage& p = b.AddPage(595, 842);
         // Each day reaches over its PM column's left part.
         p.Text(170.8, 780, "Helvetica", 10, "Wednesday");  // centred on 195
         p.Text(274.2, 780, "Helvetica", 10, "Thursday");   // centred on 295
         p.Text(60, 766, "Helvetica", 10, "Clinic");
         const double right[] = {185, 225, 285, 325};
         for (int c = 0; c < 4; ++c) {
           // AM and PM start 15 points left of each column's right edge, at 170, 210, 270 and 310.
           p.Text(right[c] - 15, 766, "Helvetica", 10, c % 2 == 0 ? "AM" : "PM");
         }
         const char* names[] = {"Eastside", "Harbour", "Hillview"};
         const char* values[][4] = {{"12", "9", "14", "8"}, {"", "11", "6", "10"},
                                    {"15", "13", "12", "16"}};
         for (int r = 0; r < 3; ++r) {
           const double y = 752 - 14 * r;
           p.Text(60, y, "Helvetica", 10, names[r]);
           for (int c = 0; c < 4; ++c) {
             // Harbour's empty morning draws nothing, so its row has no value in the first AM
             // column.
             if (*values[r][c] != '\0') RightAligned(p, right[c], y, values[r][c]);
           }
         }
       },
       "# Sheet1\n|Wednesday||Thursday|\nClinic|AM|PM|AM|PM\nEastside|n:12|n:9|n:14|n:8\n"
       "Harbour||n:11|n:6|n:10\nHillview|n:15|n:13|n:12|n:16\n",
       ",\"Wednesday\",,\"Thursday\",,\n\"Clinic\",\"AM\",\"PM\",\"AM\",\"PM\",\n"
       "\"Eastside\",\"12\",\"9\",\"14\",\"8\",\n\"Harbour\",,\"11\",\"6\",\"10\",\n"
       "\"Hillview\",\"15\",\"13\",\"12\",\"16\",\n"},
  };
  // Runs every case in order, converting each page to both formats.
  ExpectReadings(cases);
}

// Ruled boxes whose cells each hold one value, however many lines it
// wraps over: the rules' grid stays, a wrapped text one cell.
TEST_F(DataModeTables, RuledCellsHoldWrappedValuesWhole) {
  const Case cases[] = {
      {"a ruled glossary whose terms and meanings wrap",
       [](test::PdfBuilder& b) {
         PdfPage& p = b.AddPage(595, 842);
         // Terms in 50-150, meanings in 150-390, each wrapped where its next
         // word would pass the cell's padding of 5 points.
         RuledGrid(p, {50, 150, 390}, {700, 680, 650, 608, 580});
         // Rows 700-680, 680-650, 650-608 and 608-580; lines inside a cell are 12 points apart, so
         // the Likert meaning's three lines at 636, 624 and 612 all fall in the row 650-608 and
         // read as one cell.
         p.Text(55, 686, "Helvetica", 10, "Term");
         p.Text(155, 686, "Helvetica", 10, "Meaning");
         p.Text(55, 666, "Helvetica", 10, "Anchored rating");
         p.Text(55, 654, "Helvetica", 10, "scale");
         p.Text(155, 666, "Helvetica", 10, "A line of fixed length whose two ends are anchored");
         p.Text(155, 654, "Helvetica", 10, "by words that describe the extremes.");
         p.Text(55, 636, "Helvetica", 10, "Likert scale");
         p.Text(155, 636, "Helvetica", 10, "An ordered set of statements from which each");
         p.Text(155, 624, "Helvetica", 10, "patient chooses the one that best describes the");
         p.Text(155, 612, "Helvetica", 10, "state.");
         p.Text(55, 594, "Helvetica", 10, "Checklist");
         p.Text(155, 594, "Helvetica", 10, "A short list of options, such as yes or no, that a");
         p.Text(155, 582, "Helvetica", 10, "patient ticks.");
       },
       "# Sheet1\nTerm|Meaning\nAnchored rating\\nscale|A line of fixed length whose two ends "
       "are anchored\\nby words that describe the extremes.\nLikert scale|An ordered set of "
       "statements from which each\\npatient chooses the one that best describes the\\nstate.\n"
       "Checklist|A short list of options, such as yes or no, that a\\npatient ticks.\n",
       "\"Term\",\"Meaning\",\n\"Anchored rating scale\",\"A line of fixed length whose two ends "
       "are anchored by words that describe the extremes.\",\n\"Likert scale\",\"An ordered set "
       "of statements from which each patient chooses the one that best describes the state.\",\n"
       "\"Checklist\",\"A short list of options, such as yes or no, that a patient ticks.\",\n"},
      {"a table ruled all round whose records each hold two lines a cell",
       [](test::PdfBuilder& b) {
         PdfPage& p = b.AddPage(595, 842);
         // The second line of each cell would have fit on its first.
         RuledGrid(p, {50, 200, 350}, {700, 672, 644});
         // Rows of 28 points, 700-672 and 672-644, each cell holding lines at 688 and 676 or at
         // 660 and 648; there is no header row, and each pair of lines reads as one cell.
         const char* cells[][4] = {{"12 High St", "Leeds", "Phone", "0113 496 0000"},
                                   {"3 Park Row", "York", "Fax", "0113 496 0001"}};
         for (int r = 0; r < 2; ++r) {
           const double y = 688 - 28 * r;
           for (int k = 0; k < 2; ++k) {
             p.Text(55, y - 12 * k, "Helvetica", 10, cells[r][k]);
             p.Text(205, y - 12 * k, "Helvetica", 10, cells[r][2 + k]);
           }
         }
       },
       "# Sheet1\n12 High St\\nLeeds|Phone\\n0113 496 0000\n"
       "3 Park Row\\nYork|Fax\\n0113 496 0001\n",
       "\"12 High St Leeds\",\"Phone 0113 496 0000\",\n"
       "\"3 Park Row York\",\"Fax 0113 496 0001\",\n"},
      {"one record of two lines a cell among records of one line in a table ruled all round",
       [](test::PdfBuilder& b) {
         PdfPage& p = b.AddPage(595, 842);
         // Rows 712-696, 696-680, 680-652 and 652-636; only the third, 28 points tall, holds two
         // lines in each cell, at 668 and 656.
         RuledGrid(p, {50, 200, 350}, {712, 696, 680, 652, 636});
         p.Text(55, 700, "Helvetica", 10, "Name");
         p.Text(205, 700, "Helvetica", 10, "Office");
         p.Text(55, 684, "Helvetica", 10, "Ann Lee");
         p.Text(205, 684, "Helvetica", 10, "Room 1.02");
         p.Text(55, 668, "Helvetica", 10, "Dr A. Patel");
         p.Text(55, 656, "Helvetica", 10, "Head of unit");
         p.Text(205, 668, "Helvetica", 10, "Room 2.14");
         p.Text(205, 656, "Helvetica", 10, "Ext. 4410");
         p.Text(55, 640, "Helvetica", 10, "Tom Hart");
         p.Text(205, 640, "Helvetica", 10, "Room 3.01");
       },
       "# Sheet1\nName|Office\nAnn Lee|Room 1.02\nDr A. Patel\\nHead of unit|Room 2.14\\nExt. 4410\n"
       "Tom Hart|Room 3.01\n",
       "\"Name\",\"Office\",\n\"Ann Lee\",\"Room 1.02\",\n"
       "\"Dr A. Patel Head of unit\",\"Room 2.14 Ext. 4410\",\n\"Tom Hart\",\"Room 3.01\",\n"},
  };
  // Runs every case in order, converting each page to both formats.
  ExpectReadings(cases);
}

// A priced list in a box from 50 to 400 across and 712 to 536 down: a
// header row over four items, each with a remark of three lines beside it.
// The column rules at 130, 180 and 240 run from `column_rules_top` to the
// bottom, the row rules from the left side to `row_rules_right`.
void PricedList(PdfPage& page, double column_rules_top, double row_rules_right) {
  // Row rules at 696, 656, 616 and 576, 40 points apart, and column rules at 130, 180 and 240 from
  // column_rules_top down to 536; a column_rules_top of 696 leaves the header row unparted, and a
  // row_rules_right of 240 leaves the remarks column without row rules.
  page.Rect(50, 536, 350, 176, {.line_width = 0.8});
  for (double y : {696.0, 656.0, 616.0, 576.0}) {
    page.Line(50, y, row_rules_right, y, {.line_width = 0.8});
  }
  for (double x : {130.0, 180.0, 240.0}) {
    page.Line(x, column_rules_top, x, 536, {.line_width = 0.8});
  }
  const char* headers[] = {"Item", "Qty", "Price", "Remarks"};
  const double x[] = {55, 135, 185, 245};
  for (int c = 0; c < 4; ++c) page.Text(x[c], 700, "Helvetica", 10, headers[c]);
  const char* rows[][6] = {
      {"Pens", "12", "1.50", "Blue and black,", "bought in boxes", "of twelve."},
      {"Ink", "3", "12.00", "Dark blue, for", "the fountain", "pens only."},
      {"Paper", "5", "4.25", "White, A4, in", "reams of five", "hundred."},
      {"Glue", "2", "0.99", "Sticks, not the", "liquid kind", "this time."}};
  for (int r = 0; r < 4; ++r) {
    // Item baselines 684, 644, 604 and 564, 12 points under each row's top rule; each remark's
    // three lines at y, y - 12 and y - 24 stay inside the item's 40-point row.
    const double y = 684 - 40 * r;
    for (int c = 0; c < 3; ++c) page.Text(x[c], y, "Helvetica", 10, rows[r][c]);
    for (int k = 0; k < 3; ++k) page.Text(245, y - 12 * k, "Helvetica", 10, rows[r][3 + k]);
  }
}

// Its reading: every label and value in its own cell, each remark whole
// beside its item.
constexpr const char* kPricedListWorkbook =
    "# Sheet1\nItem|Qty|Price|Remarks\n"
    "Pens|n:12|n:1.5|Blue and black,\\nbought in boxes\\nof twelve.\n"
    "Ink|n:3|n:12.0|Dark blue, for\\nthe fountain\\npens only.\n"
    "Paper|n:5|n:4.25|White, A4, in\\nreams of five\\nhundred.\n"
    "Glue|n:2|n:0.99|Sticks, not the\\nliquid kind\\nthis time.\n";
// The CSV joins each remark's three lines with blanks where the workbook keeps line breaks.
constexpr const char* kPricedListCsv =
    "\"Item\",\"Qty\",\"Price\",\"Remarks\",\n"
    "\"Pens\",\"12\",\"1.50\",\"Blue and black, bought in boxes of twelve.\",\n"
    "\"Ink\",\"3\",\"12.00\",\"Dark blue, for the fountain pens only.\",\n"
    "\"Paper\",\"5\",\"4.25\",\"White, A4, in reams of five hundred.\",\n"
    "\"Glue\",\"2\",\"0.99\",\"Sticks, not the liquid kind this time.\",\n";

// A list of five items in a box from 50 to 400 across: a header row ruled
// all across over item rows `pitch` points apart, ruled from the left side
// to the remarks column at 240, which no row rule parts. `remarks` holds
// each remark line with the item it stands level with (0-based; a line of
// a dense list may stand level with the next item).
void RemarkList(PdfPage& page, double pitch,
                const std::vector<std::pair<int, const char*>>& remarks) {
  // With a pitch of 20 the box runs from 596 to 712; row rules between the items stop at 240, so
  // nothing parts the remarks column.
  const double bottom = 696 - 5 * pitch;
  page.Rect(50, bottom, 350, 712 - bottom, {.line_width = 0.8});
  page.Line(50, 696, 400, 696, {.line_width = 0.8});
  for (int r = 1; r < 5; ++r) page.Line(50, 696 - pitch * r, 240, 696 - pitch * r, {.line_width = 0.8});
  for (double x : {130.0, 180.0, 240.0}) page.Line(x, 712, x, bottom, {.line_width = 0.8});
  const char* headers[] = {"Item", "Qty", "Price", "Remarks"};
  const double x[] = {55, 135, 185, 245};
  for (int c = 0; c < 4; ++c) page.Text(x[c], 700, "Helvetica", 10, headers[c]);
  const char* rows[][3] = {{"Pens", "12", "1.50"}, {"Ink", "3", "12.00"}, {"Paper", "5", "4.25"},
                           {"Glue", "2", "0.99"}, {"Tape", "4", "2.10"}};
  // The first item's baseline: 696 - pitch / 2 - 3, 3 points under the middle of its row, so a
  // pitch of 20 gives 683 and a pitch of 12 gives 687.
  const double baseline = 696 - pitch + (pitch - 10) / 2 + 2;
  for (int r = 0; r < 5; ++r) {
    for (int c = 0; c < 3; ++c) page.Text(x[c], baseline - pitch * r, "Helvetica", 10, rows[r][c]);
  }
  // A remark line takes the baseline of the item it is paired with.
  for (const auto& [item, text] : remarks) page.Text(245, baseline - pitch * item, "Helvetica", 10, text);
}

// A cost table whose label column (50 to 150) no row rule parts, beside
// values in rows ruled from 150 to 310; each label level with its values,
// two of them over two lines. The labels set close: several would not have
// fit on the line above.
void CostLabels(PdfPage& page) {
  // Tops and bottoms of the value rows: 14-point rows except 654-628 and 614-588, which are 26
  // points tall for the two labels of two lines.
  const std::vector<double> bounds = {696, 682, 668, 654, 628, 614, 588};
  page.Rect(50, 588, 260, 124, {.line_width = 0.8});
  page.Line(50, 696, 310, 696, {.line_width = 0.8});
  for (std::size_t r = 1; r + 1 < bounds.size(); ++r) {
    // Row rules run only from 150 to 310, leaving the label column 50-150 unparted.
    page.Line(150, bounds[r], 310, bounds[r], {.line_width = 0.8});
  }
  for (double x : {150.0, 230.0}) page.Line(x, 712, x, 588, {.line_width = 0.8});
  page.Text(52, 700, "Helvetica", 10, "Cost");
  page.Text(200, 700, "Helvetica", 10, "Total");
  page.Text(280, 700, "Helvetica", 10, "Share");
  const char* labels[][2] = {{"Salaries", ""},       {"Fringe benefits", ""},
                             {"Consultant services", ""}, {"Printing and", "Reproduction"},
                             {"Office rent", ""},    {"Travel and", "Subsistence"}};
  const char* values[][2] = {{"120", "12"}, {"75", "8"}, {"40", "4"},
                             {"33", "3"},   {"21", "2"}, {"18", "1"}};
  for (std::size_t r = 0; r < 6; ++r) {
    const double y = bounds[r] - 10;
    page.Text(52, y, "Helvetica", 10, labels[r][0]);
    if (*labels[r][1] != '\0') page.Text(52, y - 12, "Helvetica", 10, labels[r][1]);
    RightAligned(page, 225, y, values[r][0]);
    RightAligned(page, 305, y, values[r][1]);
  }
}

// A line of a column no row rule parts: level with the first line of an
// item (0-based), or `below` lines of 12 points under it.
struct OpenLine {
  // Index of the item whose first line this line stands level with.
  int item;
  const char* text;
  // Number of 12-point steps down from that item's baseline.
  int below = 0;
};

// A list of six items in a box whose columns stand between `xs`: a header
// row ruled all across over item rows `pitch` points apart, ruled in every
// column but the first (`open_first`) or the last, which holds `open`.
// `values` holds each item's texts of the ruled columns.
void OpenColumnList(PdfPage& page, const std::vector<double>& xs, double pitch, bool open_first,
                    const std::vector<const char*>& headers,
                    const std::vector<std::vector<const char*>>& values,
                    const std::vector<OpenLine>& open, std::string_view open_font = "Helvetica") {
  // The box's bottom is 696 - 6 × pitch, so a pitch of 12 gives 624; row rules skip the open
  // column, starting at xs[1] when it is first and ending at the second-to-last x when it is last.
  const double bottom = 696 - 6 * pitch;
  page.Rect(xs.front(), bottom, xs.back() - xs.front(), 712 - bottom, {.line_width = 0.8});
  page.Line(xs.front(), 696, xs.back(), 696, {.line_width = 0.8});
  const double rules_left = open_first ? xs[1] : xs.front();
  const double rules_right = open_first ? xs.back() : xs[xs.size() - 2];
  for (int r = 1; r < 6; ++r) {
    page.Line(rules_left, 696 - pitch * r, rules_right, 696 - pitch * r, {.line_width = 0.8});
  }
  // Column rules at the inner x positions only, from the top of the header row; the box draws the
  // outer sides.
  for (std::size_t c = 1; c + 1 < xs.size(); ++c) {
    page.Line(xs[c], 712, xs[c], bottom, {.line_width = 0.8});
  }
  for (std::size_t c = 0; c < headers.size(); ++c) {
    page.Text(xs[c] + 5, 700, "Helvetica", 10, headers[c]);
  }
  // The same baseline rule as RemarkList, 3 points under the middle of each row: 687 at a pitch of
  // 12, 686 at 14, 685 at 16 and 684 at 18.
  const double baseline = 696 - pitch + (pitch - 10) / 2 + 2;
  const std::size_t first_ruled = open_first ? 1 : 0;
  for (std::size_t r = 0; r < values.size(); ++r) {
    for (std::size_t k = 0; k < values[r].size(); ++k) {
      // Values fill the ruled columns, from xs[1] when the first column is open and from xs[0]
      // otherwise, 5 points inside each column's left edge.
      page.Text(xs[first_ruled + k] + 5, baseline - pitch * static_cast<double>(r), "Helvetica",
                10, values[r][k]);
    }
  }
  const double open_x = (open_first ? xs.front() : xs[xs.size() - 2]) + 5;
  for (const OpenLine& line : open) {
    // An open line stands on its item's baseline, moved 12 points down for each step of below;
    // open_font lets the Cyrillic and Greek cases use an embedded font.
    page.Text(open_x, baseline - pitch * line.item - 12 * line.below, open_font, 10, line.text);
  }
}

// Six items priced in ruled rows beside an open first column of labels
// (Code, Qty, Price), or before an open last column of notes (Item, Qty,
// Price, Notes).
const std::vector<double> kCodeColumns = {50, 150, 200, 260};
// The open last column, for notes, runs from 240 to 400.
const std::vector<double> kNoteColumns = {50, 130, 180, 240, 400};
const std::vector<std::vector<const char*>> kItemPrices = {
    {"12", "1.50"}, {"3", "12.00"}, {"5", "4.25"}, {"2", "0.99"}, {"4", "2.10"}, {"1", "7.75"}};
// openpyxl's reading of each item's quantity and price.
constexpr const char* kItemPriceReadings[][2] = {{"n:12", "n:1.5"}, {"n:3", "n:12.0"},
                                                 {"n:5", "n:4.25"}, {"n:2", "n:0.99"},
                                                 {"n:4", "n:2.1"},  {"n:1", "n:7.75"}};
const std::vector<std::vector<const char*>> kItemsPriced = {
    {"Pens", "12", "1.50"}, {"Ink", "3", "12.00"}, {"Paper", "5", "4.25"},
    {"Glue", "2", "0.99"},  {"Tape", "4", "2.10"}, {"Clips", "1", "7.75"}};

void LabelledPrices(PdfPage& page, double pitch, const std::vector<const char*>& labels) {
  std::vector<OpenLine> open;
  for (std::size_t r = 0; r < labels.size(); ++r) open.push_back({static_cast<int>(r), labels[r]});
  OpenColumnList(page, kCodeColumns, pitch, true, {"Code", "Qty", "Price"}, kItemPrices, open);
}

void NotedItems(PdfPage& page, double pitch, const std::vector<OpenLine>& notes,
                std::string_view font = "Helvetica") {
  OpenColumnList(page, kNoteColumns, pitch, false, {"Item", "Qty", "Price", "Notes"},
                 kItemsPriced, notes, font);
}

// Their readings, each label or note beside its own item: the workbook
// (openpyxl) and the CSV file, built from the labels' or notes' texts.
std::pair<std::string, std::string> LabelledPricesReading(const std::vector<const char*>& labels) {
  // Builds the expected readings for exactly six labels, one per item row, quantities and prices
  // taken from the shared tables.
  std::string workbook = "# Sheet1\nCode|Qty|Price\n";
  std::string csv = "\"Code\",\"Qty\",\"Price\",\n";
  for (std::size_t r = 0; r < 6; ++r) {
    workbook += std::string(labels[r]) + "|" + kItemPriceReadings[r][0] + "|" +
                kItemPriceReadings[r][1] + "\n";
    csv += "\"" + std::string(labels[r]) + "\",\"" + kItemPrices[r][0] + "\",\"" +
           kItemPrices[r][1] + "\",\n";
  }
  return {workbook, csv};
}

std::pair<std::string, std::string> NotedItemsReading(const std::vector<std::string>& notes) {
  std::string workbook = "# Sheet1\nItem|Qty|Price|Notes\n";
  std::string csv = "\"Item\",\"Qty\",\"Price\",\"Notes\",\n";
  for (std::size_t r = 0; r < 6; ++r) {
    const std::vector<const char*>& item = kItemsPriced[r];
    workbook += std::string(item[0]) + "|" + kItemPriceReadings[r][0] + "|" +
                kItemPriceReadings[r][1] + "|";
    csv += "\"" + std::string(item[0]) + "\",\"" + item[1] + "\",\"" + item[2] + "\",";
    // A note's line breaks become blanks in the CSV and a written backslash-n in the workbook
    // text; an empty note leaves an empty workbook cell and an unquoted empty CSV field.
    std::string note = notes[r];
    std::string one_line = note;
    for (std::size_t at; (at = one_line.find('\n')) != std::string::npos;) one_line[at] = ' ';
    // Each pass searches from the start again, which ends because the inserted backslash-n holds
    // no line break.
    for (std::size_t at; (at = note.find('\n')) != std::string::npos;) note.replace(at, 1, "\\n");
    workbook += note + "\n";
    if (!one_line.empty()) csv += "\"" + one_line + "\"";
    csv += ",\n";
  }
  return {workbook, csv};
}

// Ruled boxes whose rules leave some values unparted: header labels in one
// ruled cell over the body's columns, a column without row rules, rows
// stacked in cells. Each value takes a cell of its own.
TEST_F(DataModeTables, ValuesTheRulesLeaveUnpartedTakeCellsOfTheirOwn) {
  const Case cases[] = {
      {"a header row without column rules over a ruled body",
       [](test::PdfBuilder& b) { PricedList(b.AddPage(595, 842), 696, 400); },
       kPricedListWorkbook, kPricedListCsv},
      {"a header row without column rules, the row rules stopping at the remarks",
       [](test::PdfBuilder& b) { PricedList(b.AddPage(595, 842), 696, 240); },
       kPricedListWorkbook, kPricedListCsv},
      {"column rules from the top, the row rules stopping at the remarks",
       [](test::PdfBuilder& b) { PricedList(b.AddPage(595, 842), 712, 240); },
       kPricedListWorkbook, kPricedListCsv},
      {"two rows stacked in the cells of a box ruled in its header only",
       [](test::PdfBuilder& b) {
         // A box from 50 to 250 and from 660 to 712, with only the header's lower rule at 696 and
         // a vertical at 150: the two item rows at 684 and 670 share each body cell, and the
         // expected reading still gives each a row of its own.
         PdfPage& p = b.AddPage(595, 842);
         p.Rect(50, 660, 200, 52, {.line_width = 0.8});
         p.Line(50, 696, 250, 696, {.line_width = 0.8});
         p.Line(150, 712, 150, 660, {.line_width = 0.8});
         const char* cells[][2] = {{"Item", "Cost"}, {"Pens", "3"}, {"Ink", "12"}};
         const double ys[] = {700, 684, 670};
         for (int r = 0; r < 3; ++r) {
           p.Text(55, ys[r], "Helvetica", 10, cells[r][0]);
           p.Text(155, ys[r], "Helvetica", 10, cells[r][1]);
         }
       },
       "# Sheet1\nItem|Cost\nPens|n:3\nInk|n:12\n",
       "\"Item\",\"Cost\",\n\"Pens\",\"3\",\n\"Ink\",\"12\",\n"},
      {"a lone remark level with the third item",
       [](test::PdfBuilder& b) { RemarkList(b.AddPage(595, 842), 20, {{2, "Out of stock"}}); },
       "# Sheet1\nItem|Qty|Price|Remarks\nPens|n:12|n:1.5|\nInk|n:3|n:12.0|\n"
       "Paper|n:5|n:4.25|Out of stock\nGlue|n:2|n:0.99|\nTape|n:4|n:2.1|\n",
       "\"Item\",\"Qty\",\"Price\",\"Remarks\",\n\"Pens\",\"12\",\"1.50\",,\n"
       "\"Ink\",\"3\",\"12.00\",,\n\"Paper\",\"5\",\"4.25\",\"Out of stock\",\n"
       "\"Glue\",\"2\",\"0.99\",,\n\"Tape\",\"4\",\"2.10\",,\n"},
      {"remarks in a dense list, one going on in lower case level with the next item",
       [](test::PdfBuilder& b) {
         // At a pitch of 12, "end of May" stands level with Glue (item 3) but goes on in lower
         // case after Paper's remark; the expected reading joins it there and leaves Glue's remark
         // empty.
         RemarkList(b.AddPage(595, 842), 12,
                    {{0, "Sold out"}, {1, "Reserved"}, {2, "Price valid until the"},
                     {3, "end of May"}});
       },
       "# Sheet1\nItem|Qty|Price|Remarks\nPens|n:12|n:1.5|Sold out\nInk|n:3|n:12.0|Reserved\n"
       "Paper|n:5|n:4.25|Price valid until the\\nend of May\nGlue|n:2|n:0.99|\n"
       "Tape|n:4|n:2.1|\n",
       "\"Item\",\"Qty\",\"Price\",\"Remarks\",\n\"Pens\",\"12\",\"1.50\",\"Sold out\",\n"
       "\"Ink\",\"3\",\"12.00\",\"Reserved\",\n"
       "\"Paper\",\"5\",\"4.25\",\"Price valid until the end of May\",\n"
       "\"Glue\",\"2\",\"0.99\",,\n\"Tape\",\"4\",\"2.10\",,\n"},
      {"labels no row rule parts beside ruled rows of values",
       [](test::PdfBuilder& b) { CostLabels(b.AddPage(595, 842)); },
       "# Sheet1\nCost|Total|Share\nSalaries|n:120|n:12\nFringe benefits|n:75|n:8\n"
       "Consultant services|n:40|n:4\nPrinting and\\nReproduction|n:33|n:3\n"
       "Office rent|n:21|n:2\nTravel and\\nSubsistence|n:18|n:1\n",
       "\"Cost\",\"Total\",\"Share\",\n\"Salaries\",\"120\",\"12\",\n"
       "\"Fringe benefits\",\"75\",\"8\",\n\"Consultant services\",\"40\",\"4\",\n"
       "\"Printing and Reproduction\",\"33\",\"3\",\n\"Office rent\",\"21\",\"2\",\n"
       "\"Travel and Subsistence\",\"18\",\"1\",\n"},
  };
  ExpectReadings(cases);
}

// Lists whose rows are ruled but for a first column of labels or a last
// column of notes: each label or note stays beside the item it stands
// level with, whatever its case, and a text goes on over lines only where
// it wrapped, went on in lower case in a list as dense as its lines, or
// stands between the items' lines.
TEST_F(DataModeTables, OpenColumnTextsStayBesideTheirOwnItems) {
  // Label sets all in lower case, in French lower case and in alternating case, checking that case
  // alone does not join a label to the one above it.
  const std::vector<const char*> codes = {"abc-12", "abc-13", "bx-200",
                                          "cd-7",   "k9-lite", "m3-pro"};
  const std::vector<const char*> french = {"stylos", "encre", "papier",
                                           "colle",  "ruban", "trombones"};
  const std::vector<const char*> mixed = {"Pens",  "ink refills", "Paper",
                                          "glue sticks", "Tape", "paper clips"};
  // Notes on items 1, 2 and 4 leave items 0, 3 and 5 empty; NotedItemsReading is given the same
  // notes by item index.
  const std::vector<OpenLine> sparse_notes = {{1, "n/a"}, {2, "n/a"}, {4, "see note 4"}};
  const auto codes_reading = LabelledPricesReading(codes);
  const auto french_reading = LabelledPricesReading(french);
  const auto mixed_reading = LabelledPricesReading(mixed);
  const auto sparse_notes_reading = NotedItemsReading({"", "n/a", "n/a", "", "see note 4", ""});
  const auto remark_reading =
      NotedItemsReading({"", "Ships from the\nLeeds depot in\n2 to 3 weeks", "", "", "", ""});
  const auto remarks_reading = NotedItemsReading(
      {"", "Ships from the\nLeeds depot in\n2 to 3 weeks", "", "", "Gift wrapped", ""});
  const auto wrapped_capital_reading = NotedItemsReading(
      {"Sold out", "Spare parts are ordered from the\nLeeds depot", "", "", "Reserved", ""});
  const auto wrapped_digit_reading = NotedItemsReading(
      {"Sold out", "Price for each box holds for up to\n24 boxes", "", "", "Reserved", ""});
  const auto full_line_reading = NotedItemsReading(
      {"Sold out", "Only sold with the matching holder", "Sold singly", "", "Reserved", ""});
  const auto cyrillic_reading = NotedItemsReading(
      {"Продано", "Резерв", "Цена действует до\nконца мая", "", "", ""});
  const auto greek_reading =
      NotedItemsReading({"Εξαντλήθηκε", "Κρατημένο", "Η τιμή ισχύει έως\nτο τέλος Μαΐου",
                         "", "", ""});
  // Each label set runs at several pitches, from the line pitch of 12 up to 18 points.
  const Case cases[] = {
      {"lower-case codes beside their items, rows at the line pitch",
       [&](test::PdfBuilder& b) { LabelledPrices(b.AddPage(595, 842), 12, codes); },
       codes_reading.first.c_str(), codes_reading.second.c_str()},
      {"lower-case codes beside their items, rows 14 points apart",
       [&](test::PdfBuilder& b) { LabelledPrices(b.AddPage(595, 842), 14, codes); },
       codes_reading.first.c_str(), codes_reading.second.c_str()},
      {"lower-case codes beside their items, rows 18 points apart",
       [&](test::PdfBuilder& b) { LabelledPrices(b.AddPage(595, 842), 18, codes); },
       codes_reading.first.c_str(), codes_reading.second.c_str()},
      {"lower-case notes with an empty item between, rows at the line pitch",
       [&](test::PdfBuilder& b) { NotedItems(b.AddPage(595, 842), 12, sparse_notes); },
       sparse_notes_reading.first.c_str(), sparse_notes_reading.second.c_str()},
      {"lower-case notes with an empty item between, rows 14 points apart",
       [&](test::PdfBuilder& b) { NotedItems(b.AddPage(595, 842), 14, sparse_notes); },
       sparse_notes_reading.first.c_str(), sparse_notes_reading.second.c_str()},
      {"lower-case notes with an empty item between, rows 18 points apart",
       [&](test::PdfBuilder& b) { NotedItems(b.AddPage(595, 842), 18, sparse_notes); },
       sparse_notes_reading.first.c_str(), sparse_notes_reading.second.c_str()},
      {"French labels in lower case, rows at the line pitch",
       [&](test::PdfBuilder& b) { LabelledPrices(b.AddPage(595, 842), 12, french); },
       french_reading.first.c_str(), french_reading.second.c_str()},
      {"French labels in lower case, rows 14 points apart",
       [&](test::PdfBuilder& b) { LabelledPrices(b.AddPage(595, 842), 14, french); },
       french_reading.first.c_str(), french_reading.second.c_str()},
      {"labels of mixed case, rows 14 points apart",
       [&](test::PdfBuilder& b) { LabelledPrices(b.AddPage(595, 842), 14, mixed); },
       mixed_reading.first.c_str(), mixed_reading.second.c_str()},
      {"labels of mixed case, rows 18 points apart",
       [&](test::PdfBuilder& b) { LabelledPrices(b.AddPage(595, 842), 18, mixed); },
       mixed_reading.first.c_str(), mixed_reading.second.c_str()},
      {"a remark of three short lines, rows 16 points apart",
       [&](test::PdfBuilder& b) {
         // At a pitch of 16, item 1's baseline is 669, so the three lines stand at 669, 657 and
         // 645 while item 2's baseline is 653: the remark runs between the items' lines and reads
         // as one note for item 1.
         NotedItems(b.AddPage(595, 842), 16,
                    {{1, "Ships from the"}, {1, "Leeds depot in", 1}, {1, "2 to 3 weeks", 2}});
       },
       remark_reading.first.c_str(), remark_reading.second.c_str()},
      {"a remark of three short lines and a remark of one, rows 16 points apart",
       [&](test::PdfBuilder& b) {
         NotedItems(b.AddPage(595, 842), 16,
                    {{1, "Ships from the"},
                     {1, "Leeds depot in", 1},
                     {1, "2 to 3 weeks", 2},
                     {4, "Gift wrapped"}});
       },
       remarks_reading.first.c_str(), remarks_reading.second.c_str()},
      {"a note wrapped in a dense list before a capital",
       [&](test::PdfBuilder& b) {
         // At a pitch of 12, "Leeds depot" stands level with item 2 and starts with a capital, yet
         // the expected reading joins it to item 1's note as a wrapped line and gives item 2 no
         // note.
         NotedItems(b.AddPage(595, 842), 12,
                    {{0, "Sold out"},
                     {1, "Spare parts are ordered from the"},
                     {2, "Leeds depot"},
                     {4, "Reserved"}});
       },
       wrapped_capital_reading.first.c_str(), wrapped_capital_reading.second.c_str()},
      {"a note wrapped in a dense list before a digit",
       [&](test::PdfBuilder& b) {
         // The same with a digit: "24 boxes" joins item 1's note.
         NotedItems(b.AddPage(595, 842), 12,
                    {{0, "Sold out"},
                     {1, "Price for each box holds for up to"},
                     {2, "24 boxes"},
                     {4, "Reserved"}});
       },
       wrapped_digit_reading.first.c_str(), wrapped_digit_reading.second.c_str()},
      {"a dense list whose longest note reaches the column's edge, a capital under it",
       [&](test::PdfBuilder& b) {
         // Here the line under the long note, "Sold singly", keeps to its own item 2 in the
         // expected reading.
         NotedItems(b.AddPage(595, 842), 12,
                    {{0, "Sold out"},
                     {1, "Only sold with the matching holder"},
                     {2, "Sold singly"},
                     {4, "Reserved"}});
       },
       full_line_reading.first.c_str(), full_line_reading.second.c_str()},
      {"Cyrillic notes in a dense list, one going on in lower case level with the next item",
       [&](test::PdfBuilder& b) {
         // Cyrillic text needs an embedded font; the expected reading joins the lower-case line
         // level with item 3 to item 2's note.
         const std::string sans = b.EmbedFont(test::DejaVuSansPath());
         NotedItems(b.AddPage(595, 842), 12,
                    {{0, "Продано"}, {1, "Резерв"}, {2, "Цена действует до"}, {3, "конца мая"}},
                    sans);
       },
       cyrillic_reading.first.c_str(), cyrillic_reading.second.c_str()},
      {"Greek notes in a dense list, one going on in lower case level with the next item",
       [&](test::PdfBuilder& b) {
         // Greek text likewise, its lower-case line level with item 3 joining item 2's note.
         const std::string sans = b.EmbedFont(test::DejaVuSansPath());
         NotedItems(b.AddPage(595, 842), 12,
                    {{0, "Εξαντλήθηκε"},
                     {1, "Κρατημένο"},
                     {2, "Η τιμή ισχύει έως"},
                     {3, "το τέλος Μαΐου"}},
                    sans);
       },
       greek_reading.first.c_str(), greek_reading.second.c_str()},
  };
  // Runs every case in order, converting each page to both formats.
  ExpectReadings(cases);
}

// Boxes ruled between their records: a ruled row is one record, however
// many lines its cells hold, unless a lone body row stacks its items as
// rows over a footing.
TEST_F(DataModeTables, RuledRecordsStayWhole) {
  // An invoice: a header, one ruled body row of three items on three lines
  // beside their costs, and a ruled total row.
  auto invoice = [](test::PdfBuilder& b, const char* total_label) {
    // Rows 712-696 for the header, 696-652 holding three items at 684, 672 and 660, and 652-636
    // for the total at 640.
    PdfPage& p = b.AddPage(595, 842);
    RuledGrid(p, {50, 150, 250}, {712, 696, 652, 636});
    p.Text(55, 700, "Helvetica", 10, "Item");
    p.Text(155, 700, "Helvetica", 10, "Cost");
    const char* items[][2] = {{"Pens", "3"}, {"Ink", "12"}, {"Paper", "5"}};
    for (int r = 0; r < 3; ++r) {
      p.Text(55, 684 - 12 * r, "Helvetica", 10, items[r][0]);
      p.Text(155, 684 - 12 * r, "Helvetica", 10, items[r][1]);
    }
    // An empty label draws nothing, leaving a total row with a value only; the expected reading
    // still gives the three items rows of their own and the total a row with an empty first cell.
    if (*total_label != '\0') p.Text(55, 640, "Helvetica", 10, total_label);
    p.Text(155, 640, "Helvetica", 10, "20");
  };
  // Records of `lines` lines a cell under a header, in a box ruled all
  // round and between its records.
  auto records = [](test::PdfBuilder& b, const std::vector<double>& xs,
                    const std::vector<const char*>& headers,
                    const std::vector<std::vector<std::vector<const char*>>>& cells) {
    PdfPage& p = b.AddPage(595, 842);
    // The line count comes from the first record's first cell, so every cell must hold at least
    // that many lines and cells must not be empty.
    const std::size_t lines = cells.front().front().size();
    // 12 points per line plus 4: two lines give 28, so the records' rows run 696-668 and 668-640.
    const double height = 12.0 * static_cast<double>(lines) + 4;
    std::vector<double> ys = {712, 696};
    for (std::size_t r = 0; r < cells.size(); ++r) ys.push_back(ys.back() - height);
    RuledGrid(p, xs, ys);
    for (std::size_t c = 0; c < headers.size(); ++c) {
      p.Text(xs[c] + 5, 700, "Helvetica", 10, headers[c]);
    }
    for (std::size_t r = 0; r < cells.size(); ++r) {
      for (std::size_t c = 0; c < cells[r].size(); ++c) {
        for (std::size_t k = 0; k < lines; ++k) {
          // Line k of a record's cells sits 12 + 12 k points under the record's top rule: 684 and
          // 672 for the first record of two lines.
          p.Text(xs[c] + 5, ys[r + 1] - 12 - 12 * static_cast<double>(k), "Helvetica", 10,
                 cells[r][c][k]);
        }
      }
    }
  };
  const Case cases[] = {
      {"an invoice of three items stacked in one ruled row over a total row",
       [&](test::PdfBuilder& b) { invoice(b, "Total"); },
       "# Sheet1\nItem|Cost\nPens|n:3\nInk|n:12\nPaper|n:5\nTotal|n:20\n",
       "\"Item\",\"Cost\",\n\"Pens\",\"3\",\n\"Ink\",\"12\",\n\"Paper\",\"5\",\n"
       "\"Total\",\"20\",\n"},
      {"an invoice of three items stacked in one ruled row over a total without its label",
       [&](test::PdfBuilder& b) { invoice(b, ""); },
       "# Sheet1\nItem|Cost\nPens|n:3\nInk|n:12\nPaper|n:5\n|n:20\n",
       "\"Item\",\"Cost\",\n\"Pens\",\"3\",\n\"Ink\",\"12\",\n\"Paper\",\"5\",\n,\"20\",\n"},
      {"one record of two lines a cell among records of one line, three columns ruled all round",
       [&](test::PdfBuilder& b) {
         PdfPage& p = b.AddPage(595, 842);
         // Columns at 50, 170, 290 and 390 with text 5 points inside each; the two-line record's
         // row 680-652 holds lines at 668 and 656.
         RuledGrid(p, {50, 170, 290, 390}, {712, 696, 680, 652, 636});
         const char* rows[][3] = {{"Name", "Office", "Phone"},
                                  {"Ann Lee", "Room 1.02", "4401"},
                                  {"Dr A. Patel", "Room 2.14", "4410"},
                                  {"Head of unit", "Ext. 4410", "Mobile"},
                                  {"Tom Hart", "Room 3.01", "4402"}};
         const double ys[] = {700, 684, 668, 656, 640};
         for (int r = 0; r < 5; ++r) {
           // "4410" alone would be a number, but joined with "Mobile" into one cell it stays text,
           // while 4401 and 4402 read as numbers.
           for (int c = 0; c < 3; ++c) p.Text(55 + 120 * c, ys[r], "Helvetica", 10, rows[r][c]);
         }
       },
       "# Sheet1\nName|Office|Phone\nAnn Lee|Room 1.02|n:4401\n"
       "Dr A. Patel\\nHead of unit|Room 2.14\\nExt. 4410|4410\\nMobile\n"
       "Tom Hart|Room 3.01|n:4402\n",
       "\"Name\",\"Office\",\"Phone\",\n\"Ann Lee\",\"Room 1.02\",\"4401\",\n"
       "\"Dr A. Patel Head of unit\",\"Room 2.14 Ext. 4410\",\"4410 Mobile\",\n"
       "\"Tom Hart\",\"Room 3.01\",\"4402\",\n"},
      {"records of two lines in each of three columns",
       [&](test::PdfBuilder& b) {
         // Two lines a cell: rows 28 points tall, each cell's pair read as one value with a line
         // break.
         records(b, {50, 170, 250, 330}, {"Product", "Price", "Stock"},
                 {{{"Olive oil", "Extra virgin, 1 l"}, {"8.9", "per bottle"}, {"24", "In store"}},
                  {{"Rice", "Basmati, 2 kg"}, {"2.4", "per bag"}, {"130", "Online"}}});
       },
       "# Sheet1\nProduct|Price|Stock\n"
       "Olive oil\\nExtra virgin, 1 l|8.9\\nper bottle|24\\nIn store\n"
       "Rice\\nBasmati, 2 kg|2.4\\nper bag|130\\nOnline\n",
       "\"Product\",\"Price\",\"Stock\",\n"
       "\"Olive oil Extra virgin, 1 l\",\"8.9 per bottle\",\"24 In store\",\n"
       "\"Rice Basmati, 2 kg\",\"2.4 per bag\",\"130 Online\",\n"},
      {"records of three lines in each of four columns",
       [&](test::PdfBuilder& b) {
         // Three lines a cell: rows 40 points tall, each cell's three lines read as one value.
         records(b, {50, 170, 250, 330, 430}, {"Product", "Price", "Stock", "Shelf"},
                 {{{"Olive oil", "Extra virgin", "1 litre"},
                   {"8.9", "per bottle", "with tax"},
                   {"24", "In store", "and online"},
                   {"Aisle 4", "Top shelf", "Left"}},
                  {{"Rice", "Basmati", "2 kg"},
                   {"2.4", "per bag", "with tax"},
                   {"130", "Online", "only"},
                   {"Aisle 7", "Bottom", "Right"}}});
       },
       "# Sheet1\nProduct|Price|Stock|Shelf\n"
       "Olive oil\\nExtra virgin\\n1 litre|8.9\\nper bottle\\nwith tax|24\\nIn store\\nand online|"
       "Aisle 4\\nTop shelf\\nLeft\n"
       "Rice\\nBasmati\\n2 kg|2.4\\nper bag\\nwith tax|130\\nOnline\\nonly|"
       "Aisle 7\\nBottom\\nRight\n",
       "\"Product\",\"Price\",\"Stock\",\"Shelf\",\n"
       "\"Olive oil Extra virgin 1 litre\",\"8.9 per bottle with tax\",\"24 In store and online\","
       "\"Aisle 4 Top shelf Left\",\n"
       "\"Rice Basmati 2 kg\",\"2.4 per bag with tax\",\"130 Online only\","
       "\"Aisle 7 Bottom Right\",\n"},
  };
  // Runs every case in order, converting each page to both formats.
  ExpectReadings(cases);
}

}  // namespace
}  // namespace rezirezu::sheet
