#include "writers/rtf/rtf_pictures.h"

#include <algorithm>
#include <string_view>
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

// Converted a piece at a time on the stack and appended, so the text is
// written once, with no zero-filled stretch to overwrite.
void AppendHex(std::string& text, const std::uint8_t* bytes, std::size_t count) {
  static constexpr char kDigits[] = "0123456789abcdef";
  constexpr std::size_t kPieceBytes = 4096;
  char piece[2 * kPieceBytes];
  while (count > 0) {
    const std::size_t n = std::min(count, kPieceBytes);
    for (std::size_t i = 0; i < n; ++i) {
      piece[2 * i] = kDigits[bytes[i] >> 4];
      piece[2 * i + 1] = kDigits[bytes[i] & 0x0F];
    }
    text.append(piece, 2 * n);
    bytes += n;
    count -= n;
  }
}

}  // namespace

std::string BytesToHex(const std::uint8_t* bytes, std::size_t count) {
  std::string text;
  text.reserve(2 * count);
  AppendHex(text, bytes, count);
  return text;
}

const std::string& WritePicture(RtfShapeIds& ids, int z, const nsPDFData::CPageImage& image,
                                RtfUnits units) {
  std::string& text = ids.PictureText();
  if (text.capacity() > kKeptPictureTextBytes) std::string().swap(text);
  text.clear();
  if (!HoldsJpeg(image.pixels)) return text;
  // A picture frame stands alone: LibreOffice keeps it behind the text as
  // marked, while in a group it would import the picture a second time.
  const nsPDFData::FloatRect& r = image.rect;
  std::string head = "\n{\\shp{\\*\\shpinst";
  head += ShapePositionText(ShapeBox{r.x, r.y, r.x + r.width, r.y + r.height}, ids.Next(), z,
                            units);
  head += ShapePropertyText("shapeType", kPictureFrameShape);
  head += ShapePropertyText("fFlipH", 0);
  head += ShapePropertyText("fFlipV", 0);
  head += ShapePropertyText("pibFlags", kPictureFlags);
  head += ShapePropertyText("fLine", 0);
  head += ShapePropertyText("fBehindDocument", 1);
  head +=
      "\n{\\sp{\\sn pib}{\\sv {\\pict\\picscalex100\\picscaley100\\piccropl0\\piccropr0"
      "\\piccropt0\\piccropb0\\picwgoal";
  AppendNumber(head, Twips(units, image.rect.width));
  head += "\\pichgoal";
  AppendNumber(head, Twips(units, image.rect.height));
  head += "\\jpegblip\n";
  // The data, then the ends of the picture, the "pib" value, its property,
  // the shape's instructions and the shape.
  constexpr std::string_view kEnd = "}}}}}";
  text.reserve(head.size() + 2 * image.pixels.size() + kEnd.size());
  text += head;
  AppendHex(text, image.pixels.data(), image.pixels.size());
  text += kEnd;
  return text;
}

}  // namespace rezirezu::rtf
