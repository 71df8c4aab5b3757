#include "writers/docx/docx_write_context.h"

namespace rezirezu::docx {

void WritePageBookmark(writers::XmlWriter& out, int page_position, int depth) {
  out.Indent(depth);
  out.Markup("<w:bookmarkStart w:id=\"");
  out.Number(page_position - 1);
  out.Markup("\" w:name=\"PageMark");
  out.Number(page_position);
  out.Markup("\"/>");
  out.Indent(depth);
  out.Markup("<w:bookmarkEnd w:id=\"");
  out.Number(page_position - 1);
  out.Markup("\"/>");
}

void TakePendingBookmark(writers::XmlWriter& out, DocxWriteContext& context, int depth) {
  if (!context.bookmark_pending) return;
  context.bookmark_pending = false;
  WritePageBookmark(out, context.page_position, depth);
}

}  // namespace rezirezu::docx
