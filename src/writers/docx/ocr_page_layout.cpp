#include "writers/docx/ocr_page_layout.h"

#include <algorithm>
#include <vector>

#include "writers/common/drawing_order.h"
#include "writers/docx/docx_pictures.h"
#include "writers/docx/docx_shapes.h"
#include "writers/docx/docx_text.h"
#include "writers/docx/docx_text_boxes.h"
#include "writers/docx/flow_page_layout.h"
#include "writers/docx/ocr_column_content.h"

namespace rezirezu::docx::ocr {

using namespace rezirezu::writers;

using nsPDFData::CTextLine;
using nsPDFData::FloatRect;

namespace {

// The column-break paragraph in front of a later column is this tall.
constexpr float kColumnBreakHeight = 0.95f;
// A multi-column block further than this below the previous end gets a
// band of its own.
constexpr float kLeastBandGap = 0.95f;
// The band's spacer covers the gap; what lies beyond this much of it is
// rounded to a twentieth, and the columns start lower by the rounding.
constexpr float kBandStep = 10.0f;
// White fills drawn without an outline go first: they are page
// backgrounds, and everything else must stay visible over them.
constexpr int32_t kBackgroundKey = 1;
constexpr int kWhite = 255;

CTextLine* AsContainer(const nsPDFData::ElementPtr& element) {
  return dynamic_cast<CTextLine*>(element.get());
}

std::vector<CTextLine*> Containers(const nsPDFData::ElementList& list) {
  std::vector<CTextLine*> containers;
  for (const nsPDFData::ElementPtr& element : list) {
    if (CTextLine* container = AsContainer(element)) containers.push_back(container);
  }
  return containers;
}

bool IsWhiteBackground(const nsPDFData::CPathObject& shape) {
  if (!shape.filled) return false;
  if (!shape.segments.empty() && shape.segments.front() && shape.segments.front()->stroked) {
    return false;
  }
  return TruncateToInt(shape.fill_colour.red) == kWhite &&
         TruncateToInt(shape.fill_colour.green) == kWhite &&
         TruncateToInt(shape.fill_colour.blue) == kWhite;
}

std::vector<FloatRect> TextRectangles(const nsPDFData::CTextPage& page) {
  std::vector<FloatRect> rects;
  for (CTextLine* block : Containers(page.blocks)) {
    for (CTextLine* column : Containers(block->children)) {
      for (const nsPDFData::ElementPtr& item : column->children) rects.push_back(item->Rect());
    }
  }
  return rects;
}

void WriteDrawingObjects(XmlWriter& out, OcrWriteContext& context,
                         const nsPDFData::CTextPage& page, const std::vector<FloatRect>& text_rects,
                         const std::filesystem::path& package_folder) {
  if (page.path_objects.empty() && page.images.empty()) return;
  std::vector<writers::DrawingOrderEntry> entries;
  for (const auto& shape : page.path_objects) {
    if (!shape) continue;
    const int32_t key = IsWhiteBackground(*shape) ? kBackgroundKey : shape->path_id;
    entries.push_back({key, true, nullptr, shape.get()});
  }
  for (const auto& image : page.images) {
    if (image) entries.push_back({image->path_id, false, image.get(), nullptr});
  }
  writers::SortDrawingOrder(entries);
  for (const writers::DrawingOrderEntry& entry : entries) {
    if (context.drain) context.drain();
    if (entry.is_shape) {
      WriteShapeVml(out, *entry.shape, RectsOverlap(text_rects, entry.shape->bounds));
    } else {
      WritePictureVml(out, package_folder, *entry.image, context.relationships,
                      RectsOverlap(text_rects, entry.image->rect), &context.media_failed,
                      context.keep_picture);
    }
  }
}

// The section properties, wrapped in a paragraph unless they end the body.
void WriteSection(XmlWriter& out, bool continuous, float page_width, float page_height,
                  const std::vector<CTextLine*>* columns, bool in_paragraph) {
  if (in_paragraph) {
    out.Indent(1);
    out.Markup("<w:p>");
    out.Indent(2);
    out.Markup("<w:pPr>");
  }
  out.Indent(3);
  out.Markup("<w:sectPr>");
  if (continuous) {
    out.Indent(4);
    out.Markup("<w:type w:val=\"continuous\"/>");
  }
  out.Indent(5);
  out.Markup("<w:pgSz w:w=\"");
  WriteTwips(out, page_width);
  out.Markup("\" w:h=\"");
  WriteTwips(out, page_height);
  out.Markup("\"/>");
  out.Indent(5);
  out.Markup(
      "<w:pgMar w:header=\"0\" w:footer=\"0\" w:top=\"0\" w:bottom=\"0\" w:left=\"0\" "
      "w:right=\"0\" w:gutter=\"0\"/>");
  if (columns != nullptr && columns->size() > 1) {
    out.Indent(4);
    out.Markup("<w:cols w:num=\"");
    out.Number(static_cast<long long>(columns->size()));
    out.Markup("\" w:equalWidth=\"0\">");
    for (std::size_t i = 0; i + 1 < columns->size(); ++i) {
      const CTextLine& column = *(*columns)[i];
      const float next_x = (*columns)[i + 1]->x;
      const float raw = next_x - (column.x + column.width);
      // Gaps belong to the columns; only an overlap gives a space.
      const float space = raw <= 0 ? raw : 0;
      const float width = next_x - space - (i > 0 ? column.x : 0);
      out.Indent(5);
      out.Markup("<w:col w:w=\"");
      WriteTwips(out, width);
      out.Markup("\" w:space=\"");
      WriteTwips(out, space);
      out.Markup("\"/>");
    }
    out.Markup("<w:col w:w=\"");
    WriteTwips(out, page_width - columns->back()->x);
    out.Markup("\"/>");
    out.Indent(4);
    out.Markup("</w:cols>");
  }
  out.Indent(3);
  out.Markup("</w:sectPr>");
  if (in_paragraph) {
    out.Indent(2);
    out.Markup("</w:pPr>");
    out.Indent(1);
    out.Markup("</w:p>");
  }
}

}  // namespace

BandResult WriteBandBreak(XmlWriter& out, OcrWriteContext& context, const CTextLine& block,
                          float previous_end, bool continuous, bool bookmark, float page_width,
                          float page_height) {
  BandResult band;
  const float gap = block.y - previous_end;
  // A block that starts at (or above) the previous end, and a single
  // column, fill the gap with their own spacers.
  if (!(gap > kLeastBandGap) || Containers(block.children).size() < 2) {
    band.start_offset = gap;
    return band;
  }
  const float rest = std::max(gap - kBandStep, 0.0f);
  const float excess = rest > 0 ? RaiseToTwentieth(rest) - rest : 0;
  band.written = true;
  band.start_offset = -excess;
  WriteSpacerParagraph(out, context, gap, 1, block.x, bookmark);
  WriteSection(out, continuous, page_width, page_height, nullptr, true);
  return band;
}

float ComputeBreakIndent(const CTextLine& block, std::size_t i, float page_width) {
  const std::vector<CTextLine*> columns = Containers(block.children);
  if (i == 0 || i >= columns.size()) return 0;
  const CTextLine& previous = *columns[i - 1];
  const float origin = i == 1 ? 0 : previous.x;
  const float last_item_x = previous.children.empty() ? origin : previous.children.back()->x;
  const float indent = last_item_x - origin;
  const float right = i + 1 < columns.size() ? columns[i + 1]->x : page_width;
  const float room = right - columns[i]->x;
  return room > indent ? indent : 0;
}

void WriteColumnLayout(XmlWriter& out, const CTextLine& block, bool continuous,
                       bool not_last_of_document, float page_width, float page_height) {
  const std::vector<CTextLine*> columns = Containers(block.children);
  WriteSection(out, continuous, page_width, page_height, &columns, not_last_of_document);
}

void WriteColumnBlock(XmlWriter& out, OcrWriteContext& context, bool continuous,
                      bool not_last_of_document, CTextLine& block, float start_y,
                      float next_top, bool bookmark, float page_width, float page_height,
                      float* page_end) {
  const std::vector<CTextLine*> columns = Containers(block.children);
  if (columns.empty()) return;
  const bool multi_column = columns.size() > 1;
  // Leaves room for the column-break paragraph of each later column.
  if (multi_column) next_top -= kColumnBreakHeight;

  for (std::size_t i = 0; i < columns.size(); ++i) {
    CTextLine& column = *columns[i];
    ColumnBounds bounds;
    bounds.start_y = start_y;
    bounds.right = i + 1 < columns.size() ? columns[i + 1]->x : page_width;
    bounds.bottom = next_top;
    ColumnOptions options;
    options.multi_column = multi_column;
    if (i == 0) {
      options.bookmark = bookmark;
    } else {
      bounds.origin_x = column.x;
      options.break_indent = ComputeBreakIndent(block, i, page_width);
      options.first_column = false;
    }
    float column_end = start_y;
    WriteColumnContent(out, context, column, bounds, options, &column_end);
    if (multi_column && i + 1 < columns.size()) column_end += kColumnBreakHeight;
    *page_end = std::max(*page_end, column_end);
  }
  WriteColumnLayout(out, block, continuous, not_last_of_document, page_width, page_height);
}

void WritePageXml(XmlWriter& out, OcrWriteContext& context, nsPDFData::CTextPage& page,
                  const std::filesystem::path& package_folder, bool first_page, bool last_page) {
  context.bookmark_written = false;
  // Taken before the flow moves and shrinks the page's items.
  const std::vector<FloatRect> text_rects = TextRectangles(page);

  // The flow is held until it is known whether something took the page's
  // bookmark and which paragraph takes the drawings.
  XmlFragment flow(context.flow_buffer);
  XmlWriter flow_out(flow, kWordXml);
  context.anchor = DrawingAnchor{&flow_out.Output()};
  const std::vector<CTextLine*> blocks = Containers(page.blocks);
  if (blocks.empty()) {
    context.bookmark_written = true;
    WriteSectionProperties(flow_out, context.anchor, context.page_position, page.width,
                           page.height, !last_page);
  }
  float page_end = 0;
  for (std::size_t k = 0; k < blocks.size(); ++k) {
    CTextLine& block = *blocks[k];
    const float previous_end = k == 0 ? 0 : page_end;
    bool continuous = k > 0 || first_page;
    bool bookmark = k == 0;
    const bool not_last_of_document = !(last_page && k + 1 == blocks.size());
    const BandResult band = WriteBandBreak(flow_out, context, block, previous_end, continuous,
                                           bookmark, page.width, page.height);
    if (band.written) {
      continuous = true;
      bookmark = false;  // the band's spacer carries it
      context.anchor.open = false;  // the band ended the first section
    }
    const float next_top = k + 1 < blocks.size() ? blocks[k + 1]->y : page.height;
    const std::size_t before = flow.size();
    WriteColumnBlock(flow_out, context, continuous, not_last_of_document, block,
                     block.y - band.start_offset, next_top, bookmark, page.width, page.height,
                     &page_end);
    // A block that wrote something ended with its section.
    if (flow.size() != before) context.anchor.open = false;
  }
  // Nothing on the page took the bookmark (an empty first block): it
  // stands on its own at the start of the page's flow, so that links to
  // the page still land on it.
  if (!context.bookmark_written) TakePageBookmark(out, context);

  if (!HasDrawings(page)) {
    out.Fragment(flow);
  } else {
    WriteFlowWithDrawings(out, flow, context.anchor, [&] {
      WriteDrawingObjects(out, context, page, text_rects, package_folder);
      for (const auto& item : page.floating_items) {
        if (context.drain) context.drain();
        if (item) WriteVerticalTextBox(out, context, *item);
      }
    });
  }
  context.anchor = {};
}

}  // namespace rezirezu::docx::ocr
