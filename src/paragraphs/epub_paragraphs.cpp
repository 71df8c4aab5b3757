#include "paragraphs/epub_paragraphs.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "model/rect_helpers.h"
#include "paragraphs/paragraph_grouping_words.h"

namespace rezirezu::paragraphs {

using namespace nsPDFData;

namespace {

constexpr char16_t kMiddleDot = 0x00B7;
// More than 6 repeats after the first leader character make a run of 8.
constexpr int kLeaderRepeats = 6;
// A line of one word shorter than 4 characters (a page number, a bullet)
// never starts a paragraph run.
constexpr size_t kShortWordLength = 4;
// Font sizes further apart than this never join.
constexpr float kSizeTolerance = 0.6f;
// A lone word may start this far from the line above, or for East Asian
// text up to 2.5 character widths to the right (a first-line indent).
constexpr float kLoneWordOffset = 4.0f;
constexpr float kCjkIndentChars = 2.5f;
// Successive gaps are irregular when one is under 60% of the other and
// over 6 points, or more than four times the other.
constexpr float kGapShare = 0.6f;
constexpr float kGapFloor = 6.0f;
constexpr float kGapRatio = 4.0f;
// A line ending this far before the column's right edge ends its paragraph.
constexpr float kShortLineMargin = 60.0f;

bool IsLeaderChar(char16_t c) { return c == u'-' || c == u'.' || c == u'_' || c == kMiddleDot; }

// The words of a line that can take part: a text line with at least one
// word. Anything else (a table, an empty line) never joins a paragraph.
std::vector<CTextWord*> JoinableWords(const CTextLine* line) {
  if (!line || line->kind != TEXT_ITEM_LINE) return {};
  return LineWords(*line);
}

// Gap between a line's last word and the word before it.
float LastGap(const std::vector<CTextWord*>& words) {
  if (words.size() < 2) return 0;
  return words.back()->x - words[words.size() - 2]->Right();
}

bool IsShort(const std::vector<CTextWord*>& words) {
  return words.size() < 2 && (words.empty() || words.front()->text.size() < kShortWordLength);
}

bool SizesDiffer(const CTextWord& a, const CTextWord& b) {
  return std::fabs(a.font.size - b.font.size) > kSizeTolerance;
}

// Page links compare by their target page, other links by their target
// text; both are what the word's link target holds.
bool TargetsDiffer(const CTextWord& a, const CTextWord& b) {
  return a.link_target != b.link_target;
}

float Gap(const CTextLine& above, const CTextLine& below) {
  return std::fabs(below.y - above.Bottom());
}

// Ends of two successive lines: would the second line's first word have
// fitted at the end of the first? When it would, the line break was
// deliberate.
bool NextWordWouldFit(const CTextLine& line, const std::vector<CTextWord*>& words,
                      const CTextWord& next_first, float reach) {
  return line.Right() + LastGap(words) + next_first.width < reach;
}

}  // namespace

bool HasLeaderRun(const CTextLine& line) {
  char16_t previous = u'.';
  int repeats = 0;
  for (CTextWord* word : LineWords(line)) {
    for (char16_t c : word->text) {
      if (!IsLeaderChar(c)) {
        repeats = 0;
      } else if (c == previous) {
        if (++repeats > kLeaderRepeats) return true;
      } else {
        previous = c;
        repeats = 0;
      }
    }
  }
  return false;
}

bool EpubThreeLinesFlow(const CTextLine* second, const CTextLine& first, const CTextLine* third,
                        bool& may_pair) {
  may_pair = true;
  if (!second || !third) return false;
  const std::vector<CTextWord*> w1 = JoinableWords(&first);
  const std::vector<CTextWord*> w2 = JoinableWords(second);
  const std::vector<CTextWord*> w3 = JoinableWords(third);
  if (w1.empty() || w2.empty() || w3.empty()) return false;
  if (IsShort(w1) || IsShort(w2)) return false;

  const float reach = std::max({first.Right(), second->Right(), third->Right()});
  if (NextWordWouldFit(first, w1, *w2.front(), reach)) return false;
  if (SizesDiffer(*w1.back(), *w2.front())) return false;
  if (w1.back()->link_kind != w2.front()->link_kind || TargetsDiffer(*w1.back(), *w2.front())) {
    return false;
  }
  if (reach > second->Right() + LastGap(w2) + w3.front()->width) return false;
  if (SizesDiffer(*w2.back(), *w3.front())) return false;

  if (w3.size() > 1) {
    if (w3[1]->x < second->x) return false;
  } else if (std::fabs(third->x - second->x) > kLoneWordOffset) {
    const CTextWord& lone = *w3.front();
    const bool cjk_indent = IsCjkChar(FirstChar(&lone)) &&
                            third->x - second->x <= kCjkIndentChars * CharBox(lone, 0).width;
    if (!cjk_indent) return false;
  }
  if (TargetsDiffer(*w2.back(), *w3.front())) return false;

  const float above = Gap(first, *second);
  const float below = Gap(*second, *third);
  if (below < above) {
    if ((below < kGapShare * above && below > kGapFloor) || above / below > kGapRatio) {
      may_pair = false;
      return false;
    }
  } else if ((above < kGapShare * below && above > kGapFloor) || below / above > kGapRatio) {
    return false;
  }
  return !HasLeaderRun(first) && !HasLeaderRun(*second) && !HasLeaderRun(*third);
}

bool EpubLineContinues(const CTextLine& second, const CTextLine& first, const CTextLine& third) {
  const std::vector<CTextWord*> w1 = JoinableWords(&first);
  const std::vector<CTextWord*> w2 = JoinableWords(&second);
  const std::vector<CTextWord*> w3 = JoinableWords(&third);
  if (w1.empty() || w2.empty() || w3.empty()) return false;
  if (IsShort(w1)) return false;

  const float reach = std::max({first.Right(), second.Right(), third.Right()});
  if (NextWordWouldFit(second, w2, *w3.front(), reach)) return false;
  if (SizesDiffer(*w2.back(), *w3.front())) return false;
  if (TargetsDiffer(*w2.back(), *w3.front())) return false;
  if (w3.size() > 1 && w3[1]->x < second.x) return false;

  const float above = Gap(first, second);
  const float below = Gap(second, third);
  float ratio = 0;
  if (below < above) {
    if (below < kGapShare * above && below > kGapFloor) return false;
    ratio = above / below;
  } else {
    if (above < kGapShare * below && above > kGapFloor) return false;
    ratio = below / above;
  }
  if (ratio > kGapRatio) return false;
  return !HasLeaderRun(second);
}

bool EpubTwoLinesFlow(const CTextLine& first, const CTextLine& second, float column_right) {
  const std::vector<CTextWord*> w1 = JoinableWords(&first);
  const std::vector<CTextWord*> w2 = JoinableWords(&second);
  if (w1.empty() || w2.empty()) return false;
  if (IsShort(w1)) return false;
  if (second.Right() > first.Right() + LastGap(w1) + w2.front()->width) return false;
  if (SizesDiffer(*w1.back(), *w2.front())) return false;
  if (TargetsDiffer(*w1.back(), *w2.front())) return false;
  if (column_right > first.Right() + kShortLineMargin) return false;
  return !HasLeaderRun(first) && !HasLeaderRun(second);
}

void AssembleEpubParagraphs(CTextPage& page) {
  for (ElementPtr& block_entry : page.blocks) {
    CTextLine* block = AsLine(block_entry.get());
    if (!block || block->kind != TEXT_ITEM_BLOCK) continue;
    for (ElementPtr& column_entry : block->children) {
      CTextLine* column = AsLine(column_entry.get());
      if (!column || column->kind != TEXT_ITEM_COLUMN) continue;
      const float column_right = column->Right();

      std::vector<ElementPtr> items;
      for (ElementPtr& child : column->children) items.push_back(std::move(child));
      column->children.clear();
      const size_t n = items.size();
      auto line_at = [&](size_t i) -> CTextLine* {
        return i < n ? AsLine(items[i].get()) : nullptr;
      };
      auto emit = [&](size_t from, size_t to) {  // lines [from, to)
        auto paragraph = std::make_unique<CTextLine>(TEXT_ITEM_PARAGRAPH);
        for (size_t k = from; k < to; ++k) paragraph->children.push_back(std::move(items[k]));
        ComputeElementBounds(paragraph.get());
        column->children.push_back(std::move(paragraph));
      };

      size_t i = 0;
      while (i < n) {
        CTextLine* line = line_at(i);
        bool may_pair = true;
        if (line && EpubThreeLinesFlow(line_at(i + 1), *line, line_at(i + 2), may_pair)) {
          size_t j = i + 3;
          while (j < n && line_at(j) &&
                 EpubLineContinues(*line_at(j - 1), *line_at(j - 2), *line_at(j))) {
            ++j;
          }
          emit(i, j);
          i = j;
        } else if (i + 1 < n) {
          const bool pair = line && line_at(i + 1) && may_pair &&
                            EpubTwoLinesFlow(*line, *line_at(i + 1), column_right);
          const size_t end = pair ? i + 2 : i + 1;
          emit(i, end);
          i = end;
        } else {
          emit(i, i + 1);
          i += 1;
        }
      }
    }
  }
}

}  // namespace rezirezu::paragraphs
