// OCR of rendered pages: the page tree built from the engine's words, the
// size fitting, and whole recognitions of scanned fixtures.
#include "ocr/ocr.h"

#include <gtest/gtest.h>
#include <mupdf/fitz.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/utf.h"
#include "fixtures/loaded_pdf.h"
#include "fixtures/ocr_stage_gate.h"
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

// One recognised word flattened for comparison: its UTF-8 text, rectangle, font size and family.
struct Word {
  std::string text;
  FloatRect rect;
  float size = 0;
  std::u16string family;
};

// Walks block, column, line and word in order, assuming every block nests exactly that way;
// floating items are not visited, so a floated initial is missing from the result.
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
    // The builder's y counts up from the page's bottom, so a baseline measured from the top
    // becomes kHeight minus it.
    page.Text(30, kHeight - baseline, "Times-Roman", size, words);
  }
  const fs::path text_pdf = dir / (name + "-text.pdf");
  text.Save(text_pdf);

  LoadedPdf pdf(text_pdf);
  // Page 1 at 200 dpi into an RGB pixmap; a null pixmap aborts the fixture with an exception.
  const RenderedPixmap rendered = RenderPagePixmap(pdf.ctx(), pdf.doc(), 1, 200, 0,
                                                   fz_device_rgb(pdf.ctx()), false);
  if (rendered.pixmap == nullptr) throw std::runtime_error("cannot render the text page");
  nsPDFData::CPageImage record;
  // The pixels are copied into the record first, so the pixmap can be dropped at once while the
  // record's width, height and bytes fill the test image.
  CopyPixmapToPageRecord(pdf.ctx(), rendered.pixmap, record);
  fz_drop_pixmap(pdf.ctx(), rendered.pixmap);
  TestImage image;
  image.width = static_cast<int>(record.pixel_width);
  image.height = static_cast<int>(record.pixel_height);
  image.rgb = record.pixels;

  PdfBuilder scan;
  // The picture covers the whole page, so the new PDF holds no text, only the picture of it.
  scan.AddPage(kWidth, kHeight).Image(0, 0, kWidth, kHeight, image);
  const fs::path scan_pdf = dir / (name + ".pdf");
  scan.Save(scan_pdf);
  return scan_pdf;
}

// Renders page 1 of `pdf` for OCR into a page as page processing does.
struct RenderedForOcr {
  // The page with its size in points, and the rendered JPEG the recognition reads.
  CTextPage page;
  fs::path image;
};

// Loads the file, renders page 1 to a JPEG in temp and gets its pixel size back through w and h.
void RenderForOcr(const fs::path& file, const fs::path& temp, RenderedForOcr& out) {
  LoadedPdf pdf(file);
  CPageRenderer renderer;
  int32_t w = 0, h = 0;
  // 288 dpi is four times the 72 points of an inch, so each pixel dimension divided by 4 gives the
  // page in points; the integer division drops a remainder.
  out.image = renderer.RenderPageToJpeg(pdf.ctx(), pdf.doc(), 1, 288, &w, &h, &out.page, temp);
  out.page.width = static_cast<float>(w / 4);
  out.page.height = static_cast<float>(h / 4);
  // With the path set, the page deletes the JPEG when it is destroyed.
  out.page.rendered_image_path = out.image;
}

// A measurer of a made-up font: every character 0.5 em wide.
bool HalfEmMeasure(const std::u16string& text, const std::u16string&, float size, bool, bool,
                   float* width, float* height) {
  *width = 0.5f * size * static_cast<float>(text.size());
  *height = 1.2f * size;
  // Always succeeds; two characters at 10 points, for instance, give width 10 and height 12.
  return true;
}

