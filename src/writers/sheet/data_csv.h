#pragma once
// One grid as a comma-separated file: a line per grid row, a field per
// slot, each field followed by a comma. Cell texts are quoted with their
// quotation marks doubled; a blank stands for a gap between words and a
// line feed for a vertical gap of kPointsPerLineFeed or more between the
// lines of one cell. Cells are written as they stand, so a text such as
// "-12.5" or "=A1" keeps its first character.
//
// The file is in the Chinese code page (GB18030, which loses no
// character), without a byte-order mark.
#include <cstdint>
#include <filesystem>
#include <string>

#include "base/measure_text_proc.h"
#include "model/text_line.h"
#include "writers/sheet/sheet_table.h"

namespace rezirezu::sheet {

// The file of a sheet: "sheet.csv" for the whole document, otherwise
// "Page" + the page's position + ".csv".
std::filesystem::path CsvFileName(bool one_sheet, int32_t page_position);

// The whole text of the file; a table without cells gives "\"\"".
std::u16string CsvTableText(const CTable& table, const nsPDFData::MeasureTextProc& measure);

// The quoted text of one cell.
std::u16string QuoteCsvCell(const CShowCell& cell, const nsPDFData::MeasureTextProc& measure);

// The words of one line with one blank for each gap of at least a blank
// unit, the first word spaced from `left`.
std::u16string CsvLineText(const nsPDFData::CTextLine& line, float left,
                           const nsPDFData::MeasureTextProc& measure);

// Writes the table's file into the folder, whole or not at all
// (writers/common/output_commit.h: a taken name gives the next "(n)" name).
// False, with `failure` set, when the file cannot be written.
bool WriteCsvTable(const CTable& table, const std::filesystem::path& folder, bool one_sheet,
                   int32_t page_position, const nsPDFData::MeasureTextProc& measure,
                   std::u16string* failure);

}  // namespace rezirezu::sheet
