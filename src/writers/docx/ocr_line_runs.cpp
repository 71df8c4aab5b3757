#include "writers/docx/ocr_line_runs.h"

#include <algorithm>
#include <cmath>

#include "writers/common/output_numbers.h"
#include "writers/docx/docx_runs.h"
#include "writers/docx/docx_text.h"

namespace rezirezu::docx::ocr {

using namespace rezirezu::writers;

using nsPDFData::CTextLine;
using nsPDFData::CTextWord;

namespace {

constexpr int kUnscaled = 100;
constexpr int kLeastScale = 1;
// Ratios above this keep the line unscaled.
constexpr double kUnscaledRatio = 0.995;
// The share of the free room right of a line that its text may take.
constexpr float kFreeRoomShare = 0.8f;
// A measured blank narrower than this is no blank.
constexpr double kNoWidth = 1e-13;
// Without a measured blank, one is a fifth of the font size.
constexpr float kBlankPerSize = 0.2f;
// A gap of more than half a blank counts as one.
constexpr double kHalfBlank = 0.5;
// From two blanks on, a gap becomes a tab.
constexpr int kBlanksForTab = 2;
// A gap never needs more blanks than fit across the widest page.
constexpr int kMostBlanks = 2000;
constexpr char16_t kBlank[] = u" ";

void WriteScale(XmlWriter& out, int scale) {
  out.Markup("<w:w w:val=\"");
  out.Number(std::clamp(scale, kLeastScale, kUnscaled));
  out.Markup("\" />");
}

// The width of a blank in the word's font, trying the fallback families;
// a fifth of the size when nothing measures or the blank has no width.
float LineBlankWidth(const OcrWriteContext& context, CTextWord& word) {
  float width = 0;
  float height = 0;
  if (MeasureWithFallbacks(context, word, kBlank, &width, &height) &&
      std::fabs(static_cast<double>(width)) >= kNoWidth) {
    return width;
  }
  return kBlankPerSize * word.font.size;
}

float GapBetween(const CTextWord& previous, const CTextWord& word) {
  return word.x - (previous.x + previous.width);
}

}  // namespace

int GapBlankCount(float gap, float blank_width) {
  if (!(blank_width > 0) || !std::isfinite(gap)) return gap > 0 ? 1 : 0;
  const double units = static_cast<double>(gap) / blank_width;
  int count = TruncateToInt(units);
  if (count < 1 && units > kHalfBlank) count = 1;
  return std::min(count, kMostBlanks);
}

bool ComputeLineScale(const OcrWriteContext& context, const CTextLine& line, float right_limit,
                      int* scale) {
  const float free = right_limit - (line.x + line.width);
  const float allowed = line.width + kFreeRoomShare * free;
  float measured = 0;
  CTextWord* previous = nullptr;
  for (CTextWord* word : LineWords(line)) {
    float width = 0;
    float height = 0;
    if (previous != nullptr) {
      if (!MeasureWithFallbacks(context, *previous, kBlank, &width, &height) || !(width > 0)) {
        return false;
      }
      // The gap counts as whole blanks also where the line writes a tab.
      measured += static_cast<float>(GapBlankCount(GapBetween(*previous, *word), width)) * width;
    }
    if (!MeasureWithFallbacks(context, *word, word->text, &width, &height)) return false;
    measured += width;
    previous = word;
  }
  const float ratio = allowed / measured;
  if (!(measured > 0) || !std::isfinite(ratio) || ratio > kUnscaledRatio) {
    *scale = kUnscaled;  // nothing measured, or it fits: no scaling
  } else {
    *scale = std::clamp(TruncateToInt(kUnscaled * static_cast<double>(ratio)), kLeastScale,
                        kUnscaled);
  }
  return true;
}

void WriteLineRuns(XmlWriter& out, OcrWriteContext& context, const CTextLine& line,
                   float origin_x, float right_limit, bool bookmark,
                   std::vector<int>& tab_stops) {
  int scale = kUnscaled;
  int computed = kUnscaled;
  if (ComputeLineScale(context, line, right_limit, &computed) && computed < kUnscaled) {
    scale = computed;
  }
  // The bookmark stands also in a line without words, so that no page
  // loses the target of its links.
  if (bookmark) TakePageBookmark(out, context);
  CTextWord* previous = nullptr;
  for (CTextWord* word : LineWords(line)) {
    if (previous != nullptr) {
      const int blanks = GapBlankCount(GapBetween(*previous, *word), LineBlankWidth(context, *previous));
      if (blanks >= kBlanksForTab) {
        tab_stops.push_back(PointsToTwips(word->x - origin_x));
        WriteTabRun(out);
      } else {
        WriteGapRun(out, *previous, scale, blanks, *word);
      }
    }
    WriteWordRun(out, context, *word, scale);
    previous = word;
  }
}

void WriteWordRun(XmlWriter& out, OcrWriteContext& context, const CTextWord& word, int scale) {
  const bool linked = OpenWordLink(out, word, context.page_positions, context.relationships);
  OpenRun(out);
  WriteRunStyle(out, word);
  if (scale != kUnscaled) WriteScale(out, scale);
  WriteRunSizes(out, word);
  // Underline colours are kept on 0..255 throughout the page model, as the
  // flow writer reads them; recognised text itself is never underlined.
  if (word.font.underline) WriteUnderline(out, word);
  if (word.highlight) {
    WriteHighlight(out, word.highlight_colour.red, word.highlight_colour.green,
                   word.highlight_colour.blue);
  }
  CloseRunProperties(out);
  out.Markup("<w:t>");
  out.Text(word.text);
  out.Markup("</w:t>");
  CloseRun(out);
  if (linked) CloseWordLink(out);
}

void WriteGapRun(XmlWriter& out, const CTextWord& previous, int scale, int blanks,
                 const CTextWord& next) {
  OpenRun(out);
  WriteRunFonts(out, previous);
  WriteRunSizes(out, previous);
  if (previous.font.strike_through && next.font.strike_through) out.Markup("<w:strike />");
  if (previous.font.underline && next.font.underline) WriteUnderline(out, previous);
  if (previous.highlight && next.highlight) {
    WriteHighlight(out, previous.highlight_colour.red, previous.highlight_colour.green,
                   previous.highlight_colour.blue);
  }
  if (scale != kUnscaled) WriteScale(out, scale);
  CloseRunProperties(out);
  // A run of blanks only: readers strip it unless told to keep it.
  out.Markup("<w:t xml:space=\"preserve\">");
  out.Text(std::string(static_cast<std::size_t>(std::max(0, blanks)), ' '));
  out.Markup("</w:t>");
  CloseRun(out);
}

}  // namespace rezirezu::docx::ocr
