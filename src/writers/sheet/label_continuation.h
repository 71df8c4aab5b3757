#pragma once
// Labels wrapped over two or more lines in tables without rules.
//
// A row label too long for its column goes on in the line under it: a line
// that holds nothing else, in the label column, set closer to the row
// above than the rows of the table are to one another. Such a line joins
// the label of the row above as a line of its own in one cell (a line
// break in the workbook, a blank in CSV) instead of making a row of its
// own beside nothing.
//
// In one band (rows and columns numbered), a row continues the label of
// the row above when:
//  1. it holds one cell, in the label column (the band's leftmost), ending
//     before the band's values begin;
//  2. the row above holds a label in that column and at least one value,
//     or is itself such a continuation;
//  3. its top lies less than kWrapPitchShare of the row pitch below the
//     top of the row above. The pitch is the least distance between the
//     tops of two neighbouring rows that both hold values; where no two
//     such rows neighbour each other, the distance to the row below; with
//     neither, no line joins.
// A label over sub-rows (rows whose next cell is a label of their own, not
// a number) goes on too in the label column of the next row, beside that
// sub-row's label and values, when that line starts no further left than
// the label, ends before the sub-label, begins with a small letter and the
// label's line above ends with no full stop or colon, and the band shows
// sub-rows (a row under its first number, with a sub-label and a number
// but no label); the sub-row
// keeps its row and its values, its label slot left empty.
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "model/text_line.h"
#include "writers/sheet/data_sheet_options.h"
#include "writers/sheet/sheet_table.h"

namespace rezirezu::sheet {

inline constexpr float kWrapPitchShare = 0.9f;

// Joins the continuations of one band's labels: a label that goes on gets a
// new piece whose child lines are its lines (in options.pieces, listed in
// `wrapped`), its continuations leave the band, and their rows are marked
// in `joined_rows` (by 1-based row).
void JoinWrappedLabels(std::vector<CSortCell>& band, std::vector<bool>& joined_rows,
                       std::unordered_set<const nsPDFData::CTextLine*>& wrapped,
                       CDataSheetOptions& options);

}  // namespace rezirezu::sheet
