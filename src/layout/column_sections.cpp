#include "layout/column_sections.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <memory>

#include "layout/layout_tree.h"
#include "layout/source_ranges.h"
#include "model/rect_helpers.h"

namespace rezirezu::layout {

using namespace nsPDFData;

namespace {

// The outer gaps reach a little beyond the page on both sides, so that a
// column at the page edge still lies inside its slot.
constexpr float kFirstGapX = -10.0f;
constexpr float kLastGapReach = 100.0f;
// Text columns at most this far apart are one column.
constexpr float kTouchingColumnGap = 1.0f;
// A column of a band lies in a slot of a section block with this allowance
// at the right.
constexpr double kSectionSlotAllowance = 2.0;
// MergeColumnItems: with a single item left, a line overlapping it by more
// than this share of the smaller height joins it.
constexpr double kJoinShare = 0.6;
// While scanning, a line overlapping an item by more than this share is
// placed at that item.
constexpr double kTouchShare = 0.3;
// Depth into a line at which an item whose bottom lies below it comes after
// the line.
constexpr double kInsertDepth = 0.4;

double SlotLeft(const GapList& gaps, size_t slot) {
  return gaps[slot - 1].x + 0.5 * gaps[slot - 1].width;
}
double SlotRight(const GapList& gaps, size_t slot) {
  return gaps[slot].x + 0.5 * gaps[slot].width;
}

// Slot i (1-based) lies between the middles of gaps i - 1 and i.
bool LiesInSlot(const CTextLine& column, const GapList& gaps, size_t slot, double allowance) {
  return column.x > SlotLeft(gaps, slot) &&
         static_cast<double>(column.x) + column.width < SlotRight(gaps, slot) + allowance;
}

// The slot whose range lies nearest to the column's centre.
size_t NearestSlot(const CTextLine& column, const GapList& gaps) {
  const double centre = column.x + 0.5 * column.width;
  size_t best = 1;
  double best_distance = std::numeric_limits<double>::infinity();
  for (size_t slot = 1; slot < gaps.size(); ++slot) {
    const double left = SlotLeft(gaps, slot);
    const double right = SlotRight(gaps, slot);
    const double distance =
        centre < left ? left - centre : (centre > right ? centre - right : 0.0);
    if (distance < best_distance) {
      best = slot;
      best_distance = distance;
    }
  }
  return best;
}

bool FirstItemIsTable(const CTextLine& column) {
  return !column.children.empty() && IsTableItem(column.children.front().get());
}

// Vertical overlap of a line with an item; a table never shares words, so
// its overlap counts as none and it is placed by position only.
double WordOverlap(const CTextLine& a, const CTextLine& item) {
  if (IsTableItem(&a) || IsTableItem(&item)) return -std::numeric_limits<double>::infinity();
  return IntersectRects(a.Rect(), item.Rect()).height;
}

double SmallerHeight(const CTextLine& a, const CTextLine& b) {
  return std::min(a.height, b.height);
}

// Where an item of the source column goes in the target column.
struct Placement {
  CTextLine* join = nullptr;           // move the item's words into this item
  bool grow = false;                   // and unite that item's rect with it
  ElementList::iterator insert_before; // else insert the item here
};

Placement PlaceAtLast(const CTextLine& a, ElementList& items, ElementList::iterator last) {
  CTextLine& h = *AsContainer(*last);
  if (WordOverlap(a, h) > kJoinShare * SmallerHeight(a, h)) return {&h, false, items.end()};
  if (h.y > a.y + a.height) return {nullptr, false, last};
  return {nullptr, false, items.end()};
}

Placement PlaceItem(const CTextLine& a, ElementList& items) {
  auto h_it = items.begin();
  if (std::next(h_it) == items.end()) return PlaceAtLast(a, items, h_it);
  for (auto m_it = std::next(h_it);; h_it = m_it++) {
    if (m_it == items.end()) return PlaceAtLast(a, items, h_it);
    CTextLine& h = *AsContainer(*h_it);
    CTextLine& m = *AsContainer(*m_it);
    const double over_h = WordOverlap(a, h);
    const double over_m = WordOverlap(a, m);
    if (over_h > kTouchShare * SmallerHeight(a, h)) {
      return over_m > over_h ? Placement{&m, true, items.end()}
                             : Placement{&h, true, items.end()};
    }
    if (over_m > kTouchShare * SmallerHeight(a, m)) {
      if (over_m > kJoinShare * SmallerHeight(a, m)) return {&m, true, items.end()};
      continue;
    }
    const double depth = a.y + kInsertDepth * a.height;
    if (h.Bottom() > depth) return {nullptr, false, h_it};
    if (m.Bottom() > depth) return {nullptr, false, m_it};
  }
}

GapPairs MatchGaps(const GapList& section, const GapList& block) {
  GapPairs pairs;
  auto meets = [&](size_t i, size_t j) {
    return IntersectRects(block[j], section[i]).width > 0;
  };
  if (section.size() >= block.size()) {
    for (size_t i = 0; i < section.size(); ++i)
      for (size_t j = 0; j < block.size(); ++j)
        if (meets(i, j)) pairs.emplace_back(i, j);
  } else {
    for (size_t j = 0; j < block.size(); ++j)
      for (size_t i = 0; i < section.size(); ++i)
        if (meets(i, j)) pairs.emplace_back(i, j);
  }
  return pairs;
}

// A run of consecutive blocks (in y order) being gathered into a section.
struct Section {
  ElementList::iterator first;
  ElementList::iterator last;
  std::vector<CTextLine*> blocks;
  GapList gaps;
  SourceRange range;
};

class SectionWalk {
 public:
  explicit SectionWalk(CTextPage& page) : blocks_(page.blocks) {}

