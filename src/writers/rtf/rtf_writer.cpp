/*
 * Builds one RTF document in memory across BeginDocument, one AddPage per converted page, and
 * EndDocument. BeginDocument makes a fresh RtfDocumentState for the job's output path. AddPage
 * wraps that state in a new RtfWriteContext for the page and lets WritePage append body pieces to
 * the document. EndDocument saves the document and drops the state. AddPage and EndDocument fail
 * with a reason when no document was begun.
 */
#include "writers/rtf/rtf_writer.h"

#include "model/text_page.h"
#include "writers/rtf/rtf_page_flow.h"

namespace rezirezu::rtf {

bool CRtfWriter::BeginDocument(const engine::WriterBeginInfo& info) {
  failure_ = {};
  written_.clear();
  // Replacing the state discards any document an unfinished run left behind.
  state_ = std::make_unique<RtfDocumentState>(info.job.output_path);
  return true;
}

bool CRtfWriter::AddPage(nsPDFData::CTextPage& page, int position) {
  if (!state_) {
    failure_ = pipeline::WriterFailedReason(u"The document was not started.");
    return false;
  }
  // A new context per page resets the run state, space_before_written and cell_shading, while
  // shape ids and multi_column in the shared state carry over to the next page.
  RtfWriteContext context{*state_};
  context.page_position = position;
  context.page_width = page.width;
  context.page_height = page.height;
  CRtfDocument& document = state_->document;
  WritePage(context, page, [&document](std::string_view piece) { document.AppendBody(piece); });
  return true;
}

bool CRtfWriter::EndDocument() {
  if (!state_) {
    failure_ = pipeline::WriterFailedReason(u"The document was not started.");
    return false;
  }
  const RtfSaveResult result = state_->document.Save(true);
  // The state is dropped before the result is checked, so a failed save also ends the document; a
  // later AddPage then fails until BeginDocument runs again.
  state_.reset();
  written_ = result.written;
  if (!result.saved) failure_ = result.failure;
  return result.saved;
}

engine::WriterRegistration RtfWriterRegistration() {
  engine::WriterRegistration registration;
  registration.name = "rtf";
  registration.serves = [](const engine::CConvertJob& job) {
    return (job.output_format == engine::FORMAT_RTF || job.output_format == engine::FORMAT_DOC) &&
           !job.ocr;
  };
  registration.factory = [] { return std::unique_ptr<engine::IDocumentWriter>(new CRtfWriter); };
  return registration;
}

}  // namespace rezirezu::rtf
