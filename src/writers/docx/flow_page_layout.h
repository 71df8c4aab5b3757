#pragma once
// One analysed page as flowing WordprocessingML: every block as a section
// of its own (the first of a page starts a new page, later ones continue
// it) whose columns hold the paragraphs and tables, with spacer paragraphs
// for blank bands and the page's bookmark on its first paragraph; the
// drawings in drawing order and the floating items as text boxes, in a run
// of the page's first paragraph (DrawingAnchor).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/float_rect.h"
#include "model/logic_table.h"
#include "model/page_image.h"
#include "model/path_records.h"
#include "model/text_page.h"
#include "writers/common/xml_writer.h"
#include "writers/docx/docx_write_context.h"

namespace rezirezu::docx {

// The page's XML. context.page_position is the page's position; last_page
// leaves the final block's section properties bare, as the body's last.
void WritePageXml(writers::XmlWriter& out, DocxWriteContext& context,
                  const nsPDFData::CTextPage& page, const std::filesystem::path& package_folder,
                  bool last_page);

// True when the rectangle overlaps some rectangle of the list by a positive
// area; touching edges do not overlap.
bool RectsOverlap(const std::vector<nsPDFData::FloatRect>& rects,
                  const nsPDFData::FloatRect& rect);

// The page's left margin in points from the space left of its content: 0
// up to 5.9, then the space less 5.9, at most 84.
float ComputePageMargins(float left_space, float top_space, float right_space,
                         float bottom_space);

// One block's columns and the section properties that close it; nothing for
// a block without columns.
void WriteColumnBlock(writers::XmlWriter& out, DocxWriteContext& context,
                      bool not_last_of_document, const nsPDFData::CTextLine& block,
                      bool not_first_on_page, float page_width, float page_height);

// The items of one column, in order. Every column after the first starts
// with a column break; each column of several holds its first paragraph's
// space before in a spacer paragraph above it, which in a later column
// holds the break.
void WriteColumnContent(writers::XmlWriter& out, DocxWriteContext& context,
                        const nsPDFData::CTextLine& column, bool multi_column, bool first_column,
                        bool in_text_box);

// An empty paragraph of exact height that reserves a blank band.
void WriteSpacerParagraph(writers::XmlWriter& out, DocxWriteContext& context, float height,
                          float indent, bool column_break);

// The section properties that end a block: page size, zero margins and the
// measured columns of a multi-column block; continuous unless the block is
// the page's first. Wrapped in a paragraph unless it ends the document.
void WriteColumnLayout(writers::XmlWriter& out, const nsPDFData::CTextLine& block,
                       bool not_first_on_page, bool not_last_of_document, float page_width,
                       float page_height);

// A blank band block: its spacer and a section whose left margin is the
// band's indent.
void WriteBandBreak(writers::XmlWriter& out, DocxWriteContext& context, float band_height,
                    float band_indent, bool not_first_on_page, float page_width,
                    float page_height);

// A page without blocks: its bookmark paragraph and section properties.
void WriteSectionProperties(writers::XmlWriter& out, DrawingAnchor& anchor, int page_position,
                            float page_width, float page_height, bool not_last_page);

// The paragraphs of one table cell. Never empty, and always ending in a
// paragraph, as Word requires of a cell.
void WriteCellContent(writers::XmlWriter& out, DocxWriteContext& context,
                      const nsPDFData::CLogicCell& cell);

}  // namespace rezirezu::docx
