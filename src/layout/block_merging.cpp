#include "layout/block_merging.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "layout/epub_layout.h"
#include "layout/layout_tree.h"
#include "layout/source_ranges.h"
#include "model/rect_helpers.h"

namespace rezirezu::layout {

using namespace nsPDFData;

namespace {

// Blocks overlap enough to be compared at all when their vertical overlap
// is above this share of the smaller height.
constexpr double kBlockOverlapShare = 0.8;
// Above this share they stand on the same band (float, as the product is
// compared in single precision).
constexpr float kSameBandShare = 0.95f;
// Horizontal overlap above which first lines are merged or compared.
constexpr double kFirstLineOverlap = 1.0;
constexpr double kFirstLineOverlapEpub = 0.0;
// Initial letters: one block over this many times as tall as the other,
// with a first word of at least kInitialLetterSize points, overlapping the
// other horizontally by at most kInitialLetterOverlap of the narrower.
constexpr double kInitialLetterRatio = 1.8;
constexpr float kInitialLetterSize = 18.0f;
constexpr double kInitialLetterOverlap = 0.7;
// An initial of at most this many characters floats unless the text next
// to it starts with a word of kInitialLetterNextWord characters or more.
constexpr size_t kInitialLetterMaxChars = 3;
constexpr size_t kInitialLetterNextWord = 4;
// Continuations: blocks barely overlapping horizontally (below this share
// of the narrower and below kContinuationOverlap points), the second
// starting less than kContinuationReach points after the first ends.
constexpr double kContinuationOverlapShare = 0.2;
constexpr double kContinuationOverlap = 10.0;
constexpr double kContinuationReach = 20.0;
// A line over this many times as tall as its neighbour is no continuation
// of it but a decoration (an initial letter) and floats.
constexpr double kFloatHeightRatio = 2.5;
// EPUB: blocks overlapping vertically by more than this share of the
// smaller height, one over kAlignRatio times as tall as the other, may be
// the same text with a stretched box.
constexpr double kAlignOverlapShare = 0.9;
constexpr double kAlignRatio = 1.3;

// Words overlapping by more than this share of the narrower are the same
// text drawn twice; an overlap above kSeamOverlap points but not above the
// share is a character drawn at the seam of two fragments.
constexpr double kDuplicateWordShare = 0.1;
constexpr double kSeamOverlap = 1.0;

std::u16string FirstLineText(const CTextLine& line) {
  std::u16string text;
  for (const ElementPtr& word : line.words) text += AsWord(word)->text;
  return text;
}

// What one step of the block walk did to the pair (a, b).
enum class StepResult {
  kNone,              // b becomes the new a
  kDeletedB,          // b is gone; a stays (its source range is recomputed)
  kDeletedBKeepRange, // b is gone; a's largest source id is already set
  kDeletedA,          // a is gone; b becomes the new a
};

class BlockMergeWalk {
 public:
  BlockMergeWalk(CTextPage& page, bool epub) : page_(page), epub_(epub) {}

  void Run() {
    ElementList& blocks = page_.blocks;
    if (blocks.empty()) return;
    SortBlocksBySourceOrder(blocks);
    auto a = blocks.begin();
    a_largest_ = GetColumnSourceRange(*AsContainer(*a)).largest;
    auto b = std::next(a);
    while (b != blocks.end()) {
      switch (Step(*AsContainer(*a), *AsContainer(*b))) {
        case StepResult::kNone:
          a = b;
          a_largest_ = GetColumnSourceRange(*AsContainer(*a)).largest;
          break;
        case StepResult::kDeletedB:
          b = blocks.erase(b);
          a_largest_ = GetColumnSourceRange(*AsContainer(*a)).largest;
          continue;
        case StepResult::kDeletedBKeepRange:
          b = blocks.erase(b);
          continue;
        case StepResult::kDeletedA:
          a = blocks.erase(a);
          a_largest_ = GetColumnSourceRange(*AsContainer(*a)).largest;
          break;
      }
      b = std::next(a);
    }
  }

