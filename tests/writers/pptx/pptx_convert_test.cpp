// Whole conversions to .pptx through the engine: PDFs made for the test go
// through capture and layout into the PowerPoint writer, and LibreOffice
// shows the result.
#include <gtest/gtest.h>
#include <mupdf/fitz.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/convert_engine.h"
#include "fixtures/decoded_image.h"
#include "fixtures/final_report.h"
#include "fixtures/loaded_pdf.h"
#include "fixtures/pdf_fixtures.h"
#include "fixtures/pdf_words.h"
#include "fixtures/required_tool.h"
#include "fixtures/shell_command.h"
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
                              " --headless --convert-to pdf --outdir " + ShellQuoted(folder) +
                              " " + ShellQuoted(pptx) + " >/dev/null 2>&1";
  const fs::path pdf = folder / (pptx.stem().string() + ".pdf");
  if (std::system(command.c_str()) != 0 || !fs::exists(pdf)) return {};
  return pdf;
}

struct ConvertFixture : ::testing::Test {
  static void SetUpTestSuite() { writers::RegisterAllWriters(); }
  ConvertFixture() { EXPECT_TRUE(engine.Init(&observer, nullptr, SourceDir())); }

  ConvertNotifyInfo Convert(const fs::path& pdf, std::vector<int32_t> pages, bool ocr = false) {
    engine::CConvertJob job;
    job.source_path = pdf;
    job.ocr = ocr;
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

// The word of `shown` with the same text on the same line as `source`
// (within 6 points vertically) nearest to it across; none when the word
// left its line or is not there whole.
const PdfWord* Counterpart(const std::vector<PdfWord>& shown, const PdfWord& source) {
  const PdfWord* best = nullptr;
  for (const PdfWord& word : shown) {
    if (word.text != source.text || std::fabs(word.y_min - source.y_min) > 6) continue;
    if (best == nullptr ||
        std::fabs(word.x_min - source.x_min) < std::fabs(best->x_min - source.x_min)) {
      best = &word;
    }
  }
  return best;
}

const PdfWord* Find(const std::vector<PdfWord>& words, const std::string& text) {
  for (const PdfWord& word : words) {
    if (word.text == text) return &word;
  }
  return nullptr;
}

// A right-aligned line, then a paragraph, then rows whose cells are parted
// by tabs, all in one column.
void DrawIndentedAndTabbed(PdfPage& page) {
  page.Text(272, 744, "Helvetica", 11, "Filed on 12 March 2026");
  const char* lines[] = {"The committee met four times this year and reviewed all the",
                         "accounts of the district offices, the schools and the water",
                         "board, and it found the books in good order on the whole."};
  for (int i = 0; i < 3; ++i) page.Text(72, 726 - 14 * i, "Helvetica", 11, lines[i]);
  const char* rows[3][3] = {{"Office", "Staff", "Budget"}, {"North", "12", "4,200"},
                            {"South", "9", "3,150"}};
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      page.Text(std::vector<double>{72, 250, 400}[c], 680 - 14 * r, "Helvetica", 11, rows[r][c]);
    }
  }
}

// Every word of the page on its line, within 2 points of where the page
// has it across.
void EveryWordInPlace(const std::vector<PdfWord>& source, const std::vector<PdfWord>& shown) {
  for (const PdfWord& word : source) {
    const PdfWord* found = Counterpart(shown, word);
    ASSERT_NE(found, nullptr) << word.text << " at " << word.x_min << "," << word.y_min;
    EXPECT_NEAR(found->x_min, word.x_min, 2.0) << word.text << " at " << word.y_min;
  }
}

// A ruled table with a label beside it, turned to read downwards.
void DrawTurnedLabel(PdfPage& page) {
  for (double y : {700.0, 680.0, 660.0, 640.0}) page.Line(100, y, 400, y);
  for (double x : {100.0, 250.0, 400.0}) page.Line(x, 640, x, 700);
  const char* cells[3][2] = {{"Region", "Sales"}, {"North", "120"}, {"South", "95"}};
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 2; ++c) page.Text(105 + 150 * c, 686 - 20 * r, "Helvetica", 10, cells[r][c]);
  }
  page.Text(80, 700, "Helvetica", 9, "Regional results", {.angle = 270});
}

void TurnedLabelOnOneLine(const std::vector<PdfWord>&, const std::vector<PdfWord>& shown) {
  const PdfWord* first = Find(shown, "Regional");
  const PdfWord* second = Find(shown, "results");
  ASSERT_TRUE(first != nullptr && second != nullptr);
  EXPECT_NEAR(first->x_min, second->x_min, 1.0) << "the label wrapped";
  EXPECT_GT(second->y_min, first->y_max - 1);
}

// Two paragraphs and a table without rules, in type large enough to
// recognise.
void DrawRecognisable(PdfPage& page) {
  const char* first[] = {"The survey covered every farm in the valley",
                         "and counted the herds in the spring."};
  const char* second[] = {"Most farms keep fewer animals than before",
                          "because the summers have grown dry."};
  for (int i = 0; i < 2; ++i) page.Text(72, 740 - 20 * i, "Helvetica", 14, first[i]);
  for (int i = 0; i < 2; ++i) page.Text(72, 670 - 20 * i, "Helvetica", 14, second[i]);
  const char* rows[3][3] = {{"Farm", "Cattle", "Sheep"}, {"Hill", "40", "120"},
                            {"River", "65", "80"}};
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      page.Text(std::vector<double>{72, 260, 420}[c], 580 - 22 * r, "Helvetica", 14, rows[r][c]);
    }
  }
}

// The gaps below the first line as on the page (2 points); each cell as
// far from its row's first cell as on the page (5 points).
void RecognisedGapsAndColumns(const std::vector<PdfWord>& source,
                              const std::vector<PdfWord>& shown) {
  const PdfWord* top = Find(source, "The");
  const PdfWord* shown_top = Find(shown, "The");
  ASSERT_TRUE(top != nullptr && shown_top != nullptr);
  for (const char* text : {"and", "Most", "because", "Farm", "River"}) {
    const PdfWord* word = Find(source, text);
    const PdfWord* seen = Find(shown, text);
    ASSERT_TRUE(word != nullptr && seen != nullptr) << text;
    EXPECT_NEAR(seen->y_min - shown_top->y_min, word->y_min - top->y_min, 2.0) << text;
  }
  const char* rows[3][3] = {{"Farm", "Cattle", "Sheep"}, {"Hill", "40", "120"},
                            {"River", "65", "80"}};
  for (const auto& row : rows) {
    const PdfWord* lead = Find(shown, row[0]);
    ASSERT_NE(lead, nullptr) << row[0];
    for (int c = 1; c < 3; ++c) {
      const PdfWord* cell = Find(shown, row[c]);
      const PdfWord* page_cell = Find(source, row[c]);
      ASSERT_TRUE(cell != nullptr && page_cell != nullptr) << row[c];
      EXPECT_NEAR(cell->x_min - lead->x_min, page_cell->x_min - Find(source, row[0])->x_min, 5.0)
          << row[c];
    }
  }
}

// Helvetica's advance widths of the characters of a number, per 1000.
double NumberWidth(const std::string& text, double size) {
  double width = 0;
  for (char c : text) width += (c == ',' || c == '.') ? 278 : 556;
  return width * size / 1000;
}

