#pragma once
// The link annotations of a page, given to the words and images they cover:
// web addresses, e-mail addresses and pages of the same document. Links to
// pages are also kept per target page, so that the target page can mark
// where the link lands.
//
// CollectPageLinks does it all for a loaded page; its parts are here too so
// that each can be used (and tested) on its own.
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/page_link_record.h"
#include "model/text_page.h"

struct fz_context;
struct fz_page;
struct pdf_document;

namespace rezirezu::pdf {

// The link records of the document, owned, one list per 1-based target
// page. A map rather than one list per page: the page count comes from the
// file, and a hostile file may claim billions of pages.
using PageLinkList = std::list<std::unique_ptr<nsPDFData::CPageLinkRecord>>;
using PageLinkLists = std::map<int32_t, PageLinkList>;

using PageLinkRecords = std::vector<std::unique_ptr<nsPDFData::CPageLinkRecord>>;

// A page holds at most this many links; any further ones are ignored, so
// that a file with millions of link annotations cannot stall the page.
inline constexpr size_t kMaxLinksPerPage = 10000;

// Reads, gives and keeps the links of `page` (steps below, in order). Page
// links that land on a page from 1 to `page_count` are appended to `lists`
// under their target page; every other record is freed. `next_link_number`
// is the document's link counter. Never raises a library error.
void CollectPageLinks(fz_context* ctx, pdf_document* doc, fz_page* page, int32_t page_count,
                      PageLinkLists& lists, int32_t& next_link_number,
                      nsPDFData::CTextPage& text_page);

// The page's link annotations in their order, areas in page points, y down.
// Destinations inside the document and URI actions make records; links to
// other files, launch, named and script actions, and destinations that name
// no page of the document are left out.
PageLinkRecords ReadPageLinks(fz_context* ctx, pdf_document* doc, fz_page* page);

// Fills kind and target text of a URI link; false when the link is dropped
// (a blank or "%" in it). "mailto:" makes an e-mail link of what follows;
// anything else becomes a web address beginning "http://" or "https://".
bool SetLinkUri(nsPDFData::CPageLinkRecord& record, const std::u16string& uri);

// Every word of the block tree and of the floating items that lies inside a
// record's area (ending within a hundredth of a point of it counts) takes
// the link (a later record wins); images inside the area
// of a record no word took take it too. Page links get their number from
// `next_link_number` when a word first takes them.
void GiveLinks(PageLinkRecords& records, nsPDFData::CTextPage& page, int32_t& next_link_number);

// Moves the page links whose target lies in 1..page_count into `lists`; the
// others are freed with `records`.
void KeepPageLinks(PageLinkRecords& records, int32_t page_count, PageLinkLists& lists);

// Lists, on the page, the kept links whose target it is.
void AttachPageLinks(const PageLinkLists& lists, int32_t page_number,
                     nsPDFData::CTextPage& page);

}  // namespace rezirezu::pdf