 private:
  StepResult Step(CTextLine& a, CTextLine& b) {
    const FloatRect overlap = IntersectRects(b.Rect(), a.Rect());
    if (epub_) MaybeAlign(a, b, overlap);
    const float h = std::min(a.height, b.height);
    const float w = std::min(a.width, b.width);
    const bool same_band = overlap.height > static_cast<float>(kSameBandShare * h);
    if (!(overlap.height > kBlockOverlapShare * h)) return StepResult::kNone;

    if (overlap.width > (epub_ ? kFirstLineOverlapEpub : kFirstLineOverlap)) {
      if (MergeBlockFirstLines(a, b, 0)) {
        ComputeElementBounds(&a);
        return StepResult::kDeletedB;
      }
      bool a_in_b = false;
      if (CompareFirstLineTexts(a, b, a_in_b)) {
        return a_in_b ? StepResult::kDeletedA : StepResult::kDeletedB;
      }
    }
    if (!same_band || epub_) {
      if (a.height > kInitialLetterRatio * b.height && b.x > a.x) {
        return InitialLetterOnLeft(a, b, overlap, w);
      }
      if (b.height > kInitialLetterRatio * a.height && b.x > a.x) {
        return TallerSecondBlock(b);
      }
    }
    return Continuation(a, b, overlap, w);
  }

  // EPUB: a heading or line whose box was stretched by its style may be
  // aligned to a same-style neighbour before the pair is judged.
  void MaybeAlign(CTextLine& a, CTextLine& b, const FloatRect& overlap) {
    const float smaller = std::min(a.height, b.height);
    const float taller = std::max(a.height, b.height);
    if (overlap.height > kAlignOverlapShare * smaller && taller > kAlignRatio * smaller) {
      AlignSameStyleBlocks(a, b);
    }
  }

  // a is much taller than b and stands left of it: a large initial letter
  // beside its text.
  StepResult InitialLetterOnLeft(CTextLine& a, CTextLine& b, const FloatRect& overlap,
                                 float w) {
    CTextLine* la = FirstItemOfBlock(&a);
    CTextLine* lb = FirstItemOfBlock(&b);
    CTextWord* wa = FirstWord(la);
    CTextWord* wb = FirstWord(lb);
    if (wa == nullptr || wb == nullptr) return StepResult::kNone;
    if (!(wa->font.size >= kInitialLetterSize && overlap.width <= kInitialLetterOverlap * w)) {
      return StepResult::kNone;
    }
    const bool lone_initial =
        la->words.size() <= 1 &&
        (wa->text.size() <= kInitialLetterMaxChars || wb->text.size() >= kInitialLetterNextWord);
    if (epub_) {
      // EPUB keeps the letter in the text: it joins the line and, when it
      // is a lone initial, takes the line's vertical extent.
      la->words.splice(la->words.end(), lb->words);
      la->SetRect(UnionRects(la->Rect(), lb->Rect()));
      if (lone_initial) {
        la->y = lb->y;
        la->height = lb->height;
      }
      TakeLineRect(a, *la);
      return StepResult::kDeletedB;
    }
    if (lone_initial) {
      FloatFirstItem(a);
      return StepResult::kDeletedA;
    }
    la->words.splice(la->words.end(), lb->words);
    la->SetRect(UnionRects(lb->Rect(), la->Rect()));
    TakeLineRect(a, *la);
    return StepResult::kDeletedB;
  }

  // b is much taller than a and stands right of it: b's first line is a
  // large letter or a one-character decoration and floats.
  StepResult TallerSecondBlock(CTextLine& b) {
    CTextLine* lb = FirstItemOfBlock(&b);
    CTextWord* wb = FirstWord(lb);
    if (wb == nullptr) return StepResult::kNone;
    if (wb->font.size >= kInitialLetterSize || (lb->words.size() == 1 && wb->text.size() <= 1)) {
      FloatFirstItem(b);
      return StepResult::kDeletedB;
    }
    return StepResult::kNone;
  }

