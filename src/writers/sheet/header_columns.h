#pragma once
// The header row of a band, and the columns it parts.
//
// A band's header row is the first of its kHeaderRows first rows that
// holds at least two cells, none of them a number, and has rows under it.
// Its cells name the columns; a value set so tight against its neighbour
// that the two read as one piece ("2023-11-06 North", with 1.2 points
// between) is cut where the next header's column begins, when:
//  1. the value starts left of that header and runs past its left edge;
//  2. a gap between two of its words, narrower than ordinary word spacing
//     (kOrdinaryWordGapEm), ends in that header's column: the next word
//     starts between the header's left and right edges, within
//     kColumnAlignTolerance, or, under a header centred or right-aligned
//     over values wider than itself, left of the header where the values
//     of that column start (3.), when they reach past the header's centre
//     and the header before ends short of them;
//  3. in another row of the band below the header, a value, or a word of a
//     value after a gap, starts at the same place (within the same
//     tolerance): the column really holds values starting there.
// A long value that runs under a neighbouring header whose column holds
// nothing starting at that place stays whole, and the words of one value,
// set at ordinary spacing, are never parted. A row with a cell across two
// cells of a row below it (a title, a line in parts above a table) is no
// header row: it parts nothing, and such a cell in the band's first
// kHeaderRows rows widens no column in the column scan (its second marker
// becomes 1, as for a cell alone in its row).
#include <cstdint>
#include <vector>

#include "writers/sheet/column_reading.h"
#include "writers/sheet/data_sheet_options.h"
#include "writers/sheet/sheet_table.h"

namespace rezirezu::sheet {

// A gap between two words of at least this share of the font size is
// ordinary word spacing: the words belong to one value.
inline constexpr float kOrdinaryWordGapEm = 0.2f;

// Cuts the values that run from under one header into the next header's
// column (the cells have rows; `bands` gives each row's band). New pieces
// go to options.pieces; the cut-off parts are appended to `cells` in the
// row of the value they came from.
void SplitAtHeaderColumns(std::vector<CSortCell>& cells, const std::vector<uint32_t>& bands,
                          CDataSheetOptions& options);

}  // namespace rezirezu::sheet
