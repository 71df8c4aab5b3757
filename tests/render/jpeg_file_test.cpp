// JPEG encoding of page pixels and cutting regions out of a rendered page.
#include "render/jpeg_file.h"

#include <gtest/gtest.h>
#include <mupdf/fitz.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "fixtures/decoded_image.h"
#include "fixtures/temp_dir.h"

using namespace rezirezu::render;

namespace rezirezu::render {
namespace {

namespace fs = std::filesystem;
using nsPDFData::CPageImage;
using nsPDFData::FloatRect;

// Makes `record` a page record whose pixel (x, y) has red x, green y and
// blue 7.
void FillGradient(CPageImage& record, int width, int height) {
  // The pixel size and the point rect are equal, and bytes are RGB rows from top to bottom; x and
  // y wrap past 255 when cast, so a 300-wide gradient repeats its red values.
  record.pixel_width = static_cast<float>(width);
  record.pixel_height = static_cast<float>(height);
  record.rect = {0, 0, static_cast<float>(width), static_cast<float>(height)};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      record.pixels.push_back(static_cast<uint8_t>(x));
      record.pixels.push_back(static_cast<uint8_t>(y));
      record.pixels.push_back(7);
    }
  }
}

std::vector<uint8_t> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The values of the first quantisation table (marker FF DB), or empty.
std::vector<int> FirstQuantTable(const std::vector<uint8_t>& jpeg) {
  // Starts past the SOI marker; the loop bound keeps i + 1 in range.
  for (size_t i = 2; i + 4 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDB) {
      const size_t start = i + 5;  // marker, length (2), precision/id
      // Only a full 64-byte table is returned; a truncated one gives an empty result.
      if (start + 64 > jpeg.size()) return {};
      return std::vector<int>(jpeg.begin() + start, jpeg.begin() + start + 64);
    }
  }
  return {};
}

TEST(JpegFileTest, InMemoryEncodingIsQuality100JfifAt72DpiAndDecodesBack) {
  CPageImage image;
  FillGradient(image, 40, 30);
  // A copy of the raw RGB, since a successful in-memory encode replaces image.pixels with the JPEG
  // bytes.
  const std::vector<uint8_t> pixels = image.pixels;
  // A target with no path, so nothing goes to disk and only the bytes are produced.
  JpegFileTarget target;
  ASSERT_TRUE(WriteJpegFile(target, image));
  EXPECT_FALSE(target.file_written);
  EXPECT_TRUE(target.error.empty());

  const std::vector<uint8_t>& jpeg = image.pixels;
  ASSERT_GT(jpeg.size(), 20u);
  // SOI, then the JFIF APP0 segment: units 1 (dots per inch), 72 x 72.
  const std::vector<uint8_t> header(jpeg.begin(), jpeg.begin() + 18);
  // Bytes: FF D8, FF E0, length 00 10 = 16, "JFIF" and a zero, version 1.1, then the units and the
  // two 16-bit densities.
  const std::vector<uint8_t> expected{0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I',
                                      'F',  0x00, 0x01, 0x01, 0x01, 0x00, 72,  0x00, 72};
  EXPECT_EQ(header, expected);
  EXPECT_EQ(FirstQuantTable(jpeg), std::vector<int>(64, 1)) << "quality 100 quantises by 1";

  const test::DecodedImage decoded = test::DecodeImage(jpeg);
  ASSERT_EQ(decoded.width, 40);
  ASSERT_EQ(decoded.height, 30);
  EXPECT_EQ(decoded.xres, 72);
  ASSERT_EQ(decoded.rgb.size(), pixels.size());
  for (size_t i = 0; i < pixels.size(); ++i) {
    // Each decoded byte must lie within 6 of its source, the tolerance allowed for lossy coding at
    // quality 100.
    ASSERT_NEAR(decoded.rgb[i], pixels[i], 6) << "at byte " << i;
  }
}

TEST(JpegFileTest, WritesTheFileAndKeepsTheSameBytes) {
  test::TempDir dir;
  CPageImage image;
  FillGradient(image, 300, 200);  // more than one output chunk
  JpegFileTarget target;
  target.path = dir / "page.jpg";
  ASSERT_TRUE(WriteJpegFile(target, image));
  EXPECT_TRUE(target.file_written);
  // The file holds exactly the bytes left in image.pixels.
  EXPECT_EQ(ReadFile(target.path), image.pixels);
}

TEST(JpegFileTest, EncodingsThatKeepThePixelsGiveTheSameBytes) {
  test::TempDir dir;
  CPageImage image;
  FillGradient(image, 300, 200);
  const std::vector<uint8_t> pixels = image.pixels;
  JpegFileTarget file_only;
  file_only.path = dir / "file-only.jpg";
  // Writes the file only; image.pixels stays raw RGB.
  ASSERT_TRUE(WriteJpegFileFromPixels(file_only, image));
  EXPECT_TRUE(file_only.file_written);
  EXPECT_EQ(image.pixels, pixels);

  std::vector<uint8_t> encoded;
  JpegFileTarget kept;
  // Encodes into a separate buffer, again leaving image.pixels raw.
  ASSERT_TRUE(EncodeJpeg(kept, image, encoded));
  EXPECT_EQ(image.pixels, pixels);
  EXPECT_FALSE(kept.file_written);

  JpegFileTarget in_memory;
  // This one is encoded last, from the still-raw pixels, so all three outputs come from the same
  // input.
  ASSERT_TRUE(WriteJpegFile(in_memory, image));
  EXPECT_EQ(ReadFile(file_only.path), image.pixels) << "the same encoding every way";
  EXPECT_EQ(encoded, image.pixels);

  // Without a file to write, or one that cannot be made, it fails and
  // leaves nothing behind.
  CPageImage again;
  FillGradient(again, 30, 20);
  JpegFileTarget no_path;
  EXPECT_FALSE(WriteJpegFileFromPixels(no_path, again));
  JpegFileTarget unwritable;
  unwritable.path = dir / "no-such-folder" / "page.jpg";
  EXPECT_FALSE(WriteJpegFileFromPixels(unwritable, again));
  EXPECT_FALSE(unwritable.error.empty());
  EXPECT_FALSE(fs::exists(unwritable.path));
}

