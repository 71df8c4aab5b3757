#include "writers/docx/docx_write_context.h"

#include "writers/docx/docx_text.h"

namespace rezirezu::docx {

std::u16string PageBookmark(int page_position, int depth) {
  const std::u16string id = IntText(page_position - 1);
  std::u16string text = Indent(depth);
  text += u"<w:bookmarkStart w:id=\"" + id + u"\" w:name=\"PageMark" + IntText(page_position) +
          u"\"/>";
  text += Indent(depth);
  text += u"<w:bookmarkEnd w:id=\"" + id + u"\"/>";
  return text;
}

std::u16string TakePendingBookmark(DocxWriteContext& context, int depth) {
  if (!context.bookmark_pending) return {};
  context.bookmark_pending = false;
  return PageBookmark(context.page_position, depth);
}

}  // namespace rezirezu::docx
