#include "writers/docx/docx_pictures.h"

#include <system_error>

#include "writers/common/output_files.h"
#include "writers/docx/docx_text.h"

namespace rezirezu::docx {

using namespace rezirezu::writers;

namespace {

// Every JPEG file starts with the start-of-image marker.
bool HoldsJpeg(const std::vector<uint8_t>& bytes) {
  return bytes.size() > 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

}  // namespace

void WritePictureVml(XmlWriter& out, const std::filesystem::path& package_folder,
                     const nsPDFData::CPageImage& image, DocxRelationshipList& relationships,
                     bool behind_text, bool* media_failed, const PictureKeeper& keep) {
  // Raw pixels in a .jpeg part would leave a picture no reader can show.
  if (!HoldsJpeg(image.pixels)) return;
  const int number = NextRelationshipNumber(relationships);
  if (!keep || !keep(number, image.pixels)) {
    const std::filesystem::path media =
        package_folder / "word" / "media" / "image" / (std::to_string(number) + ".jpeg");
    // The package folder and the pictures' folders below it are made as
    // they are needed; one that cannot be made fails the write below.
    for (const char* folder : {"", "word", "word/media", "word/media/image"}) {
      std::error_code ignored;
      std::filesystem::create_directory(package_folder / folder, ignored);
    }
    if (!WriteBytesToFile(media, image.pixels.data(), image.pixels.size())) {
      if (media_failed != nullptr) *media_failed = true;
      return;
    }
  }
  relationships.push_back({DOCX_REL_IMAGE, u"image"});

  const nsPDFData::FloatRect& r = image.rect;
  out.Markup("\n\t<w:pict>\n\t\t<v:shape style=\"position:absolute;margin-left:");
  WritePoints(out, r.x);
  out.Markup(";margin-top:");
  WritePoints(out, r.y);
  out.Markup(";width:");
  WritePoints(out, r.width);
  out.Markup(";height:");
  WritePoints(out, r.height);
  out.Markup(";mso-position-horizontal-relative:page;mso-position-vertical-relative:page;z-index:");
  if (behind_text) {
    out.Markup("-10");
  } else {
    out.Markup("0");
  }
  out.Markup("\" type=\"#_x0000_t75\">\n\t\t\t<v:imagedata r:id=\"rId");
  out.Number(number);
  out.Markup("\" o:title=\"\"/>\n\t\t</v:shape>\n\t</w:pict>");
}

}  // namespace rezirezu::docx
