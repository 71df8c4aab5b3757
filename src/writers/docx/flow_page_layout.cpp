#include "writers/docx/flow_page_layout.h"

#include <algorithm>
#include <string_view>

#include "writers/common/drawing_order.h"
#include "writers/common/output_numbers.h"
#include "writers/docx/docx_paragraphs.h"
#include "writers/docx/docx_text.h"
#include "writers/docx/drawing_writers.h"

namespace rezirezu::docx {

using namespace rezirezu::writers;

using nsPDFData::CTextLine;
using nsPDFData::FloatRect;

namespace {

// Content this close to the page edge needs no margin; the margin never
// exceeds the largest one a page is given.
constexpr float kMarginAllowance = 5.9f;
constexpr float kLargestLeftMargin = 84.0f;

const CTextLine* AsContainer(const nsPDFData::ElementPtr& element) {
  return dynamic_cast<const CTextLine*>(element.get());
}

struct SectionOptions {
  bool continuous = false;
  float left_margin = 0;  // points
};

void WritePageSize(XmlWriter& out, float page_width, float page_height) {
  out.Indent(5);
  out.Markup("<w:pgSz w:w=\"");
  WriteTwips(out, page_width);
  out.Markup("\" w:h=\"");
  WriteTwips(out, page_height);
  out.Markup("\"/>");
}

void WriteColumns(XmlWriter& out, const CTextLine& block) {
  std::vector<FloatRect> columns;
  for (const nsPDFData::ElementPtr& column : block.children) columns.push_back(column->Rect());
  if (columns.size() < 2) return;
  out.Indent(4);
  out.Markup("<w:cols w:num=\"");
  out.Number(static_cast<long long>(columns.size()));
  out.Markup("\" w:equalWidth=\"0\">");
  for (std::size_t i = 0; i + 1 < columns.size(); ++i) {
    // Word has no overlapping columns; they meet instead.
    const float gap = columns[i + 1].x - (columns[i].x + columns[i].width);
    out.Indent(5);
    out.Markup("<w:col w:w=\"");
    WriteTwips(out, columns[i].width);
    out.Markup("\" w:space=\"");
    WriteTwips(out, std::max(0.0f, gap));
    out.Markup("\"/>");
  }
  out.Markup("<w:col w:w=\"");
  WriteTwips(out, columns.back().width);
  out.Markup("\"/>");
  out.Indent(4);
  out.Markup("</w:cols>");
}

// The section properties, wrapped in a paragraph unless they end the body;
// `block` gives the columns of a multi-column block.
void WriteSection(XmlWriter& out, float page_width, float page_height, SectionOptions options,
                  const CTextLine* block, bool in_paragraph) {
  if (in_paragraph) {
    out.Indent(1);
    out.Markup("<w:p>");
    out.Indent(2);
    out.Markup("<w:pPr>");
  }
  out.Indent(3);
  out.Markup("<w:sectPr>");
  if (options.continuous) {
    out.Indent(4);
    out.Markup("<w:type w:val=\"continuous\"/>");
  }
  WritePageSize(out, page_width, page_height);
  out.Indent(5);
  out.Markup("<w:pgMar w:header=\"0\" w:footer=\"0\" w:top=\"0\" w:bottom=\"0\" w:left=\"");
  WriteTwips(out, options.left_margin);
  out.Markup("\" w:right=\"0\" w:gutter=\"0\"/>");
  if (block != nullptr) WriteColumns(out, *block);
  out.Indent(3);
  out.Markup("</w:sectPr>");
  if (in_paragraph) {
    out.Indent(2);
    out.Markup("</w:pPr>");
    out.Indent(1);
    out.Markup("</w:p>");
  }
}

std::vector<FloatRect> TextRectangles(const nsPDFData::CTextPage& page) {
  std::vector<FloatRect> rects;
  for (const nsPDFData::ElementPtr& block : page.blocks) {
    const CTextLine* block_line = AsContainer(block);
    if (block_line == nullptr) continue;
    for (const nsPDFData::ElementPtr& column : block_line->children) {
      const CTextLine* column_line = AsContainer(column);
      if (column_line == nullptr) continue;
      for (const nsPDFData::ElementPtr& item : column_line->children) {
        rects.push_back(item->Rect());
      }
    }
  }
  return rects;
}

void WriteDrawingObjects(XmlWriter& out, DocxWriteContext& context,
                         const nsPDFData::CTextPage& page, const std::vector<FloatRect>& text_rects,
                         const std::filesystem::path& package_folder) {
  if (page.path_objects.empty() && page.images.empty()) return;
  std::vector<writers::DrawingOrderEntry> entries;
  entries.reserve(page.path_objects.size() + page.images.size());
  for (const auto& shape : page.path_objects) {
    if (shape) entries.push_back({shape->path_id, true, nullptr, shape.get()});
  }
  for (const auto& image : page.images) {
    if (image) entries.push_back({image->path_id, false, image.get(), nullptr});
  }
  writers::SortDrawingOrder(entries);
  for (const writers::DrawingOrderEntry& entry : entries) {
    if (context.drain) context.drain();
    if (entry.is_shape) {
      WriteVectorShape(out, *entry.shape);
    } else {
      const bool behind = RectsOverlap(text_rects, entry.image->rect);
      WriteDocxImage(out, context, package_folder, *entry.image, behind);
    }
  }
}

// A spacer paragraph that holds the space before of the paragraph below
// it, kept with that paragraph: LibreOffice, balancing a section's
// columns, otherwise sets the rest of the page on the next one when the
// paragraph has more than one line. A later column's lead opens the
// column with its break.
void WriteLeadParagraph(XmlWriter& out, DocxWriteContext& context, float height,
                        bool column_break) {
  out.Indent(1);
  out.Markup("<w:p>");
  out.Indent(2);
  out.Markup("<w:pPr>");
  out.Indent(3);
  out.Markup("<w:keepNext/>");
  out.Indent(3);
  out.Markup("<w:spacing w:before=\"0\" w:after=\"0\" w:line=\"");
  WriteTwips(out, height);
  out.Markup("\" w:lineRule=\"exact\"/>");
  out.Indent(2);
  out.Markup("</w:pPr>");
  context.anchor.Offer(out);
  TakePendingBookmark(out, context, 2);
  if (column_break) WriteColumnBreakRun(out);
  out.Indent(1);
  out.Markup("</w:p>");
}

// The page's blocks: every block a section of its own.
void WriteBlocks(XmlWriter& out, DocxWriteContext& context, const nsPDFData::CTextPage& page,
                 bool last_page) {
  // The last block that writes a section of columns ends the document's
  // body; blocks that write nothing must not leave the body without its
  // final section.
  std::size_t last_index = 0;
  std::size_t index = 0;
  for (const nsPDFData::ElementPtr& element : page.blocks) {
    const CTextLine* block = AsContainer(element);
    if (block != nullptr && !block->spacer && !block->children.empty()) last_index = index;
    ++index;
  }
  context.bookmark_pending = true;
  index = 0;
  for (const nsPDFData::ElementPtr& element : page.blocks) {
    const std::size_t k = index++;
    const CTextLine* block = AsContainer(element);
    if (block == nullptr) continue;
    const bool first_on_page = k == 0;
    const bool last_of_document = last_page && k == last_index;
    const std::size_t before = out.Output().size();
    if (block->spacer) {
      WriteBandBreak(out, context, block->line_spacing_value, block->left_indent,
                     !first_on_page, page.width, page.height);
    } else {
      WriteColumnBlock(out, context, !last_of_document, *block, !first_on_page, page.width,
                       page.height);
    }
    // A block that wrote something ended with its section.
    if (out.Output().size() != before) context.anchor.open = false;
  }
}

}  // namespace

bool RectsOverlap(const std::vector<FloatRect>& rects, const FloatRect& r) {
  for (const FloatRect& q : rects) {
    const float width = std::min(q.x + q.width, r.x + r.width) - std::max(q.x, r.x);
    const float height = std::min(q.y + q.height, r.y + r.height) - std::max(q.y, r.y);
    if (width > 0 && height > 0) return true;
  }
  return false;
}

float ComputePageMargins(float left_space, float, float, float) {
  // Only the left space matters: tables are indented from it.
  const float left = std::max(left_space, 0.0f);
  if (!(left > kMarginAllowance)) return 0;
  return std::min(left - kMarginAllowance, kLargestLeftMargin);
}

void WritePageXml(XmlWriter& out, DocxWriteContext& context, const nsPDFData::CTextPage& page,
                  const std::filesystem::path& package_folder, bool last_page) {
  const std::vector<FloatRect> text_rects = TextRectangles(page);
  const FloatRect& content = page.content_box;
  context.page_left_margin =
      ComputePageMargins(content.x, content.y, page.width - (content.x + content.width),
                         page.height - (content.y + content.height));

  // The flow is held until it is known whether a paragraph took the page's
  // bookmark and which paragraph takes the drawings.
  XmlFragment flow(context.flow_buffer);
  XmlWriter flow_out(flow, kWordXml);
  context.anchor = DrawingAnchor{&flow_out.Output()};
  if (page.blocks.empty()) {
    context.bookmark_pending = false;
    WriteSectionProperties(flow_out, context.anchor, context.page_position, page.width,
                           page.height, !last_page);
  } else {
    WriteBlocks(flow_out, context, page, last_page);
    // No block wrote a paragraph to carry the bookmark: it stands on its
    // own at the start of the page's flow.
    if (context.bookmark_pending) {
      WritePageBookmark(out, context.page_position, 1);
      context.bookmark_pending = false;
    }
  }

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

void WriteColumnBlock(XmlWriter& out, DocxWriteContext& context, bool not_last_of_document,
                      const CTextLine& block, bool not_first_on_page, float page_width,
                      float page_height) {
  if (block.children.empty()) return;
  const bool multi_column = block.children.size() > 1;
  bool first_column = true;
  for (const nsPDFData::ElementPtr& element : block.children) {
    if (const CTextLine* column = AsContainer(element)) {
      WriteColumnContent(out, context, *column, multi_column, first_column, false);
    }
    first_column = false;
  }
  WriteColumnLayout(out, block, not_first_on_page, not_last_of_document, page_width,
                    page_height);
}

void WriteColumnContent(XmlWriter& out, DocxWriteContext& context, const CTextLine& column,
                        bool multi_column, bool first_column, bool in_text_box) {
  // The break that starts a later column waits for the first item that
  // writes something, so it is not lost with an empty one.
  bool break_pending = !first_column;
  // LibreOffice starts every later column of a section as far down as the
  // space before the first column's first paragraph; a spacer paragraph of
  // that height leaves the space to the first column alone. Every later
  // column opens the same way, with its own first paragraph's space before
  // in a spacer that holds the column break: a paragraph of text that
  // opened with the break would have its space before where it opens,
  // ahead of the break, in the column before.
  bool lead_pending = multi_column;
  for (const nsPDFData::ElementPtr& element : column.children) {
    const CTextLine* item = AsContainer(element);
    if (item == nullptr) continue;
    bool wrote = true;
    if (lead_pending && !item->spacer) {
      const float lead = WrittenSpaceBefore(*item);
      if (PointsToTwips(lead) > 0) {
        WriteLeadParagraph(out, context, lead, break_pending);
        context.space_before_written = true;
        break_pending = false;
      }
    }
    if (item->spacer) {
      WriteSpacerParagraph(out, context, item->line_spacing_value, item->left_indent,
                           break_pending);
    } else {
      wrote = WriteParagraphs(out, context, in_text_box, *item, break_pending && multi_column,
                              first_column);
    }
    if (wrote) {
      break_pending = false;
      lead_pending = false;
    }
  }
}

void WriteSpacerParagraph(XmlWriter& out, DocxWriteContext& context, float height, float indent,
                          bool column_break) {
  out.Indent(1);
  out.Markup("<w:p>");
  WriteExactLineProperties(out, height, indent);
  context.anchor.Offer(out);
  TakePendingBookmark(out, context, 2);
  if (column_break) WriteColumnBreakRun(out);
  out.Indent(1);
  out.Markup("</w:p>");
}

void WriteColumnLayout(XmlWriter& out, const CTextLine& block, bool not_first_on_page,
                       bool not_last_of_document, float page_width, float page_height) {
  WriteSection(out, page_width, page_height, {not_first_on_page, 0}, &block,
               not_last_of_document);
}

void WriteBandBreak(XmlWriter& out, DocxWriteContext& context, float band_height,
                    float band_indent, bool not_first_on_page, float page_width,
                    float page_height) {
  WriteSpacerParagraph(out, context, band_height, 0, false);
  WriteSection(out, page_width, page_height, {not_first_on_page, band_indent}, nullptr, true);
}

void WriteSectionProperties(XmlWriter& out, DrawingAnchor& anchor, int page_position,
                            float page_width, float page_height, bool not_last_page) {
  out.Indent(1);
  out.Markup("<w:p>");
  out.Indent(2);
  out.Markup("<w:pPr>");
  out.Indent(3);
  out.Markup("<w:spacing w:before=\"0\" w:after=\"0\" w:line=\"240\" w:lineRule=\"exact\"/>");
  out.Indent(3);
  out.Markup("<w:ind w:left=\"2000\" w:right=\"0\"/>");
  out.Indent(2);
  out.Markup("</w:pPr>");
  anchor.Offer(out);
  WritePageBookmark(out, page_position, 2);
  out.Markup("</w:p>");
  WriteSection(out, page_width, page_height, {}, nullptr, not_last_page);
}

void WriteCellContent(XmlWriter& out, DocxWriteContext& context,
                      const nsPDFData::CLogicCell& cell) {
  const auto* content = dynamic_cast<const CTextLine*>(cell.content.get());
  const std::size_t start = out.Output().size();
  if (content != nullptr) WriteColumnContent(out, context, *content, false, true, false);
  if (!EndsWithParagraph(std::string_view(out.Output()).substr(start))) WriteEmptyParagraph(out);
}

}  // namespace rezirezu::docx
