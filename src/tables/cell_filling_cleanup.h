#pragma once
// After the tables of a page are filled: the text they took leaves the
// page's tree, and the drawing they consumed (borders, shadings, text
// decorations) leaves the page's paths and its second rendering.
#include <memory>
#include <vector>

#include "model/capture_state.h"
#include "model/path_records.h"
#include "model/text_line.h"
#include "model/text_page.h"

namespace rezirezu::tables {

// Deletes the area's remaining snapshots, then walks the page's blocks:
// words marked dropped (-2) are deleted, words marked taken (-1) only
// unlinked (a cell owns them now); lines, columns and blocks left empty go,
// and a block that lost words is measured again.
void RemoveTableTextFromPage(nsPDFData::ElementList& line_copies, nsPDFData::ElementList& blocks);
// The same for the text of one table area: only blocks that reach into the
// area can hold its words, so the others are passed over unvisited (a page
// with many tables is walked once per table by rectangle only).
void RemoveTableTextFromPage(nsPDFData::ElementList& line_copies, nsPDFData::ElementList& blocks,
                             const nsPDFData::FloatRect& area);

// Removes the consumed drawing from the page: decorated paths whole, rule
// segments inside a table whole, and the covered stretches of the others
// (a segment covered in its middle splits in two, the first piece going to
// a new path at the end of the list). Every path that lost something has
// its id excluded from the page's next rendering. The page's cached rule
// lists and the touching lists of its tables found point into the paths,
// so they are emptied (rule extraction may run again).
void RemoveUsedRuleLines(nsPDFData::CTextPage& page, nsPDFData::CaptureState& capture_state);

// Cuts the first covered interval out of the segment. False when nothing
// is left of it (the caller removes it). A cut in the middle puts the first
// piece into a new path object appended to `new_paths`.
bool TrimUsedSegment(nsPDFData::CPathSegment& segment, const nsPDFData::CPathObject& path,
                     std::vector<std::unique_ptr<nsPDFData::CPathObject>>& new_paths);

// The path's bounds become the union of its segments' bounds.
void RecomputePathBounds(nsPDFData::CPathObject& path);

}  // namespace rezirezu::tables
