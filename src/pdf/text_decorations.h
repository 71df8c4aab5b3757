#pragma once
// Underlines, strike-throughs and highlights taken from a page's vector
// paths. PDF producers rarely say that text is decorated: they draw a thin
// line under or through the glyphs, or a filled rectangle behind them. Such
// drawings become attributes of the words they decorate, so the writers can
// emit real character formatting, and the path is marked as a decoration so
// that rule-line extraction leaves it alone.
#include <memory>
#include <vector>

#include "model/path_records.h"
#include "model/text_page.h"

namespace rezirezu::pdf {

// Sorts the page's paths into the two kinds of candidates: single straight
// strokes (underlines and strike-throughs) and filled rectangle outlines
// (highlights; not collected when `lines_only`). The lists borrow the page's
// path objects.
void CollectDecorationPaths(const nsPDFData::CTextPage& page,
                            std::vector<nsPDFData::CPathObject*>& underline_candidates,
                            std::vector<nsPDFData::CPathObject*>& rectangle_candidates,
                            bool lines_only);

// Applies the candidates to the words they decorate. Sorts the page's blocks
// by y (and, unless `lines_only`, the rectangle candidates by y); with
// `lines_only`, for the captures made for table analysis, no highlight is
// set.
void ApplyTextDecorations(std::vector<nsPDFData::CPathObject*>& rectangle_candidates,
                          nsPDFData::CTextPage& page,
                          const std::vector<nsPDFData::CPathObject*>& underline_candidates,
                          bool lines_only);

// An axis-aligned rectangle outline of four or five straight sides whose
// opposite sides match within 3 points, at least 6 points wide or high.
bool IsThinRectanglePath(const nsPDFData::CPathObject& path);

// Whether the horizontal stroke `segment` ends on a vertical stroke of the
// page: then it is a box or table edge, not an underline.
bool HasTouchingVerticalRule(const std::vector<std::unique_ptr<nsPDFData::CPathObject>>& paths,
                             const nsPDFData::CPathSegment& segment);

// The two halves of ApplyTextDecorations; the blocks (and rectangle
// candidates) must be sorted by y.
void ApplyUnderlines(const std::vector<nsPDFData::CPathObject*>& underline_candidates,
                     nsPDFData::CTextPage& page);
void ApplyHighlights(const std::vector<nsPDFData::CPathObject*>& rectangle_candidates,
                     nsPDFData::CTextPage& page);

}  // namespace rezirezu::pdf
