#pragma once
// The writer of .xlsx and .csv output when tables are found by the
// structure of the data: every page's text is regrouped into a grid of
// cells (cell_splitting.h, cell_grid.h), written as one worksheet or CSV
// file per page, or stacked at the last page into one for the document.
//
// Call order (the engine's writer protocol): BeginDocument, AddPage per
// selected page, EndDocument. No page is read after its AddPage returns: in
// per-page mode its sheet is written then; in one-sheet mode the page's
// table is kept with what its cells will write (CKeptCell: shared-string
// numbers and styles, or CSV fields) and stacked at the end. A file that
// never reaches EndDocument (cancelled, failed) leaves its kept tables and
// package folder behind until the next BeginDocument releases them, or the
// writer is destroyed.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/writer_protocol.h"
#include "writers/sheet/data_sheet_options.h"
#include "writers/sheet/data_worksheet.h"
#include "writers/sheet/sheet_package.h"
#include "pipeline/reason.h"

namespace rezirezu::sheet {

// A worksheet (or CSV file) of per-page mode: the page's position among
// the selected pages and its table number.
struct SheetEntry {
  int32_t page_position = 0;
  int32_t table_number = 1;
};

class CDataSheetWriter : public engine::IDocumentWriter {
 public:
  bool BeginDocument(const engine::WriterBeginInfo& info) override;
  bool AddPage(nsPDFData::CTextPage& page, int position) override;
  bool EndDocument() override;
  pipeline::Reason FailureReason() const override;
  std::filesystem::path WrittenOutput() const override { return package_.Written(); }
  void AbandonDocument() override { Release(); }

  // What the current document made so far (tests look).
  const CDataSheetOptions& Options() const { return options_; }
  const std::vector<SheetEntry>& Sheets() const { return sheets_; }
  const std::filesystem::path& PackageFolder() const { return package_.Folder(); }

 private:
  // One-sheet mode: keeps a copy of the page's table whose cells hold what
  // they will write; in a workbook their items join the shared strings now.
  bool KeepTable(const CTable& table);
  // Stacks the gathered tables into the document's one sheet and writes it.
  bool WriteWholeDocumentSheet(int position);
  bool WriteSheet(int32_t sheet_number, const CTable& table, int position);
  bool WritePackageParts();
  bool Fail(pipeline::Reason reason);
  bool Fail(std::u16string text) { return Fail(pipeline::WriterFailedReason(std::move(text))); }
  // Frees everything of the previous file.
  void Release();

  CSheetPackage package_;                // xlsx only
  std::filesystem::path program_folder_;  // holds res/templates/XlsxRes
  std::filesystem::path output_path_;     // the .xlsx file, or the CSV folder
  int32_t page_count_ = 0;
  DataWorkbook workbook_;               // shared strings and styles (xlsx)
  std::vector<CTable*> gathered_tables_;  // one-sheet mode, page order; owned by options_
  bool whole_document_written_ = false;
  std::vector<SheetEntry> sheets_;       // per-page mode
  CDataSheetOptions options_;
  CDataSheetOptions page_parts_;  // the current page's table and pieces
  nsPDFData::MeasureTextProc measure_;
  pipeline::Reason failure_;
};

// Excel and CSV jobs whose tables are found by the structure of the data
// (every method but borders). Each page is done with when AddPage returns,
// so page processing keeps no page of the file.
engine::WriterRegistration DataSheetWriterRegistration();

}  // namespace rezirezu::sheet