  void Run() {
    auto a = blocks_.begin();
    if (a == blocks_.end()) return;
    Open(a);
    auto b = std::next(a);
    while (b != blocks_.end()) {
      CTextLine& candidate = *AsContainer(*b);
      if (BlockHasTable(*section_.blocks.front())) {
        // A table block stays as it is and is no section's anchor.
        Open(b);
        ++b;
        continue;
      }
      if (BlockHasTable(candidate)) {
        Close();
        auto after = std::next(b);
        if (after == blocks_.end()) return;
        Open(after);
        b = std::next(after);
        continue;
      }
      if (!TryJoin(b, candidate)) {
        Close();
        Open(b);
      }
      ++b;
    }
    Close();
  }

 private:
  void Open(ElementList::iterator block) {
    CTextLine& anchor = *AsContainer(*block);
    section_.first = section_.last = block;
    section_.blocks = {&anchor};
    section_.gaps = anchor.gaps;
    section_.range = GetColumnSourceRange(anchor);
  }

  bool TryJoin(ElementList::iterator position, CTextLine& candidate) {
    const GapPairs pairs = MatchGaps(section_.gaps, candidate.gaps);
    const size_t matched = pairs.size();
    const size_t larger = std::max(section_.gaps.size(), candidate.gaps.size());
    const SourceRange candidate_range = GetColumnSourceRange(candidate);
    GapList joined;
    if (matched == larger && matched > 2) {
      // Two or more columns whose gutters all meet: the band joins when its
      // text is written within the section's text, or continues it column
      // by column.
      joined = IntersectMatchedGaps(section_.gaps, candidate.gaps, pairs);
      const bool interleaved = candidate_range.smallest < section_.range.largest &&
                               candidate_range.largest > section_.range.smallest;
      if (!interleaved && !CheckColumnOrder(matched, section_.blocks, joined, candidate)) {
        return false;
      }
    } else if (matched == 2 && section_.gaps.size() == 2 && candidate.gaps.size() == 2) {
      // One column each, with meeting margins.
      joined = IntersectMatchedGaps(section_.gaps, candidate.gaps, pairs);
    } else {
      return false;
    }
    section_.last = position;
    section_.blocks.push_back(&candidate);
    section_.gaps = std::move(joined);
    section_.range.smallest = std::min(section_.range.smallest, candidate_range.smallest);
    section_.range.largest = std::max(section_.range.largest, candidate_range.largest);
    return true;
  }

