#pragma once
// What the writers of one Word page share while they write it.
#include <functional>

#include "writers/common/page_positions.h"
#include "writers/common/xml_writer.h"
#include "writers/docx/docx_relationships.h"

namespace rezirezu::docx {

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
  // Set when a picture's media file could not be written: the document
  // would lack it, so the file fails.
  bool media_failed = false;
  // Called between drawing objects: hands what the page has written so far
  // on to the document part once there is enough of it. Empty: it stays.
  std::function<void()> drain;
};

// The page's bookmark pair, "PageMark" + position with id position - 1, at
// the given depth.
void WritePageBookmark(writers::XmlWriter& out, int page_position, int depth);

// The bookmark when the context still waits for it (and then no longer),
// else nothing.
void TakePendingBookmark(writers::XmlWriter& out, DocxWriteContext& context, int depth);

}  // namespace rezirezu::docx
