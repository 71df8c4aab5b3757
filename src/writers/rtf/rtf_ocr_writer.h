#pragma once
// The RTF writer for recognised pages; serves .rtf and .doc when the file
// is converted with OCR. Same document, file and protocol as CRtfWriter,
// without the stylesheet, and with the literal layout of recognised pages.
#include <memory>
#include <string>

#include "base/measure_text_proc.h"
#include "engine/writer_protocol.h"
#include "writers/rtf/rtf_write_context.h"
#include "pipeline/reason.h"

namespace rezirezu::rtf {

class CRtfOcrWriter : public engine::IDocumentWriter {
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
  nsPDFData::MeasureTextProc measure_;
  pipeline::Reason failure_;
};

// .rtf and .doc jobs with OCR.
engine::WriterRegistration OcrRtfWriterRegistration();

}  // namespace rezirezu::rtf