TEST(JpegFileTest, AFileThatCannotBeCreatedStillGivesTheBytes) {
  test::TempDir dir;
  CPageImage image;
  FillGradient(image, 8, 8);
  JpegFileTarget target;
  target.path = dir / "missing-folder" / "x.jpg";
  // Unlike WriteJpegFileFromPixels, this still returns true when the file cannot be created: the
  // bytes replace image.pixels and the error names the path's missing folder.
  ASSERT_TRUE(WriteJpegFile(target, image));
  EXPECT_FALSE(target.file_written);
  EXPECT_NE(target.error.find("missing-folder"), std::string::npos);
  EXPECT_EQ(image.pixels[0], 0xFF);
  EXPECT_EQ(image.pixels[1], 0xD8);
}

TEST(JpegFileTest, RefusesImagesItCannotEncodeAndKeepsTheirPixels) {
  struct Case {
    const char* what;
    float width, height;
    size_t bytes;
  };
  // 10 x 10 needs 300 RGB bytes; 70000 exceeds 65535, the largest width a JPEG header can hold.
  const Case cases[] = {
      {"no size", 0, 10, 0},
      {"fewer bytes than the size says", 10, 10, 299},
      {"wider than JPEG allows", 70000, 1, 70000 * 3},
  };
  for (const Case& c : cases) {
    CPageImage image;
    image.pixel_width = c.width;
    image.pixel_height = c.height;
    image.pixels.assign(c.bytes, 9);
    JpegFileTarget target;
    EXPECT_FALSE(WriteJpegFile(target, image)) << c.what;
    EXPECT_FALSE(target.error.empty()) << c.what;
    // A refused image keeps its input bytes unchanged.
    EXPECT_EQ(image.pixels.size(), c.bytes) << c.what;
  }
}

TEST(JpegFileTest, RegionsAreCutRoundedOutwardsAndClippedToTheBitmap) {
  // A 100 x 80 pixel page drawn at 144 dpi: 2 pixels per point.
  CPageImage page;
  // 100 x 80 pixels at 2 pixels per point make a page of 50 x 40 points.
  FillGradient(page, 100, 80);
  struct Case {
    const char* what;
    FloatRect region;  // points
    bool ok;
    FloatRect cut;     // points, what was actually cut
    int first_x, first_y;  // pixel at the cut's top left
  };
  // First case: x 10.2 to 14.7 points is pixels 20.4 to 29.4, widened to 20 to 30, so x 10 and
  // width 5; y 5.6 to 8.6 is pixels 11.2 to 17.2, widened to 11 to 18, so y 5.5 and height 3.5,
  // and the first pixel has red 20 and green 11. The right-edge case stops at pixel 100 for width
  // 5, and the above-left case starts at 0.
  const Case cases[] = {
      {"inside, rounded outwards", {10.2f, 5.6f, 4.5f, 3.0f}, true, {10, 5.5f, 5, 3.5f}, 20, 11},
      {"right edge past the bitmap", {45, 0, 20, 10}, true, {45, 0, 5, 10}, 90, 0},
      {"partly above and left", {-5, -5, 10, 10}, true, {0, 0, 5, 5}, 0, 0},
      {"wholly left", {-20, 10, 10, 10}, false, {}, 0, 0},
      {"wholly above", {10, -20, 10, 10}, false, {}, 0, 0},
      {"wholly right", {60, 10, 10, 10}, false, {}, 0, 0},
  };
  for (const Case& c : cases) {
    CPageImage region;
    region.rect = c.region;
    JpegFileTarget target;
    ASSERT_EQ(SaveImageRegionAsJpeg(region, target, page, 144), c.ok) << c.what;
    if (!c.ok) {
      EXPECT_TRUE(region.pixels.empty()) << c.what;
      // A failed cut leaves the region's rect and pixels untouched.
      EXPECT_EQ(region.rect, c.region) << c.what;
      continue;
    }
    EXPECT_EQ(region.rect, c.cut) << c.what;
    // The pixel size is the cut in points times 2, the 144 dpi scale.
    EXPECT_EQ(region.pixel_width, c.cut.width * 2) << c.what;
    const test::DecodedImage decoded = test::DecodeImage(region.pixels);
    ASSERT_EQ(decoded.width, static_cast<int>(c.cut.width * 2)) << c.what;
    ASSERT_EQ(decoded.height, static_cast<int>(c.cut.height * 2)) << c.what;
    EXPECT_NEAR(decoded.rgb[0], c.first_x, 6) << c.what;
    EXPECT_NEAR(decoded.rgb[1], c.first_y, 6) << c.what;
  }
}

TEST(JpegFileTest, NoRegionIsCutFromMissingPagePixels) {
  CPageImage empty_page;
  CPageImage region;
  region.rect = {0, 0, 10, 10};
  JpegFileTarget target;
  // A page record with no pixels gives nothing to cut from.
  EXPECT_FALSE(SaveImageRegionAsJpeg(region, target, empty_page, 72));
  EXPECT_TRUE(region.pixels.empty());
}

}  // namespace
}  // namespace rezirezu::render
