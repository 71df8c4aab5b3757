/*
 * Builds one RTF document from recognised pages. BeginDocument creates the state for the job's
 * output path, each AddPage appends a page body through a page context made on the spot, and
 * EndDocument saves the document and drops the state. AddPage and EndDocument fail with a reason
 * when no document has been started, so a second EndDocument also fails.
 */
#include "writers/rtf/rtf_ocr_writer.h"

#include "model/text_page.h"
#include "writers/rtf/rtf_ocr_page_flow.h"

namespace rezirezu::rtf {

bool CRtfOcrWriter::BeginDocument(const engine::WriterBeginInfo& info) {
  failure_ = {};
  written_.clear();
  measure_ = info.measure;
  state_ = std::make_unique<RtfDocumentState>(info.job.output_path);
  return true;
}

bool CRtfOcrWriter::AddPage(nsPDFData::CTextPage& page, int position) {
  if (!state_) {
    failure_ = pipeline::WriterFailedReason(u"The document was not started.");
    return false;
  }
  RtfWriteContext flow{*state_};
  flow.page_position = position;
  flow.page_width = page.width;
  flow.page_height = page.height;
  RtfOcrContext context{flow, measure_};
  state_->document.AppendBody(WriteOcrPageText(context, page));
  return true;
}

bool CRtfOcrWriter::EndDocument() {
  if (!state_) {
    failure_ = pipeline::WriterFailedReason(u"The document was not started.");
    return false;
  }
  const RtfSaveResult result = state_->document.Save(false);
  // The state is dropped even when saving fails, so the next file must start with BeginDocument.
  state_.reset();
  written_ = result.written;
  if (!result.saved) failure_ = result.failure;
  return result.saved;
}

engine::WriterRegistration OcrRtfWriterRegistration() {
  engine::WriterRegistration registration;
  registration.name = "rtf-ocr";
  registration.serves = [](const engine::CConvertJob& job) {
    return (job.output_format == engine::FORMAT_RTF || job.output_format == engine::FORMAT_DOC) &&
           job.ocr;
  };
  registration.factory = [] { return std::unique_ptr<engine::IDocumentWriter>(new CRtfOcrWriter); };
  return registration;
}

}  // namespace rezirezu::rtf
