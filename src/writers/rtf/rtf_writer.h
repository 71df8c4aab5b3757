#pragma once
// The RTF writer for pages read from the PDF; serves .rtf and .doc (the
// same RTF content under the Word 97-2003 extension).
//
// The document is built in memory from BeginDocument to EndDocument and
// the file is written only by EndDocument, so a cancelled conversion
// leaves no output. A new BeginDocument drops whatever an unfinished file
// left.
#include <memory>
#include <string>

#include "engine/writer_protocol.h"
#include "writers/rtf/rtf_write_context.h"
#include "pipeline/reason.h"

namespace rezirezu::rtf {

class CRtfWriter : public engine::IDocumentWriter {
 public:
  bool BeginDocument(const engine::WriterBeginInfo& info) override;
  bool AddPage(nsPDFData::CTextPage& page, int position) override;
  bool EndDocument() override;
  pipeline::Reason FailureReason() const override { return failure_; }
  std::filesystem::path WrittenOutput() const override { return written_; }
  void AbandonDocument() override { state_.reset(); }

  // The document being built; null outside a file (tests look inside).
  const CRtfDocument* Document() const { return state_ ? &state_->document : nullptr; }

 private:
  std::unique_ptr<RtfDocumentState> state_;
  std::filesystem::path written_;
  pipeline::Reason failure_;
};

// .rtf and .doc jobs without OCR.
engine::WriterRegistration RtfWriterRegistration();

}  // namespace rezirezu::rtf
