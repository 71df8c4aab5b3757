/*
 * Carries one data-structure conversion through the engine's writer protocol. BeginDocument
 * releases the last file and either prepares a package folder for .xlsx or checks the CSV folder.
 * AddPage finds the page's ruled tables and builds its grid table in page_parts_. It then either
 * writes that table at once as its own sheet or keeps a copy whose cells hold what they will
 * write. The kept copies are stacked into one sheet at the last page, or at EndDocument, which
 * also writes and packs the workbook parts. Errors live in failure_ or in the package, and Release
 * ends every file.
 */
#include "writers/sheet/data_sheet_writer.h"

#include <memory>
#include <system_error>

#include "base/utf.h"
#include "model/text_page.h"
#include "tables/table_detection.h"
#include "writers/sheet/cell_grid.h"
#include "writers/sheet/data_csv.h"
#include "writers/sheet/data_workbook_parts.h"
#include "writers/sheet/page_table.h"

namespace rezirezu::sheet {

namespace fs = std::filesystem;

namespace {

// Beside the package folder, so it is never packed.
constexpr char kSharedStringSpool[] = "SharedStrings.spool";

}  // namespace

bool CDataSheetWriter::Fail(pipeline::Reason reason) {
  // Keeps the reason and returns false, so a caller can end with `return Fail(...)`.
  failure_ = std::move(reason);
  return false;
}

pipeline::Reason CDataSheetWriter::FailureReason() const {
  // The writer's own reason wins. The package's reason stands only when the writer recorded none.
  return failure_.empty() ? package_.Failure() : failure_;
}

void CDataSheetWriter::Release() {
  page_parts_.Release();
  // These pointers are dropped before options_.Release frees the tables they point to.
  gathered_tables_.clear();
  sheets_.clear();
  workbook_.styles.clear();
  options_.Release();
  package_.Remove();
}

bool CDataSheetWriter::BeginDocument(const engine::WriterBeginInfo& info) {
  // Whatever a previous file left behind, such as one that never reached EndDocument, is freed
  // first.
  Release();
  failure_ = {};
  whole_document_written_ = false;
  const engine::CConvertJob& job = info.job;
  measure_ = info.measure;
  page_count_ = info.page_count;

  options_.format = job.output_format;
  options_.one_sheet = job.excel.one_sheet ? 1 : 0;
  options_.not_one_sheet = job.excel.one_sheet ? 0 : 1;
  options_.keep_formatting = job.excel.keep_formatting ? 1 : 0;
  options_.output_path = job.output_path;
  output_path_ = job.output_path;
  program_folder_ = info.data_folder;
  workbook_.runs.measure = measure_;
  workbook_.runs.keep_formatting = job.excel.keep_formatting;
  // Shared strings spool to a file in the temporary folder, beside the package folder.
  workbook_.shared_strings.Reset(info.temp_folder / kSharedStringSpool);

  if (job.output_format == engine::FORMAT_XLSX) {
    return package_.Prepare(info.temp_folder, program_folder_);
  }
  if (job.output_format == engine::FORMAT_CSV) {
    std::error_code error;
    // CSV files go straight into the output folder, which must already exist. No package is
    // prepared for them.
    if (!fs::is_directory(output_path_, error)) {
      return Fail(u"The output folder " + base::PathToUtf16(output_path_) +
                  u" does not exist; the CSV files cannot be written.");
    }
    return true;
  }
  return Fail(u"This writer makes only Excel and CSV files.");
}

bool CDataSheetWriter::AddPage(nsPDFData::CTextPage& page, int position) {
  // The ruled tables are found here, not by page processing: found there,
  // their text would leave the page's lines, and text the ruled grid leaves
  // out would be lost.
  tables::TableAreaList areas;
  tables::FindRuledTables(page, areas);
  std::vector<const nsPDFData::CLogicTable*> ruled;
  for (const auto& area : areas) ruled.push_back(area->table.get());
  CTable& table = BuildPageTable(page, ruled, page_parts_);

  bool ok = true;
  if (options_.one_sheet == 0) {
    // The sheet number is the count of sheets written so far, not the page's position. Pages at
    // positions 2 and 5 become sheets 1 and 2, named Page2 and Page5.
    sheets_.push_back(SheetEntry{position, 1});
    ok = WriteSheet(static_cast<int32_t>(sheets_.size()), table, position);
  } else {
    ok = KeepTable(table);
  }
  // Nothing reads the page again: its pieces go, and the engine may free it.
  page_parts_.Release();
  // The document's one sheet is written as soon as the last selected page has been kept. After a
  // failed keep it is left to EndDocument.
  if (ok && options_.one_sheet != 0 && position == page_count_) {
    return WriteWholeDocumentSheet(position);
  }
  return ok;
}

bool CDataSheetWriter::KeepTable(const CTable& table) {
  // The copy takes grid and cells by value. Below, each cell with content gets a CKeptCell and
  // loses its text line, so the kept table points into nothing that page_parts_ frees next.
  auto kept = std::make_unique<CTable>();
  kept->row_boundaries = table.row_boundaries;
  kept->column_boundaries = table.column_boundaries;
  kept->grid = table.grid;
  kept->cells = table.cells;
  bool ok = true;
  // Row by row, as the sheet will write them: the workbook's shared
  // strings and styles are numbered in that order.
  for (const auto& row : table.grid) {
    for (const CExcelCell& slot : row) {
      const int32_t k = slot.cell_number;
      if (k < 1 || static_cast<std::size_t>(k) > table.cells.size()) continue;
      const CShowCell& cell = table.cells[k - 1];
      if (!HasContent(cell)) continue;
      CKeptCell value;
      if (options_.format == engine::FORMAT_XLSX) {
        // The call stands before `&& ok`, so later cells are still prepared after one fails, and
        // ok stays false.
        ok = PrepareCellValue(table, cell, workbook_, value) && ok;
      } else {
        value.width = ShownWidth(cell);
        value.height = ShownHeight(cell);
        value.csv_field = QuoteCsvCell(cell, measure_);
      }
      // kept_cells is a deque, so pushing to its back leaves earlier kept cells, pointed to by
      // earlier tables, where they are.
      options_.kept_cells.push_back(std::move(value));
      kept->cells[k - 1].kept = &options_.kept_cells.back();
      kept->cells[k - 1].text_line = nullptr;
    }
  }
  // A cell no slot names (none today) has nothing to keep.
  for (CShowCell& cell : kept->cells) cell.text_line = nullptr;
  gathered_tables_.push_back(kept.get());
  options_.tables.push_back(std::move(kept));
  // The failure is recorded, but the copy is gathered even so.
  if (!ok) {
    failure_ = pipeline::WriterFailedReason(
        u"The workbook could not be written to the temporary folder " +
        base::PathToUtf16(package_.Folder()) + u"; the disk may be full.");
  }
  return ok;
}

bool CDataSheetWriter::WriteWholeDocumentSheet(int position) {
  // Set before writing, so EndDocument does not try again after a failed write.
  whole_document_written_ = true;
  auto stacked = std::make_unique<CTable>();
  BuildTableGrid(*stacked, gathered_tables_);
  // The stacked table joins options_.tables, which owns it until Release.
  options_.tables.push_back(std::move(stacked));
  return WriteSheet(1, *options_.tables.back(), position);
}

bool CDataSheetWriter::WriteSheet(int32_t sheet_number, const CTable& table, int position) {
  if (options_.format == engine::FORMAT_XLSX) {
    return WriteWorksheetXml(sheet_number, table, workbook_, package_.Folder(), &failure_);
  }
  // A CSV file goes to the output folder, named sheet.csv or after the page's position.
  return WriteCsvTable(table, options_.output_path, options_.one_sheet != 0, position, measure_,
                       &failure_);
}

bool CDataSheetWriter::WritePackageParts() {
  WorkbookSheets sheets;
  sheets.one_sheet = options_.one_sheet != 0;
  for (const SheetEntry& entry : sheets_) sheets.page_positions.push_back(entry.page_position);
  // Each part is written only while all before it succeeded, so the first failure skips the rest.
  bool ok = package_.WritePart("[Content_Types].xml", ContentTypesXml(sheets));
  ok = ok && package_.WritePart("docProps/app.xml", AppPropertiesXml(sheets));
  ok = ok && package_.WritePart("xl/_rels/workbook.xml.rels", WorkbookRelationshipsXml(sheets));
  ok = ok && package_.WritePart("xl/workbook.xml", WorkbookXml(sheets));
  ok = ok && package_.WritePart("xl/styles.xml", StylesXml(workbook_.styles));
  // The shared-strings part is written from its spool into the package folder. Its failure is
  // recorded on the package, where FailureReason finds it when the writer holds no reason of its
  // own.
  if (ok && !workbook_.shared_strings.WritePart(package_.Folder() / "xl" / "sharedStrings.xml")) {
    ok = package_.Fail(u"The workbook could not be written to the temporary folder " +
                       base::PathToUtf16(package_.Folder()) + u"; the disk may be full.");
  }
  return ok;
}

bool CDataSheetWriter::EndDocument() {
  bool ok = true;
  // The last selected page may have been left out (it could not be
  // loaded); the document's one sheet is still written.
  if (options_.one_sheet != 0 && !whole_document_written_) {
    // page_count_ stands in as the position, as though the last page had come.
    ok = WriteWholeDocumentSheet(page_count_);
  }
  if (ok && options_.format == engine::FORMAT_XLSX) {
    // A workbook needs a sheet; without one it would not open at all.
    if (options_.one_sheet == 0 && sheets_.empty()) {
      ok = Fail(u"No page of the document could be read, so the workbook has no sheet.");
    } else {
      // Packing into the output file happens only when every part was written.
      ok = WritePackageParts() && package_.Pack(output_path_);
    }
  }
  // Everything is released whether the file succeeded or not.
  Release();
  return ok;
}

engine::WriterRegistration DataSheetWriterRegistration() {
  engine::WriterRegistration registration;
  registration.name = "data-sheet";
  registration.serves = [](const engine::CConvertJob& job) {
    // Only .xlsx and CSV jobs are served, and not when tables are to be found by borders.
    return (job.output_format == engine::FORMAT_XLSX ||
            job.output_format == engine::FORMAT_CSV) &&
           job.table_detect_method != engine::TABLE_DETECT_BORDERS;
  };
  // AddPage finds the ruled tables itself, through FindRuledTables.
  registration.needs.finds_own_tables = true;
  registration.factory = [] {
    return std::unique_ptr<engine::IDocumentWriter>(new CDataSheetWriter);
  };
  return registration;
}

}  // namespace rezirezu::sheet
