// Characters from numbered glyph names: the rules on name tables, and the
// rewrite of the library's tables for the fonts a page can reach.
#include "pdf/glyph_names.h"

#include <gtest/gtest.h>
#include <mupdf/fitz.h>
#include <mupdf/pdf.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "fixtures/loaded_pdf.h"
#include "fixtures/pdf_fixtures.h"
#include "fixtures/temp_dir.h"
#include "pdf/glyph_names_fonts.h"

using namespace rezirezu::pdf;

namespace rezirezu::test {
namespace {

// A font's names: the listed ones from code 0 on, the rest without a name.
GlyphNameCodes Decode(const std::vector<const char*>& names, GlyphNameFlags& flags) {
  GlyphNameList list{};
  for (size_t i = 0; i < names.size(); ++i) list[i] = names[i];
  return DecodeGlyphNames(list, flags);
}

TEST(GlyphNames, NumberedNamesDecodeByTheirShape) {
  struct Case {
    const char* name;
    uint16_t code;
  };
  const Case cases[] = {
      {"A", 'A'},            // the glyph list itself
      {"fi", 0xFB01},
      {"A.sc", 'A'},         // the list's conventions: a suffix,
      {"f_f", 0xFB00},       // ligatures by parts,
      {"uni0042", 'B'},      // uniXXXX and uXXXX
      {"u00E9", 0xE9},
      {"uni0041.sc", 'A'},
      {"g10", 10},           // a letter and two digits
      {"g99", 99},
      {"g1", 0},             // too short for any rule
      {"a67", 67},
      {"G123", 123},
      {"ab65", 65},          // two letters, then digits
      {"cid65", 0},          // three letters: no rule
      {"cid12345", 0},
      {"65", 65},            // bare digits
      {"123", 123},
      {"12345", 2345},       // five characters: from the second on
      {".notdef", 0},
      {"uni00410042", 0},    // beyond 16 bits
      {"space.alt", ' '},
      {"g65.alt", 0},        // a numbered name keeps no suffix
  };
  for (const Case& c : cases) {
    GlyphNameFlags flags;
    const GlyphNameCodes table = Decode({c.name}, flags);
    EXPECT_EQ(table.codes[0], c.code) << c.name;
  }
}

TEST(GlyphNames, DecodedFlagOnlyForNumberedNames) {
  GlyphNameFlags flags;
  EXPECT_FALSE(Decode({"A", "B", ".notdef", "A.sc"}, flags).decoded);
  EXPECT_TRUE(Decode({"A", "g66"}, flags).decoded);
  EXPECT_FALSE(Decode({"g1"}, flags).decoded);  // nothing came of it
}

TEST(GlyphNames, CodesWithoutANameAreBlank) {
  GlyphNameFlags flags;
  const GlyphNameCodes table = Decode({nullptr, "g65"}, flags);
  EXPECT_EQ(table.codes[0], u' ');
  EXPECT_EQ(table.codes[1], u'A');
  EXPECT_EQ(table.codes[255], u' ');
}

TEST(GlyphNames, TheFirstDecodedFontDecidesHexadecimalForTheDocument) {
  // Decimal document: its first numbered font has no hexadecimal letters.
  GlyphNameFlags decimal;
  Decode({"10", "11"}, decimal);
  EXPECT_TRUE(decimal.scanned);
  EXPECT_FALSE(decimal.hex_names);
  GlyphNameCodes later = Decode({"41", "42", "43", "4F", "123"}, decimal);
  EXPECT_EQ(later.codes[0], 41);
  EXPECT_EQ(later.codes[2], 43);
  EXPECT_EQ(later.codes[4], 123);

  // Hexadecimal document: a name "4F" in its first numbered font.
  GlyphNameFlags hex;
  Decode({"41", "4F"}, hex);
  EXPECT_TRUE(hex.hex_names);
  later = Decode({"41", "42", "43", "g65", "123", "1234"}, hex);
  EXPECT_EQ(later.codes[0], u'A');
  EXPECT_EQ(later.codes[1], u'B');
  EXPECT_EQ(later.codes[2], u'C');
  EXPECT_EQ(later.codes[3], 0x65);  // letter and two hexadecimal digits
  EXPECT_EQ(later.codes[4], 23);    // no decimal lead: from the second character on
  EXPECT_EQ(later.codes[5], 234);

  // Names of the glyph list that look hexadecimal (Æ, æ) are no evidence.
  GlyphNameFlags standard;
  later = Decode({"AE", "ae", "g65"}, standard);
  EXPECT_FALSE(standard.hex_names);
  EXPECT_EQ(later.codes[2], u'A');

  // Fonts whose names are all in the glyph list leave the decision open.
  GlyphNameFlags open;
  Decode({"A", "B"}, open);
  EXPECT_FALSE(open.scanned);
}

// --- The tables of a page's fonts ---

// A Type 1 font without a program, with numbered names for the codes
// 65..70: two that decode, one ".notdef", one undecodable, two the list knows.
constexpr const char* kNumberedFont =
    "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding << /Type /Encoding "
    "/Differences [65 /g65 /g66 /.notdef /cid12345 /E /F] >> >>";
constexpr const char* kNumberedText = "BT /F1 12 Tf 72 700 Td (ABCDEF) Tj ET";

// The characters MuPDF's own text extraction delivers for the page and its
// annotations.
std::u32string ExtractText(fz_context* ctx, fz_page* page) {
  std::u32string text;
  fz_stext_page* stext = nullptr;
  fz_device* dev = nullptr;
  fz_var(stext);
  fz_var(dev);
  bool failed = false;
  fz_try(ctx) {
    stext = fz_new_stext_page(ctx, fz_bound_page(ctx, page));
    dev = fz_new_stext_device(ctx, stext, nullptr);
    fz_run_page(ctx, page, dev, fz_identity, nullptr);
    fz_close_device(ctx, dev);
  }
  fz_always(ctx) { fz_drop_device(ctx, dev); }
  fz_catch(ctx) { failed = true; }
  if (failed) {
    fz_drop_stext_page(ctx, stext);
    return U"<error>";
  }
  for (fz_stext_block* b = stext->first_block; b != nullptr; b = b->next) {
    if (b->type != FZ_STEXT_BLOCK_TEXT) continue;
    for (fz_stext_line* l = b->u.t.first_line; l != nullptr; l = l->next) {
      for (fz_stext_char* c = l->first_char; c != nullptr; c = c->next) {
        text.push_back(static_cast<char32_t>(c->c));
      }
    }
  }
  fz_drop_stext_page(ctx, stext);
  return text;
}

struct DecodedPage {
  std::u32string text;
  size_t decoded_fonts = 0;
  size_t held_fonts = 0;
};

DecodedPage DecodeAndExtract(const std::filesystem::path& file, GlyphNameFlags& flags) {
  LoadedPdf pdf(file);
  DecodedPage result;
  std::unordered_set<const fz_font*> decoded;
  PageGlyphNames names;
  names.Decode(pdf.ctx(), pdf_document_from_fz_document(pdf.ctx(), pdf.doc()), pdf.Page(0),
               flags, decoded);
  result.text = ExtractText(pdf.ctx(), pdf.Page(0));
  result.decoded_fonts = decoded.size();
  result.held_fonts = names.held_fonts();
  return result;
}

class PageGlyphNamesTest : public ::testing::Test {
 protected:
  TempDir dir_;
};

TEST_F(PageGlyphNamesTest, NumberedNamesReachTheDevicesAndTheRestBecomesBlank) {
  PdfBuilder b;
  b.AddPage(300, 800).Resource("Font", "F1", kNumberedFont).Raw(kNumberedText);
  b.Save(dir_ / "numbered.pdf");

  {
    LoadedPdf pdf(dir_ / "numbered.pdf");  // what the library alone gives
    EXPECT_EQ(ExtractText(pdf.ctx(), pdf.Page(0)).substr(0, 2), U"\uFFFD\uFFFD");
  }
  GlyphNameFlags flags;
  const DecodedPage page = DecodeAndExtract(dir_ / "numbered.pdf", flags);
  EXPECT_EQ(page.text, U"AB  EF");
  EXPECT_EQ(page.decoded_fonts, 1u);
}

// Zapf Dingbats with its own encoding names its glyphs "a1".."a191", no
// numbered names: each code shows the sign of the font's table.
TEST_F(PageGlyphNamesTest, ZapfDingbatsCodesShowTheirSigns) {
  PdfBuilder b;
  b.AddPage(300, 800)
      .Resource("Font", "Z", "<< /Type /Font /Subtype /Type1 /BaseFont /ZapfDingbats >>")
      .Raw("BT /Z 12 Tf 72 700 Td (n4) Tj ET");
  b.Save(dir_ / "dingbats.pdf");
  GlyphNameFlags flags;
  EXPECT_EQ(DecodeAndExtract(dir_ / "dingbats.pdf", flags).text, U"\u25A0\u2714");
}

TEST_F(PageGlyphNamesTest, FontsAreFoundWhereverThePageCanReachThem) {
  struct Case {
    const char* where;
    std::u32string text;  // what extraction shows of the numbered font
  };
  const Case cases[] = {{"form", U"AB  EF"},
                        {"nested form", U"AB  EF"},
                        {"annotation", U"AB  EF"},
                        {"type3 glyph", U"x"},
                        {"type3 encoding", U"A"}};
  for (const Case& c : cases) {
    const std::string where = c.where;
    PdfBuilder b;
    PdfPage& page = b.AddPage(300, 800);
    const std::string font = b.AddObject(kNumberedFont);
    const std::string form_dict =
        "<< /Type /XObject /Subtype /Form /BBox [0 0 300 800] /Resources << /Font << /F1 " +
        font + " >> >> >>";
    if (where == "form") {
      page.Resource("XObject", "X1", b.AddStream(form_dict, kNumberedText)).Raw("/X1 Do");
    } else if (where == "nested form") {
      const std::string inner = b.AddStream(form_dict, kNumberedText);
      const std::string outer = b.AddStream(
          "<< /Type /XObject /Subtype /Form /BBox [0 0 300 800] /Resources << /XObject << /X2 " +
              inner + " >> >> >>",
          "/X2 Do");
      page.Resource("XObject", "X1", outer).Raw("/X1 Do");
    } else if (where == "annotation") {
      const std::string appearance = b.AddStream(form_dict, kNumberedText);
      page.Entry("Annots", "[<< /Type /Annot /Subtype /Square /Rect [0 0 300 800] /AP << /N " +
                               appearance + " >> >>]");
    } else {
      // A Type 3 font with one glyph. "type3 glyph": the glyph "x" draws text
      // in the numbered font. "type3 encoding": the glyph itself is named g65.
      const bool own = where == "type3 encoding";
      std::string widths;
      for (int code = 65; code <= 120; ++code) widths += "500 ";
      const std::string proc =
          b.AddStream("<< >>", own ? "500 0 d0 0 0 500 500 re f" : "500 0 d0 BT /F1 1 Tf (AB) Tj ET");
      const std::string type3 =
          std::string("<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] ") +
          "/FontMatrix [0.001 0 0 0.001 0 0] /FirstChar 65 /LastChar 120 /Widths [" + widths +
          "] /Encoding << /Type /Encoding /Differences [" + (own ? "65 /g65" : "120 /x") +
          "] >> /CharProcs << " + (own ? "/g65 " : "/x ") + proc + " >>" +
          (own ? std::string() : " /Resources << /Font << /F1 " + font + " >> >>") + " >>";
      page.Resource("Font", "T3", type3)
          .Raw(own ? "BT /T3 12 Tf 72 700 Td (A) Tj ET" : "BT /T3 12 Tf 72 700 Td (x) Tj ET");
    }
    b.Save(dir_ / "reach.pdf");
    GlyphNameFlags flags;
    const DecodedPage decoded = DecodeAndExtract(dir_ / "reach.pdf", flags);
    EXPECT_EQ(decoded.text, c.text) << where;
    EXPECT_EQ(decoded.decoded_fonts, 1u) << where;
  }
}

TEST_F(PageGlyphNamesTest, LoopingResourcesEndTheWalk) {
  // A form whose resources name the form itself. Object numbers are handed
  // out in order, so the stream's own number is the one after the probe's.
  PdfBuilder b;
  PdfPage& page = b.AddPage(300, 800);
  const std::string font = b.AddObject(kNumberedFont);
  const std::string probe = b.AddObject("<< >>");
  const std::string self = std::to_string(std::stoi(probe) + 1) + " 0 R";
  const std::string form = b.AddStream(
      "<< /Type /XObject /Subtype /Form /BBox [0 0 10 10] /Resources << /XObject << /X1 " +
          self + " >> /Font << /F1 " + font + " >> >> >>",
      "");
  ASSERT_EQ(form, self);
  page.Resource("XObject", "X1", form).Raw("/X1 Do");
  b.Save(dir_ / "loop.pdf");

  GlyphNameFlags flags;
  const DecodedPage decoded = DecodeAndExtract(dir_ / "loop.pdf", flags);
  EXPECT_EQ(decoded.held_fonts, 1u);
}

}  // namespace
}  // namespace rezirezu::test
