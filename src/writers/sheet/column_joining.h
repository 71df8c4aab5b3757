#pragma once
// Joining the columns the scan left apart in one band.
//
// Two neighbouring columns of a band that never hold cells of one row
// become one when one heads the other: it lies wholly above the other and
// is the band's header (its cells are no numbers and lie in the band's
// first kHeaderRows rows, such as a left-aligned header over right-aligned
// numbers, or, over a column of numbers, above the band's first row that
// holds one) or overlaps the other across. They become one too when one lies
// within the other's width, or when their cells line up on one edge or
// centre. Pairs are taken from the right, so a header in the gap between
// two columns joins the one to its right.
#include <cstdint>
#include <vector>

#include "writers/sheet/column_reading.h"
#include "writers/sheet/sheet_table.h"

namespace rezirezu::sheet {

// Joins the neighbouring columns of one band that are one, renumbering the
// cells and dropping the boundaries between joined columns. Returns the new
// column count.
uint32_t JoinColumns(std::vector<CSortCell>& cells, uint32_t column_count,
                     std::vector<float>& boundaries);

}  // namespace rezirezu::sheet
