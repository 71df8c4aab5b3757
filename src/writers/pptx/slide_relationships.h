#pragma once
// The relationships of one slide: its layout, its pictures and its links.
//
// "rId1" is always the slide layout; the record at position i of the list
// (counted from 1) has the id "rId" + (i + 1), so an element writer knows
// the id of a record as soon as it appends it.
//
// Links are resolved when they are appended, so a relationship never
// points at nothing: a jump to a PDF page goes to the slide that page became,
// and a link that cannot be followed (a page that is not converted, an empty
// address, an unknown kind) is not written at all.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "writers/common/page_positions.h"

namespace rezirezu::pptx {

enum SlideRelationshipKind : int32_t {
  SLIDE_REL_IMAGE = 0,  // target: the media name without extension ("image3")
  SLIDE_REL_URL = 1,    // target: the full address, scheme included
  SLIDE_REL_MAIL = 2,   // target: the full address, "mailto:" included
  SLIDE_REL_PAGE = 3,   // target: the slide number in decimal
};

struct CSlideRelationship {
  int32_t kind = SLIDE_REL_IMAGE;
  std::u16string target;
};

using SlideRelationshipList = std::vector<CSlideRelationship>;

// Appends a record; returns its id number (the n of "rIdn").
int AppendRelationship(SlideRelationshipList& list, CSlideRelationship record);

// Appends the relationship of a link of the page model (kind and target as
// a word, picture or path carries them); its id number, or nothing when the
// link is not to be written.
std::optional<int> AppendLink(SlideRelationshipList& list, int32_t link_kind,
                              std::u16string_view target, const writers::PagePositions& positions);

// The relationship of a linked text run: an earlier record of the same
// link is shared, so equal links of several words have one id. Page jumps
// in text are not written (nothing, as for every link that cannot be
// followed).
std::optional<int> RunLinkId(SlideRelationshipList& list, int32_t link_kind,
                             std::u16string_view target);

// The address a web or mail link is written with. Addresses that already
// name http, https or ftp (any letter case) stay as they are; everything
// else gets "http://" in front, an address with another scheme too, so a
// "javascript:" or "file:" target can never run or open anything. Mail
// addresses get "mailto:" unless they have it.
std::u16string WebLinkAddress(std::u16string_view target);
std::u16string MailLinkAddress(std::u16string_view target);

// The whole relationships part of a slide, appended to `out` as UTF-8.
void WriteSlideRelationshipPart(std::string& out, const SlideRelationshipList& list);

}  // namespace rezirezu::pptx
