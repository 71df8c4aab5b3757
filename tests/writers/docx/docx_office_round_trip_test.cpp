// Word output opened in LibreOffice: a PDF converted to .docx through the
// engine, the .docx converted back to PDF by LibreOffice, and that PDF's
// pages read with MuPDF. What a user sees is what is checked: as many pages
// as the source, and each page's text on its own page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/convert_engine.h"
#include "fixtures/final_report.h"
#include "fixtures/office_round_trip.h"
#include "fixtures/pdf_fixtures.h"
#include "fixtures/required_tool.h"
#include "fixtures/temp_dir.h"
#include "fixtures/test_paths.h"
#include "writers/docx/docx_page_builder.h"
#include "writers/register_writers.h"

namespace rezirezu::test::docx {
namespace {

namespace fs = std::filesystem;

// Text with every run of white space made one blank: LibreOffice lays the
// lines out again, and MuPDF may break them or space words differently.
std::string Collapsed(const std::string& text) {
  std::string out;
  for (const char c : text) {
    const bool space = c == ' ' || c == '\n' || c == '\t' || c == '\r';
    if (!space) {
      out += c;
    } else if (!out.empty() && out.back() != ' ') {
      out += ' ';
    }
  }
  return out;
}

TEST(DocxInOffice, PagesAndTheirTextSurviveLibreOffice) {
  REZIREZU_REQUIRE_TOOL(HaveOffice(), "LibreOffice (soffice)");
  TempDir dir;
  PdfBuilder builder;
  builder.AddPage(595, 842)
      .Text(72, 770, "Helvetica-Bold", 16, "Quarterly report")
      .Text(72, 740, "Helvetica", 12, "Sales rose in every region & office.")
      .Text(72, 722, "Times-Roman", 12, "Costs stayed where they were.");
  PdfPage& second = builder.AddPage(595, 842);
  second.Text(72, 770, "Helvetica", 12, "Regions at a glance");
  // A ruled two-by-two table.
  const double left = 72, top = 740, width = 150, height = 24;
  for (int r = 0; r <= 2; ++r) second.Line(left, top - r * height, left + 2 * width, top - r * height);
  for (int c = 0; c <= 2; ++c) second.Line(left + c * width, top, left + c * width, top - 2 * height);
  const char* const cells[] = {"North", "1200", "South", "950"};
  for (int i = 0; i < 4; ++i) {
    second.Text(left + (i % 2) * width + 8, top - (i / 2) * height - 16, "Helvetica", 11, cells[i]);
  }
  builder.Save(dir / "report.pdf");

  FinalReport observer;
  writers::RegisterAllWriters();
  engine::CConvertEngine engine;
  ASSERT_TRUE(engine.Init(&observer, nullptr, SourceDir()));
  engine::CConvertJob job;
  job.source_path = dir / "report.pdf";
  job.output_path = dir / "report.docx";
  job.output_format = engine::FORMAT_DOCX;
  job.pages = {1, 2};
  job.list_number = 1;
  engine.BeginBatch();
  ASSERT_TRUE(engine.SubmitJobs({job}));
  const engine::ConvertNotifyInfo report = observer.Wait();
  ASSERT_EQ(report.kind, engine::NOTIFY_DONE) << Utf8(report.reason);

  const OfficeConversion pdf = ConvertWithOffice(dir / "report.docx", "pdf");
  ASSERT_TRUE(pdf.ok()) << pdf.error;
  ASSERT_EQ(PdfPageCount(pdf.path), 2);
  const std::string first_page = Collapsed(PdfText(pdf.path, 0));
  const std::string second_page = Collapsed(PdfText(pdf.path, 1));
  for (const char* expected :
       {"Quarterly report", "Sales rose in every region & office.", "Costs stayed where they were."}) {
    EXPECT_NE(first_page.find(expected), std::string::npos) << expected << " in: " << first_page;
  }
  EXPECT_EQ(first_page.find("Regions"), std::string::npos) << first_page;
  for (const char* expected : {"Regions at a glance", "North", "1200", "South", "950"}) {
    EXPECT_NE(second_page.find(expected), std::string::npos) << expected << " in: " << second_page;
  }
  // The table's cells come in reading order.
  EXPECT_LT(second_page.find("North"), second_page.find("South")) << second_page;
}

}  // namespace
}  // namespace rezirezu::test::docx
