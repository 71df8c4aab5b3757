#include "writers/rtf/rtf_pictures.h"

#include <vector>

#include "writers/rtf/rtf_text_boxes.h"

namespace rezirezu::rtf {

namespace {

constexpr int kPictureFrameShape = 75;
constexpr int kPictureFlags = 2;

// Only encoded JPEG data can follow "\\jpegblip"; raw pixels would give a
// picture no reader can show, so they count as no data.
bool HoldsJpeg(const std::vector<std::uint8_t>& bytes) {
  return bytes.size() > 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

}  // namespace

std::string BytesToHex(const std::uint8_t* bytes, std::size_t count) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text(2 * count, '0');
  for (std::size_t i = 0; i < count; ++i) {
    text[2 * i] = kDigits[bytes[i] >> 4];
    text[2 * i + 1] = kDigits[bytes[i] & 0x0F];
  }
  return text;
}

std::string WritePicture(RtfShapeIds& ids, int z, const nsPDFData::CPageImage& image,
                         RtfUnits units) {
  if (!HoldsJpeg(image.pixels)) return {};
  std::string properties = ShapePropertyText("shapeType", kPictureFrameShape);
  properties += ShapePropertyText("fFlipH", 0);
  properties += ShapePropertyText("fFlipV", 0);
  properties += ShapePropertyText("pibFlags", kPictureFlags);
  properties += ShapePropertyText("fLine", 0);
  properties += ShapePropertyText("fBehindDocument", 1);
  std::string picture =
      "{\\pict\\picscalex100\\picscaley100\\piccropl0\\piccropr0\\piccropt0\\piccropb0\\picwgoal";
  AppendNumber(picture, Twips(units, image.rect.width));
  picture += "\\pichgoal";
  AppendNumber(picture, Twips(units, image.rect.height));
  picture += "\\jpegblip\n";
  picture += BytesToHex(image.pixels.data(), image.pixels.size());
  picture += '}';
  properties += StringPropertyText("pib", picture);
  // A picture frame stands alone: LibreOffice keeps it behind the text as
  // marked, while in a group it would import the picture a second time.
  const nsPDFData::FloatRect& r = image.rect;
  std::string text = "\n{\\shp{\\*\\shpinst";
  text += ShapePositionText(ShapeBox{r.x, r.y, r.x + r.width, r.y + r.height}, ids.Next(), z,
                            units);
  text += properties;
  text += "}}";
  return text;
}

}  // namespace rezirezu::rtf
