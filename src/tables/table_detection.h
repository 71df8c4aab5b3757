#pragma once
// Tables on one captured page: found automatically from its rule lines,
// taken from the user's marked areas, found for the preview, or one area
// analysed for the area editor.
#include <memory>
#include <vector>

#include "model/logic_table.h"
#include "model/marked_area.h"
#include "model/path_records.h"
#include "model/text_line.h"
#include "model/text_page.h"

namespace rezirezu::tables {

// Owner of the table areas a page's tables-found list points to. The page
// only borrows them (the layout takes their tables out), so whoever runs
// the detection keeps this list at least as long as the page is processed.
using TableAreaList = std::vector<std::unique_ptr<nsPDFData::CMarkedArea>>;

// Automatic detection for a conversion: every candidate box of the page's
// rule lines whose grid (by the chosen mode) has at least two rows and two
// columns and text in at least two cells. Accepted areas go to `owned` and
// the page's tables found; their cells are filled and their text leaves the
// page's blocks. The rectangle candidates are the filled rectangles text
// decoration set apart, from which cells take their shading.
void DetectPageTables(nsPDFData::CTextPage& page,
                      std::vector<nsPDFData::CPathObject*>& rectangle_candidates,
                      bool data_structure, bool individual_data, TableAreaList& owned);

// The user's table areas for a conversion: a copy of every area that yields
// a grid (rotated with the page by 0, 90, 180 or 270 degrees) becomes a
// table, without an acceptance test, and takes its text. The user's areas
// are not changed.
void ApplyMarkedTableAreas(nsPDFData::CTextPage& page,
                           std::vector<nsPDFData::CPathObject*>& rectangle_candidates,
                           const std::vector<nsPDFData::CMarkedArea*>& areas, int rotation,
                           TableAreaList& owned);

// The preview's on-demand detection: candidates tested as in a conversion
// by their borders; accepted areas go to `owned` and the page's tables
// found with their grids, numbered with the page's number. No text moves.
// Extracts the page's cached rule lines when they are not yet extracted.
void FindTableAreas(nsPDFData::CTextPage& page, TableAreaList& owned);

// The ruled tables of a page for a spreadsheet written by the structure of
// its data: every candidate box of the page's rule lines whose border grid
// has at least two rows and two columns and the centres of words in at
// least two cells. Words count one by one, so a page line that runs on
// beside the table still counts for the cells it crosses. Accepted areas,
// with their grids, go to `owned` only; no text moves and the page's tables
// found stay as they are. A box whose inner rules reach none of its sides,
// or none of whose inner rules crosses it and beside which text runs on
// past them in a wide strip, is a frame drawn around content (a panel holding text and a
// table), not a table: the boxes of the rules inside it are candidates
// instead.
// Extracts the page's cached rule lines when they are not yet extracted.
void FindRuledTables(nsPDFData::CTextPage& page, TableAreaList& owned);

// The area editor's analysis of one area: its old table goes, its rule
// lines are rebuilt from its rectangle and the page's rule lines, and it
// gets a fresh grid by the chosen mode (none when no grid comes out).
void AnalyzeMarkedTableArea(nsPDFData::CTextPage& page, nsPDFData::CMarkedArea& area,
                            bool data_structure, bool individual_data);

// -1 for a cell larger than 0.7 of the table both ways; 1 when a line of
// `lines` (sorted by y) lies mostly inside the cell; else 0.
int CountTextInCell(const nsPDFData::ElementList& lines, const nsPDFData::CLogicTable& table,
                    const nsPDFData::CLogicCell& cell);

// The grid of an area by mode: individual data, else data structure, else
// borders. Null when there is no grid.
std::unique_ptr<nsPDFData::CLogicTable> BuildGridByMode(nsPDFData::ElementList& lines,
                                                        nsPDFData::CMarkedArea& area,
                                                        const nsPDFData::CTextPage& page,
                                                        bool data_structure, bool individual_data);

// The integer bounding box of the box turned with the page (rotation 90,
// 180 or 270; anything else leaves the box as it is).
nsPDFData::FloatRect RotateBoxForPage(int rotation, const nsPDFData::FloatRect& page_rect,
                                      const nsPDFData::FloatRect& box);

// The area's rectangle and its rules' rule rectangles turned with the page;
// for 90 and 270 the horizontal and vertical rule lists trade places, and
// the border pointers follow the new first and last rules.
void RotateAreaForPage(nsPDFData::CMarkedArea& area, const nsPDFData::FloatRect& page_rect,
                       int rotation);

}  // namespace rezirezu::tables
