#pragma once
// Area templates: the marked areas of one page (".kxsp") or of every page
// (".kxap") of a document, saved as XML so that a series of documents with
// one layout needs its tables marked only once.
//
// The file: an XML declaration (version 1.0, UTF-8); the element `root`;
// under it "Page<n>" for each page with areas (n from 1, ascending); under
// each "Grid<m>" per area (m from 1 on every page, in the page's order);
// under each, "Type" (0 table, 1 image) and "Layout" ("left,top,width,height"
// in points), and for table areas "Horilize" and "Vertical" (one "Line" per
// rule line, same four numbers) and "Cells" (one "Cell" per grid cell:
// first row, first column, last row, last column, from 1). Numbers are
// written with six decimals and a point, whatever the user's locale.
#include <QString>
#include <cstdint>

#include "documents/doc_item.h"

namespace rezirezu::app {

// Page n (from 1) alone, or every page when n is below 1. The file is
// written whole under a temporary name and then put in place; false, with
// the reason in `error`, when it cannot be written.
bool SaveAreaTemplate(const CDocItem& entry, const QString& path, int32_t page, QString* error);

// The template's text, as SaveAreaTemplate writes it.
std::string AreaTemplateText(const CDocItem& entry, int32_t page);

enum class TemplateLoadResult {
  kLoaded,
  kUnreadable,  // not a file, or not well-formed XML: nothing changed
};

// Reads a template into the entry. With `target_page` from 1 it is a
// one-page template: the first page element that gives areas replaces the
// table areas of the target page. Below 1, an all-pages template: each
// page element replaces the table areas of its own page, and every page's
// automatic detection ends. Areas, rule lines and cells that make no sense
// (numbers that are not finite, sizes that are not positive, cells outside
// the grid or inverted) are dropped one by one.
TemplateLoadResult LoadAreaTemplate(CDocItem& entry, const QString& path, int32_t target_page);
TemplateLoadResult LoadAreaTemplateText(CDocItem& entry, const std::string& text,
                                        int32_t target_page);

}  // namespace rezirezu::app
