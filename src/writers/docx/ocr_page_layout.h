#pragma once
// One recognised page as WordprocessingML. The page's geometry is rebuilt
// with Word's own flow: sections with zero margins whose columns tile the
// page from edge to edge, paragraphs indented by their distance from their
// column's edge, vertical gaps as spacers or space before, line spacing
// from the measured text. A running page end carries each block's bottom
// to the next one.
#include <filesystem>

#include "model/text_line.h"
#include "model/text_page.h"
#include "writers/common/xml_writer.h"
#include "writers/docx/ocr_write_context.h"

namespace rezirezu::docx::ocr {

// The page's XML: drawings in drawing order, floating items as text boxes,
// then the blocks. first_page lets the first block continue the document
// without a page break; last_page leaves the final section properties
// bare. Every page carries its bookmark. The page's items move and shrink
// as they are placed.
void WritePageXml(writers::XmlWriter& out, OcrWriteContext& context,
                  nsPDFData::CTextPage& page, const std::filesystem::path& package_folder,
                  bool first_page, bool last_page);

// What WriteBandBreak wrote.
struct BandResult {
  bool written = false;
  // How far above the block's y its columns start (negative: below).
  float start_offset = 0;
};

// The space above a multi-column block that starts more than 0.95 points
// below the previous end, as one spacer in a section of its own. Any other
// block gets no band and starts at the previous end.
BandResult WriteBandBreak(writers::XmlWriter& out, OcrWriteContext& context,
                          const nsPDFData::CTextLine& block, float previous_end, bool continuous,
                          bool bookmark, float page_width, float page_height);

// One block's columns and the section properties that close it; raises
// *page_end to the lowest column end.
void WriteColumnBlock(writers::XmlWriter& out, OcrWriteContext& context, bool continuous,
                      bool not_last_of_document, nsPDFData::CTextLine& block, float start_y,
                      float next_top, bool bookmark, float page_width, float page_height,
                      float* page_end);

// The indent that the column-break paragraph in front of column i (> 0)
// keeps: where the previous column's last item stood, when that fits in
// this column, else 0.
float ComputeBreakIndent(const nsPDFData::CTextLine& block, std::size_t i, float page_width);

// The section properties that end a block: its columns tile the page, the
// first from the page's left edge, each later one from its x to the next
// column's x (or the page's right edge); overlaps give a negative space.
void WriteColumnLayout(writers::XmlWriter& out, const nsPDFData::CTextLine& block,
                       bool continuous, bool not_last_of_document, float page_width,
                       float page_height);

}  // namespace rezirezu::docx::ocr
