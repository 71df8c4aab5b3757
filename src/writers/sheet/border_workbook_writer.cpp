/*
 * Turns each page's text lines, columns and bordered tables into worksheet rows spooled to
 * temporary files, then assembles and packs the .xlsx. Calls go Begin, then AddPage per page, then
 * EndDocument: Begin resets every member and prepares the package folder; AddPage walks blocks,
 * columns, tables and lines, appending row XML to sheet_.rows and merge XML to sheet_.merges, and
 * writes a sheet per page or, in one-sheet mode, at the last selected page; EndDocument writes any
 * pending sheet, the workbook parts and styles, and packs. Shared strings and styles accumulate
 * across all sheets, while cell_reference_, row_height_ and cell_text_width_ are scratch values
 * set by the row and table writers and read by AppendLineRuns.
 */
#include "writers/sheet/border_workbook_writer.h"

#include <algorithm>

#include "base/utf.h"
#include "model/page_link_record.h"
#include "model/text_word.h"
#include "writers/common/xml_writer.h"
#include "writers/sheet/cell_references.h"
#include "writers/sheet/data_workbook_parts.h"
#include "writers/sheet/table_cover.h"
#include "writers/sheet/text_spacing.h"

namespace rezirezu::sheet {

using namespace rezirezu::writers;

namespace fs = std::filesystem;

namespace {

using nsPDFData::CLogicCell;
using nsPDFData::CLogicTable;
using nsPDFData::CTextLine;
using nsPDFData::CTextPage;
using nsPDFData::CTextWord;

// Beside the package folder, so they are never packed.
constexpr char kSharedStringSpool[] = "BorderSharedStrings.spool";
constexpr char kRowSpool[] = "BorderRows.spool";
constexpr char kMergeSpool[] = "BorderMerges.spool";

// The vertical and horizontal alignment of every cell format this writer requests: centred
// vertically, left horizontally.
constexpr char16_t kCentre[] = u"center";
constexpr char16_t kLeft[] = u"left";
constexpr std::u16string_view kMailPrefix = u"mailto:";

// Elements of the line that are not CTextWord are skipped, so the result may be shorter than
// line.words or empty.
std::vector<const CTextWord*> WordsOf(const CTextLine& line) {
  std::vector<const CTextWord*> words;
  for (const auto& element : line.words) {
    if (const auto* word = dynamic_cast<const CTextWord*>(element.get())) words.push_back(word);
  }
  return words;
}

// The lines of a column or cell; a table inside a table cell is not one.
std::vector<const CTextLine*> LinesOf(const CTextLine& column) {
  std::vector<const CTextLine*> lines;
  for (const auto& element : column.children) {
    if (nsPDFData::AsTable(element.get()) != nullptr) continue;
    if (const auto* line = dynamic_cast<const CTextLine*>(element.get())) lines.push_back(line);
  }
  return lines;
}

// The relationship target of a word's link; none for a jump inside the
// document, which an external hyperlink cannot express.
std::optional<std::u16string> LinkTarget(const CTextWord& word) {
  if (word.link_target.empty() || word.link_kind == nsPDFData::LINK_KIND_PAGE) return {};
  // A mail target not already starting with the prefix gets it prepended; substr clamps, so a
  // target shorter than the prefix simply compares unequal and is prefixed too.
  if (word.link_kind == nsPDFData::LINK_KIND_MAIL &&
      std::u16string_view(word.link_target).substr(0, kMailPrefix.size()) != kMailPrefix) {
    return std::u16string(kMailPrefix) + word.link_target;
  }
  return word.link_target;
}

}  // namespace

// Returns false so callers can end with return Fail(...); Failure() reports this reason ahead of
// any package failure.
bool CXlsxBorderWriter::Fail(pipeline::Reason reason) {
  failure_ = std::move(reason);
  return false;
}

// Resets every member so one writer can serve several documents; measure_ captures this, which the
// deleted copy operations keep valid.
bool CXlsxBorderWriter::Begin(const fs::path& temp_folder, const fs::path& data_folder,
                              const fs::path& output_path, nsPDFData::MeasureTextProc measure,
                              const BorderSheetOptions& options) {
  failure_ = {};
  output_path_ = output_path;
  measure_cache_ = TextMeasureCache(std::move(measure));
  measure_ = [this](const std::u16string& text, const std::u16string& family, float size,
                    bool bold, bool italic, float* width, float* height) {
    return measure_cache_.Measure(text, family, size, bold, italic, width, height);
  };
  options_ = options;
  runs_ = BorderRunOptions{measure_, options.keep_formatting};
  styles_ = CXlsxStyleTable();
  cell_reference_.clear();
  row_height_ = 0;
  cell_text_width_ = 0;
  // The spool files sit directly in temp_folder; the sheet state is cleared only after its spools
  // are reset.
  shared_strings_.Reset(temp_folder / kSharedStringSpool);
  sheet_.rows.Reset(temp_folder / kRowSpool);
  sheet_.merges.Reset(temp_folder / kMergeSpool);
  sheet_.Clear();
  sheet_positions_.clear();
  whole_document_written_ = false;
  spool_failed_ = false;
  return package_.Prepare(temp_folder, data_folder);
}

// Only top-level blocks that are CTextLine are written; anything else on the page is ignored.
bool CXlsxBorderWriter::AddPage(const CTextPage& page, int position) {
  for (const auto& block : page.blocks) {
    if (const auto* line = dynamic_cast<const CTextLine*>(block.get())) WriteBlock(*line);
  }
  // Row and merge spools report their own state, and shared-string write failures are only flagged
  // in spool_failed_, so the check comes after the whole page.
  if (!sheet_.rows.ok() || !sheet_.merges.ok() || spool_failed_) {
    return Fail(u"The workbook could not be written to the temporary folder; the disk may be full.");
  }
  // Sheets are numbered by how many have been written, so a page never added leaves no gap; the
  // page position is kept for the workbook parts, and the state is cleared even after a failed
  // write so the next page starts at row 1.
  if (!options_.one_sheet) {
    sheet_positions_.push_back(position);
    const bool ok = WriteSheet(static_cast<int32_t>(sheet_positions_.size()));
    sheet_.Clear();
    return ok;
  }
  // In one-sheet mode earlier pages only append rows; if the page with this position never
  // arrives, EndDocument writes the sheet instead.
  if (position == options_.page_count) {
    whole_document_written_ = true;
    return WriteSheet(1);
  }
  return true;
}

void CXlsxBorderWriter::WriteBlock(const CTextLine& block) {
  for (const auto& element : block.children) {
    if (const auto* column = dynamic_cast<const CTextLine*>(element.get())) WriteColumn(*column);
  }
}

// font_id carries over between the column's text lines, so a line without words reuses the
// previous line's font, or font 0 for the first. Each table is followed by a spacer row, and a
// column without tables gets one spacer after its text.
void CXlsxBorderWriter::WriteColumn(const CTextLine& column) {
  int32_t font_id = 0;
  bool holds_table = false;
  for (const auto& item : column.children) {
    if (const CLogicTable* table = nsPDFData::AsTable(item.get())) {
      WriteTable(*table);
      WriteSpacerRow();
      holds_table = true;
    } else if (const auto* line = dynamic_cast<const CTextLine*>(item.get())) {
      if (options_.all_content) WriteTextRow(*line, font_id);
    }
  }
  if (!holds_table && options_.all_content) WriteSpacerRow();
}

void CXlsxBorderWriter::WriteSpacerRow() {
  // The row number is advanced before it is used, so the spacer takes the next free row.
  AppendEmptyRow(sheet_.rows.Buffer(), 1, ++sheet_.row_count, kSpacerRowHeight);
  sheet_.rows.Flush();
}

// The new item's index is the count after adding minus one, so the first string gets 0; a failed
// write only raises spool_failed_, which AddPage checks after the page.
int32_t CXlsxBorderWriter::AddSharedString(const std::string& runs) {
  std::string item = "<si>";
  item += runs;
  item += "</si>";
  if (!shared_strings_.AddItem(item)) spool_failed_ = true;
  return shared_strings_.Count() - 1;
}

void CXlsxBorderWriter::WriteTextRow(const CTextLine& line, int32_t& font_id) {
  const int32_t row = sheet_.row_count + 1;
  // Row height and cell reference are reset first so AppendLineRuns sizes this row from its own
  // words and attaches any hyperlink to column A of this row.
  row_height_ = 0;
  cell_reference_ = CellRef(1, row);
  std::string runs;
  std::optional<std::u16string> number_text;
  AppendLineRuns(runs, line, LinePlace{}, font_id, number_text);
  const int32_t value = AddSharedString(runs);
  const int32_t style = styles_.FindOrAddXf(false, kNoBorderId, kNoFillId, kCentre, kLeft, font_id);
  std::string& out = sheet_.rows.Buffer();
  AppendRowStart(out, 1, row, row_height_);
  AppendCellXml(out, row, 1, style, value, number_text);
  AppendRowEnd(out);
  sheet_.row_count = row;
  sheet_.rows.Flush();
}

// A line counts as one number only when it has exactly one word whose text is numeric and it
// stands outside a table or is its cell's sole line; number_text is then set so the cell is
// written as a value rather than a shared string.
void CXlsxBorderWriter::AppendLineRuns(std::string& out, const CTextLine& line,
                                       const LinePlace& place, int32_t& font_id,
                                       std::optional<std::u16string>& number_text) {
  const std::vector<const CTextWord*> words = WordsOf(line);
  std::optional<std::u16string> number;
  if ((!place.in_table || place.sole_item) && words.size() == 1) {
    std::u16string text = words.front()->text;
    if (IsNumberText(text)) number = std::move(text);
  }
  const bool keep = options_.keep_formatting;
  bool line_linked = false;
  // x tracks where the previous word ended, starting at the line's left edge, so each run can work
  // out its gap from previous_end.
  float x = line.x;
  // Only the words after the first are spaced: one measurement per line.
  const float unit = words.size() > 1 ? RunBlankUnit(*words.front(), measure_) : 0.0f;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const CTextWord& word = *words[i];
    const std::u16string& text = number ? *number : word.text;
    RunPlace run_place;
    run_place.blank_unit = unit;
    run_place.previous_end = x;
    run_place.first = i == 0;
    run_place.last = i + 1 == words.size();
    run_place.more_lines = place.more_lines;
    const float gap = AppendBorderRun(out, word, text, run_place, runs_);

    // The font comes from the first word of a line outside tables or of a cell's first line; later
    // lines of a cell leave it as is. Its size is the word's size in whole points when formatting
    // is kept, otherwise kPlainRunSize.
    if (i == 0 && (!place.in_table || place.first_line)) {
      font_id = styles_.AddFont(word.font.family,
                                keep ? WholeFontPoints(word.font.size) : kPlainRunSize);
    }
    float width = 0;
    float height = 0;
    // A failed measurement counts as zero width and height, so the word adds nothing to the row
    // height or cell width.
    if (!measure_(text, word.font.family,
                              keep ? word.font.size : static_cast<float>(kPlainRunSize),
                              word.font.bold != 0, word.font.italic != 0, &width, &height)) {
      width = 0;
      height = 0;
    }
    row_height_ = std::max(row_height_, std::max(height, line.height));
    x = word.x + width;
    // Only the first linked word of a line gives a hyperlink, and the sheet keeps only the first
    // link per cell, so in a multi-line cell the earliest linked line wins.
    if (keep && !line_linked) {
      if (std::optional<std::u16string> target = LinkTarget(word)) {
        sheet_.AddHyperlink(cell_reference_, std::move(*target));
        line_linked = true;
      }
    }
    // Summed over every line of the cell and compared in WriteTable against the width of the
    // columns the cell spans.
    if (place.in_table) cell_text_width_ += width + gap;
  }
  if (number) number_text = std::move(number);
}

