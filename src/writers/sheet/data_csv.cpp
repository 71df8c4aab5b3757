/*
 * Turns one grid table into CSV text and writes it to a file. CsvTableText walks the grid row by
 * row and asks QuoteCsvCell for each slot's field. QuoteCsvCell builds the cell's text from its
 * lines with CsvLineText, guards it against formula reading and wraps it in quotes, unless the
 * cell already carries a field kept earlier. WriteCsvTable names the file by mode and page
 * position and hands the whole text to the shared output writer.
 */
#include "writers/sheet/data_csv.h"

#include <algorithm>
#include <system_error>

#include "base/utf.h"
#include "model/text_word.h"
#include "writers/common/output_commit.h"
#include "writers/common/output_files.h"
#include "writers/sheet/csv_formula_guard.h"
#include "writers/sheet/text_spacing.h"

namespace rezirezu::sheet {

using namespace rezirezu::writers;

namespace {

namespace fs = std::filesystem;
using nsPDFData::CTextLine;
using nsPDFData::CTextWord;

// Doubles each quotation mark, so a"b becomes a""b. The surrounding quotes are added later by
// QuoteCsvCell.
void AppendEscapedQuotes(std::u16string& out, std::u16string_view text) {
  for (char16_t c : text) {
    out += c;
    if (c == u'"') out += u'"';
  }
}

}  // namespace

fs::path CsvFileName(bool one_sheet, int32_t page_position) {
  if (one_sheet) return "sheet.csv";
  return "Page" + std::to_string(page_position) + ".csv";
}

std::u16string CsvLineText(const CTextLine& line, float left,
                           const nsPDFData::MeasureTextProc& measure) {
  std::u16string text;
  const CTextWord* previous = nullptr;
  for (const auto& element : line.words) {
    const auto* word = dynamic_cast<const CTextWord*>(element.get());
    if (word == nullptr) continue;
    int32_t blanks = 0;
    if (previous == nullptr) {
      // The first word is measured from `left`, and a word starting left of it counts as no gap.
      blanks = BlanksForGap(std::max(word->x - left, 0.0f), BlankUnit(*word, measure));
    } else {
      blanks = BlanksBetweenWords(*previous, *word, measure);
    }
    // However many blanks the gap is worth, exactly one is written.
    if (blanks > 0) text += u' ';
    AppendEscapedQuotes(text, word->text);
    previous = word;
  }
  return text;
}

std::u16string QuoteCsvCell(const CShowCell& cell, const nsPDFData::MeasureTextProc& measure) {
  // A kept cell's field was made by this same function in one-sheet mode while its text line still
  // existed, already quoted and guarded, so it is returned as is.
  if (cell.kept != nullptr) return cell.kept->csv_field;
  std::u16string text;
  const CTextLine& line = *cell.text_line;
  if (cell.ruled_lines) {
    for (const auto& element : line.children) {
      const auto* child = dynamic_cast<const CTextLine*>(element.get());
      if (child == nullptr) continue;
      if (!text.empty()) text += u' ';
      // Each ruled line is measured from its own left edge rather than the container's.
      text += CsvLineText(*child, child->x, measure);
    }
    return u'"' + GuardAgainstFormula(std::move(text)) + u'"';
  }
  // A container's text is in its child lines; a container of one child
  // line is read the same way, or its text would be lost.
  if (line.children.size() >= 2 || (line.children.size() == 1 && line.words.empty())) {
    const CTextLine* previous = nullptr;
    for (const auto& element : line.children) {
      const auto* child = dynamic_cast<const CTextLine*>(element.get());
      if (child == nullptr) continue;
      // The first child's gap is taken from the container's top, and each later one's from the
      // previous child's bottom. A negative gap, from overlapping lines, never adds a line feed.
      const float reference = previous == nullptr ? line.y : previous->y + previous->height;
      const float gap = child->y - reference;
      if (gap >= 0.0f && ClampedCount(gap / kPointsPerLineFeed) > 0) text += u'\n';
      // Children are measured from the container's left edge, so a line indented by a blank unit
      // or more starts with a blank.
      text += CsvLineText(*child, line.x, measure);
      previous = child;
    }
  } else {
    text += CsvLineText(line, line.x, measure);
  }
  return u'"' + GuardAgainstFormula(std::move(text)) + u'"';
}

std::u16string CsvTableText(const CTable& table, const nsPDFData::MeasureTextProc& measure) {
  // A table without cells gives one empty quoted field and no line feed.
  if (table.cells.empty()) return u"\"\"";
  std::u16string text;
  for (const auto& row : table.grid) {
    for (const CExcelCell& slot : row) {
      const int32_t k = slot.cell_number;
      if (k >= 1 && static_cast<std::size_t>(k) <= table.cells.size() &&
          HasContent(table.cells[k - 1])) {
        text += QuoteCsvCell(table.cells[k - 1], measure);
      }
      // Every slot, empty or not, is followed by a comma. Slots a, empty, c give "a",,"c", on
      // their line.
      text += u',';
    }
    text += u'\n';
  }
  return text;
}

bool WriteCsvTable(const CTable& table, const fs::path& folder, bool one_sheet,
                   int32_t page_position, const nsPDFData::MeasureTextProc& measure,
                   pipeline::Reason* failure) {
  const fs::path path = folder / CsvFileName(one_sheet, page_position);
  std::error_code error;
  // An empty path from the writer means nothing was written. `failure` may be null when the caller
  // wants only the result.
  if (writers::WriteUtf8TextOutput(path, CsvTableText(table, measure), error).empty()) {
    if (failure != nullptr) *failure = writers::OutputErrorReason(path, error);
    return false;
  }
  return true;
}

}  // namespace rezirezu::sheet
