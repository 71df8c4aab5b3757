#pragma once
// What the writers of one Word page share while they write it.
#include <functional>
#include <string>

#include "model/text_page.h"
#include "writers/common/page_positions.h"
#include "writers/common/xml_writer.h"
#include "writers/docx/docx_pictures.h"
#include "writers/docx/docx_relationships.h"

namespace rezirezu::docx {

// Where a page's drawings (pictures, shapes, text boxes) go. Readers take
// only paragraphs, tables and sections from a body, so the drawings go into
// a run of the first paragraph written straight into the page's flow (never
// one in a table cell or a text box) while the page's first section is
// still open; their positions are absolute, so the run moves no text.
struct DrawingAnchor {
  // The buffer of the page's flow; null while no page is written.
  const std::string* flow = nullptr;
  // Where in it the run goes; npos while no paragraph offered a place.
  std::size_t at = std::string::npos;
  // Cleared once the page's first section is written.
  bool open = true;

  // A paragraph writer offers the place where its runs may start.
  void Offer(writers::XmlWriter& out) {
    if (open && at == std::string::npos && flow == &out.Output()) at = out.Output().size();
  }
};

struct DocxWriteContext {
  // The document's pictures and links; linked words append to it.
  DocxRelationshipList& relationships;
  // PDF page numbers to positions, for page links.
  const writers::PagePositions& page_positions;
  // 1-based position of the page being written among the selected pages.
  int page_position = 1;
  // The page's left margin in points, against which tables are indented.
  float page_left_margin = 0;
  // Set while the page's bookmark still waits for its first paragraph.
  bool bookmark_pending = false;
  // Set when a spacer paragraph already holds the space before of the next
  // paragraph written, which then writes none.
  bool space_before_written = false;
  // Set when a picture's media file could not be written: the document
  // would lack it, so the file fails.
  bool media_failed = false;
  // Called between drawing objects: hands what the page has written so far
  // on to the document part once there is enough of it. Empty: it stays.
  std::function<void()> drain;
  // Keeps pictures in the package's memory while it has room; empty: every
  // picture is written to the package folder.
  PictureKeeper keep_picture;
  // Where the page's drawings go.
  DrawingAnchor anchor;
  // The memory the page's flow is written into, kept by the writer from
  // page to page; null: the flow gets memory of its own.
  std::string* flow_buffer = nullptr;
};

// True when the page has a picture, a shape or a floating item to draw.
bool HasDrawings(const nsPDFData::CTextPage& page);

// A paragraph of least height that holds nothing but the page's drawings,
// for a page whose first section has no paragraph of its own to hold them:
// exact line spacing of one twip, no space before or after. `write_drawings`
// writes them into its run.
void WriteDrawingParagraph(writers::XmlWriter& out,
                           const std::function<void()>& write_drawings);

// The run that holds the page's drawings.
void WriteDrawingRun(writers::XmlWriter& out, const std::function<void()>& write_drawings);

// The page's flow with its drawings in place: in a run at the anchor, or
// in a paragraph of their own in front of the flow when no paragraph
// offered a place.
void WriteFlowWithDrawings(writers::XmlWriter& out, const writers::XmlFragment& flow,
                           const DrawingAnchor& anchor,
                           const std::function<void()>& write_drawings);

// The page's bookmark pair, "PageMark" + position with id position - 1, at
// the given depth.
void WritePageBookmark(writers::XmlWriter& out, int page_position, int depth);

// The bookmark when the context still waits for it (and then no longer),
// else nothing.
void TakePendingBookmark(writers::XmlWriter& out, DocxWriteContext& context, int depth);

}  // namespace rezirezu::docx
