// Whole conversions that keep what the page shows: symbol-font bullets as
// the signs they are in every format, links over every word of their area,
// text turned sideways in a book, and program listings line by line.
#include <gtest/gtest.h>
#include <mupdf/fitz.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/convert_engine.h"
#include "fixtures/final_report.h"
#include "fixtures/loaded_pdf.h"
#include "fixtures/office_round_trip.h"
#include "fixtures/pdf_words.h"
#include "fixtures/pdf_fixtures.h"
#include "fixtures/required_tool.h"
#include "fixtures/temp_dir.h"
#include "fixtures/test_paths.h"
#include "fixtures/type1_font.h"
#include "writers/docx/docx_package_reader.h"
#include "writers/register_writers.h"
#include "writers/rtf/office_pages.h"

namespace rezirezu::test {
namespace {

namespace fs = std::filesystem;

std::string FileText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The text of every XHTML document of an unpacked book, in name order.
std::string BookText(const fs::path& epub) {
  const docx::UnpackedPackage book(epub);
  EXPECT_TRUE(book.ok());
  std::vector<fs::path> documents;
  for (const auto& entry : fs::recursive_directory_iterator(book / "")) {
    const fs::path& path = entry.path();
    if (path.extension() == ".html" || path.extension() == ".xhtml") documents.push_back(path);
  }
  std::sort(documents.begin(), documents.end());
  std::string text;
  for (const fs::path& document : documents) text += FileText(document);
  return text;
}

// The text of the w:t elements of a piece of Word markup, run after run (a
// word may be written in several runs).
std::string RunText(const std::string& markup) {
  std::string text;
  for (size_t at = 0; (at = markup.find("<w:t", at)) != std::string::npos;) {
    const size_t open_end = markup.find('>', at);
    if (open_end == std::string::npos) break;
    const char next = markup[at + 4];
    const size_t close = markup.find("</w:t>", open_end);
    if ((next != '>' && next != ' ') || close == std::string::npos) {
      at = open_end;
      continue;
    }
    text += markup.substr(open_end + 1, close - open_end - 1);
    at = close;
  }
  return text;
}

// A simple font the PDF names but does not embed, whose codes the ToUnicode
// map sends into the private-use page, as Word writes its symbol bullets.
std::string PrivateUseSymbolFont(PdfBuilder& builder, const std::string& subtype,
                                 const std::string& base_font,
                                 const std::vector<std::string>& codes) {
  std::string pairs;
  for (const std::string& code : codes) pairs += "<" + code + "> <F0" + code + "> ";
  const std::string to_unicode = builder.AddStream(
      "<< >>",
      "/CIDInit /ProcSet findresource begin 12 dict begin begincmap /CMapName /PUA def "
      "1 begincodespacerange <00> <FF> endcodespacerange " +
          std::to_string(codes.size()) + " beginbfchar " + pairs +
          "endbfchar endcmap CMapName currentdict /CMap defineresource pop end end");
  const std::string descriptor = builder.AddObject(
      "<< /Type /FontDescriptor /FontName /" + base_font +
      " /Flags 4 /FontBBox [0 -200 1000 800] /ItalicAngle 0 /Ascent 800 /Descent -200"
      " /CapHeight 700 /StemV 80 >>");
  return builder.AddObject("<< /Type /Font /Subtype /" + subtype + " /BaseFont /" + base_font +
                           " /FontDescriptor " + descriptor + " /ToUnicode " + to_unicode +
                           " >>");
}

class FacesAndCharacters : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { writers::RegisterAllWriters(); }
  FacesAndCharacters() { EXPECT_TRUE(engine_.Init(&observer_, nullptr, SourceDir())); }

  fs::path Convert(const fs::path& pdf, engine::OutputFormat format, const std::string& extension,
                   bool tables_as_images = true) {
    engine::CConvertJob job;
    job.source_path = pdf;
    job.output_path = dir_ / (pdf.stem().string() + "." + extension);
    job.output_format = format;
    job.pages = {1};
    job.list_number = 1;
    job.epub.tables_as_images = tables_as_images;
    engine_.BeginBatch();
    EXPECT_TRUE(engine_.SubmitJobs({job}));
    observer_.Wait();
    return job.output_path;
  }

