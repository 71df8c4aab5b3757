// Which resources a page's content names, as the page check reads it: the
// same as the library's own lexer finds, wherever a token lies in the
// stream and however it is spelt.
#include <gtest/gtest.h>
#include <mupdf/pdf.h>

#include <string>

#include "fixtures/loaded_pdf.h"
#include "fixtures/pdf_fixtures.h"
#include "fixtures/temp_dir.h"
#include "pdf/page_damage.h"

namespace rezirezu::pdf {
namespace {

using test::LoadedPdf;
using test::PdfBuilder;
using test::TempDir;

// Whether the page drawing `content` is found to lose a picture: its
// resources hold a form /Fm1 and no /Im1.
bool LosesPicture(const std::string& content) {
  TempDir dir;
  PdfBuilder builder;
  auto& page = builder.AddPage(200, 200);
  page.Resource("XObject", "Fm1",
                builder.AddStream("<< /Type /XObject /Subtype /Form /BBox [0 0 10 10] >>",
                                  "0 0 5 5 re f"));
  page.Raw(content);
  const auto file = dir.path() / "page.pdf";
  builder.Save(file);
  LoadedPdf pdf(file);
  DamageMemo memo;
  const PageObjects objects =
      ReadPageObjects(pdf.ctx(), pdf_document_from_fz_document(pdf.ctx(), pdf.doc()), 0, memo);
  EXPECT_FALSE(objects.lost.content) << content;
  return objects.lost.pictures;
}

TEST(PageObjectsTest, APictureNamedByTheContentIsFoundHoweverItsTokensAreSpelt) {
  struct Case {
    const char* content;
    bool lost;
  };
  const Case cases[] = {
      {"q 10 0 0 10 0 0 cm /Im1 Do Q", true},
      {"q 10 0 0 10 0 0 cm/Im1 Do Q", true},
      {"/Im1\nDo", true},
      {"/Im1 D#6f", true},          // an escaped keyword
      {"/Im1 true Do", true},       // an object between the name and its operator
      {"/Im1 n Do", false},         // another operator takes the name
      {"/Im1 12Do", false},         // one malformed number, no operator
      {"(/Im1 Do) Tj", false},      // words
      {"<2F496D3120446F> Tj", false},
      {"% /Im1 Do\n0 0 m", false},  // a comment
      {"/Fm1 Do", false},
      {"/Fm1 Do /Im1 Do", true},
      {"[1 2] 0 d 0 0 m /Im1 Do", true},
      {"BI /W 1 /H 1 /BPC 8 /CS /G ID x EI /Im1 Do", true},
      {"BI /W 7 /H 1 /BPC 8 /CS /G ID /Im1 Do EI", false},  // picture data
      {"0 0 m BI /W 1 /H 1 /BPC 8 /CS /G ID /Im1 Do EI 0 0 l", false},
  };
  for (const Case& c : cases) EXPECT_EQ(LosesPicture(c.content), c.lost) << c.content;
}

TEST(PageObjectsTest, ANameAndItsOperatorAreFoundAcrossEveryReadOfTheStream) {
  // The check reads content 16 KiB at a time: the name or the operator is
  // cut at every place around the first boundary.
  for (int shift = 0; shift < 48; ++shift) {
    std::string content;
    while (content.size() < 16384 - 32) content += "1 0 m ";
    content.resize(16384 - 32 + shift, ' ');
    content += "/Im1 Do 0.5 g\n";
    EXPECT_TRUE(LosesPicture(content)) << shift;
  }
}

}  // namespace
}  // namespace rezirezu::pdf
