// Text in fonts whose programs give no height (a Type 1 FontBBox of zeros, a
// TrueType font without vertical metrics) shows on the page and must reach
// the page model like any other text; text covered by later opaque content
// stays hidden whatever its font.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fixtures/pdf_fixtures.h"
#include "fixtures/temp_dir.h"
#include "fixtures/type1_font.h"
#include "model/page_model.h"
#include "pipeline/page_extractor.h"

namespace rezirezu::test {
namespace {

using pipeline::CPageExtractor;

// Liberation Sans with its vertical metrics (hhea and OS/2) set to zero.
std::filesystem::path TrueTypeWithoutHeight(const TempDir& dir) {
  std::ifstream in(LiberationSansPath(), std::ios::binary);
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto u16 = [&](size_t at) {
    return (static_cast<uint8_t>(data.at(at)) << 8) | static_cast<uint8_t>(data.at(at + 1));
  };
  auto u32 = [&](size_t at) { return (static_cast<uint32_t>(u16(at)) << 16) | u16(at + 2); };
  auto zero16 = [&](size_t at) { data.at(at) = data.at(at + 1) = 0; };
  const int tables = u16(4);
  for (int i = 0; i < tables; ++i) {
    const size_t record = 12 + 16 * static_cast<size_t>(i);
    const std::string tag = data.substr(record, 4);
    const size_t offset = u32(record + 8);
    if (tag == "hhea") {
      for (size_t field : {4, 6}) zero16(offset + field);  // ascender, descender
    } else if (tag == "OS/2") {
      for (size_t field : {68, 70, 74, 76}) zero16(offset + field);  // typo and win extents
    }
  }
  const std::filesystem::path path = dir / "flat.ttf";
  std::ofstream(path, std::ios::binary) << data;
  return path;
}

std::u16string PageText(const nsPDFData::CTextBase& element) {
  if (const auto* word = dynamic_cast<const nsPDFData::CTextWord*>(&element)) {
    return word->text + u" ";
  }
  std::u16string text;
  if (const auto* line = dynamic_cast<const nsPDFData::CTextLine*>(&element)) {
    for (const auto& word : line->words) text += PageText(*word);
    for (const auto& child : line->children) text += PageText(*child);
  }
  return text;
}

std::u16string ProcessedText(const std::filesystem::path& pdf) {
  CPageExtractor extractor;
  extractor.settings.output_format = pipeline::FORMAT_DOCX;
  if (extractor.Open(pdf, "", "") != 1) return u"<not opened>";
  const nsPDFData::CTextPage* page = extractor.ProcessPage(1, true, false, false);
  std::u16string text;
  if (page != nullptr) {
    for (const auto& block : page->blocks) text += PageText(*block);
  }
  extractor.Close();
  return text;
}

TEST(FontsWithoutHeight, TheirTextReachesThePage) {
  TempDir dir;
  struct Case {
    const char* what;
    Type1FontOptions type1;  // used when `truetype` is off
    bool truetype = false;
  };
  const Case cases[] = {
      {"Type 1 with a FontBBox", {.font_name = "ArialMT"}},
      {"Type 1 with a FontBBox of zeros", {.font_name = "ArialMT", .bbox = {0, 0, 0, 0}}},
      {"Type 1 with numbered glyph names and a FontBBox of zeros",
       {.font_name = "Calibri", .bbox = {0, 0, 0, 0}, .numbered_prefix = "g"}},
      {"TrueType without vertical metrics", {}, true},
  };
  for (const Case& c : cases) {
    PdfBuilder builder;
    PdfPage& page = builder.AddPage(400, 300);
    // A ruled, shaded table under the text, as in the reports that show it.
    for (int row = 0; row < 2; ++row) {
      page.Rect(50, 200 - 30 * row, 300, 30, {.fill = Rgb{0.9f, 0.9f, 0.9f}, .stroke = Rgb{}});
    }
    std::string font_resource;
    if (c.truetype) {
      const std::string font = builder.EmbedSimpleFont(TrueTypeWithoutHeight(dir));
      font_resource = page.FontResource(font);
    } else {
      font_resource = "T1";
      page.Resource("Font", font_resource, EmbedType1Font(builder, c.type1));
    }
    page.Raw("BT /" + font_resource + " 11 Tf 60 210 Td (Quarterly total) Tj ET\n");
    page.Raw("BT /" + font_resource + " 11 Tf 60 180 Td (Region North 42) Tj ET\n");
    builder.Save(dir / "page.pdf");
    EXPECT_EQ(ProcessedText(dir / "page.pdf"), u"Quarterly total Region North 42 ") << c.what;
  }
}

TEST(FontsWithoutHeight, CoveredTextStaysHidden) {
  TempDir dir;
  PdfBuilder builder;
  PdfPage& page = builder.AddPage(400, 300);
  page.Resource("Font", "T1",
                EmbedType1Font(builder, {.font_name = "ArialMT", .bbox = {0, 0, 0, 0}}));
  page.Raw("BT /T1 11 Tf 60 210 Td (Shown words) Tj ET\n");
  page.Raw("BT /T1 11 Tf 60 150 Td (Covered words) Tj ET\n");
  page.Rect(40, 140, 200, 30, {.fill = Rgb{0.2f, 0.4f, 0.8f}, .stroke = {}});  // painted over
  builder.Save(dir / "covered.pdf");
  EXPECT_EQ(ProcessedText(dir / "covered.pdf"), u"Shown words ");
}

}  // namespace
}  // namespace rezirezu::test