  void Close() {
    CTextLine& anchor = *section_.blocks.front();
    if (BlockHasTable(anchor)) return;
    if (section_.blocks.size() == 1) {
      MergeBlockColumns(anchor);
    } else {
      BuildSectionBlock(blocks_, section_.first, std::next(section_.last), section_.gaps);
    }
  }

  ElementList& blocks_;
  Section section_;
};

}  // namespace

void BuildColumnSections(CTextPage& page) {
  for (const ElementPtr& block : page.blocks) ComputeColumnGaps(*AsContainer(block), page.width);
  SortElementsByY(page.blocks);
  SectionWalk(page).Run();
}

void ComputeColumnGaps(CTextLine& block, float page_width) {
  ElementList& columns = block.children;
  if (columns.empty()) return;
  block.gaps.clear();
  SortElementsByX(columns);
  auto c = columns.begin();
  block.gaps.push_back({kFirstGapX, 0, AsContainer(*c)->x - kFirstGapX, 0});
  for (auto d = std::next(c); d != columns.end();) {
    CTextLine& left = *AsContainer(*c);
    CTextLine& right = *AsContainer(*d);
    const float left_edge = left.x + left.width;
    const float gap = right.x - left_edge;
    if (gap <= kTouchingColumnGap && !FirstItemIsTable(left) && !FirstItemIsTable(right)) {
      MergeColumnItems(right, left);
      d = columns.erase(d);
    } else {
      block.gaps.push_back({left_edge, 0, std::max(gap, 0.0f), 0});
      c = d;
      ++d;
    }
  }
  CTextLine& last = *AsContainer(*c);
  const float edge = last.x + last.width;
  block.gaps.push_back({edge, 0, std::max(page_width - edge + kLastGapReach, 0.0f), 0});
}

bool BlockHasTable(const CTextLine& block) {
  for (const ElementPtr& column : block.children) {
    for (const ElementPtr& item : AsContainer(column)->children) {
      if (IsTableItem(item.get())) return true;
    }
  }
  return false;
}

FloatRect MergeColumnItems(CTextLine& source, CTextLine& target) {
  ElementList& items = target.children;
  if (source.children.empty()) return target.Rect();
  if (items.empty()) {
    // Nothing to merge into: the target simply takes the items, so that the
    // source's text survives the deletion of the source.
    AppendElements(items, source.children);
    return ComputeElementBounds(&target);
  }
  SortElementsByY(source.children);
  SortElementsByY(items);
  for (auto a_it = source.children.begin(); a_it != source.children.end();) {
    CTextLine& a = *AsContainer(*a_it);
    const Placement place = PlaceItem(a, items);
    if (place.join != nullptr) {
      // The emptied item stays behind in the source.
      place.join->words.splice(place.join->words.end(), a.words);
      if (place.grow) place.join->SetRect(UnionRects(place.join->Rect(), a.Rect()));
      ++a_it;
    } else {
      auto next = std::next(a_it);
      items.splice(place.insert_before, source.children, a_it);
      a_it = next;
    }
  }
  return ComputeElementBounds(&target);
}

void MergeColumnList(std::vector<CTextLine*> columns, CTextLine& target) {
  if (columns.empty()) return;
  std::stable_sort(columns.begin(), columns.end(), [](const CTextLine* a, const CTextLine* b) {
    return CompareElementsByX(a, b);
  });
  if (columns.front() != &target) AppendElements(target.children, columns.front()->children);
  for (size_t k = 1; k < columns.size(); ++k) {
    if (columns[k] == &target) continue;
    if (!target.children.empty()) {
      MergeColumnItems(*columns[k], target);
    } else {
      AppendElements(target.children, columns[k]->children);
    }
  }
}

ElementList::iterator BuildSectionBlock(ElementList& blocks, ElementList::iterator first,
                                        ElementList::iterator end, const GapList& gaps) {
  if (gaps.size() < 2) return first;
  const size_t slot_count = gaps.size() - 1;
  auto section = std::make_unique<CTextLine>(TEXT_ITEM_BLOCK);
  std::vector<CTextLine*> slot_columns;
  for (size_t k = 0; k < slot_count; ++k) {
    auto column = std::make_unique<CTextLine>(TEXT_ITEM_COLUMN);
    slot_columns.push_back(column.get());
    section->children.push_back(std::move(column));
  }
  for (auto it = first; it != end;) {
    CTextLine& block = *AsContainer(*it);
    std::vector<CTextLine*> unplaced;
    for (const ElementPtr& column : block.children) unplaced.push_back(AsContainer(column));
    for (size_t slot = 1; slot <= slot_count; ++slot) {
      std::vector<CTextLine*> in_slot;
      for (CTextLine*& column : unplaced) {
        if (column != nullptr && LiesInSlot(*column, gaps, slot, kSectionSlotAllowance)) {
          in_slot.push_back(column);
          column = nullptr;
        }
      }
      MergeColumnList(in_slot, *slot_columns[slot - 1]);
    }
    // A column that fits no slot (gaps matched unevenly) keeps its text in
    // the nearest slot instead of being deleted with its block.
    for (CTextLine* column : unplaced) {
      if (column == nullptr || column->children.empty()) continue;
      MergeColumnList({column}, *slot_columns[NearestSlot(*column, gaps) - 1]);
    }
    it = blocks.erase(it);
  }
  ComputeElementBounds(section.get());
  return blocks.insert(end, std::move(section));
}

void MergeBlockColumns(CTextLine& block) {
  ElementList& columns = block.children;
  if (columns.size() < 2) return;
  CTextLine* receiver = nullptr;
  size_t with_items = 0;
  for (const ElementPtr& element : columns) {
    const CTextLine& column = *AsContainer(element);
    if (column.children.size() >= 2 || FirstItemIsTable(column)) return;
    if (column.children.empty()) continue;  // holds nothing to rejoin
    if (receiver == nullptr) receiver = AsContainer(element);
    ++with_items;
  }
  if (with_items < 2) return;
  CTextLine& line = *AsContainer(receiver->children.front());
  for (auto it = columns.begin(); it != columns.end();) {
    CTextLine& column = *AsContainer(*it);
    if (&column == receiver || column.children.empty()) {
      ++it;
      continue;
    }
    CTextLine& item = *AsContainer(column.children.front());
    line.words.splice(line.words.end(), item.words);
    line.SetRect(UnionRects(line.Rect(), item.Rect()));
    receiver->SetRect(UnionRects(receiver->Rect(), column.Rect()));
    it = columns.erase(it);
  }
}

GapList IntersectMatchedGaps(const GapList& section_gaps, const GapList& block_gaps,
                             const GapPairs& pairs) {
  GapList result;
  result.reserve(pairs.size());
  for (const auto& [i, j] : pairs) result.push_back(IntersectRects(block_gaps[j], section_gaps[i]));
  return result;
}

bool CheckColumnOrder(size_t slot_count, const std::vector<CTextLine*>& section_blocks,
                      const GapList& gaps, const CTextLine& candidate) {
  if (slot_count <= 1 || gaps.size() < slot_count) return false;
  bool compared = false;
  for (size_t slot = 1; slot < slot_count; ++slot) {
    int32_t section_largest = -1;
    for (const CTextLine* block : section_blocks) {
      for (const ElementPtr& column : block->children) {
        if (!LiesInSlot(*AsContainer(column), gaps, slot, 0)) continue;
        section_largest = std::max(section_largest, GetItemSourceRange(*AsContainer(column)).largest);
      }
    }
    if (section_largest < 0) continue;
    int32_t candidate_smallest = SourceRange{}.smallest;
    bool found = false;
    for (const ElementPtr& column : candidate.children) {
      if (!LiesInSlot(*AsContainer(column), gaps, slot, 0)) continue;
      const SourceRange range = GetItemSourceRange(*AsContainer(column));
      if (range.Empty()) continue;
      candidate_smallest = std::min(candidate_smallest, range.smallest);
      found = true;
    }
    if (!found) continue;
    compared = true;
    if (static_cast<int64_t>(section_largest) + 1 != candidate_smallest) return false;
  }
  return compared;
}

}  // namespace rezirezu::layout
