/*
 * Writes .xlsx or .csv output for border-detected tables through one inner writer per file, chosen
 * by the job's output format. BeginDocument releases any earlier writer, makes the workbook or CSV
 * writer and passes it the job's options. AddPage and EndDocument forward to whichever writer
 * exists and copy its failure reason when it returns false. Any failure releases the writer, and
 * EndDocument always does. When no writer exists, AddPage and EndDocument return true and do
 * nothing.
 */
#include "writers/sheet/border_sheet_writer.h"

#include <memory>

namespace rezirezu::sheet {

void CBorderSheetWriter::Release() {
  workbook_.reset();
  csv_.reset();
}

pipeline::Reason CBorderSheetWriter::FailureReason() const { return failure_; }

bool CBorderSheetWriter::BeginDocument(const engine::WriterBeginInfo& info) {
  Release();
  failure_ = {};
  written_.clear();
  const engine::CConvertJob& job = info.job;
  // Writing only table areas means writing no content outside tables.
  const bool all_content = !job.excel.table_areas_only;
  bool ok = false;
  if (job.output_format == engine::FORMAT_XLSX) {
    workbook_ = std::make_unique<CXlsxBorderWriter>();
    BorderSheetOptions options;
    options.one_sheet = job.excel.one_sheet;
    options.keep_formatting = job.excel.keep_formatting;
    options.all_content = all_content;
    // Only the workbook writer is told the page count.
    options.page_count = info.page_count;
    ok = workbook_->Begin(info.temp_folder, info.data_folder, job.output_path, info.measure,
                          options);
    if (!ok) failure_ = workbook_->Failure();
  } else if (job.output_format == engine::FORMAT_CSV) {
    csv_ = std::make_unique<CCsvBorderWriter>();
    // For CSV, the job's output path is passed as the folder that receives the files.
    ok = csv_->Begin(job.output_path, info.temp_folder, info.measure, job.excel.one_sheet,
                     all_content);
    if (!ok) failure_ = csv_->Failure();
  } else {
    failure_ = pipeline::WriterFailedReason(u"This writer makes only Excel and CSV files.");
  }
  // Releasing on failure means no writer that failed to begin is kept.
  if (!ok) Release();
  return ok;
}

bool CBorderSheetWriter::AddPage(nsPDFData::CTextPage& page, int position) {
  bool ok = true;
  if (workbook_) {
    ok = workbook_->AddPage(page, position);
    if (!ok) failure_ = workbook_->Failure();
  } else if (csv_) {
    ok = csv_->AddPage(page, position);
    if (!ok) failure_ = csv_->Failure();
  }
  if (!ok) Release();
  return ok;
}

bool CBorderSheetWriter::EndDocument() {
  bool ok = true;
  if (workbook_) {
    ok = workbook_->EndDocument();
    // Only the workbook reports a written path; for CSV, written_ stays as BeginDocument cleared
    // it.
    written_ = workbook_->Written();
    if (!ok) failure_ = workbook_->Failure();
  } else if (csv_) {
    ok = csv_->EndDocument();
    if (!ok) failure_ = csv_->Failure();
  }
  // Releasing the writer also destroys the CSV writer, whose destructor removes any spool files
  // still pending.
  Release();
  return ok;
}

engine::WriterRegistration BorderSheetWriterRegistration() {
  engine::WriterRegistration registration;
  registration.name = "border-sheet";
  registration.serves = [](const engine::CConvertJob& job) {
    // The writer serves only jobs that want XLSX or CSV and detect tables by their borders.
    return (job.output_format == engine::FORMAT_XLSX ||
            job.output_format == engine::FORMAT_CSV) &&
           job.table_detect_method == engine::TABLE_DETECT_BORDERS;
  };
  registration.factory = [] {
    return std::unique_ptr<engine::IDocumentWriter>(new CBorderSheetWriter);
  };
  return registration;
}

}  // namespace rezirezu::sheet
