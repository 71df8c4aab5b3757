/*
 * Writes recognised lines. WriteOcrLineRuns turns a line's words into runs, each preceded by the
 * gap to its position, and sums the measured widths and the tallest measured height.
 * WriteLineParagraph and WriteFloatingLine use those sums to choose the line spacing and a
 * compression scale, and to open the paragraph at the line's tab stop. The fractions of a twip
 * lost to each distance are kept in context.carried and added to the next distance.
 */
#include "writers/rtf/rtf_ocr_lines.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/text_word.h"

namespace rezirezu::rtf {

namespace {

using nsPDFData::CTextLine;
using nsPDFData::CTextWord;

// The share of the free room right of a line that a compressed line may
// still take: in the flow, and in a table cell or text box.
constexpr float kFlowRoomShare = 0.7f;
// This share is also used for a floating line's text box.
constexpr float kBoxRoomShare = 0.8f;
// A blank of an unmeasurable font is taken as a quarter of its size.
constexpr float kBlankShareOfSize = 0.25f;

// Returns false and leaves the outputs untouched when there is no measurer, when it fails, or when
// it gives a non-finite size; callers fill the outputs with fallbacks beforehand.
bool Measure(const RtfOcrContext& context, const std::u16string& text,
             const nsPDFData::CFontAttr& font, float* width, float* height) {
  if (!context.measure) return false;
  float w = 0;
  float h = 0;
  if (!context.measure(text, font.family, font.size, font.bold != 0, font.italic != 0, &w, &h)) {
    return false;
  }
  if (!std::isfinite(w) || !std::isfinite(h)) return false;
  *width = w;
  *height = h;
  return true;
}

// Only CTextWord elements become words; any other element of the line is skipped.
std::vector<const CTextWord*> Words(const CTextLine& line) {
  std::vector<const CTextWord*> words;
  for (const nsPDFData::ElementPtr& element : line.words) {
    if (const auto* word = dynamic_cast<const CTextWord*>(element.get())) words.push_back(word);
  }
  return words;
}

}  // namespace

OcrLineRuns WriteOcrLineRuns(RtfOcrContext& context, const CTextLine& line, float origin) {
  OcrLineRuns result;
  CRtfRunState& state = context.run();
  const std::vector<const CTextWord*> words = Words(line);
  const int word_count = static_cast<int>(words.size());
  const CTextWord* previous = nullptr;
  for (const CTextWord* word : words) {
    if (previous == nullptr) previous = word;
    CRtfRun run = WordRun(context.page.document(), *word, word_count);

    float width = word->width;
    float height = word->height;
    Measure(context, word->text, word->font, &width, &height);
    float blank_width = 0;
    float blank_height = 0;
    // The blank before a word is sized in the previous word's font, which is the word's own font
    // for the first word. If it cannot be measured, it is that font's space width, or else a
    // quarter of its size: a 12-point font gives 3.
    if (!Measure(context, u" ", previous->font, &blank_width, &blank_height)) {
      blank_width = previous->space_width > 0 ? previous->space_width
                                              : previous->font.size * kBlankShareOfSize;
    }

    float consumed = 0;
    run.recognised = true;
    // WordGapText gets the word's own width, not the measured one; only total_width uses the
    // measurement.
    run.gap_text = WordGapText(state, word->x - origin, word->width, blank_width, &consumed);
    result.text += WriteRun(state, run);
    result.total_width += consumed + width;
    if (height > result.tallest_height) {
      result.tallest_height = height;
      result.tallest_size = word->font.size;
    }
    previous = word;
  }
  state.StartLine();
  return result;
}

std::string WriteLineParagraph(RtfOcrContext& context, const CTextLine& line,
                               const OcrLinePlace& place) {
  RtfWriteContext& page = context.page;
  const OcrLineRuns runs = WriteOcrLineRuns(context, line, place.origin);

  LineSpacing spacing = ChooseLineSpacing(place.pitch, runs.tallest_height, runs.tallest_size);
  spacing.spacing += context.carried;

  const float column_width = place.column != nullptr ? place.column->width : 0;
  // In a table or text box, 0.8 of the free room is added to the column's width; in the flow, 0.7
  // is added to the line's own width. For example, 100 points free beside a 300-point line allow
  // 370.
  const float allowed = place.in_table ? place.space_right * kBoxRoomShare + column_width
                                       : place.space_right * kFlowRoomShare + line.width;
  const int scale = FittingScale(allowed, runs.total_width);

  float tab_x = line.x;
  // In a multi-column section, the tab stops of the second and later columns count from the
  // column's left edge.
  if (page.state.multi_column && place.column_number != 1 && place.column != nullptr) {
    tab_x = line.x - place.column->x;
  }
  std::string text = OcrParagraphText(context.run(), spacing, tab_x, scale,
                                      place.in_table ? place.origin : 0, place.in_table);
  context.carried = TwipFraction(spacing.spacing);

  std::string gap;
  if (context.next_item != nullptr) {
    // An at-least spacing counts the whole pitch as used; an exact one counts only the spacing.
    float used = spacing.at_least ? place.pitch : spacing.spacing;
    // The last line of a column in a multi-column section only lowers the section's bottom, which
    // WriteOcrColumns then uses for the space after the block.
    if (page.state.multi_column && place.last_of_column) {
      page.section_bottom = std::max(page.section_bottom, line.y + used);
    } else {
      gap = LineGapText(context.run(), line.y, place.pitch, used, context.carried, place.in_table);
      context.carried = TwipFraction(place.pitch - used);
    }
  }

  text += runs.text;
  // The last line of a cell's column gets no paragraph mark and no gap after it.
  if (!(place.in_table && place.last_of_column)) {
    text += "\\par";
    text += gap;
  }
  context.run().StartLine();
  return text;
}

std::string WriteFloatingLine(RtfOcrContext& context, const CTextLine& line,
                              const nsPDFData::FloatRect& item) {
  const OcrLineRuns runs = WriteOcrLineRuns(context, line, item.x);
  // The box's content starts with the space from the box top down to the line.
  std::string text = VerticalGapText(context.run(), line.y, item.y, 0, false);
  context.carried = TwipFraction(line.y - item.y);
  LineSpacing spacing = ChooseLineSpacing(item.height, runs.tallest_height, runs.tallest_size);
  spacing.spacing += context.carried;
  // For example, a 200-point box around a 150-point line allows 50 × 0.8 + 150 = 190 points.
  const float allowed = (item.width - line.width) * kBoxRoomShare + line.width;
  text += OcrParagraphText(context.run(), spacing, line.x, FittingScale(allowed, runs.total_width),
                           item.x, false);
  text += runs.text;
  text += "\\par";
  context.run().StartLine();
  return text;
}

}  // namespace rezirezu::rtf