// Tables nested in the cell are not lines, so they add no runs. For a cell of three lines,
// first_line holds only for the first and more_lines for the first two.
std::string CXlsxBorderWriter::CellRuns(const CTextLine& content, bool& multi, int32_t& font_id,
                                        std::optional<std::u16string>& number_text) {
  const std::vector<const CTextLine*> lines = LinesOf(content);
  multi = lines.size() > 1;
  std::string runs;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    LinePlace place;
    place.in_table = true;
    place.sole_item = lines.size() == 1;
    place.first_line = i == 0;
    place.more_lines = multi && i + 1 < lines.size();
    AppendLineRuns(runs, *lines[i], place, font_id, number_text);
  }
  return runs;
}

// bounds holds n+1 edges for n columns. Missing columns are appended, then each width keeps the
// widest seen: widths {50} and bounds {0,40,100} give {50,60}.
void CXlsxBorderWriter::MergeColumnWidths(const std::vector<float>& bounds) {
  std::vector<float>& widths = sheet_.column_widths;
  const std::size_t columns = bounds.size() - 1;
  for (std::size_t i = widths.size(); i < columns; ++i) widths.push_back(bounds[i + 1] - bounds[i]);
  for (std::size_t i = 0; i < columns; ++i) {
    widths[i] = std::max(widths[i], bounds[i + 1] - bounds[i]);
  }
}

