// Pictures on a slide: the element, its media part and its relationships.
#include <gtest/gtest.h>

#include <filesystem>

#include "fixtures/file_bytes.h"
#include "fixtures/temp_dir.h"
#include "writers/pptx/pictures.h"
#include "writers/pptx/pptx_test_pages.h"

namespace rezirezu::pptx {
namespace {

using test::pptx::MakeImage;
using test::TempDir;

// The temporary directory is the media folder, so a picture's part lands at dir/imageN.jpeg; pages
// 3 and 4 are the converted ones that a page link may jump to.
struct PictureFixture : ::testing::Test {
  TempDir dir;
  writers::PagePositions positions{std::vector<int32_t>{3, 4}};
  nsPDFData::MeasureTextProc measure;
  SlideContext context{dir.path(), positions, {}, false, measure};
};

TEST_F(PictureFixture, PlacesTheJpegAtItsPagePosition) {
  auto image = MakeImage({0.5f, 10, 100, 50});
  std::string out;
  // Shape id 7 gives the element its id and the name Picture 7; media number 1 names its part
  // image1.
  ASSERT_TRUE(WritePicture(context, *image, 7, 1, out));
  // The box {0.5, 10, 100, 50} in points gives an offset of 6350, 127000 and an extent of 1270000
  // by 635000, at 12700 EMU a point; the first relationship added is referred to as rId2.
  const std::string expected =
      "\n\t\t\t<p:pic>"
      "\n\t\t\t\t<p:nvPicPr>"
      "\n\t\t\t\t\t<p:cNvPr id=\"7\" name=\"Picture 7\">"
      "\n\t\t\t\t\t</p:cNvPr>"
      "\n\t\t\t\t\t<p:cNvPicPr>"
      "\n\t\t\t\t\t\t<a:picLocks noChangeAspect=\"1\" />"
      "\n\t\t\t\t\t</p:cNvPicPr>"
      "\n\t\t\t\t\t<p:nvPr />"
      "\n\t\t\t\t</p:nvPicPr>"
      "\n\t\t\t\t<p:blipFill>"
      "\n\t\t\t\t\t<a:blip r:embed=\"rId2\" />"
      "\n\t\t\t\t\t<a:stretch>"
      "\n\t\t\t\t\t\t<a:fillRect />"
      "\n\t\t\t\t\t</a:stretch>"
      "\n\t\t\t\t</p:blipFill>"
      "\n\t\t\t\t<p:spPr>"
      "\n\t\t\t\t\t<a:xfrm>"
      "\n\t\t\t\t\t\t<a:off x=\"6350\" y=\"127000\" />"
      "\n\t\t\t\t\t\t<a:ext cx=\"1270000\" cy=\"635000\" />"
      "\n\t\t\t\t\t</a:xfrm>"
      "\n\t\t\t\t\t<a:prstGeom prst=\"rect\">"
      "\n\t\t\t\t\t\t<a:avLst />"
      "\n\t\t\t\t\t</a:prstGeom>"
      "\n\t\t\t\t</p:spPr>"
      "\n\t\t\t</p:pic>";
  EXPECT_EQ(out, expected);
  ASSERT_EQ(context.relationships.size(), 1u);
  EXPECT_EQ(context.relationships[0].kind, SLIDE_REL_IMAGE);
  EXPECT_EQ(context.relationships[0].target, u"image1");
  // The media part holds the image's bytes unchanged.
  const std::string bytes = test::ReadBytes(dir / "image1.jpeg");
  EXPECT_EQ(bytes, std::string(image->pixels.begin(), image->pixels.end()));
}

TEST_F(PictureFixture, ALinkComesBeforeItsImage) {
  struct Case {
    int32_t kind;
    std::u16string target;
    std::string link;  // empty: no link element
    std::string embed;
  };
  // A link's relationship is added before the image's, so the link takes rId2 and the image rId3;
  // page 9 is not among the converted pages, so it gets no link and the image takes rId2.
  const Case cases[] = {
      {nsPDFData::LINK_KIND_WEB, u"https://example.com/", "<a:hlinkClick r:id=\"rId2\"/>", "rId3"},
      {nsPDFData::LINK_KIND_PAGE, u"4",
       "<a:hlinkClick r:id=\"rId2\" action=\"ppaction://hlinksldjump\"/>", "rId3"},
      {nsPDFData::LINK_KIND_PAGE, u"9", "", "rId2"},  // page 9 is not converted
  };
  for (const Case& c : cases) {
    // Cleared so that each case numbers its relationships from rId2 again.
    context.relationships.clear();
    auto image = MakeImage({0, 0, 10, 10}, 0, c.kind, c.target);
    std::string out;
    ASSERT_TRUE(WritePicture(context, *image, 2, 5, out));
    if (c.link.empty()) {
      EXPECT_EQ(out.find("hlinkClick"), std::string::npos);
    } else {
      EXPECT_NE(out.find("name=\"Picture 2\">\n\t\t\t\t\t\t" + c.link + "\n\t\t\t\t\t</p:cNvPr>"),
                std::string::npos)
          << out;
    }
    EXPECT_NE(out.find("<a:blip r:embed=\"" + c.embed + "\" />"), std::string::npos) << out;
    // In each case the image's relationship is the last one added, named by media number 5.
    EXPECT_EQ(context.relationships.back().target, u"image5");
  }
}

TEST_F(PictureFixture, OnlyJpegDataMakesAPicture) {
  auto image = MakeImage({0, 0, 10, 10});
  EXPECT_TRUE(IsSlidePicture(*image));
  // Without bytes, or with bytes that are not JPEG data, the image is not written as a picture.
  image->pixels.clear();
  EXPECT_FALSE(IsSlidePicture(*image));
  image->pixels = {0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF};  // raw pixels
  EXPECT_FALSE(IsSlidePicture(*image));
}

TEST_F(PictureFixture, AMediaPartThatCannotBeWrittenIsReported) {
  // The media folder does not exist, so the part cannot be written: WritePicture returns false,
  // marks the failure, writes no element and keeps no relationship, not even the link's.
  context.media_folder = dir / "missing";
  auto image = MakeImage({0, 0, 10, 10}, 0, nsPDFData::LINK_KIND_WEB, u"http://a.b/");
  std::string out;
  EXPECT_FALSE(WritePicture(context, *image, 2, 1, out));
  EXPECT_TRUE(context.media_failed);
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(context.relationships.empty());
}

}  // namespace
}  // namespace rezirezu::pptx
