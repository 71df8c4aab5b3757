// OCR of rendered pages: the page tree built from the engine's words, the
// size fitting, and whole recognitions of scanned fixtures.
#include "ocr/ocr.h"

#include <gtest/gtest.h>
#include <mupdf/fitz.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/utf.h"
#include "fixtures/loaded_pdf.h"
#include "fixtures/pdf_fixtures.h"
#include "fixtures/temp_dir.h"
#include "model/marked_area.h"
#include "model/text_line.h"
#include "model/text_page.h"
#include "model/text_word.h"
#include "ocr/ocr_font_size.h"
#include "ocr/ocr_page_builder.h"
#include "render/page_render.h"
#include "render/page_render_pixmap.h"

using namespace rezirezu::base;
using namespace rezirezu::ocr;
using namespace rezirezu::render;

namespace rezirezu::ocr {
namespace {

namespace fs = std::filesystem;
using nsPDFData::CTextLine;
using nsPDFData::CTextPage;
using nsPDFData::CTextWord;
using nsPDFData::FloatRect;
using test::LoadedPdf;
using test::PdfBuilder;
using test::TempDir;
using test::TestImage;

struct Word {
  std::string text;
  FloatRect rect;
  float size = 0;
  std::u16string family;
};

std::vector<Word> WordsOf(const CTextPage& page) {
  std::vector<Word> words;
  for (const auto& block : page.blocks) {
    for (const auto& column : static_cast<const CTextLine&>(*block).children) {
      for (const auto& line : static_cast<const CTextLine&>(*column).children) {
        for (const auto& element : static_cast<const CTextLine&>(*line).words) {
          const auto& w = static_cast<const CTextWord&>(*element);
          words.push_back({base::Utf16ToUtf8(w.text), w.Rect(), w.font.size, w.font.family});
        }
      }
    }
  }
  return words;
}

// Draws `lines` (text, size, baseline from the top) in Times on a 400 x 200
// page, renders it at 200 dpi and wraps the picture alone in a new PDF: a
// scanned page.
fs::path ScannedPage(const TempDir& dir, const std::string& name,
                     const std::vector<std::tuple<std::string, double, double>>& lines) {
  constexpr double kWidth = 400, kHeight = 200;
  PdfBuilder text;
  auto& page = text.AddPage(kWidth, kHeight);
  for (const auto& [words, size, baseline] : lines) {
    page.Text(30, kHeight - baseline, "Times-Roman", size, words);
  }
  const fs::path text_pdf = dir / (name + "-text.pdf");
  text.Save(text_pdf);

  LoadedPdf pdf(text_pdf);
  const RenderedPixmap rendered = RenderPagePixmap(pdf.ctx(), pdf.doc(), 1, 200, 0,
                                                   fz_device_rgb(pdf.ctx()), false);
  if (rendered.pixmap == nullptr) throw std::runtime_error("cannot render the text page");
  nsPDFData::CPageImage record;
  CopyPixmapToPageRecord(pdf.ctx(), rendered.pixmap, record);
  fz_drop_pixmap(pdf.ctx(), rendered.pixmap);
  TestImage image;
  image.width = static_cast<int>(record.pixel_width);
  image.height = static_cast<int>(record.pixel_height);
  image.rgb = record.pixels;

  PdfBuilder scan;
  scan.AddPage(kWidth, kHeight).Image(0, 0, kWidth, kHeight, image);
  const fs::path scan_pdf = dir / (name + ".pdf");
  scan.Save(scan_pdf);
  return scan_pdf;
}

// Renders page 1 of `pdf` for OCR into a page as page processing does.
struct RenderedForOcr {
  CTextPage page;
  fs::path image;
};

void RenderForOcr(const fs::path& file, const fs::path& temp, RenderedForOcr& out) {
  LoadedPdf pdf(file);
  CPageRenderer renderer;
  int32_t w = 0, h = 0;
  out.image = renderer.RenderPageToJpeg(pdf.ctx(), pdf.doc(), 1, 288, &w, &h, &out.page, temp);
  out.page.width = static_cast<float>(w / 4);
  out.page.height = static_cast<float>(h / 4);
  out.page.rendered_image_path = out.image;
}

// A measurer of a made-up font: every character 0.5 em wide.
bool HalfEmMeasure(const std::u16string& text, const std::u16string&, float size, bool, bool,
                   float* width, float* height) {
  *width = 0.5f * size * static_cast<float>(text.size());
  *height = 1.2f * size;
  return true;
}

TEST(OcrLanguageTest, OnlyTheTenLanguagesAreOffered) {
  for (const char* code : {"nld", "eng", "fra", "deu", "ita", "pol", "por", "rus", "spa", "swe"}) {
    EXPECT_TRUE(IsOcrLanguage(code)) << code;
  }
  for (const char* code : {"", "osd", "ENG", "eng+deu", "../eng", "chi_sim"}) {
    EXPECT_FALSE(IsOcrLanguage(code)) << code;
  }
}

TEST(OcrLanguageTest, TheProgramsOwnFolderComesBeforeTheSystemOne) {
  TempDir dir;
  OcrSettings settings;
  settings.language = "eng";
  settings.data_path = dir.path().string() + "/";
  EXPECT_EQ(ResolveOcrDataFolder(settings), fs::path(kSystemTessdataFolder));
  settings.use_system_data = false;
  EXPECT_TRUE(ResolveOcrDataFolder(settings).empty());
  fs::copy_file(fs::path(kSystemTessdataFolder) / "eng.traineddata", dir / "eng.traineddata");
  EXPECT_EQ(ResolveOcrDataFolder(settings), fs::path(settings.data_path));
}

TEST(OcrLanguageTest, AMissingLanguagePackFailsWithTheLanguageNamed) {
  TempDir dir;
  OcrSettings settings;
  settings.language = "swe";
  settings.data_path = dir.path().string() + "/";
  settings.use_system_data = false;
  std::u16string reason;
  EXPECT_FALSE(CheckOcrLanguage(settings, &reason));
  EXPECT_NE(reason.find(u"Swedish (swe)"), std::u16string::npos) << base::Utf16ToUtf8(reason);

  // A file named after the language that is no language data.
  std::FILE* junk = std::fopen((dir / "swe.traineddata").c_str(), "wb");
  std::fputs("not a model", junk);
  std::fclose(junk);
  reason.clear();
  EXPECT_FALSE(CheckOcrLanguage(settings, &reason));
  EXPECT_NE(reason.find(u"Swedish (swe)"), std::u16string::npos) << base::Utf16ToUtf8(reason);

  settings.language = "xx";
  EXPECT_FALSE(CheckOcrLanguage(settings, &reason));
  EXPECT_NE(reason.find(u"\"xx\""), std::u16string::npos);
}

// --- Building the page from the engine's words ---

OcrWord EngineWord(int left, int top, int right, int bottom, std::string text,
                   int point_size = 48) {
  OcrWord w;
  w.left = left;
  w.top = top;
  w.right = right;
  w.bottom = bottom;
  for (char c : text) w.symbols.push_back(std::string(1, c));
  w.point_size = point_size;
  return w;
}

// Marks `words` as one text line of one paragraph of one block.
std::vector<OcrWord> OneLine(std::vector<OcrWord> words) {
  words.front().line_start = words.front().para_start = words.front().block_start = true;
  words.back().line_end = words.back().para_end = words.back().block_end = true;
  return words;
}

TEST(OcrPageBuilderTest, WordsArePlacedInPointsSizedAndNumbered) {
  std::vector<OcrWord> words = OneLine({EngineWord(400, 200, 600, 248, "Word", 42),
                                        EngineWord(620, 200, 700, 248, " "),
                                        EngineWord(720, 210, 800, 240, "two", 19)});
  words[0].font_name = "Times-Italic";
  CTextPage page;
  BuildOcrPage(words, page);
  ASSERT_EQ(page.blocks.size(), 1u);
  const auto& block = static_cast<const CTextLine&>(*page.blocks.front());
  const auto& column = static_cast<const CTextLine&>(*block.children.front());
  const auto& line = static_cast<const CTextLine&>(*column.children.front());
  EXPECT_EQ(block.kind, nsPDFData::TEXT_ITEM_BLOCK);
  EXPECT_EQ(column.kind, nsPDFData::TEXT_ITEM_COLUMN);
  EXPECT_EQ(line.kind, nsPDFData::TEXT_ITEM_LINE);
  ASSERT_EQ(line.words.size(), 2u) << "the blank-only word is dropped";
  const auto& first = static_cast<const CTextWord&>(*line.words.front());
  const auto& second = static_cast<const CTextWord&>(*line.words.back());
  EXPECT_EQ(first.Rect(), (FloatRect{100, 50, 50, 12}));
  EXPECT_EQ(first.text, u"Word");
  EXPECT_EQ(first.font.size, 10) << "42 / 4";
  EXPECT_EQ(second.font.size, 5) << "19 / 4 = 4, raised to the least size";
  EXPECT_EQ(first.font.family, u"Times-Italic");
  EXPECT_TRUE(first.font.italic) << "the font name says italic";
  EXPECT_FALSE(second.font.italic);
  EXPECT_FALSE(first.font.bold);
  EXPECT_EQ(first.alpha, 255);
  EXPECT_EQ(first.source_line_id, 0);
  EXPECT_EQ(second.source_line_id, 1);
  EXPECT_EQ(line.source_line_id, 0);
  // The line is as tall as its tallest word and spans all of them.
  EXPECT_EQ(line.Rect(), (FloatRect{100, 50, 100, 12}));
  EXPECT_EQ(block.Rect(), line.Rect());
}

TEST(OcrPageBuilderTest, AFarTallerFirstWordFloatsBesideItsLine) {
  struct Case {
    int second_height;  // pixels; the first word is 100 tall
    bool floated;
  };
  for (const Case c : {Case{20, true}, Case{25, false}}) {
    // A third tiny word is never tested.
    CTextPage page;
    BuildOcrPage(OneLine({EngineWord(0, 0, 80, 100, "W"), EngineWord(100, 60, 160, 60 + c.second_height, "ord"),
                          EngineWord(180, 60, 190, 61, "x")}),
                 page);
    ASSERT_EQ(page.blocks.size(), 1u);
    const auto& line = static_cast<const CTextLine&>(
        *static_cast<const CTextLine&>(
             *static_cast<const CTextLine&>(*page.blocks.front()).children.front())
             .children.front());
    EXPECT_EQ(page.floating_items.size(), c.floated ? 1u : 0u) << c.second_height;
    EXPECT_EQ(line.words.size(), c.floated ? 2u : 3u) << c.second_height;
    if (c.floated) {
      EXPECT_EQ(page.floating_items.front()->rect, (FloatRect{0, 0, 20, 25}));
      const auto& floating = static_cast<const CTextLine&>(*page.floating_items.front()->element);
      EXPECT_EQ(static_cast<const CTextWord&>(*floating.words.front()).text, u"W");
    }
  }
}

TEST(OcrPageBuilderTest, LineRectangleIsAsTallAsItsTallestWord) {
  CTextLine line(nsPDFData::TEXT_ITEM_LINE);
  for (const FloatRect& r : {FloatRect{10, 10, 20, 8}, FloatRect{40, 12, 30, 10}}) {
    auto word = std::make_unique<CTextWord>();
    word->SetRect(r);
    line.words.push_back(std::move(word));
  }
  EXPECT_EQ(BoundOcrLine(line), (FloatRect{10, 10, 60, 10}));
}

TEST(OcrPageBuilderTest, EveryLineIsABlockAndEmptyLinesVanish) {
  std::vector<OcrWord> words = {EngineWord(0, 0, 10, 10, "a"), EngineWord(20, 0, 30, 10, "b"),
                                EngineWord(0, 40, 10, 50, " "), EngineWord(0, 80, 10, 90, "c")};
  words[0].line_start = words[0].block_start = words[0].para_start = true;
  words[1].line_end = true;
  words[2].line_start = words[2].line_end = true;  // a line of blanks only
  words[3].line_start = words[3].line_end = words[3].para_end = words[3].block_end = true;
  CTextPage page;
  BuildOcrPage(words, page);
  EXPECT_EQ(page.blocks.size(), 2u);

  CTextPage empty;
  BuildOcrPage({}, empty);
  EXPECT_TRUE(empty.blocks.empty());
}

TEST(OcrPageBuilderTest, PlainTextKeepsTheEnginesBlocksParagraphsAndLines) {
  // Block 1: paragraph of two lines, then a paragraph of one; block 2: one line.
  std::vector<OcrWord> words = {EngineWord(0, 0, 1, 1, "one"), EngineWord(0, 0, 1, 1, "two"),
                                EngineWord(0, 0, 1, 1, "three"), EngineWord(0, 0, 1, 1, "four"),
                                EngineWord(0, 0, 1, 1, "five")};
  words[0].block_start = words[0].para_start = words[0].line_start = true;
  words[0].line_end = true;
  words[1].line_start = words[1].line_end = words[1].para_end = true;
  words[2].para_start = words[2].line_start = words[2].line_end = words[2].para_end = true;
  words[2].block_end = true;
  words[3].block_start = words[3].para_start = words[3].line_start = true;
  words[4].line_end = words[4].para_end = words[4].block_end = true;
  CTextPage page;
  BuildOcrPageText(words, page);
  std::vector<std::vector<std::vector<std::u16string>>> shape;
  for (const auto& block : page.blocks) {
    auto& b = shape.emplace_back();
    for (const auto& column : static_cast<const CTextLine&>(*block).children) {
      auto& c = b.emplace_back();
      for (const auto& line : static_cast<const CTextLine&>(*column).children) {
        std::u16string text;
        for (const auto& word : static_cast<const CTextLine&>(*line).words) {
          text += static_cast<const CTextWord&>(*word).text + u" ";
        }
        c.push_back(text);
      }
    }
  }
  using Lines = std::vector<std::u16string>;
  EXPECT_EQ(shape, (std::vector<std::vector<Lines>>{{Lines{u"one ", u"two "}, Lines{u"three "}},
                                                    {Lines{u"four five "}}}));
}

// --- Size fitting ---

TEST(OcrFontSizeTest, StepsTheSizeUntilTheTextFitsItsBox) {
  // "abcdef" is 3 x size wide with the half-em measurer.
  struct Case {
    float box;
    float engine_size;
    float expected;
  };
  const Case cases[] = {
      {30, 10, 10},   // fits already
      {25, 10, 8},    // 27 still too wide, 24 fits
      {14, 10, 10},   // would need less than 6 points
      {40, 10, 13},   // 39 fits, 42 would not
      {1000, 10, 10}, // would need more than 72 points
  };
  for (const Case& c : cases) {
    CTextWord word;
    word.text = u"abcdef";
    word.width = c.box;
    word.font.size = c.engine_size;
    EXPECT_EQ(FitOcrFontSize(word, HalfEmMeasure), c.expected) << c.box;
  }
  CTextWord word;
  word.text = u"abc";
  word.width = 10;
  word.font.size = 10;
  EXPECT_EQ(FitOcrFontSize(word, {}), -1);
  EXPECT_EQ(FitOcrFontSize(word, [](auto&&...) { return false; }), -1);
  int calls = 0;
  auto fails_later = [&](const std::u16string& t, const std::u16string& f, float s, bool b, bool i,
                         float* w, float* h) {
    return calls++ == 0 && HalfEmMeasure(t, f, s, b, i, w, h);
  };
  EXPECT_EQ(FitOcrFontSize(word, fails_later), 10) << "a later failure keeps the last size";
}

// --- Whole recognitions ---

class OcrRecognitionTest : public testing::Test {
 protected:
  TempDir dir_;
};

TEST_F(OcrRecognitionTest, AScannedEnglishPageGivesItsWordsWithPlacesAndSizes) {
  const fs::path scan = ScannedPage(dir_, "eng", {{"The quick brown fox jumps", 12, 40},
                                                  {"over the lazy dog", 24, 90}});
  RenderedForOcr r;
  RenderForOcr(scan, dir_.path(), r);
  ASSERT_FALSE(r.image.empty());
  EXPECT_EQ(r.page.width, 400);
  EXPECT_EQ(r.page.height, 200);
  OcrSettings settings;
  settings.shape = OcrPageShape::kLayout;  // keeps the engine's sizes
  settings.language = "eng";
  ASSERT_TRUE(RecognizePage(settings, r.image, r.page));

  const std::vector<Word> words = WordsOf(r.page);
  std::vector<std::string> texts;
  for (const Word& w : words) texts.push_back(w.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"The", "quick", "brown", "fox", "jumps", "over", "the",
                                             "lazy", "dog"}));
  ASSERT_EQ(words.size(), 9u);
  // Both lines start at the text's left margin; the cap height of "The"
  // reaches from about 8 points above its baseline down to it.
  EXPECT_NEAR(words[0].rect.x, 30, 1.5);
  EXPECT_NEAR(words[0].rect.y, 40 - 8, 1.5);
  EXPECT_NEAR(words[0].rect.y + words[0].rect.height, 40, 1.5);
  EXPECT_NEAR(words[5].rect.x, 30, 1.5);
  // The engine reads the size off the line's height (ascenders to
  // descenders), a little under the font size.
  for (size_t i = 0; i < words.size(); ++i) {
    const float true_size = i < 5 ? 12 : 24;
    EXPECT_GE(words[i].size, std::floor(true_size * 0.8f)) << words[i].text;
    EXPECT_LE(words[i].size, true_size) << words[i].text;
    EXPECT_TRUE(words[i].family.empty()) << "the language packs name no font";
  }
  EXPECT_GT(words[5].size, words[0].size + 8);
}

