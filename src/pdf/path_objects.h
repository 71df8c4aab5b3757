#pragma once
// Turns what the capture draw device recorded into the page's path objects
// and image regions. On the way it drops what draws nothing (empty
// segments, dots, tiny or page-covering paths), drops paths and images lying
// in the user's image areas (those are exported as pictures of their own),
// turns a very thick single line into a filled rectangle and clamps simple
// paths that stick out of the page.
#include <memory>
#include <span>
#include <vector>

#include "model/marked_area.h"
#include "model/path_records.h"
#include "model/text_page.h"
#include "pdf/draw_capture_records.h"

namespace rezirezu::pdf {

using rezirezu::pdf::CapturedImage;
using rezirezu::pdf::CapturedPath;

// Appends a path object per kept path record to the page, in record order,
// and empties `records`. Segments lying in one of the page's image areas are
// left out.
void BuildPathObjects(std::vector<CapturedPath>& records, nsPDFData::CTextPage& page);

// Appends an image region per image record to the page, in record order,
// unless it lies mostly in one of `image_areas` (the user's image areas of
// the page being processed); empties `records`.
void BuildPageImages(std::vector<CapturedImage>& records,
                     std::span<nsPDFData::CMarkedArea* const> image_areas,
                     nsPDFData::CTextPage& page);

// Replaces a single segment by the four unstroked sides of the rectangle it
// paints: a thick line becomes a filled rectangle in its colour.
void ThickLineToOutline(std::vector<std::unique_ptr<nsPDFData::CPathSegment>>& segments);

// False when the path object is to be dropped (smaller than a point both
// ways, or a background far larger than any page). A simple straight path
// that sticks out of the page is clamped into it.
bool FitPathObjectToPage(const nsPDFData::CTextPage& page, nsPDFData::CPathObject& path);

}  // namespace rezirezu::pdf
