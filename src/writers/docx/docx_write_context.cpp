/*
 * Writes per-page pieces that the Word page writers share: the page bookmark, and the run or
 * paragraph that carries the page's drawings. WriteFlowWithDrawings splices that run into the
 * finished flow at the offset a paragraph offered through DrawingAnchor. TakePendingBookmark
 * clears the context's pending flag, so each page writes its bookmark once.
 */
#include "writers/docx/docx_write_context.h"

namespace rezirezu::docx {

void WritePageBookmark(writers::XmlWriter& out, int page_position, int depth) {
  out.Indent(depth);
  out.Markup("<w:bookmarkStart w:id=\"");
  // Ids start at 0 while names start at 1: page 3 gives id 2 and the name PageMark3.
  out.Number(page_position - 1);
  out.Markup("\" w:name=\"PageMark");
  out.Number(page_position);
  out.Markup("\"/>");
  out.Indent(depth);
  out.Markup("<w:bookmarkEnd w:id=\"");
  out.Number(page_position - 1);
  out.Markup("\"/>");
}

bool HasDrawings(const nsPDFData::CTextPage& page) {
  const auto present = [](const auto& list) {
    for (const auto& entry : list) {
      // Each entry is tested for truth, so null entries do not count as drawings.
      if (entry) return true;
    }
    return false;
  };
  return present(page.path_objects) || present(page.images) || present(page.floating_items);
}

void WriteDrawingRun(writers::XmlWriter& out, const std::function<void()>& write_drawings) {
  out.Indent(2);
  out.Markup("<w:r>");
  write_drawings();
  out.Indent(2);
  out.Markup("</w:r>");
}

void WriteDrawingParagraph(writers::XmlWriter& out,
                           const std::function<void()>& write_drawings) {
  out.Indent(1);
  out.Markup("<w:p>");
  out.Indent(2);
  out.Markup("<w:pPr>");
  out.Indent(3);
  // An exact line of one twip keeps this paragraph from pushing the page's text down.
  out.Markup("<w:spacing w:before=\"0\" w:after=\"0\" w:line=\"1\" w:lineRule=\"exact\"/>");
  out.Indent(2);
  out.Markup("</w:pPr>");
  WriteDrawingRun(out, write_drawings);
  out.Indent(1);
  out.Markup("</w:p>");
}

void WriteFlowWithDrawings(writers::XmlWriter& out, const writers::XmlFragment& flow,
                           const DrawingAnchor& anchor,
                           const std::function<void()>& write_drawings) {
  // With no offered place, the drawings get a paragraph of their own in front of the whole flow.
  if (anchor.at == std::string::npos) {
    WriteDrawingParagraph(out, write_drawings);
    out.Fragment(flow);
    return;
  }
  // Splits the flow at the offset into the text before it, the drawing run, and the rest, so the
  // run lands inside the paragraph that offered the place.
  out.Fragment(flow, 0, anchor.at);
  WriteDrawingRun(out, write_drawings);
  out.Fragment(flow, anchor.at, flow.size());
}

void TakePendingBookmark(writers::XmlWriter& out, DocxWriteContext& context, int depth) {
  if (!context.bookmark_pending) return;
  // Cleared before writing, so later callers for the same page write nothing.
  context.bookmark_pending = false;
  WritePageBookmark(out, context.page_position, depth);
}

}  // namespace rezirezu::docx
