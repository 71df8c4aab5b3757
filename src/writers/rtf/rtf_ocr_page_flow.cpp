/*
 * Writes a recognised page. WriteOcrPageText plans the cell shading and writes the shapes not
 * taken into cells, the pictures and the text boxes. It then writes the blocks as sections, each
 * block's columns in turn, and each column's lines and tables as paragraphs and table rows; table
 * cells call back into the column writer for their content. The positioned objects are spliced in
 * just after the first section's break word. The shading plan can be reached through
 * context.page.cell_shading only while the page is being written, and the carried fraction and run
 * state are reset for the next page.
 */
#include "writers/rtf/rtf_ocr_page_flow.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "writers/rtf/rtf_page_flow.h"
#include "writers/rtf/rtf_pictures.h"
#include "writers/rtf/rtf_shapes.h"
#include "writers/rtf/rtf_tables.h"
#include "writers/rtf/rtf_text_boxes.h"

namespace rezirezu::rtf {

using namespace rezirezu::writers;

namespace {

using nsPDFData::CLogicTable;
using nsPDFData::CTextBase;
using nsPDFData::CTextLine;

// Ends the positioned objects of a page and any column that ends without
// a next item.
constexpr std::string_view kClosingParagraph = "\\pard\\sl-14\\slmult0\\par";

// Returns null for anything that is not a CTextLine.
const CTextLine* AsContainer(const CTextBase* element) {
  return dynamic_cast<const CTextLine*>(element);
}

// The margins are zero, so the paper size alone bounds the text; sizes are truncated to whole
// twips.
std::string PaperSizeTextOcr(float width, float height) {
  std::string text = "\\margl0\\margr0\\margt0\\margb0\\paperw";
  AppendNumber(text, TruncatedTwips(width));
  text += "\\paperh";
  AppendNumber(text, TruncatedTwips(height));
  return text;
}

// Page position 0 or 1 continues without a break. A later page opens a new section with a page
// break and its own paper size.
std::string SectionStartTextOcr(int page_position, float width, float height) {
  if (page_position < 2) return "\\sectd\\sbknone";
  std::string text = "\\sect\\sectd\\sbkpage\\paperw";
  AppendNumber(text, TruncatedTwips(width));
  text += "\\paperh";
  AppendNumber(text, TruncatedTwips(height));
  return text;
}

// The items of a column in order. A recognised column holds lines and
// tables; a group of lines is written line by line, so no text is lost.
void CollectItems(const CTextLine& container, std::vector<const CTextBase*>& items) {
  // A line that is not a table, has no words and has children is flattened into its children.
  // Elements that are not CTextLine are skipped.
  for (const nsPDFData::ElementPtr& child : container.children) {
    const CTextBase* element = child.get();
    const CTextLine* line = AsContainer(element);
    if (line == nullptr) continue;
    if (nsPDFData::AsTable(element) == nullptr && line->words.empty() && !line->children.empty()) {
      CollectItems(*line, items);
    } else {
      items.push_back(element);
    }
  }
}

std::string SpaceAfterTable(RtfOcrContext& context, const CLogicTable& table, float pitch,
                            float extent, bool last_of_column) {
  RtfWriteContext& page = context.page;
  // In a multi-column section, the last table of a column only lowers the section bottom, just as
  // a last line does.
  if (page.state.multi_column && last_of_column) {
    page.section_bottom = std::max(page.section_bottom, table.y + extent);
    return {};
  }
  // The gap fills the pitch from the table's top to the next item's top, less the table's extent,
  // and its sub-twip remainder is carried.
  std::string text = LineGapText(context.run(), table.y, pitch, extent, context.carried, false);
  context.carried = TwipFraction(pitch - extent);
  return text;
}

std::string WriteOcrColumns(RtfOcrContext& context, const nsPDFData::CTextPage& page,
                            const CTextLine& block, const CTextBase* next_block, int block_count,
                            int block_index) {
  RtfWriteContext& flow = context.page;
  // Starts at the block's bottom. The last items of the columns may lower it, and it decides the
  // blank band before the next block.
  flow.section_bottom = block.y + block.height;
  std::vector<const CTextLine*> columns;
  for (const nsPDFData::ElementPtr& element : block.children) {
    if (const CTextLine* column = AsContainer(element.get())) columns.push_back(column);
  }
  const int column_count = static_cast<int>(columns.size());

  std::string text;
  // A single-column block that follows a multi-column one on a later page resets the layout to one
  // page-wide column.
  if (flow.page_position > 1 && flow.state.multi_column && column_count < 2) {
    flow.state.multi_column = false;
    text += "\\cols1\\colno1\\colw";
    AppendNumber(text, PointsToTwips(flow.page_width));
  }
  const bool multi_column = column_count >= 2;
  flow.state.multi_column = multi_column;
  if (multi_column) text += ColumnCountText(column_count);

  // The first block measures its first gap from the page top (0), and each later block from its
  // own top.
  const float top = block_count > 1 && block_index != 0 ? block.y : 0;
  std::string content;
  for (int i = 0; i < column_count; ++i) {
    const CTextLine& column = *columns[static_cast<std::size_t>(i)];
    const float next_start =
        i + 1 < column_count ? columns[static_cast<std::size_t>(i) + 1]->x : flow.page_width;
    OcrColumnPlace place;
    place.column_number = i + 1;
    place.space_right = next_start - (column.x + column.width);
    place.next_block = next_block;
    place.block_count = block_count;
    place.block_index = block_index;
    place.top = top;
    place.origin = multi_column && i > 0 ? column.x : 0;
    place.bottom = page.height;
    if (multi_column) {
      // The first column's width includes the margin to its left. With columns at x 50 and 300,
      // both 200 wide, on a 600-point page, the first gets 50 + 200 + 50 = 300 and the second gets
      // 200 + 100 = 300.
      const float width = (i == 0 ? column.x : 0) + column.width + place.space_right;
      text += "\\colno";
      AppendNumber(text, i + 1);
      text += "\\colw";
      AppendNumber(text, TruncatedTwips(width));
    }
    content += WriteOcrColumnContent(context, column, place);
    if (multi_column && i + 1 < column_count) content += "\\column";
  }
  text += content;

  if (multi_column && next_block != nullptr) {
    const float distance = next_block->y - flow.section_bottom;
    // Only a distance of at least one whole point gets a return to one column and a blank band.
    if (TruncateToInt(distance) > 0) {
      text += "\\sect\\sectd\\sbknone\\cols1\\colno1\\colw";
      AppendNumber(text, PointsToTwips(flow.page_width));
      text += BlankBandText(context.run(), distance, context.carried);
      context.carried = TwipFraction(distance);
    }
  }
  flow.section_bottom = 0;
  return text;
}

std::string WriteOcrColumnSection(RtfOcrContext& context, const nsPDFData::CTextPage& page) {
  const RtfWriteContext& flow = context.page;
  std::vector<const CTextBase*> blocks;
  for (const nsPDFData::ElementPtr& element : page.blocks) blocks.push_back(element.get());
  const int block_count = static_cast<int>(blocks.size());
  std::string text;
  for (int i = 0; i < block_count; ++i) {
    // Only the first block opens with the page's section start; each later block opens a
    // continuous section.
    text += i == 0 ? SectionStartTextOcr(flow.page_position, flow.page_width, flow.page_height)
                   : std::string("\\sect\\sectd\\sbknone");
    const CTextLine* block = AsContainer(blocks[static_cast<std::size_t>(i)]);
    if (block == nullptr) continue;
    const CTextBase* next_block =
        i + 1 < block_count ? blocks[static_cast<std::size_t>(i) + 1] : nullptr;
    text += WriteOcrColumns(context, page, *block, next_block, block_count, i);
  }
  return text;
}

std::string FloatingContent(RtfOcrContext& context, const CTextBase& element,
                            const nsPDFData::FloatRect& item) {
  // A table in a box is positioned at the box's top left corner.
  if (const CLogicTable* table = nsPDFData::AsTable(&element)) {
    float top_border = 0;
    return WriteOcrTableBlock(context, *table, true, item.x, item.y, &top_border);
  }
  const CTextLine* container = AsContainer(&element);
  if (container == nullptr) return {};
  if (container->kind == nsPDFData::TEXT_ITEM_LINE) {
    return WriteFloatingLine(context, *container, item);
  }
  if (container->kind == nsPDFData::TEXT_ITEM_COLUMN) {
    // A column in a box counts from the box: its column number is 0, its tab origin is the box's
    // x, and the box's top and bottom are its limits.
    OcrColumnPlace place;
    place.column_number = 0;
    place.top = item.y;
    place.origin = item.x;
    place.space_right = item.width - (container->x + container->width);
    place.bottom = item.y + item.height;
    return WriteOcrColumnContent(context, *container, place);
  }
  return {};
}

}  // namespace

std::string WriteOcrTableBlock(RtfOcrContext& context, const CLogicTable& table, bool positioned,
                               float origin_x, float origin_y, float* top_border) {
  TableOptions options;
  options.units = RtfUnits::kOcr;
  options.positioned = positioned;
  // Cells take the shading that the page's plan gives them, but only while a plan is set.
  if (context.page.cell_shading != nullptr) options.shading = &context.page.cell_shading->shading;
  options.origin_x = origin_x;
  options.origin_y = origin_y;
  return TableRowsText(
      context.page.document(), table, options, [&](const nsPDFData::CLogicCell& cell) {
        const CTextLine* content = AsContainer(cell.content.get());
        if (content == nullptr) return std::string();
        const float top_width = cell.borders.top_width;
        OcrColumnPlace place;
        place.column_number = 1;
        // row_bounds and column_bounds are read with 1-based cell indices: entry first - 1 is the
        // cell's top or left edge, and entry last is its bottom or right edge. The content starts
        // below the cell's top border.
        place.top = table.row_bounds[cell.first_row - 1] + top_width;
        place.origin = table.column_bounds[cell.first_column - 1];
        place.space_right = table.column_bounds[cell.last_column] -
                            table.column_bounds[cell.first_column - 1] - content->width;
        place.in_table = true;
        place.bottom = table.row_bounds[cell.last_row];
        std::string text = WriteOcrColumnContent(context, *content, place);
        *top_border = std::trunc(top_width);
        return text;
      });
}

std::string WriteOcrColumnContent(RtfOcrContext& context, const CTextLine& column,
                                  const OcrColumnPlace& place) {
  std::vector<const CTextBase*> items;
  CollectItems(column, items);
  // A column of one bare line (a cell's content before assembly) is its line.
  if (items.empty() && !column.words.empty()) items.push_back(&column);

  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const CTextBase& item = *items[i];
    const bool last = i + 1 == items.size();
    const CTextBase* next = last ? place.next_block : items[i + 1];
    // WriteLineParagraph reads this to decide whether to write the gap after its line.
    context.next_item = next;
    // The pitch runs from this item's top to the next item's top, or to the column's bottom when
    // there is no next item.
    const float pitch = (next != nullptr ? next->y : place.bottom) - item.y;
    // Only the first item gets the space from the column's top down to it; later items are spaced
    // by the gaps written after the earlier ones.
    if (i == 0) {
      text += VerticalGapText(context.run(), item.y, place.top, context.carried, place.in_table);
      context.carried = TwipFraction(item.y - place.top);
    }
    if (const CLogicTable* table = nsPDFData::AsTable(&item)) {
      text += FlushPendingSpace(context.run());
      float top_border = 0;
      text += WriteOcrTableBlock(context, *table, false, 0, 0, &top_border);
      if (next != nullptr) {
        text +=
            SpaceAfterTable(context, *table, next->y - table->y, table->height + top_border, last);
      } else {
        // A table that ends the column with no next block after it is followed by the closing
        // paragraph.
        text += kClosingParagraph;
      }
      continue;
    }
    const CTextLine* line = AsContainer(&item);
    if (line == nullptr) continue;
    OcrLinePlace line_place;
    line_place.column = &column;
    line_place.pitch = pitch;
    line_place.origin = place.origin;
    line_place.space_right = place.space_right;
    line_place.column_number = place.column_number;
    line_place.in_table = place.in_table;
    line_place.last_of_column = last;
    text += WriteLineParagraph(context, *line, line_place);
  }
  return text;
}