TEST(OcrLanguageTest, OnlyTheTenLanguagesAreOffered) {
  // The ten codes must be accepted exactly as written; upper case, a combination with +, a path,
  // the orientation pack and other packs are all refused.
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
  // The own folder lacks eng.traineddata, so with system data allowed by default the system folder
  // is chosen; with it forbidden the result is an empty path.
  EXPECT_EQ(ResolveOcrDataFolder(settings), fs::path(kSystemTessdataFolder));
  settings.use_system_data = false;
  EXPECT_TRUE(ResolveOcrDataFolder(settings).empty());
  // Once the own folder holds the language file, it wins over the system one.
  fs::copy_file(fs::path(kSystemTessdataFolder) / "eng.traineddata", dir / "eng.traineddata");
  EXPECT_EQ(ResolveOcrDataFolder(settings), fs::path(settings.data_path));
}

TEST(OcrLanguageTest, AMissingLanguagePackFailsWithTheLanguageNamed) {
  // Checked on the caller's thread, and on a thread of the engine's own
  // for a caller that can be cancelled.
  for (const bool can_cancel : {false, true}) {
    SCOPED_TRACE(can_cancel ? "a check that can be cancelled" : "a plain check");
    TempDir dir;
    OcrSettings settings;
    settings.language = "swe";
    settings.data_path = dir.path().string() + "/";
    settings.use_system_data = false;
    if (can_cancel) settings.cancelled = [] { return false; };
    std::u16string reason;
    // The folder is empty and the system data forbidden, so the check fails and its reason names
    // the language together with its code.
    EXPECT_FALSE(CheckOcrLanguage(settings, &reason));
    EXPECT_NE(reason.find(u"Swedish (swe)"), std::u16string::npos) << base::Utf16ToUtf8(reason);

    // A file named after the language that is no language data.
    std::FILE* junk = std::fopen((dir / "swe.traineddata").c_str(), "wb");
    std::fputs("not a model", junk);
    std::fclose(junk);
    reason.clear();
    EXPECT_FALSE(CheckOcrLanguage(settings, &reason));
    EXPECT_NE(reason.find(u"Swedish (swe)"), std::u16string::npos) << base::Utf16ToUtf8(reason);

    // An unknown code has no language name, so the reason quotes the code as given.
    settings.language = "xx";
    EXPECT_FALSE(CheckOcrLanguage(settings, &reason));
    EXPECT_NE(reason.find(u"\"xx\""), std::u16string::npos);
  }
}

// --- Building the page from the engine's words ---

// A word of the engine's result on a row `row_height` pixels tall.
OcrWord EngineWord(int left, int top, int right, int bottom, std::string text,
                   float row_height = 43.2f) {
  // The row height defaults to 43.2 pixels, 10.8 points at the quartering the builder uses.
  OcrWord w;
  w.left = left;
  w.top = top;
  w.right = right;
  w.bottom = bottom;
  // Each character becomes one symbol of the word.
  for (char c : text) w.symbols.push_back(std::string(1, c));
  w.row_height = row_height;
  return w;
}

// Marks `words` as one text line of one paragraph of one block.
std::vector<OcrWord> OneLine(std::vector<OcrWord> words) {
  // Sets the start flags on the first word and the end flags on the last; the vector must not be
  // empty.
  words.front().line_start = words.front().para_start = words.front().block_start = true;
  words.back().line_end = words.back().para_end = words.back().block_end = true;
  return words;
}

