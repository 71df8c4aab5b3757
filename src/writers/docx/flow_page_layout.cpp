#include "writers/docx/flow_page_layout.h"

#include <algorithm>
#include <string_view>

#include "writers/common/drawing_order.h"
#include "writers/docx/docx_paragraphs.h"
#include "writers/docx/docx_text.h"
#include "writers/docx/drawing_writers.h"

namespace rezirezu::docx {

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

std::u16string SectionProperties(float page_width, float page_height, SectionOptions options,
                                 const std::u16string& columns) {
  std::u16string text = Indent(3) + u"<w:sectPr>";
  if (options.continuous) text += Indent(4) + u"<w:type w:val=\"continuous\"/>";
  text += Indent(5) + u"<w:pgSz w:w=\"" + TwipsText(page_width) + u"\" w:h=\"" +
          TwipsText(page_height) + u"\"/>";
  text += Indent(5) + u"<w:pgMar w:header=\"0\" w:footer=\"0\" w:top=\"0\" w:bottom=\"0\" w:left=\"" +
          TwipsText(options.left_margin) + u"\" w:right=\"0\" w:gutter=\"0\"/>";
  text += columns;
  text += Indent(3) + u"</w:sectPr>";
  return text;
}

std::u16string InParagraph(const std::u16string& section) {
  return Indent(1) + u"<w:p>" + Indent(2) + u"<w:pPr>" + section + Indent(2) + u"</w:pPr>" +
         Indent(1) + u"</w:p>";
}

std::u16string ColumnsElement(const CTextLine& block) {
  std::vector<FloatRect> columns;
  for (const nsPDFData::ElementPtr& column : block.children) columns.push_back(column->Rect());
  if (columns.size() < 2) return {};
  std::u16string text = Indent(4) + u"<w:cols w:num=\"" +
                        IntText(static_cast<int>(columns.size())) + u"\" w:equalWidth=\"0\">";
  for (std::size_t i = 0; i + 1 < columns.size(); ++i) {
    // Word has no overlapping columns; they meet instead.
    const float gap = columns[i + 1].x - (columns[i].x + columns[i].width);
    text += Indent(5) + u"<w:col w:w=\"" + TwipsText(columns[i].width) + u"\" w:space=\"" +
            TwipsText(std::max(0.0f, gap)) + u"\"/>";
  }
  text += u"<w:col w:w=\"" + TwipsText(columns.back().width) + u"\"/>";
  text += Indent(4) + u"</w:cols>";
  return text;
}

bool EndsWithParagraph(std::u16string_view text) {
  constexpr std::u16string_view kParagraphEnd = u"</w:p>";
  return text.size() >= kParagraphEnd.size() &&
         text.substr(text.size() - kParagraphEnd.size()) == kParagraphEnd;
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

std::u16string DrawingObjects(DocxWriteContext& context, const nsPDFData::CTextPage& page,
                              const std::vector<FloatRect>& text_rects,
                              const std::filesystem::path& package_folder) {
  if (page.path_objects.empty() && page.images.empty()) return {};
  std::vector<writers::DrawingOrderEntry> entries;
  entries.reserve(page.path_objects.size() + page.images.size());
  for (const auto& shape : page.path_objects) {
    if (shape) entries.push_back({shape->path_id, true, nullptr, shape.get()});
  }
  for (const auto& image : page.images) {
    if (image) entries.push_back({image->path_id, false, image.get(), nullptr});
  }
  writers::SortDrawingOrder(entries);
  std::u16string text;
  for (const writers::DrawingOrderEntry& entry : entries) {
    if (entry.is_shape) {
      text += WriteVectorShape(*entry.shape);
    } else {
      const bool behind = RectsOverlap(text_rects, entry.image->rect);
      text += WriteDocxImage(context, package_folder, *entry.image, behind);
    }
  }
  return text;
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

std::u16string WritePageXml(DocxWriteContext& context, const nsPDFData::CTextPage& page,
                            const std::filesystem::path& package_folder, bool last_page) {
  const std::vector<FloatRect> text_rects = TextRectangles(page);
  const FloatRect& content = page.content_box;
  context.page_left_margin =
      ComputePageMargins(content.x, content.y, page.width - (content.x + content.width),
                         page.height - (content.y + content.height));

  std::u16string xml = DrawingObjects(context, page, text_rects, package_folder);
  for (const auto& item : page.floating_items) {
    if (item) xml += WriteVerticalTextBox(context, *item);
  }

  if (page.blocks.empty()) {
    context.bookmark_pending = false;
    xml += WriteSectionProperties(context.page_position, page.width, page.height, !last_page);
    return xml;
  }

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

  const std::size_t flow_start = xml.size();
  context.bookmark_pending = true;
  index = 0;
  for (const nsPDFData::ElementPtr& element : page.blocks) {
    const std::size_t k = index++;
    const CTextLine* block = AsContainer(element);
    if (block == nullptr) continue;
    const bool first_on_page = k == 0;
    const bool last_of_document = last_page && k == last_index;
    if (block->spacer) {
      xml += WriteBandBreak(context, block->line_spacing_value, block->left_indent,
                            !first_on_page, page.width, page.height);
    } else {
      xml += WriteColumnBlock(context, !last_of_document, *block, !first_on_page, page.width,
                              page.height);
    }
  }
  // No block wrote a paragraph to carry the bookmark: it stands on its own
  // at the start of the page's flow.
  if (context.bookmark_pending) {
    xml.insert(flow_start, PageBookmark(context.page_position, 1));
    context.bookmark_pending = false;
  }
  return xml;
}

std::u16string WriteColumnBlock(DocxWriteContext& context, bool not_last_of_document,
                                const CTextLine& block, bool not_first_on_page, float page_width,
                                float page_height) {
  if (block.children.empty()) return {};
  const bool multi_column = block.children.size() > 1;
  std::u16string text;
  bool first_column = true;
  for (const nsPDFData::ElementPtr& element : block.children) {
    if (const CTextLine* column = AsContainer(element)) {
      text += WriteColumnContent(context, *column, multi_column, first_column, false);
    }
    first_column = false;
  }
  text += WriteColumnLayout(block, not_first_on_page, not_last_of_document, page_width,
                            page_height);
  return text;
}

std::u16string WriteColumnContent(DocxWriteContext& context, const CTextLine& column,
                                  bool multi_column, bool first_column, bool in_text_box) {
  // The break that starts a later column waits for the first item that
  // writes something, so it is not lost with an empty one.
  bool break_pending = !first_column;
  std::u16string text;
  for (const nsPDFData::ElementPtr& element : column.children) {
    const CTextLine* item = AsContainer(element);
    if (item == nullptr) continue;
    std::u16string piece;
    if (item->spacer) {
      piece = WriteSpacerParagraph(context, item->line_spacing_value, item->left_indent,
                                   break_pending);
    } else {
      piece = WriteParagraphs(context, in_text_box, *item, break_pending && multi_column,
                              first_column);
    }
    if (!piece.empty()) break_pending = false;
    text += piece;
  }
  return text;
}

std::u16string WriteSpacerParagraph(DocxWriteContext& context, float height, float indent,
                                    bool column_break) {
  std::u16string text = Indent(1) + u"<w:p>" + Indent(2) + u"<w:pPr>";
  text += Indent(3) + u"<w:spacing w:before=\"0\" w:after=\"0\" w:line=\"" + TwipsText(height) +
          u"\" w:lineRule=\"exact\"/>";
  text += Indent(3) + u"<w:ind w:left=\"" + TwipsText(indent) + u"\" w:right=\"0\"/>";
  text += Indent(2) + u"</w:pPr>";
  text += TakePendingBookmark(context, 2);
  if (column_break) text += Indent(2) + u"<w:r><w:br w:type=\"column\"/></w:r>";
  text += Indent(1) + u"</w:p>";
  return text;
}

std::u16string WriteColumnLayout(const CTextLine& block, bool not_first_on_page,
                                 bool not_last_of_document, float page_width, float page_height) {
  const std::u16string section =
      SectionProperties(page_width, page_height, {not_first_on_page, 0}, ColumnsElement(block));
  return not_last_of_document ? InParagraph(section) : section;
}

std::u16string WriteBandBreak(DocxWriteContext& context, float band_height, float band_indent,
                              bool not_first_on_page, float page_width, float page_height) {
  std::u16string text = WriteSpacerParagraph(context, band_height, 0, false);
  text += InParagraph(
      SectionProperties(page_width, page_height, {not_first_on_page, band_indent}, {}));
  return text;
}

std::u16string WriteSectionProperties(int page_position, float page_width, float page_height,
                                      bool not_last_page) {
  std::u16string section = SectionProperties(page_width, page_height, {}, {});
  if (not_last_page) section = InParagraph(section);
  std::u16string text = Indent(1) + u"<w:p>" + Indent(2) + u"<w:pPr>";
  text += Indent(3) +
          u"<w:spacing w:before=\"0\" w:after=\"0\" w:line=\"240\" w:lineRule=\"exact\"/>";
  text += Indent(3) + u"<w:ind w:left=\"2000\" w:right=\"0\"/>";
  text += Indent(2) + u"</w:pPr>";
  text += PageBookmark(page_position, 2);
  text += u"</w:p>";
  return text + section;
}

std::u16string WriteCellContent(DocxWriteContext& context, const nsPDFData::CLogicCell& cell) {
  const auto* content = dynamic_cast<const CTextLine*>(cell.content.get());
  if (content == nullptr) return kEmptyParagraph;
  std::u16string text = WriteColumnContent(context, *content, false, true, false);
  if (!EndsWithParagraph(text)) text += kEmptyParagraph;
  return text;
}

}  // namespace rezirezu::docx
