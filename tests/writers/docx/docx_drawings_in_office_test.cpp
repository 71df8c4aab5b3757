// Drawings of a Word page seen in LibreOffice: a picture, a coloured band
// with white text on it, a turned text box and a logo made of shapes come
// out where the PDF has them, and the page's words stay where they are
// without the drawings.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/convert_engine.h"
#include "fixtures/decoded_image.h"
#include "fixtures/final_report.h"
#include "fixtures/office_round_trip.h"
#include "fixtures/pdf_fixtures.h"
#include "fixtures/pdf_words.h"
#include "fixtures/required_tool.h"
#include "fixtures/shell_command.h"
#include "fixtures/temp_dir.h"
#include "fixtures/test_paths.h"
#include "writers/docx/docx_page_builder.h"
#include "writers/register_writers.h"

namespace rezirezu::test::docx {
namespace {

namespace fs = std::filesystem;

constexpr double kPageWidth = 595;
constexpr double kPageHeight = 842;

// The page's text, and with `drawings` its picture, band, logo and the
// turned words beside it.
void WritePage(const fs::path& file, bool drawings) {
  PdfBuilder builder;
  PdfPage& page = builder.AddPage(kPageWidth, kPageHeight);
  page.Text(72, 770, "Helvetica-Bold", 16, "Annual statistics");
  page.Text(72, 740, "Helvetica", 12, "Figures for every district and office.");
  page.Text(72, 722, "Helvetica", 12, "Totals follow the band below.");
  page.Text(72, 300, "Helvetica", 12, "Notes close the page.");
  if (drawings) {
    // A green picture, a blue band with white words, a red logo of shapes.
    page.Image(72, 520, 120, 90, TestImage::Solid(16, 12, {0, 0.6f, 0}));
    PathStyle band;
    band.fill = Rgb{0, 0, 0.8f};
    band.stroke.reset();
    page.Rect(72, 420, 450, 40, band);
    TextStyle white;
    white.fill = {1, 1, 1};
    page.Text(84, 434, "Helvetica-Bold", 14, "District totals", white);
    PathStyle logo;
    logo.fill = Rgb{0.9f, 0, 0};
    logo.stroke.reset();
    page.Rect(400, 540, 60, 60, logo);
    page.Rect(470, 540, 20, 60, logo);
    TextStyle turned;
    turned.angle = 90;
    page.Text(540, 150, "Helvetica", 12, "Turned side note", turned);
  }
  builder.Save(file);
}

fs::path ConvertToDocx(const fs::path& pdf) {
  FinalReport observer;
  writers::RegisterAllWriters();
  engine::CConvertEngine engine;
  EXPECT_TRUE(engine.Init(&observer, nullptr, SourceDir()));
  engine::CConvertJob job;
  job.source_path = pdf;
  job.output_path = fs::path(pdf).replace_extension(".docx");
  job.output_format = engine::FORMAT_DOCX;
  job.pages = {1};
  job.list_number = 1;
  engine.BeginBatch();
  EXPECT_TRUE(engine.SubmitJobs({job}));
  const engine::ConvertNotifyInfo report = observer.Wait();
  EXPECT_EQ(report.kind, engine::NOTIFY_DONE) << Utf8(report.reason);
  return job.output_path;
}

// The words of a PDF's first page with their boxes; a word that occurs
// twice keeps its first box.
std::map<std::string, PdfWord> WordBoxes(const fs::path& pdf) {
  std::map<std::string, PdfWord> words;
  for (PdfWord& word : PdfWords(pdf, 0)) words.emplace(word.text, std::move(word));
  return words;
}

// The first page of a PDF at 36 dots per inch (half a point a pixel).
DecodedImage Render(const fs::path& pdf, const fs::path& folder) {
  CommandOutput("pdftoppm -f 1 -l 1 -r 36 -png " + ShellQuoted(pdf) + " " +
                ShellQuoted(folder / "page") + " 2>/dev/null");
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() == ".png") return DecodeImageFile(entry.path());
  }
  return {};
}

TEST(DocxDrawingsInOffice, DrawingsShowInPlaceAndTheTextDoesNotMove) {
  REZIREZU_REQUIRE_TOOL(HaveOffice(), "LibreOffice (soffice)");
  REZIREZU_REQUIRE_TOOL(HavePdfToText() && std::system("pdftoppm -v >/dev/null 2>&1") == 0,
                        "poppler-utils (pdftotext, pdftoppm)");
  TempDir dir;
  fs::create_directories(dir / "full");
  fs::create_directories(dir / "text");
  WritePage(dir / "full" / "page.pdf", true);
  WritePage(dir / "text" / "page.pdf", false);

  const OfficeConversion full = ConvertWithOffice(ConvertToDocx(dir / "full" / "page.pdf"), "pdf");
  ASSERT_TRUE(full.ok()) << full.error;
  const OfficeConversion text = ConvertWithOffice(ConvertToDocx(dir / "text" / "page.pdf"), "pdf");
  ASSERT_TRUE(text.ok()) << text.error;
  EXPECT_EQ(PdfPageCount(full.path), 1);

  // Every word of the page stands where it stands without the drawings.
  const std::map<std::string, PdfWord> with = WordBoxes(full.path);
  const std::map<std::string, PdfWord> without = WordBoxes(text.path);
  ASSERT_FALSE(without.empty());
  for (const auto& [word, box] : without) {
    const auto found = with.find(word);
    ASSERT_NE(found, with.end()) << word;
    EXPECT_NEAR(found->second.x_min, box.x_min, 1.0) << word;
    EXPECT_NEAR(found->second.y_min, box.y_min, 1.0) << word;
  }
  // The white words and the turned note are there too.
  for (const char* word : {"District", "totals", "Turned", "note"}) {
    EXPECT_NE(with.find(word), with.end()) << word;
  }

  // Picture, band and logo where the PDF has them (pixels are half points;
  // y from the top).
  fs::create_directories(dir / "render");
  const DecodedImage image = Render(full.path, dir / "render");
  ASSERT_GT(image.width, 0);
  const auto pixel = [&](double x, double y) { return image.At(static_cast<int>(x / 2), static_cast<int>((kPageHeight - y) / 2)); };
  const uint8_t* picture = pixel(132, 565);
  EXPECT_TRUE(picture[1] > 100 && picture[0] < 80 && picture[2] < 80) << "picture";
  const uint8_t* band = pixel(400, 440);
  EXPECT_TRUE(band[2] > 150 && band[0] < 80 && band[1] < 80) << "band";
  const uint8_t* logo = pixel(430, 570);
  EXPECT_TRUE(logo[0] > 180 && logo[1] < 80 && logo[2] < 80) << "logo";
}

}  // namespace
}  // namespace rezirezu::test::docx