// Without kept formatting every cell gets the thin black border and no fill; with it, the border
// and fill come from the cell, and a shading with alpha 0 gives no fill.
int32_t CXlsxBorderWriter::CellStyle(const CLogicCell& cell, bool wrap, int32_t font_id) {
  int32_t border = kThinBlackBorderId;
  int32_t fill = kNoFillId;
  if (options_.keep_formatting) {
    border = styles_.AddBorder(cell.borders);
    fill = styles_.AddSolidFill(cell.shading.red, cell.shading.green, cell.shading.blue,
                                cell.shading.alpha);
  }
  return styles_.FindOrAddXf(wrap, border, fill, kCentre, kLeft, font_id);
}

// Cell rows are counted from 1 below base, the last used row. A first pass gives each placed cell
// its merge range, style and shared string; a second writes every grid row from the cover's owner
// table.
void CXlsxBorderWriter::WriteTable(const CLogicTable& table) {
  TableCover cover(table);
  const uint32_t rows = cover.Rows();
  const uint32_t columns = cover.Columns();
  if (rows == 0 || columns == 0) return;
  const int32_t base = sheet_.row_count;
  MergeColumnWidths(table.column_bounds);

  struct PlacedCell {
    int32_t style = 0;
    int32_t value = -1;
    std::optional<std::u16string> number_text;
  };
  std::vector<PlacedCell> placed(table.cells.size());
  for (std::size_t i = 0; i < table.cells.size(); ++i) {
    if (!cover.Placed(i)) continue;
    const CLogicCell& cell = *table.cells[i];
    const int32_t first_row = base + static_cast<int32_t>(cell.first_row);
    const int32_t first_column = static_cast<int32_t>(cell.first_column);
    // A merge range is written only when the cell spans more than one row or column.
    if (cell.last_column > cell.first_column || cell.last_row > cell.first_row) {
      ++sheet_.merge_count;
      AppendMergeCellXml(sheet_.merges.Buffer(), first_row,
                         base + static_cast<int32_t>(cell.last_row), first_column,
                         static_cast<int32_t>(cell.last_column));
      sheet_.merges.Flush();
    }
    cell_reference_ = CellRef(first_column, first_row);
    PlacedCell& out = placed[i];
    int32_t font_id = 0;
    bool wrap = false;
    if (const auto* content = dynamic_cast<const CTextLine*>(cell.content.get())) {
      cell_text_width_ = 0;
      bool multi = false;
      const std::string runs = CellRuns(*content, multi, font_id, out.number_text);
      float available = 0;
      // column_widths is indexed from 0 for columns numbered from 1. For a cell over columns 2 and
      // 3 of widths 40 and 60, available is 100, so text 100 wide or more wraps.
      for (uint32_t c = cell.first_column; c <= cell.last_column; ++c) {
        available += sheet_.column_widths[c - 1];
      }
      wrap = multi || cell_text_width_ >= available;
      out.value = AddSharedString(runs);
    }
    out.style = CellStyle(cell, wrap, font_id);
    cell_text_width_ = 0;
  }

  std::string& text = sheet_.rows.Buffer();
  // Each grid position covered by a cell gets a cell in that cell's style so borders show across
  // merged ranges, but only the top-left position carries the value; uncovered positions get no
  // cell. Row height is the row's bound difference plus kTableRowExtraHeight.
  for (uint32_t r = 1; r <= rows; ++r) {
    const int32_t row = base + static_cast<int32_t>(r);
    AppendRowStart(text, static_cast<int32_t>(columns), row,
                   table.row_bounds[r] - table.row_bounds[r - 1] + kTableRowExtraHeight);
    const std::vector<int32_t>& owners = cover.Row(r);
    for (uint32_t c = 1; c <= columns; ++c) {
      const int32_t index = owners[c - 1];
      if (index == kNoCoveringCell) continue;
      const CLogicCell& cell = *table.cells[static_cast<std::size_t>(index)];
      const PlacedCell& source = placed[static_cast<std::size_t>(index)];
      const bool top_left = cell.first_row == r && cell.first_column == c;
      AppendCellXml(text, row, static_cast<int32_t>(c), source.style,
                    top_left ? source.value : -1, source.number_text);
    }
    AppendRowEnd(text);
    sheet_.rows.Flush();
  }
  sheet_.row_count = base + static_cast<int32_t>(rows);
}

