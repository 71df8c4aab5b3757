/*
 * Turns measured distances on recognised pages into RTF: vertical gaps become runs of exact-height
 * empty paragraphs, line heads carry spacing, scale and tab stops, and word gaps become blanks or
 * tabs. CRtfRunState links the calls. A rest below 4 points waits in pending_space_before until
 * the next gap, paragraph head or flush writes it. WordGapText collects a line's tab stops, and
 * OcrParagraphText writes them into that line's head and clears them.
 */
#include "writers/rtf/rtf_ocr_spacing.h"

#include <algorithm>
#include <cmath>

#include "writers/rtf/rtf_text.h"
#include "writers/rtf/rtf_units.h"

namespace rezirezu::rtf {

namespace {

constexpr float kGapUnit = 10.0f;  // points per empty unit paragraph
constexpr float kLargestPendingSpace = 4.0f;
constexpr float kNoLineGap = 4.0f;  // a pitch this much above the height
constexpr int kFullScale = 100;
// A damaged page could ask for millions of empty paragraphs; no page is
// anywhere near this many 10-point units tall.
constexpr long long kMostUnitParagraphs = 2000;
constexpr int kOneBlankBelow = 2;   // blank widths
constexpr int kTwoBlanksBelow = 4;  // blank widths

// The minus sign makes RTF take the height as exact, not as a minimum, and llabs keeps a negative
// count from flipping that.
std::string ExactParagraph(bool in_table, int twips) {
  std::string text = in_table ? "\\pard\\intbl\\sl-" : "\\pard\\sl-";
  AppendNumber(text, std::llabs(static_cast<long long>(twips)));
  text += "\\slmult0\\par";
  return text;
}

// Truncates to whole points, then to whole 10-point units: a gap of 27.7 gives 27, then 2
// paragraphs of 200 twips. Negative gaps give none, the count is capped at kMostUnitParagraphs,
// and it is reported so the caller can take those units off the gap.
void AppendUnits(std::string& text, float gap, bool in_table, long long* count) {
  const int whole = TruncateToInt(gap);
  *count = std::clamp<long long>(whole / static_cast<int>(kGapUnit), 0, kMostUnitParagraphs);
  for (long long i = 0; i < *count; ++i) text += ExactParagraph(in_table, 200);
}

}  // namespace

// Example: 3.37 points is 67.4 twips, and cutting to 67 loses 0.4 twips, returned as 0.02 points;
// infinite or NaN input gives 0.
float TwipFraction(float value) {
  const double twips = static_cast<double>(value) * kTwipsPerPoint;
  if (!std::isfinite(twips)) return 0;
  return static_cast<float>((twips - std::trunc(twips)) / kTwipsPerPoint);
}

LineSpacing ChooseLineSpacing(float pitch, float height, float size) {
  if (height < pitch) {
    return {pitch - height == kNoLineGap ? 0.0f : height, false};
  }
  if (height <= 0) return {pitch, false};
  if (size > pitch) return {pitch, true};
  return {pitch, false};
}

std::string VerticalGapText(CRtfRunState& state, float to, float from, float carried,
                            bool in_table) {
  std::string text;
  // A space left pending by an earlier call is written before this gap's units.
  if (state.pending_space_before) {
    const int twips = TruncatedTwips(state.pending_space_value);
    if (twips > 0) text += ExactParagraph(in_table, twips);
  }
  state.pending_space_before = false;

  // Example: to 100 and from 72.3 give a gap of 27.7, written as two 10-point paragraphs and then
  // a 7.7-point paragraph; a rest of 2.5 would wait as the next space before instead.
  const float gap = to - from + carried;
  long long units = 0;
  AppendUnits(text, gap, in_table, &units);
  if (gap > 0) {
    const float rest = gap - kGapUnit * static_cast<float>(units);
    if (rest < kLargestPendingSpace) {
      state.pending_space_before = true;
      state.pending_space_value = rest;
    } else {
      text += ExactParagraph(in_table, TruncatedTwips(rest));
    }
  }
  return text;
}

std::string LineGapText(CRtfRunState& state, float y, float pitch, float spacing, float carried,
                        bool in_table) {
  return VerticalGapText(state, y + pitch, y + spacing, carried, in_table);
}

std::string BlankBandText(CRtfRunState& state, float distance, float carried) {
  std::string text;
  // A zero, negative or NaN band drops the pending space unwritten; otherwise the rest after the
  // units is always its own paragraph.
  if (!(distance > 0)) {
    state.pending_space_before = false;
    return text;
  }
  const float total = distance + carried;
  long long units = 0;
  AppendUnits(text, total, false, &units);
  const int rest = TruncatedTwips(total - kGapUnit * static_cast<float>(units));
  if (rest > 0) text += ExactParagraph(false, rest);
  return text;
}

std::string FlushPendingSpace(CRtfRunState& state) {
  std::string text;
  if (state.pending_space_before) {
    const int twips = TruncatedTwips(state.pending_space_value);
    if (twips > 0) text += ExactParagraph(false, twips);
  }
  state.pending_space_before = false;
  return text;
}

std::string OcrParagraphText(CRtfRunState& state, const LineSpacing& spacing, float x, int scale,
                             float origin, bool in_table) {
  std::string text = in_table ? "\\pard\\intbl\\charscalex" : "\\pard\\charscalex";
  AppendNumber(text, scale);
  const int twips = TruncatedTwips(spacing.spacing);
  if (spacing.at_least) {
    text += "\\sl";
    AppendNumber(text, std::llabs(static_cast<long long>(twips)));
    text += "\\slmult0";
  } else {
    text += "\\sl-";
    AppendNumber(text, std::llabs(static_cast<long long>(twips)));
    text += "\\slmult0";
  }
  // The pending space is consumed here as this paragraph's space before, so it is written only
  // once.
  if (state.pending_space_before) {
    text += "\\sb";
    AppendNumber(text, TruncatedTwips(state.pending_space_value));
    state.pending_space_before = false;
  }
  // The indent gets its own stop only when it truncates to at least 1 point, and the trailing \tab
  // moves the first word onto it.
  const bool indented = TruncateToInt(x - origin) > 0;
  if (indented) {
    text += "\\tx";
    AppendNumber(text, TruncatedTwips(x - origin));
  }
  for (int stop : state.line_tab_stops) {
    text += "\\tx";
    AppendNumber(text, stop);
  }
  state.line_tab_stops.clear();
  if (indented) text += " \\tab";
  return text;
}

// Example: allowed 90 and total 100 give 90; allowed 0.5 gives 0, which is raised to 1.
int FittingScale(float allowed_width, float total_width) {
  if (!(total_width > 0) || !(allowed_width < total_width)) return kFullScale;
  const int scale = TruncateToInt(static_cast<double>(allowed_width) / total_width * kFullScale);
  return std::clamp(scale, 1, kFullScale);
}

std::string WordGapText(CRtfRunState& state, float x, float width, float blank_width,
                        float* consumed) {
  std::string text;
  *consumed = 0;
  if (state.new_line) {
    state.new_line = false;
    state.end_of_previous_word = 0;
    state.line_tab_stops.clear();
  } else {
    // With a blank width of 3, a gap of 2 gives one blank standing for 3, 5 gives one blank, 10
    // gives two blanks, and 12 gives a tab.
    const float distance = x - state.end_of_previous_word;
    if (distance <= 0) {
      // Overlapping words stand side by side.
    } else if (distance < blank_width) {
      text = " ";
      *consumed = blank_width;
    } else if (distance < kOneBlankBelow * blank_width) {
      text = " ";
      *consumed = distance;
    } else if (distance < kTwoBlanksBelow * blank_width) {
      text = "  ";
      *consumed = distance;
    } else {
      // The stop itself goes into the paragraph head, before the text.
      state.line_tab_stops.push_back(TruncatedTwips(x));
      text = "\\tab ";
      *consumed = distance;
    }
  }
  state.end_of_previous_word = x + width;
  return text;
}

}  // namespace rezirezu::rtf
