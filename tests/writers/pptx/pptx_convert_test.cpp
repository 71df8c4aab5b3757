// Whole conversions to .pptx through the engine: PDFs made for the test go
// through capture and layout into the PowerPoint writer, and LibreOffice
// shows the result.
#include <gtest/gtest.h>
#include <mupdf/fitz.h>

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <set>

#include "engine/convert_engine.h"
#include "fixtures/decoded_image.h"
#include "fixtures/loaded_pdf.h"
#include "fixtures/pdf_fixtures.h"
#include "fixtures/required_tool.h"
#include "fixtures/temp_dir.h"
#include "fixtures/test_paths.h"
#include "writers/docx/docx_package_reader.h"
#include "writers/pptx/pptx_package_check.h"
#include "writers/pptx/pptx_test_pages.h"
#include "writers/register_writers.h"

namespace rezirezu::test::pptx {
namespace {

namespace fs = std::filesystem;
using engine::ConvertNotifyInfo;

class FinalReport : public engine::IConvertObserver {
 public:
  void OnConvertNotify(const ConvertNotifyInfo& info) override {
    if (info.kind == engine::NOTIFY_PROGRESS) return;
    std::lock_guard lock(mutex_);
    report_ = info;
    done_ = true;
    changed_.notify_all();
  }
  ConvertNotifyInfo Wait() {
    std::unique_lock lock(mutex_);
    EXPECT_TRUE(changed_.wait_for(lock, std::chrono::minutes(5), [&] { return done_; }));
    done_ = false;
    return report_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  ConvertNotifyInfo report_;
  bool done_ = false;
};

// Page `index` of a PDF at 72 dpi; empty when MuPDF cannot draw it.
DecodedImage RenderPage(LoadedPdf& pdf, int index) {
  DecodedImage out;
  fz_context* ctx = pdf.ctx();
  fz_page* page = pdf.Page(index);
  fz_pixmap* pix = nullptr;
  fz_var(pix);
  fz_try(ctx) { pix = fz_new_pixmap_from_page(ctx, page, fz_identity, fz_device_rgb(ctx), 0); }
  fz_catch(ctx) { pix = nullptr; }
  if (pix == nullptr) return out;
  out.width = fz_pixmap_width(ctx, pix);
  out.height = fz_pixmap_height(ctx, pix);
  const int n = fz_pixmap_components(ctx, pix);
  for (int y = 0; y < out.height; ++y) {
    const unsigned char* row = fz_pixmap_samples(ctx, pix) + y * fz_pixmap_stride(ctx, pix);
    for (int x = 0; x < out.width; ++x) out.rgb.insert(out.rgb.end(), row + x * n, row + x * n + 3);
  }
  fz_drop_pixmap(ctx, pix);
  return out;
}

// The text MuPDF reads from one page.
std::string PageText(fz_context* ctx, fz_page* page) {
  std::string text;
  fz_stext_page* stext = nullptr;
  fz_buffer* buffer = nullptr;
  fz_var(stext);
  fz_var(buffer);
  fz_try(ctx) {
    stext = fz_new_stext_page_from_page(ctx, page, nullptr);
    buffer = fz_new_buffer_from_stext_page(ctx, stext);
  }
  fz_catch(ctx) {}
  if (buffer != nullptr) {
    unsigned char* data = nullptr;
    const size_t size = fz_buffer_storage(ctx, buffer, &data);
    text.assign(reinterpret_cast<const char*>(data), size);
  }
  fz_drop_buffer(ctx, buffer);
  fz_drop_stext_page(ctx, stext);
  return text;
}

std::string PdfText(LoadedPdf& pdf) {
  std::string text;
  for (int i = 0; i < pdf.PageCount(); ++i) text += PageText(pdf.ctx(), pdf.Page(i));
  return text;
}

bool HaveLibreOffice() { return std::system("command -v soffice >/dev/null 2>&1") == 0; }

// LibreOffice's own PDF of a presentation, made with a private profile;
// empty when it could not make one.
fs::path LibreOfficePdf(const fs::path& pptx, const fs::path& folder) {
  const std::string command = "timeout 300 soffice -env:UserInstallation=file://" +
                              (folder / "profile").string() +
                              " --headless --convert-to pdf --outdir " + docx::Quoted(folder) +
                              " " + docx::Quoted(pptx) + " >/dev/null 2>&1";
  const fs::path pdf = folder / (pptx.stem().string() + ".pdf");
  if (std::system(command.c_str()) != 0 || !fs::exists(pdf)) return {};
  return pdf;
}

struct ConvertFixture : ::testing::Test {
  static void SetUpTestSuite() { writers::RegisterAllWriters(); }
  ConvertFixture() { EXPECT_TRUE(engine.Init(&observer, nullptr, SourceDir())); }

  ConvertNotifyInfo Convert(const fs::path& pdf, std::vector<int32_t> pages) {
    engine::CConvertJob job;
    job.source_path = pdf;
    job.output_path = dir / "out.pptx";
    job.output_format = engine::FORMAT_PPTX;
    job.pages = std::move(pages);
    job.list_number = 1;
    engine.BeginBatch();
    EXPECT_TRUE(engine.SubmitJobs({job}));
    return observer.Wait();
  }