  TempDir dir_;
  FinalReport observer_;
  engine::CConvertEngine engine_;
};

// The font of the first character of every word on page 1 of a PDF, by
// the word's text (letters only).
std::map<std::string, std::string> FontsOfWords(const fs::path& pdf) {
  LoadedPdf loaded(pdf);
  fz_context* ctx = loaded.ctx();
  std::map<std::string, std::string> fonts;
  fz_stext_page* text = nullptr;
  fz_var(text);
  fz_try(ctx) {
    text = fz_new_stext_page_from_page(ctx, loaded.Page(0), nullptr);
    for (fz_stext_block* block = text->first_block; block; block = block->next) {
      if (block->type != FZ_STEXT_BLOCK_TEXT) continue;
      for (fz_stext_line* line = block->u.t.first_line; line; line = line->next) {
        std::string word;
        std::string font;
        const auto flush = [&] {
          if (!word.empty()) fonts[word] = font;
          word.clear();
        };
        for (fz_stext_char* ch = line->first_char; ch; ch = ch->next) {
          if (ch->c < 'A' || ch->c > 'z') {
            flush();
            continue;
          }
          if (word.empty()) font = fz_font_name(ctx, ch->font);
          word += static_cast<char>(ch->c);
        }
        flush();
      }
    }
  }
  fz_always(ctx) { fz_drop_stext_page(ctx, text); }
  fz_catch(ctx) { ADD_FAILURE() << fz_caught_message(ctx); }
  return fonts;
}

// Embedded programs named as TeX, Adobe and Linotype name them, with
// descriptors that set no serif flag, come out in a face of their kind in
// the reader; a name that tells nothing comes out in Times New Roman.
TEST_F(FacesAndCharacters, FacesKeepTheirKindInTheReader) {
  const struct {
    const char* font;
    const char* word;
    const char* shown;  // what the reader's face is called
  } cases[] = {
      {"CMR10", "Modern", "Serif"},
      {"AGaramondPro-Regular", "Garamond", "Serif"},
      {"HelveticaNeue-Light", "Helvetica", "Sans"},
      {"Quirkwood-Regular", "Unknown", "Serif"},
  };
  PdfBuilder builder;
  PdfPage& page = builder.AddPage(400, 400);
  int y = 340;
  int n = 0;
  for (const auto& c : cases) {
    const std::string resource = "E" + std::to_string(n++);
    page.Resource("Font", resource, EmbedType1Font(builder, {.font_name = c.font}));
    page.Raw("BT /" + resource + " 11 Tf 60 " + std::to_string(y) + " Td (" + c.word +
             ") Tj ET\n");
    y -= 40;
  }
  builder.Save(dir_ / "faces.pdf");
  const fs::path docx = Convert(dir_ / "faces.pdf", engine::FORMAT_DOCX, "docx");

  REZIREZU_REQUIRE_TOOL(HaveOffice(), "LibreOffice");
  const OfficeConversion shown = ConvertWithOffice(docx, "pdf");
  ASSERT_TRUE(shown.ok()) << shown.error;
  std::map<std::string, std::string> fonts = FontsOfWords(shown.path);
  for (const auto& c : cases) {
    const std::string& font = fonts[c.word];
    // Liberation Serif or Times New Roman itself, Liberation Sans or Arial.
    const auto has = [&font](const char* part) { return font.find(part) != std::string::npos; };
    const bool serif = has("Serif") || has("Times");
    const bool sans = has("Sans") || has("Arial");
    EXPECT_TRUE(std::string(c.shown) == "Serif" ? serif && !sans : sans && !serif)
        << c.font << " shown in " << font;
  }
}

// Symbol's bullet and Wingdings' square and arrowhead, each before a line
// of text, as a Word list is printed; then Symbol's bullet code from faces
// that name no symbol table, as office programs export their lists.
fs::path MakeSymbolBulletPage(const TempDir& dir) {
  PdfBuilder builder;
  PdfPage& page = builder.AddPage(400, 400);
  page.Resource("Font", "Sym", PrivateUseSymbolFont(builder, "Type1", "Symbol", {"B7"}));
  page.Resource("Font", "Wd",
                PrivateUseSymbolFont(builder, "TrueType", "Wingdings-Regular", {"A7", "D8"}));
  page.Resource("Font", "Open",
                PrivateUseSymbolFont(builder, "TrueType", "CAAAAA+OpenSymbol", {"B7"}));
  page.Resource("Font", "Bare", PrivateUseSymbolFont(builder, "TrueType", "DAAAAA+", {"B7"}));
  const struct {
    const char* font;
    const char* code;
    const char* text;
  } items[] = {{"Sym", "B7", "First point"},  {"Sym", "B7", "Second point"},
               {"Wd", "A7", "Square item"},   {"Wd", "D8", "Arrow item"},
               {"Open", "B7", "Office point"}, {"Bare", "B7", "Subset point"}};
  int y = 340;
  for (const auto& item : items) {
    page.Raw(std::string("BT /") + item.font + " 11 Tf 60 " + std::to_string(y) + " Td <" +
             item.code + "> Tj ET\n");
    page.Text(78, y, "Helvetica", 11, item.text);
    y -= 20;
  }
  const fs::path path = dir / "bullets.pdf";
  builder.Save(path);
  return path;
}

TEST_F(FacesAndCharacters, SymbolFontBulletsAreTheirSignsInEveryFormat) {
  const fs::path pdf = MakeSymbolBulletPage(dir_);
  const std::string bullet = "\u2022";
  const std::string square = "\u25AA";
  const std::string arrowhead = "\u27A2";
  const std::string private_use = "\uF0B7";

  const fs::path docx = Convert(pdf, engine::FORMAT_DOCX, "docx");
  const fs::path rtf = Convert(pdf, engine::FORMAT_RTF, "rtf");
  const fs::path pptx = Convert(pdf, engine::FORMAT_PPTX, "pptx");
  const struct {
    const char* format;
    std::string text;
    std::string bullet, square, arrowhead;
  } outputs[] = {
      {"docx", docx::UnpackedPackage(docx).Read("word/document.xml"), bullet, square, arrowhead},
      {"rtf", FileText(rtf), "\\u8226?", "\\u9642", "\\u10146"},
      {"pptx", docx::UnpackedPackage(pptx).Read("ppt/slides/slide1.xml"), bullet, square,
       arrowhead},
      {"txt", FileText(Convert(pdf, engine::FORMAT_TXT, "txt")), bullet, square, arrowhead},
      {"epub", BookText(Convert(pdf, engine::FORMAT_EPUB, "epub")), bullet, square, arrowhead},
  };
  for (const auto& output : outputs) {
    SCOPED_TRACE(output.format);
    EXPECT_NE(output.text.find(output.bullet), std::string::npos) << output.text;
    EXPECT_NE(output.text.find(output.square), std::string::npos);
    EXPECT_NE(output.text.find(output.arrowhead), std::string::npos);
    EXPECT_EQ(output.text.find(private_use), std::string::npos);
    EXPECT_EQ(output.text.find("\\u-3913"), std::string::npos);  // U+F0B7 in RTF
    // No family that lacks the signs is named for them.
    EXPECT_EQ(output.text.find("Arial Unicode MS"), std::string::npos);
  }

  // The reader shows the signs, not empty boxes.
  REZIREZU_REQUIRE_TOOL(HaveOffice(), "LibreOffice");
  for (const fs::path& document : {docx, rtf}) {
    const OfficeConversion shown = ConvertWithOffice(document, "pdf");
    ASSERT_TRUE(shown.ok()) << shown.error;
    const std::string text = PdfText(shown.path, 0);
    EXPECT_NE(text.find(bullet), std::string::npos) << text;
    EXPECT_NE(text.find("First point"), std::string::npos) << text;
    EXPECT_NE(text.find(square), std::string::npos) << text;
    EXPECT_NE(text.find(arrowhead), std::string::npos) << text;
  }
}

// A list LibreOffice exported to PDF (tests/data/office_list_bullets.fodt,
// saved as PDF by LibreOffice 7.4): its bullets are set in a subset of
// OpenSymbol whose ToUnicode map gives U+F0B7. Every format carries the
// bullet sign, and the reader inks it.
TEST_F(FacesAndCharacters, OfficeExportedBulletsShowInEveryFormat) {
  const fs::path pdf = DataDir() / "office_list_bullets.pdf";
  const std::string bullet = "\u2022";
  const fs::path docx = Convert(pdf, engine::FORMAT_DOCX, "docx");
  const fs::path pptx = Convert(pdf, engine::FORMAT_PPTX, "pptx");
  const fs::path rtf = Convert(pdf, engine::FORMAT_RTF, "rtf");
  const struct {
    const char* format;
    std::string text;
    std::string bullet;
  } outputs[] = {
      {"docx", RunText(docx::UnpackedPackage(docx).Read("word/document.xml")), bullet},
      {"pptx", docx::UnpackedPackage(pptx).Read("ppt/slides/slide1.xml"), bullet},
      {"rtf", FileText(rtf), "\\u8226?"},
      {"txt", FileText(Convert(pdf, engine::FORMAT_TXT, "txt")), bullet},
  };
  for (const auto& output : outputs) {
    SCOPED_TRACE(output.format);
    std::size_t count = 0;
    for (std::size_t at = 0; (at = output.text.find(output.bullet, at)) != std::string::npos;
         ++at) {
      ++count;
    }
    EXPECT_EQ(count, 3u) << output.text;
    EXPECT_EQ(output.text.find("\uF0B7"), std::string::npos);
    EXPECT_EQ(output.text.find("\\u-3913"), std::string::npos);  // U+F0B7 in RTF
  }

  REZIREZU_REQUIRE_TOOL(HaveOffice(), "LibreOffice");
  REZIREZU_REQUIRE_TOOL(rtf::HavePoppler(), "poppler-utils (pdftotext, pdftoppm)");
  const auto is_dark = [](const uint8_t* p) { return p[0] < 100 && p[1] < 100 && p[2] < 100; };
  for (const fs::path& document : {docx, pptx, rtf}) {
    SCOPED_TRACE(document.extension().string());
    const OfficeConversion shown = ConvertWithOffice(document, "pdf");
    ASSERT_TRUE(shown.ok()) << shown.error;
    const std::string text = PdfText(shown.path, 0);
    EXPECT_NE(text.find("Budgets close in March"), std::string::npos) << text;
    EXPECT_EQ(text.find("\uF0B7"), std::string::npos) << text;
    const std::vector<PdfWord> words = PdfWords(shown.path, 0);
    const rtf::PagePixels pixels(shown.path, shown.path.parent_path() / "pixels");
    ASSERT_TRUE(pixels.ok());
    int bullets = 0;
    for (const PdfWord& word : words) {
      if (word.text != bullet) continue;
      ++bullets;
      EXPECT_GT(pixels.Count(word, is_dark), 3) << "a bullet is not inked";
    }
    EXPECT_EQ(bullets, 3) << text;
  }
}

// A link area that ends a rounding short of its last word's advance, as
// producers write them: "report" ends at 153.54379, the area at 153.5437.
TEST_F(FacesAndCharacters, ALinkTakesEveryWordOfItsLine) {
  PdfBuilder builder;
  PdfPage& page = builder.AddPage(400, 400);
  page.Text(60, 300, "Helvetica", 11, "Read the full report");
  page.Entry("Annots",
             "[<< /Type /Annot /Subtype /Link /Rect [60 290 153.5437 318] /Border [0 0 0]"
             " /A << /S /URI /URI (https://example.com/report) >> >>]");
  builder.Save(dir_ / "link.pdf");

  const std::string document =
      docx::UnpackedPackage(Convert(dir_ / "link.pdf", engine::FORMAT_DOCX, "docx"))
          .Read("word/document.xml");
  for (const char* word : {"Read", "the", "full", "report"}) {
    const size_t at = document.find(word);
    ASSERT_NE(at, std::string::npos) << word;
    const size_t opened = document.rfind("<w:hyperlink", at);
    const size_t closed = document.rfind("</w:hyperlink>", at);
    EXPECT_TRUE(opened != std::string::npos && (closed == std::string::npos || closed < opened))
        << word << " is not linked in\n" << document;
  }
}

// A three-row table set sideways: its text reads upward, its first row
// leftmost.
fs::path MakeSidewaysTablePage(const TempDir& dir) {
  PdfBuilder builder;
  PdfPage& page = builder.AddPage(400, 600);
  const char* rows[][2] = {{"Region", "Total"}, {"North", "4217"}, {"South", "3986"}};
  for (int row = 0; row < 3; ++row) {
    const double x = 120 + 30 * row;
    page.Rect(x - 20, 80, 30, 300, {.stroke = Rgb{}});
    for (int cell = 0; cell < 2; ++cell) {
      page.Text(x, 100 + 150 * cell, "Helvetica", 11, rows[row][cell], {.angle = 90});
    }
  }
  const fs::path path = dir / "sideways.pdf";
  builder.Save(path);
  return path;
}

TEST_F(FacesAndCharacters, ABookKeepsTextTurnedSideways) {
  const fs::path pdf = MakeSidewaysTablePage(dir_);
  const std::string text = BookText(Convert(pdf, engine::FORMAT_EPUB, "epub", false));
  size_t from = 0;
  for (const char* words : {"Region Total", "North 4217", "South 3986"}) {
    const size_t at = text.find(words, from);
    EXPECT_NE(at, std::string::npos) << words << " in reading order in\n" << text;
    if (at != std::string::npos) from = at;
  }

  // With tables as pictures the page still gives its text or its picture.
  const std::string pictured = BookText(Convert(pdf, engine::FORMAT_EPUB, "epub"));
  EXPECT_TRUE(pictured.find("Region") != std::string::npos ||
              pictured.find("<img") != std::string::npos)
      << pictured;
}

// Six lines of a program in Courier within a column of prose, each ending
// well short of the column's edge.
TEST_F(FacesAndCharacters, AListingStaysOneParagraphALine) {
  const char* lines[] = {
      "void dot(frame f, pair z, pen p=currentpen);",
      "void dot(picture pic=currentpicture, pair z);",
      "path unitcircle=E..N..W..S..cycle;",
      "draw(unitcircle);",
      "label(\"$A$\", (0,0));",
      "shipout();",
  };
  PdfBuilder builder;
  PdfPage& page = builder.AddPage(500, 400);
  // The prose of the manual around it sets the column's width.
  page.Text(60, 360, "Times-Roman", 10,
            "The functions below draw a dot at a point of the picture, with the pen given or the");
  page.Text(60, 348, "Times-Roman", 10,
            "current pen, and the last line ships the picture out as one page of the document:");
  int y = 330;
  for (const char* line : lines) {
    page.Text(60, y, "Courier", 9, line);
    y -= 11;
  }
  builder.Save(dir_ / "listing.pdf");

  const std::string document =
      docx::UnpackedPackage(Convert(dir_ / "listing.pdf", engine::FORMAT_DOCX, "docx"))
          .Read("word/document.xml");
  // One marker per line; no paragraph holds two.
  const char* markers[] = {"frame", "currentpicture", "cycle;", "draw(", "label(", "shipout"};
  size_t start = 0;
  int paragraphs_with_markers = 0;
  for (size_t end; (end = document.find("</w:p>", start)) != std::string::npos; start = end + 1) {
    const std::string paragraph = RunText(document.substr(start, end - start));
    int found = 0;
    for (const char* marker : markers) found += paragraph.find(marker) != std::string::npos;
    EXPECT_LE(found, 1) << paragraph;
    paragraphs_with_markers += found > 0;
  }
  EXPECT_EQ(paragraphs_with_markers, 6) << document;
}

}  // namespace
}  // namespace rezirezu::test
