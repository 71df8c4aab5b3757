#pragma once
// The writer for recognised pages, which also makes the plain-text and the
// page-image outputs whatever the job's OCR switch:
//  - Word (.docx): every recognised page is rebuilt from its measured text
//    (ocr_page_layout.h) and the package is packed at the finish;
//  - plain text (.txt): every page's text is gathered, and the engine
//    writes it once after the last page (CollectedText);
//  - page images: every rendered page moves into the output folder as it
//    is added.
#include <filesystem>
#include <string>

#include "engine/writer_protocol.h"
#include "fonts/measure_text_proc.h"
#include "writers/docx/docx_package.h"
#include "writers/docx/docx_relationships.h"
#include "writers/docx/page_positions.h"

namespace rezirezu::docx {

class CDocxOcrWriter : public engine::IDocumentWriter {
 public:
  bool BeginDocument(const engine::WriterBeginInfo& info) override;
  bool AddPage(nsPDFData::CTextPage& page, int position) override;
  bool EndDocument() override;
  std::u16string FailureReason() const override;
  std::u16string CollectedText() const override;

  // The package folder of a Word document (tests look inside).
  const std::filesystem::path& PackageFolder() const { return package_.Folder(); }

 private:
  CDocxPackage package_;
  // The pages' XML (Word) or text (plain text), all held in memory.
  std::u16string body_;
  DocxRelationshipList relationships_;
  PagePositions page_positions_;
  nsPDFData::MeasureTextProc measure_;
  std::filesystem::path output_path_;
  int page_count_ = 0;
  engine::OutputFormat format_ = engine::FORMAT_DOCX;
  bool show_page_number_ = false;
  std::u16string failure_;
};

}  // namespace rezirezu::docx
