#include "paragraphs/paragraph_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "fonts/word_extents.h"
#include "model/logic_table.h"
#include "paragraphs/paragraph_geometry_page.h"
#include "paragraphs/paragraph_grouping_words.h"

namespace rezirezu::paragraphs {

using namespace nsPDFData;
using namespace rezirezu::fonts;

namespace {

const std::u16string kSymbolFamily = u"Symbol";

// Word processors count line spacing in 240ths of a line and lengths in
// twentieths of a point.
constexpr float kLineSteps = 240.0f;
constexpr float kPointSteps = 20.0f;
constexpr float kSingleSpacingValue = 12.0f;

// A line within 0.1 point of its text height is set single.
constexpr float kSingleTolerance = 0.1f;
// Natural pitch of a line: 1.3 x its largest font size for one line, 1.15
// x for the lines of a paragraph, never below 0.7 of the text height.
constexpr float kOneLinePitch = 1.3f;
constexpr float kParagraphPitch = 1.15f;
constexpr float kLeastPitchRatio = 0.7f;
// How a one-line paragraph's growth is split above and below its line.
constexpr float kSlideGrowthDivisor = 2.0f;
constexpr float kGrowthAboveDivisor = 4.0f;
constexpr float kGrowthBelowDivisor = 12.0f;
// A first line set shorter than its text grows upwards by a quarter of
// the difference at most.
constexpr float kFirstLineGrowthShare = 0.25f;
// Lines spanning at most 0.1 point per line more than their text heights
// are set single.
constexpr float kSinglePerLine = 0.1f;

// Gaps above this are spacer paragraphs; at or below, space before.
constexpr float kSpaceBeforeLimit = 4.0f;
// A table is not moved for less.
constexpr float kTableGapMinimum = 0.7f;
// Bands are cut into spacers of 10 points while 20 or more remain.
constexpr float kSpacerSplitFrom = 20.0f;
constexpr float kSpacerHeight = 10.0f;
// No band can be taller than the largest page a PDF may declare; a
// coordinate far off the page must not become millions of spacers.
constexpr float kTallestBand = 14400.0f;

float CutToLineStep(float value) { return CutToStep(value, kLineSteps); }
float CutToPointStep(float value) { return CutToStep(value, kPointSteps); }

void SetSingle(CTextLine& paragraph) {
  paragraph.line_spacing_rule = LINE_SPACING_SINGLE;
  paragraph.line_spacing_value = kSingleSpacingValue;
}

std::unique_ptr<CTextLine> MakeSpacer(const CTextBase& before, float band) {
  std::unique_ptr<CTextLine> spacer;
  if (auto* snapshot = dynamic_cast<const CTextLineCopy*>(&before)) {
    auto copy = std::make_unique<CTextLineCopy>(CTextLine(TEXT_ITEM_PARAGRAPH));
    copy->owns_words = snapshot->owns_words;
    spacer = std::move(copy);
  } else {
    spacer = std::make_unique<CTextLine>(TEXT_ITEM_PARAGRAPH);
  }
  spacer->spacer = true;
  spacer->line_spacing_rule = LINE_SPACING_EXACT;
  spacer->line_spacing_value = band;
  return spacer;
}

ParagraphPlacement LayoutTableParagraph(CTextLine& paragraph, CTextLine& table, ElementList& list,
                                        ElementList::iterator position,
                                        const ParagraphFrame& frame,
                                        const ParagraphAssembly& assembly) {
  if (position != list.begin()) {
    const float rest = SetSpaceBefore(paragraph, list, position, frame.previous_bottom);
    table.y -= rest;
    table.height += rest;
  }
  paragraph.line_spacing_rule = LINE_SPACING_EXACT;
  paragraph.line_spacing_value = table.height;
  ParagraphPlacement placement;
  CLogicTable* grid = AsTable(&table);
  placement.bottom = grid ? AssembleTableCells(*grid, assembly) : table.Bottom();
  paragraph.left_indent = table.x - frame.left;
  placement.widest_end = frame.right;
  if (table.Right() > frame.right) table.width = frame.right - table.x;
  paragraph.right_indent = 0;
  placement.top = table.y;
  return placement;
}

ParagraphPlacement LayoutOneLine(CTextLine& paragraph, CTextLine& line, ElementList& list,
                                 ElementList::iterator position, const ParagraphFrame& frame,
                                 const ParagraphAssembly& assembly) {
  const float text_height = GetLineTextHeight(line, assembly.measure);
  line.text_height = text_height;
  const float above_limit = frame.previous_bottom;
  float next_top = frame.next_top;
  const float page_height = frame.page_height;
  if (page_height > 0 && page_height - 1 < line.Bottom()) {
    line.height = page_height - 1 - line.y;
    next_top = page_height - 1;
  }
  if (next_top < line.Bottom()) line.height = next_top - line.y;

  ParagraphPlacement placement;
  auto set_multiple = [&](float ratio) {
    const float factor = CutToLineStep(ratio);
    paragraph.line_spacing_rule = LINE_SPACING_MULTIPLE;
    paragraph.line_spacing_value = kSingleSpacingValue * factor;
    line.height = text_height * factor;
    placement.bottom = line.y + line.height;
  };

  if (std::fabs(line.height - text_height) < kSingleTolerance) {
    SetSingle(paragraph);
    placement.bottom = line.y + text_height;
  } else {
    float natural = line.max_font_size * kOneLinePitch;  // the pitch the line's font wants
    if (natural / text_height < kLeastPitchRatio) {
      natural = kLeastPitchRatio * text_height;
    } else if (text_height < natural) {
      natural = text_height;
    }
    const float growth = natural - line.height;
    const float room_above = line.y - above_limit;
    const float room_below = next_top - line.Bottom();
    const float above_share = assembly.powerpoint_output ? kSlideGrowthDivisor : kGrowthAboveDivisor;
    const float below_share = assembly.powerpoint_output ? kSlideGrowthDivisor : kGrowthBelowDivisor;
    const CTextWord* first = FirstWord(line);
    if (first && first->font.family == kSymbolFamily) {
      // Symbol glyphs have no natural pitch to speak of: keep the height.
      paragraph.line_spacing_rule = LINE_SPACING_EXACT;
      paragraph.line_spacing_value = CutToPointStep(line.height);
      placement.bottom = line.y + paragraph.line_spacing_value;
    } else if (growth < 0) {
      set_multiple(line.height / text_height);
    } else if (growth / above_share < room_above && growth / below_share < room_below) {
      line.y -= growth / above_share;
      set_multiple(natural / text_height);
    } else {
      const float band = next_top - above_limit;
      if (natural < band) {
        line.y = above_limit + natural < line.Bottom() ? line.Bottom() - natural : above_limit;
        set_multiple(natural / text_height);
      } else {
        line.y = above_limit;
        set_multiple(band / text_height);
      }
    }
  }

  if (position != list.begin()) SetSpaceBefore(paragraph, list, position, above_limit);
  paragraph.text_box = line.Rect();
  paragraph.left_indent = line.x - frame.left;
  placement.widest_end = frame.right;
  if (line.Right() > frame.right) line.width = frame.right - line.x;
  paragraph.right_indent = 0;
  placement.top = line.y;
  return placement;
}

ParagraphPlacement LayoutLines(CTextLine& paragraph, const std::vector<CTextLine*>& lines,
                               ElementList& list, ElementList::iterator position,
                               const ParagraphFrame& frame, const ParagraphAssembly& assembly) {
  const size_t n = lines.size();
  CTextLine& first = *lines.front();
  CTextLine& second = *lines[1];
  CTextLine& last = *lines.back();
  CTextLine& before_last = *lines[n - 2];

  std::vector<float> heights(n);  // text height of each line
  float height_sum = 0;
  // The largest pitch a line's font wants, as a multiple of its text height.
  float widest_ratio = 0;
  float least_x = frame.right;
  for (size_t i = 0; i < n; ++i) {
    heights[i] = GetLineTextHeight(*lines[i], assembly.measure);
    lines[i]->text_height = heights[i];
    height_sum += heights[i];
    const float ratio =
        std::max(kLeastPitchRatio, lines[i]->max_font_size * kParagraphPitch / heights[i]);
    widest_ratio = i == 0 ? ratio : std::max(widest_ratio, ratio);
    least_x = std::min(least_x, lines[i]->x);
  }

  const float above_limit = frame.previous_bottom;
  float next_top = frame.next_top;
  if (frame.page_height > 0 && next_top > frame.page_height - 1) next_top = frame.page_height - 1;
  float span = last.Bottom() - first.y;

  // Grow the first line upwards and the last downwards towards the pitch
  // the lines' fonts want, within the room above and below.
  float grow_above = 0;
  float grow_below = 0;
  const float room_below = next_top - last.Bottom();
  if (widest_ratio > span / height_sum) {
    const float half = (height_sum * widest_ratio - span) / 2;
    if (half > first.y - above_limit) {
      grow_above = first.y - above_limit;
      grow_below = height_sum * widest_ratio - span - grow_above;
      if (room_below < grow_below) grow_below = room_below;
    } else {
      grow_above = half;
      grow_below = half > room_below ? room_below : half;
    }
  } else {
    // Share the first and last gaps between the lines around them.
    const float first_share =
        (second.y - first.Bottom()) * first.height / (first.height + second.height);
    const float last_share = (last.y - before_last.Bottom()) * last.height /
                             (last.height + before_last.height);
    grow_above = first_share;
    if (first.height < heights[0]) {
      if (!assembly.powerpoint_output) {
        grow_above = std::min(grow_above, (heights[0] - first.height) * kFirstLineGrowthShare);
      }
    } else {
      grow_above = 0;
    }
    grow_above = std::min(grow_above, first.y - above_limit);
    grow_below = last_share + first_share - grow_above;
    if (grow_below > room_below) grow_below = room_below;
  }
  first.y -= grow_above;
  first.height += grow_above;
  last.height += grow_below;
  span = last.Bottom() - first.y;

  ParagraphPlacement placement;
  if (span - height_sum > 0 && span - height_sum < kSinglePerLine * static_cast<float>(n)) {
    SetSingle(paragraph);
    placement.bottom = first.y + height_sum;
  } else {
    const float factor = CutToLineStep(span / height_sum);
    paragraph.line_spacing_rule = LINE_SPACING_MULTIPLE;
    paragraph.line_spacing_value = kSingleSpacingValue * factor;
    float pitch_sum = 0;
    for (float height : heights) pitch_sum += factor * height;
    placement.bottom = first.y + pitch_sum;
  }

  if (position != list.begin()) SetSpaceBefore(paragraph, list, position, above_limit);

  // Every line but the last ends with the blank that joins it to the next.
  float left_indent = least_x - frame.left;
  float widest_end = -std::numeric_limits<float>::max();
  for (size_t i = 0; i < n; ++i) {
    CTextLine& line = *lines[i];
    float extra = 0;
    if (i + 1 < n) {
      CTextWord* last_word = LastWord(line);
      if (last_word && !IsCjkChar(LastChar(last_word)) &&
          !IsCjkChar(FirstChar(FirstWord(*lines[i + 1])))) {
        GetWordSpaceExtent(*last_word, assembly.measure, &extra, nullptr);
      }
    }
    const float end = std::min(line.Right() + extra, frame.right);
    widest_end = std::max(widest_end, end);
    line.width = end - line.x;
  }
  const float first_indent = first.x - second.x;
  paragraph.first_line_indent = first_indent;
  if (first_indent < 0) left_indent -= first_indent;  // a hanging first line
  paragraph.left_indent = left_indent;
  paragraph.right_indent = frame.right - widest_end;
  paragraph.text_box = {least_x, first.y, widest_end - least_x, last.Bottom() - first.y};
  placement.widest_end = widest_end;
  placement.top = first.y;
  return placement;
}

}  // namespace

ParagraphPlacement LayoutParagraph(CTextLine& paragraph, ElementList& list,
                                   ElementList::iterator position, const ParagraphFrame& frame,
                                   const ParagraphAssembly& assembly) {
  std::vector<CTextLine*> lines;
  for (ElementPtr& child : paragraph.children) {
    if (CTextLine* line = AsLine(child.get())) lines.push_back(line);
  }
  if (lines.empty()) {
    // Nothing to lay out: the paragraph takes no room.
    return {paragraph.y, frame.right, frame.previous_bottom};
  }
  if (lines.size() == 1) {
    CTextLine& only = *lines.front();
    if (only.kind == TEXT_ITEM_TABLE) {
      return LayoutTableParagraph(paragraph, only, list, position, frame, assembly);
    }
    return LayoutOneLine(paragraph, only, list, position, frame, assembly);
  }
  return LayoutLines(paragraph, lines, list, position, frame, assembly);
}

float SetSpaceBefore(CTextLine& paragraph, ElementList& list, ElementList::iterator position,
                     float previous_bottom) {
  if (paragraph.children.empty()) return 0;
  CTextBase& first = *paragraph.children.front();
  const float gap = first.y - previous_bottom;
  if (gap > kSpaceBeforeLimit || first.kind == TEXT_ITEM_TABLE) {
    if (gap > kTableGapMinimum) return InsertSpacerParagraphs(list, position, gap);
    return gap;
  }
  if (gap < 0) {
    // Overlapping the paragraph above: move down rather than overlap.
    const float shift = -gap;
    paragraph.y += shift;
    first.y += shift;
    paragraph.height -= shift;
    first.height -= shift;
    return 0;
  }
  paragraph.space_before = CutToPointStep(gap);
  return gap - paragraph.space_before;
}

float InsertSpacerParagraphs(ElementList& list, ElementList::iterator position, float band) {
  if (position == list.end() || !*position) return band;
  band = std::min(band, kTallestBand);
  while (band >= kSpacerSplitFrom) {
    list.insert(position, MakeSpacer(**position, kSpacerHeight));
    band -= kSpacerHeight;
  }
  const float last = CutToPointStep(band);
  list.insert(position, MakeSpacer(**position, last));
  return band - last;
}

}  // namespace rezirezu::paragraphs