// Two ruled tables of twelve narrow columns of numbers, 8 points a row,
// the numbers set right in their cells, every number different.
void DrawDenseTables(PdfPage& page) {
  constexpr double kLeft = 30, kLabel = 60, kColumn = 36, kPitch = 8, kSize = 7;
  int serial = 0;
  double top = 780;
  for (int rows : {12, 10}) {
    std::vector<double> x = {kLeft, kLeft + kLabel};
    for (int c = 1; c <= 12; ++c) x.push_back(kLeft + kLabel + kColumn * c);
    const double bottom = top - kPitch * rows;
    for (int r = 0; r <= rows; ++r) page.Line(x.front(), top - kPitch * r, x.back(), top - kPitch * r);
    for (double at : x) page.Line(at, bottom, at, top);
    for (int r = 0; r < rows; ++r) {
      const double baseline = top - kPitch * (r + 1) + 2;
      page.Text(kLeft + 2, baseline, "Helvetica", kSize, "Line " + std::to_string(r + 1));
      for (int c = 0; c < 12; ++c, ++serial) {
        // 7919 is prime to 18000, so no value comes twice.
        const int value = 1000 + (serial * 7919) % 18000;
        char text[32];
        std::snprintf(text, sizeof text, "%d,%03d.%d", value / 1000, value % 1000, serial % 10);
        page.Text(x[c + 2] - 2 - NumberWidth(text, kSize), baseline, "Helvetica", kSize, text);
      }
    }
    top = bottom - 20;
  }
}

bool IsNumber(const std::string& text) { return text.find(',') != std::string::npos; }

// Every number whole, on its own row, where the page has it; the second
// table below the first.
void DenseNumbersInPlace(const std::vector<PdfWord>& source, const std::vector<PdfWord>& shown) {
  // The office program may set all the text a little higher or lower.
  const PdfWord* first = nullptr;
  for (const PdfWord& word : source) {
    if (IsNumber(word.text)) {
      first = &word;
      break;
    }
  }
  ASSERT_NE(first, nullptr);
  const PdfWord* shown_first = Find(shown, first->text);
  ASSERT_NE(shown_first, nullptr) << first->text;
  const double offset = shown_first->y_min - first->y_min;
  std::size_t numbers = 0;
  for (const PdfWord& word : source) {
    if (!IsNumber(word.text)) continue;
    ++numbers;
    const PdfWord* seen = Find(shown, word.text);
    ASSERT_NE(seen, nullptr) << word.text << " is broken or lost";
    EXPECT_NEAR(seen->y_min - offset, word.y_min, 2.0) << word.text << " left its row";
    EXPECT_NEAR(seen->x_min, word.x_min, 2.0) << word.text;
  }
  EXPECT_EQ(numbers, 22u * 12u);
}

struct ShownCase {
  const char* name;
  std::function<void(PdfPage&)> draw;
  bool recognised;
  std::function<void(const std::vector<PdfWord>&, const std::vector<PdfWord>&)> check;
};

// Slides as LibreOffice shows them, word by word beside the source page.
TEST_F(ConvertFixture, SlidesShowTheirWordsWhereThePageHasThem) {
  REZIREZU_REQUIRE_TOOL(HaveLibreOffice(), "LibreOffice (soffice)");
  REZIREZU_REQUIRE_TOOL(HavePdfToText(), "poppler-utils (pdftotext)");
  const ShownCase cases[] = {
      {"indents do not carry over; tab stops hold", DrawIndentedAndTabbed, false, EveryWordInPlace},
      {"a label turned to 270 degrees stays on one line", DrawTurnedLabel, false,
       TurnedLabelOnOneLine},
      {"a recognised page keeps its gaps and columns", DrawRecognisable, true,
       RecognisedGapsAndColumns},
      {"a dense table keeps its numbers whole and its rows apart", DrawDenseTables, false,
       DenseNumbersInPlace},
  };
  for (const ShownCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir folder;
    PdfBuilder builder;
    c.draw(builder.AddPage(595, 842));
    builder.Save(folder / "page.pdf");
    fs::remove(dir / "out.pptx");  // the engine would not write over it
    const ConvertNotifyInfo report = Convert(folder / "page.pdf", {1}, c.recognised);
    ASSERT_EQ(report.kind, engine::NOTIFY_DONE) << docx::Utf8(report.reason);
    TempDir office;
    const fs::path shown = LibreOfficePdf(dir / "out.pptx", office.path());
    ASSERT_FALSE(shown.empty()) << "LibreOffice could not open the presentation";
    c.check(PdfWords(folder / "page.pdf", 0), PdfWords(shown, 0));
  }
}

// Words of running text for a slide's paragraphs.
std::vector<std::string> SlideProse(size_t count) {
  static const char* const kVocabulary[] = {
      "the",     "surveillance", "of",       "influenza", "cases",       "reported", "by",
      "state",   "health",       "departments", "during", "week",       "ending",   "in",
      "and",     "an",           "increase", "among",     "children",    "aged",     "under",
      "years",   "was",          "observed", "hospital",  "admissions",  "rose",     "for",
      "a",       "third",        "consecutive", "period", "laboratory",  "results",  "confirm",
      "that",    "most",         "specimens", "tested",   "positive",    "were",     "type"};
  std::vector<std::string> words;
  for (size_t i = 0; i < count; ++i) {
    words.push_back(kVocabulary[(i * 7 + i / 5) % std::size(kVocabulary)]);
  }
  return words;
}

// The words of a rendered page in lines, top to bottom, each line's words
// left to right.
std::vector<std::vector<PdfWord>> WordLines(std::vector<PdfWord> words) {
  std::sort(words.begin(), words.end(), [](const PdfWord& a, const PdfWord& b) {
    return a.y_min != b.y_min ? a.y_min < b.y_min : a.x_min < b.x_min;
  });
  std::vector<std::vector<PdfWord>> lines;
  for (const PdfWord& word : words) {
    if (lines.empty() || std::fabs(lines.back().front().y_min - word.y_min) > 2) lines.emplace_back();
    lines.back().push_back(word);
  }
  for (auto& line : lines) {
    std::sort(line.begin(), line.end(),
              [](const PdfWord& a, const PdfWord& b) { return a.x_min < b.x_min; });
  }
  return lines;
}

using Lines = std::vector<std::vector<PdfWord>>;

// A page's lines by their baselines, top down, as MuPDF reads them: the
// first word of each and the baseline of its first character. Word boxes
// do not tell baselines apart across files: the reader's exported face
// has a deeper descent than the source's (half a point at 4 pt, 5 points
// at 40 pt).
struct Baseline {
  std::string first_word;
  double y = 0;
};
std::vector<Baseline> Baselines(const fs::path& pdf) {
  std::vector<Baseline> lines;
  const std::string xml =
      CommandOutput("mutool draw -q -F stext -o - " + ShellQuoted(pdf.string()) + " 1 2>/dev/null");
  pugi::xml_document document;
  if (!document.load_string(xml.c_str())) return lines;
  for (const pugi::xpath_node& line : document.select_nodes("//line")) {
    Baseline baseline;
    bool started = false;
    for (const pugi::xpath_node& c : line.node().select_nodes(".//char")) {
      const std::string text = c.node().attribute("c").value();
      if (!started) baseline.y = c.node().attribute("y").as_double();
      started = true;
      if (text == " " && !baseline.first_word.empty()) break;
      if (text != " ") baseline.first_word += text;
    }
    if (baseline.first_word.empty()) continue;
    // Words set apart on one baseline may come as lines of their own.
    const auto same = std::find_if(lines.begin(), lines.end(), [&](const Baseline& other) {
      return std::fabs(other.y - baseline.y) < 1.0;
    });
    if (same == lines.end()) lines.push_back(baseline);
  }
  std::sort(lines.begin(), lines.end(),
            [](const Baseline& a, const Baseline& b) { return a.y < b.y; });
  return lines;
}

// Converts `pdf`'s first page to a slide and renders it with LibreOffice
// into `office`: the rendered PDF, or empty, with the failure added, when
// the conversion or the rendering fails.
fs::path SlideShownInReader(ConvertFixture& fixture, const fs::path& pdf, const TempDir& office) {
  fs::remove(fixture.dir / "out.pptx");
  const ConvertNotifyInfo report = fixture.Convert(pdf, {1});
  if (report.kind != engine::NOTIFY_DONE) {
    ADD_FAILURE() << docx::Utf8(report.reason);
    return {};
  }
  const fs::path rendered = LibreOfficePdf(fixture.dir / "out.pptx", office.path());
  if (rendered.empty()) ADD_FAILURE() << "LibreOffice could not open the presentation";
  return rendered;
}

