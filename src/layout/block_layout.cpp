/*
 * Arranges a page's block tree in a fixed order. Overlapping text blocks are merged first, then
 * the tables found are placed, in the flow or floating. Blocks that overlap vertically and columns
 * that overlap horizontally are merged, column overlaps and sections are resolved, and a final
 * sort prunes what is empty. ArrangeWithPlacement fixes that order; the public entry points differ
 * only in how tables are placed. Tables are placed before the vertical merge so that their blocks
 * take part in it.
 */
#include "layout/block_layout.h"

#include <functional>
#include <iterator>

#include "layout/block_merging.h"
#include "layout/column_overlaps.h"
#include "layout/column_sections.h"
#include "layout/font_sizes.h"
#include "layout/layout_tree.h"
#include "layout/source_ranges.h"
#include "model/logic_table.h"
#include "model/marked_area.h"
#include "model/rect_helpers.h"

namespace rezirezu::layout {

using namespace nsPDFData;

namespace {

// Blocks whose vertical overlap is above this many points share a band.
constexpr float kBlockMergeOverlap = 1.0f;

// Takes the table out of every area of the tables-found list (an area that
// holds none is passed over) and empties the list.
template <class Place>
void TakeTablesFound(CTextPage& page, Place place) {
  // Only the table is moved out, leaving area->table null, so an area seen again is passed over.
  for (CMarkedArea* area : page.tables_found) {
    if (area == nullptr || !area->table) continue;
    std::unique_ptr<CLogicTable> table = std::move(area->table);
    // Tables sort after all text in source order.
    table->source_line_id = kTableSourceLineId;
    place(std::move(table));
  }
  page.tables_found.clear();
}

using TablePlacement = std::function<void(CTextPage&)>;

void ArrangeWithPlacement(CTextPage& page, const TablePlacement& place_tables) {
  // A page with no text blocks still gets its tables placed, but none of the merging, sorting or
  // pruning runs on it.
  if (page.blocks.empty()) {
    if (!page.tables_found.empty()) place_tables(page);
    return;
  }
  MergeOverlappingTextBlocks(page);
  place_tables(page);
  MergeVerticallyOverlappingBlocks(page);
  for (const ElementPtr& block : page.blocks) MergeOverlappingColumns(*AsContainer(block));
  ResolveColumnItemOverlaps(page);
  BuildColumnSections(page);
  OrderAndPrunePage(page);
}

}  // namespace

void ArrangePageBlocks(CTextPage& page) {
  ArrangeWithPlacement(page, [](CTextPage& p) { WrapTablesAsBlocks(p, false); });
}

void ArrangePageBlocksForSheets(CTextPage& page, bool slides) {
  if (slides) {
    ArrangeWithPlacement(page, [](CTextPage& p) { MoveTablesToFloating(p); });
  } else {
    ArrangePageBlocks(page);
  }
}

void WrapTablesAsBlocks(CTextPage& page, bool unify_font_sizes) {
  TakeTablesFound(page, [&](std::unique_ptr<CLogicTable> table) {
    if (unify_font_sizes) UnifyTableFontSizes(*table);
    std::unique_ptr<CTextLine> column = WrapInContainer(TEXT_ITEM_COLUMN, std::move(table));
    page.blocks.push_back(WrapInContainer(TEXT_ITEM_BLOCK, std::move(column)));
  });
}

void MoveTablesToFloating(CTextPage& page) {
  TakeTablesFound(page, [&](std::unique_ptr<CLogicTable> table) {
    // A zero rectangle: the consumers read the table's own.
    FloatElement(page, std::move(table), FloatRect{});
  });
}

void MergeVerticallyOverlappingBlocks(CTextPage& page) {
  ElementList& blocks = page.blocks;
  SortElementsByY(blocks);
  if (blocks.empty()) return;
  auto a = blocks.begin();
  auto b = std::next(a);
  while (b != blocks.end()) {
    CTextLine& first = *AsContainer(*a);
    CTextLine& second = *AsContainer(*b);
    // Worked example: a block spanning y 100..120 and the next one spanning 119.5..140 overlap by
    // 0.5 and stay apart, while a next one spanning 118..140 overlaps by 2 and merges.
    if (!(IntersectRects(second.Rect(), first.Rect()).height > kBlockMergeOverlap)) {
      a = b;
      ++b;
      continue;
    }
    if (IsTableItem(FirstItemOfBlock(&first))) {
      // A table block keeps its place after the text it overlaps.
      AppendElements(second.children, first.children);
      second.SetRect(UnionRects(second.Rect(), first.Rect()));
      // erase returns the iterator to the grown second block, so that block is compared with the
      // one after it.
      a = blocks.erase(a);
      b = std::next(a);
    } else {
      AppendElements(first.children, second.children);
      first.SetRect(UnionRects(second.Rect(), first.Rect()));
      // a stays on the grown block, so it is tested against the following one too; the list is not
      // re-sorted after its rectangle grows.
      b = blocks.erase(b);
    }
  }
}

void MergeOverlappingColumns(CTextLine& block) {
  ElementList& columns = block.children;
  SortElementsByX(columns);
  if (columns.empty()) return;
  auto a = columns.begin();
  auto b = std::next(a);
  while (b != columns.end()) {
    CTextLine& first = *AsContainer(*a);
    CTextLine& second = *AsContainer(*b);
    // Any horizontal overlap, however small, merges the two columns.
    if (IntersectRects(second.Rect(), first.Rect()).width > 0) {
      AppendElements(first.children, second.children);
      first.SetRect(UnionRects(second.Rect(), first.Rect()));
      b = columns.erase(b);
    } else {
      a = b;
      ++b;
    }
  }
}

void SortPageTree(CTextPage& page) {
  SortElementsByY(page.blocks);
  for (const ElementPtr& block : page.blocks) {
    SortElementsByX(AsContainer(block)->children);
    for (const ElementPtr& column : AsContainer(block)->children) {
      SortElementsByY(AsContainer(column)->children);
    }
  }
}

void OrderAndPrunePage(CTextPage& page) {
  SortPageTree(page);
  for (auto block_it = page.blocks.begin(); block_it != page.blocks.end();) {
    ElementList& columns = AsContainer(*block_it)->children;
    bool first_column = true;
    for (auto column_it = columns.begin(); column_it != columns.end();) {
      ElementList& items = AsContainer(*column_it)->children;
      for (auto item_it = items.begin(); item_it != items.end();) {
        CTextLine* item = AsContainer(*item_it);
        if (IsTableItem(item)) {
          // Only the first column of each block in x order, after SortPageTree, keeps its tables
          // in the flow.
          if (first_column) {
            ++item_it;
            continue;
          }
          // The flow writers cannot place a table beside other columns.
          const FloatRect rect = item->Rect();
          FloatElement(page, std::move(*item_it), rect);
          item_it = items.erase(item_it);
        } else if (item->words.empty()) {
          // A column still counts as the first one even when all of its items are pruned.
          item_it = items.erase(item_it);
        } else {
          ++item_it;
        }
      }
      first_column = false;
      // A column emptied by pruning or by floating its tables is removed, and a block whose
      // columns all go is removed as well.
      column_it = items.empty() ? columns.erase(column_it) : std::next(column_it);
    }
    block_it = columns.empty() ? page.blocks.erase(block_it) : std::next(block_it);
  }
}

}  // namespace rezirezu::layout
