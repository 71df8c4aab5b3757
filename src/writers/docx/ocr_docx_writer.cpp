/*
 * Implements the OCR writer's job cycle: BeginDocument resets the state and prepares a package
 * only for Word output, AddPage is called per page and either appends the page's Word XML or text
 * to body_ or copies the page image, and EndDocument writes and packs the Word parts. The
 * relationships, page positions and measuring function gathered at the begin are shared by every
 * page's write context.
 */
#include "writers/docx/ocr_docx_writer.h"

#include <memory>

#include "capture/text_page.h"
#include "writers/docx/ocr_page_layout.h"
#include "writers/docx/ocr_write_context.h"
#include "writers/docx/page_image_output.h"
#include "writers/docx/text_output.h"

namespace rezirezu::docx {

namespace {

// Registration runs during static initialisation; each request for the kDocxOcr slot gets a fresh
// writer.
[[maybe_unused]] const bool kRegistered = engine::RegisterWriter(
    engine::WriterSlot::kDocxOcr,
    [] { return std::unique_ptr<engine::IDocumentWriter>(new CDocxOcrWriter); });

}  // namespace

// Clears what a previous job left, so one writer can serve several jobs.
bool CDocxOcrWriter::BeginDocument(const engine::WriterBeginInfo& info) {
  body_.clear();
  relationships_.clear();
  failure_.clear();
  page_count_ = info.page_count;
  format_ = info.job.output_format;
  output_path_ = info.job.output_path;
  show_page_number_ = info.job.show_page_number;
  measure_ = info.measure;
  page_positions_ = PagePositions(info.job.pages);
  // Only a Word document needs a package; plain text and page images would
  // leave one unused in the temporary folder.
  if (format_ != engine::FORMAT_DOCX) {
    package_.Remove();
    return true;
  }
  return package_.Prepare(info.temp_folder, info.data_folder);
}

bool CDocxOcrWriter::AddPage(nsPDFData::CTextPage& page, int position) {
  switch (format_) {
    case engine::FORMAT_DOCX: {
      // Only the first page's rendered image becomes the thumbnail.
      if (position == 1) package_.CopyThumbnail(page.rendered_image_path);
      ocr::OcrWriteContext context{relationships_, page_positions_, measure_, position};
      body_ += ocr::WritePageXml(context, page, package_.Folder(), position == 1,
                                 position == page_count_);
      // The page's XML is already in body_ here, but the job stops on this page.
      if (context.media_failed) {
        failure_ = u"A picture of the document could not be written to the temporary folder; "
                   u"the disk may be full.";
        return false;
      }
      return true;
    }
    case engine::FORMAT_TXT:
      body_ += DumpPageText(position, page, show_page_number_);
      return true;
    case engine::FORMAT_JPEG:
      return CopyPageImage(output_path_, position, page, &failure_);
    // Other formats accept every page and write nothing.
    default:
      return true;
  }
}

bool CDocxOcrWriter::EndDocument() {
  if (format_ != engine::FORMAT_DOCX) return true;
  // Each step runs only after the previous one succeeded.
  const bool written =
      package_.WriteDocumentPart(body_) &&
      package_.WriteRelationshipPart(RelationshipPartXml(relationships_, true)) &&
      package_.Pack(output_path_);
  // Nothing reads them after the finish; the next begin would reset them.
  body_.clear();
  body_.shrink_to_fit();
  relationships_.clear();
  package_.Remove();
  return written;
}

std::u16string CDocxOcrWriter::FailureReason() const {
  // A page-level failure takes precedence over the package's own reason.
  return failure_.empty() ? package_.Failure() : failure_;
}

std::u16string CDocxOcrWriter::CollectedText() const {
  return format_ == engine::FORMAT_TXT ? body_ : std::u16string();
}

}  // namespace rezirezu::docx
