#pragma once
// The plain-text writer: spools every page's text (text_output.h) as UTF-8
// to a file in the temporary folder as the pages arrive; the engine commits
// that file as the output after the last page.
#include <filesystem>
#include <string>

#include "engine/writer_protocol.h"
#include "writers/common/spool_file.h"
#include "pipeline/reason.h"

namespace rezirezu::text {

class CTextWriter : public engine::IDocumentWriter {
 public:
  bool BeginDocument(const engine::WriterBeginInfo& info) override;
  bool AddPage(nsPDFData::CTextPage& page, int position) override;
  // Never called by the engine (the writer collects text); true.
  bool EndDocument() override;
  bool TakeCollectedText(std::filesystem::path* file) override;
  void AbandonDocument() override;
  pipeline::Reason FailureReason() const override { return failure_; }

 private:
  bool Spool(std::string_view bytes);

  writers::SpoolFile spool_;
  std::filesystem::path temp_folder_;
  bool has_text_ = false;
  bool show_page_number_ = false;
  pipeline::Reason failure_;
};

// Plain-text jobs, recognised or not.
engine::WriterRegistration TextWriterRegistration();

}  // namespace rezirezu::text