bool CXlsxBorderWriter::WriteSheet(int32_t sheet_number) {
  const std::string number = std::to_string(sheet_number);
  // The parts are xl/worksheets/sheetN.xml and its _rels/sheetN.xml.rels.
  const fs::path folder = package_.Folder() / "xl" / "worksheets";
  if (!WriteBorderWorksheet(folder / ("sheet" + number + ".xml"),
                            folder / "_rels" / ("sheet" + number + ".xml.rels"), sheet_)) {
    return Fail(u"The workbook could not be written to the temporary folder " +
                base::PathToUtf16(package_.Folder()) + u"; the disk may be full.");
  }
  return true;
}

bool CXlsxBorderWriter::WritePackageParts() {
  WorkbookSheets sheets;
  sheets.one_sheet = options_.one_sheet;
  sheets.page_positions = sheet_positions_;
  std::string styles;
  writers::XmlWriter xml(styles);
  xml.Declaration(false);
  xml.Markup("<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">");
  // The style table text goes straight into the string the XmlWriter writes to, so it must come
  // between the root start and the closing markup.
  styles += styles_.WriteStylesXml();
  xml.Markup(
      "<dxfs count=\"0\"/><tableStyles count=\"0\" defaultTableStyle=\"TableStyleMedium9\" "
      "defaultPivotStyle=\"PivotStyleLight16\"/></styleSheet>");
  // Parts are written in this order and stop at the first failure; a shared-strings failure is
  // recorded on the package, and Failure() falls back to it while failure_ is empty.
  bool ok = package_.WritePart("[Content_Types].xml", ContentTypesXml(sheets));
  ok = ok && package_.WritePart("docProps/app.xml", AppPropertiesXml(sheets));
  ok = ok && package_.WritePart("xl/_rels/workbook.xml.rels", WorkbookRelationshipsXml(sheets));
  ok = ok && package_.WritePart("xl/workbook.xml", WorkbookXml(sheets));
  ok = ok && package_.WritePart("xl/styles.xml", styles);
  if (ok && !shared_strings_.WritePart(package_.Folder() / "xl" / "sharedStrings.xml")) {
    ok = package_.Fail(u"The workbook could not be written to the temporary folder " +
                       base::PathToUtf16(package_.Folder()) + u"; the disk may be full.");
  }
  return ok;
}

bool CXlsxBorderWriter::EndDocument() {
  bool ok = true;
  // The last selected page may have been left out (it could not be read);
  // the document's sheet is still written.
  if (options_.one_sheet && !whole_document_written_) {
    whole_document_written_ = true;
    ok = WriteSheet(1);
  }
  // In per-page mode a document whose pages were all left out has no sheet, which is reported as
  // failure.
  if (ok && !options_.one_sheet && sheet_positions_.empty()) {
    ok = Fail(u"No page of the document could be read, so the workbook has no sheet.");
  }
  // The package is packed only if every earlier step succeeded, and Remove is called on the
  // package in every case.
  ok = ok && WritePackageParts() && package_.Pack(output_path_);
  package_.Remove();
  return ok;
}

}  // namespace rezirezu::sheet
