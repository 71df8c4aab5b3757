#pragma once
// What the writers of one recognised page share while they write it, and
// the measuring and rounding rules of the recognised-page layout.
//
// Recognised pages are rebuilt from measurements rather than from stored
// spacing: every item's line spacing, every gap between words and every
// line's scale comes from measuring its text in the installed fonts.
#include <functional>
#include <string>
#include <vector>

#include "base/measure_text_proc.h"
#include "model/text_line.h"
#include "model/text_word.h"
#include "writers/common/page_positions.h"
#include "writers/common/xml_writer.h"
#include "writers/docx/docx_relationships.h"
#include "writers/docx/docx_write_context.h"

namespace rezirezu::docx::ocr {

struct OcrWriteContext {
  // The document's pictures and links; linked words and pictures append.
  DocxRelationshipList& relationships;
  // PDF page numbers to positions, for page links.
  const writers::PagePositions& page_positions;
  // The text measurer; an empty one fails every measurement.
  const nsPDFData::MeasureTextProc& measure;
  // 1-based position of the page among the selected pages.
  int page_position = 1;
  // Set once the page's bookmark has been written.
  bool bookmark_written = false;
  // Set when a picture's media file could not be written.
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

// The families tried, in order, after a word's own family fails to measure.
inline constexpr char16_t kFirstFallbackFamily[] = u"Times New Roman";
inline constexpr char16_t kSecondFallbackFamily[] = u"Arial Unicode MS";

// Measures text in a style. False when there is no measurer, it fails, or
// it reports something that is no length (NaN, infinite).
bool MeasureRun(const OcrWriteContext& context, const std::u16string& text,
                const std::u16string& family, float size, bool bold, bool italic, float* width,
                float* height);

// Measures text in the word's style; when that fails, sets the word's
// family to each fallback family in turn and measures again. False when
// all three fail (the word then keeps the last fallback family).
bool MeasureWithFallbacks(const OcrWriteContext& context, nsPDFData::CTextWord& word,
                          const std::u16string& text, float* width, float* height);

// The value raised to the next twentieth of a point: 12.0 gives 12.05,
// 12.04 gives 12.05 too. (1 - trunc(-20 v)) / 20, computed without an
// integer conversion so that no page value can overflow one.
float RaiseToTwentieth(float value);

// The page's bookmark pair, "PageMark" + position with id position - 1,
// each at depth 1; marks the context's bookmark as written.
void TakePageBookmark(writers::XmlWriter& out, OcrWriteContext& context);

// The words of a line, in order (entries that are no words are skipped).
std::vector<nsPDFData::CTextWord*> LineWords(const nsPDFData::CTextLine& line);

}  // namespace rezirezu::docx::ocr
