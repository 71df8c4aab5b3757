#pragma once
// One grid as a comma-separated file: a line per grid row, a field per
// slot, each field followed by a comma. Cell texts are quoted with their
// quotation marks doubled; a blank stands for a gap between words and a
// line feed for a vertical gap of kPointsPerLineFeed or more between the
// lines of one cell; the lines of a ruled cell are joined by a blank. A cell that would read as a formula ("=A1", "@SUM")
// gets a leading apostrophe (csv_formula_guard.h); numbers such as "-12.5"
// keep their first character.
//
// The file is UTF-8 with a byte-order mark, which spreadsheets take as the
// sign of UTF-8 whatever the language of the system.
#include <cstdint>
#include <filesystem>
#include <string>

#include "base/measure_text_proc.h"
#include "model/text_line.h"
#include "writers/sheet/sheet_table.h"
#include "pipeline/reason.h"

namespace rezirezu::sheet {

// The file of a sheet: "sheet.csv" for the whole document, otherwise
// "Page" + the page's position + ".csv".
std::filesystem::path CsvFileName(bool one_sheet, int32_t page_position);

// The whole text of the file; a table without cells gives "\"\"".
std::u16string CsvTableText(const CTable& table, const nsPDFData::MeasureTextProc& measure);

// The quoted text of one cell, guarded against reading as a formula.
std::u16string QuoteCsvCell(const CShowCell& cell, const nsPDFData::MeasureTextProc& measure);

// The words of one line, one blank between two words wherever
// BlanksBetweenWords gives any, and one before the first word when it
// stands a blank unit or more from `left`.
std::u16string CsvLineText(const nsPDFData::CTextLine& line, float left,
                           const nsPDFData::MeasureTextProc& measure);

// Writes the table's file into the folder, whole or not at all
// (writers/common/output_commit.h: a taken name gives the next "(n)" name).
// False, with `failure` set, when the file cannot be written.
bool WriteCsvTable(const CTable& table, const std::filesystem::path& folder, bool one_sheet,
                   int32_t page_position, const nsPDFData::MeasureTextProc& measure,
                   pipeline::Reason* failure);

}  // namespace rezirezu::sheet
