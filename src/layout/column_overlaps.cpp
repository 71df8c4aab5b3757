#include "layout/column_overlaps.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "fonts/word_extents.h"
#include "layout/block_merging.h"
#include "layout/layout_tree.h"
#include "model/rect_helpers.h"

namespace rezirezu::layout {

using namespace nsPDFData;
using namespace rezirezu::fonts;

namespace {

// A table overlapping a neighbouring item by more than this share of the
// smaller height is drawn over text and cannot stay in the flow.
constexpr double kTableOverlapShare = 0.2;
// Two lines overlapping by more than this share are one line drawn twice
// (or a decoration over a line).
constexpr double kLineOverlapShare = 0.8;
// Of two heavily overlapping lines, one over this many times as tall as the
// other is a decoration and floats.
constexpr double kFloatHeightRatio = 2.5;
// EPUB: lines overlapping horizontally by more than this share of the
// narrower are tried as doubles; up to kEpubJoinShare they are one line.
constexpr double kEpubDuplicateShare = 0.5;
constexpr double kEpubJoinShare = 0.8;

// Moves the item at position to the floating list with its own rect and
// returns the position after it.
ElementList::iterator FloatItem(CTextPage& page, ElementList& items,
                                ElementList::iterator position) {
  const FloatRect rect = (*position)->Rect();
  FloatElement(page, std::move(*position), rect);
  return items.erase(position);
}

void OverlapPass(CTextPage& page, CTextLine& column) {
  ElementList& items = column.children;
  SortElementsByY(items);
  if (items.empty()) return;
  auto p = items.begin();
  auto q = std::next(p);
  while (q != items.end()) {
    CTextLine& first = *AsContainer(*p);
    CTextLine& second = *AsContainer(*q);
    const float v = IntersectRects(second.Rect(), first.Rect()).height;
    const float h = std::min(first.height, second.height);
    const bool first_is_table = IsTableItem(&first);
    const bool second_is_table = IsTableItem(&second);
    if (v > kTableOverlapShare * h && (first_is_table || second_is_table)) {
      if (first_is_table) {
        FloatItem(page, items, p);
        p = q;
        q = std::next(q);
      } else {
        q = FloatItem(page, items, q);
      }
      ComputeElementBounds(&column);
      continue;
    }
    if (v > kLineOverlapShare * h && !first_is_table && !second_is_table) {
      const bool second_taller = second.height >= first.height;
      const float taller = second_taller ? second.height : first.height;
      const float shorter = second_taller ? first.height : second.height;
      if (taller > kFloatHeightRatio * shorter) {
        if (second_taller) {
          q = FloatItem(page, items, q);
        } else {
          FloatItem(page, items, p);
          p = q;
          q = std::next(q);
        }
        ComputeElementBounds(&column);
        continue;
      }
      SpliceWordsByPosition(first, second);
      first.SetRect(UnionRects(second.Rect(), first.Rect()));
      q = items.erase(q);
      continue;
    }
    p = q;
    ++q;
  }
}

std::vector<CTextLine*> ItemsInOrder(CTextLine& column) {
  SortElementsByY(column.children);
  std::vector<CTextLine*> items;
  for (const ElementPtr& item : column.children) items.push_back(AsContainer(item));
  return items;
}

// Runs of items that touch or overlap, each closed at a gap, before a
// table, or at the end of the column. A run that begins right under a
// table touching it starts at the table's bottom edge, so that its lines
// are moved clear of the table.
void RestackPass(CTextLine& column, const MeasureTextProc& measure) {
  const std::vector<CTextLine*> items = ItemsInOrder(column);
  std::vector<CTextLine*> run;
  bool open = false;
  float top = 0;
  auto close = [&](CTextLine* last) {
    if (!open) return;
    run.push_back(last);
    const float bottom = last->Bottom();
    // A run under a table whose lines end above the table's bottom has no
    // room to be spread into; it keeps its place.
    if (bottom > top) RestackOverlapRun(run, top, bottom, measure);
    open = false;
    run.clear();
  };
  for (size_t k = 0; k + 1 < items.size(); ++k) {
    CTextLine* p = items[k];
    CTextLine* q = items[k + 1];
    const float v = IntersectRects(q->Rect(), p->Rect()).height;
    if (v < 0 || IsTableItem(q)) {
      close(p);
    } else if (IsTableItem(p)) {
      open = true;
      top = p->Bottom();
    } else {
      if (!open) {
        open = true;
        top = p->y;
      }
      run.push_back(p);
    }
  }
  if (!items.empty()) close(items.back());
}

void EpubOverlapPass(CTextLine& column) {
  ElementList& items = column.children;
  SortElementsByY(items);
  if (items.empty()) return;
  auto p = items.begin();
  auto q = std::next(p);
  while (q != items.end()) {
    CTextLine& first = *AsContainer(*p);
    CTextLine& second = *AsContainer(*q);
    if (!IsTableItem(&first) && !IsTableItem(&second)) {
      const FloatRect overlap = IntersectRects(second.Rect(), first.Rect());
      const float h = std::min(first.height, second.height);
      const float w = std::min(first.width, second.width);
      if (overlap.height > kTableOverlapShare * h && overlap.height > kLineOverlapShare * h) {
        if (overlap.width > kEpubDuplicateShare * w && MergeOverlappingLines(first, second, 0)) {
          q = items.erase(q);
          continue;
        }
        if (overlap.width <= kEpubJoinShare * w) {
          SpliceWordsByPosition(first, second);
          first.SetRect(UnionRects(second.Rect(), first.Rect()));
          q = items.erase(q);
          continue;
        }
      }
    }
    p = q;
    ++q;
  }
}

// Every touching neighbour joins the run; only a gap closes it.
void EpubRestackPass(CTextLine& column, const MeasureTextProc& measure) {
  const std::vector<CTextLine*> items = ItemsInOrder(column);
  std::vector<CTextLine*> run;
  for (size_t k = 0; k < items.size(); ++k) {
    run.push_back(items[k]);
    const bool last = k + 1 == items.size();
    if (last || IntersectRects(items[k + 1]->Rect(), items[k]->Rect()).height < 0) {
      if (run.size() > 1) RestackOverlapRun(run, run.front()->y, run.back()->Bottom(), measure);
      run.clear();
    }
  }
}

template <class OverlapStep, class RestackStep>
void ForEachBlock(CTextPage& page, OverlapStep overlap, RestackStep restack) {
  for (const ElementPtr& block_element : page.blocks) {
    CTextLine* block = AsContainer(block_element);
    for (const ElementPtr& column : block->children) overlap(*AsContainer(column));
    for (const ElementPtr& column : block->children) restack(*AsContainer(column));
    ComputeElementBounds(block);
  }
}

}  // namespace

void ResolveColumnItemOverlaps(CTextPage& page) {
  ForEachBlock(
      page, [&](CTextLine& column) { OverlapPass(page, column); },
      [&](CTextLine& column) { RestackPass(column, page.measure); });
}

void ResolveColumnItemOverlapsForEpub(CTextPage& page) {
  ForEachBlock(
      page, [&](CTextLine& column) { EpubOverlapPass(column); },
      [&](CTextLine& column) { EpubRestackPass(column, page.measure); });
}

void RestackOverlapRun(const std::vector<CTextLine*>& run, float top, float bottom,
                       const MeasureTextProc& measure) {
  if (run.empty()) return;
  float start = top < 0 ? 0.0f : top;
  std::vector<float> measured;
  measured.reserve(run.size());
  float sum = 0;
  for (CTextLine* item : run) {
    measured.push_back(GetLineTextHeight(*item, measure));
    sum += measured.back();
  }
  // Wordless items measure -1 and empty words 0: without a positive total
  // there is nothing to share the span out by. A span that is not above 0
  // (items above the page top) would give negative heights.
  if (!(sum > 0) || !std::isfinite(sum) || !(bottom - start > 0)) return;
  for (size_t k = 0; k < run.size(); ++k) run[k]->text_height = measured[k];

  float scale = (bottom - start) / sum;
  CTextLine& first = *run.front();
  CTextLine& last = *run.back();
  if (scale > 1 && first.height > measured.front()) {
    // Keep the first line's text where it stands at the bottom of its box.
    start = first.Bottom() - scale * measured.front();
    scale = (bottom - start) / sum;
  }
  if (scale <= 1 && last.height > measured.back()) {
    scale = (last.y + measured.back() - start) / sum;
  }

  float position = start;
  for (size_t k = 0; k < run.size(); ++k) {
    CTextLine& item = *run[k];
    const float old_y = item.y;
    const float height = scale * measured[k];
    const float next = position + height;
    item.y = position;
    item.height = height;
    float word_scale = scale;
    if (scale > 1) {
      item.height = measured[k];
      word_scale = 1;
    }
    // Words move down by the distance from the item's old top to the next
    // position, then rest on the item's bottom: each word ends inside its
    // item, bottom-aligned, whatever way the item moved.
    const float shift = next - old_y;
    const float item_bottom = item.Bottom();
    for (const ElementPtr& element : item.words) {
      CTextWord& word = *AsWord(element);
      float word_width = 0;
      float word_height = 0;
      GetWordExtent(word, measure, &word_width, &word_height);
      word.y += shift;
      word.height = word_height * word_scale;
      if (word.y + word.height > item_bottom) word.y = item_bottom - word.height;
    }
    position = next;
  }
}

}  // namespace rezirezu::layout
