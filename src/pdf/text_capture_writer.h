#pragma once
// The working state of the text capture device: turns the glyphs of text
// commands into characters, spans, lines and blocks of a TextCapturePage.
// Plain C++; may throw std::bad_alloc, never a library error.
#include <vector>

#include "pdf/display_list_context.h"
#include "pdf/text_capture.h"

namespace rezirezu::pdf {

class TextCaptureWriter {
 public:
  // All three are borrowed and must outlive the writer.
  TextCaptureWriter(fz_context* ctx, TextCaptureSheet& sheet, TextCapturePage& page,
                    const CaptureContext& capture)
      : ctx_(ctx), sheet_(sheet), page_(page), capture_(capture) {}

  // One text command. `rgb` is the fill colour composited over white, or
  // null for commands without colour (stroke, clip, invisible text); only
  // a command with colour writes the style's text matrix.
  void AddText(const fz_text& text, fz_matrix ctm, const double* rgb);

  // Ends the capture: the pending span and line go into the page.
  void Finish();

 private:
  void AddSpanGlyphs(const fz_text_span& span, fz_matrix ctm, const double* rgb, int item_base);
  void AddWithLigatures(int code_point, fz_rect box);
  void AddChar(int code_point, fz_rect box);
  void StartSpan();
  void AppendSpanToLine();
  void FlushLine();
  void InsertLine(TextCaptureLine& line);

  fz_context* ctx_;
  TextCaptureSheet& sheet_;
  TextCapturePage& page_;
  const CaptureContext& capture_;

  TextCaptureStyle* style_ = nullptr;  // of the text span being added
  TextCaptureLine line_;
  TextCaptureSpan span_;
  fz_point pen_ = {-1, -1};  // (-1, -1): no glyph yet
  int last_char_ = ' ';
  int glyph_item_ = 0;  // index of the item being added within its text command
  fz_point origin_ = {0, 0};  // where the glyph being added starts on its baseline
  std::vector<float> advances_;
};

}  // namespace rezirezu::pdf
