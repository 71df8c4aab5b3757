#pragma once
// The page selection of a document as the user types it: a comma-separated
// list of page numbers and ranges "a-b", every number greater than the one
// before it and none above the page count ("1,3-5,19"). An empty text, or
// the "All Pages" text that the document keeps for "every page", selects
// every page.
#include <QString>
#include <cstdint>
#include <vector>

namespace rezirezu::app {

// The text kept for "every page", in the interface language.
QString AllPagesText();
bool IsAllPages(const QString& range);

// The edit's text as the checks read it: blanks removed, full-width commas
// made plain.
QString CleanPageRangeText(const QString& typed);

// True for an acceptable selection for this page count. A number is given
// up on as soon as it exceeds the page count, so no digit string, however
// long, can wrap round into a valid page.
bool ValidatePageRange(const QString& range, int32_t page_count);

// The selected pages in ascending order; every page for "all pages"; empty
// for a text that ValidatePageRange refuses.
std::vector<int32_t> ParsePageRange(const QString& range, int32_t page_count);

}  // namespace rezirezu::app
