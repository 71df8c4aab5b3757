/*
 * Builds the relationship list of one slide while its elements are written, then writes that list
 * as the slide's relationships part. Element writers append records through AppendRelationship,
 * AppendLink or RunLinkId and use the returned number as the rId in the slide markup.
 * WriteSlideRelationshipPart writes rId1 as the layout and numbers the records from rId2 in list
 * order, so the list must not be reordered or shortened between appending and writing.
 */
#include "writers/pptx/slide_relationships.h"

#include <string>

#include "model/page_link_record.h"
#include "writers/common/uri_encoding.h"
#include "writers/common/xml_writer.h"

namespace rezirezu::pptx {

namespace {

using writers::XmlWriter;

bool StartsWithNoCase(std::u16string_view text, std::u16string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char16_t c = text[i];
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// to_string yields ASCII digits only, so widening each char gives the same text in UTF-16.
std::u16string DecimalText(int value) {
  const std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

}  // namespace

int AppendRelationship(SlideRelationshipList& list, CSlideRelationship record) {
  list.push_back(std::move(record));
  // After the push the list holds n records and the new one is rId(n + 1): the first record is
  // rId2, since rId1 is the layout.
  return static_cast<int>(list.size()) + 1;
}

std::u16string WebLinkAddress(std::u16string_view target) {
  for (std::u16string_view scheme : {u"http://", u"https://", u"ftp://"}) {
    if (StartsWithNoCase(target, scheme)) return std::u16string(target);
  }
  return u"http://" + std::u16string(target);
}

std::u16string MailLinkAddress(std::u16string_view target) {
  if (StartsWithNoCase(target, u"mailto:")) return std::u16string(target);
  return u"mailto:" + std::u16string(target);
}

std::optional<int> AppendLink(SlideRelationshipList& list, int32_t link_kind,
                              std::u16string_view target, const writers::PagePositions& positions) {
  if (target.empty()) return std::nullopt;
  switch (link_kind) {
    case nsPDFData::LINK_KIND_WEB:
      return AppendRelationship(list, {SLIDE_REL_URL, WebLinkAddress(target)});
    case nsPDFData::LINK_KIND_MAIL:
      return AppendRelationship(list, {SLIDE_REL_MAIL, MailLinkAddress(target)});
    case nsPDFData::LINK_KIND_PAGE: {
      const int slide = positions.PositionOfTarget(target);
      // PositionOfTarget gives 0 when the target page is not in the selection; no record is
      // appended then.
      if (slide == 0) return std::nullopt;
      // The target is the slide number in decimal, which the relationships part turns into
      // "slide(n).xml".
      return AppendRelationship(list, {SLIDE_REL_PAGE, DecimalText(slide)});
    }
    default:
      return std::nullopt;
  }
}

std::optional<int> RunLinkId(SlideRelationshipList& list, int32_t link_kind,
                             std::u16string_view target) {
  if (target.empty()) return std::nullopt;
  CSlideRelationship record;
  if (link_kind == nsPDFData::LINK_KIND_WEB) {
    record = {SLIDE_REL_URL, WebLinkAddress(target)};
  } else if (link_kind == nsPDFData::LINK_KIND_MAIL) {
    record = {SLIDE_REL_MAIL, MailLinkAddress(target)};
  } else {
    return std::nullopt;
  }
  // Searches every earlier record, including those AppendLink made, and index i maps back to rId(i
  // + 2), the same numbering AppendRelationship uses.
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].kind == record.kind && list[i].target == record.target) {
      return static_cast<int>(i) + 2;
    }
  }
  return AppendRelationship(list, std::move(record));
}

void WriteSlideRelationshipPart(std::string& out, const SlideRelationshipList& list) {
  XmlWriter xml(out);
  xml.Declaration(false);
  xml.Indent(0);
  xml.Markup("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">");
  xml.Indent(1);
  xml.Markup("<Relationship Id=\"rId1\" "
             "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/slideLayout\" "
             "Target=\"../slideLayouts/slideLayout1.xml\"/>");
  // id is raised before each record is written, so the first record becomes rId2, as
  // AppendRelationship promised.
  int id = 1;
  for (const CSlideRelationship& record : list) {
    ++id;
    xml.Indent(1);
    xml.Markup("<Relationship Id=\"rId");
    xml.Number(id);
    switch (record.kind) {
      case SLIDE_REL_IMAGE:
        xml.Markup("\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/image\" "
                   "Target=\"../media/");
        // Image targets hold only the media name; the folder and ".jpeg" are added here.
        xml.AttributeValue(record.target);
        xml.Markup(".jpeg\"/>");
        break;
      case SLIDE_REL_URL:
      case SLIDE_REL_MAIL:
        xml.Markup("\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink\" "
                   "Target=\"");
        // The address is percent-encoded first and then escaped as an attribute value.
        xml.AttributeValue(writers::PercentEncodeUri(record.target));
        xml.Markup("\" TargetMode=\"External\"/>");
        break;
      default:  // SLIDE_REL_PAGE: the only other kind AppendLink makes
        xml.Markup("\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/slide\" "
                   "Target=\"slide");
        xml.AttributeValue(record.target);
        xml.Markup(".xml\"/>");
        break;
    }
  }
  xml.Indent(0);
  xml.Markup("</Relationships>");
}

}  // namespace rezirezu::pptx
