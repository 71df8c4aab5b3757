#pragma once
// The plain-text writer: gathers every page's text (text_output.h); the
// engine writes the gathered text once after the last page.
#include <string>

#include "engine/writer_protocol.h"

namespace rezirezu::text {

class CTextWriter : public engine::IDocumentWriter {
 public:
  bool BeginDocument(const engine::WriterBeginInfo& info) override;
  bool AddPage(nsPDFData::CTextPage& page, int position) override;
  // Never called by the engine (the writer collects text); true.
  bool EndDocument() override;
  std::u16string CollectedText() const override { return body_; }

 private:
  std::u16string body_;
  bool show_page_number_ = false;
};

// Plain-text jobs, recognised or not.
engine::WriterRegistration TextWriterRegistration();

}  // namespace rezirezu::text
