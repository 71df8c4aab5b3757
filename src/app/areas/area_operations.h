#pragma once
// What the user does to the areas of a whole page or a whole document:
// table detection on demand, analysis of a marked table area, a rule line
// at the same place in every table area, a page's table areas copied to
// every page. Each acts on one document entry; the caller checks that it is
// usable.
#include <cstdint>

#include "areas/area_host.h"
#include "documents/doc_item.h"
#include "model/marked_area.h"

namespace rezirezu::app {

// Opens the entry's own extractor for detection and analysis when it has
// none, with the program's font services; null when the file cannot be
// opened.
pipeline::CPageExtractor* TableExtractor(CDocItem& entry);

// Replaces page n's table areas (image areas stay) by the tables detection
// finds on it, and ends the page's automatic detection. False, with nothing
// changed, when the page cannot be read.
bool DetectTablesOnPage(CDocItem& entry, int32_t page);

// Rebuilds a marked table area's rule lines and grid from its page by
// borders, by data structure or by individual data (the second flag wins).
// False when the page cannot be read; the area is then unchanged.
bool AnalyzeTableArea(CDocItem& entry, nsPDFData::CMarkedArea& area, bool data_structure,
                      bool individual_data);

// A rule line `offset` points below the top (right of the left edge) of
// every table area at least offset + 3.5 points high (wide) that has no
// such line within 3.5 points yet; each changed area's grid is rebuilt.
// The number of areas changed.
int AddRowLineToAllTables(CDocItem& entry, float offset);
int AddColumnLineToAllTables(CDocItem& entry, float offset);

// Every page but n loses its automatic detection and its table areas and
// gets copies of page n's table areas; image areas stay where they are.
void CopyTableAreasToAllPages(CDocItem& entry, int32_t page);

// Removes every table area of a page; image areas stay.
void RemoveTableAreas(CDocItem& entry, int32_t page);

// Forgets what an area borrowed from the captured page it came from, so
// that it outlives that page.
void DetachFromCapturedPage(nsPDFData::CMarkedArea& area);

}  // namespace rezirezu::app
