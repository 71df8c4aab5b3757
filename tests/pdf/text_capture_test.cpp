// The text capture device: styled spans with glyph items, node indices,
// bold and invisible marks, folded characters, split ligatures, and lines
// and blanks from pen jumps.
#include <gtest/gtest.h>
#include <mupdf/fitz.h>

#include <string>
#include <vector>

#include "fixtures/loaded_pdf.h"
#include "fixtures/pdf_fixtures.h"
#include "fixtures/temp_dir.h"
#include "pdf/display_list_recorder.h"
#include "pdf/text_capture.h"
#include "pdf/text_capture_device.h"
#include "pdf/text_capture_dump.h"
#include "pdf/text_capture_fonts.h"

using namespace rezirezu::pdf;

namespace rezirezu::pdf {
namespace {

using test::LoadedPdf;
using test::PdfBuilder;
using test::PdfPage;
using test::TempDir;

// A Type 3 font, glyph widths one em except "e" (zero), whose codes map to
// a tab (a), a one-dot leader (b), the fi ligature (c), the two letters
// "fi" (d) and "e" (e).
std::string AddType3Font(PdfBuilder& b) {
  const std::string wide = b.AddStream("<< >>", "1000 0 0 0 1000 1000 d1 0 0 1000 1000 re f");
  const std::string narrow = b.AddStream("<< >>", "0 0 0 0 1000 1000 d1 0 0 1000 1000 re f");
  const std::string to_unicode = b.AddStream(
      "<< >>",
      "/CIDInit /ProcSet findresource begin 12 dict begin begincmap /CMapName /T3U def "
      "1 begincodespacerange <00> <FF> endcodespacerange "
      "5 beginbfchar <61> <0009> <62> <2024> <63> <FB01> <64> <00660069> <65> <0065> endbfchar "
      "endcmap CMapName currentdict /CMap defineresource pop end end");
  return b.AddObject(
      "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] /FontMatrix [0.001 0 0 0.001 0 0]"
      " /CharProcs << /a " + wide + " /b " + wide + " /c " + wide + " /d " + wide + " /e " +
      narrow + " >> /Encoding << /Type /Encoding /Differences [97 /a /b /c /d /e] >>"
      " /FirstChar 97 /LastChar 101 /Widths [1000 1000 1000 1000 0] /ToUnicode " + to_unicode +
      " /Resources << >> >>");
}

// Records page `index` of `file` and captures its text.
struct Captured {
  explicit Captured(const std::filesystem::path& file, int index = 0, bool detect_bold = true)
      : pdf(file), list(pdf.ctx()), capture(lists), sheet(pdf.ctx()),
        page(fz_bound_page(pdf.ctx(), pdf.Page(index))) {
    std::string error;
    ok = RecordPage(pdf.ctx(), pdf.Page(index), list, ids, &error) &&
         CaptureText(pdf.ctx(), list, capture, sheet, page, detect_bold, &error);
    EXPECT_TRUE(ok) << error;
  }

  std::vector<const TextCaptureSpan*> Spans() const {
    std::vector<const TextCaptureSpan*> out;
    for (const auto& block : page.blocks) {
      for (const auto& line : block.lines) {
        for (const auto& span : line.spans) out.push_back(&span);
      }
    }
    return out;
  }
  size_t LineCount() const {
    size_t n = 0;
    for (const auto& block : page.blocks) n += block.lines.size();
    return n;
  }
  // Spans as "text|text|..." (ASCII only).
  std::string SpanTexts() const {
    std::string out;
    for (const TextCaptureSpan* span : Spans()) {
      if (!out.empty()) out += '|';
      for (const auto& ch : span->chars) out += static_cast<char>(ch.code_point);
    }
    return out;
  }