TEST(OcrPageBuilderTest, WordsArePlacedInPointsSizedAndNumbered) {
  // A row of 43.2 pixels spans 10.8 points: 12-point text of a face whose
  // letters span 0.9 em.
  std::vector<OcrWord> words = OneLine({EngineWord(400, 200, 600, 248, "Word"),
                                        EngineWord(620, 200, 700, 248, " "),
                                        EngineWord(720, 210, 800, 240, "two")});
  words[0].font_name = "Times-Italic";
  CTextPage page;
  // Pixels are quartered into points: left 400 becomes x 100, top 200 y 50, the 200-pixel width 50
  // and the 48-pixel height 12; the 43.2-pixel row spans 10.8 points, and 10.8 / 0.9 gives size
  // 12.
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
  EXPECT_EQ(first.font.size, 12);
  EXPECT_EQ(second.font.size, 12) << "a line's words share its row's size";
  EXPECT_EQ(first.font.family, u"Times-Italic");
  EXPECT_TRUE(first.font.italic) << "the font name says italic";
  EXPECT_FALSE(second.font.italic);
  EXPECT_FALSE(first.font.bold);
  EXPECT_EQ(first.colour.alpha, 255);
  // Source line ids count the words kept, so the dropped blank takes no number and the second word
  // gets 1.
  EXPECT_EQ(first.source_line_id, 0);
  EXPECT_EQ(second.source_line_id, 1);
  EXPECT_EQ(line.source_line_id, 0);
  // The line is as tall as its tallest word and spans all of them.
  EXPECT_EQ(line.Rect(), (FloatRect{100, 50, 100, 12}));
  EXPECT_EQ(block.Rect(), line.Rect());
}

TEST(OcrPageBuilderTest, RowsAreSizedByTheirSpanAndNeverBelowTheLeastSize) {
  struct Case {
    float row_height;  // pixels
    float size;
  };
  // 86.4 pixels are 21.6 points and 21.6 / 0.9 = 24; 41 pixels give 10.25 / 0.9 = 11.4, rounded to
  // 11; 14 pixels give 3.9, raised to the least size 5, as are a zero, a NaN or an absurdly tall
  // row.
  for (const Case c : {Case{86.4f, 24}, Case{43.2f, 12}, Case{41.0f, 11}, Case{14.0f, 5},
                       Case{0.0f, 5}, Case{std::nanf(""), 5}, Case{1.0e9f, 5}}) {
    CTextPage page;
    BuildOcrPage(OneLine({EngineWord(0, 0, 100, 40, "row", c.row_height)}), page);
    ASSERT_EQ(WordsOf(page).size(), 1u);
    EXPECT_EQ(WordsOf(page).front().size, c.size) << c.row_height;
  }
}

