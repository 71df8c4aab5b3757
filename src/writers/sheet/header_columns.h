#pragma once
// The header row of a band, and the columns it parts.
//
// A band's header row is the first of its kHeaderRows first rows that
// holds at least two cells, none of them a number, and has rows under it.
// Its cells name the columns; a value set so tight against its neighbour
// that the two read as one piece ("2023-11-06 North", with 1.2 points
// between) is cut where the next header's column begins, when:
//  1. the value starts left of that header and runs past its left edge;
//  2. a run of blanks in the value (a gap between two of its words, never
//     inside a word) ends under that header: the next word starts between
//     the header's left and right edges, within kColumnAlignTolerance;
//  3. in another row of the band below the header, a value, or a word of a
//     value after a gap, starts at the same place (within the same
//     tolerance): the column really holds values starting there.
// A long value that runs under a neighbouring header whose column holds
// nothing starting at that place stays whole.
#include <cstdint>
#include <vector>

#include "writers/sheet/column_reading.h"
#include "writers/sheet/data_sheet_options.h"
#include "writers/sheet/sheet_table.h"

namespace rezirezu::sheet {

// Cuts the values that run from under one header into the next header's
// column (the cells have rows; `bands` gives each row's band). New pieces
// go to options.pieces; the cut-off parts are appended to `cells` in the
// row of the value they came from.
void SplitAtHeaderColumns(std::vector<CSortCell>& cells, const std::vector<uint32_t>& bands,
                          CDataSheetOptions& options);

}  // namespace rezirezu::sheet
