#pragma once
// The writer of .xlsx and .csv output when tables are found by their
// borders: it makes a workbook writer (border_workbook_writer.h) or a CSV
// writer (border_csv_writer.h) for each file and hands it the pages.
//
// Call order (the engine's writer protocol): BeginDocument, AddPage per
// selected page, EndDocument. A file that never reaches EndDocument
// (cancelled, failed) leaves its writer behind until the next
// BeginDocument, or the destruction of this object, releases it with its
// package folder and unfinished files.
#include <memory>
#include <string>

#include "engine/writer_protocol.h"
#include "writers/sheet/border_csv_writer.h"
#include "writers/sheet/border_workbook_writer.h"
#include "pipeline/reason.h"

namespace rezirezu::sheet {

class CBorderSheetWriter : public engine::IDocumentWriter {
 public:
  bool BeginDocument(const engine::WriterBeginInfo& info) override;
  bool AddPage(nsPDFData::CTextPage& page, int position) override;
  bool EndDocument() override;
  pipeline::Reason FailureReason() const override;
  std::filesystem::path WrittenOutput() const override { return written_; }
  void AbandonDocument() override { Release(); }

  // The writer of the current file (tests look); null between files.
  const CXlsxBorderWriter* WorkbookWriter() const { return workbook_.get(); }

 private:
  void Release();

  std::unique_ptr<CXlsxBorderWriter> workbook_;
  std::unique_ptr<CCsvBorderWriter> csv_;
  pipeline::Reason failure_;
  std::filesystem::path written_;
};

// Excel and CSV jobs whose tables are found by their borders. Each page is
// written when it arrives, so page processing keeps no page of the file.
engine::WriterRegistration BorderSheetWriterRegistration();

}  // namespace rezirezu::sheet
