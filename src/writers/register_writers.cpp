/*
 * Registers each writer's registration record with the engine. The order is DOCX, recognised-page
 * DOCX, text, page images, EPUB, RTF, recognised-page RTF, the two sheet writers, and PPTX.
 */
#include "writers/register_writers.h"

#include "engine/writer_protocol.h"
#include "writers/docx/docx_writer.h"
#include "writers/docx/ocr_docx_writer.h"
#include "writers/epub/epub_writer.h"
#include "writers/page_images/page_images_writer.h"
#include "writers/pptx/pptx_writer.h"
#include "writers/rtf/rtf_ocr_writer.h"
#include "writers/rtf/rtf_writer.h"
#include "writers/sheet/border_sheet_writer.h"
#include "writers/sheet/data_sheet_writer.h"
#include "writers/text/text_writer.h"

namespace rezirezu::writers {

// Each call hands one writer's registration record to engine::RegisterWriter, which receives
// everything a writer needs to be created.
void RegisterAllWriters() {
  engine::RegisterWriter(docx::DocxWriterRegistration());
  engine::RegisterWriter(docx::OcrDocxWriterRegistration());
  engine::RegisterWriter(text::TextWriterRegistration());
  engine::RegisterWriter(page_images::PageImagesWriterRegistration());
  engine::RegisterWriter(epub::EpubWriterRegistration());
  engine::RegisterWriter(rtf::RtfWriterRegistration());
  engine::RegisterWriter(rtf::OcrRtfWriterRegistration());
  engine::RegisterWriter(sheet::BorderSheetWriterRegistration());
  engine::RegisterWriter(sheet::DataSheetWriterRegistration());
  engine::RegisterWriter(pptx::PptxWriterRegistration());
}

}  // namespace rezirezu::writers
