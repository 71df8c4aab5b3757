/*
 * Assembles the paragraphs of one page for a word processor or slide. LayoutBlocks goes down the
 * page's blocks and, within each, its columns: it groups each column's lines into paragraphs, lays
 * them out top to bottom, and turns the gap above each block into spacer paragraphs or space
 * before. SpaceBlockLines then spreads character spacing over every line, using each paragraph's
 * widest_line_end, which is only set during layout. FitPageToReader then runs, and floating items
 * are wrapped afterwards. Table cells are assembled through AssembleTableCells, reached from
 * LayoutParagraph for a table paragraph and from floating tables, and every step shares one
 * StretchedFontList through the assembly.
 */
#include "paragraphs/paragraph_geometry_page.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <vector>

#include "fonts/word_extents.h"
#include "paragraphs/line_spacing.h"
#include "paragraphs/page_fit.h"
#include "paragraphs/paragraph_grouping.h"
#include "paragraphs/paragraph_grouping_words.h"

namespace rezirezu::paragraphs {

using namespace nsPDFData;
using namespace rezirezu::fonts;

namespace {

// A gap of more than 4 points above a block is a blank band of spacers.
constexpr float kBandLimit = 4.0f;
// Lines ending more than 3 points short of their paragraph's widest end
// may run 0.3 point longer; lines within 0.4 point of it must stay 0.3
// point shorter, so that the word processor does not wrap them.
constexpr float kShortLineMargin = 3.0f;
constexpr float kFullLineMargin = 0.4f;
constexpr float kLineEndAdjust = 0.3f;
// Rotations in degrees for which a floating line stands vertically, so its width rather than its
// height is its line extent.
constexpr int32_t kTurnedLeft = 90;
constexpr int32_t kTurnedRight = 270;
constexpr float kSingleTolerance = 0.1f;
constexpr float kSingleSpacingValue = 12.0f;
constexpr float kSlideGrowthDivisor = 2.0f;
// A floating line too tight for its text grows upwards by a quarter of the shortfall, or by half
// on slides.
constexpr float kGrowthDivisor = 4.0f;

// Space between a cell's grid lines and its text. The cell model carries
// none yet, so text starts on the grid lines.
struct CellInsets {
  float top = 0;
  float left = 0;
  float right = 0;
};
CellInsets InsetsOf(const CLogicCell&) { return {}; }

bool IsParagraph(const ElementPtr& element) {
  // Both checks are needed: the kind alone does not prove the element can be used as a CTextLine,
  // and a null element is rejected first.
  return element && element->kind == TEXT_ITEM_PARAGRAPH && AsLine(element.get()) != nullptr;
}

bool IsTextParagraph(const ElementPtr& element) {
  // Excludes the spacer paragraphs that layout inserts, so they are neither laid out nor spaced.
  return IsParagraph(element) && !AsLine(element.get())->spacer;
}

// Worked case with widest_end 200: an end of 195 (below 197) gets +0.3, an end of 199.8 (above
// 199.6) gets -0.3, and an end of 198 gets 0.
float LineEndAdjust(float end, float widest_end) {
  if (end < widest_end - kShortLineMargin) return kLineEndAdjust;
  if (end > widest_end - kFullLineMargin) return -kLineEndAdjust;
  return 0;
}

// Spaces every text line of a paragraph, each against the paragraph's
// widest line end.
void SpaceParagraphLines(CTextLine& paragraph, float origin_x, float adjust_shift,
                         const ParagraphAssembly& assembly) {
  std::vector<CTextLine*> lines;
  for (ElementPtr& child : paragraph.children) {
    // Only plain text lines are spaced; a table child of a paragraph is left alone.
    if (child->kind == TEXT_ITEM_LINE) {
      if (CTextLine* line = AsLine(child.get())) lines.push_back(line);
    }
  }
  for (size_t k = 0; k < lines.size(); ++k) {
    CTextLine& line = *lines[k];
    const bool last = k + 1 == lines.size();
    // The last line has no next line, so next_non_cjk is false for it.
    const bool next_non_cjk = !last && !IsCjkChar(FirstChar(FirstWord(*lines[k + 1])));
    const float end = line.Right();
    // Cells pass an inset-based shift here; page columns pass 0.
    const float adjust = LineEndAdjust(end, paragraph.widest_line_end) - adjust_shift;
    DistributeLineSpacing(end, line, last, assembly.fonts, origin_x, assembly.measure,
                          next_non_cjk, adjust, assembly.word_output);
  }
}

// First pass over one column: group, lay out top to bottom, then settle
// the right indents. Returns the column's right and bottom.
struct ColumnExtent {
  float right = 0;
  float bottom = 0;
};

// limit only bounds the grouping; block_top is in-out and ends as the least top of any paragraph
// in the block.
ColumnExtent LayoutColumn(CTextLine& column, float left, float right, float limit, float next_top,
                          float previous_bottom, float page_height, bool multi_column,
                          bool last_column, float& block_top, const ParagraphAssembly& assembly) {
  // Grouping must come first: layout walks the paragraphs it produces.
  GroupLinesIntoParagraphs(assembly.measure, column, right, limit, assembly.fonts);
  ColumnExtent extent{left, previous_bottom};
  float bottom_above = previous_bottom;
  bool first = true;
  for (auto it = column.children.begin(); it != column.children.end(); ++it) {
    if (!IsTextParagraph(*it)) continue;
    CTextLine& paragraph = *AsLine(it->get());
    const auto next = std::next(it);
    // The last paragraph is bounded by the next block's top, or by the page for the last block.
    const float next_y = next != column.children.end() ? (*next)->y : next_top;
    const ParagraphPlacement placement = LayoutParagraph(
        paragraph, column.children, it, {left, bottom_above, right, next_y, page_height}, assembly);
    block_top = std::min(block_top, placement.top);
    extent.right = std::max(extent.right, placement.widest_end);
    extent.bottom = std::max(extent.bottom, placement.bottom);
    paragraph.widest_line_end = placement.widest_end;
    // Each paragraph's frame starts at the bottom the previous one settled on, not at its original
    // position.
    bottom_above = placement.bottom;

    const FloatRect& box = paragraph.text_box;
    if (first) {
      column.text_box = box;
      first = false;
    } else {
      const float box_left = std::min(column.text_box.x, box.x);
      const float box_right = std::max(column.text_box.Right(), box.Right());
      column.text_box.x = box_left;
      column.text_box.width = box_right - box_left;
      // Assumes paragraph boxes come down the column, so the height runs from the first box's top
      // to the latest box's bottom.
      column.text_box.height = box.y + box.height - column.text_box.y;
    }
  }

  // Right indents count from the column's widest line in a multi-column
  // block, not from the next column's edge.
  const float slack = last_column ? 0 : right - extent.right;
  for (ElementPtr& element : column.children) {
    if (!IsParagraph(element)) continue;
    CTextLine& paragraph = *AsLine(element.get());
    if (multi_column) {
      paragraph.right_indent -= slack;
    } else if (paragraph.right_indent < 0) {
      paragraph.right_indent = 0;
    }
    // A one-child paragraph always gets no right indent, whichever branch ran above.
    if (paragraph.children.size() == 1) paragraph.right_indent = 0;
  }
  return extent;
}

void LayoutBlocks(CTextPage& page, const ParagraphAssembly& assembly) {
  float previous_bottom = 0;  // bottom of the blocks above
  float bottom = 0;           // running over the whole page
  for (auto it = page.blocks.begin(); it != page.blocks.end(); ++it) {
    CTextLine* block = AsLine(it->get());
    if (!block || block->kind != TEXT_ITEM_BLOCK) continue;
    const auto next = std::next(it);
    const bool has_next = next != page.blocks.end() && *next;
    // For the last block, grouping stops 1 point above the page's foot while paragraphs may reach
    // the foot itself.
    const float limit = has_next ? (*next)->y : page.height - 1;
    const float next_top = has_next ? (*next)->y : page.height;
    float block_top = block->y;
    float block_right = 0;
    const bool multi_column = block->children.size() > 1;

    for (auto column_it = block->children.begin(); column_it != block->children.end();
         ++column_it) {
      CTextLine* column = AsLine(column_it->get());
      if (!column) continue;
      const auto next_column = std::next(column_it);
      const bool last_column = next_column == block->children.end();
      // The first column reaches from the page's left edge; every column ends at the next column's
      // x or at the page width.
      const float left = column_it == block->children.begin() ? 0 : column->x;
      const float right = last_column ? page.width : (*next_column)->x;
      const ColumnExtent extent =
          LayoutColumn(*column, left, right, limit, next_top, previous_bottom, page.height,
                       multi_column, last_column, block_top, assembly);
      column->x = left;
      column->width = last_column ? page.width - left : extent.right - left;
      column->height = extent.bottom - column->y;
      block_right = std::max(block_right, extent.right);
      bottom = std::max(bottom, extent.bottom);
    }

    // Example: blocks above ending at 100 and a block top of 130 give a gap of 30, cut into three
    // 10-point spacers before the block with rest 0. A gap of 4 or less leaves rest equal to the
    // gap.
    const float gap = block_top - previous_bottom;
    const float rest = gap > kBandLimit ? InsertSpacerParagraphs(page.blocks, it, gap) : gap;
    for (ElementPtr& element : block->children) {
      CTextLine* column = AsLine(element.get());
      if (!column || column->children.empty() || !IsTextParagraph(column->children.front())) {
        continue;
      }
      // The first paragraph of a column sits at the head of its list, so LayoutParagraph gave it
      // no space before. Measured from block_top - rest, it gets the blocks-above gap when the gap
      // is small, or its own offset below block_top plus the leftover when spacers took the gap.
      SetSpaceBefore(*AsLine(column->children.front().get()), column->children,
                     column->children.begin(), block_top - rest);
    }
    block->width = block_right - block->x;
    // The height runs to the page's running bottom, which includes blocks above whose columns
    // reached lower.
    block->height = bottom - block->y;
    previous_bottom = bottom;
  }
}

void SpaceBlockLines(CTextPage& page, const ParagraphAssembly& assembly) {
  for (ElementPtr& block_entry : page.blocks) {
    CTextLine* block = AsLine(block_entry.get());
    if (!block || block->kind != TEXT_ITEM_BLOCK) continue;
    for (ElementPtr& column_entry : block->children) {
      CTextLine* column = AsLine(column_entry.get());
      if (!column) continue;
      for (ElementPtr& element : column->children) {
        if (IsTextParagraph(element)) {
          SpaceParagraphLines(*AsLine(element.get()), column->x, 0, assembly);
        }
      }
    }
  }
}

// Rows and columns count from 1: a cell's top and left come from bound first - 1 and its bottom
// and right from bound last. Example: rows 1 to 2 read row_bounds[0] and row_bounds[2], so
// row_bounds needs at least 3 entries.
bool CellFitsGrid(const CLogicCell& cell, const CLogicTable& table) {
  return cell.first_row >= 1 && cell.first_column >= 1 && cell.first_row <= cell.last_row &&
         cell.first_column <= cell.last_column && cell.last_row < table.row_bounds.size() &&
         cell.last_column < table.column_bounds.size();
}

}  // namespace

// The order matters: spacing needs the widest line ends that layout records, and the fit works on
// the laid-out and spaced page.
void AssemblePageParagraphs(CTextPage& page, bool word_output, bool powerpoint_output) {
  StretchedFontList fonts;
  const ParagraphAssembly assembly{page.measure, fonts, word_output, powerpoint_output};
  LayoutBlocks(page, assembly);
  SpaceBlockLines(page, assembly);
  FitPageToReader(page, assembly);
  for (std::unique_ptr<CFloatingItem>& item : page.floating_items) {
    if (item) AssembleFloatingItem(*item, assembly);
  }
}

float AssembleTableCells(CLogicTable& table, const ParagraphAssembly& assembly) {
  for (std::unique_ptr<CLogicCell>& cell : table.cells) {
    if (!cell || !cell->content || !CellFitsGrid(*cell, table)) continue;
    CTextLine* content = AsLine(cell->content.get());
    if (!content) continue;
    const CellInsets insets = InsetsOf(*cell);
    const float top = table.row_bounds[cell->first_row - 1] + insets.top;
    const float left = table.column_bounds[cell->first_column - 1] + insets.left;
    const float bottom = table.row_bounds[cell->last_row];
    const float right = table.column_bounds[cell->last_column];

    // Grouping is bounded by the content's own right edge rather than the cell's column bound.
    GroupLinesIntoParagraphs(assembly.measure, *content, content->Right(), bottom,
                             assembly.fonts);
    float bottom_above = top;
    bool first = true;
    for (auto it = content->children.begin(); it != content->children.end(); ++it) {
      if (!IsTextParagraph(*it)) continue;
      CTextLine& paragraph = *AsLine(it->get());
      const auto next = std::next(it);
      const float next_y = next != content->children.end() ? (*next)->y : bottom;
      ParagraphPlacement placement = LayoutParagraph(paragraph, content->children, it,
                                                     {left, bottom_above, right, next_y, -1},
                                                     assembly);
      if (first) {
        // The first paragraph opens the cell's list, so LayoutParagraph gave it no space before.
        // It is measured here from the cell's top, and the unspent remainder is taken off its
        // bottom.
        placement.bottom -= SetSpaceBefore(paragraph, content->children, it, top);
        first = false;
      }
      bottom_above = placement.bottom;
      paragraph.widest_line_end = placement.widest_end;
      if (paragraph.left_indent > 0) {
        // Tab stops count from the indented text, not from the cell edge.
        for (ElementPtr& child : paragraph.children) {
          CTextLine* line = AsLine(child.get());
          if (!line) continue;
          for (CTextWord* word : LineWords(*line)) {
            if (word->blanks_after < 0) word->tab_position += paragraph.left_indent;
          }
        }
      }
    }
    // The content's box is the whole cell between its grid lines, not the union of its paragraphs.
    content->text_box = {left, top, right - left, bottom - top};

    // A shift is used only when the left inset is positive and the right inset is nonzero; it is
    // their mean.
    const float adjust_shift =
        insets.left > 0 && insets.right != 0 ? (insets.left + insets.right) / 2 : 0;
    for (ElementPtr& element : content->children) {
      if (!IsTextParagraph(element)) continue;
      CTextLine& paragraph = *AsLine(element.get());
      SpaceParagraphLines(paragraph, paragraph.x, adjust_shift, assembly);
    }
  }
  // Only slides narrow cell lines to the reader; other outputs keep the cells as spaced.
  if (assembly.powerpoint_output) FitSlideTableToReader(table, assembly);
  // The bottom includes the bottom border, and LayoutTableParagraph uses it as the paragraph's
  // bottom.
  return table.y + table.height + table.bottom_border_thickness;
}

void AssembleFloatingItem(CFloatingItem& item, const ParagraphAssembly& assembly) {
  // A column is already a wrapper; an empty item is left as it is.
  if (!item.element || item.element->kind == TEXT_ITEM_COLUMN) return;  // nothing to wrap
  CTextBase* element = item.element.get();
  const FloatRect rect = element->Rect();

  auto paragraph = std::make_unique<CTextLine>(TEXT_ITEM_PARAGRAPH);
  paragraph->SetRect(rect);
  auto column = std::make_unique<CTextLine>(TEXT_ITEM_COLUMN);
  column->SetRect(rect);
  column->text_box = rect;
  // element stays usable after the move: ownership passes to the new paragraph, and wrapper and
  // holder are bound before their owners are moved.
  paragraph->children.push_back(std::move(item.element));
  CTextLine& wrapper = *paragraph;
  CTextLine& holder = *column;
  column->children.push_back(std::move(paragraph));
  item.element = std::move(column);

  if (element->kind == TEXT_ITEM_TABLE) {
    wrapper.line_spacing_rule = LINE_SPACING_EXACT;
    // A floating table takes its own height as an exact spacing, as a table paragraph in flowing
    // text does.
    wrapper.line_spacing_value = element->height;
    if (CLogicTable* table = AsTable(element)) AssembleTableCells(*table, assembly);
    return;
  }
  CTextLine* line = AsLine(element);
  if (!line) return;

  const float text_height = GetLineTextHeight(*line, assembly.measure);
  line->text_height = text_height;
  const std::vector<CTextWord*> words = LineWords(*line);
  if (!words.empty()) {
    float largest = words.front()->font.size;
    for (CTextWord* word : words) largest = std::max(largest, word->font.size);
    line->max_font_size = largest;
  }
  const bool vertical = item.rotation == kTurnedLeft || item.rotation == kTurnedRight;
  const float extent = vertical ? line->width : line->height;
  if (std::fabs(extent - text_height) < kSingleTolerance) {
    wrapper.line_spacing_rule = LINE_SPACING_SINGLE;
    wrapper.line_spacing_value = kSingleSpacingValue;
  } else if (extent < text_height) {
    // Too tight for its text: grow to the text height, mostly downwards.
    const float divisor = assembly.powerpoint_output ? kSlideGrowthDivisor : kGrowthDivisor;
    // Example: text height 12 and extent 8 give a shift of 1 (2 on slides), and the line moves up
    // by that and takes its full 12 points.
    const float shift = (text_height - extent) / divisor;
    if (vertical) {
      line->x -= shift;
      line->width = text_height;
    } else {
      line->y -= shift;
      line->height = text_height;
    }
    wrapper.line_spacing_rule = LINE_SPACING_SINGLE;
    wrapper.line_spacing_value = kSingleSpacingValue;
    // Both wrappers take the grown line's rectangle so the item's frame follows it.
    wrapper.SetRect(line->Rect());
    holder.SetRect(line->Rect());
  } else {
    wrapper.line_spacing_rule = LINE_SPACING_MULTIPLE;
    // Spacing in twelfths per line: an extent of 18 over a text height of 12 gives 18, a line and
    // a half.
    wrapper.line_spacing_value = extent / text_height * kSingleSpacingValue;
  }
  // Runs last, once the line's final extent and position are set.
  DistributeRotatedLineSpacing(item.rotation, *line, assembly.measure, assembly.word_output);
}

}  // namespace rezirezu::paragraphs
