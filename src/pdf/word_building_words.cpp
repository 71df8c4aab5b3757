/*
 * Edits page-model words during word building and decides which words and lines belong together. A
 * word keeps its text and char_boxes side by side, one box per UTF-16 unit, and every function
 * here reads only the first min(text, boxes) units. RemoveDuplicatedChars walks the page's blocks,
 * then their columns, then their lines, and hands each line to RemoveCharsDuplicatedInLine. That
 * function first rules out whole words by their extents, then compares character by character,
 * removing with RemoveWordChar and rebuilding the word's rectangle. Both gap tests measure a blank
 * in the earlier word's font and fail when no measure procedure is set.
 */
#include "pdf/word_building_words.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/utf.h"
#include "model/rect_helpers.h"

namespace rezirezu::pdf {

using namespace rezirezu::base;

namespace {

using nsPDFData::CTextLine;
using nsPDFData::CTextPage;
using nsPDFData::CTextWord;
using nsPDFData::FloatRect;

// Two boxes of the same character overlapping by more than this share of
// the smaller box, both ways, are one character drawn twice.
constexpr float kDuplicateOverlap = 0.7f;
// Words of a line: the gap stays below this many blanks, heights within
// this ratio.
constexpr float kWordGapBlanks = 2.0f;
// Example: heights 10 and 18.1 fail the test, because 18.1 > 1.8 × 10 = 18.
constexpr float kWordHeightRatio = 1.8f;
// Lines joined across a pen jump: gap below this many blanks, heights within
// this ratio, the two overlapping by this share of the lower height.
constexpr float kLineGapBlanks = 1.5f;
constexpr float kLineHeightRatio = 1.3f;
constexpr float kLineBandOverlap = 0.8f;

const std::u16string kBlank = u" ";

// Compares whole characters, so a surrogate pair never matches a lone unit that only equals its
// first half.
bool SameChar(const std::u16string& a, size_t i, const std::u16string& b, size_t j) {
  const size_t length = CharLength(a, i);
  return length == CharLength(b, j) && a.compare(i, length, b, j, length) == 0;
}

// The blank's width in the word's font, or false when it cannot be measured.
bool MeasureBlank(const CTextWord& word, const nsPDFData::MeasureTextProc& measure,
                  float* width) {
  // An unset procedure makes both gap tests answer false, so the words or lines stay apart.
  if (!measure) return false;
  float height = 0;
  return measure(kBlank, word.font.family, word.font.size, word.font.bold != 0,
                 word.font.italic != 0, width, &height);
}

const CTextWord* FirstWord(const CTextLine& line) {
  // The cast gives null for an element that is not a CTextWord, which callers treat as no word.
  return line.words.empty() ? nullptr : dynamic_cast<const CTextWord*>(line.words.front().get());
}

const CTextWord* LastWord(const CTextLine& line) {
  return line.words.empty() ? nullptr : dynamic_cast<const CTextWord*>(line.words.back().get());
}

// The extent of a word's character boxes, for the test that rules out a
// whole pair of words before their characters are compared pair by pair.
struct CharBoxBounds {
  float left = 0, top = 0, right = 0, bottom = 0;
  // Every box is finite with a size of zero or more: only then does a
  // duplicate need the two extents to overlap.
  bool sound = true;
};

CharBoxBounds BoundCharBoxes(const CTextWord& word) {
  CharBoxBounds bounds;
  const size_t n = std::min(word.text.size(), word.char_boxes.size());
  for (size_t k = 0; k < n; ++k) {
    const FloatRect& box = word.char_boxes[k];
    // Written as a negation so that a NaN, which fails every comparison, also marks the bounds
    // unsound.
    if (!(box.width >= 0 && box.height >= 0 && std::isfinite(box.x) && std::isfinite(box.y) &&
          std::isfinite(box.x + box.width) && std::isfinite(box.y + box.height))) {
      bounds.sound = false;
      return bounds;
    }
    // The first box seeds the extents, because the zero defaults would otherwise pull in the
    // origin. A word with no boxes keeps zero extents, which overlap nothing.
    if (k == 0) {
      bounds = {box.x, box.y, box.x + box.width, box.y + box.height, true};
      continue;
    }
    bounds.left = std::min(bounds.left, box.x);
    bounds.top = std::min(bounds.top, box.y);
    bounds.right = std::max(bounds.right, box.x + box.width);
    bounds.bottom = std::max(bounds.bottom, box.y + box.height);
  }
  return bounds;
}

// False only when no box of one can cover a box of the other by the share a
// duplicate needs: with sizes of zero or more that share is a positive
// overlap both ways, which the extents must then have too.
bool MayOverlap(const CharBoxBounds& a, const CharBoxBounds& b) {
  // When the extents cannot be trusted, nothing is ruled out and the characters are compared one
  // by one.
  if (!a.sound || !b.sound) return true;
  return std::min(a.right, b.right) > std::max(a.left, b.left) &&
         std::min(a.bottom, b.bottom) > std::max(a.top, b.top);
}

}  // namespace

FloatRect BoundWordList(const CTextLine& line) {
  FloatRect bounds = nsPDFData::kEmptyBounds;
  bool first = true;
  for (const auto& word : line.words) {
    // The first word replaces the empty bounds instead of being united with them.
    bounds = first ? word->Rect() : nsPDFData::UnionRects(word->Rect(), bounds);
    first = false;
  }
  return bounds;
}

size_t CharLength(const std::u16string& text, size_t index) {
  // A high surrogate at the end of the text, or one not followed by a low surrogate, counts as one
  // unit.
  if (index + 1 < text.size() && base::IsHighSurrogate(text[index]) &&
      base::IsLowSurrogate(text[index + 1])) {
    return 2;
  }
  return 1;
}

void RemoveWordChar(CTextWord& word, size_t index) {
  if (index >= word.text.size()) return;
  const size_t length = CharLength(word.text, index);
  word.text.erase(index, length);
  // Example: with 5 text units, 3 boxes and index 3, no box is erased, because only boxes that
  // exist are removed.
  const size_t boxes = std::min(word.char_boxes.size(), index + length);
  if (index < boxes) {
    word.char_boxes.erase(word.char_boxes.begin() + static_cast<std::ptrdiff_t>(index),
                          word.char_boxes.begin() + static_cast<std::ptrdiff_t>(boxes));
  }
}

void RecomputeWordRect(CTextWord& word) {
  const size_t n = std::min(word.text.size(), word.char_boxes.size());
  for (size_t k = 0; k < n; ++k) {
    // The first box sets the rectangle and each later box widens it. With no characters the
    // rectangle is left as it was.
    word.SetRect(k == 0 ? word.char_boxes[0] : nsPDFData::UnionRects(word.char_boxes[k], word.Rect()));
  }
}

bool RemoveCharsDuplicatedInLine(CTextWord& word, const CTextLine& line) {
  bool removed_any = false;
  CharBoxBounds word_bounds = BoundCharBoxes(word);
  for (const auto& element : line.words) {
    const auto* other = dynamic_cast<const CTextWord*>(element.get());
    // Skips the word itself and words without boxes, which have nothing to compare.
    if (other == nullptr || other == &word || other->char_boxes.empty()) continue;
    if (!MayOverlap(word_bounds, BoundCharBoxes(*other))) continue;
    bool removed_here = false;
    for (size_t i = 0; i < other->text.size() && i < other->char_boxes.size();
         i += CharLength(other->text, i)) {
      const FloatRect& a = other->char_boxes[i];
      size_t j = 0;
      // After a removal j stays put, because the following character has moved into place j.
      while (j < word.text.size() && j < word.char_boxes.size()) {
        const FloatRect& b = word.char_boxes[j];
        const FloatRect overlap = nsPDFData::IntersectRects(b, a);
        if (SameChar(other->text, i, word.text, j) &&
            overlap.width > kDuplicateOverlap * std::min(a.width, b.width) &&
            overlap.height > kDuplicateOverlap * std::min(a.height, b.height)) {
          RemoveWordChar(word, j);  // the next character moves into place j
          removed_any = removed_here = true;
          // An emptied word has nothing left to compare.
          if (word.text.empty()) return true;
          continue;
        }
        j += CharLength(word.text, j);
      }
    }
    if (removed_here) {
      // Refreshing the extents lets the next words of the line be ruled out against the shrunken
      // word.
      RecomputeWordRect(word);
      word_bounds = BoundCharBoxes(word);
    }
  }
  return removed_any;
}

bool RemoveDuplicatedChars(CTextWord& word, const CTextPage& page, const CTextLine& current_line) {
  bool removed = false;
  for (const auto& block : page.blocks) {
    // Blocks ending above the word are skipped, and the break relies on the blocks being ordered
    // by y.
    if (word.y > block->y + block->height) continue;
    if (word.y + word.height < block->y) break;
    const FloatRect overlap = nsPDFData::IntersectRects(word.Rect(), block->Rect());
    // Blocks that overlap the word by less than one point in either direction are skipped.
    if (overlap.width < 1 || overlap.height < 1) continue;
    const auto* block_line = dynamic_cast<const CTextLine*>(block.get());
    if (block_line == nullptr) continue;
    for (const auto& column : block_line->children) {
      const auto* column_line = dynamic_cast<const CTextLine*>(column.get());
      if (column_line == nullptr) continue;
      for (const auto& item : column_line->children) {
        const auto* line = dynamic_cast<const CTextLine*>(item.get());
        if (line == nullptr) continue;
        // The call comes before the ||, so it runs even when an earlier line already removed
        // something.
        removed = RemoveCharsDuplicatedInLine(word, *line) || removed;
        if (word.text.empty()) return true;
      }
    }
  }
  // The line being built is always checked last, whatever the block walk found.
  return RemoveCharsDuplicatedInLine(word, current_line) || removed;
}

bool IsNextWordOfLine(const CTextWord& word, const CTextWord& previous,
                      const nsPDFData::MeasureTextProc& measure) {
  const float gap = word.x - (previous.x + previous.width);
  // A negative gap from overlapping words is not refused here. Example: with font size 10 and a
  // 2.5 blank, a gap of 4 joins (4 < 5) and a gap of 6 does not.
  if (gap > previous.font.size) return false;
  if (previous.height > kWordHeightRatio * word.height ||
      word.height > kWordHeightRatio * previous.height) {
    return false;
  }
  float blank = 0;
  if (!MeasureBlank(previous, measure, &blank)) return false;
  return kWordGapBlanks * blank > gap;
}

bool IsLineContinuation(const CTextLine& line, const CTextLine& previous,
                        const nsPDFData::MeasureTextProc& measure) {
  const CTextWord* a = LastWord(previous);
  const CTextWord* b = FirstWord(line);
  if (a == nullptr || b == nullptr) return false;
  const float gap = b->x - (a->x + a->width);
  // A line that starts before the previous one ended is not its continuation.
  if (gap < 0 || gap > a->font.size) return false;
  if (a->height > kLineHeightRatio * b->height || b->height > kLineHeightRatio * a->height) {
    return false;
  }
  const FloatRect band = nsPDFData::IntersectRects(line.Rect(), previous.Rect());
  if (band.height < kLineBandOverlap * std::min(line.height, previous.height)) return false;
  float blank = 0;
  if (!MeasureBlank(*a, measure, &blank)) return false;
  // Example: a blank of 3 allows gaps under 4.5.
  return kLineGapBlanks * blank > gap;
}

void MeasureZeroHeightWord(CTextWord& word, const nsPDFData::MeasureTextProc& measure) {
  if (!measure) return;
  const size_t n = std::min(word.text.size(), word.char_boxes.size());
  for (size_t k = 0; k < n;) {
    const size_t length = CharLength(word.text, k);
    float width = 0;
    float height = 0;
    if (measure(word.text.substr(k, length), word.font.family, word.font.size,
                word.font.bold != 0, word.font.italic != 0, &width, &height)) {
      // Both units of a surrogate pair receive the same measured box.
      for (size_t unit = k; unit < k + length && unit < n; ++unit) {
        word.char_boxes[unit].width = width;
        word.char_boxes[unit].height = height;
      }
    }
    if (k == 0) {
      // The first character sets only the size and keeps the word's position; later characters are
      // united in.
      word.width = word.char_boxes[0].width;
      word.height = word.char_boxes[0].height;
    } else {
      word.SetRect(nsPDFData::UnionRects(word.char_boxes[k], word.Rect()));
    }
    k += length;
  }
}

int RotationAngleOfMatrix(float a, float b, float c, float d) {
  const double sx = std::sqrt(static_cast<double>(a) * a + static_cast<double>(c) * c);
  const double sy = std::sqrt(static_cast<double>(b) * b + static_cast<double>(d) * d);
  if (sx <= 0 || sy <= 0) return 0;
  const double cosine = std::clamp(a / sx, -1.0, 1.0);
  // The sign of b / sy decides the half turn, so t lies in [0, 2π).
  const double t = b / sy >= 0 ? std::acos(cosine) : 2 * std::numbers::pi - std::acos(cosine);
  // Example: a = 0, b = 1, c = −1, d = 0 gives t = π/2 and an angle of 270. The identity gives
  // 360, which the next line turns into 0.
  int angle = static_cast<int>(360 - t / (2 * std::numbers::pi) * 360);
  if (angle > 359) angle -= 360;
  return angle;
}

bool RectCovers(const FloatRect& r, const FloatRect& other) {
  const FloatRect overlap = nsPDFData::IntersectRects(r, other);
  // Example: with r 10 by 10, an overlap of 9.5 by 9.5 covers, but 9 by 10 does not, since 9 is
  // not above 9.
  return overlap.width > 0 && overlap.height > 0 && overlap.width > r.width - 1 &&
         overlap.height > r.height - 1;
}

}  // namespace rezirezu::pdf
