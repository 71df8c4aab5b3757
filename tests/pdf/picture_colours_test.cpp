// Whether a picture in an Indexed colour space whose table is shorter than
// declared is lost, as the library draws it: it pads the table with black,
// so only a picture that uses an index past the table's end loses colour.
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

TEST(PictureColoursTest, AShortTableLosesOnlyPicturesThatUseAnIndexPastItsEnd) {
  struct Case {
    const char* name;
    int bits;               // per index
    const char* decode;     // the picture's /Decode, or none
    std::string rows;       // 4 pixels by 2 rows of packed indexes
    bool lost;
  };
  // A table of two colours where 16 are declared.
  const std::string two_colours("\x10\x10\x10\x20\x20\x20", 6);
  const Case cases[] = {
      {"4-bit 0 and 1", 4, "", std::string("\x01\x10\x01\x10", 4), false},
      {"4-bit, a 2 in the last pixel", 4, "", std::string("\x01\x10\x01\x12", 4), true},
      // The padding after a row's last pixel is no index.
      {"2-bit, 3 pixels and padding", 2, "", std::string("\x07\x07", 2), false},
      {"1-bit", 1, "", std::string("\xF0\x0F", 2), false},
      {"8-bit, a 15", 8, "", std::string("\x00\x01\x00\x01\x00\x01\x00\x0F", 8), true},
      // /Decode maps each sample to its index: 1 to 0 and 0 to 1 here.
      {"1-bit decoded the other way", 1, "[1 0]", std::string("\xF0\x0F", 2), false},
      {"1-bit decoded to 0 and 15", 1, "[0 15]", std::string("\xF0\x0F", 2), true},
      {"4-bit decoded from 15 down", 4, "[15 0]", std::string("\xFF\xFF\xFF\xEE", 4), false},
      {"4-bit decoded from 15 down, a 0", 4, "[15 0]", std::string("\xFF\xFF\xFF\xE0", 4),
       true},
  };
  for (const Case& c : cases) {
    TempDir dir;
    PdfBuilder builder;
    auto& page = builder.AddPage(200, 200);
    const int width = c.bits == 2 ? 3 : 4;
    std::string dict = "<< /Type /XObject /Subtype /Image /Width " + std::to_string(width) +
                       " /Height 2 /BitsPerComponent " + std::to_string(c.bits) +
                       " /ColorSpace [/Indexed /DeviceRGB 15 " +
                       builder.AddStream("<< >>", two_colours) + "]";
    if (*c.decode != '\0') dict += std::string(" /Decode ") + c.decode;
    const std::string data = c.bits == 8 ? c.rows : c.rows.substr(0, c.bits == 4 ? 4 : 2);
    page.Resource("XObject", "Im1", builder.AddStream(dict + " >>", data));
    page.Raw("q 100 0 0 50 10 10 cm /Im1 Do Q");
    const auto file = dir.path() / "page.pdf";
    builder.Save(file);
    LoadedPdf pdf(file);
    DamageMemo memo;
    const PageObjects objects =
        ReadPageObjects(pdf.ctx(), pdf_document_from_fz_document(pdf.ctx(), pdf.doc()), 0, memo);
    EXPECT_EQ(objects.lost.pictures, c.lost) << c.name;
    EXPECT_FALSE(objects.lost.content) << c.name;
  }
}

}  // namespace
}  // namespace rezirezu::pdf
