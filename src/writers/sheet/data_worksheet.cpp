/*
 * Writes one grid as the worksheet part and its relationships part. WriteWorksheetXml streams the
 * worksheet through a PartFile in a fixed order: the opening element, the dimension, the sheet
 * view, the column widths, the rows, the merged ranges and the closing page settings. While the
 * rows are written, PrepareCellValue adds each shown cell's format to the shared DataWorkbook's
 * styles and its text to the shared strings, so worksheets written one after another keep adding
 * to the same lists. Each write step reports success, and any failure ends with a single disk-full
 * reason.
 */
#include "writers/sheet/data_worksheet.h"

#include <algorithm>

#include "base/utf.h"
#include "model/text_word.h"
#include "writers/common/output_files.h"
#include "writers/common/output_numbers.h"
#include "writers/common/xml_writer.h"
#include "writers/sheet/cell_references.h"
#include "writers/sheet/part_file.h"

namespace rezirezu::sheet {

using namespace rezirezu::writers;

namespace {

namespace fs = std::filesystem;
using nsPDFData::CTextLine;
using nsPDFData::CTextWord;
using writers::XmlWriter;

// Every element starts on a new line indented to its depth; the attribute text that follows is
// appended to that same line.
void Line(XmlWriter& xml, int depth, writers::XmlLiteral markup) {
  xml.Indent(depth);
  xml.Markup(markup);
}

// The one word of a piece, or null when it has none or several.
const CTextWord* OnlyWord(const CTextLine& line) {
  const CTextWord* only = nullptr;
  for (const auto& element : line.words) {
    const auto* word = dynamic_cast<const CTextWord*>(element.get());
    if (word == nullptr) continue;
    // A second word means the piece is not one word. Elements that are not words are skipped.
    if (only != nullptr) return nullptr;
    only = word;
  }
  return only;
}

// A position outside the boundaries gives 0. For example, a first column of 0 gives index -1,
// which gives 0.
float BoundaryOrZero(const std::vector<float>& boundaries, int32_t index) {
  return index >= 0 && static_cast<std::size_t>(index) < boundaries.size() ? boundaries[index] : 0.0f;
}

// The shown cell a slot names, or null.
const CShowCell* CellOfSlot(const CTable& table, const CExcelCell& slot) {
  // cell_number is 1-based into table.cells. A number below 1 or past the end gives null, as does
  // a cell without content.
  const int32_t k = slot.cell_number;
  if (k < 1 || static_cast<std::size_t>(k) > table.cells.size()) return nullptr;
  const CShowCell& cell = table.cells[k - 1];
  return HasContent(cell) ? &cell : nullptr;
}

// Boundaries are edges, so n edges give n - 1 spans. For example, 4 column boundaries give 3
// columns; fewer than two give 1.
int32_t CountOrOne(const std::vector<float>& boundaries) {
  return boundaries.size() < 2 ? 1 : static_cast<int32_t>(boundaries.size() - 1);
}

void WriteStart(XmlWriter& xml) {
  xml.Declaration(false);
  Line(xml, 0,
       "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
       "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">");
}

void WriteEnd(XmlWriter& xml) {
  Line(xml, 1, "<phoneticPr fontId=\"1\" type=\"noConversion\"/>");
  Line(xml, 1,
       "<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" "
       "footer=\"0.3\"/>");
  // The r:id "rId1" names the printer-settings relationship that RelationshipsXml writes.
  Line(xml, 1,
       "<pageSetup paperSize=\"9\" orientation=\"portrait\" horizontalDpi=\"200\" "
       "verticalDpi=\"200\" r:id=\"rId1\"/>");
  Line(xml, 0, "</worksheet>");
}

void WriteColumns(XmlWriter& xml, const CTable& table, int32_t columns) {
  // For each column, this keeps the widest shown cell among the slots that name it. Slots past
  // `columns` are ignored.
  std::vector<float> widest(static_cast<std::size_t>(columns), 0.0f);
  for (const auto& row : table.grid) {
    for (std::size_t j = 0; j < row.size() && j < widest.size(); ++j) {
      if (const CShowCell* cell = CellOfSlot(table, row[j])) {
        widest[j] = std::max(widest[j], ShownWidth(*cell));
      }
    }
  }
  Line(xml, 1, "<cols>");
  for (int32_t j = 1; j <= columns; ++j) {
    Line(xml, 2, "<col min=\"");
    xml.Number(j);
    xml.Markup("\" max=\"");
    xml.Number(j);
    xml.Markup("\" width=\"");
    // The last column's width is scaled but not capped (see ColumnWidth).
    xml.AttributeValue(FloatToWString(ColumnWidth(widest[j - 1], j == columns)));
    xml.Markup("\" customWidth=\"1\"/>");
  }
  Line(xml, 1, "</cols>");
}

void WriteCell(XmlWriter& xml, const CKeptCell& value, std::u16string_view reference) {
  Line(xml, 3, "<c r=\"");
  xml.AttributeValue(reference);
  xml.Markup("\" s=\"");
  xml.Number(value.style);
  // A numeric cell omits t="s", so its <v> holds the number text. Any other cell's <v> holds its
  // shared-string index.
  if (value.numeric) {
    xml.Markup("\">");
  } else {
    xml.Markup("\" t=\"s\">");
  }
  Line(xml, 4, "<v>");
  if (value.numeric) {
    xml.Text(value.number);
  } else {
    xml.Number(value.shared_index);
  }
  xml.Markup("</v>");
  Line(xml, 3, "</c>");
}

// The merged ranges of the cells that span more than one position.
void WriteMergedCells(XmlWriter& xml, const CTable& table) {
  std::vector<const CShowCell*> merged;
  for (const CShowCell& cell : table.cells) {
    // Cells with a first row or column below 1 are skipped. A cell counts as merged when its last
    // position lies beyond its first in either direction.
    if (!HasContent(cell) || cell.first.row < 1 || cell.first.column < 1) continue;
    if (cell.last.row > cell.first.row || cell.last.column > cell.first.column) {
      merged.push_back(&cell);
    }
  }
  if (merged.empty()) return;
  // The merged cells are collected first so the count attribute equals the number of mergeCell
  // entries.
  Line(xml, 1, "<mergeCells count=\"");
  xml.Number(static_cast<long long>(merged.size()));
  xml.Markup("\">");
  for (const CShowCell* cell : merged) {
    Line(xml, 2, "<mergeCell ref=\"");
    xml.AttributeValue(CellRef(cell->first.column, cell->first.row) + u":" +
                       CellRef(cell->last.column, cell->last.row));
    xml.Markup("\"/>");
  }
  Line(xml, 1, "</mergeCells>");
}

bool WriteRows(XmlWriter& xml, PartFile& file, const CTable& table, int32_t columns,
               DataWorkbook& workbook) {
  bool ok = true;
  Line(xml, 1, "<sheetData>");
  for (std::size_t r = 0; r < table.grid.size(); ++r) {
    const std::vector<CExcelCell>& row = table.grid[r];
    const int32_t row_number = static_cast<int32_t>(r + 1);
    float tallest = 0.0f;
    for (const CExcelCell& slot : row) {
      if (const CShowCell* cell = CellOfSlot(table, slot)) {
        tallest = std::max(tallest, ShownHeight(*cell));
      }
    }
    Line(xml, 2, "<row r=\"");
    xml.Number(row_number);
    xml.Markup("\" spans=\"1:");
    xml.Number(columns);
    xml.Markup("\" ht=\"");
    xml.AttributeValue(FloatToWString(RowHeight(tallest)));
    xml.Markup("\" customHeight=\"1\">");
    for (std::size_t i = 0; i < row.size(); ++i) {
      // The column letters come from the 0-based slot index, as in the dimension reference. For
      // example, slot 0 in row 3 gives column A, row 3.
      const std::u16string reference =
          ColumnLetters(static_cast<int32_t>(i)) + FormatInteger(row_number, 10);
      if (const CShowCell* cell = CellOfSlot(table, row[i])) {
        CKeptCell value;
        // `ok` stays on the right of the `&&`, so a failed cell does not stop later cells from
        // being prepared and written.
        ok = PrepareCellValue(table, *cell, workbook, value) && ok;
        WriteCell(xml, value, reference);
        continue;
      }
      Line(xml, 3, "<c r=\"");
      xml.AttributeValue(reference);
      // Empty slots get style 0 when they lie outside any table, and style 1 otherwise.
      if (row[i].cell_number == kOutsideAnyTable) {
        xml.Markup("\" s=\"0\"/>");
      } else {
        xml.Markup("\" s=\"1\"/>");
      }
    }
    Line(xml, 2, "</row>");
    // Each finished row is handed to the part file, so the buffer holds at most one row.
    file.Flush();
  }
  Line(xml, 1, "</sheetData>");
  return ok;
}

std::string RelationshipsXml() {
  std::string out;
  XmlWriter xml(out);
  xml.Declaration(false);
  Line(xml, 0, "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">");
  Line(xml, 1,
       "<Relationship Id=\"rId1\" "
       "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/printerSettings\" "
       "Target=\"../printerSettings/printerSettings1.bin\"/>");
  Line(xml, 0, "</Relationships>");
  return out;
}

std::u16string DiskFull(const fs::path& folder) {
  return u"The workbook could not be written to the temporary folder " +
         base::PathToUtf16(folder) + u"; the disk may be full.";
}

}  // namespace

bool PrepareCellValue(const CTable& table, const CShowCell& cell, DataWorkbook& workbook,
                      CKeptCell& value) {
  // A kept cell is copied as is and adds nothing to the styles or the shared strings.
  if (cell.kept != nullptr) {
    value = *cell.kept;
    return true;
  }
  const CTextLine& line = *cell.text_line;
  value.width = line.width;
  value.height = line.height;
  // This may append the format to workbook.styles.
  value.style = FindCellStyleIndex(cell.format, workbook.styles);
  // The number test rewrites the text; the page's word keeps its own.
  value.numeric = false;
  if (const CTextWord* word = OnlyWord(line)) {
    value.number = word->text;
    value.numeric = IsNumberText(value.number);
  }
  // A value that is not numeric carries no number text, even when its single word was tested.
  if (!value.numeric) value.number.clear();
  bool added = false;
  if (cell.ruled_lines) {
    std::string item;
    AppendRuledCellItem(item, line, workbook.runs);
    added = workbook.shared_strings.AddItem(item);
  } else {
    // The shared-string table receives the left edge of the cell's first column and the top edge
    // of its first row. Positions are 1-based, hence the minus one, and a missing edge gives 0.
    added = workbook.shared_strings.Add(
        line, BoundaryOrZero(table.column_boundaries, cell.first.column - 1),
        BoundaryOrZero(table.row_boundaries, cell.first.row - 1), workbook.runs);
  }
  // The index is the item count minus one, the position of the item one of the branches above
  // appends.
  value.shared_index = workbook.shared_strings.Count() - 1;
  return added;
}

int32_t FindCellStyleIndex(const CCellFmt& format, std::vector<CCellFmt>& styles) {
  for (std::size_t i = 0; i < styles.size(); ++i) {
    // Indices 0 and 1 are the fixed styles for slots outside a table and empty slots. So the first
    // format gets 2; a new format pushed into an empty list gives size 1 + 1 = 2.
    if (CellFmtEquals(styles[i], format)) return static_cast<int32_t>(i + 2);
  }
  styles.push_back(format);
  return static_cast<int32_t>(styles.size() + 1);
}

float ColumnWidth(float widest, bool last_column) {
  // For example, 70 points gives 10 units. 35 points gives 5, which is raised to 8.38. 280 points
  // gives 40, capped at 25.14, but as the last column it becomes 40 × 1.2 = 48. The negated test
  // also sends NaN to the minimum.
  float width = widest / kPointsPerWidthUnit;
  if (!(width >= kMinColumnWidth)) width = kMinColumnWidth;
  if (last_column) return width * kLastColumnFactor;
  return width > kMaxColumnWidth ? kMaxColumnWidth : width;
}

float RowHeight(float tallest) {
  // NaN or anything below 13.5 gives 13.5, and 40 is capped at 27.
  if (!(tallest >= kMinRowHeight)) return kMinRowHeight;
  return tallest > kMaxRowHeight ? kMaxRowHeight : tallest;
}

bool WriteWorksheetXml(int32_t sheet_number, const CTable& table, DataWorkbook& workbook,
                       const fs::path& package_folder, pipeline::Reason* failure) {
  const std::string number = std::to_string(sheet_number);
  const fs::path sheet_path = package_folder / "xl" / "worksheets" / ("sheet" + number + ".xml");
  PartFile file(sheet_path);
  XmlWriter xml(file.Buffer());
  WriteStart(xml);
  bool ok = true;
  // With no cells, the sheet has only A1 as its dimension, no columns, no selection and an empty
  // sheetData.
  if (table.cells.empty()) {
    Line(xml, 1, "<dimension ref=\"A1\"/>");
    Line(xml, 1, "<sheetViews>");
    Line(xml, 2, "<sheetView workbookViewId=\"0\"/>");
    Line(xml, 1, "</sheetViews>");
    Line(xml, 1, "<sheetFormatPr defaultRowHeight=\"13.5\"/>");
    xml.Markup("<sheetData/>");
  } else {
    const int32_t columns = CountOrOne(table.column_boundaries);
    const int32_t rows = CountOrOne(table.row_boundaries);
    Line(xml, 1, "<dimension ref=\"A1:");
    // For example, 4 column and 6 row boundaries give 3 columns and 5 rows, so the reference runs
    // from A1 to C5.
    xml.AttributeValue(ColumnLetters(columns - 1) + FormatInteger(rows, 10));
    xml.Markup("\"/>");
    Line(xml, 1, "<sheetViews>");
    Line(xml, 2, "<sheetView tabSelected=\"1\" workbookViewId=\"0\">");
    Line(xml, 3, "<selection activeCell=\"A1\" sqref=\"A1\"/>");
    Line(xml, 2, "</sheetView>");
    Line(xml, 1, "</sheetViews>");
    Line(xml, 1, "<sheetFormatPr defaultRowHeight=\"13.5\"/>");
    WriteColumns(xml, table, columns);
    ok = WriteRows(xml, file, table, columns, workbook);
    WriteMergedCells(xml, table);
  }
  WriteEnd(xml);
  // Finish and the relationships write run even after a row failure, and any failure leads to the
  // same disk-full reason.
  ok = file.Finish() && ok;
  const fs::path rels =
      package_folder / "xl" / "worksheets" / "_rels" / ("sheet" + number + ".xml.rels");
  ok = WriteStringToFile(rels, RelationshipsXml()) && ok;
  // `failure` may be null; then only the return value reports the failure.
  if (!ok && failure != nullptr) *failure = pipeline::WriterFailedReason(DiskFull(package_folder));
  return ok;
}

}  // namespace rezirezu::sheet
