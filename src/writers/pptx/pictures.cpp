/*
 * Turns a page image that holds JPEG bytes into a slide picture. The bytes are written to
 * image<n>.jpeg in the context's media folder. The link's relationship and then the image's are
 * appended to the slide's list. A <p:pic> element refers to the image by its rId and places it at
 * the page rectangle in EMU.
 */
#include "writers/pptx/pictures.h"

#include <optional>

#include "writers/common/output_files.h"
#include "writers/common/xml_writer.h"
#include "writers/pptx/emu.h"

namespace rezirezu::pptx {

using namespace rezirezu::writers;

namespace {

using writers::XmlWriter;

// Every JPEG file starts with the start-of-image marker and another marker.
bool HoldsJpeg(const std::vector<uint8_t>& bytes) {
  // Checks for the bytes FF D8 FF, the start-of-image marker and the first byte of the next
  // marker; at least four bytes are required.
  return bytes.size() > 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

std::u16string MediaName(int picture_number) {
  const std::string digits = std::to_string(picture_number);
  // The digits are ASCII, so widening each char gives the UTF-16 text: picture 12 gives
  // u"image12", without the extension the media file gets.
  return u"image" + std::u16string(digits.begin(), digits.end());
}

}  // namespace

bool IsSlidePicture(const nsPDFData::CPageImage& image) { return HoldsJpeg(image.pixels); }

bool WritePicture(SlideContext& context, const nsPDFData::CPageImage& image, int shape_id,
                  int picture_number, std::string& out) {
  const std::u16string media_name = MediaName(picture_number);
  const std::filesystem::path media =
      context.media_folder / ("image" + std::to_string(picture_number) + ".jpeg");
  // Failing here returns before any relationship or markup is added, so the slide is left as it
  // was.
  if (!WriteBytesToFile(media, image.pixels.data(), image.pixels.size())) {
    context.media_failed = true;
    return false;
  }
  // Appended first, so a link's rId comes before the image's; empty when the image has no link.
  const std::optional<int> link_id = AppendLink(context.relationships, image.link_kind,
                                                image.link_target, context.page_positions);
  const int image_id = AppendRelationship(context.relationships, {SLIDE_REL_IMAGE, media_name});

  XmlWriter xml(out);
  xml.Indent(3);
  xml.Markup("<p:pic>");
  xml.Indent(4);
  xml.Markup("<p:nvPicPr>");
  xml.Indent(5);
  xml.Markup("<p:cNvPr id=\"");
  xml.Number(shape_id);
  xml.Markup("\" name=\"Picture ");
  xml.Number(shape_id);
  xml.Markup("\">");
  if (link_id) {
    xml.Indent(6);
    xml.Markup("<a:hlinkClick r:id=\"rId");
    xml.Number(*link_id);
    // Page links also get the slide-jump action; other kinds carry only the relationship id.
    if (image.link_kind == nsPDFData::LINK_KIND_PAGE) {
      xml.Markup("\" action=\"ppaction://hlinksldjump\"/>");
    } else {
      xml.Markup("\"/>");
    }
  }
  xml.Indent(5);
  xml.Markup("</p:cNvPr>");
  xml.Indent(5);
  xml.Markup("<p:cNvPicPr>");
  xml.Indent(6);
  xml.Markup("<a:picLocks noChangeAspect=\"1\" />");
  xml.Indent(5);
  xml.Markup("</p:cNvPicPr>");
  xml.Indent(5);
  xml.Markup("<p:nvPr />");
  xml.Indent(4);
  xml.Markup("</p:nvPicPr>");
  xml.Indent(4);
  xml.Markup("<p:blipFill>");
  xml.Indent(5);
  xml.Markup("<a:blip r:embed=\"rId");
  xml.Number(image_id);
  xml.Markup("\" />");
  xml.Indent(5);
  xml.Markup("<a:stretch>");
  xml.Indent(6);
  xml.Markup("<a:fillRect />");
  xml.Indent(5);
  xml.Markup("</a:stretch>");
  xml.Indent(4);
  xml.Markup("</p:blipFill>");
  xml.Indent(4);
  xml.Markup("<p:spPr>");
  xml.Indent(5);
  xml.Markup("<a:xfrm>");
  xml.Indent(6);
  xml.Markup("<a:off x=\"");
  xml.Number(PointsToEmu(image.rect.x));
  xml.Markup("\" y=\"");
  xml.Number(PointsToEmu(image.rect.y));
  xml.Markup("\" />");
  xml.Indent(6);
  xml.Markup("<a:ext cx=\"");
  // Offsets and extents go through separate conversions, PointsToEmu and PointsToEmuExtent.
  xml.Number(PointsToEmuExtent(image.rect.width));
  xml.Markup("\" cy=\"");
  xml.Number(PointsToEmuExtent(image.rect.height));
  xml.Markup("\" />");
  xml.Indent(5);
  xml.Markup("</a:xfrm>");
  xml.Indent(5);
  xml.Markup("<a:prstGeom prst=\"rect\">");
  xml.Indent(6);
  xml.Markup("<a:avLst />");
  xml.Indent(5);
  xml.Markup("</a:prstGeom>");
  xml.Indent(4);
  xml.Markup("</p:spPr>");
  xml.Indent(3);
  xml.Markup("</p:pic>");
  return true;
}

}  // namespace rezirezu::pptx
