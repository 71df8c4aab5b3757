#pragma once
// Recognised lines as paragraphs: every line is a paragraph of its own,
// placed by a tab stop at its own position, spaced to the next item, its
// words separated by the measured gaps and the whole line compressed when
// its measured text is wider than the room it has.
#include <string>

#include "base/measure_text_proc.h"
#include "model/floating_item.h"
#include "model/text_line.h"
#include "writers/rtf/rtf_ocr_spacing.h"
#include "writers/rtf/rtf_write_context.h"

namespace rezirezu::rtf {

// What the writers of one recognised page share besides the RtfWriteContext.
struct RtfOcrContext {
  RtfWriteContext& page;
  // The text measurer; an empty one, or a failed measurement, falls back
  // to the word's own extent.
  const nsPDFData::MeasureTextProc& measure;
  // Points lost to whole twips, carried into the next distance.
  float carried = 0;
  // The element after the one being written (or the next block), if any.
  const nsPDFData::CTextBase* next_item = nullptr;

  CRtfRunState& run() { return page.run; }
};

// The runs of a line and what measuring them found.
struct OcrLineRuns {
  std::string text;
  float total_width = 0;     // measured words and the gaps before them
  float tallest_height = 0;  // measured
  float tallest_size = 0;    // font size of the tallest word
};

// The line's runs, words placed from `origin`; the run state then starts
// the next line.
OcrLineRuns WriteOcrLineRuns(RtfOcrContext& context, const nsPDFData::CTextLine& line,
                             float origin);

struct OcrLinePlace {
  // The column (or cell content) of the line.
  const nsPDFData::CTextLine* column = nullptr;
  // To the next item, or to the column's bottom.
  float pitch = 0;
  // The x from which tab stops count.
  float origin = 0;
  // Free room right of the column.
  float space_right = 0;
  // 1-based in its block; 0 in a text box.
  int column_number = 1;
  bool in_table = false;
  bool last_of_column = false;
};

// One line as a paragraph, with the empty paragraphs down to the next item.
std::string WriteLineParagraph(RtfOcrContext& context, const nsPDFData::CTextLine& line,
                               const OcrLinePlace& place);

// A floating line as the content of its text box.
std::string WriteFloatingLine(RtfOcrContext& context, const nsPDFData::CTextLine& line,
                              const nsPDFData::FloatRect& item);

}  // namespace rezirezu::rtf
