/*
 * Writes the worksheet XML for the border writer: helpers append row, cell and merge-range markup
 * to spool buffers while pages are converted, BorderSheetState holds one sheet's counts, column
 * widths, spools and hyperlinks, and WriteBorderWorksheet assembles the part. It writes the head,
 * copies the row and merge spools into the part file, then adds hyperlinks and page setup, and
 * writes a relationships part whose ids match. Hyperlink relationships are numbered rId1 to rIdN
 * in the order added, and printer settings take rIdN+1 in both parts.
 */
#include "writers/sheet/border_worksheet_xml.h"

#include <algorithm>

#include "writers/common/output_files.h"
#include "writers/common/output_numbers.h"
#include "writers/common/uri_encoding.h"
#include "writers/common/xml_writer.h"
#include "writers/sheet/cell_references.h"
#include "writers/sheet/part_file.h"

namespace rezirezu::sheet {

using namespace rezirezu::writers;

namespace {

using writers::XmlWriter;

// A dimension reaches at least B2 once the sheet has columns.
constexpr int32_t kSmallestDimension = 2;

// With no columns the dimension is just A1; otherwise it runs from A1 to the last column and row,
// each at least 2, so 1 column and 1 row give A1:B2 and 3 columns by 10 rows give A1:C10.
void AppendDimension(XmlWriter& xml, const BorderSheetState& sheet) {
  if (sheet.column_widths.empty()) {
    xml.Markup("<dimension ref=\"A1\"/>");
    return;
  }
  xml.Markup("<dimension ref=\"A1:");
  xml.AttributeValue(CellRef(std::max(static_cast<int32_t>(sheet.column_widths.size()),
                                      kSmallestDimension),
                             std::max(sheet.row_count, kSmallestDimension)));
  xml.Markup("\"/>");
}

// One col element per column, its width in points converted to column units by dividing by
// kPointsPerColumnUnit.
void AppendColumns(XmlWriter& xml, const std::vector<float>& widths) {
  if (widths.empty()) return;
  xml.Markup("<cols>");
  for (std::size_t i = 0; i < widths.size(); ++i) {
    const long long column = static_cast<long long>(i) + 1;
    xml.Markup("<col min=\"");
    xml.Number(column);
    xml.Markup("\" max=\"");
    xml.Number(column);
    xml.Markup("\" width=\"");
    xml.AttributeValue(FloatToWString(widths[i] / kPointsPerColumnUnit));
    xml.Markup("\" customWidth=\"1\"/>");
  }
  xml.Markup("</cols>");
}

}  // namespace

void BorderSheetState::Clear() {
  row_count = 0;
  merge_count = 0;
  rows.Clear();
  merges.Clear();
  column_widths.clear();
  hyperlinks.clear();
  linked_cells.clear();
}

bool BorderSheetState::HasHyperlinkFor(const std::u16string& cell_reference) const {
  return linked_cells.count(cell_reference) != 0;
}

// linked_cells records each reference once, so a second link for the same cell is dropped and the
// first target kept.
void BorderSheetState::AddHyperlink(const std::u16string& cell_reference, std::u16string target) {
  if (!linked_cells.insert(cell_reference).second) return;
  hyperlinks.push_back(CXlsxHyperlink{cell_reference, std::move(target)});
}

// customHeight makes the given height hold rather than one computed from the content.
void AppendRowStart(std::string& out, int32_t spans_end, int32_t row, float height) {
  XmlWriter xml(out);
  xml.Markup("<row r=\"");
  xml.Number(row);
  xml.Markup("\" spans=\"1:");
  xml.Number(spans_end);
  xml.Markup("\" ht=\"");
  xml.AttributeValue(FloatToWString(height));
  xml.Markup("\" customHeight=\"1\">");
}

void AppendRowEnd(std::string& out) { out += "</row>"; }

void AppendEmptyRow(std::string& out, int32_t spans_end, int32_t row, float height) {
  AppendRowStart(out, spans_end, row, height);
  AppendRowEnd(out);
}

// Writes an empty styled cell when value is negative, the number text as a plain value when
// present (the shared string index is then ignored), and otherwise a shared string reference.
void AppendCellXml(std::string& out, int32_t row, int32_t column, int32_t style, int32_t value,
                   const std::optional<std::u16string>& number_text) {
  XmlWriter xml(out);
  xml.Markup("<c r=\"");
  xml.AttributeValue(CellRef(column, row));
  xml.Markup("\" s=\"");
  xml.Number(style);
  if (value < 0) {
    xml.Markup("\"/>");
  } else if (number_text) {
    xml.Markup("\"><v>");
    xml.Text(*number_text);
    xml.Markup("</v></c>");
  } else {
    xml.Markup("\" t=\"s\"><v>");
    xml.Number(value);
    xml.Markup("</v></c>");
  }
}

void AppendMergeCellXml(std::string& out, int32_t first_row, int32_t last_row,
                        int32_t first_column, int32_t last_column) {
  XmlWriter xml(out);
  xml.Markup("<mergeCell ref=\"");
  xml.AttributeValue(CellRef(first_column, first_row));
  xml.Markup(":");
  xml.AttributeValue(CellRef(last_column, last_row));
  xml.Markup("\"/>");
}

bool WriteBorderWorksheet(const std::filesystem::path& sheet_part,
                          const std::filesystem::path& rels_part, BorderSheetState& sheet) {
  PartFile file(sheet_part);
  XmlWriter xml(file.Buffer());
  xml.Declaration(false);
  xml.Markup(
      "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
      "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">");
  AppendDimension(xml, sheet);
  if (sheet.row_count > 0) {
    xml.Markup(
        "<sheetViews><sheetView tabSelected=\"1\" workbookViewId=\"0\"><selection "
        "activeCell=\"A1\" sqref=\"A1\"/></sheetView></sheetViews>");
  } else {
    xml.Markup("<sheetViews><sheetView workbookViewId=\"0\"></sheetView></sheetViews>");
  }
  xml.Markup("<sheetFormatPr defaultRowHeight=\"13.5\"/>");
  AppendColumns(xml, sheet.column_widths);
  xml.Markup("<sheetData>");
  // The head is flushed before the spools are copied so it precedes the rows in the file. Each
  // result is computed before && ok, so every step still runs after a failure and the function
  // returns false at the end.
  file.Flush();
  bool ok = file.ok();
  ok = sheet.rows.CopyTo(file) && ok;
  xml.Markup("</sheetData>");
  if (sheet.merge_count > 0) {
    xml.Markup("<mergeCells count=\"");
    xml.Number(sheet.merge_count);
    xml.Markup("\">");
    ok = sheet.merges.CopyTo(file) && ok;
    xml.Markup("</mergeCells>");
  }
  xml.Markup("<phoneticPr fontId=\"1\" type=\"noConversion\"/>");
  const long long links = static_cast<long long>(sheet.hyperlinks.size());
  if (links > 0) {
    xml.Markup("<hyperlinks>");
    for (long long i = 0; i < links; ++i) {
      xml.Markup("<hyperlink ref=\"");
      xml.AttributeValue(sheet.hyperlinks[static_cast<std::size_t>(i)].cell_reference);
      xml.Markup("\" r:id=\"rId");
      // Hyperlink ids count from 1 in the order added, matching the ids BorderWorksheetRelsXml
      // assigns, and the page setup takes the next id for printer settings.
      xml.Number(i + 1);
      xml.Markup("\"/>");
      file.Flush();
    }
    xml.Markup("</hyperlinks>");
  }
  xml.Markup(
      "<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" "
      "footer=\"0.3\"/><pageSetup paperSize=\"9\" orientation=\"portrait\" "
      "horizontalDpi=\"200\" verticalDpi=\"200\" r:id=\"rId");
  xml.Number(links + 1);
  xml.Markup("\"/></worksheet>");
  ok = file.Finish() && ok;
  return WriteStringToFile(rels_part, BorderWorksheetRelsXml(sheet.hyperlinks)) && ok;
}

std::string BorderWorksheetRelsXml(const std::vector<CXlsxHyperlink>& hyperlinks) {
  std::string out;
  XmlWriter xml(out);
  xml.Declaration(false);
  xml.Markup("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">");
  long long id = 0;
  for (const CXlsxHyperlink& link : hyperlinks) {
    xml.Markup("<Relationship Target=\"");
    // Targets are percent-encoded before escaping; the ids follow the hyperlinks' order, and
    // printer settings take the id after the last.
    xml.AttributeValue(PercentEncodeUri(link.target));
    xml.Markup(
        "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
        "hyperlink\" Id=\"rId");
    xml.Number(++id);
    xml.Markup("\" TargetMode=\"External\"/>");
  }
  xml.Markup(
      "<Relationship Target=\"../printerSettings/printerSettings1.bin\" "
      "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
      "printerSettings\" Id=\"rId");
  xml.Number(id + 1);
  xml.Markup("\"/></Relationships>");
  return out;
}

}  // namespace rezirezu::sheet