// The words of the source page and of the slide LibreOffice shows of it,
// in lines. False when the slide could not be shown.
bool SlideLinesInReader(ConvertFixture& fixture, const fs::path& pdf, Lines& source,
                        Lines& shown) {
  TempDir office;
  const fs::path rendered = SlideShownInReader(fixture, pdf, office);
  if (rendered.empty()) return false;
  source = WordLines(PdfWords(pdf, 0));
  shown = WordLines(PdfWords(rendered, 0));
  return true;
}

// SlideLinesInReader by baselines.
bool SlideBaselinesInReader(ConvertFixture& fixture, const fs::path& pdf,
                            std::vector<Baseline>& source, std::vector<Baseline>& shown) {
  TempDir office;
  const fs::path rendered = SlideShownInReader(fixture, pdf, office);
  if (rendered.empty()) return false;
  source = Baselines(pdf);
  shown = Baselines(rendered);
  return true;
}

// The width of words set with the face's own blanks between them.
double NaturalWidth(PdfBuilder& builder, const std::string& font, double size,
                    const std::vector<std::string>& words) {
  double width = builder.TextWidth(font, size, " ") * static_cast<double>(words.size() - 1);
  for (const std::string& word : words) width += builder.TextWidth(font, size, word);
  return width;
}

// The blank that spreads words from a line's start to `width`.
double JustifiedGap(PdfBuilder& builder, const std::string& font, double size,
                    const std::vector<std::string>& words, double width) {
  double text_width = 0;
  for (const std::string& word : words) text_width += builder.TextWidth(font, size, word);
  return (width - text_width) / static_cast<double>(words.size() - 1);
}

// Words set from `x` on the baseline `y`, `gap` between each and the next.
void SetWords(PdfBuilder& builder, PdfPage& page, const std::string& font, double size,
              const std::vector<std::string>& words, double x, double y, double gap) {
  for (const std::string& word : words) {
    page.Text(x, y, font, size, word);
    x += builder.TextWidth(font, size, word) + gap;
  }
}

// Every shown line holds the source line's words and stands within 3
// points of its height.
void ExpectLinesKeptInPlace(const Lines& source_lines, const Lines& shown_lines) {
  ASSERT_EQ(shown_lines.size(), source_lines.size());
  for (size_t i = 0; i < source_lines.size(); ++i) {
    SCOPED_TRACE("line " + std::to_string(i + 1) + " from " + source_lines[i].front().text);
    std::vector<std::string> source_words, shown_words;
    for (const PdfWord& word : source_lines[i]) source_words.push_back(word.text);
    for (const PdfWord& word : shown_lines[i]) shown_words.push_back(word.text);
    EXPECT_EQ(shown_words, source_words) << "the line breaks elsewhere";
    EXPECT_NEAR(shown_lines[i].front().y_max, source_lines[i].front().y_max, 3.0);
  }
}

// A slide of justified paragraphs in a face narrower than the one a reader
// sets it in, between a heading and a footnote, with room below the text:
// every line the reader wrapped a word early moved the text below it down
// a line, over the footnote.
TEST_F(ConvertFixture, SlideParagraphsInAWiderStandInKeepTheirLinesAndPlaces) {
  REZIREZU_REQUIRE_TOOL(HaveLibreOffice(), "LibreOffice (soffice)");
  REZIREZU_REQUIRE_TOOL(HavePdfToText(), "poppler-utils (pdftotext)");
  constexpr double kLeft = 60, kWidth = 600, kSize = 16, kLeading = 22.4;
  TempDir folder;
  PdfBuilder builder;
  // Embedded under a name nobody has: written as Arial, set in the wider
  // Liberation Sans.
  const std::string font = builder.EmbedFont(
      "/usr/share/fonts/truetype/crosextra/Carlito-Regular.ttf", "Quillmark-Sans");
  PdfPage& page = builder.AddPage(720, 540);
  page.Text(kLeft, 490, font, 24, "Heading of the slide");
  const std::vector<std::string> prose = SlideProse(400);
  const double blank = builder.TextWidth(font, kSize, " ");
  size_t next = 0;
  double y = 440;
  for (int paragraph = 0; paragraph < 5; ++paragraph, y -= 8) {
    for (int line = 0; line < 3; ++line, y -= kLeading) {
      const bool last = line == 2;
      std::vector<std::string> words;
      double text_width = 0;
      while (true) {
        const double width = builder.TextWidth(font, kSize, prose[next]);
        if (!words.empty() && text_width + width + blank * static_cast<double>(words.size()) > kWidth) break;
        words.push_back(prose[next++]);
        text_width += width;
        if (last && words.size() == 5) break;
      }
      SetWords(builder, page, font, kSize, words, kLeft, y,
               last ? blank : JustifiedGap(builder, font, kSize, words, kWidth));
    }
  }
  page.Text(kLeft, 40, font, 9, "Source: a footnote under the text of the slide");
  builder.Save(folder / "page.pdf");
  Lines source_lines, shown_lines;
  ASSERT_TRUE(SlideLinesInReader(*this, folder / "page.pdf", source_lines, shown_lines));
  ASSERT_EQ(shown_lines.size(), source_lines.size());
  for (size_t i = 0; i < source_lines.size(); ++i) {
    SCOPED_TRACE("line " + std::to_string(i + 1) + " from " + source_lines[i].front().text);
    std::vector<std::string> source_words, shown_words;
    for (const PdfWord& word : source_lines[i]) source_words.push_back(word.text);
    for (const PdfWord& word : shown_lines[i]) shown_words.push_back(word.text);
    EXPECT_EQ(shown_words, source_words) << "the line breaks elsewhere";
    // The paragraphs' lines, between the heading and the footnote, where
    // the page has them. By their bottoms: the stand-in's ascent is some
    // 2.5 points taller at this size than the page face's, so tops on the
    // same baseline stand that far apart (bottoms within half a point).
    if (i > 0 && i + 1 < source_lines.size()) {
      EXPECT_NEAR(shown_lines[i].front().y_max, source_lines[i].front().y_max, 3.0);
    }
  }
}

