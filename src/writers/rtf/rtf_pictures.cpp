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

std::string WritePicture(const nsPDFData::CPageImage& image, RtfUnits units) {
  std::string text = "{\\*\\shppict{\\pict{\\*\\picprop";
  text += ShapePropertyText("shapeType", kPictureFrameShape);
  text += ShapePropertyText("fFlipH", 0);
  text += ShapePropertyText("fFlipV", 0);
  text += ShapePropertyText("pibFlags", kPictureFlags);
  text += ShapePropertyText("fLine", 0);
  text += "}\\picscalex100\\picscaley100\\piccropl0\\piccropr0\\piccropt0\\piccropb0\\picwgoal";
  AppendNumber(text, Twips(units, image.rect.width));
  text += "\\pichgoal";
  AppendNumber(text, Twips(units, image.rect.height));
  text += "\\jpegblip\n";
  if (HoldsJpeg(image.pixels)) text += BytesToHex(image.pixels.data(), image.pixels.size());
  text += "}{\\par}\\pard \\ql \\li0\\ri0\\nowidctlpar\\faauto\\rin0\\lin0\\itap0 {\\par}}";
  return text;
}

}  // namespace rezirezu::rtf
