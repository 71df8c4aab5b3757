#pragma once
// One grid as a worksheet part, xl/worksheets/sheetN.xml, with its
// relationships part. While the cells are written, their formats join the
// workbook's styles and their texts its shared strings.
//
// Every shown cell adds a shared-string item; a cell whose piece is one
// word that reads as a number is written as that number instead (its item
// stays unreferenced, which keeps the numbering the same whatever the
// cells hold). Slots where no cell begins get style 1, slots outside any
// source table style 0, shown cells 2 + their format's place in the styles.
// A cell over several positions (a merged cell of a ruled table) is a
// merged range.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "writers/sheet/cell_format.h"
#include "writers/sheet/shared_string_table.h"
#include "writers/sheet/sheet_table.h"
#include "pipeline/reason.h"

namespace rezirezu::sheet {

// Column widths in characters of 7 points, rows in points.
inline constexpr float kPointsPerWidthUnit = 7.0f;
inline constexpr float kMinColumnWidth = 8.38f;
inline constexpr float kMaxColumnWidth = 25.14f;
inline constexpr float kLastColumnFactor = 1.2f;
inline constexpr float kMinRowHeight = 13.5f;
inline constexpr float kMaxRowHeight = 27.0f;

// What the worksheets of one workbook share.
struct DataWorkbook {
  SharedStringTable shared_strings;
  std::vector<CCellFmt> styles;  // distinct formats in order of first use
  RunOptions runs;
};

// What the worksheet writes for a shown cell: its style (joining the
// workbook's styles when new), and its shared-string item, which is added
// to the workbook now, or the number it reads as. A kept cell gives what it
// kept, adding nothing. False when the item cannot be spooled.
bool PrepareCellValue(const CTable& table, const CShowCell& cell, DataWorkbook& workbook,
                      CKeptCell& value);

// 2 + the position of the first equal format, appending it when new.
int32_t FindCellStyleIndex(const CCellFmt& format, std::vector<CCellFmt>& styles);

// The width written for a column whose widest piece is `widest` points.
float ColumnWidth(float widest, bool last_column);
// The height written for a row whose tallest piece is `tallest` points.
float RowHeight(float tallest);

// Writes the two parts of sheet `sheet_number` into the package folder.
// False, with `failure` set, when a part cannot be written.
bool WriteWorksheetXml(int32_t sheet_number, const CTable& table, DataWorkbook& workbook,
                       const std::filesystem::path& package_folder, pipeline::Reason* failure);

}  // namespace rezirezu::sheet