TEST_F(OcrRecognitionTest, WordProcessorOutputSetsTimesAtFittedSizes) {
  const fs::path scan = ScannedPage(dir_, "docx", {{"Fitting sizes to widths", 14, 40}});
  RenderedForOcr r;
  RenderForOcr(scan, dir_.path(), r);
  OcrSettings settings;
  settings.shape = OcrPageShape::kLayoutFittedFonts;
  settings.measure = HalfEmMeasure;
  ASSERT_TRUE(RecognizePage(settings, r.image, r.page));
  const std::vector<Word> words = WordsOf(r.page);
  ASSERT_EQ(words.size(), 4u);
  for (const Word& w : words) {
    EXPECT_EQ(w.family, kOcrFamily) << w.text;
    // Fitted: one more point would be wider than the box.
    const float chars = static_cast<float>(w.text.size());
    EXPECT_LE(0.5f * w.size * chars, w.rect.width + 0.5f * chars) << w.text;
    EXPECT_GT(0.5f * (w.size + 1) * chars, w.rect.width) << w.text;
  }
}

TEST_F(OcrRecognitionTest, PlainTextOutputGetsTheTextOnly) {
  const fs::path scan = ScannedPage(dir_, "txt", {{"First line of text", 12, 40},
                                                  {"Second line of text", 12, 60}});
  RenderedForOcr r;
  RenderForOcr(scan, dir_.path(), r);
  OcrSettings settings;
  settings.shape = OcrPageShape::kTextOnly;
  ASSERT_TRUE(RecognizePage(settings, r.image, r.page));
  std::vector<std::u16string> lines;
  for (const auto& block : r.page.blocks) {
    for (const auto& column : static_cast<const CTextLine&>(*block).children) {
      for (const auto& line : static_cast<const CTextLine&>(*column).children) {
        std::u16string text;
        for (const auto& word : static_cast<const CTextLine&>(*line).words) {
          text += (text.empty() ? u"" : u" ") + static_cast<const CTextWord&>(*word).text;
        }
        lines.push_back(text);
      }
    }
  }
  EXPECT_EQ(lines, (std::vector<std::u16string>{u"First line of text", u"Second line of text"}));
}

