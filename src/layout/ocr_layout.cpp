#include "layout/ocr_layout.h"

#include <algorithm>
#include <iterator>
#include <memory>

#include "layout/block_layout.h"
#include "layout/block_merging.h"
#include "layout/column_overlaps.h"
#include "layout/column_sections.h"
#include "layout/font_sizes.h"
#include "layout/layout_tree.h"
#include "model/rect_helpers.h"

namespace rezirezu::layout {

using namespace nsPDFData;

namespace {

void PlaceTables(CTextPage& page, bool slides) {
  if (slides) {
    MoveTablesToFloating(page);
  } else {
    WrapTablesAsBlocks(page, false);
  }
}

std::unique_ptr<CTextLine> NewColumn(ElementList& items) {
  auto column = std::make_unique<CTextLine>(TEXT_ITEM_COLUMN);
  AppendElements(column->children, items);
  ComputeElementBounds(column.get());
  return column;
}

// Cuts every column that holds a table among other items at each table:
// the items above stay, the table gets a column of its own and the items
// below a further column, in which the cutting goes on.
void CutColumnsAtTables(CTextLine& block) {
  ElementList& columns = block.children;
  for (auto column_it = columns.begin(); column_it != columns.end(); ++column_it) {
    CTextLine& column = *AsContainer(*column_it);
    ElementList& items = column.children;
    auto table_it = std::find_if(items.begin(), items.end(),
                                 [](const ElementPtr& item) { return IsTableItem(item.get()); });
    if (table_it == items.end() || items.size() == 1) continue;
    ElementList below;
    below.splice(below.end(), items, std::next(table_it), items.end());
    if (table_it != items.begin()) {
      ElementList table;
      table.splice(table.end(), items, table_it);
      ComputeElementBounds(&column);
      column_it = columns.insert(std::next(column_it), NewColumn(table));
    } else {
      ComputeElementBounds(&column);
    }
    // column_it is now the table's own column; the loop goes on with the
    // column of the items below it.
    if (!below.empty()) columns.insert(std::next(column_it), NewColumn(below));
  }
}

// The writers place a floating table through a column that holds it.
void WrapFloatingTables(CTextPage& page) {
  for (const auto& item : page.floating_items) {
    if (item->element && IsTableItem(item->element.get())) {
      item->element = WrapInContainer(TEXT_ITEM_COLUMN, std::move(item->element));
    }
  }
}

// True when every gap of longer meets exactly one gap of shorter.
bool GapsCorrespond(const GapList& longer, const GapList& shorter) {
  for (const FloatRect& gap : longer) {
    const auto met = std::count_if(shorter.begin(), shorter.end(), [&](const FloatRect& other) {
      return IntersectRects(gap, other).width > 0;
    });
    if (met != 1) return false;
  }
  return true;
}

}  // namespace

void ArrangeOcrPageBlocks(CTextPage& page, bool slides) {
  if (page.blocks.empty()) {
    if (!page.tables_found.empty()) PlaceTables(page, slides);
    return;
  }
  PlaceTables(page, slides);
  MergeVerticallyOverlappingBlocks(page);
  for (const ElementPtr& block : page.blocks) MergeOverlappingColumns(*AsContainer(block));
  ResolveColumnItemOverlaps(page);
  MergeOcrBands(page);
  SortPageTree(page);
  for (const ElementPtr& block : page.blocks) CutColumnsAtTables(*AsContainer(block));
  WrapFloatingTables(page);
  SortElementsByY(page.blocks);
  UnifyFontSizeRuns(page);
}

void ArrangeOcrFlowPageBlocks(CTextPage& page) {
  if (page.blocks.empty()) {
    if (!page.tables_found.empty()) WrapTablesAsBlocks(page, true);
    return;
  }
  MergeOverlappingTextBlocks(page);
  WrapTablesAsBlocks(page, true);
  MergeVerticallyOverlappingBlocks(page);
  for (const ElementPtr& block : page.blocks) MergeOverlappingColumns(*AsContainer(block));
  ResolveColumnItemOverlaps(page);
  BuildColumnSections(page);
  SortElementsByY(page.blocks);
  // Sorts each block's columns by x and each column's items by y first.
  UnifyFontSizeRuns(page);
}

void MergeOcrBands(CTextPage& page) {
  ElementList& blocks = page.blocks;
  for (const ElementPtr& block : blocks) ComputeColumnGaps(*AsContainer(block), page.width);
  SortElementsByY(blocks);
  if (blocks.empty()) return;
  auto a = blocks.begin();
  auto b = std::next(a);
  while (b != blocks.end()) {
    CTextLine& first = *AsContainer(*a);
    CTextLine& second = *AsContainer(*b);
    const bool second_is_shorter = second.gaps.size() <= first.gaps.size();
    auto shorter_it = second_is_shorter ? b : a;
    auto longer_it = second_is_shorter ? a : b;
    CTextLine& shorter = *AsContainer(*shorter_it);
    CTextLine& longer = *AsContainer(*longer_it);
    if (!GapsCorrespond(longer.gaps, shorter.gaps)) {
      a = b;
      ++b;
      continue;
    }
    for (auto c_it = shorter.children.begin(); c_it != shorter.children.end();) {
      CTextLine& column = *AsContainer(*c_it);
      auto d_it = std::find_if(longer.children.begin(), longer.children.end(),
                               [&](const ElementPtr& d) {
                                 return IntersectRects(d->Rect(), column.Rect()).width > 0;
                               });
      if (d_it != longer.children.end()) {
        AppendElements(AsContainer(*d_it)->children, column.children);
        ++c_it;
      } else {
        // A column that meets none of the other band's columns keeps its
        // text as a column of its own.
        auto next = std::next(c_it);
        longer.children.splice(longer.children.end(), shorter.children, c_it);
        c_it = next;
      }
    }
    blocks.erase(shorter_it);
    ComputeElementBounds(&longer);
    ComputeColumnGaps(longer, page.width);
    a = longer_it;
    b = std::next(a);
  }
}

}  // namespace rezirezu::layout
