#pragma once
// The .csv output when tables are found by their borders: one file
// "sheet.csv" for the document or one "Page<n>.csv" per page (n the page's
// position among the selected pages), in the output folder.
//
// A line of text outside tables is one quoted field on a line of its own,
// its words spaced as on the page (one blank per blank width of the gap, at
// least one); a ruled table is one CSV line per grid row with one field per
// position (a spanning cell's text at its top-left position, empty fields
// elsewhere); a line holding a single comma follows every table and, when
// all content is written, every column of text. Every field ends with a
// comma; lines end with a line feed. A field that would read as a formula
// gets a leading apostrophe (csv_formula_guard.h); a number such as "-12.5"
// keeps its first character.
//
// Files are UTF-8 with a byte-order mark. Each is written page by page in the engine's
// private temporary folder and moved into place only when the document
// ends (writers/common/output_commit.h: never replacing a file, a taken
// name gives the next "(n)" name), so a cancelled job leaves no partial
// file under a final name.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/measure_text_proc.h"
#include "model/logic_table.h"
#include "model/text_line.h"
#include "model/text_page.h"
#include "pipeline/reason.h"

namespace rezirezu::sheet {

// The field of one line: quoted, guarded against reading as a formula,
// quotation marks doubled, then a comma; an
// empty text outside a multi-line cell is an empty field. The lines of a
// multi-line cell share one pair of quotation marks, the opening one on the
// first line and the closing one on the last, line feeds between them.
std::u16string CsvField(std::u16string_view text, bool multi, bool first, bool last);

// The blanks for the gap from `previous_end` to `x`: one per `unit` that
// fits, at least one; one when the unit is 0 or less or not a number.
std::u16string GapSpaces(float x, float previous_end, float unit);

class CCsvBorderWriter {
 public:
  CCsvBorderWriter() = default;
  ~CCsvBorderWriter();  // removes files a cancelled document left unfinished
  CCsvBorderWriter(const CCsvBorderWriter&) = delete;
  CCsvBorderWriter& operator=(const CCsvBorderWriter&) = delete;

  // `folder` is created when missing; `temp_folder` (private, existing)
  // holds the files until the document ends. False, with Failure(), when
  // `folder` is not a folder that can be written.
  bool Begin(const std::filesystem::path& folder, const std::filesystem::path& temp_folder,
             nsPDFData::MeasureTextProc measure, bool one_sheet, bool all_content);
  bool AddPage(const nsPDFData::CTextPage& page, int position);
  bool EndDocument();

  const pipeline::Reason& Failure() const { return failure_; }

 private:
  struct PendingFile {
    std::filesystem::path spool;  // in the temporary folder
    std::filesystem::path final_path;
  };

  std::u16string ColumnText(const nsPDFData::CTextLine& column, bool in_table);
  std::u16string TableText(const nsPDFData::CLogicTable& table);
  std::u16string LineText(const nsPDFData::CTextLine& line);
  bool WriteText(const PendingFile& file, std::u16string_view text, bool append);
  void RemovePending();
  bool Fail(const std::filesystem::path& path);
  std::filesystem::path SpoolPath(const std::filesystem::path& final_path) const;

  std::filesystem::path folder_;
  std::filesystem::path temp_folder_;
  nsPDFData::MeasureTextProc measure_;
  bool one_sheet_ = true;
  bool all_content_ = true;
  bool document_has_text_ = false;  // one sheet: something was written
  std::vector<PendingFile> pending_;
  pipeline::Reason failure_;
};

}  // namespace rezirezu::sheet
