#include "writers/docx/docx_pictures.h"

#include "writers/common/output_files.h"
#include "writers/common/output_numbers.h"
#include "writers/docx/docx_text.h"

namespace rezirezu::docx {

using namespace rezirezu::writers;

namespace {

// Every JPEG file starts with the start-of-image marker.
bool HoldsJpeg(const std::vector<uint8_t>& bytes) {
  return bytes.size() > 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

std::u16string PointsText(float value) { return FloatToWString(value) + u"pt"; }

}  // namespace

std::u16string WritePictureVml(const std::filesystem::path& package_folder,
                               const nsPDFData::CPageImage& image,
                               DocxRelationshipList& relationships, bool behind_text,
                               bool* media_failed) {
  // Raw pixels in a .jpeg part would leave a picture no reader can show.
  if (!HoldsJpeg(image.pixels)) return {};
  const int number = NextRelationshipNumber(relationships);
  const std::filesystem::path media =
      package_folder / "word" / "media" / "image" / (std::to_string(number) + ".jpeg");
  if (!WriteBytesToFile(media, image.pixels.data(), image.pixels.size())) {
    if (media_failed != nullptr) *media_failed = true;
    return {};
  }
  relationships.push_back({DOCX_REL_IMAGE, u"image"});

  const nsPDFData::FloatRect& r = image.rect;
  std::u16string text = u"\n\t<w:pict>";
  text += u"\n\t\t<v:shape style=\"position:absolute;margin-left:" + PointsText(r.x) +
          u";margin-top:" + PointsText(r.y) + u";width:" + PointsText(r.width) + u";height:" +
          PointsText(r.height) +
          u";mso-position-horizontal-relative:page;mso-position-vertical-relative:page;z-index:" +
          (behind_text ? u"-10" : u"0") + u"\" type=\"#_x0000_t75\">";
  text += u"\n\t\t\t<v:imagedata r:id=\"rId" + IntText(number) + u"\" o:title=\"\"/>";
  text += u"\n\t\t</v:shape>\n\t</w:pict>";
  return text;
}

}  // namespace rezirezu::docx
