#pragma once
// The .xlsx output when tables are found by their borders: every line of
// text outside tables is a row with one cell in column A, every ruled
// table a block of rows from the next free row with its cells at their grid
// positions (spanning cells merged, every position of a range in the
// cell's style), and an empty 13-point row after every table and every
// column of text without one. Column widths are the widest the sheet's
// tables give each column.
//
// One sheet for the document, written at the last page, or one per page,
// written as each page is added. Shared strings, styles and the package
// live for the document. Nothing reads a page after its AddPage returns.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/measure_text_proc.h"
#include "model/logic_table.h"
#include "model/text_line.h"
#include "model/text_page.h"
#include "writers/sheet/border_rich_runs.h"
#include "writers/sheet/border_style_table.h"
#include "writers/sheet/border_worksheet_xml.h"
#include "writers/sheet/shared_string_table.h"
#include "writers/sheet/sheet_package.h"
#include "writers/sheet/text_measure_cache.h"
#include "pipeline/reason.h"

namespace rezirezu::sheet {

// Points added to a table row's height, and the height of spacer rows.
inline constexpr float kTableRowExtraHeight = 5.0f;
inline constexpr float kSpacerRowHeight = 13.0f;

struct BorderSheetOptions {
  bool one_sheet = true;        // else one sheet per page
  bool keep_formatting = false;  // fonts, colours, borders, fills and links of the PDF
  bool all_content = true;       // else table areas only
  int32_t page_count = 0;        // selected pages
};

class CXlsxBorderWriter {
 public:
  CXlsxBorderWriter() = default;
  CXlsxBorderWriter(const CXlsxBorderWriter&) = delete;
  CXlsxBorderWriter& operator=(const CXlsxBorderWriter&) = delete;

  // Makes the package folder from the template tree. False, with
  // Failure(), when it cannot be made.
  bool Begin(const std::filesystem::path& temp_folder, const std::filesystem::path& data_folder,
             const std::filesystem::path& output_path, nsPDFData::MeasureTextProc measure,
             const BorderSheetOptions& options);
  bool AddPage(const nsPDFData::CTextPage& page, int position);
  // Writes the remaining parts and puts the .xlsx file in place.
  bool EndDocument();

  const pipeline::Reason& Failure() const {
    return failure_.empty() ? package_.Failure() : failure_;
  }
  const std::filesystem::path& PackageFolder() const { return package_.Folder(); }
  // The workbook EndDocument committed (see CSheetPackage::Written).
  const std::filesystem::path& Written() const { return package_.Written(); }

 private:
  void WriteBlock(const nsPDFData::CTextLine& block);
  void WriteColumn(const nsPDFData::CTextLine& column);
  void WriteTextRow(const nsPDFData::CTextLine& line, int32_t& font_id);
  void WriteSpacerRow();
  void WriteTable(const nsPDFData::CLogicTable& table);
  void MergeColumnWidths(const std::vector<float>& bounds);
  // The runs of a table cell's lines; sets the cell's font and, for a cell
  // of one number, its number text.
  std::string CellRuns(const nsPDFData::CTextLine& content, bool& multi, int32_t& font_id,
                       std::optional<std::u16string>& number_text);
  struct LinePlace {
    bool in_table = false;
    bool sole_item = false;   // the only line of its cell
    bool first_line = true;   // the first line of its cell
    bool more_lines = false;  // lines of the same cell follow
  };
  void AppendLineRuns(std::string& out, const nsPDFData::CTextLine& line, const LinePlace& place,
                      int32_t& font_id, std::optional<std::u16string>& number_text);
  int32_t CellStyle(const nsPDFData::CLogicCell& cell, bool wrap, int32_t font_id);
  int32_t AddSharedString(const std::string& runs);
  bool WriteSheet(int32_t sheet_number);
  bool WritePackageParts();
  bool Fail(pipeline::Reason reason);
  bool Fail(std::u16string text) { return Fail(pipeline::WriterFailedReason(std::move(text))); }

  CSheetPackage package_;
  std::filesystem::path output_path_;
  TextMeasureCache measure_cache_;
  nsPDFData::MeasureTextProc measure_;  // through measure_cache_
  BorderSheetOptions options_;
  BorderRunOptions runs_;
  CXlsxStyleTable styles_;
  SharedStringTable shared_strings_;
  BorderSheetState sheet_;
  std::vector<int32_t> sheet_positions_;  // per-page mode: the page of each sheet written
  bool whole_document_written_ = false;
  bool spool_failed_ = false;
  std::u16string cell_reference_;  // the cell being written, for its hyperlink
  float row_height_ = 0;
  float cell_text_width_ = 0;
  pipeline::Reason failure_;
};

}  // namespace rezirezu::sheet
