#pragma once
// Links that jump to another place of the book.
//
// A jump link is written before the writer knows where its destination's
// anchor lands: the destination may lie on a later page, in a later
// document, or on a page that is never converted. Page texts therefore hold
// a marker for the start and the end of every jump link, and the finished
// documents get the real link once every anchor is placed:
//   kJumpLinkStart, the link id in decimal, kJumpLinkStart   the start
//   kJumpLinkEnd                                            the end
// Both marker bytes are control characters that XML forbids, so escaped
// page text never holds them.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace rezirezu::epub {

inline constexpr char kJumpLinkStart = '\x01';
inline constexpr char kJumpLinkEnd = '\x02';

// The document (its file number) that holds the anchor of a link id, or
// none when the anchor was never written.
using AnchorLookup = std::function<std::optional<int>(int32_t link_id)>;

// `text` with every marked jump link made real: a link whose anchor is in
// this document (`document`) becomes <a href="#C{id}">, one whose anchor is
// in another document <a href="{n}.html#C{id}">; a link whose anchor does
// not exist loses its start and end tags and keeps its text.
std::string ResolveJumpLinks(std::string_view text, int document, const AnchorLookup& anchor);

}  // namespace rezirezu::epub
