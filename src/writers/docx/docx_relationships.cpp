#include "writers/docx/docx_relationships.h"

#include <string_view>

#include "writers/common/output_text.h"
#include "writers/docx/docx_text.h"

namespace rezirezu::docx {

using namespace rezirezu::writers;

namespace {

constexpr std::u16string_view kTypePrefix =
    u"http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
constexpr std::u16string_view kMailPrefix = u"mailto:";
constexpr std::u16string_view kWebPrefix = u"http://";

struct FixedRelationship {
  std::u16string_view type;
  std::u16string_view target;
  std::u16string_view after;  // text after "/>"
};

constexpr FixedRelationship kFixed[] = {
    {u"styles", u"styles.xml", u" "},         {u"settings", u"settings.xml", u""},
    {u"webSettings", u"webSettings.xml", u""}, {u"footnotes", u"footnotes.xml", u" "},
    {u"endnotes", u"endnotes.xml", u" "},     {u"theme", u"theme/theme1.xml", u" "},
};

std::u16string Line(int number, std::u16string_view type, std::u16string_view target,
                    bool external) {
  std::u16string line = Indent(1);
  line += u"<Relationship Id=\"rId" + IntText(number) + u"\" Type=\"";
  line += kTypePrefix;
  line += type;
  line += u"\" Target=\"";
  line += target;
  line += u"\"";
  if (external) line += u" TargetMode=\"External\"";
  line += u" />";
  return line;
}

// Prefixes the target unless its first seven characters are the prefix and
// something follows them.
std::u16string WithPrefix(std::u16string target, std::u16string_view prefix) {
  if (target.size() <= prefix.size() || std::u16string_view(target).substr(0, prefix.size()) != prefix) {
    target.insert(0, prefix);
  }
  return target;
}

}  // namespace

int NextRelationshipNumber(const DocxRelationshipList& list) {
  return static_cast<int>(list.size()) + kFirstListedRelationship;
}

std::u16string RelationshipPartXml(const DocxRelationshipList& list, bool prefix_web_targets) {
  std::u16string xml =
      u"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?> \n"
      u"<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
  int number = 1;
  for (const FixedRelationship& fixed : kFixed) {
    xml += Line(number++, fixed.type, fixed.target, false);
    xml += fixed.after;
  }
  number = kFirstListedRelationship;
  for (const CDocxRelationship& entry : list) {
    switch (entry.kind) {
      case DOCX_REL_IMAGE:
        xml += Line(number, u"image", u"media/image/" + IntText(number) + u".jpeg", false);
        break;
      case DOCX_REL_URL: {
        std::u16string target = EscapeXmlText(entry.target);
        if (prefix_web_targets) target = WithPrefix(std::move(target), kWebPrefix);
        xml += Line(number, u"hyperlink", target, true);
        break;
      }
      case DOCX_REL_MAIL:
        xml += Line(number, u"hyperlink", WithPrefix(EscapeXmlText(entry.target), kMailPrefix),
                    true);
        break;
      default:
        break;
    }
    ++number;
  }
  xml += u"\n</Relationships>";
  return xml;
}

}  // namespace rezirezu::docx
