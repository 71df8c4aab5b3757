/*
 * Builds the text of the relationships part. Six fixed parts come first as rId1 to rId6, then
 * every listed entry in list order, numbered from kFirstListedRelationship by its index. That
 * numbering is the same one NextRelationshipNumber hands out before an entry is appended, so a
 * picture's media/image/<n>.jpeg and a hyperlink's r:id match the line written here. Link targets
 * pass through WriteLinkLine, which may add a scheme prefix.
 */
#include "writers/docx/docx_relationships.h"

#include <string_view>

#include "writers/common/uri_encoding.h"
#include "writers/common/xml_writer.h"
#include "writers/docx/docx_text.h"

namespace rezirezu::docx {

using namespace rezirezu::writers;

namespace {

constexpr std::string_view kMailPrefix = "mailto:";
constexpr std::string_view kWebPrefix = "http://";

struct FixedRelationship {
  XmlLiteral type;
  XmlLiteral target;
  bool blank_after;  // a blank follows the element
};

constexpr FixedRelationship kFixed[] = {
    {"styles", "styles.xml", true},           {"settings", "settings.xml", false},
    {"webSettings", "webSettings.xml", false}, {"footnotes", "footnotes.xml", true},
    {"endnotes", "endnotes.xml", true},       {"theme", "theme/theme1.xml", true},
};

void OpenLine(XmlWriter& out, int number) {
  out.Indent(1);
  out.Markup("<Relationship Id=\"rId");
  out.Number(number);
  out.Markup(
      "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/");
}

// A link's target, with the prefix in front unless the escaped target starts
// with it and something follows it.
void WriteLinkLine(XmlWriter& out, int number, std::u16string_view target,
                   std::string_view prefix) {
  OpenLine(out, number);
  out.Markup("hyperlink\" Target=\"");
  if (!prefix.empty()) {
    const std::string escaped = EscapeXml(target, kWordXml.bullet_as_middle_dot);
    // The prefix is skipped only when the escaped target starts with it and is longer than it: a
    // mail target "x" is written as "mailto:x", while "mailto:x" stays as it is.
    if (escaped.size() <= prefix.size() || std::string_view(escaped).substr(0, prefix.size()) != prefix) {
      out.AttributeValue(prefix);
    }
  }
  out.AttributeValue(PercentEncodeUri(target));
  out.Markup("\" TargetMode=\"External\" />");
}

}  // namespace

int NextRelationshipNumber(const DocxRelationshipList& list) {
  return static_cast<int>(list.size()) + kFirstListedRelationship;
}

std::string RelationshipPartXml(const DocxRelationshipList& list, bool prefix_web_targets) {
  std::string xml;
  XmlWriter out(xml, kWordXml);
  out.Markup(
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?> \n"
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">");
  // The fixed parts are numbered 1 to 6, in the order of kFixed.
  int number = 1;
  for (const FixedRelationship& fixed : kFixed) {
    OpenLine(out, number++);
    out.Markup(fixed.type);
    out.Markup("\" Target=\"");
    out.Markup(fixed.target);
    out.Markup("\" />");
    // The blank after some lines only follows the table's blank_after flag and does not change the
    // XML's meaning.
    if (fixed.blank_after) out.Markup(" ");
  }
  // The listed entries start again at 7 whatever the fixed count, so an entry's id depends only on
  // its index in the list.
  number = kFirstListedRelationship;
  for (const CDocxRelationship& entry : list) {
    switch (entry.kind) {
      case DOCX_REL_IMAGE:
        OpenLine(out, number);
        out.Markup("image\" Target=\"media/image/");
        out.Number(number);
        out.Markup(".jpeg\" />");
        break;
      case DOCX_REL_URL:
        WriteLinkLine(out, number, entry.target,
                      prefix_web_targets ? kWebPrefix : std::string_view());
        break;
      case DOCX_REL_MAIL:
        WriteLinkLine(out, number, entry.target, kMailPrefix);
        break;
      default:
        break;
    }
    // Every entry uses up an id, even one of an unknown kind that writes nothing, so the ids of
    // later entries still equal index + 7.
    ++number;
  }
  out.Markup("\n</Relationships>");
  return xml;
}

}  // namespace rezirezu::docx
