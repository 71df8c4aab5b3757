// Text in fonts the substitution table has no row for keeps its kind
// through the engine's font services: sans-serif text stays sans-serif and
// fixed-pitch text keeps a fixed-pitch family.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/convert_engine_fonts.h"
#include "fixtures/pdf_fixtures.h"
#include "fixtures/temp_dir.h"
#include "fixtures/type1_font.h"
#include "model/page_model.h"
#include "pipeline/page_extractor.h"

namespace rezirezu::test {
namespace {

void CollectFamilies(const nsPDFData::CTextBase& element,
                     std::map<std::u16string, std::u16string>& families) {
  if (const auto* word = dynamic_cast<const nsPDFData::CTextWord*>(&element)) {
    families[word->text] = word->font.family;
    return;
  }
  if (const auto* line = dynamic_cast<const nsPDFData::CTextLine*>(&element)) {
    for (const auto& word : line->words) CollectFamilies(*word, families);
    for (const auto& child : line->children) CollectFamilies(*child, families);
  }
}

// A font the PDF names but does not embed, described only by its flags.
std::string UnembeddedFont(PdfBuilder& builder, const std::string& name, int flags) {
  const std::string descriptor = builder.AddObject(
      "<< /Type /FontDescriptor /FontName /" + name + " /Flags " + std::to_string(flags) +
      " /FontBBox [0 -200 1000 800] /ItalicAngle 0 /Ascent 800 /Descent -200 /CapHeight 700"
      " /StemV 80 >>");
  return builder.AddObject("<< /Type /Font /Subtype /Type1 /BaseFont /" + name +
                           " /Encoding /WinAnsiEncoding /FontDescriptor " + descriptor + " >>");
}

TEST(FontKinds, FamiliesWithoutARowKeepTheirKind) {
  TempDir dir;
  PdfBuilder builder;
  PdfPage& page = builder.AddPage(400, 400);
  page.Text(40, 360, "Helvetica", 11, "Helvetica");
  page.Text(40, 330, "Helvetica-Bold", 11, "HelveticaBold");
  page.Text(40, 300, "Courier", 11, "Courier");
  page.Text(40, 270, "Times-Roman", 11, "Times");
  // Descriptor flags: 32 nonsymbolic, +1 fixed pitch, +2 serif.
  const struct {
    const char* font;
    int flags;
    const char* text;
  } unembedded[] = {{"Gadget-Regular", 33, "GadgetFixed"},
                    {"Gadget-Book", 34, "GadgetSerif"},
                    {"MyriadPro-Regular", 32, "Myriad"},
                    {"Quillmark-Book", 32, "NoFlag"}};
  double y = 240;
  int n = 0;
  for (const auto& u : unembedded) {
    const std::string resource = "U" + std::to_string(n++);
    page.Resource("Font", resource, UnembeddedFont(builder, u.font, u.flags));
    page.Raw("BT /" + resource + " 11 Tf 40 " + std::to_string(y) + " Td (" + u.text +
             ") Tj ET\n");
    y -= 30;
  }
  builder.Save(dir / "kinds.pdf");

  engine::EngineFontServices fonts;
  pipeline::CPageExtractor extractor;
  fonts.InstallIn(extractor);
  extractor.settings.output_format = pipeline::FORMAT_TXT;  // words as captured
  ASSERT_EQ(extractor.Open(dir / "kinds.pdf", "", ""), 1);
  const nsPDFData::CTextPage* processed = extractor.ProcessPage(1, true, false, false);
  ASSERT_NE(processed, nullptr);
  std::map<std::u16string, std::u16string> families;
  for (const auto& block : processed->blocks) CollectFamilies(*block, families);
  extractor.Close();

  const std::map<std::u16string, std::u16string> expected = {
      {u"Helvetica", u"Arial"},         {u"HelveticaBold", u"Arial"},
      {u"Courier", u"Courier New"},     {u"Times", u"Times New Roman"},
      {u"GadgetFixed", u"Courier New"}, {u"GadgetSerif", u"Times New Roman"},
      {u"Myriad", u"Arial"},            {u"NoFlag", u"Times New Roman"},
  };
  EXPECT_EQ(families, expected);
}

// Embedded programs named as real documents name them, with descriptors
// that set no serif flag (TeX's do not): the name tells the kind where it
// can, and a name that tells nothing gets Times New Roman, not the default
// kind fontconfig gives every family it does not know.
TEST(FontKinds, EmbeddedFontsTakeTheirKindFromTheirNames) {
  const struct {
    const char* font;
    const char* text;
    const char16_t* family;
  } cases[] = {
      {"CMR10", "ComputerModern", u"Times New Roman"},
      {"CMBX12", "ComputerModernBold", u"Times New Roman"},
      {"LMRoman10-Regular", "LatinModern", u"Times New Roman"},
      {"AGaramondPro-Regular", "Garamond", u"Times New Roman"},
      {"ACaslonPro-Regular", "Caslon", u"Times New Roman"},
      {"HelveticaNeue-Light", "HelveticaNeue", u"Arial"},
      {"FrutigerLTStd-Roman", "Frutiger", u"Arial"},
      {"CMSS10", "ComputerModernSans", u"Arial"},
      {"CMTT10", "ComputerModernTypewriter", u"Courier New"},
      {"Quirkwood-Regular", "Unknown", u"Times New Roman"},
  };
  TempDir dir;
  PdfBuilder builder;
  PdfPage& page = builder.AddPage(400, 400);
  double y = 370;
  int n = 0;
  for (const auto& c : cases) {
    const std::string resource = "E" + std::to_string(n++);
    page.Resource("Font", resource, EmbedType1Font(builder, {.font_name = c.font}));
    page.Raw("BT /" + resource + " 11 Tf 40 " + std::to_string(y) + " Td (" + c.text +
             ") Tj ET\n");
    y -= 30;
  }
  builder.Save(dir / "embedded.pdf");

  engine::EngineFontServices fonts;
  pipeline::CPageExtractor extractor;
  fonts.InstallIn(extractor);
  extractor.settings.output_format = pipeline::FORMAT_TXT;
  ASSERT_EQ(extractor.Open(dir / "embedded.pdf", "", ""), 1);
  const nsPDFData::CTextPage* processed = extractor.ProcessPage(1, true, false, false);
  ASSERT_NE(processed, nullptr);
  std::map<std::u16string, std::u16string> families;
  for (const auto& block : processed->blocks) CollectFamilies(*block, families);
  extractor.Close();
  for (const auto& c : cases) {
    const std::string text = c.text;
    EXPECT_EQ(families[std::u16string(text.begin(), text.end())], c.family) << c.font;
  }
}

}  // namespace
}  // namespace rezirezu::test
