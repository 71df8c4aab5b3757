/*
 * Turns the jump-link markers of a finished document's text into real links or drops them,
 * scanning from marker to marker and copying the text between them unchanged.
 */
#include "writers/epub/jump_links.h"

#include <charconv>

#include "writers/common/xml_writer.h"

namespace rezirezu::epub {

std::string ResolveJumpLinks(std::string_view text, int document, const AnchorLookup& anchor) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  writers::XmlWriter xml(out);
  bool link_open = false;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t marker = text.find_first_of(std::string_view("\x01\x02", 2), i);
    if (marker == std::string_view::npos) {
      out.append(text.substr(i));
      break;
    }
    out.append(text.substr(i, marker - i));
    if (text[marker] == kJumpLinkEnd) {
      if (link_open) xml.Markup("</a>");
      link_open = false;
      i = marker + 1;
      continue;
    }
    // A start runs to the next start byte; the id between must parse whole and have a placed
    // anchor, else no tag opens and the matching end marker writes nothing, as link_open stays
    // false.
    const std::size_t close = text.find(kJumpLinkStart, marker + 1);
    if (close == std::string_view::npos) {  // never written so; keep the text after it
      out.append(text.substr(marker + 1));
      break;
    }
    int32_t link_id = 0;
    const char* first = text.data() + marker + 1;
    const char* last = text.data() + close;
    const auto parsed = std::from_chars(first, last, link_id);
    const std::optional<int> target =
        parsed.ec == std::errc() && parsed.ptr == last ? anchor(link_id) : std::nullopt;
    link_open = target.has_value();
    if (link_open) {
      xml.Markup("<a href=\"");
      // Example: link id 7 anchored in document 3 gives href "3.html#C7" from document 2, and
      // "#C7" from document 3.
      if (*target != document) {
        xml.Number(*target);
        xml.Markup(".html");
      }
      xml.Markup("#C");
      xml.Number(link_id);
      xml.Markup("\">");
    }
    i = close + 1;
  }
  return out;
}

}  // namespace rezirezu::epub
