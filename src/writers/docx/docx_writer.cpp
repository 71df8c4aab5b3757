/*
 * Drives one Word document through begin, pages and end. BeginDocument resets the buffers and
 * prepares the package folders. AddPage writes each page's XML into body_ and drains it into the
 * package's document part. EndDocument appends what remains, packs the archive with the
 * relationships and removes the package folder. A page writer's failure is kept in failure_ and
 * reported ahead of the package's own.
 */
#include "writers/docx/docx_writer.h"

#include <memory>

#include "model/text_page.h"
#include "writers/common/xml_writer.h"
#include "writers/docx/docx_text.h"
#include "writers/docx/flow_page_layout.h"

namespace rezirezu::docx {

bool CDocxWriter::BeginDocument(const engine::WriterBeginInfo& info) {
  body_.clear();
  body_.reserve(kDocumentBufferBytes);
  failure_ = {};
  relationships_.clear();
  page_count_ = info.page_count;
  format_ = info.job.output_format;
  output_path_ = info.job.output_path;
  page_positions_ = writers::PagePositions(info.job.pages);
  return package_.Prepare(info.temp_folder, info.data_folder);
}

bool CDocxWriter::AddPage(nsPDFData::CTextPage& page, int position) {
  // Jobs of another format report every page as written without touching the package.
  if (format_ != engine::FORMAT_DOCX) return true;
  // Only the first page offers its rendered image as the thumbnail.
  if (position == 1) package_.CopyThumbnail(page.rendered_image_path);

  DocxWriteContext context{relationships_, page_positions_, position};
  context.flow_buffer = &flow_buffer_;
  // After a failure of the archive the page still finishes; what it
  // writes is dropped.
  context.drain = [this] { package_.DrainDocumentPart(body_); };
  context.keep_picture = package_.PageKeeper(position == page_count_);
  writers::XmlWriter out(body_, kWordXml);
  WritePageXml(out, context, page, package_.Folder(), position == page_count_);
  // A media failure returns before this page's XML is drained.
  if (context.media_failed) {
    failure_ = pipeline::WriterFailedReason(
        u"A picture of the document could not be written to the temporary folder; "
        u"the disk may be full.");
    return false;
  }
  return package_.DrainDocumentPart(body_);
}

bool CDocxWriter::EndDocument() {
  bool written = true;
  if (format_ == engine::FORMAT_DOCX) {
    // Pack runs only when the append and the end both succeed; the cleanup below runs either way.
    written = package_.AppendDocumentPart(body_) && package_.EndDocumentPart() &&
              package_.Pack(output_path_, RelationshipPartXml(relationships_, false));
  }
  // Nothing reads them after the finish; the next begin would reset them.
  body_.clear();
  body_.shrink_to_fit();
  flow_buffer_ = std::string();
  relationships_.clear();
  package_.Remove();
  return written;
}

pipeline::Reason CDocxWriter::FailureReason() const {
  return failure_.empty() ? package_.Failure() : failure_;
}

engine::WriterRegistration DocxWriterRegistration() {
  engine::WriterRegistration registration;
  registration.name = "docx";
  registration.serves = [](const engine::CConvertJob& job) {
    // Jobs with OCR are left to another writer.
    return job.output_format == engine::FORMAT_DOCX && !job.ocr;
  };
  registration.factory = [] { return std::unique_ptr<engine::IDocumentWriter>(new CDocxWriter); };
  return registration;
}

}  // namespace rezirezu::docx
