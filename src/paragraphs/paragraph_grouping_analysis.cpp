#include "paragraphs/paragraph_grouping_analysis.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "fonts/word_extents.h"
#include "paragraphs/paragraph_grouping_list_marker.h"
#include "paragraphs/paragraph_grouping_words.h"

namespace rezirezu::paragraphs {

using namespace nsPDFData;
using namespace rezirezu::fonts;

namespace {

// Sizes closer than this are one size when asking whether a font was seen
// stretched (sizes come from text matrices and wobble in the last digits).
constexpr float kStretchedSizeTolerance = 0.1f;
// Four blank widths or more between two words is a tab stop, not blanks.
constexpr int32_t kTabBlanks = 4;
// Marker characters collected from the start of a line.
constexpr size_t kMarkerChars = 8;
// The measured natural width runs a little long against the page.
constexpr float kWidthAllowance = 0.2f;
// A line more than 30% longer or shorter than its natural width is set
// stretched (justified, tracked or condensed).
constexpr float kStretchedShare = 0.3f;

float WordWidth(CTextWord& word, const MeasureTextProc& measure) {
  float width = 0;
  GetWordExtent(word, measure, &width, nullptr);
  return width;
}

float BlankWidth(CTextWord& word, const MeasureTextProc& measure) {
  float width = 0;
  GetWordSpaceExtent(word, measure, &width, nullptr);
  return width;
}

}  // namespace

void AddStretchedFont(const CTextWord& word, StretchedFontList& fonts) {
  for (const StretchedFont& font : fonts) {
    if (font.family == word.font.family && font.size == word.font.size) return;
  }
  fonts.push_back({word.font.family, word.font.size});
}

bool IsStretchedFont(const StretchedFontList& fonts, const CTextWord& word) {
  return std::any_of(fonts.begin(), fonts.end(), [&](const StretchedFont& font) {
    return font.family == word.font.family &&
           std::fabs(font.size - word.font.size) < kStretchedSizeTolerance;
  });
}

float AnalyzeLine(const MeasureTextProc& measure, bool& has_tab, CTextLine& line, float origin_x,
                  StretchedFontList& fonts) {
  has_tab = false;
  const std::vector<CTextWord*> words = LineWords(line);
  if (words.empty()) return 0;

  // Width on the page against measured width; one font throughout?
  float page_width = 0;
  float natural_width = 0;
  const CTextWord& reference = *words.front();
  line.uniform_font = true;
  for (CTextWord* word : words) {
    page_width += word->width;
    natural_width += WordWidth(*word, measure);
    if (word->font.family != reference.font.family || word->font.size != reference.font.size) {
      line.uniform_font = false;
    }
    line.max_font_size = std::max(line.max_font_size, word->font.size);
  }
  const float ratio = page_width / natural_width;

  // Blanks between words, in blank widths scaled the way the line is.
  float blank_width_sum = 0;
  float blank_gap_sum = 0;
  std::array<char16_t, kMarkerChars> marker{};
  size_t marker_count = 0;
  bool collecting = true;
  for (size_t i = 0; i + 1 < words.size(); ++i) {
    CTextWord& word = *words[i];
    CTextWord& next = *words[i + 1];
    const float gap = next.x - word.Right();
    const float blank = BlankWidth(word, measure);
    const int32_t blanks = CountBlanks(gap / (blank * ratio));
    if (blanks >= kTabBlanks) {
      word.blanks_after = -1;
      word.tab_position = next.x - origin_x;
      has_tab = true;
    } else {
      word.blanks_after = blanks;
      if (blanks > 0) {
        blank_width_sum += static_cast<float>(blanks) * blank;
        blank_gap_sum += gap;
      }
    }
    if (blanks == 0) {
      // Touching (or overlapping) words meet halfway, so neither loses
      // more than half the gap.
      const float half = gap / 2;
      page_width += gap;
      word.width += half;
      next.x -= half;
      next.width += half;
    }
    for (size_t k = 0; collecting && k < word.text.size(); ++k) {
      marker[marker_count++] = word.text[k];
      if (marker_count == kMarkerChars) collecting = false;
    }
    if (word.blanks_after != 0) collecting = false;
  }
  if (words.size() == 1) words.front()->blanks_after = 0;

  line.list_marker = IsListMarker(marker.data(), marker_count);

  const float actual = blank_gap_sum + page_width - kWidthAllowance;
  const float natural = natural_width + blank_width_sum;
  const float departure = actual - natural;
  const bool stretched =
      departure > kStretchedShare * natural || departure < -kStretchedShare * natural;
  line.stretched_spacing = stretched;
  if (stretched && line.uniform_font) AddStretchedFont(reference, fonts);
  return actual / natural;
}

float MeasureLeadingText(const MeasureTextProc& measure, const CTextLine& line) {
  float total = 0;
  std::u16string buffer;
  for (CTextWord* word : LineWords(line)) {
    bool stop = false;
    bool met_cjk = false;
    for (char16_t c : word->text) {
      if (IsCjkChar(c)) {
        met_cjk = true;
        if (buffer.empty()) buffer.push_back(c);
        break;
      }
      buffer.push_back(c);
    }
    stop = met_cjk || word->blanks_after != 0;
    // A word without text adds nothing; measuring an empty run would give
    // the measurer's fallback width instead.
    if (!buffer.empty() && measure) {
      float width = 0;
      float height = 0;
      measure(buffer, word->font.family, word->font.size, word->font.bold != 0,
              word->font.italic != 0, &width, &height);
      total += width;
    }
    buffer.clear();
    if (stop) break;
  }
  return total;
}

}  // namespace rezirezu::paragraphs
