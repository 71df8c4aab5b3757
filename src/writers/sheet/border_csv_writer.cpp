/*
 * Writes CSV text for pages whose tables were found by their borders. AddPage takes the page's
 * top-level line blocks and their column children. ColumnText sends tables to TableText, which
 * lays cells onto the TableCover grid, and lines to LineText, which spaces words by a measured
 * blank width. CsvField then quotes and guards each field. Text goes to spool files in the
 * temporary folder, either one appended file for the document or one file per page, and
 * EndDocument commits them to their final names. RemovePending deletes the spools on a new Begin,
 * at the end of EndDocument and in the destructor.
 */
#include "writers/sheet/border_csv_writer.h"

#include <cmath>
#include <fstream>
#include <system_error>

#include "base/utf.h"
#include "base/wide_text.h"
#include "model/text_word.h"
#include "writers/common/output_commit.h"
#include "writers/sheet/csv_formula_guard.h"
#include "writers/sheet/data_csv.h"
#include "writers/sheet/table_cover.h"
#include "writers/sheet/text_spacing.h"

namespace rezirezu::sheet {

using namespace rezirezu::writers;

namespace fs = std::filesystem;

namespace {

using nsPDFData::CLogicTable;
using nsPDFData::CTextLine;
using nsPDFData::CTextPage;
using nsPDFData::CTextWord;

// A lone comma serves as the field for empty text, as the field of a grid position that shows no
// text, and as the whole content of a page or document with no text.
constexpr char16_t kEmptyField[] = u",";
// Files being written live in the private temporary folder until the
// document ends.
constexpr char kSpoolPrefix[] = "csv-spool-";
// Written after each table and, when all content is kept, after each column of text.
constexpr char16_t kEndRow[] = u",\n";
// Every file begins with it: spreadsheets read the file as UTF-8 only then.
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

// This is the width of one blank in the word's font. It is 0 when there is no measure function or
// the measurement fails, and GapSpaces turns a unit of 0 into a single blank.
float SpaceWidth(const CTextWord& word, const nsPDFData::MeasureTextProc& measure) {
  float width = 0;
  float height = 0;
  if (!measure || !measure(u" ", word.font.family, word.font.size, word.font.bold != 0,
                           word.font.italic != 0, &width, &height)) {
    return 0;
  }
  return width;
}

}  // namespace

// Example: `a"b` outside a multi-line cell gives `"a""b",`. A three-line cell x, y, z gives `"x`
// plus a line feed, then `y` plus a line feed, then `z",`.
std::u16string CsvField(std::u16string_view text, bool multi, bool first, bool last) {
  if (!multi && text.empty()) return kEmptyField;
  std::u16string field;
  // Inside a multi-line cell, only the first line opens the shared quotation mark.
  if (!multi || first) field += u'"';
  // Only the field's own beginning can start a formula.
  if ((!multi || first) && ReadsAsFormula(text)) field += u'\'';
  for (char16_t c : text) {
    field += c;
    if (c == u'"') field += u'"';
  }
  // Every line of a multi-line cell except the last ends in a line feed inside the open quotes, so
  // the cell stays one field.
  if (!multi || last) {
    field += u"\",";
  } else {
    field += u'\n';
  }
  return field;
}

std::u16string GapSpaces(float x, float previous_end, float unit) {
  const float gap = x - previous_end;
  // A gap smaller than one unit gets one blank; for example, a gap of 3 with a unit of 5 gives
  // one. A NaN gap fails `gap >= unit` and also gives one. Larger gaps take their count from
  // ClampedCount of gap divided by unit.
  if (!(unit > 0.0f) || !std::isfinite(unit) || !(gap >= unit)) return u" ";
  return std::u16string(static_cast<std::size_t>(ClampedCount(gap / unit)), u' ');
}

CCsvBorderWriter::~CCsvBorderWriter() { RemovePending(); }

// After EndDocument has committed the spools, they are no longer there, so the errors from
// removing them are ignored; the list is cleared either way.
void CCsvBorderWriter::RemovePending() {
  for (const PendingFile& file : pending_) {
    std::error_code ignored;  // already renamed, or never made
    fs::remove(file.spool, ignored);
  }
  pending_.clear();
}

fs::path CCsvBorderWriter::SpoolPath(const fs::path& final_path) const {
  return temp_folder_ / (kSpoolPrefix + final_path.filename().string());
}

bool CCsvBorderWriter::Fail(const fs::path& path) {
  failure_ = pipeline::WriterFailedReason(
      u"The file " + base::PathToUtf16(path) +
      u" could not be written; check that the folder exists and is writable.");
  return false;
}

// Pending spools from an earlier, unfinished document are removed before any new setting is taken.
bool CCsvBorderWriter::Begin(const fs::path& folder, const fs::path& temp_folder,
                             nsPDFData::MeasureTextProc measure, bool one_sheet,
                             bool all_content) {
  RemovePending();
  failure_ = {};
  folder_ = folder;
  temp_folder_ = temp_folder;
  measure_ = std::move(measure);
  if (temp_folder_.empty()) {
    failure_ =
        pipeline::WriterFailedReason(u"There is no temporary folder to write the CSV files in.");
    return false;
  }
  one_sheet_ = one_sheet;
  all_content_ = all_content;
  document_has_text_ = false;
  std::error_code error;
  // The error from create_directory is not checked; only the is_directory test that follows
  // decides whether the folder can be used.
  fs::create_directory(folder_, error);  // the engine usually made it already
  if (!fs::is_directory(folder_, error)) {
    failure_ = pipeline::WriterFailedReason(
        u"The output folder " + base::PathToUtf16(folder_) +
        u" does not exist and cannot be created; the CSV files cannot be written.");
    return false;
  }
  if (one_sheet_) {
    const fs::path path = folder_ / CsvFileName(true, 0);
    pending_.push_back(PendingFile{SpoolPath(path), path});
    // Writing empty text in truncate mode leaves only the byte-order mark, so every later AddPage
    // appends after it.
    if (!WriteText(pending_.back(), u"", false)) return Fail(path);
  }
  return true;
}

// Append mode adds plain UTF-8, and truncate mode starts the file with the byte-order mark. The
// fail state is sticky, so a failed open, write or close all give false.
bool CCsvBorderWriter::WriteText(const PendingFile& file, std::u16string_view text, bool append) {
  std::ofstream out(file.spool,
                    std::ios::binary | std::ios::out | (append ? std::ios::app : std::ios::trunc));
  const std::string bytes =
      append ? base::WideToUtf8(text) : kByteOrderMark + base::WideToUtf8(text);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return !out.fail();
}

// Only top-level blocks that are CTextLine are read, and of their children only those that are
// CTextLine, each treated as a column.
bool CCsvBorderWriter::AddPage(const CTextPage& page, int position) {
  std::u16string text;
  for (const auto& element : page.blocks) {
    const auto* block = dynamic_cast<const CTextLine*>(element.get());
    if (block == nullptr) continue;
    for (const auto& child : block->children) {
      if (const auto* column = dynamic_cast<const CTextLine*>(child.get())) {
        text += ColumnText(*column, false);
      }
    }
  }
  // In one-sheet mode, a page with no text writes nothing and still succeeds. Fail always returns
  // false after it records the reason, so `|| Fail(...)` returns false with the reason set.
  if (one_sheet_) {
    if (text.empty()) return true;
    document_has_text_ = true;
    return WriteText(pending_.front(), text, true) || Fail(pending_.front().final_path);
  }
  // In per-page mode, each page gets its own file named by its position, even an empty page, which
  // holds a lone comma.
  const fs::path path = folder_ / CsvFileName(false, position);
  pending_.push_back(PendingFile{SpoolPath(path), path});
  if (text.empty()) text = kEmptyField;
  return WriteText(pending_.back(), text, false) || Fail(path);
}

std::u16string CCsvBorderWriter::ColumnText(const CTextLine& column, bool in_table) {
  std::u16string text;
  // A table inside a table cell has no place in one field; the lines are
  // counted without it, so the field's quotes stay paired.
  std::vector<const CTextLine*> cell_lines;
  // Inside a cell, the lines become one field: a single line is a plain quoted field, and zero
  // lines give empty text, which TableText turns into kEmptyField.
  if (in_table) {
    for (const auto& item : column.children) {
      if (nsPDFData::AsTable(item.get()) != nullptr) continue;
      if (const auto* line = dynamic_cast<const CTextLine*>(item.get())) cell_lines.push_back(line);
    }
    const bool multi = cell_lines.size() > 1;
    for (std::size_t i = 0; i < cell_lines.size(); ++i) {
      text += CsvField(LineText(*cell_lines[i]), multi, multi && i == 0,
                       multi && i + 1 == cell_lines.size());
    }
    return text;
  }
  for (const auto& item : column.children) {
    if (const CLogicTable* table = nsPDFData::AsTable(item.get())) {
      text += TableText(*table);
      text += kEndRow;
    } else if (const auto* line = dynamic_cast<const CTextLine*>(item.get())) {
      // Without all content, lines outside tables are dropped, but tables are still written.
      if (!all_content_) continue;
      text += CsvField(LineText(*line), false, false, false);
      text += u'\n';
    }
  }
  // The end row is added even when the column held no text.
  if (all_content_) text += kEndRow;
  return text;
}

// Every gap is measured from the previous word's right edge (x plus width) to the next word's x,
// in units of the first word's blank width. Elements that are not words are skipped.
std::u16string CCsvBorderWriter::LineText(const CTextLine& line) {
  std::u16string text;
  const CTextWord* first = nullptr;
  float unit = 0;
  float previous_end = 0;
  for (const auto& element : line.words) {
    const auto* word = dynamic_cast<const CTextWord*>(element.get());
    if (word == nullptr) continue;
    if (first == nullptr) {
      first = word;
      unit = SpaceWidth(*word, measure_);
    } else {
      text += GapSpaces(word->x, previous_end, unit);
    }
    text += word->text;
    previous_end = word->x + word->width;
  }
  return text;
}

// Each placed cell's field is built once. Rows and columns of the cover are then walked 1-based,
// and a spanning cell's field goes at its top-left position. Example: cell A spans columns 1 and 2
// of row 1, and cell B sits in column 3, so the row reads `"A",,"B",` plus a line feed.
std::u16string CCsvBorderWriter::TableText(const CLogicTable& table) {
  TableCover cover(table);
  std::vector<std::u16string> fields(table.cells.size());
  for (std::size_t i = 0; i < table.cells.size(); ++i) {
    if (!cover.Placed(i)) continue;
    const auto* content = dynamic_cast<const CTextLine*>(table.cells[i]->content.get());
    if (content != nullptr) fields[i] = ColumnText(*content, true);
    // An empty cell still fills its position with a comma, so the grid's columns stay aligned.
    if (fields[i].empty()) fields[i] = kEmptyField;
  }
  std::u16string text;
  for (uint32_t r = 1; r <= cover.Rows(); ++r) {
    const std::vector<int32_t>& owners = cover.Row(r);
    for (uint32_t c = 1; c <= cover.Columns(); ++c) {
      // The owners vector is 0-based while the cover's columns are 1-based.
      const int32_t index = owners[c - 1];
      if (index == kNoCoveringCell) {
        text += kEmptyField;  // a position no cell covers keeps its field
        continue;
      }
      const nsPDFData::CLogicCell& cell = *table.cells[static_cast<std::size_t>(index)];
      const bool top_left = cell.first_row == r && cell.first_column == c;
      text += top_left ? fields[static_cast<std::size_t>(index)] : std::u16string(kEmptyField);
    }
    text += u'\n';
  }
  return text;
}

// In one-sheet mode, a document that never got text is rewritten as the byte-order mark and one
// comma. Commits stop at the first failure, and RemovePending then deletes whatever spools remain.
bool CCsvBorderWriter::EndDocument() {
  bool ok = true;
  if (one_sheet_ && !pending_.empty() && !document_has_text_) {
    ok = WriteText(pending_.front(), kEmptyField, false) || Fail(pending_.front().final_path);
  }
  for (const PendingFile& file : pending_) {
    if (!ok) break;
    std::error_code error;
    // An empty returned path means the commit failed, and `error` holds the cause for the reason.
    if (writers::CommitFinishedFile(file.spool, file.final_path, error).empty()) {
      failure_ = writers::OutputErrorReason(file.final_path, error);
      ok = false;
    }
  }
  RemovePending();
  return ok;
}

}  // namespace rezirezu::sheet
