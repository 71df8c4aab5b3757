#pragma once
// The worksheet of a workbook written by table borders: the state one sheet
// gathers while pages are walked (rows, merged ranges, column widths,
// hyperlinks), the row, cell and merge elements, and the sheet's two parts.
//
// Rows and merged ranges are spooled (text_spool.h), so a one-sheet
// document of any length keeps only its column widths and links in memory.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "writers/sheet/text_spool.h"

namespace rezirezu::sheet {

// Points per unit of a column width.
inline constexpr float kPointsPerColumnUnit = 5.5f;

struct CXlsxHyperlink {
  std::u16string cell_reference;  // A1 form
  std::u16string target;          // as the relationship names it
};

struct BorderSheetState {
  int32_t row_count = 0;  // rows written; the last row number used
  int32_t merge_count = 0;
  TextSpool rows;    // the row elements, in order
  TextSpool merges;  // the mergeCell elements
  std::vector<float> column_widths;  // points; index 0 is column A
  std::vector<CXlsxHyperlink> hyperlinks;
  std::unordered_set<std::u16string> linked_cells;

  // Empties everything for the next sheet; the spool files stay named.
  void Clear();
  bool HasHyperlinkFor(const std::u16string& cell_reference) const;
  // Adds the link unless the cell has one already.
  void AddHyperlink(const std::u16string& cell_reference, std::u16string target);
};

// <row r="ROW" spans="1:SPANS_END" ht="HEIGHT" customHeight="1">
void AppendRowStart(std::string& out, int32_t spans_end, int32_t row, float height);
// A row without cells.
void AppendEmptyRow(std::string& out, int32_t spans_end, int32_t row, float height);
void AppendRowEnd(std::string& out);

// One cell: without a value (value < 0) only its style; with a number text
// the number; otherwise the shared string `value`.
void AppendCellXml(std::string& out, int32_t row, int32_t column, int32_t style, int32_t value,
                   const std::optional<std::u16string>& number_text);

void AppendMergeCellXml(std::string& out, int32_t first_row, int32_t last_row,
                        int32_t first_column, int32_t last_column);

// Writes the worksheet part (emptying the spools) and the sheet's
// relationships part. False when either cannot be written.
bool WriteBorderWorksheet(const std::filesystem::path& sheet_part,
                          const std::filesystem::path& rels_part, BorderSheetState& sheet);

// The relationships part: one external relationship per hyperlink
// (rId1..rIdN), then the printer settings (rIdN+1).
std::string BorderWorksheetRelsXml(const std::vector<CXlsxHyperlink>& hyperlinks);

}  // namespace rezirezu::sheet