  // b continues a on the same band, written right after it.
  StepResult Continuation(CTextLine& a, CTextLine& b, const FloatRect& overlap, float w) {
    const SourceRange b_range = GetColumnSourceRange(b);
    const bool continues =
        overlap.width < kContinuationOverlapShare * w && overlap.width < kContinuationOverlap &&
        b.x > a.x && static_cast<int64_t>(a_largest_) + 1 == b_range.smallest &&
        static_cast<double>(b.x) < static_cast<double>(a.x) + a.width + kContinuationReach;
    if (!continues) return StepResult::kNone;
    CTextLine* la = FirstItemOfBlock(&a);
    CTextLine* lb = FirstItemOfBlock(&b);
    if (la == nullptr || lb == nullptr) return StepResult::kNone;
    if (la->height > kFloatHeightRatio * lb->height) {
      FloatFirstItem(a);
      return StepResult::kDeletedA;
    }
    if (lb->height > kFloatHeightRatio * la->height) {
      FloatFirstItem(b);
      return StepResult::kDeletedB;
    }
    SpliceWordsByPosition(*la, *lb);
    la->SetRect(UnionRects(lb->Rect(), la->Rect()));
    TakeLineRect(a, *la);
    a_largest_ = b_range.largest;
    return StepResult::kDeletedBKeepRange;
  }

  // The block's first column and the block itself take the line's rect.
  static void TakeLineRect(CTextLine& block, const CTextLine& line) {
    FirstColumn(&block)->SetRect(line.Rect());
    block.SetRect(line.Rect());
  }

  // Moves the first item of the block's first column to the floating list;
  // the caller deletes the block with whatever else it holds.
  void FloatFirstItem(CTextLine& block) {
    CTextLine* column = FirstColumn(&block);
    ElementPtr item = std::move(column->children.front());
    column->children.pop_front();
    const FloatRect rect = item->Rect();
    FloatElement(page_, std::move(item), rect);
  }