  LoadedPdf pdf;
  PathIdCounter ids;
  DisplayList list;
  nsPDFData::CaptureState lists;
  CaptureContext capture;
  TextCaptureSheet sheet;
  TextCapturePage page;
  bool ok = false;
};

TEST(TextCapture, FoldsControlsSplitsLigaturesAndKeepsGlyphItems) {
  TempDir dir;
  PdfBuilder b;
  auto& p = b.AddPage(200, 100);
  p.Resource("Font", "T3", AddType3Font(b));
  p.Raw("BT /T3 10 Tf 10 50 Td (abcd) Tj ET");
  b.Save(dir / "t3.pdf");
  Captured c(dir / "t3.pdf");

  // The tab became a blank in a span of its own; the leader a full stop;
  // both ligature forms the letters f and i.
  ASSERT_EQ(c.SpanTexts(), " |.fifi");
  const auto spans = c.Spans();
  EXPECT_EQ(spans[0]->id, -1);
  EXPECT_EQ(spans[0]->node_index, -1);
  EXPECT_EQ(spans[1]->id, 0);

  struct Expected {
    int item;
    float x0, x1;
  };
  // Page x equals PDF x; glyphs are 10 wide from x = 10.
  const Expected expected[] = {{1, 20, 30}, {2, 30, 35}, {2, 35, 40}, {3, 40, 45}, {4, 45, 50}};
  const auto& chars = spans[1]->chars;
  ASSERT_EQ(chars.size(), std::size(expected));
  for (size_t i = 0; i < chars.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(chars[i].glyph_item, expected[i].item);
    EXPECT_FLOAT_EQ(chars[i].bbox.x0, expected[i].x0);
    EXPECT_FLOAT_EQ(chars[i].bbox.x1, expected[i].x1);
    // One em tall from the baseline (y 50 in page space) up.
    EXPECT_FLOAT_EQ(chars[i].bbox.y0, 40);
    EXPECT_FLOAT_EQ(chars[i].bbox.y1, 50);
  }
}

TEST(TextCapture, NoBreakSpaceAndBlankOnlyText) {
  TempDir dir;
  PdfBuilder b;
  b.AddPage(200, 100).Text(10, 50, "Helvetica", 12, "A\u00a0B");
  b.AddPage(200, 100).Text(10, 50, "Helvetica", 12, "   ");
  b.Save(dir / "blanks.pdf");

  Captured nbsp(dir / "blanks.pdf", 0);
  EXPECT_EQ(nbsp.SpanTexts(), "A| |B");
  EXPECT_NE(DumpTextCapturePage(nbsp.pdf.ctx(), nbsp.page).find("id=-1 node=-1"), std::string::npos);
  const auto spans = nbsp.Spans();
  ASSERT_EQ(spans.size(), 3u);
  EXPECT_EQ(spans[0]->id, 0);
  EXPECT_EQ(spans[1]->id, -1);
  EXPECT_EQ(spans[2]->id, 1);
  EXPECT_EQ(spans[2]->node_index, spans[0]->node_index);

  Captured blank(dir / "blanks.pdf", 1);
  ASSERT_FALSE(blank.Spans().empty());
  for (const TextCaptureSpan* span : blank.Spans()) {
    EXPECT_EQ(span->id, -1);
    EXPECT_EQ(span->node_index, -1);
  }
}

TEST(TextCapture, BoldStrokeAndInvisibleSpansAreSuppressed) {
  TempDir dir;
  PdfBuilder b;
  auto& p = b.AddPage(300, 200);
  p.Text(10, 150, "Helvetica", 12, "Bold", {.render_mode = 2});
  p.Text(10, 100, "Helvetica", 12, "Hidden", {.render_mode = 3});
  p.Text(10, 50, "Helvetica", 12, "Plain");
  b.Save(dir / "bold.pdf");
  Captured c(dir / "bold.pdf");

  ASSERT_EQ(c.SpanTexts(), "Bold|Bold|Hidden|Plain");
  const auto spans = c.Spans();
  EXPECT_EQ(c.lists.bold_text_nodes, std::vector<int32_t>{spans[0]->node_index});
  EXPECT_EQ(spans[1]->node_index, spans[0]->node_index + 1);
  const int32_t suppressed[] = {0, 1, 1, 0};
  for (size_t i = 0; i < spans.size(); ++i) EXPECT_EQ(spans[i]->suppressed, suppressed[i]) << i;
  // The stroke and invisible text carry no colour and reuse the fill's style.
  EXPECT_EQ(spans[1]->style, spans[0]->style);

  // Bold detection is off: the stroke copy stays unmarked.
  Captured quiet(dir / "bold.pdf", 0, false);
  EXPECT_TRUE(quiet.lists.bold_text_nodes.empty());
  EXPECT_EQ(quiet.Spans()[1]->suppressed, 0);
}

TEST(TextCapture, OneTextCommandWithTwoFontsKeepsBothAndCountsItemsAcrossThem) {
  TempDir dir;
  PdfBuilder b;
  auto& p = b.AddPage(300, 100);
  p.Raw("BT /" + p.FontResource("Helvetica") + " 12 Tf 10 50 Td (Ab) Tj /" +
        p.FontResource("Times-Roman") + " 12 Tf (Cd) Tj ET");
  b.Save(dir / "fonts.pdf");
  Captured c(dir / "fonts.pdf");

  ASSERT_EQ(c.SpanTexts(), "Ab|Cd");
  const auto spans = c.Spans();
  EXPECT_EQ(spans[0]->node_index, spans[1]->node_index);  // one command
  EXPECT_NE(spans[0]->style->font, spans[1]->style->font);
  EXPECT_STREQ(fz_font_name(c.pdf.ctx(), spans[1]->style->font), "Times-Roman");
  EXPECT_EQ(spans[1]->chars[0].glyph_item, 2);
  EXPECT_EQ(spans[1]->chars[1].glyph_item, 3);
}

TEST(TextCapture, StyleCarriesSizeColourOverWhiteAndTextMatrix) {
  TempDir dir;
  PdfBuilder b;
  auto& p = b.AddPage(300, 100);
  p.Resource("ExtGState", "Half", "<< /ca 0.5 >>");
  p.Raw("q /Half gs 1 0 0 rg BT /" + p.FontResource("Helvetica") +
        " 12 Tf 2 0 0 2 20 30 Tm (Red) Tj ET Q");
  b.Save(dir / "style.pdf");
  Captured c(dir / "style.pdf");

  ASSERT_EQ(c.SpanTexts(), "Red");
  const TextCaptureStyle& s = *c.Spans()[0]->style;
  EXPECT_FLOAT_EQ(s.size, 24);
  // 8-bit steps: red 255 -> 254, alpha 0.5 -> 127, over white.
  EXPECT_DOUBLE_EQ(s.r, (127.0 * 254 + 128.0 * 255) / 255);
  EXPECT_DOUBLE_EQ(s.g, 128.0 * 255 / 255);
  EXPECT_DOUBLE_EQ(s.b, s.g);
  EXPECT_FLOAT_EQ(s.text_matrix.a, 24);
  EXPECT_FLOAT_EQ(s.text_matrix.e, 20);
  EXPECT_FLOAT_EQ(s.text_matrix.f, 70);  // y down from the top of a 100 pt page
  EXPECT_FLOAT_EQ(c.Spans()[0]->text_matrix.e, 20);
  const std::string dump = DumpTextCapturePage(c.pdf.ctx(), c.page);
  EXPECT_NE(dump.find("font=Helvetica size=24 rgb=254.502,128,128 suppressed=0"),
            std::string::npos)
      << dump;
}

TEST(TextCapture, DeviceCmykTextKeepsItsHue) {
  TempDir dir;
  PdfBuilder b;
  auto& p = b.AddPage(300, 100);
  p.Raw("0 0.6 1 0.4 k BT /" + p.FontResource("Helvetica") + " 12 Tf 20 30 Td (Brown) Tj ET");
  b.Save(dir / "cmyk.pdf");
  Captured c(dir / "cmyk.pdf");

  ASSERT_EQ(c.SpanTexts(), "Brown");
  const TextCaptureStyle& s = *c.Spans()[0]->style;
  EXPECT_NEAR(s.r, 153, 2);
  EXPECT_NEAR(s.g, 61, 2);
  EXPECT_NEAR(s.b, 0, 2);
}

// The boxes of every character of a page, captured with or without the
// document's advance cache.
std::vector<fz_rect> CharBoxes(LoadedPdf& pdf, int index, GlyphAdvanceCache* cache) {
  PathIdCounter ids;
  DisplayList list(pdf.ctx());
  nsPDFData::CaptureState lists;
  CaptureContext capture(lists);
  capture.glyph_advances = cache;
  TextCaptureSheet sheet(pdf.ctx());
  TextCapturePage page(fz_bound_page(pdf.ctx(), pdf.Page(index)));
  std::string error;
  EXPECT_TRUE(RecordPage(pdf.ctx(), pdf.Page(index), list, ids, &error) &&
              CaptureText(pdf.ctx(), list, capture, sheet, page, true, &error))
      << error;
  std::vector<fz_rect> boxes;
  for (const auto& block : page.blocks) {
    for (const auto& line : block.lines) {
      for (const auto& span : line.spans) {
        for (const auto& ch : span.chars) boxes.push_back(ch.bbox);
      }
    }
  }
  return boxes;
}

TEST(TextCapture, AdvancesFromTheDocumentCacheAreThoseOfTheFontProgram) {
  TempDir dir;
  PdfBuilder b;
  // Pages that repeat glyphs of earlier pages and add new ones, in two
  // programs (the standard fonts are CFF programs, read glyph by glyph).
  const char* texts[] = {"AVAV Wi", "Wi AVAV fly", "xyz AVAV"};
  for (const char* text : texts) {
    auto& p = b.AddPage(300, 100);
    p.Text(10, 60, "Helvetica", 12, text);
    p.Text(10, 30, "Times-Italic", 9, text);
  }
  b.Save(dir / "repeats.pdf");
  LoadedPdf pdf(dir / "repeats.pdf");
  GlyphAdvanceCache cache;
  for (int round = 0; round < 2; ++round) {
    for (int index = 0; index < static_cast<int>(std::size(texts)); ++index) {
      SCOPED_TRACE(testing::Message() << "round " << round << ", page " << index);
      const std::vector<fz_rect> read = CharBoxes(pdf, index, nullptr);
      ASSERT_FALSE(read.empty());
      // The second capture finds every glyph of the page in the cache.
      for (int capture = 0; capture < 2; ++capture) {
        const std::vector<fz_rect> cached = CharBoxes(pdf, index, &cache);
        ASSERT_EQ(read.size(), cached.size());
        for (size_t i = 0; i < read.size(); ++i) {
          EXPECT_EQ(read[i].x0, cached[i].x0) << i;
          EXPECT_EQ(read[i].x1, cached[i].x1) << i;
          EXPECT_EQ(read[i].y1, cached[i].y1) << i;
        }
      }
    }
    cache.Clear();  // a cleared cache reads the programs again
  }
}

TEST(TextCapture, StylesAreSharedWithinTheColourTolerance) {
  fz_context* ctx = fz_new_context(nullptr, nullptr, FZ_STORE_DEFAULT);
  ASSERT_NE(ctx, nullptr);
  fz_font* helvetica = nullptr;
  fz_font* times = nullptr;
  fz_try(ctx) {
    helvetica = fz_new_base14_font(ctx, "Helvetica");
    times = fz_new_base14_font(ctx, "Times-Roman");
  }
  fz_catch(ctx) {}
  ASSERT_NE(helvetica, nullptr);
  ASSERT_NE(times, nullptr);
  {
    TextCaptureSheet sheet(ctx);
    TextCaptureStyle* grey = sheet.LookUp(helvetica, 12, 0, 127.5, 127.5, 127.5);
    EXPECT_EQ(sheet.LookUp(helvetica, 12, 0, 127.6, 127.6, 127.4), grey);
    TextCaptureStyle* other = sheet.LookUp(helvetica, 12, 0, 128.0, 127.5, 127.5);
    EXPECT_NE(other, grey);
    EXPECT_NE(sheet.LookUp(helvetica, 12.001f, 0, 127.5, 127.5, 127.5), grey);
    EXPECT_NE(sheet.LookUp(helvetica, 12, 1, 127.5, 127.5, 127.5), grey);
    EXPECT_NE(sheet.LookUp(times, 12, 0, 127.5, 127.5, 127.5), grey);
    // No colour: the newest style of that font, size and mode, any colour.
    EXPECT_EQ(sheet.LookUp(helvetica, 12, 0, kNoColour, 0, 0), other);
    TextCaptureStyle* uncoloured = sheet.LookUp(helvetica, 30, 0, kNoColour, 0, 0);
    EXPECT_EQ(uncoloured->r, kNoColour);
    EXPECT_EQ(uncoloured->g, 0);
    EXPECT_EQ(uncoloured->id, static_cast<int32_t>(sheet.styles().size()) - 1);
  }
  fz_drop_font(ctx, helvetica);
  fz_drop_font(ctx, times);
  fz_drop_context(ctx);
}

// With zero-width glyphs the pen stays at each glyph's origin, so the jump
// to the next glyph is exactly the Td offset: a jump of 0.9 font sizes stays
// on the line, a longer one starts a new line; a jump along the line of 0.2
// sizes is no blank, a longer one is.
TEST(TextCapture, PenJumpsMakeLinesAndBlanks) {
  struct Case {
    const char* move;
    size_t lines;
    const char* spans;
  };
  const Case cases[] = {
      {"0 -9 Td", 1, "ee"},
      {"0 -9.01 Td", 2, "e|e"},
      {"2 0 Td", 1, "ee"},
      {"2.01 0 Td", 1, "e| |e"},
  };
  TempDir dir;
  for (const auto& k : cases) {
    SCOPED_TRACE(k.move);
    PdfBuilder b;
    auto& p = b.AddPage(200, 100);
    p.Resource("Font", "T3", AddType3Font(b));
    p.Raw(std::string("BT /T3 10 Tf 10 50 Td (e) Tj ") + k.move + " (e) Tj ET");
    b.Save(dir / "jump.pdf");
    Captured c(dir / "jump.pdf");
    EXPECT_EQ(c.LineCount(), k.lines);
    EXPECT_EQ(c.SpanTexts(), k.spans);
  }
}

TEST(TextCapture, LinesGatherIntoBlocks) {
  TempDir dir;
  PdfBuilder b;
  auto& p = b.AddPage(400, 300);
  p.Text(20, 250, "Helvetica", 10, "First line of a paragraph");
  p.Text(20, 238, "Helvetica", 10, "Second line of it");
  p.Text(250, 250, "Helvetica", 10, "A column to the right");
  p.Text(20, 100, "Helvetica", 10, "Far below");
  b.Save(dir / "blocks.pdf");
  Captured c(dir / "blocks.pdf");
  ASSERT_EQ(c.page.blocks.size(), 3u);
  EXPECT_EQ(c.page.blocks[0].lines.size(), 2u);
  EXPECT_EQ(c.page.blocks[1].lines.size(), 1u);
  EXPECT_EQ(c.page.blocks[2].lines.size(), 1u);
}

// Ownership check for the sanitizer builds: fifty pages recorded and
// captured one after another leave nothing behind.
TEST(TextCapture, ManyPagesCaptureCleanly) {
  TempDir dir;
  PdfBuilder b;
  for (int i = 0; i < 50; ++i) {
    auto& p = b.AddPage(200, 200);
    p.Text(10, 150, "Helvetica", 12, "Page " + std::to_string(i + 1), {.render_mode = i % 4});
    p.Rect(10, 10, 50, 50, {.fill = test::Rgb{0, 0, 1}});
  }
  b.Save(dir / "fifty.pdf");
  LoadedPdf pdf(dir / "fifty.pdf");
  nsPDFData::CaptureState lists;
  CaptureContext capture(lists);
  for (int i = 0; i < 50; ++i) {
    DisplayList list(pdf.ctx());
    ASSERT_TRUE(RecordPage(pdf.ctx(), pdf.Page(i), list, capture.path_ids));
    TextCaptureSheet sheet(pdf.ctx());
    TextCapturePage page(fz_bound_page(pdf.ctx(), pdf.Page(i)));
    ASSERT_TRUE(CaptureText(pdf.ctx(), list, capture, sheet, page, true));
    ASSERT_FALSE(page.blocks.empty()) << i;
    EXPECT_EQ(page.blocks[0].lines[0].spans[0].id, 0) << i;
    lists.bold_text_nodes.clear();
  }
}

}  // namespace
}  // namespace rezirezu::pdf
