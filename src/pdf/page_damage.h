#pragma once
// Whether a page's own objects can be read: the entry of the page tree is a
// dictionary, and not some other object without content (a font, an image),
// and every content stream it names is there and decodes to its end.
//
// The library draws such a page as far as it can and says why only in its
// messages, which also come for objects no page needs (an unresolved entry
// of the document information, a resource the content never uses): the
// check reads the objects itself instead of counting messages. Nothing
// outside the page dictionary and its content streams is looked at.
#include <cstddef>
#include <cstdint>

struct fz_context;
struct pdf_document;

namespace rezirezu::pdf {

enum class PageDamage {
  kNone,
  // Some content stream is missing or fails to decode, and some content
  // came through before or beside it.
  kShownInPart,
  // Nothing of the page's content can be read: the page-tree entry is
  // missing or not a page, or no content came through.
  kBlank,
};

// The most decoded bytes the check reads of one page's content streams;
// beyond, the rest is taken as sound (a page's interpretation reads it
// anyway, and a check must not take longer than the page itself).
inline constexpr std::size_t kMaxCheckedContentBytes = std::size_t{64} << 20;

// Checks page `page_index` (0-based) of `doc`. Library messages are held
// back while it reads, since the page's own processing gave them already.
// Never raises a library error.
PageDamage CheckPageDamage(fz_context* ctx, pdf_document* doc, int32_t page_index);

}  // namespace rezirezu::pdf
