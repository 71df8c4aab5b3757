#pragma once
// Which drawings of a page become pictures. After capture and table
// detection a page holds vector paths and image regions; the writers cut
// every image region out of a rendering of the page and draw every path as
// a shape. Clipped paths and dense drawings read better as pictures, image
// regions swallow the paths lying in them, and overlapping regions become
// one picture. Both lists end up in drawing order (path id).
#include "model/marked_area.h"
#include "model/page_image.h"
#include "model/path_records.h"
#include "model/text_page.h"
#include "pdf/path_objects.h"

namespace rezirezu::render {

// More image regions than this on one page (a tiled or shattered drawing)
// and the page becomes one picture of itself.
inline constexpr size_t kMaxImageRegions = 10000;

// The whole merge, after table detection: clipped paths and dense drawings
// become image regions (or vanish under the user's image areas and inside
// tables), image regions are cleaned and merged (MergePageImages), paths an
// image region covers are absorbed by it, and the kept paths are ordered by
// path id. The paths dropped go to `keeper` when one is given.
void MergeImageRegions(nsPDFData::CTextPage& page, pdf::PathObjectKeeper* keeper = nullptr);

// The image list alone: regions clipped to the page (the size is capped,
// not the right or bottom edge), slivers under 0.1 point dropped, regions
// that overlap (in bands of overlapping height, then by overlapping width)
// merged into one with the greater path id, and the list ordered by path id.
void MergePageImages(nsPDFData::CTextPage& page);

// The first image region of the page that holds `path` to within a margin
// (2 points for a filled path, half the first segment's line width for a
// stroked one); null when there is none.
nsPDFData::CPageImage* FindCoveringImage(nsPDFData::CTextPage& page,
                                         const nsPDFData::CPathObject& path);

// Deletes every image region and path object and puts one image region
// covering the page, path id 1, in the image list.
void ReplaceWithPageImage(nsPDFData::CTextPage& page);

// True when a word of the area's table is light (red, green and blue all
// above 0.9): white text on a dark cell needs the drawing behind it.
bool TableAreaHasLightText(const nsPDFData::CMarkedArea& area);

// a left of b (rectangle x); the order of images within a band.
bool CompareImageItems(const nsPDFData::CPageImage* a, const nsPDFData::CPageImage* b);

}  // namespace rezirezu::render
