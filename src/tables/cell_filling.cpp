#include "tables/cell_filling.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "layout/block_merging.h"
#include "layout/layout_tree.h"
#include "layout/source_ranges.h"
#include "model/rect_helpers.h"
#include "model/text_word.h"
#include "tables/area_text.h"
#include "tables/table_detection_snapshots.h"

namespace rezirezu::tables {

using namespace nsPDFData;
using namespace rezirezu::layout;

namespace {

// A block belongs to a cell when more than this share of its height lies in
// the cell, and more than this share of its width.
constexpr float kCellHeightShare = 0.5f;
constexpr float kCellWidthShare = 0.1f;
// Two blocks of a cell are drawn on one band when they overlap vertically
// by more than this share of the lower one's height.
constexpr float kSameBandShare = 0.8f;
// Blocks continuing each other on one line: a horizontal overlap below this
// share of the narrower block and below kContinuationOverlap points.
constexpr float kContinuationShare = 0.2f;
constexpr float kContinuationOverlap = 10.0f;
// Blocks of one visual row of a cell overlap vertically by at least this
// share of the smaller height.
constexpr float kVisualRowShare = 0.4f;
// Source line id of a word dropped as a duplicate.
constexpr int32_t kDroppedWordId = -2;

float WordCentre(const CTextBase& word) { return word.x + 0.5f * word.width; }

// The first column of a block snapshot, or null.
CTextLine* FirstColumnOf(CTextLine& block) {
  return block.children.empty() ? nullptr : AsLineElement(block.children.front());
}

// Whether any word of the column's lines is centred at or left of the edge,
// and whether all of them are.
void CentresAgainstEdge(const CTextLine& column, float edge, bool& any_left, bool& all_left) {
  any_left = false;
  all_left = true;
  for (const ElementPtr& item : column.children) {
    const CTextLine* line = AsLineElement(item);
    if (!line) continue;
    for (const ElementPtr& word : line->words) {
      if (WordCentre(*word) <= edge) {
        any_left = true;
      } else {
        all_left = false;
      }
    }
  }
}

// Moves the leading words of each line of the block's first column that are
// centred at or left of the edge into a new block; returns it, or null when
// no word moved. Emptied lines (and an emptied column) leave the source.
std::unique_ptr<CTextLineCopy> SplitBlockAtEdge(CTextLine& block, float edge) {
  CTextLine* column = FirstColumnOf(block);
  auto piece = NewSnapshot(TEXT_ITEM_BLOCK, block.source_line_id);
  auto piece_column = NewSnapshot(TEXT_ITEM_COLUMN, column->source_line_id);
  for (auto it = column->children.begin(); it != column->children.end();) {
    CTextLine* line = AsLineElement(*it);
    if (!line) {
      ++it;
      continue;
    }
    auto piece_line = NewSnapshot(TEXT_ITEM_LINE, line->source_line_id);
    while (!line->words.empty() && WordCentre(*line->words.front()) <= edge) {
      piece_line->words.splice(piece_line->words.end(), line->words, line->words.begin());
    }
    if (!piece_line->words.empty()) {
      ComputeElementBounds(piece_line.get());
      piece_column->children.push_back(ElementPtr(std::move(piece_line)));
    }
    if (line->words.empty() && line->kind == TEXT_ITEM_LINE) {
      it = column->children.erase(it);
    } else {
      if (!line->words.empty()) ComputeElementBounds(line);
      ++it;
    }
  }
  if (column->children.empty()) block.children.pop_front();
  if (piece_column->children.empty()) return nullptr;
  ComputeElementBounds(piece_column.get());
  piece->children.push_back(ElementPtr(std::move(piece_column)));
  ComputeElementBounds(piece.get());
  return piece;
}

// The first line of the block's first column when it is a text line.
CTextLine* FirstTextLine(CTextLine& block) {
  CTextLine* line = FirstItemOfBlock(&block);
  return line != nullptr && line->kind == TEXT_ITEM_LINE ? line : nullptr;
}

// Splices the words of c's first line into p's (one line drawn as two
// blocks); p, its first column and its first line take the union of the
// two first lines.
bool JoinContinuation(CTextLine& p, CTextLine& c) {
  CTextLine* lp = FirstTextLine(p);
  CTextLine* lc = FirstTextLine(c);
  if (lp == nullptr || lc == nullptr) return false;
  const FloatRect joined = UnionRects(lc->Rect(), lp->Rect());
  SpliceWordsByPosition(*lp, *lc);
  lp->SetRect(joined);
  FirstColumnOf(p)->SetRect(joined);
  p.SetRect(joined);
  return true;
}

void MarkWordsDropped(CTextLine& container) {
  for (ElementPtr& word : container.words) {
    if (auto* w = dynamic_cast<CTextWord*>(word.get())) w->source_line_id = kDroppedWordId;
  }
  for (ElementPtr& child : container.children) {
    if (CTextLine* line = AsLineElement(child)) MarkWordsDropped(*line);
  }
}

}  // namespace

FloatRect CellRect(const CLogicTable& table, const CLogicCell& cell) {
  const float left = table.column_bounds[cell.first_column - 1];
  const float right = table.column_bounds[cell.last_column];
  const float top = table.row_bounds[cell.first_row - 1];
  const float bottom = table.row_bounds[cell.last_row];
  return {left, top, right - left, bottom - top};
}

void FillTableCells(CLogicTable& table, ElementList& lines, const CMarkedArea& area,
                    const std::vector<CPathObject*>& rectangle_candidates, const FillMap* map) {
  SortElementsByY(lines);
  for (const auto& cell : table.cells) {
    ElementList cell_blocks;
    CollectCellBlocks(table, *cell, lines, cell_blocks);
    if (!cell_blocks.empty()) {
      MergeCellBlocks(cell_blocks);
      BuildCellContent(*cell, cell_blocks);
    }
    StyleTableCell(table, *cell, area, rectangle_candidates, map);
  }
  table.bottom_border_thickness = area.bottom_border ? area.bottom_border->rule_rect.height : 0;
}

void CollectCellBlocks(const CLogicTable& table, const CLogicCell& cell, ElementList& lines,
                       ElementList& cell_blocks) {
  const FloatRect rect = CellRect(table, cell);
  const float cell_bottom = rect.y + rect.height;
  const float cell_right = rect.x + rect.width;
  for (auto it = lines.begin(); it != lines.end();) {
    CTextLine* block = AsLineElement(*it);
    if (block == nullptr || block->Bottom() < rect.y) {
      ++it;
      continue;
    }
    if (block->y > cell_bottom) break;
    const FloatRect overlap = IntersectRects(block->Rect(), rect);
    CTextLine* column = FirstColumnOf(*block);
    bool any_left = false;
    bool all_left = false;
    if (column != nullptr) CentresAgainstEdge(*column, cell_right, any_left, all_left);
    const bool taken = overlap.height > kCellHeightShare * block->height &&
                       overlap.width > kCellWidthShare * block->width &&
                       block->children.size() < 2 && any_left;
    if (!taken) {
      ++it;
      continue;
    }
    if (!all_left) {
      if (auto piece = SplitBlockAtEdge(*block, cell_right)) {
        cell_blocks.push_back(ElementPtr(std::move(piece)));
        if (block->children.empty()) {
          it = lines.erase(it);
        } else {
          ComputeElementBounds(block);
          ++it;
        }
        continue;
      }
    }
    auto next = std::next(it);
    cell_blocks.splice(cell_blocks.end(), lines, it);
    it = next;
  }
}

void MergeCellBlocks(ElementList& cell_blocks) {
  SortBlocksBySourceOrder(cell_blocks);
  if (cell_blocks.size() < 2) return;
  auto previous = cell_blocks.begin();
  auto current = std::next(previous);
  while (current != cell_blocks.end()) {
    CTextLine& p = *AsContainer(*previous);
    CTextLine& c = *AsContainer(*current);
    const FloatRect overlap = IntersectRects(c.Rect(), p.Rect());
    const float smaller_height = std::min(p.height, c.height);
    const float smaller_width = std::min(p.width, c.width);
    if (overlap.height > kSameBandShare * smaller_height) {
      if (overlap.width > 0) {
        if (MergeBlockFirstLines(p, c, kDroppedWordId)) {
          DiscardCellBlock(std::move(*current));
          current = cell_blocks.erase(current);
          ComputeElementBounds(&p);
          continue;
        }
        // One text drawn inside the other: the contained copy goes, and of
        // two equal texts the later one, as in the page's own block merging.
        // Dropping the containing block instead would lose the text only it
        // holds.
        bool p_in_c = false;
        if (CompareFirstLineTexts(p, c, p_in_c)) {
          if (p_in_c) {
            DiscardCellBlock(std::move(*previous));
            cell_blocks.erase(previous);
            previous = current;
            ++current;
          } else {
            DiscardCellBlock(std::move(*current));
            current = cell_blocks.erase(current);
          }
          continue;
        }
      } else if (overlap.width < kContinuationShare * smaller_width &&
                 overlap.width < kContinuationOverlap && c.x > p.x &&
                 GetColumnSourceRange(c).smallest == GetColumnSourceRange(p).largest + 1 &&
                 JoinContinuation(p, c)) {
        DiscardCellBlock(std::move(*current));
        current = cell_blocks.erase(current);
        continue;
      }
    }
    previous = current;
    ++current;
  }
}

void DiscardCellBlock(ElementPtr block) {
  if (CTextLine* container = AsLineElement(block)) MarkWordsDropped(*container);
  // The snapshot only borrows the page's words: deleting it leaves them to
  // the page, which removes the marked ones.
}

void BuildCellContent(CLogicCell& cell, ElementList& cell_blocks) {
  SortElementsByY(cell_blocks);
  ElementPtr content;
  std::vector<ElementPtr> group;

  auto close_group = [&]() {
    if (group.empty()) return;
    std::stable_sort(group.begin(), group.end(), [](const ElementPtr& a, const ElementPtr& b) {
      return CompareElementsByX(a.get(), b.get());
    });
    CTextLine& leftmost = *AsContainer(group.front());
    if (leftmost.children.empty()) {
      group.clear();
      return;
    }
    ElementPtr column = std::move(leftmost.children.front());
    leftmost.children.pop_front();
    CTextLine* column_line = AsLineElement(column);
    CTextLine* first_line =
        column_line != nullptr && !column_line->children.empty()
            ? AsLineElement(column_line->children.front())
            : nullptr;
    if (!content) {
      content = std::move(column);
    } else if (column_line != nullptr) {
      AsContainer(content)->children.splice(AsContainer(content)->children.end(),
                                            column_line->children);
    }
    // The rest of the visual row joins the row's first line, left to right.
    if (first_line != nullptr && first_line->kind == TEXT_ITEM_LINE) {
      for (auto it = std::next(group.begin()); it != group.end(); ++it) {
        CTextLine* line = FirstTextLine(*AsContainer(*it));
        if (line != nullptr) first_line->words.splice(first_line->words.end(), line->words);
      }
      ComputeElementBounds(first_line);
    }
    group.clear();
  };

  for (ElementPtr& block : cell_blocks) {
    bool joins = !group.empty();
    for (const ElementPtr& member : group) {
      const float smaller = std::min(member->height, block->height);
      if (IntersectRects(block->Rect(), member->Rect()).height < kVisualRowShare * smaller) {
        joins = false;
        break;
      }
    }
    if (!joins) close_group();
    group.push_back(std::move(block));
  }
  close_group();
  cell_blocks.clear();

  auto* column = dynamic_cast<CTextLineCopy*>(content.get());
  if (column == nullptr) return;
  bool has_lines = false;
  for (ElementPtr& item : column->children) {
    if (CTextLine* line = AsLineElement(item)) {
      MarkLineWordsTaken(*line);
      has_lines = has_lines || !line->words.empty();
    }
  }
  if (!has_lines) return;
  ComputeElementBounds(column);
  // From here on the cell's content deletes these words; the page only
  // unlinks them (their id is -1).
  column->owns_words = true;
  cell.content = std::move(content);
}

}  // namespace rezirezu::tables
