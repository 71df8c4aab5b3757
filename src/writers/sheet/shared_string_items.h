#pragma once
// The shared-string item of a cell: rich-text runs, one per word, with the
// gaps of the page turned into leading blanks and line feeds.
#include <string>

#include "base/measure_text_proc.h"
#include "model/text_line.h"
#include "model/text_word.h"

namespace rezirezu::sheet {

// The font a run without a word of its own names.
inline constexpr char16_t kDefaultFontName[] = u"Verdana";

struct RunOptions {
  nsPDFData::MeasureTextProc measure;
  // Runs carry the word's size, colour, bold and italic, not only its font.
  bool keep_formatting = false;
};

// Appends "<si>", the runs of the line and "</si>" (UTF-8). A line with
// child lines gives the runs of each child from left_x, with a run of line
// feeds for every kPointsPerLineFeed of vertical gap (measured from top_y
// for the first child); a line without children gives the runs of its
// words from its own x.
void AppendSharedStringItem(std::string& out, const nsPDFData::CTextLine& line, float left_x,
                            float top_y, const RunOptions& options);

// Appends the item of a ruled cell's piece: the runs of each child line,
// each from its own left edge, a run of one line feed between two lines.
void AppendRuledCellItem(std::string& out, const nsPDFData::CTextLine& piece,
                         const RunOptions& options);

// The runs of the words of one line, the first spaced from start_x.
void AppendLineRuns(std::string& out, const nsPDFData::CTextLine& line, float start_x,
                    const RunOptions& options);

// One word's run with `spaces` leading blanks.
void AppendWordRun(std::string& out, const nsPDFData::CTextWord& word, int spaces,
                   const RunOptions& options);

// A run holding only `line_feeds` line feeds, in 10-point black.
void AppendLineBreakRun(std::string& out, std::u16string_view font_name, int line_feeds);

}  // namespace rezirezu::sheet