TEST_F(OcrRecognitionTest, ASecondLanguagePackReadsItsOwnLetters) {
  const fs::path scan = ScannedPage(dir_, "deu", {{"Größe über Straße", 16, 50}});
  RenderedForOcr r;
  RenderForOcr(scan, dir_.path(), r);
  OcrSettings settings;
  settings.shape = OcrPageShape::kLayout;
  settings.language = "deu";
  ASSERT_TRUE(RecognizePage(settings, r.image, r.page));
  std::vector<std::string> texts;
  for (const Word& w : WordsOf(r.page)) texts.push_back(w.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"Größe", "über", "Straße"}));
}

TEST_F(OcrRecognitionTest, AFailedRecognitionKeepsThePageAndDropsOnlyItsText) {
  CTextPage page;
  page.width = 400;
  page.height = 200;
  page.measure = HalfEmMeasure;
  nsPDFData::CMarkedArea area;
  page.image_areas.push_back(&area);
  page.images.push_back(std::make_unique<nsPDFData::CPageImage>());
  page.blocks.push_back(std::make_unique<CTextLine>(nsPDFData::TEXT_ITEM_BLOCK));
  page.rendered_image_path = dir_ / "cpc000000.jpg";

  OcrSettings settings;
  settings.data_path = dir_.path().string() + "/";
  settings.use_system_data = false;  // no language data anywhere
  std::u16string engine_failure;
  EXPECT_FALSE(RecognizePage(settings, page.rendered_image_path, page, &engine_failure));
  EXPECT_NE(engine_failure.find(u"English (eng)"), std::u16string::npos);
  EXPECT_TRUE(page.blocks.empty());
  EXPECT_EQ(page.width, 400);
  EXPECT_EQ(page.height, 200);
  EXPECT_TRUE(static_cast<bool>(page.measure));
  EXPECT_EQ(page.image_areas.size(), 1u);
  EXPECT_EQ(page.images.size(), 1u) << "the image areas' pictures stay";
  EXPECT_EQ(page.rendered_image_path, dir_ / "cpc000000.jpg");

  // With the language there, an image file that is missing fails the same
  // way, and one that is no picture leaves the page empty but recognised.
  settings.use_system_data = true;
  page.blocks.push_back(std::make_unique<CTextLine>(nsPDFData::TEXT_ITEM_BLOCK));
  engine_failure.clear();
  EXPECT_FALSE(RecognizePage(settings, dir_ / "missing.jpg", page, &engine_failure));
  EXPECT_TRUE(engine_failure.empty()) << "a page's failure, not the file's";
  EXPECT_TRUE(page.blocks.empty());
  std::FILE* junk = std::fopen((dir_ / "junk.jpg").c_str(), "wb");
  std::fputs("no picture in here", junk);
  std::fclose(junk);
  EXPECT_TRUE(RecognizePage(settings, dir_ / "junk.jpg", page));
  EXPECT_TRUE(page.blocks.empty());
}

}  // namespace
}  // namespace rezirezu::ocr