std::string WriteOcrPageText(RtfOcrContext& context, const nsPDFData::CTextPage& page) {
  RtfWriteContext& flow = context.page;
  // The paper size goes into the document settings once, from the first page.
  if (flow.page_position == 1) {
    flow.document().AppendSettings(PaperSizeTextOcr(flow.page_width, flow.page_height));
  }

  RtfShapeIds& ids = flow.state.shape_ids;
  // The plan lives in this call, and the pointer to it is cleared before returning.
  const CellShadingPlan shading = PlanCellShading(page);
  flow.cell_shading = &shading;
  std::string objects = WriteShapes(ids, page.path_objects, RtfUnits::kOcr, shading.absorbed);
  // Pictures and text boxes get z values that continue after those of the path objects.
  int z = static_cast<int>(page.path_objects.size());
  for (const auto& image : page.images) {
    if (image) objects += WritePicture(ids, z++, *image, RtfUnits::kOcr);
  }
  for (const auto& item : page.floating_items) {
    if (!item || !item->element) continue;
    // A floating item with neither width nor height takes its element's own rectangle.
    const bool no_rect = item->rect.width == 0 && item->rect.height == 0;
    const nsPDFData::FloatRect rect = no_rect ? item->element->Rect() : item->rect;
    const std::string content = FloatingContent(context, *item->element, rect);
    objects +=
        WriteTextBoxShape(ids, item->rotation, z++,
                          ShapeBox{rect.x, rect.y, rect.x + rect.width, rect.y + rect.height},
                          content, item->rotation > 0, RtfUnits::kOcr);
  }

  std::string text;
  if (!page.blocks.empty()) {
    const std::string sections = WriteOcrColumnSection(context, page);
    const std::string head =
        SectionStartTextOcr(flow.page_position, flow.page_width, flow.page_height);
    const std::string marker = flow.page_position == 1 ? "\\sbknone" : "\\sbkpage";
    // sections begins with the same section start as head, so the objects go right after its break
    // word. On page 1, head reads \sectd\sbknone, so at is 6 + 8 = 14.
    const std::size_t at = head.find(marker) + marker.size();
    text = sections.substr(0, at) + objects + std::string(kClosingParagraph) + sections.substr(at);
  } else {
    text = SectionStartTextOcr(flow.page_position, flow.page_width, flow.page_height);
    // A page with no blocks and no objects still gets one empty paragraph.
    text += objects.empty() ? std::string("\\pard\\par") : objects;
  }
  // These are reset for each page, so no fraction or run state carries into the next page, and the
  // pointer to the local plan does not outlive it.
  context.carried = 0;
  flow.run = CRtfRunState{};
  flow.cell_shading = nullptr;
  return text;
}

}  // namespace rezirezu::rtf
