// Pictures: media parts named by their relationship id, stacking, and
// images that cannot become a picture.
#include "writers/docx/docx_pictures.h"

#include <gtest/gtest.h>

#include <fstream>

#include "fixtures/temp_dir.h"
#include "writers/docx/docx_page_builder.h"

namespace rezirezu::test::docx {
namespace {

namespace fs = std::filesystem;
using rezirezu::docx::DOCX_REL_IMAGE;
using rezirezu::docx::DOCX_REL_URL;
using rezirezu::docx::DocxRelationshipList;
using rezirezu::docx::WritePictureVml;

// The image's bytes, used as they stand; the first picture's media part must hold them unchanged,
// byte for byte.
const std::vector<uint8_t> kJpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 0xFF, 0xD9};

// Each test starts from a fresh package folder holding word/media/image, and an image whose rect
// and bytes are set here; a test may replace either.
struct PictureFixture : ::testing::Test {
  PictureFixture() {
    fs::create_directories(package / "word/media/image");
    // Read as x, y, width and height in points, these become margin-left 72.000pt, margin-top
    // 100.500pt, width 200.000pt and height 50.000pt in the shape's style.
    image.rect = {72, 100.5f, 200, 50};
    image.pixels = kJpeg;
  }
  TempDir package;
  // Three relationships are already listed, yet the first picture takes rId10 and
  // media/image/10.jpeg and the second takes rId11; each written picture appends one image
  // relationship.
  DocxRelationshipList relationships{{DOCX_REL_URL, u"a"}, {DOCX_REL_URL, u"b"},
                                     {DOCX_REL_URL, u"c"}};
  nsPDFData::CPageImage image;
  bool failed = false;
};

TEST_F(PictureFixture, PicturesTakeTheNextIdsForTheirPartsAndRelationships) {
  // The boolean argument sets the stacking: true writes z-index:-10, false writes z-index:0.
  const std::u16string first = Xml([&](writers::XmlWriter& w) { WritePictureVml(w, package.path(), image, relationships, true, &failed); });
  EXPECT_EQ(Utf8(first),
            "\n\t<w:pict>\n\t\t<v:shape style=\"position:absolute;margin-left:72.000pt;"
            "margin-top:100.500pt;width:200.000pt;height:50.000pt;"
            "mso-position-horizontal-relative:page;mso-position-vertical-relative:page;"
            "z-index:-10\" type=\"#_x0000_t75\">\n\t\t\t<v:imagedata r:id=\"rId10\" "
            "o:title=\"\"/>\n\t\t</v:shape>\n\t</w:pict>");
  const std::u16string second =
      Xml([&](writers::XmlWriter& w) { WritePictureVml(w, package.path(), image, relationships, false, &failed); });
  EXPECT_TRUE(Contains(second, u"z-index:0\""));
  EXPECT_TRUE(Contains(second, u"r:id=\"rId11\""));
  ASSERT_EQ(relationships.size(), 5u);
  EXPECT_EQ(relationships[4].kind, DOCX_REL_IMAGE);
  EXPECT_EQ(ReadText(package / "word/media/image/10.jpeg"),
            std::string(kJpeg.begin(), kJpeg.end()));
  EXPECT_TRUE(fs::exists(package / "word/media/image/11.jpeg"));
  EXPECT_FALSE(failed);
}

// Empty bytes and bytes not taken as JPEG both write no XML, add no relationship and leave the
// folder empty, while failed stays false: such an image is dropped without counting as an error.
TEST_F(PictureFixture, AnImageWithoutJpegBytesIsLeftOut) {
  for (const std::vector<uint8_t>& bytes :
       {std::vector<uint8_t>{}, std::vector<uint8_t>{0x10, 0x20, 0x30, 0x40}}) {
    image.pixels = bytes;
    EXPECT_TRUE(Xml([&](writers::XmlWriter& w) { WritePictureVml(w, package.path(), image, relationships, false, &failed); }).empty());
  }
  EXPECT_EQ(relationships.size(), 3u);
  EXPECT_TRUE(fs::is_empty(package / "word/media/image"));
  EXPECT_FALSE(failed);
}

TEST_F(PictureFixture, AMediaFileThatCannotBeWrittenIsReportedAndNotReferenced) {
  // A regular file stands where the media folder belongs, so the media part cannot be written;
  // failed turns true and neither XML nor a relationship is left behind.
  fs::remove(package / "word/media/image");
  std::ofstream(package / "word/media/image") << "a file where the folder belongs";
  EXPECT_TRUE(Xml([&](writers::XmlWriter& w) { WritePictureVml(w, package.path(), image, relationships, false, &failed); }).empty());
  EXPECT_TRUE(failed);
  EXPECT_EQ(relationships.size(), 3u);
}

}  // namespace
}  // namespace rezirezu::test::docx