TEST(OcrPageBuilderTest, AFarTallerFirstWordFloatsBesideItsLine) {
  struct Case {
    int second_height;  // pixels; the first word is 100 tall
    bool floated;
  };
  for (const Case c : {Case{20, true}, Case{25, false}}) {
    // A third tiny word is never tested.
    CTextPage page;
    // The first word is 100 pixels tall against 20 or 25 for the second; at 20 it floats, at 25 it
    // stays in the line.
    BuildOcrPage(OneLine({EngineWord(0, 0, 80, 100, "W", 108),
                          EngineWord(100, 60, 160, 60 + c.second_height, "ord", 108),
                          EngineWord(180, 60, 190, 61, "x", 108)}),
                 page);
    ASSERT_EQ(page.blocks.size(), 1u);
    const auto& line = static_cast<const CTextLine&>(
        *static_cast<const CTextLine&>(
             *static_cast<const CTextLine&>(*page.blocks.front()).children.front())
             .children.front());
    EXPECT_EQ(page.floating_items.size(), c.floated ? 1u : 0u) << c.second_height;
    EXPECT_EQ(line.words.size(), c.floated ? 2u : 3u) << c.second_height;
    if (c.floated) {
      // The floating rectangle is the first word's box in points: 80 by 100 pixels become 20 by
      // 25.
      EXPECT_EQ(page.floating_items.front()->rect, (FloatRect{0, 0, 20, 25}));
      const auto& floating = static_cast<const CTextLine&>(*page.floating_items.front()->element);
      const auto& initial = static_cast<const CTextWord&>(*floating.words.front());
      EXPECT_EQ(initial.text, u"W");
      EXPECT_EQ(initial.font.size, 30) << "its row: 27 points / 0.9";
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
  // The height is the tallest word's, 10, not the union's 12 from y 10 to 22; the line runs x 10
  // to 70 and starts at the least top, y 10.
  EXPECT_EQ(BoundOcrLine(line), (FloatRect{10, 10, 60, 10}));
}

TEST(OcrPageBuilderTest, EveryLineIsABlockAndEmptyLinesVanish) {
  std::vector<OcrWord> words = {EngineWord(0, 0, 10, 10, "a"), EngineWord(20, 0, 30, 10, "b"),
                                EngineWord(0, 40, 10, 50, " "), EngineWord(0, 80, 10, 90, "c")};
  words[0].line_start = words[0].block_start = words[0].para_start = true;
  words[1].line_end = true;
  // Its only word is blank, so this line is dropped and only the lines "a b" and "c" remain, each
  // a block of its own.
  words[2].line_start = words[2].line_end = true;  // a line of blanks only
  words[3].line_start = words[3].line_end = words[3].para_end = words[3].block_end = true;
  CTextPage page;
  BuildOcrPage(words, page);
  EXPECT_EQ(page.blocks.size(), 2u);

  CTextPage empty;
  // No words at all give no blocks.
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
  // Here the engine's blocks become blocks, its paragraphs columns and its lines lines, whereas
  // BuildOcrPage makes each line a block.
  BuildOcrPageText(words, page);
  std::vector<std::vector<std::vector<std::u16string>>> shape;
  for (const auto& block : page.blocks) {
    auto& b = shape.emplace_back();
    for (const auto& column : static_cast<const CTextLine&>(*block).children) {
      auto& c = b.emplace_back();
      for (const auto& line : static_cast<const CTextLine&>(*column).children) {
        std::u16string text;
        for (const auto& word : static_cast<const CTextLine&>(*line).words) {
          // A space follows every word, hence the trailing space in each expected line.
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

// --- Sizes from the row's span ---

// Two made-up faces that differ in their x-height only: "Low" has short
// x letters (0.45 em), "High" tall ones (0.5 em); "l" and the dot of "i"
// reach 0.7 em in both and "g" 0.2 em below the baseline.
bool MadeUpInk(const std::u16string& text, const std::u16string& family, TextInkBox* ink) {
  // Any other family is unmeasurable here, as is text with no ink above the baseline; tops and
  // bottoms are in em, with g reaching down to -0.2.
  if (family != u"Low" && family != u"High") return false;
  *ink = {};
  for (const char16_t c : text) {
    if (c == u'x') ink->top = std::max(ink->top, family == u"Low" ? 0.45f : 0.5f);
    if (c == u'l' || c == u'i') ink->top = std::max(ink->top, 0.7f);  // i: its dot
    if (c == u'g') ink->bottom = -0.2f;
  }
  return ink->top > 0;
}

TEST(OcrFontSizeTest, TheFaceWhoseLettersAgreeGivesTheLinesSize) {
  // MadeUpInk has no measurements for Missing, so only Low and High compete.
  const OcrSizing sizing{{u"Missing", u"Low", u"High"}, MadeUpInk};
  struct Case {
    const char* what;
    std::vector<std::pair<std::u16string, float>> words;  // text, box height
    float size;
  };
  // Reading the first case back: in High at 10, xx is 0.5 em = 5, lx 0.7 em = 7, xg 0.5 + 0.2 = 7
  // and lg 0.9 em = 9; in Low, xx would be 4.5 and xg 6.5, as the second case has. With x letters
  // alone, High gives 5 / 0.5 = 10 and Low 5 / 0.45 = 11.1, halfway 10.6, rounded to 11.
  const Case cases[] = {
      {"printed in High at 10", {{u"xx", 5}, {u"lx", 7}, {u"xg", 7}, {u"lg", 9}}, 10},
      {"printed in Low at 10", {{u"xx", 4.5f}, {u"lx", 7}, {u"xg", 6.5f}, {u"lg", 9}}, 10},
      {"printed in High at 11.6, rounded",
       {{u"xx", 5.8f}, {u"lx", 8.12f}, {u"xg", 8.12f}, {u"lg", 10.44f}},
       12},
      {"x letters alone fit both faces: halfway, 10.6", {{u"xx", 5}, {u"x", 5}, {u"xxx", 5}, {u"xx", 5}},
       11},
      {"too few words to tell the faces: halfway", {{u"xx", 4.5f}, {u"lx", 7}}, 10},
      {"boxes that took in a rule or a speck", {{u"ll", 7}, {u"ll", 7}, {u"ll", 10}, {u"ll", 12}},
       10},
      {"dots that may or may not be in the box give no size", {{u"xi", 4.5f}, {u"lx", 7}}, 10},
      {"nothing measurable: the row's span, 10.8 / 0.9", {{u"??", 7}}, 12},
      {"no words", {}, 12},
  };
  // Words get width 10 and their box height. In the rule case the two 7-high ll boxes give 7 / 0.7
  // = 10 in both faces and the taller boxes do not move it; in the dot case xi yields nothing and
  // lx alone gives 10.
  for (const Case& c : cases) {
    CTextLine line(nsPDFData::TEXT_ITEM_LINE);
    for (const auto& [text, height] : c.words) {
      auto word = std::make_unique<CTextWord>();
      word->text = text;
      word->width = 10;
      word->height = height;
      line.words.push_back(std::move(word));
    }
    // 10.8 is the row's span in points; 10.8 / 0.9 = 12 is what comes back when no word is
    // measurable or there are none.
    EXPECT_EQ(OcrLineFontSize(line, 10.8f, sizing), c.size) << c.what;
  }
  CTextLine empty(nsPDFData::TEXT_ITEM_LINE);
  EXPECT_EQ(OcrLineFontSize(empty, 10.8f, OcrSizing{}), 12) << "no faces";
  // A span that is zero, negative, NaN or absurdly large gives no size at all: 0.
  for (const float span : {0.0f, -4.0f, std::nanf(""), 1.0e9f}) {
    EXPECT_EQ(OcrLineFontSize(empty, span, sizing), 0) << span;
  }
}

// --- Whole recognitions ---

class OcrRecognitionTest : public testing::Test {
 protected:
  // Each test gets a fresh folder for its PDFs and renderings.
  TempDir dir_;
};

TEST_F(OcrRecognitionTest, AScannedEnglishPageGivesItsWordsWithPlacesAndSizes) {
  // Two lines: 12-point text on a baseline 40 from the top, and 24-point text on one 90 down.
  const fs::path scan = ScannedPage(dir_, "eng", {{"The quick brown fox jumps", 12, 40},
                                                  {"over the lazy dog", 24, 90}});
  RenderedForOcr r;
  RenderForOcr(scan, dir_.path(), r);
  ASSERT_FALSE(r.image.empty());
  // The scan is rendered at 288 dpi, 1600 by 800 pixels, which divides back to the 400 by 200
  // point page.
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
  // The sizes the text was printed in, read off the words' heights; the
  // printed face (the PDF's standard Times) is not quite the measuring one
  // and the scan is coarse, so within a point.
  for (size_t i = 0; i < words.size(); ++i) {
    // The first five words were printed at 12 points, the last four at 24.
    EXPECT_NEAR(words[i].size, i < 5 ? 12 : 24, 1.0) << words[i].text;
    EXPECT_TRUE(words[i].family.empty()) << "the language packs name no font";
  }
}

TEST_F(OcrRecognitionTest, WordProcessorOutputSetsTimesAtTheRowsSizes) {
  const fs::path scan = ScannedPage(dir_, "docx", {{"Fitting sizes to heights", 14, 40}});
  RenderedForOcr r;
  RenderForOcr(scan, dir_.path(), r);
  OcrSettings settings;
  // This shape sets every word in kOcrFamily at its row's size; no language is set, so the default
  // one reads the page.
  settings.shape = OcrPageShape::kLayoutInOcrFamily;
  ASSERT_TRUE(RecognizePage(settings, r.image, r.page));
  const std::vector<Word> words = WordsOf(r.page);
  ASSERT_EQ(words.size(), 4u);
  for (const Word& w : words) {
    EXPECT_EQ(w.family, kOcrFamily) << w.text;
    EXPECT_NEAR(w.size, 14, 1.0) << w.text;
  }
}

TEST_F(OcrRecognitionTest, PlainTextOutputGetsTheTextOnly) {
  const fs::path scan = ScannedPage(dir_, "txt", {{"First line of text", 12, 40},
                                                  {"Second line of text", 12, 60}});
  RenderedForOcr r;
  RenderForOcr(scan, dir_.path(), r);
  OcrSettings settings;
  // Only text is wanted; the words of a line are joined here with single spaces so whole lines can
  // be compared.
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
  // The German pack must return umlauts and the sharp s, compared as UTF-8.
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

TEST_F(OcrRecognitionTest, PagesHandedOverInMemoryReadAsTheirFilesAndAsEachAlone) {
  // The engine stays loaded from page to page; nothing it learnt on one
  // page may change what it reads on the next.
  const fs::path first = ScannedPage(dir_, "first", {{"The quick brown fox jumps", 12, 40},
                                                     {"over the lazy dog", 24, 90}});
  const fs::path second = ScannedPage(dir_, "second", {{"Fitting sizes to heights", 14, 40},
                                                       {"of every printed line", 11, 70}});
  auto render = [](const fs::path& file, CPageRenderer& renderer) {
    LoadedPdf pdf(file);
    // Pixels at 288 dpi, the resolution RenderForOcr uses, so the in-memory reading can be matched
    // against the file one.
    return renderer.RenderPagePixels(pdf.ctx(), pdf.doc(), 1, 288, nullptr);
  };
  // Each page has its own renderer, and both renderers live for the whole test while their pixel
  // records are read.
  CPageRenderer first_renderer, second_renderer;
  const nsPDFData::CPageImage* first_pixels = render(first, first_renderer);
  const nsPDFData::CPageImage* second_pixels = render(second, second_renderer);
  ASSERT_NE(first_pixels, nullptr);
  ASSERT_NE(second_pixels, nullptr);
  OcrSettings settings;
  settings.shape = OcrPageShape::kLayout;

  auto read = [&](const nsPDFData::CPageImage& pixels) {
    CTextPage page;
    EXPECT_TRUE(RecognizePage(settings, pixels, page));
    return WordsOf(page);
  };
  // Releasing the engine first makes alone the reading of a freshly loaded engine; reading the
  // first page before the second then shows whether anything carries over.
  ReleaseOcrEngine();
  const std::vector<Word> alone = read(*second_pixels);
  ReleaseOcrEngine();
  read(*first_pixels);
  const std::vector<Word> after = read(*second_pixels);
  // Both readings must give the same number of words before they are compared pair by pair.
  ASSERT_EQ(alone.size(), after.size());
  for (size_t i = 0; i < alone.size(); ++i) {
    EXPECT_EQ(alone[i].text, after[i].text);
    // Rectangles and sizes must match exactly, not just closely.
    EXPECT_EQ(alone[i].rect, after[i].rect) << alone[i].text;
    EXPECT_EQ(alone[i].size, after[i].size) << alone[i].text;
  }

  // From memory the engine reads what it reads from the rendering's file.
  RenderedForOcr from_file;
  RenderForOcr(second, dir_.path(), from_file);
  ASSERT_TRUE(RecognizePage(settings, from_file.image, from_file.page));
  const std::vector<Word> file_words = WordsOf(from_file.page);
  ASSERT_EQ(file_words.size(), after.size());
  std::vector<std::string> texts;
  // The file was rendered from the same PDF at the same resolution, so texts, rectangles and sizes
  // must equal the in-memory ones.
  for (size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i].text, file_words[i].text);
    EXPECT_EQ(after[i].rect, file_words[i].rect) << after[i].text;
    EXPECT_EQ(after[i].size, file_words[i].size) << after[i].text;
    texts.push_back(after[i].text);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"Fitting", "sizes", "to", "heights", "of", "every",
                                             "printed", "line"}));

  // A record without pixels is a page with nothing to read.
  CTextPage empty_page;
  // An empty pixel record counts as a success with no blocks, not as a failure.
  EXPECT_TRUE(RecognizePage(settings, nsPDFData::CPageImage(), empty_page));
  EXPECT_TRUE(empty_page.blocks.empty());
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
  // No language data anywhere: recognition fails and names English (eng), the language used when
  // none is set.
  EXPECT_FALSE(RecognizePage(settings, page.rendered_image_path, page, &engine_failure));
  EXPECT_NE(engine_failure.find(u"English (eng)"), std::u16string::npos);
  // Only the text goes: size, measurer, image areas, their pictures and the image path all stay.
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
  // A missing image fails the page but leaves engine_failure empty, so a caller can tell it apart
  // from a failing engine.
  EXPECT_FALSE(RecognizePage(settings, dir_ / "missing.jpg", page, &engine_failure));
  EXPECT_TRUE(engine_failure.empty()) << "a page's failure, not the file's";
  EXPECT_TRUE(page.blocks.empty());
  std::FILE* junk = std::fopen((dir_ / "junk.jpg").c_str(), "wb");
  std::fputs("no picture in here", junk);
  std::fclose(junk);
  // A file that is no picture is recognised as an empty page, and the call returns true.
  EXPECT_TRUE(RecognizePage(settings, dir_ / "junk.jpg", page));
  EXPECT_TRUE(page.blocks.empty());
}

// A letter page of small print, rendered for OCR: the engine reads it for
// seconds.
const nsPDFData::CPageImage* RenderDensePage(const TempDir& dir, CPageRenderer& renderer) {
  // Rendered at the same 288 dpi as the other pages.
  test::SaveDensePrintPdf(dir / "dense.pdf");
  LoadedPdf pdf(dir / "dense.pdf");
  return renderer.RenderPagePixels(pdf.ctx(), pdf.doc(), 1, 288, nullptr);
}

// Runs `work` on a thread of its own, waits until the gate holds the
// engine, sets `cancel` and waits until `work` has returned: true when it
// returned while the engine was still held (it waited for nothing).
// `meanwhile` runs after that, before the gate lets go; the thread is
// joined. Every wait gives up after 60 s, a guard against a hang.
template <typename Work, typename Meanwhile>
bool ReturnsWhileHeld(test::OcrStageGate& gate, std::atomic<bool>& cancel, Work work,
                      Meanwhile meanwhile) {
  std::atomic<bool> returned{false};
  // The worker sets returned only after work is done; it is atomic because the waiting thread
  // polls it.
  std::thread thread([&] {
    work();
    returned = true;
  });
  // held is false if the engine never reached the gate within the wait.
  const bool held = gate.WaitUntilHeld();
  cancel = true;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!returned && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Holding is checked after the return: a gate still holding proves the work came back without
  // waiting for the engine to move on.
  const bool returned_while_held = held && returned && gate.Holding();
  if (returned_while_held) meanwhile();
  // The gate must be let go before the join, since a work still blocked behind it would never end.
  gate.Release();
  thread.join();
  return returned_while_held;
}

TEST_F(OcrRecognitionTest, ACancelGivesUpTheRecognitionWhileTheEngineIsHeldAndKeepsTheEngine) {
  CPageRenderer renderer;
  const nsPDFData::CPageImage* pixels = RenderDensePage(dir_, renderer);
  ASSERT_NE(pixels, nullptr);
  struct Case {
    const char* what;
    OcrStage stage;
    int nth;
  };
  // nth picks which arrival at the stage the gate stops: the first or the second reading step, or
  // the first load.
  const Case cases[] = {
      {"before the page is read", OcrStage::kReading, 1},
      {"as the page's lines are read", OcrStage::kReading, 2},
      {"while the language loads again", OcrStage::kLoading, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The engine's thread from the previous case must be gone before a new gate is set up.
    ASSERT_TRUE(test::WaitForOcrThreadsToEnd());
    // Loading happens again only after the engine is released.
    if (c.stage == OcrStage::kLoading) ReleaseOcrEngine();
    std::atomic<bool> cancel{false};
    OcrSettings settings;
    settings.shape = OcrPageShape::kLayout;
    settings.cancelled = [&] { return cancel.load(); };
    CTextPage page;
    page.width = 612;
    // Starts true, so a false can only come from RecognizePage.
    bool recognised = true;
    test::OcrStageGate gate(c.stage, c.nth);
    EXPECT_TRUE(ReturnsWhileHeld(
        gate, cancel, [&] { recognised = RecognizePage(settings, *pixels, page); }, [] {}))
        << "the cancel waited for the engine";
    EXPECT_FALSE(recognised);
    EXPECT_TRUE(page.blocks.empty());
    EXPECT_EQ(page.width, 612) << "the page stays, without its text";
    EXPECT_TRUE(test::WaitForOcrThreadsToEnd()) << "the engine's thread ends once let go";
    if (c.stage == OcrStage::kReading) {
      // The page has sixty lines; the engine stops at the next it reads.
      EXPECT_LE(gate.Reached() - c.nth, 1) << "the engine read on";
    }
  }

  // The engine reads the next page as ever.
  const fs::path scan = ScannedPage(dir_, "after", {{"The quick brown fox jumps", 12, 40}});
  RenderedForOcr r;
  RenderForOcr(scan, dir_.path(), r);
  OcrSettings settings;
  // A callback that never cancels still sends the work to the engine's own thread, and the reading
  // must come out as before.
  settings.cancelled = [] { return false; };
  ASSERT_TRUE(RecognizePage(settings, r.image, r.page));
  std::vector<std::string> texts;
  for (const Word& w : WordsOf(r.page)) texts.push_back(w.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"The", "quick", "brown", "fox", "jumps"}));
}

TEST_F(OcrRecognitionTest, ACheckCancelledWhileTheLanguageLoadsReturnsAndTheLoadServesTheNext) {
  ASSERT_TRUE(test::WaitForOcrThreadsToEnd());
  // The engine is released so the check has to load the language, which the gate stops at its
  // first load.
  ReleaseOcrEngine();
  std::atomic<bool> cancel{false};
  OcrSettings settings;
  settings.cancelled = [&] { return cancel.load(); };
  test::OcrStageGate gate(OcrStage::kLoading, 1);
  bool checked = true;
  std::u16string reason;
  bool later_check = false;
  std::thread later;
  EXPECT_TRUE(ReturnsWhileHeld(
      gate, cancel, [&] { checked = CheckOcrLanguage(settings, &reason); },
      // A check that cannot be cancelled, asked meanwhile, waits for the
      // load's turn to end.
      [&] { later = std::thread([&] { later_check = CheckOcrLanguage(OcrSettings()); }); }))
      << "the cancel waited for the load";
  // later exists only if the gate was still held; it is joined before later_check is read.
  if (later.joinable()) later.join();
  EXPECT_FALSE(checked);
  EXPECT_TRUE(reason.empty()) << "a cancel is no failure: " << base::Utf16ToUtf8(reason);
  EXPECT_TRUE(later_check);
  EXPECT_EQ(gate.Reached(), 1) << "the load given up served the next check";
  EXPECT_TRUE(test::WaitForOcrThreadsToEnd());
}

}  // namespace
}  // namespace rezirezu::ocr
