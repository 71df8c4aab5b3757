#include "pdf/page_links.h"

#include "model/rect_helpers.h"
#include "model/text_line.h"
#include "model/text_word.h"

namespace rezirezu::pdf {
namespace {

using nsPDFData::CPageLinkRecord;
using nsPDFData::CTextLine;
using nsPDFData::CTextPage;
using nsPDFData::CTextWord;
using nsPDFData::FloatRect;

// Below this many characters a URI cannot hold a scheme and a host, and
// "http://" goes in front whatever it says.
constexpr size_t kShortUri = 8;
// The part of a word's height that must lie inside a link area.
constexpr float kLinkedHeightShare = 0.9f;
// How far a word may reach past either end of a link area and still take
// the link: producers set the area from the same advances as the text, and
// rounding leaves the last word hundred-thousandths of a point outside.
constexpr float kLinkEdgeTolerance = 0.01f;

FloatRect AreaOf(const CPageLinkRecord& record) {
  return {record.x, record.y, record.width, record.height};
}

bool Overlaps(const FloatRect& a, const FloatRect& b) {
  const FloatRect overlap = nsPDFData::IntersectRects(a, b);
  return overlap.width > 0 && overlap.height > 0;
}

void GiveToWord(CPageLinkRecord& record, CTextWord& word, int32_t& next_link_number) {
  record.used = true;
  word.link_kind = record.kind;
  word.link_target = record.target_text;
  if (record.kind == nsPDFData::LINK_KIND_PAGE) {
    if (record.link_number == 0) record.link_number = next_link_number++;
    word.link_number = record.link_number;
  }
}

// The words of `line` inside the record's area: inside it across (within
// kLinkEdgeTolerance), and with nine tenths of their height inside it.
void GiveToLine(CPageLinkRecord& record, CTextLine& line, int32_t& next_link_number) {
  const FloatRect area = AreaOf(record);
  if (!Overlaps(area, line.Rect())) return;
  for (const auto& element : line.words) {
    auto* word = dynamic_cast<CTextWord*>(element.get());
    if (word == nullptr) continue;
    if (word->x < area.x - kLinkEdgeTolerance ||
        word->x + word->width > area.x + area.width + kLinkEdgeTolerance) {
      continue;
    }
    if (nsPDFData::IntersectRects(word->Rect(), area).height < kLinkedHeightShare * word->height) {
      continue;
    }
    GiveToWord(record, *word, next_link_number);
  }
}

}  // namespace

bool SetLinkUri(CPageLinkRecord& record, const std::u16string& uri) {
  if (uri.find(u' ') != std::u16string::npos || uri.find(u'%') != std::u16string::npos) {
    return false;
  }
  static const std::u16string kMailto = u"mailto:";
  if (const size_t at = uri.find(kMailto); at != std::u16string::npos) {
    record.kind = nsPDFData::LINK_KIND_MAIL;
    record.target_text = uri.substr(at + kMailto.size());
    return true;
  }
  record.kind = nsPDFData::LINK_KIND_WEB;
  static const std::u16string kHttp = u"http://";
  if (uri.size() < kShortUri) {
    record.target_text = kHttp + uri;
    return true;
  }
  size_t at = uri.find(kHttp);
  if (at == std::u16string::npos) at = uri.find(u"https://");
  record.target_text = at != std::u16string::npos ? uri.substr(at) : kHttp + uri;
  return true;
}

void GiveLinks(PageLinkRecords& records, CTextPage& page, int32_t& next_link_number) {
  for (const auto& record : records) {
    for (const auto& block : page.blocks) {
      auto* block_line = dynamic_cast<CTextLine*>(block.get());
      if (block_line == nullptr) continue;
      for (const auto& column : block_line->children) {
        auto* column_line = dynamic_cast<CTextLine*>(column.get());
        if (column_line == nullptr) continue;
        for (const auto& item : column_line->children) {
          if (auto* line = dynamic_cast<CTextLine*>(item.get())) {
            GiveToLine(*record, *line, next_link_number);
          }
        }
      }
    }
    for (const auto& floating : page.floating_items) {
      if (auto* element = dynamic_cast<CTextLine*>(floating->element.get())) {
        GiveToLine(*record, *element, next_link_number);
      }
    }
  }
  for (const auto& record : records) {
    if (record->used != 0) continue;
    const FloatRect area = AreaOf(*record);
    for (const auto& image : page.images) {
      const FloatRect& r = image->rect;
      if (area.x <= r.x && area.y <= r.y && r.x + r.width <= area.x + area.width &&
          r.y + r.height <= area.y + area.height) {
        image->link_kind = record->kind;
        image->link_target = record->target_text;
      }
    }
  }
}

void KeepPageLinks(PageLinkRecords& records, int32_t page_count, PageLinkLists& lists) {
  for (auto& record : records) {
    if (record->kind == nsPDFData::LINK_KIND_PAGE && record->target_page >= 1 &&
        record->target_page <= page_count) {
      const int32_t target = record->target_page;
      lists[target].push_back(std::move(record));
    }
  }
  records.clear();
}

void AttachPageLinks(const PageLinkLists& lists, int32_t page_number, CTextPage& page) {
  page.links.clear();
  const auto it = lists.find(page_number);
  if (it == lists.end()) return;
  for (const auto& record : it->second) page.links.push_back(record.get());
}

void CollectPageLinks(fz_context* ctx, pdf_document* doc, fz_page* page, int32_t page_count,
                      PageLinkLists& lists, int32_t& next_link_number, CTextPage& text_page) {
  PageLinkRecords records = ReadPageLinks(ctx, doc, page);
  GiveLinks(records, text_page, next_link_number);
  KeepPageLinks(records, page_count, lists);
}

}  // namespace rezirezu::pdf