  TempDir dir;
  FinalReport observer;
  engine::CConvertEngine engine;
};

TEST_F(ConvertFixture, PagesBecomeSlidesWithTheirPicturesShapesAndLinks) {
  PdfBuilder builder;
  builder.AddPage(595, 842)
      .Rect(100, 600, 200, 100, {.fill = Rgb{1, 0, 0}, .stroke = std::nullopt})
      .Image(100, 300, 200, 150, TestImage::Solid(40, 30, Rgb{0, 0.6f, 0}))
      .Link({95, 295, 305, 455}, "https://example.com/?a=1&b=2")
      .Line(100, 200, 400, 200, {.line_width = 3})
      .Text(72, 100, "Helvetica", 12, "First page");
  builder.AddPage(842, 595).Text(72, 500, "Helvetica", 12, "Second page");
  builder.Save(dir / "in.pdf");

  const ConvertNotifyInfo report = Convert(dir / "in.pdf", {1, 2});
  ASSERT_EQ(report.kind, engine::NOTIFY_DONE) << docx::Utf8(report.reason);
  docx::UnpackedPackage package(dir / "out.pptx");
  ASSERT_TRUE(package.ok());
  EXPECT_EQ(PackageProblems(package / ""), std::vector<std::string>{});
  const std::string slide1 = package.Read("ppt/slides/slide1.xml");
  EXPECT_EQ(Count(slide1, "<p:pic>"), 1u) << slide1;
  EXPECT_GE(Count(slide1, "<p:sp>"), 2u) << slide1;
  EXPECT_TRUE(fs::exists(package / "ppt/slides/slide2.xml"));
  EXPECT_NE(package.Read("ppt/presentation.xml").find("<p:sldSz cx=\"10693400\" cy=\"10693400\"/>"),
            std::string::npos);
  EXPECT_NE(package.Read("ppt/slides/_rels/slide1.xml.rels")
                .find("Target=\"https://example.com/?a=1&amp;b=2\" TargetMode=\"External\""),
            std::string::npos);

  REZIREZU_REQUIRE_TOOL(HaveLibreOffice(), "LibreOffice (soffice)");
  TempDir office;
  const fs::path shown = LibreOfficePdf(dir / "out.pptx", office.path());
  ASSERT_FALSE(shown.empty()) << "LibreOffice could not open the presentation";
  LoadedPdf pdf(shown);
  EXPECT_EQ(pdf.PageCount(), 2);
  const DecodedImage first = RenderPage(pdf, 0);
  ASSERT_GE(first.width, 842);
  // The red rectangle and the green picture where the page had them (top
  // down: the rectangle at 142..242, the picture at 392..542).
  EXPECT_TRUE(first.IsRed(200, 192));
  const uint8_t* green = first.At(200, 467);
  EXPECT_TRUE(green[0] < 60 && green[1] > 100 && green[2] < 60)
      << int(green[0]) << "," << int(green[1]) << "," << int(green[2]);
  EXPECT_TRUE(first.IsDark(250, 642)) << "the thick line";
}

TEST_F(ConvertFixture, TextTablesAndTurnedLabelsShowInPlace) {
  PdfBuilder builder;
  PdfPage& page = builder.AddPage(595, 842);
  page.Text(72, 770, "Helvetica-Bold", 20, "Quarterly Report")
      .Text(72, 740, "Helvetica", 11, "Sales rose in every region this quarter, led by the")
      .Text(72, 726, "Helvetica", 11, "north, where two new stores opened in the spring.");
  // A ruled table of three rows and two columns.
  for (double y : {600.0, 580.0, 560.0, 540.0}) page.Line(72, y, 372, y);
  for (double x : {72.0, 222.0, 372.0}) page.Line(x, 540, x, 600);
  const char* cells[3][2] = {{"Region", "Sales"}, {"North", "120"}, {"South", "95"}};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 2; ++column) {
      page.Text(80 + 150 * column, 586 - 20 * row, "Helvetica", 10, cells[row][column]);
    }
  }
  page.Text(520, 300, "Helvetica", 12, "Turned label", {.angle = 90});
  builder.Save(dir / "report.pdf");

  const ConvertNotifyInfo report = Convert(dir / "report.pdf", {1});
  ASSERT_EQ(report.kind, engine::NOTIFY_DONE) << docx::Utf8(report.reason);
  docx::UnpackedPackage package(dir / "out.pptx");
  ASSERT_TRUE(package.ok());
  EXPECT_EQ(PackageProblems(package / ""), std::vector<std::string>{});
  const std::string slide = package.Read("ppt/slides/slide1.xml");
  EXPECT_EQ(Count(slide, "<a:tbl>"), 1u) << slide;
  EXPECT_NE(slide.find("<a:xfrm rot="), std::string::npos) << "the turned label";
  // Shape ids are unique on the slide.
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(slide.c_str()));
  std::set<std::string> ids;
  for (const pugi::xpath_node& node : document.select_nodes("//p:cNvPr")) {
    EXPECT_TRUE(ids.insert(node.node().attribute("id").value()).second)
        << node.node().attribute("id").value();
  }

  REZIREZU_REQUIRE_TOOL(HaveLibreOffice(), "LibreOffice (soffice)");
  TempDir office;
  const fs::path shown = LibreOfficePdf(dir / "out.pptx", office.path());
  ASSERT_FALSE(shown.empty()) << "LibreOffice could not open the presentation";
  LoadedPdf pdf(shown);
  const std::string text = PdfText(pdf);
  for (const char* piece : {"Quarterly Report", "Sales rose in every region", "Region", "North",
                            "120", "South", "95", "Turned label"}) {
    EXPECT_NE(text.find(piece), std::string::npos) << piece << "\n" << text;
  }
}

TEST_F(ConvertFixture, AFileThatIsNoPdfFailsWithoutAnOutput) {
  const ConvertNotifyInfo report = Convert(DataDir() / "not_a_pdf.pdf", {1});
  EXPECT_EQ(report.kind, engine::NOTIFY_FAILED);
  EXPECT_FALSE(report.reason.empty());
  EXPECT_FALSE(fs::exists(dir / "out.pptx"));
}

}  // namespace
}  // namespace rezirezu::test::pptx
