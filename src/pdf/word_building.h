#pragma once
// Words and lines of the page model from the captured text of a page.
//
// Each kept span becomes a word with its font, size, colour, bold and
// italic, and character boxes; words gather into lines, each line the only
// child of its own column, which is the only child of its own block on the
// page's block list (kept sorted by y); vertical text goes to the floating
// items instead. On the way, text that is not really visible is dropped:
// spans of blanks, the stroke copies of bold text, invisible text, text off
// the page, inside the user's image areas or covered by a later image or
// opaque path, glyphs the clip cut away, and characters that repeat ones
// already placed.
#include <mupdf/fitz.h>

#include <vector>

#include "base/measure_text_proc.h"
#include "fonts/font_mapper.h"
#include "model/capture_state.h"
#include "model/path_records.h"
#include "model/text_page.h"
#include "pdf/text_capture.h"

namespace rezirezu::pdf {

struct WordBuildingInput {
  fz_context* ctx = nullptr;                      // the context the text was captured with
  const TextCapturePage* captured = nullptr;      // its fonts must still be alive
  const nsPDFData::CaptureState* lists = nullptr; // clipped glyphs, bold text commands
  // Opaque filled areas that hide text drawn before them; borrowed from the
  // page's path objects.
  std::vector<nsPDFData::CPathObject*> hiding_paths;
  // Maps each word's PDF font to an installed family; null leaves the PDF
  // names (the preview's captures).
  fonts::CFontMapper* mapper = nullptr;
  nsPDFData::MeasureTextProc measure;
  // The mapper records East Asian runs for the run font assignment.
  bool record_runs = false;
};

// Adds the words of `input.captured` to `page` (block list and floating
// items). Sorts the page's images by the command that drew them. Plain C++:
// may throw std::bad_alloc, never a library error.
void BuildWords(const WordBuildingInput& input, nsPDFData::CTextPage& page);

// The font size of a word from its size source (the text matrix element
// across the line) and the style's size, rounded to halves: .0 to .3 down,
// .3 to .8 to a half, from .8 up. A source below 5 or above 100 points is
// taken as a matrix that scales elsewhere, and the style's size is used.
float RoundedFontSize(float size_source, float style_size);

}  // namespace rezirezu::pdf
