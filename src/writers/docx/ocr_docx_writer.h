#pragma once
// The Word writer for recognised pages: every recognised page is rebuilt
// from its measured text (ocr_page_layout.h) and the package is packed at
// the finish. The body's XML goes into the document part as it is written
// (docx_package.h), so memory stays flat on any page count.
#include <filesystem>
#include <string>

#include "base/measure_text_proc.h"
#include "engine/writer_protocol.h"
#include "writers/common/page_positions.h"
#include "writers/docx/docx_package.h"
#include "writers/docx/docx_relationships.h"
#include "pipeline/reason.h"

namespace rezirezu::docx {

class CDocxOcrWriter : public engine::IDocumentWriter {
 public:
  bool BeginDocument(const engine::WriterBeginInfo& info) override;
  bool AddPage(nsPDFData::CTextPage& page, int position) override;
  bool EndDocument() override;
  pipeline::Reason FailureReason() const override;
  std::filesystem::path WrittenOutput() const override { return package_.Written(); }
  void AbandonDocument() override { package_.Remove(); }

  // The package folder of a Word document (tests look inside).
  const std::filesystem::path& PackageFolder() const { return package_.Folder(); }

 private:
  CDocxPackage package_;
  // UTF-8 XML not yet in the document part.
  std::string body_;
  std::string flow_buffer_;  // a page's flow, written before it joins body_
  DocxRelationshipList relationships_;
  writers::PagePositions page_positions_;
  nsPDFData::MeasureTextProc measure_;
  std::filesystem::path output_path_;
  int page_count_ = 0;
  pipeline::Reason failure_;
};

// Word jobs with OCR.
engine::WriterRegistration OcrDocxWriterRegistration();

}  // namespace rezirezu::docx