// A slide of justified 11 pt paragraphs in a face the reader sets with
// the face's own metrics, each line close to the width of the text box:
// either a little short of it, so the writer saw room, or a little over
// it, so the writer narrowed the line by tighter spacing. The reader
// lays text out on its own grid, where 11 pt text comes out wider than
// the metrics say and a spacing counts in coarser units, so lines the
// writer took to fit wrapped a word early and pushed the text below down.
TEST_F(ConvertFixture, SlideLinesCloseToTheirBoxKeepTheirBreaksInTheReader) {
  REZIREZU_REQUIRE_TOOL(HaveLibreOffice(), "LibreOffice (soffice)");
  REZIREZU_REQUIRE_TOOL(HavePdfToText(), "poppler-utils (pdftotext)");
  constexpr double kLeft = 72, kWidth = 450, kSize = 11, kLeading = 13.2;
  struct Case {
    const char* name;
    double least, most;  // a full line's natural width against the box's
  };
  const Case cases[] = {{"a little short of the box", -2.8, -1.0},
                        {"a little over the box", 1.0, 4.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir folder;
    PdfBuilder builder;
    const std::string font =
        builder.EmbedFont("/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf");
    PdfPage& page = builder.AddPage(595, 842);
    page.Text(kLeft, 780, font, 14, "Heading of the slide");
    std::vector<std::string> prose = SlideProse(600);
    const double blank = builder.TextWidth(font, kSize, " ");
    const auto natural = [&](const std::vector<std::string>& words) {
      return NaturalWidth(builder, font, kSize, words);
    };
    size_t next = 0;
    double y = 740;
    for (int paragraph = 0; paragraph < 4; ++paragraph, y -= 10) {
      for (int line = 0; line < 4; ++line, y -= kLeading) {
        const bool last = line == 3;
        std::vector<std::string> words;
        if (last) {
          for (int k = 0; k < 4; ++k) words.push_back(prose[next++]);
        } else {
          // Running text while the line stays short of the window, then
          // the word among the next few that brings it into the window.
          while (true) {
            std::vector<std::string> trial = words;
            trial.push_back(prose[next]);
            if (natural(trial) > kWidth + c.most) break;
            words = trial;
            ++next;
            if (natural(words) >= kWidth + c.least) break;
          }
          for (size_t k = 0; natural(words) < kWidth + c.least && k < 40; ++k) {
            std::vector<std::string> trial = words;
            trial.push_back(prose[next + k]);
            const double width = natural(trial);
            if (width >= kWidth + c.least && width <= kWidth + c.most) {
              std::rotate(prose.begin() + static_cast<std::ptrdiff_t>(next),
                          prose.begin() + static_cast<std::ptrdiff_t>(next + k),
                          prose.begin() + static_cast<std::ptrdiff_t>(next + k + 1));
              words = trial;
              ++next;
            }
          }
        }
        SetWords(builder, page, font, kSize, words, kLeft, y,
                 last ? blank : JustifiedGap(builder, font, kSize, words, kWidth));
      }
    }
    page.Text(kLeft, 60, font, 8, "Source: a footnote under the text of the slide");
    builder.Save(folder / "page.pdf");
    Lines source_lines, shown_lines;
    ASSERT_TRUE(SlideLinesInReader(*this, folder / "page.pdf", source_lines, shown_lines));
    ExpectLinesKeptInPlace(source_lines, shown_lines);
  }
}

// A slide whose body, set with blanks narrower than the reader's, runs
// past the slide's foot in the reader until its lines are narrowed, under
// a running head: a few small words at the left and two large labels
// drawn over one another, both ending at the text's right edge, their tops
// in line with the small words. The reader sets the labels end to end,
// which leaves the box, and wraps them onto a line of their own; a pitch
// as tall as the labels, given to the head's one line, put the small
// words that much lower.
TEST_F(ConvertFixture, ARunningHeadWhoseLabelTheReaderWrapsKeepsItsWordsInPlace) {
  REZIREZU_REQUIRE_TOOL(HaveLibreOffice(), "LibreOffice (soffice)");
  REZIREZU_REQUIRE_TOOL(HavePdfToText(), "poppler-utils (pdftotext)");
  constexpr double kLeft = 60, kWidth = 600, kSize = 12, kLeading = 14.4;
  TempDir folder;
  PdfBuilder builder;
  const std::string serif =
      builder.EmbedFont("/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf");
  const std::string bold = builder.EmbedFont(
      "/usr/share/fonts/truetype/crosextra/Carlito-Bold.ttf", "Quillmark-Sans-Bold");
  PdfPage& page = builder.AddPage(720, 540);
  page.Text(kLeft, 510, serif, 9, "HIGHLIGHTS 2011");
  for (const char* label : {"SUMMARY", "APPENDIX"}) {
    page.Text(kLeft + kWidth - builder.TextWidth(bold, 20, label), 503, bold, 20, label);
  }
  const std::vector<std::string> prose = SlideProse(400);
  const double blank = builder.TextWidth(serif, kSize, " ");
  size_t next = 0;
  // Full lines up to 14 points wider than the box at the face's blanks,
  // the last close to the foot.
  for (double y = 14 + 9 * kLeading; y > 0; y -= kLeading) {
    std::vector<std::string> words;
    double text_width = 0;
    while (true) {
      const double width = builder.TextWidth(serif, kSize, prose[next]);
      if (!words.empty() &&
          text_width + width + blank * static_cast<double>(words.size()) > kWidth + 14) {
        break;
      }
      words.push_back(prose[next++]);
      text_width += width;
    }
    SetWords(builder, page, serif, kSize, words, kLeft, y,
             JustifiedGap(builder, serif, kSize, words, kWidth));
  }
  builder.Save(folder / "page.pdf");
  Lines source_lines, shown_lines;
  ASSERT_TRUE(SlideLinesInReader(*this, folder / "page.pdf", source_lines, shown_lines));
  // The labels aside (the reader sets them end to end on a line of their
  // own), every line in its place.
  const auto label = [](const PdfWord& word) {
    return word.text.find("SUMMARY") != std::string::npos || word.text == "APPENDIX";
  };
  for (auto& line : source_lines) std::erase_if(line, label);
  std::erase_if(shown_lines, [&](const std::vector<PdfWord>& line) { return label(line.front()); });
  ASSERT_EQ(shown_lines.size(), source_lines.size());
  for (size_t i = 0; i < source_lines.size(); ++i) {
    SCOPED_TRACE("line " + std::to_string(i + 1) + " from " + source_lines[i].front().text);
    ASSERT_EQ(shown_lines[i].size(), source_lines[i].size()) << "the line breaks elsewhere";
    EXPECT_NEAR(shown_lines[i].front().y_max, source_lines[i].front().y_max, 3.0);
  }
}

// A slide whose body runs over in the reader, under a running head of
// small text with a large title tabbed to the right of it: the reader
// wraps the title off the head's line (a line with tab stops is never
// narrowed), and an exact pitch, the tall line's, gave the line of small
// text left behind the whole of it, setting the head some 14 points low.
TEST_F(ConvertFixture, ASmallHeadLeftAloneByAWrappedTitleStaysInPlace) {
  REZIREZU_REQUIRE_TOOL(HaveLibreOffice(), "LibreOffice (soffice)");
  REZIREZU_REQUIRE_TOOL(HavePdfToText(), "poppler-utils (pdftotext)");
  constexpr double kLeft = 60, kWidth = 470, kSize = 11, kLeading = 13.2;
  TempDir folder;
  PdfBuilder builder;
  const std::string serif =
      builder.EmbedFont("/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf");
  // Embedded under a name nobody has: written as Arial, set in the wider
  // Liberation Sans.
  const std::string narrow = builder.EmbedFont(
      "/usr/share/fonts/truetype/crosextra/Carlito-Regular.ttf", "Quillmark-Sans");
  PdfPage& page = builder.AddPage(595, 842);
  page.Text(kLeft, 800, serif, 10, "HIGHLIGHTS OF THE SURVEY");
  // The title of each part of the report drawn over one another, only
  // one of them showing.
  const std::string title = "APPENDIX A";
  const double title_x = kLeft + kWidth - builder.TextWidth(narrow, 20, title);
  page.Text(title_x, 790, narrow, 20, title);
  page.Text(title_x, 790, narrow, 20, "SUMMARY B");
  // Justified lines a little wider at their natural widths than the box:
  // the reader wraps them until they are narrowed, and the text reaches
  // the foot of the slide, so the body runs over.
  const std::vector<std::string> prose = SlideProse(1200);
  size_t next = 0;
  for (double y = 760; y > 30; y -= kLeading) {
    std::vector<std::string> words;
    while (words.empty() || NaturalWidth(builder, serif, kSize, words) < kWidth + 1) {
      words.push_back(prose[next++]);
    }
    SetWords(builder, page, serif, kSize, words, kLeft, y,
             JustifiedGap(builder, serif, kSize, words, kWidth));
  }
  builder.Save(folder / "page.pdf");
  Lines source_lines, shown_lines;
  ASSERT_TRUE(SlideLinesInReader(*this, folder / "page.pdf", source_lines, shown_lines));
  const auto find = [](const Lines& lines, const std::string& text) -> const PdfWord* {
    for (const auto& line : lines) {
      for (const PdfWord& word : line) {
        if (word.text == text) return &word;
      }
    }
    return nullptr;
  };
  for (const char* text : {"HIGHLIGHTS", "OF", "SURVEY"}) {
    SCOPED_TRACE(text);
    const PdfWord* source = find(source_lines, text);
    const PdfWord* shown = find(shown_lines, text);
    ASSERT_NE(source, nullptr);
    ASSERT_NE(shown, nullptr) << "the head lost a word";
    EXPECT_NEAR(shown->y_max, source->y_max, 3.0);
  }
}

TEST_F(ConvertFixture, AFileThatIsNoPdfFailsWithoutAnOutput) {
  const ConvertNotifyInfo report = Convert(DataDir() / "not_a_pdf.pdf", {1});
  EXPECT_EQ(report.kind, engine::NOTIFY_FAILED);
  EXPECT_FALSE(report.reason.empty());
  EXPECT_FALSE(fs::exists(dir / "out.pptx"));
}

// A slide of justified paragraphs spaced well apart (an article set with
// a third or a half more than single between its lines). The reader puts
// the room a line spacing gives beyond the line's own height above every
// line, the first one's included: a box standing at its text's top showed
// all of its text that much lower. (How far later lines drift by the
// pitch the reader makes of the spacing is not asked here.) That room
// belongs to the widely spaced paragraph alone: the box raised for it
// raised a closely spaced paragraph under it as well, and a widely spaced
// paragraph under a closely spaced one was shown lower by it.
TEST_F(ConvertFixture, WidelySpacedSlideTextStandsWhereItStood) {
  REZIREZU_REQUIRE_TOOL(HaveLibreOffice(), "LibreOffice (soffice)");
  REZIREZU_REQUIRE_TOOL(HavePdfToText(), "poppler-utils (pdftotext)");
  constexpr double kLeft = 72, kWidth = 450, kSize = 12, kParagraphGap = 12;
  struct Case {
    const char* name;
    double leading;
    int lines;
    // A second paragraph under the first, every line of it checked.
    double then_leading = 0;
    int then_lines = 0;
  };
  const Case cases[] = {{"a third more than single", 19.2, 12},
                        {"a half more than single", 21.6, 12},
                        {"closely spaced under widely spaced", 21.6, 4, 14.4, 4},
                        {"widely spaced under closely spaced", 14.4, 4, 21.6, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir folder;
    PdfBuilder builder;
    const std::string font =
        builder.EmbedFont("/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf");
    PdfPage& page = builder.AddPage(595, 842);
    const std::vector<std::string> prose = SlideProse(800);
    const double blank = builder.TextWidth(font, kSize, " ");
    size_t next = 0;
    double y = 760;
    for (int i = 0; i < c.lines + c.then_lines; ++i) {
      const bool then = i >= c.lines;
      const int line = then ? i - c.lines : i;
      const int lines = then ? c.then_lines : c.lines;
      const double leading = then ? c.then_leading : c.leading;
      if (then && line == 0) y -= kParagraphGap + leading;
      if (i > 0 && !(then && line == 0)) y -= leading;
      const bool last = line % 8 == 7 || line + 1 == lines;
      const double indent = line % 8 == 0 ? 18 : 0;  // each paragraph's first line
      std::vector<std::string> words;
      double text_width = 0;
      while (true) {
        const double width = builder.TextWidth(font, kSize, prose[next]);
        if (!words.empty() &&
            text_width + width + blank * static_cast<double>(words.size()) > kWidth - indent - 4) {
          break;
        }
        words.push_back(prose[next++]);
        text_width += width;
        if (last && words.size() == 6) break;
      }
      SetWords(builder, page, font, kSize, words, kLeft + indent, y,
               last ? blank : JustifiedGap(builder, font, kSize, words, kWidth - indent));
    }
    builder.Save(folder / "page.pdf");
    Lines source_lines, shown_lines;
    ASSERT_TRUE(SlideLinesInReader(*this, folder / "page.pdf", source_lines, shown_lines));
    ASSERT_EQ(shown_lines.size(), source_lines.size());
    for (size_t i = 0; i < source_lines.size(); ++i) {
      if (i >= 3 && i < static_cast<size_t>(c.lines)) continue;
      SCOPED_TRACE("line " + std::to_string(i + 1) + " from " + source_lines[i].front().text);
      EXPECT_NEAR(shown_lines[i].front().y_max, source_lines[i].front().y_max, 3.0);
    }
  }
}

// Slide lines where the page has them, baseline for baseline. The reader
// puts a line's baseline its size below the top of the line's room,
// whatever the face, where the page's face has it less far down (this
// serif face a ninth of the size less): a box placed at its text's top
// showed a 40 pt title 2.5 points low, and a 20 pt paragraph that the
// reader sets in a wider stand-in 1.2 points low. And closely spaced
// paragraphs, written with proportional spacing, drifted off their lines
// by up to 3.4 points: the reader sets a percentage of a line height of
// its own, cut to a whole percent.
TEST_F(ConvertFixture, SlideLinesStandOnTheirBaselines) {
  REZIREZU_REQUIRE_TOOL(HaveLibreOffice(), "LibreOffice (soffice)");
  REZIREZU_REQUIRE_TOOL(HavePdfToText(), "poppler-utils (pdftotext)");
  constexpr double kLeft = 72, kWidth = 450;
  struct Case {
    const char* name;
    double title_size;
    int title_lines;
    double body_size;
    double leading;
    int body_lines;      // a paragraph
    int paragraphs;      // a blank line apart
    bool stand_in;       // the body's face named so that the reader sets it in a wider one
  };
  const Case cases[] = {
      {"a 40 pt title over body text", 40, 2, 12, 14.4, 3, 1, false},
      {"a 20 pt paragraph in a wider stand-in", 16, 1, 20, 24, 12, 1, true},
      {"closely spaced paragraphs a blank line apart", 16, 1, 12, 12.7, 7, 3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir folder;
    PdfBuilder builder;
    const fs::path serif = "/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf";
    const std::string font = builder.EmbedFont(serif);
    // Written as Arial, set in the wider Liberation Sans.
    const std::string body_font = c.stand_in ? builder.EmbedFont(serif, "Quillmark-Sans") : font;
    PdfPage& page = builder.AddPage(595, 842);
    const std::vector<std::string> prose = SlideProse(800);
    double y = 790 - c.title_size;
    for (int line = 0; line < c.title_lines; ++line, y -= c.title_size * 1.2) {
      page.Text(kLeft, y, font, c.title_size, line == 0 ? "Heading of the" : "slide in two lines");
    }
    y -= 16;
    // Running text justified to the box, each paragraph's last line short.
    const double blank = builder.TextWidth(body_font, c.body_size, " ");
    size_t next = 0;
    for (int line = 0; line < c.body_lines * c.paragraphs; ++line, y -= c.leading) {
      const bool last = line % c.body_lines + 1 == c.body_lines;
      if (line > 0 && line % c.body_lines == 0) y -= c.leading;
      std::vector<std::string> words;
      double text_width = 0;
      while (true) {
        const double width = builder.TextWidth(body_font, c.body_size, prose[next]);
        if (!words.empty() &&
            text_width + width + blank * static_cast<double>(words.size()) > kWidth) {
          break;
        }
        words.push_back(prose[next++]);
        text_width += width;
        if (last && words.size() == 4) break;
      }
      SetWords(builder, page, body_font, c.body_size, words, kLeft, y,
               last ? blank : JustifiedGap(builder, body_font, c.body_size, words, kWidth));
    }
    page.Text(kLeft, 40, font, 8, "Source: a footnote under the text of the slide");
    builder.Save(folder / "page.pdf");
    std::vector<Baseline> source, shown;
    ASSERT_TRUE(SlideBaselinesInReader(*this, folder / "page.pdf", source, shown));
    ASSERT_EQ(shown.size(), source.size());
    const auto body = static_cast<size_t>(c.title_lines);
    for (size_t i = 0; i < source.size(); ++i) {
      SCOPED_TRACE("line " + std::to_string(i + 1) + " from " + source[i].first_word);
      EXPECT_EQ(shown[i].first_word, source[i].first_word);
      EXPECT_NEAR(shown[i].y, source[i].y, 1.0);
      if (i > body && i < body + static_cast<size_t>(c.body_lines)) {
        EXPECT_NEAR(shown[i].y - shown[body].y, source[i].y - source[body].y, 1.0)
            << "the body's pitch";
      }
    }
  }
}

// A slide paragraph with a line whose words after a wide gap (written as
// a tab to a stop at their place) run to the box's edge a little tighter
// than their natural width. The words after the tab were never narrowed,
// so the reader wrapped the last of them and moved the text below down.
// The reader also drops the tab stops of a paragraph that names an
// indent: with its first line set in, the words after the tab went to a
// default stop, the last of them wrapped.
TEST_F(ConvertFixture, ATabbedSlideLineKeepsItsLastWord) {
  REZIREZU_REQUIRE_TOOL(HaveLibreOffice(), "LibreOffice (soffice)");
  REZIREZU_REQUIRE_TOOL(HavePdfToText(), "poppler-utils (pdftotext)");
  constexpr double kLeft = 72, kWidth = 450, kSize = 11, kLeading = 13.2, kTabGap = 16;
  struct Case {
    const char* name;
    double first_indent;  // of the paragraph's first line
    double head_least, head_most;  // natural width of the words before the tab
  };
  // The reader's default stops stand every inch: the second row's tab
  // stands well short of the next one.
  const Case cases[] = {{"flush left", 0, 120, 150}, {"its first line set in", 36, 150, 160}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir folder;
    PdfBuilder builder;
    const std::string font =
        builder.EmbedFont("/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf");
    PdfPage& page = builder.AddPage(595, 842);
    page.Text(kLeft, 780, font, 14, "Heading of the slide");
    std::vector<std::string> prose = SlideProse(400);
    const auto natural = [&](const std::vector<std::string>& words) {
      return NaturalWidth(builder, font, kSize, words);
    };
    // Words from `next` on whose natural width lands in [least, most]; the
    // word that gets there is brought forward from the next few.
    size_t next = 0;
    const auto take = [&](double least, double most) {
      std::vector<std::string> words;
      while (words.empty() || natural(words) < least) {
        bool placed = false;
        for (size_t k = 0; k < 40 && !placed; ++k) {
          std::vector<std::string> trial = words;
          trial.push_back(prose[next + k]);
          if (natural(trial) <= most) {
            std::rotate(prose.begin() + static_cast<std::ptrdiff_t>(next),
                        prose.begin() + static_cast<std::ptrdiff_t>(next + k),
                        prose.begin() + static_cast<std::ptrdiff_t>(next + k + 1));
            words = trial;
            ++next;
            placed = true;
          }
        }
        if (!placed) break;
      }
      return words;
    };
    // Words set from x to x + width, their blanks what is left over.
    const auto set = [&](const std::vector<std::string>& words, double x, double width,
                         double y) {
      SetWords(builder, page, font, kSize, words, x, y,
               JustifiedGap(builder, font, kSize, words, width));
    };
    double y = 740;
    for (int line = 0; line < 6; ++line, y -= kLeading) {
      if (line == 2) {
        const std::vector<std::string> head = take(c.head_least, c.head_most);
        const double tab = kLeft + natural(head) + kTabGap;
        const double room = kLeft + kWidth - tab;
        set(head, kLeft, natural(head), y);
        set(take(room + 1.5, room + 4), tab, room, y);
      } else if (line == 5) {
        const std::vector<std::string> last = take(150, 200);
        set(last, kLeft, natural(last), y);
      } else {
        const double indent = line == 0 ? c.first_indent : 0;
        set(take(kWidth - indent - 30, kWidth - indent - 12), kLeft + indent, kWidth - indent, y);
      }
    }
    page.Text(kLeft, 60, font, 8, "Source: a footnote under the text of the slide");
    builder.Save(folder / "page.pdf");
    Lines source_lines, shown_lines;
    ASSERT_TRUE(SlideLinesInReader(*this, folder / "page.pdf", source_lines, shown_lines));
    ExpectLinesKeptInPlace(source_lines, shown_lines);
  }
}

// A slide line short of its box whose letters the source sets a point and
// a half closer than the face, word by word: the reader leaves that
// spacing out after each word's last letter, so the line came out wider
// than on the page, its last words up to 29 points right of their places,
// though it still fitted its box.
TEST_F(ConvertFixture, ATightlySetSlideLineKeepsItsWordsInPlace) {
  REZIREZU_REQUIRE_TOOL(HaveLibreOffice(), "LibreOffice (soffice)");
  REZIREZU_REQUIRE_TOOL(HavePdfToText(), "poppler-utils (pdftotext)");
  constexpr double kLeft = 72, kWidth = 450, kSize = 12, kLeading = 14.4, kTight = -1.5;
  TempDir folder;
  PdfBuilder builder;
  const std::string font =
      builder.EmbedFont("/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf");
  PdfPage& page = builder.AddPage(595, 842);
  page.Text(kLeft, 780, font, 14, "Heading of the slide");
  const std::vector<std::string> prose = SlideProse(400);
  const double blank = builder.TextWidth(font, kSize, " ");
  size_t next = 0;
  double y = 740;
  for (int line = 0; line < 3; ++line, y -= kLeading) {
    std::vector<std::string> words;
    while (NaturalWidth(builder, font, kSize, words) < kWidth - 40 || words.size() < 2) {
      words.push_back(prose[next++]);
    }
    SetWords(builder, page, font, kSize, words, kLeft, y,
             JustifiedGap(builder, font, kSize, words, kWidth));
  }
  TextStyle tight;
  tight.char_spacing = kTight;
  double x = kLeft;
  for (int word = 0; word < 14; ++word) {
    const std::string& text = prose[next++];
    page.Text(x, y, font, kSize, text, tight);
    x += builder.TextWidth(font, kSize, text) + kTight * static_cast<double>(text.size()) + blank;
  }
  page.Text(kLeft, 60, font, 8, "Source: a footnote under the text of the slide");
  builder.Save(folder / "page.pdf");
  Lines source_lines, shown_lines;
  ASSERT_TRUE(SlideLinesInReader(*this, folder / "page.pdf", source_lines, shown_lines));
  ExpectLinesKeptInPlace(source_lines, shown_lines);
  ASSERT_EQ(shown_lines.size(), source_lines.size());
  const Lines::value_type& source = source_lines[4];
  const Lines::value_type& shown = shown_lines[4];
  ASSERT_EQ(shown.size(), source.size());
  for (size_t i = 0; i < source.size(); ++i) {
    EXPECT_NEAR(shown[i].x_min, source[i].x_min, 4.0) << source[i].text;
  }
}

// A slide of justified 11 pt lines each well short of the box at their
// natural widths and spread to its edge by wider blanks. The reader sets
// 11 pt text a little wider than the face's metrics, so the spread lines
// wrap unless narrowed; narrowed to their natural widths, their words
// closed up towards the start, the last ones a blank or more from where
// they stood.
TEST_F(ConvertFixture, SpreadSlideLinesKeepTheirWordsInPlace) {
  REZIREZU_REQUIRE_TOOL(HaveLibreOffice(), "LibreOffice (soffice)");
  REZIREZU_REQUIRE_TOOL(HavePdfToText(), "poppler-utils (pdftotext)");
  constexpr double kLeft = 72, kWidth = 450, kSize = 11, kLeading = 14;
  TempDir folder;
  PdfBuilder builder;
  const std::string font =
      builder.EmbedFont("/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf");
  PdfPage& page = builder.AddPage(595, 842);
  const std::vector<std::string> prose = SlideProse(400);
  const double blank = builder.TextWidth(font, kSize, " ");
  size_t next = 0;
  double y = 760;
  for (int line = 0; line < 10; ++line, y -= kLeading) {
    const bool last = line == 9;
    std::vector<std::string> words;
    double text_width = 0;
    // Full lines between 10 and 30 points short of the box.
    while (true) {
      const double width = builder.TextWidth(font, kSize, prose[next]);
      const double with = text_width + width + blank * static_cast<double>(words.size());
      if (!words.empty() && (with > kWidth - 10 || (last && words.size() == 5))) break;
      words.push_back(prose[next++]);
      text_width += width;
      if (with > kWidth - 30) break;
    }
    SetWords(builder, page, font, kSize, words, kLeft, y,
             last ? blank : JustifiedGap(builder, font, kSize, words, kWidth));
  }
  builder.Save(folder / "page.pdf");
  Lines source_lines, shown_lines;
  ASSERT_TRUE(SlideLinesInReader(*this, folder / "page.pdf", source_lines, shown_lines));
  ASSERT_EQ(shown_lines.size(), source_lines.size());
  for (size_t i = 0; i < source_lines.size(); ++i) {
    SCOPED_TRACE("line " + std::to_string(i + 1) + " from " + source_lines[i].front().text);
    ASSERT_EQ(shown_lines[i].size(), source_lines[i].size()) << "the line breaks elsewhere";
    for (size_t w = 0; w < source_lines[i].size(); ++w) {
      EXPECT_NEAR(shown_lines[i][w].x_min, source_lines[i][w].x_min, 3.0)
          << source_lines[i][w].text;
    }
  }
}

// The glyphs of a rendered page's words in one face, with where their ink
// runs on the line: each word's glyphs in order.
struct InkGlyph {
  std::string text;
  double left = 0, right = 0;
};
// Where a character's ink runs, in ems from its origin: its outline's
// bounds (MuPDF bounds a glyph by its font's box). Empty without one.
fz_rect GlyphInk(fz_context* ctx, fz_font* font, int unicode) {
  fz_rect ink = fz_empty_rect;
  fz_path* outline = nullptr;
  fz_var(outline);
  fz_var(ink);
  fz_try(ctx) {
    outline = fz_outline_glyph(ctx, font, fz_encode_character(ctx, font, unicode), fz_identity);
    if (outline != nullptr) ink = fz_bound_path(ctx, outline, nullptr, fz_identity);
  }
  fz_always(ctx) { fz_drop_path(ctx, outline); }
  fz_catch(ctx) { ink = fz_empty_rect; }
  return ink;
}

// The face's font from its file; null when MuPDF cannot load it.
fz_font* FontFromFile(fz_context* ctx, const fs::path& file) {
  fz_font* font = nullptr;
  fz_var(font);
  fz_try(ctx) { font = fz_new_font_from_file(ctx, nullptr, file.c_str(), 0, 0); }
  fz_catch(ctx) { font = nullptr; }
  return font;
}

std::vector<std::vector<InkGlyph>> InkedWords(const fs::path& rendered, const std::string& face,
                                              const fs::path& face_file) {
  std::vector<std::vector<InkGlyph>> words;
  LoadedPdf pdf(rendered);
  fz_context* ctx = pdf.ctx();
  fz_font* font = FontFromFile(ctx, face_file);
  if (font == nullptr) return words;
  const std::string xml = CommandOutput("mutool draw -q -F stext -o - " +
                                        ShellQuoted(rendered.string()) + " 1 2>/dev/null");
  pugi::xml_document document;
  if (document.load_string(xml.c_str())) {
    for (const pugi::xpath_node& line : document.select_nodes("//line")) {
      bool open = false;
      for (const pugi::xpath_node& node : line.node().select_nodes(".//char")) {
        const pugi::xml_node c = node.node();
        const pugi::xml_node font_node = c.parent();
        const std::string text = c.attribute("c").value();
        if (text == " " || std::string(font_node.attribute("name").value()).find(face) ==
                               std::string::npos) {
          open = false;
          continue;
        }
        const double size = font_node.attribute("size").as_double();
        const double x = c.attribute("x").as_double();
        int unicode = 0;
        fz_chartorune(&unicode, text.c_str());
        const fz_rect ink = GlyphInk(ctx, font, unicode);
        if (fz_is_empty_rect(ink)) continue;
        if (!open) words.emplace_back();
        open = true;
        words.back().push_back({text, x + ink.x0 * size, x + ink.x1 * size});
      }
    }
  }
  fz_drop_font(ctx, font);
  return words;
}

// No two glyphs of a word in the face run into one another; the number
// of words looked at.
size_t ExpectLettersApart(const fs::path& rendered, const std::string& face,
                          const fs::path& face_file, double size) {
  const std::vector<std::vector<InkGlyph>> words = InkedWords(rendered, face, face_file);
  for (const std::vector<InkGlyph>& glyphs : words) {
    std::string text;
    for (const InkGlyph& glyph : glyphs) text += glyph.text;
    for (size_t i = 1; i < glyphs.size(); ++i) {
      EXPECT_LE(glyphs[i - 1].right, glyphs[i].left + 0.02 * size)
          << glyphs[i - 1].text << glyphs[i].text << " in " << text;
    }
  }
  return words.size();
}

constexpr double kCodeSize = 11;
const char* const kMonoFile = "/usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf";

// A page of `code` in Liberation Mono at kCodeSize drawn 88 percent of its
// width, from 740 down by `pitch`, under a title and over a footnote, with
// `prose` in Liberation Serif two pitches below the last line unless it is
// empty. Returns the name `builder` gives the monospace face.
std::string DrawCodePage(PdfBuilder& builder, const std::vector<std::string>& code, double pitch,
                         const std::string& prose) {
  const std::string mono = builder.EmbedFont(kMonoFile);
  const std::string sans =
      builder.EmbedFont("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf");
  PdfPage& page = builder.AddPage(595, 842);
  page.Text(72, 780, sans, 16, "Fitting a model");
  TextStyle narrow;
  narrow.horizontal_scale = 88;
  double y = 740;
  for (const std::string& line : code) {
    page.Text(72, y, mono, kCodeSize, line, narrow);
    y -= pitch;
  }
  if (!prose.empty()) {
    const std::string serif =
        builder.EmbedFont("/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf");
    page.Text(72, y - pitch, serif, kCodeSize, prose);
  }
  page.Text(72, 60, sans, 8, "Source: the reference manual of the package");
  return mono;
}

// A slide of code in a monospace face set about 12 percent narrower than
// the face: a line of an example and a line of short tokens. The reader
// sets the face at its own width, so each line is narrowed to its place;
// the tightening spread over all letters but each word's last fell on the
// few longer words of the token line, the letters ran into one another
// ("Example" read "Exanple") and a word kept under 0.85 of its width.
TEST_F(ConvertFixture, NarrowedCodeLinesOnASlideKeepTheirLettersApart) {
  REZIREZU_REQUIRE_TOOL(HaveLibreOffice(), "LibreOffice (soffice)");
  REZIREZU_REQUIRE_TOOL(HavePdfToText(), "poppler-utils (pdftotext)");
  const std::vector<std::string> code = {
      "Example of use: fitted <- predict(model, newdata = frame)",
      "> nlfit <- glm(y ~ x1 + x2 - 1, family = binomial, data = d)"};
  TempDir folder;
  PdfBuilder builder;
  const std::string mono = DrawCodePage(builder, code, 40, "");
  builder.Save(folder / "page.pdf");

  TempDir office;
  const fs::path rendered = SlideShownInReader(*this, folder / "page.pdf", office);
  ASSERT_FALSE(rendered.empty());
  // No run is written tighter than a sixth of its size.
  const docx::UnpackedPackage package(dir / "out.pptx");
  ASSERT_TRUE(package.ok());
  const pugi::xml_document slide = package.Parse("ppt/slides/slide1.xml");
  for (const pugi::xpath_node& run : slide.select_nodes("//a:rPr[@spc]")) {
    const int size = run.node().attribute("sz").as_int();
    const int spacing = run.node().attribute("spc").as_int();
    EXPECT_GE(spacing * 6, -size) << "spc " << spacing << " at sz " << size;
  }
  // Both lines keep their words, each word at least 0.85 of its width.
  const Lines source = WordLines(PdfWords(folder / "page.pdf", 0));
  const Lines shown = WordLines(PdfWords(rendered, 0));
  ExpectLinesKeptInPlace(source, shown);
  ASSERT_EQ(shown.size(), source.size());
  for (size_t line = 1; line <= code.size(); ++line) {
    for (const PdfWord& word : shown[line]) {
      const double natural = builder.TextWidth(mono, kCodeSize, word.text);
      EXPECT_GE(word.x_max - word.x_min, 0.85 * natural) << word.text;
    }
  }
  // No glyph's ink runs into the next one's.
  EXPECT_GE(ExpectLettersApart(rendered, "Mono", kMonoFile, kCodeSize), 20u);
}

// The glyph sizes of a rendered page's words in one face: per word, the
// smallest size any of its characters is set in.
std::vector<std::pair<std::string, double>> WordSizes(const fs::path& rendered,
                                                      const std::string& face) {
  std::vector<std::pair<std::string, double>> words;
  const std::string xml = CommandOutput("mutool draw -q -F stext -o - " +
                                        ShellQuoted(rendered.string()) + " 1 2>/dev/null");
  pugi::xml_document document;
  if (!document.load_string(xml.c_str())) return words;
  for (const pugi::xpath_node& line : document.select_nodes("//line")) {
    bool open = false;
    for (const pugi::xpath_node& node : line.node().select_nodes(".//char")) {
      const pugi::xml_node c = node.node();
      const pugi::xml_node font = c.parent();
      const std::string text = c.attribute("c").value();
      if (text == " " ||
          std::string(font.attribute("name").value()).find(face) == std::string::npos) {
        open = false;
        continue;
      }
      const double size = font.attribute("size").as_double();
      if (!open) words.emplace_back("", size);
      open = true;
      words.back().first += text;
      words.back().second = std::min(words.back().second, size);
    }
  }
  return words;
}

// A slide of R output in a typewriter face set about 12 percent narrower
// than the face, eight lines on a 12 point pitch, then a line of prose.
// The reader sets the face at its own width, so the lines are narrowed,
// the tightest of them (short tokens, which no tightening of letters
// narrows) set smaller by half points: written with the proportional
// spacing of their paragraph, each smaller line took a smaller height and
// every line below it climbed, the prose line and the footnote under the
// code some 3 points up (10 to 15 points on a page of many such lines).
TEST_F(ConvertFixture, CodeLinesSetSmallerOnASlideKeepTheirBaselines) {
  REZIREZU_REQUIRE_TOOL(HaveLibreOffice(), "LibreOffice (soffice)");
  REZIREZU_REQUIRE_TOOL(HavePdfToText(), "poppler-utils (pdftotext)");
  const std::vector<std::string> code = {
      "> x <- rnorm(12); round(x, 2)",
      "[1] 0.12 1.30 2.57 0.44 1.09 3.21 0.87 2.02 1.18 0.65 1.77 2.40",
      "> table(cut(x, 3))",
      "(0.1,1.2] (1.2,2.3] (2.3,3.2]",
      "6 4 2",
      "> fit <- lm(y ~ x + K, data = d)",
      "[13] 1.55 0.31 2.96 1.42 0.08 2.73 1.61 0.99 3.05 0.27 1.84",
      "K"};
  TempDir folder;
  PdfBuilder builder;
  DrawCodePage(builder, code, 12, "The residuals of the fit stand close to the line.");
  builder.Save(folder / "page.pdf");

  TempDir office;
  const fs::path rendered = SlideShownInReader(*this, folder / "page.pdf", office);
  ASSERT_FALSE(rendered.empty());
  const std::vector<Baseline> source = Baselines(folder / "page.pdf");
  const std::vector<Baseline> shown = Baselines(rendered);
  ASSERT_EQ(shown.size(), source.size());
  for (size_t i = 0; i < source.size(); ++i) {
    SCOPED_TRACE("line " + std::to_string(i + 1) + " from " + source[i].first_word);
    EXPECT_EQ(shown[i].first_word, source[i].first_word);
    EXPECT_NEAR(shown[i].y, source[i].y, 1.0);
  }
  for (const auto& [word, size] : WordSizes(rendered, "Mono")) {
    EXPECT_GE(size, 0.75 * kCodeSize - 0.01) << word;
  }
  EXPECT_GE(ExpectLettersApart(rendered, "Mono", kMonoFile, kCodeSize), 40u);
}

// The words of a rendered page on the baseline nearest `y`, left to right.
std::vector<PdfWord> WordsOnLine(const fs::path& rendered, double y) {
  Lines lines = WordLines(PdfWords(rendered, 0));
  const auto nearest =
      std::min_element(lines.begin(), lines.end(), [&](const auto& a, const auto& b) {
        return std::fabs(a.front().y_max - y) < std::fabs(b.front().y_max - y);
      });
  return nearest == lines.end() ? std::vector<PdfWord>{} : *nearest;
}

// A slide's one-line text box, a side note beside the body, that the
// reader sets wider than its box: 8 point text drawn a fifth and half
// again narrower than its face, and capitals whose source sets them
// closer than three fifths of their size apart (the writer writes no run
// tighter than a sixth). The narrowed line was set smaller by half points
// down to half its size, a side bar's letters at 4 points; it goes no
// smaller than three quarters, and a line that fits no size down to that
// is set there with its letters tightened by a sixteenth and stands out
// past its box, on one line and on the slide.
TEST_F(ConvertFixture, ASlideLineTooWideForItsBoxKeepsThreeQuartersOfItsSize) {
  REZIREZU_REQUIRE_TOOL(HaveLibreOffice(), "LibreOffice (soffice)");
  REZIREZU_REQUIRE_TOOL(HavePdfToText(), "poppler-utils (pdftotext)");
  constexpr double kLeft = 360, kBaseline = 600, kPageWidth = 595;
  const std::string sans_file = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
  struct Case {
    const char* name;
    std::string face_file;
    std::string face;  // the part of its name the rendered file names its stand-in by
    double size;
    double scale;  // of the source's drawing, percent
    std::string text;
  };
  const Case cases[] = {
      {"a fifth too wide", sans_file, "Sans", 8, 100 / 1.2, "Quarterly consumption of electricity"},
      {"half again too wide", sans_file, "Sans", 8, 100 / 1.5,
       "Quarterly consumption of electricity"},
      {"letters three fifths of the size closer",
       "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "Bold", 10, 20,
       "QUARTERLY CONSUMPTION OF ELECTRICITY"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir folder;
    PdfBuilder builder;
    const std::string sans = builder.EmbedFont(sans_file);
    const std::string face = c.face_file == sans_file ? sans : builder.EmbedFont(c.face_file);
    PdfPage& page = builder.AddPage(kPageWidth, 842);
    page.Text(72, 780, sans, 16, "Consumption by sector");
    page.Text(72, 740, sans, 11, "The figures below are quarterly and seasonally");
    page.Text(72, 726, sans, 11, "adjusted. They cover all sectors of the economy.");
    TextStyle narrow;
    narrow.horizontal_scale = c.scale;
    page.Text(kLeft, kBaseline, face, c.size, c.text, narrow);
    page.Text(72, 60, sans, 8, "Source: the statistical office");
    builder.Save(folder / "page.pdf");

    TempDir office;
    const fs::path rendered = SlideShownInReader(*this, folder / "page.pdf", office);
    ASSERT_FALSE(rendered.empty());
    // One line, where the source has it, on the slide.
    const std::vector<PdfWord> line = WordsOnLine(rendered, 842 - kBaseline);
    std::string shown;
    for (const PdfWord& word : line) shown += (shown.empty() ? "" : " ") + word.text;
    EXPECT_EQ(shown, c.text);
    ASSERT_FALSE(line.empty());
    EXPECT_NEAR(line.front().x_min, kLeft, 1.0);
    EXPECT_LE(line.back().x_max, kPageWidth);
    // The page's other text is larger still.
    const auto sizes = WordSizes(rendered, c.face);
    EXPECT_FALSE(sizes.empty());
    for (const auto& [word, size] : sizes) EXPECT_GE(size, 0.75 * c.size - 0.01) << word;
  }
}

}  // namespace
}  // namespace rezirezu::test::pptx
