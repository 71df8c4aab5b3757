#pragma once
// The text of one page as the text capture device records it: blocks of
// lines, lines of spans, spans of characters, each span with its style
// (font, size, writing mode, fill colour), text matrix, display-list node
// and suppressed mark. Word building reads it. Device space: PDF points,
// y down; a box of all zeros is empty.
#include <mupdf/fitz.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace rezirezu::pdf {

// Colour value of a style made by a command that carries no colour (stroke,
// clip or invisible text); such a lookup matches a style of any colour.
inline constexpr double kNoColour = -2.0;

struct TextCaptureStyle {
  int32_t id = 0;
  fz_font* font = nullptr;  // reference held by the sheet; null for text without a font
  float size = 1;           // expansion of the text matrix and device matrix
  int32_t wmode = 0;        // 0 horizontal, 1 vertical
  // 1 while the first glyph item of a text span is being added; a character
  // added then opens a new span.
  int32_t first_item = 0;
  // Fill colour composited over white, 0..255; red kNoColour when none.
  double r = 0, g = 0, b = 0;
  // Full text matrix with the device matrix, written by the last fill text.
  fz_matrix text_matrix = fz_identity;
};

// The styles of one page capture. Owns them and their font references.
class TextCaptureSheet {
 public:
  explicit TextCaptureSheet(fz_context* ctx) : ctx_(ctx) {}
  ~TextCaptureSheet();
  TextCaptureSheet(const TextCaptureSheet&) = delete;
  TextCaptureSheet& operator=(const TextCaptureSheet&) = delete;

  // The newest style with this font (same object), exactly this size and
  // this mode, whose colour lies within kStyleColourTolerance per channel
  // (any colour when r is kNoColour); otherwise a new style. May throw
  // std::bad_alloc.
  TextCaptureStyle* LookUp(fz_font* font, float size, int32_t wmode, double r, double g, double b);

  // Oldest first.
  const std::vector<std::unique_ptr<TextCaptureStyle>>& styles() const { return styles_; }

 private:
  fz_context* ctx_;  // borrowed; must outlive the sheet
  int32_t next_style_id_ = 0;
  std::vector<std::unique_ptr<TextCaptureStyle>> styles_;
};

struct TextCaptureChar {
  fz_rect bbox = {0, 0, 0, 0};
  int32_t code_point = 0;
  // Index of the glyph item that produced the character, counted over all
  // spans of its text command.
  int32_t glyph_item = 0;
  // The glyph's origin on its baseline (a ligature's letters and a blank
  // put in before a glyph share that glyph's).
  fz_point origin = {0, 0};
};

struct TextCaptureSpan {
  fz_rect bbox = {0, 0, 0, 0};
  std::vector<TextCaptureChar> chars;
  // Numbers the spans with visible characters of a page in capture order,
  // from 0; -1 for a span of spaces only.
  int32_t id = -1;
  // Display-list node of the command that drew the last character; -1 for a
  // span of spaces only.
  int32_t node_index = -1;
  const TextCaptureStyle* style = nullptr;  // borrowed from the sheet, which outlives the page's use
  fz_matrix text_matrix = fz_identity;
  // 1: the duplicate stroke of bold text, or invisible text.
  int32_t suppressed = 0;
};

struct TextCaptureLine {
  fz_rect bbox = {0, 0, 0, 0};
  std::vector<TextCaptureSpan> spans;
};

struct TextCaptureBlock {
  fz_rect bbox = {0, 0, 0, 0};
  std::vector<TextCaptureLine> lines;
};

struct TextCapturePage {
  explicit TextCapturePage(fz_rect page_bounds) : bounds(page_bounds) {}

  fz_rect bounds;
  std::vector<TextCaptureBlock> blocks;
  int32_t next_span_id = 0;  // the id of the next span with visible characters
};

}  // namespace rezirezu::pdf
