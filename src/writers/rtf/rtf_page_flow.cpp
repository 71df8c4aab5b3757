#include "writers/rtf/rtf_page_flow.h"

#include <algorithm>

#include "writers/common/output_numbers.h"
#include "writers/rtf/rtf_paragraphs.h"
#include "writers/rtf/rtf_pictures.h"
#include "writers/rtf/rtf_shapes.h"
#include "writers/rtf/rtf_tables.h"
#include "writers/rtf/rtf_text.h"
#include "writers/rtf/rtf_text_boxes.h"

namespace rezirezu::rtf {

using namespace rezirezu::writers;

namespace {

using nsPDFData::CTextLine;

const CTextLine* AsContainer(const nsPDFData::ElementPtr& element) {
  return dynamic_cast<const CTextLine*>(element.get());
}

void AppendTwips(std::string& text, std::string_view word, float points) {
  text += word;
  AppendNumber(text, PointsToTwips(points));
}

// "\cols1\colno1\colw" and the page width, when a page after the first
// returns from several columns to one; the flag is then cleared.
std::string ColumnResetText(RtfWriteContext& context, int column_count) {
  if (context.page_position <= 1 || !context.state.multi_column || column_count >= 2) return {};
  context.state.multi_column = false;
  std::string text = "\\cols1\\colno1\\colw";
  AppendNumber(text, PointsToTwips(context.page_width));
  return text;
}

// The content of a floating item's text box. Columns (what the layout
// floats) are written as columns; a paragraph or a line keeps its text,
// and a table its rows, measured from the box's corner.
std::string FloatingContent(RtfWriteContext& context, const nsPDFData::CTextBase& element,
                            const nsPDFData::FloatRect& box) {
  if (const nsPDFData::CLogicTable* table = nsPDFData::AsTable(&element)) {
    return WriteTableBlock(context, *table, true, box.x, box.y);
  }
  const auto* container = dynamic_cast<const CTextLine*>(&element);
  if (container == nullptr) return {};
  switch (container->kind) {
    case nsPDFData::TEXT_ITEM_COLUMN:
      return WriteColumnContent(context, false, true, *container);
    case nsPDFData::TEXT_ITEM_PARAGRAPH:
    case nsPDFData::TEXT_ITEM_LINE:
      return WriteParagraph(context, false, true, *container, true);
    default:
      return {};
  }
}

// The floating items' text boxes, numbered on from first_z.
std::string FloatingText(RtfWriteContext& context, const nsPDFData::CTextPage& page, int first_z) {
  std::string text;
  int z = first_z;
  for (const auto& item : page.floating_items) {
    if (!item || !item->element) continue;
    // Tables floated for slides carry no rectangle of their own.
    const bool no_rect = item->rect.width == 0 && item->rect.height == 0;
    const nsPDFData::FloatRect rect = no_rect ? item->element->Rect() : item->rect;
    const std::string content = FloatingContent(context, *item->element, rect);
    text += WriteTextBoxShape(context.state.shape_ids, item->rotation, z++,
                              ShapeBox{rect.x, rect.y, rect.x + rect.width, rect.y + rect.height},
                              content, item->rotation > 0, RtfUnits::kCapture);
  }
  return text;
}

// How many columns the block's section lays out: a spacer block is one
// empty paragraph in a section of one column.
int SectionColumnCount(const CTextLine& block) {
  if (block.spacer) return 1;
  int count = 0;
  for (const nsPDFData::ElementPtr& element : block.children) {
    if (AsContainer(element) != nullptr) ++count;
  }
  return count;
}

// The first thing the block writes is a table: its first column's first
// group is one, or begins with one.
bool StartsWithTable(const CTextLine& block) {
  if (block.spacer) return false;
  for (const nsPDFData::ElementPtr& element : block.children) {
    const CTextLine* column = AsContainer(element);
    if (column == nullptr) continue;
    for (const nsPDFData::ElementPtr& item : column->children) {
      const CTextLine* group = AsContainer(item);
      if (group == nullptr) continue;
      if (nsPDFData::AsTable(group) != nullptr) return true;
      return !group->spacer && !group->children.empty() &&
             nsPDFData::AsTable(group->children.front().get()) != nullptr;
    }
    return false;
  }
  return false;
}

// LibreOffice sets a table that directly follows a continuous section
// break about 14 points lower than the page has it, and everything below
// moves with it. Where the table's block and the one before it are both a
// single column, the break changes no layout and is left out; every other
// break stays, as do those before the columns are reset.
bool KeepsSectionBreak(const RtfWriteContext& context, const CTextLine* previous,
                       const CTextLine* block) {
  if (previous == nullptr || block == nullptr || context.state.multi_column) return true;
  return !(StartsWithTable(*block) && SectionColumnCount(*block) == 1 &&
           SectionColumnCount(*previous) == 1);
}

// LibreOffice starts every later column of a section as far down as the
// space before the first column's first paragraph. That space goes into a
// spacer paragraph of its own, kept with the paragraph below it (balancing
// the columns, LibreOffice otherwise sets the rest of the page on the next
// one when that paragraph has more than one line); the paragraph then
// writes none. Every later column opens the same way, its spacer right
// after the column break: a paragraph of text that opened with the break
// would have its space before where it opens, ahead of the break, in the
// column before.
std::string ColumnLeadText(RtfWriteContext& context, const CTextLine& column) {
  for (const nsPDFData::ElementPtr& element : column.children) {
    const CTextLine* group = AsContainer(element);
    if (group == nullptr) continue;
    if (group->spacer || group->kind != nsPDFData::TEXT_ITEM_PARAGRAPH ||
        nsPDFData::AsTable(group) != nullptr || group->children.empty() ||
        group->children.front()->kind == nsPDFData::TEXT_ITEM_TABLE ||
        PointsToTwips(group->space_before) <= 0) {
      return {};
    }
    context.space_before_written = true;
    ParagraphFormat lead;
    lead.line_spacing_kind = nsPDFData::LINE_SPACING_EXACT;
    lead.line_spacing = group->space_before;
    std::string text = ParagraphText(lead, false);
    text += "\\keepn\\par";
    return text;
  }
  return {};
}

}  // namespace

std::string PaperSizeText(float width, float height) {
  std::string text = "\\margl0\\margr0\\margt0\\margb0";
  AppendTwips(text, "\\paperw", width);
  AppendTwips(text, "\\paperh", height);
  return text;
}

std::string SectionStartText(int page_position, float width, float height) {
  if (page_position < 2) return "\\sectd\\sbknone";
  std::string text = "\\sect\\sectd\\sbkpage";
  AppendTwips(text, "\\paperw", width);
  AppendTwips(text, "\\paperh", height);
  return text;
}

std::string ColumnCountText(int count) {
  std::string text = "\\cols";
  AppendNumber(text, count);
  return text;
}

std::string ColumnWidthText(int column_number, float width, float gap) {
  std::string text;
  // Overlapping columns give no negative widths or gaps, which readers
  // reject or misplace.
  if (column_number != 1) AppendTwips(text, "\\colsr", std::max(gap, 0.0f));
  text += "\\colno";
  AppendNumber(text, column_number);
  AppendTwips(text, "\\colw", std::max(width, 0.0f));
  return text;
}

void WritePage(RtfWriteContext& context, const nsPDFData::CTextPage& page, const RtfSink& sink) {
  if (context.page_position == 1) {
    context.document().AppendSettings(PaperSizeText(context.page_width, context.page_height));
  }

  // The first block's section head comes first; the objects stand right
  // behind it, inside the page's first section. The head is known before
  // the sections are written, and the objects are written first (they
  // number the shapes and register fonts in that order), so each object
  // goes out as soon as it is written.
  const std::string head =
      SectionStartText(context.page_position, context.page_width, context.page_height);
  std::size_t at = head.size();
  if (!page.blocks.empty()) {
    const std::string_view marker = context.page_position == 1 ? "\\sbknone" : "\\sbkpage";
    at = head.find(marker) + marker.size();
  }
  sink(std::string_view(head).substr(0, at));
  bool any_object = false;
  const auto object_sink = [&sink, &any_object](std::string_view piece) {
    if (piece.empty()) return;
    if (!any_object) sink(kObjectAnchorParagraph);
    any_object = true;
    sink(piece);
  };

  // Shapes, then pictures, then floating items; the boxes are numbered on
  // from the number of paths.
  const CellShadingPlan shading = PlanCellShading(page);
  context.cell_shading = &shading;
  WriteShapes(context.state.shape_ids, page.path_objects, RtfUnits::kCapture, shading.absorbed,
              object_sink);
  int z = static_cast<int>(page.path_objects.size());
  for (const auto& image : page.images) {
    if (image) object_sink(WritePicture(context.state.shape_ids, z++, *image, RtfUnits::kCapture));
  }
  object_sink(FloatingText(context, page, z));

  if (!page.blocks.empty()) {
    const std::string sections = WriteColumnSection(context, page);
    sink(std::string_view(sections).substr(at));
  } else {
    sink(std::string_view(head).substr(at));
    if (!any_object) sink("\\pard\\par");
  }
  context.run = CRtfRunState{};
  context.cell_shading = nullptr;
}

std::string WritePageText(RtfWriteContext& context, const nsPDFData::CTextPage& page) {
  std::string text;
  WritePage(context, page, [&text](std::string_view piece) { text += piece; });
  return text;
}

std::string WriteColumnSection(RtfWriteContext& context, const nsPDFData::CTextPage& page) {
  std::string text;
  bool first = true;
  const CTextLine* previous = nullptr;
  for (const nsPDFData::ElementPtr& element : page.blocks) {
    const CTextLine* block = AsContainer(element);
    if (first) {
      text += SectionStartText(context.page_position, context.page_width, context.page_height);
    } else if (KeepsSectionBreak(context, previous, block)) {
      text += "\\sect\\sectd\\sbknone";
    }
    first = false;
    previous = block;
    if (block == nullptr) continue;
    if (block->spacer) {
      text += EmptyParagraphText(FormatOfParagraph(*block), false);
    } else {
      text += WriteColumns(context, *block);
    }
  }
  return text;
}

std::string WriteColumns(RtfWriteContext& context, const CTextLine& block) {
  context.section_bottom = block.y + block.height;
  std::vector<const CTextLine*> columns;
  for (const nsPDFData::ElementPtr& element : block.children) {
    if (const CTextLine* column = AsContainer(element)) columns.push_back(column);
  }
  const int column_count = static_cast<int>(columns.size());

  std::string text = ColumnResetText(context, column_count);
  const bool multi_column = column_count >= 2;
  context.state.multi_column = multi_column;
  if (multi_column) text += ColumnCountText(column_count);

  std::string content;
  float previous_right = 0;
  for (int i = 0; i < column_count; ++i) {
    const CTextLine& column = *columns[static_cast<std::size_t>(i)];
    if (multi_column) text += ColumnWidthText(i + 1, column.width, column.x - previous_right);
    if (multi_column) content += ColumnLeadText(context, column);
    content += WriteColumnContent(context, false, false, column);
    if (multi_column && i + 1 < column_count) content += "\\column";
    previous_right = column.x + column.width;
  }
  return text + content;
}

std::string WriteColumnContent(RtfWriteContext& context, bool in_table, bool positioned,
                               const CTextLine& column) {
  std::vector<const CTextLine*> groups;
  for (const nsPDFData::ElementPtr& element : column.children) {
    if (const CTextLine* group = AsContainer(element)) groups.push_back(group);
  }
  std::string text;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const CTextLine& group = *groups[i];
    const bool last = i + 1 == groups.size();
    if (group.spacer) {
      text += EmptyParagraphText(FormatOfParagraph(group), in_table);
    } else if (const nsPDFData::CLogicTable* table = nsPDFData::AsTable(&group)) {
      // A table the layout left outside a paragraph.
      text += positioned ? WriteTableBlock(context, *table, true, table->x, table->y)
                         : WriteTableBlock(context, *table, false, 0, 0);
      text += "\\pard";
    } else {
      text += WriteParagraph(context, in_table, positioned, group, last);
    }
  }
  return text;
}

}  // namespace rezirezu::rtf
