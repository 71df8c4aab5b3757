#pragma once
// The Word writer for pages read from the PDF: every page becomes flowing
// sections of the document body, and the finish packs the package into the
// .docx.
//
// The body's XML goes straight into the package's document part whenever
// the writer holds kDocumentFlushBytes of it (also in the middle of a page
// crowded with drawings), so memory stays flat on any page count.
#include <string>

#include "engine/writer_protocol.h"
#include "writers/common/page_positions.h"
#include "writers/docx/docx_package.h"
#include "writers/docx/docx_relationships.h"
#include "pipeline/reason.h"

namespace rezirezu::docx {

class CDocxWriter : public engine::IDocumentWriter {
 public:
  bool BeginDocument(const engine::WriterBeginInfo& info) override;
  bool AddPage(nsPDFData::CTextPage& page, int position) override;
  bool EndDocument() override;
  pipeline::Reason FailureReason() const override;
  std::filesystem::path WrittenOutput() const override { return package_.Written(); }
  void AbandonDocument() override { package_.Remove(); }

  // The package folder of the current document (tests look inside).
  const std::filesystem::path& PackageFolder() const { return package_.Folder(); }

 private:
  CDocxPackage package_;
  pipeline::Reason failure_;  // a failure of the page writers
  std::string body_;  // UTF-8 XML not yet in the document part
  std::string flow_buffer_;  // a page's flow, written before it joins body_
  DocxRelationshipList relationships_;
  writers::PagePositions page_positions_;
  std::filesystem::path output_path_;
  int page_count_ = 0;
  engine::OutputFormat format_ = engine::FORMAT_DOCX;
};

// Word jobs without OCR.
engine::WriterRegistration DocxWriterRegistration();

}  // namespace rezirezu::docx
