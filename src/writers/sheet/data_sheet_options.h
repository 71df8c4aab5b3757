#pragma once
// The document-wide choices and belongings of one data-structure job: what
// the cell splitter, the grid builder and the sheet outputs read.
//
// One record per writer, handed to the operations that need it, rather than
// one for the whole process: nothing of one job (or of one test) can reach
// the next.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/convert_job.h"
#include "model/text_line.h"
#include "writers/sheet/sheet_table.h"

namespace rezirezu::sheet {

struct CDataSheetOptions {
  int32_t one_sheet = 1;        // 1: one sheet (or CSV file) for the document; 0: one per page
  int32_t keep_formatting = 0;  // 1: shared-string runs carry the PDF's fonts and colours
  int32_t not_one_sheet = 0;    // 1 exactly when one_sheet is 0
  int32_t format = engine::FORMAT_XLSX;
  // Every table made for the document, and every text piece the splitter
  // cut. The tables point into the pieces and the pieces into the words of
  // the kept pages; Release frees the tables before the pieces.
  std::vector<std::unique_ptr<CTable>> tables;
  std::vector<std::unique_ptr<nsPDFData::CTextLine>> pieces;
  // One-sheet mode: what the gathered tables keep of their cells.
  std::deque<CKeptCell> kept_cells;
  std::filesystem::path output_path;  // the output folder of a CSV job

  // Frees the tables, then the pieces (never their words) and kept cells.
  void Release();
};

}  // namespace rezirezu::sheet