  CTextPage& page_;
  const bool epub_;
  int32_t a_largest_ = -1;
};

// One word of the two lines during MergeOverlappingLines, with its place
// in its list so that it can be moved without copying.
struct WordEntry {
  ElementList* list;
  ElementList::iterator position;
  CTextWord* word;
};

// What a seam trim changed, so that a refused merge leaves the word as it
// was.
struct TrimUndo {
  CTextWord* word;
  std::u16string text;
  float width;
  std::vector<FloatRect> char_boxes;
  float measured_width;
  float measured_height;
};

// Removes the last character of the word (the one drawn twice at a seam)
// and ends the word at new_right.
void TrimLastChar(CTextWord& word, float new_width, std::vector<TrimUndo>& undo) {
  undo.push_back({&word, word.text, word.width, word.char_boxes, word.measured_width,
                  word.measured_height});
  word.text.pop_back();
  if (word.char_boxes.size() > word.text.size()) word.char_boxes.resize(word.text.size());
  word.width = new_width;
  // The cached extent measured the longer text.
  word.measured_width = 0;
  word.measured_height = 0;
}

void Restore(std::vector<TrimUndo>& undo) {
  for (auto it = undo.rbegin(); it != undo.rend(); ++it) {
    it->word->text = std::move(it->text);
    it->word->width = it->width;
    it->word->char_boxes = std::move(it->char_boxes);
    it->word->measured_width = it->measured_width;
    it->word->measured_height = it->measured_height;
  }
}

bool Contains(const std::u16string& text, const std::u16string& part) {
  return text.find(part) != std::u16string::npos;
}

}  // namespace

void MergeOverlappingTextBlocks(CTextPage& page) { BlockMergeWalk(page, false).Run(); }

void MergeOverlappingTextBlocksForEpub(CTextPage& page) { BlockMergeWalk(page, true).Run(); }

bool CompareFirstLineTexts(const CTextLine& a, const CTextLine& b, bool& a_in_b) {
  const CTextLine* la = FirstItemOfBlock(&a);
  const CTextLine* lb = FirstItemOfBlock(&b);
  if (la == nullptr || lb == nullptr || IsTableItem(la) || IsTableItem(lb)) return false;
  const std::u16string text_a = FirstLineText(*la);
  const std::u16string text_b = FirstLineText(*lb);
  if (Contains(text_a, text_b)) {
    a_in_b = false;
    return true;
  }
  if (Contains(text_b, text_a)) {
    a_in_b = true;
    return true;
  }
  return false;
}

bool MergeOverlappingLines(CTextLine& l1, CTextLine& l2, int32_t id) {
  if (IsTableItem(&l1) || IsTableItem(&l2)) return false;
  const FloatRect overlap = IntersectRects(l2.Rect(), l1.Rect());
  if (overlap.width <= 0) return false;

  // Words that reach into the growing overlap are candidates for doubles;
  // the others are kept as they are.
  std::vector<WordEntry> in;
  std::vector<WordEntry> out;
  FloatRect reach = overlap;
  for (ElementList* list : {&l1.words, &l2.words}) {
    for (auto it = list->begin(); it != list->end(); ++it) {
      CTextWord* word = AsWord(*it);
      if (IntersectRects(word->Rect(), reach).width > 0) {
        in.push_back({list, it, word});
        reach = UnionRects(reach, word->Rect());
      } else {
        out.push_back({list, it, word});
      }
    }
  }

  std::vector<bool> dropped(in.size(), false);
  if (in.size() > 1) {
    std::stable_sort(in.begin(), in.end(), [](const WordEntry& p, const WordEntry& q) {
      return CompareElementsByX(p.word, q.word);
    });
    // Nothing is dropped or marked before the whole walk has agreed to the
    // merge; seam trims are undone when it refuses.
    std::vector<TrimUndo> undo;
    size_t p = 0;
    for (size_t q = 1; q < in.size(); ++q) {
      CTextWord& wp = *in[p].word;
      CTextWord& wq = *in[q].word;
      const FloatRect i = IntersectRects(wp.Rect(), wq.Rect());
      const double doubled = kDuplicateWordShare * std::min(wp.width, wq.width);
      if (i.width > doubled) {
        if (wp.text == wq.text || Contains(wp.text, wq.text)) {
          dropped[q] = true;
          continue;  // p stays and meets the word after q
        }
        if (Contains(wq.text, wp.text)) {
          dropped[p] = true;
        } else {
          Restore(undo);
          return false;
        }
      } else if (i.width > kSeamOverlap && !wp.text.empty() && !wq.text.empty()) {
        if (wq.x > wp.x && wp.text.back() == wq.text.front()) {
          TrimLastChar(wp, wq.x - wp.x, undo);
        } else if (wq.x <= wp.x && wp.text.front() == wq.text.back()) {
          TrimLastChar(wq, wp.x - wq.x, undo);
        }
      }
      p = q;
    }
  }

  // l1 receives the kept words, the others first; dropped words leave
  // their list (deleted when the list owns them).
  ElementList merged;
  for (const WordEntry& entry : out) merged.splice(merged.end(), *entry.list, entry.position);
  for (size_t k = 0; k < in.size(); ++k) {
    if (dropped[k]) {
      if (id < 0) in[k].word->source_line_id = id;
      in[k].list->erase(in[k].position);
    } else {
      merged.splice(merged.end(), *in[k].list, in[k].position);
    }
  }
  l1.words = std::move(merged);
  SortElementsByX(l1.words);
  ComputeElementBounds(&l1);
  return true;
}

bool MergeBlockFirstLines(CTextLine& a, CTextLine& b, int32_t id) {
  CTextLine* la = FirstItemOfBlock(&a);
  CTextLine* lb = FirstItemOfBlock(&b);
  if (la == nullptr || lb == nullptr) return false;
  if (!MergeOverlappingLines(*la, *lb, id)) return false;
  FirstColumn(&a)->SetRect(la->Rect());
  a.SetRect(la->Rect());
  FirstColumn(&b)->SetRect(lb->Rect());
  b.SetRect(lb->Rect());
  return true;
}

}  // namespace rezirezu::layout
