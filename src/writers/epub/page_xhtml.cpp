#include "writers/epub/page_xhtml.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string_view>
#include <unordered_set>
#include <system_error>

#include "model/floating_item.h"
#include "model/page_link_record.h"
#include "model/text_line.h"
#include "model/text_word.h"
#include "writers/common/uri_encoding.h"
#include "writers/common/xml_writer.h"
#include "writers/epub/jump_links.h"

namespace rezirezu::epub {

namespace {

namespace fs = std::filesystem;
using nsPDFData::CPageImage;
using nsPDFData::CTextLine;
using nsPDFData::CTextPage;
using nsPDFData::CTextWord;
using nsPDFData::FloatRect;
using writers::XmlWriter;

// A word gets a blank before it when the gap to the previous word is wider
// than this share of the previous word's mean character width.
constexpr float kBlankGapShare = 0.3f;
// Characters from here on (CJK and later scripts) join lines without a blank.
constexpr char16_t kFirstCloseJoinedChar = 0x2E80;
// The band of a page without blocks lies below and right of everything.
constexpr FloatRect kNoTextBand{10000.0f, 10000.0f, 100.0f, 100.0f};
// Height of the band below the page that takes the pictures left over.
constexpr float kPageEndBandHeight = 10.0f;
// The rotations word building gives turned lines.
constexpr int32_t kTurnedUp = 90;
constexpr int32_t kTurnedDown = 270;
// Where a destination carried over from the previous page stands: above
// every paragraph, so the first one takes it.
constexpr float kCarriedDestinationY = -100.0f;

// XHTML 1.1 allows only blocks in a body: the text, its line breaks and its
// pictures stand in one division.
constexpr std::string_view kBodyStart = "\t<body>\n\t<div>\n";
constexpr std::string_view kBodyEnd = "\t</div>\n\t</body>\n";

// The link of a word as it is written.
enum class LinkKind { kNone, kJump, kWeb, kMail };

struct WordLink {
  LinkKind kind = LinkKind::kNone;
  int32_t id = 0;                // kJump
  std::u16string_view target;    // kWeb, kMail: the address as captured
};

// A link destination waiting for its anchor, in the order the page listed it.
struct Destination {
  std::size_t order = 0;
  int32_t link_id = 0;
};
// By vertical position, so a paragraph finds the destinations above its
// bottom without walking every one a hostile page may list.
using DestinationsByY = std::multimap<float, Destination>;

bool StartsWithNoCase(std::u16string_view text, std::u16string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char16_t c = text[i];
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// Only addresses a reader opens outside the book are kept: web and FTP
// addresses, and mail. Anything else (a script, a file) stays plain text.
WordLink LinkOf(const CTextWord& word) {
  WordLink link;
  switch (word.link_kind) {
    case nsPDFData::LINK_KIND_PAGE:
      if (word.link_number > 0) link = {LinkKind::kJump, word.link_number, {}};
      break;
    case nsPDFData::LINK_KIND_WEB:
      if (StartsWithNoCase(word.link_target, u"http://") ||
          StartsWithNoCase(word.link_target, u"https://") ||
          StartsWithNoCase(word.link_target, u"ftp://")) {
        link = {LinkKind::kWeb, 0, word.link_target};
      }
      break;
    case nsPDFData::LINK_KIND_MAIL:
      if (!word.link_target.empty()) link = {LinkKind::kMail, 0, word.link_target};
      break;
    default:
      break;
  }
  return link;
}

bool SameLink(const WordLink& a, const WordLink& b) {
  if (a.kind != b.kind) return false;
  if (a.kind == LinkKind::kJump) return a.id == b.id;
  return a.target == b.target;
}

int WholeNumber(float value) {
  if (!(value > 0)) return 0;  // NaN too
  if (value >= static_cast<float>(std::numeric_limits<int>::max())) {
    return std::numeric_limits<int>::max();
  }
  return static_cast<int>(value);
}

// The lines of a paragraph item; tables inside it write no text.
std::vector<const CTextLine*> LinesOf(const CTextLine& item) {
  std::vector<const CTextLine*> lines;
  for (const auto& child : item.children) {
    if (child->kind != nsPDFData::TEXT_ITEM_LINE) continue;
    if (const auto* line = dynamic_cast<const CTextLine*>(child.get())) lines.push_back(line);
  }
  return lines;
}

std::vector<const CTextWord*> WordsOf(const CTextLine& line) {
  std::vector<const CTextWord*> words;
  for (const auto& element : line.words) {
    if (const auto* word = dynamic_cast<const CTextWord*>(element.get())) words.push_back(word);
  }
  return words;
}

// The last character of the last word with text, or 0.
char16_t LastChar(const std::vector<const CTextWord*>& words) {
  for (auto it = words.rbegin(); it != words.rend(); ++it) {
    if (!(*it)->text.empty()) return (*it)->text.back();
  }
  return 0;
}

char16_t FirstChar(const std::vector<const CTextWord*>& words) {
  for (const CTextWord* word : words) {
    if (!word->text.empty()) return word->text.front();
  }
  return 0;
}

bool Inside(const FloatRect& inner, const FloatRect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.Right() <= outer.Right() &&
         inner.Bottom() <= outer.Bottom();
}

// A line of text turned a quarter either way, floated out of the blocks by
// word building.
struct TurnedLine {
  const CTextLine* line = nullptr;
  FloatRect rect;
  bool reads_upward = false;  // turned anticlockwise: read from the bottom up
};

// Turned lines in reading order, grouped into the lines of the turned text
// (the rows of a table set sideways): text read upward has its first line
// leftmost and each line's pieces from the bottom up; text read downward
// has its first line rightmost and the pieces from the top down. Lines
// whose middles lie within half a line's height across share one turned
// line.
std::vector<std::vector<const TurnedLine*>> TurnedReadingOrder(
    const std::vector<TurnedLine>& turned) {
  std::vector<const TurnedLine*> order;
  for (const TurnedLine& line : turned) order.push_back(&line);
  const auto across = [](const TurnedLine* t) {
    const float middle = t->rect.x + t->rect.width / 2;
    return t->reads_upward ? middle : -middle;
  };
  const auto along = [](const TurnedLine* t) {
    const float middle = t->rect.y + t->rect.height / 2;
    return t->reads_upward ? -middle : middle;
  };
  // Upward text first, as the page is most often turned that way; NaN
  // positions count as 0 so that the order stays a strict weak one.
  const auto clean = [](float v) { return std::isnan(v) ? 0.0f : v; };
  std::stable_sort(order.begin(), order.end(), [&](const TurnedLine* a, const TurnedLine* b) {
    if (a->reads_upward != b->reads_upward) return a->reads_upward;
    return clean(across(a)) < clean(across(b));
  });
  std::vector<std::vector<const TurnedLine*>> lines;
  for (const TurnedLine* piece : order) {
    if (!lines.empty()) {
      const TurnedLine* first = lines.back().front();
      const float line_height = std::min(first->rect.width, piece->rect.width);
      if (first->reads_upward == piece->reads_upward &&
          std::fabs(clean(across(piece)) - clean(across(first))) <= line_height / 2) {
        lines.back().push_back(piece);
        continue;
      }
    }
    lines.push_back({piece});
  }
  for (auto& line : lines) {
    std::stable_sort(line.begin(), line.end(), [&](const TurnedLine* a, const TurnedLine* b) {
      return clean(along(a)) < clean(along(b));
    });
  }
  return lines;
}

class PageBuilder {
 public:
  PageBuilder(const CTextPage& page, BookState& book, const PageFlags& flags)
      : page_(page), book_(book), flags_(flags), xml_(out_) {}

  std::string Build();

 private:
  void WritePictures(const FloatRect& band);
  void WriteLeftoverPictures();
  void WritePicture(const CPageImage& picture);
  void WriteParagraph(const CTextLine& item, const std::vector<const CTextLine*>& lines);
  void WriteTurnedText();
  void WriteTurnedParagraph(const std::vector<const TurnedLine*>& lines);
  void WriteAnchors(const FloatRect& paragraph);
  void WriteWord(const CTextWord& word, bool paragraph_first, bool line_first, bool line_last,
                 const CTextWord* previous);
  void SetFormatting(bool bold, bool italic);
  void CloseFormatting();
  void ReopenFormatting();
  // Closes what the paragraph left open and ends its line.
  void EndParagraph();
  void StartLink(const WordLink& link);
  void EndLink();
  void CollectDestinations();

  const CTextPage& page_;
  BookState& book_;
  const PageFlags& flags_;
  std::string out_;
  XmlWriter xml_;
  std::vector<const CPageImage*> pictures_;  // the working copy
  DestinationsByY destinations_;
  std::unordered_set<int32_t> listed_;
  bool bold_ = false;
  bool italic_ = false;
  WordLink open_link_;
};

std::string PageBuilder::Build() {
  if (flags_.opens_document) {
    out_ += XhtmlHeader();
    out_ += kBodyStart;
  }

  for (const auto& image : page_.images) {
    if (image) pictures_.push_back(image.get());
  }
  CollectDestinations();

  if (page_.blocks.empty()) WritePictures(kNoTextBand);
  for (const auto& block_element : page_.blocks) {
    const auto* block = dynamic_cast<const CTextLine*>(block_element.get());
    if (block == nullptr || block->spacer) continue;
    for (const auto& column_element : block->children) {
      const auto* column = dynamic_cast<const CTextLine*>(column_element.get());
      if (column == nullptr) continue;
      for (const auto& item_element : column->children) {
        if (item_element->kind != nsPDFData::TEXT_ITEM_PARAGRAPH) continue;
        const auto* item = dynamic_cast<const CTextLine*>(item_element.get());
        if (item == nullptr) continue;
        const std::vector<const CTextLine*> lines = LinesOf(*item);
        if (!lines.empty()) WriteParagraph(*item, lines);
      }
    }
  }

  WriteTurnedText();

  std::vector<Destination> left;
  for (const auto& entry : destinations_) left.push_back(entry.second);
  std::sort(left.begin(), left.end(),
            [](const Destination& a, const Destination& b) { return a.order < b.order; });
  book_.carried_anchors.clear();
  for (const Destination& destination : left) book_.carried_anchors.push_back(destination.link_id);

  WritePictures({0.0f, page_.height, page_.width, kPageEndBandHeight});
  WriteLeftoverPictures();

  if (flags_.closes_document) out_ += XhtmlDocumentEnd();
  return std::move(out_);
}

// Destinations carried over come first, then the page's own, each link id
// once in the whole book.
void PageBuilder::CollectDestinations() {
  const auto add = [&](float y, int32_t id) {
    if (book_.anchor_documents.count(id) != 0 || !listed_.insert(id).second) return;
    // A position that is no number is never above a paragraph.
    if (std::isnan(y)) y = std::numeric_limits<float>::infinity();
    destinations_.emplace(y, Destination{listed_.size(), id});
  };
  for (int32_t id : book_.carried_anchors) add(kCarriedDestinationY, id);
  for (const nsPDFData::CPageLinkRecord* record : page_.links) {
    // A link no word took has no number, and nothing jumps to it.
    if (record == nullptr || record->kind != nsPDFData::LINK_KIND_PAGE ||
        record->link_number <= 0) {
      continue;
    }
    add(record->target_y, record->link_number);
  }
}

void PageBuilder::WritePictures(const FloatRect& band) {
  while (!pictures_.empty()) {
    const CPageImage* picture = TakeNextImage(pictures_, band);
    if (picture == nullptr) break;
    WritePicture(*picture);
  }
}

// Pictures no band took (one reaching the page's bottom edge, one with a
// broken rectangle) still belong to the page.
void PageBuilder::WriteLeftoverPictures() {
  const auto left = [](const CPageImage* p) { return std::isnan(p->rect.x) ? 0.0f : p->rect.x; };
  std::stable_sort(pictures_.begin(), pictures_.end(),
                   [&](const CPageImage* a, const CPageImage* b) { return left(a) < left(b); });
  for (const CPageImage* picture : pictures_) WritePicture(*picture);
  pictures_.clear();
}

void PageBuilder::WritePicture(const CPageImage& picture) {
  const int number = picture.image_number;
  if (number <= 0) return;
  // A picture whose file could not be written would be a broken reference.
  std::error_code error;
  if (!fs::is_regular_file(book_.image_folder / (std::to_string(number) + ".jpg"), error)) return;
  xml_.Markup("<img src=\"../Images/");
  xml_.Number(number);
  xml_.Markup(".jpg\" width=\"");
  xml_.Number(WholeNumber(picture.pixel_width));
  xml_.Markup("\" height=\"");
  xml_.Number(WholeNumber(picture.pixel_height));
  xml_.Markup("\" alt=\"\"/><br/>\n");
  book_.image_count = std::max(book_.image_count, number);
}

void PageBuilder::WriteParagraph(const CTextLine& item, const std::vector<const CTextLine*>& lines) {
  WritePictures(item.Rect());
  xml_.Markup("\t\t");
  bold_ = false;
  italic_ = false;
  open_link_ = {};
  WriteAnchors(item.Rect());

  std::vector<const CTextWord*> previous_line;
  const CTextWord* previous = nullptr;
  for (std::size_t l = 0; l < lines.size(); ++l) {
    const std::vector<const CTextWord*> words = WordsOf(*lines[l]);
    if (l > 0) {
      const char16_t last = LastChar(previous_line);
      const char16_t first = FirstChar(words);
      if (last != 0 && first != 0 && last < kFirstCloseJoinedChar && first < kFirstCloseJoinedChar) {
        xml_.Markup(" ");
      }
    }
    for (std::size_t w = 0; w < words.size(); ++w) {
      WriteWord(*words[w], previous == nullptr, w == 0, w + 1 == words.size(),
                w > 0 ? words[w - 1] : nullptr);
      previous = words[w];
    }
    previous_line = words;
  }

  EndParagraph();
}

// Text turned on the page (a table set sideways, a label up the margin)
// has no place in the flow of the blocks; it follows them, in its own
// reading order, so that a turned page still gives its text. Turned text
// lying wholly inside a picture of the page is in that picture already.
void PageBuilder::WriteTurnedText() {
  std::vector<TurnedLine> turned;
  for (const auto& item : page_.floating_items) {
    if (!item || (item->rotation != kTurnedUp && item->rotation != kTurnedDown)) continue;
    const auto* line = dynamic_cast<const CTextLine*>(item->element.get());
    if (line == nullptr || WordsOf(*line).empty()) continue;
    const FloatRect rect = line->Rect();
    const bool pictured = std::any_of(
        page_.images.begin(), page_.images.end(), [&](const auto& image) {
          return image && image->image_number > 0 && Inside(rect, image->rect);
        });
    if (pictured) continue;
    turned.push_back({line, rect, item->rotation == kTurnedUp});
  }
  for (const auto& line : TurnedReadingOrder(turned)) WriteTurnedParagraph(line);
}

// One line of turned text as one paragraph: its pieces, and the words of
// each, a blank apart (their positions run along the turned line, which
// the gap rule for upright words cannot read).
void PageBuilder::WriteTurnedParagraph(const std::vector<const TurnedLine*>& lines) {
  xml_.Markup("\t\t");
  bold_ = false;
  italic_ = false;
  open_link_ = {};
  bool first = true;
  for (const TurnedLine* piece : lines) {
    for (const CTextWord* word : WordsOf(*piece->line)) {
      if (word->text.empty()) continue;
      if (!first) xml_.Markup(" ");
      first = false;
      SetFormatting(word->font.bold != 0, word->font.italic != 0);
      const WordLink link = LinkOf(*word);
      if (!SameLink(link, open_link_)) {
        CloseFormatting();
        EndLink();
        if (link.kind != LinkKind::kNone) StartLink(link);
        ReopenFormatting();
      }
      xml_.Text(word->text);
    }
  }
  EndParagraph();
}

// Each anchor is closed at once: an anchor left open around the first word
// would nest with a link on that word or with the next anchor, and a
// paragraph without words would never close it.
void PageBuilder::WriteAnchors(const FloatRect& paragraph) {
  const float bottom = paragraph.Bottom();
  if (std::isnan(bottom)) return;
  const auto end = destinations_.lower_bound(bottom);  // the first at or below the bottom
  std::vector<Destination> above;
  for (auto it = destinations_.begin(); it != end; ++it) above.push_back(it->second);
  destinations_.erase(destinations_.begin(), end);
  std::sort(above.begin(), above.end(),
            [](const Destination& a, const Destination& b) { return a.order < b.order; });
  for (const Destination& destination : above) {
    xml_.Markup("<a id=\"C");
    xml_.Number(destination.link_id);
    xml_.Markup("\"></a>");
    book_.anchor_documents[destination.link_id] = book_.document;
  }
}

void PageBuilder::WriteWord(const CTextWord& word, bool paragraph_first, bool line_first,
                            bool line_last, const CTextWord* previous) {
  if (!paragraph_first) {
    bool blank = line_first || line_last;
    if (!blank && previous != nullptr && !previous->text.empty()) {
      const float gap = word.x - (previous->x + previous->width);
      const float mean_char_width = previous->width / static_cast<float>(previous->text.size());
      blank = gap > kBlankGapShare * mean_char_width;
    }
    if (blank) xml_.Markup(" ");
  }

  SetFormatting(word.font.bold != 0, word.font.italic != 0);

  const WordLink link = LinkOf(word);
  if (link.kind == LinkKind::kNone) {
    if (open_link_.kind != LinkKind::kNone) {
      CloseFormatting();
      EndLink();
      ReopenFormatting();
    }
  } else if (!SameLink(link, open_link_)) {
    CloseFormatting();
    EndLink();
    StartLink(link);
    ReopenFormatting();
  }

  xml_.Text(word.text);
}

void PageBuilder::EndParagraph() {
  CloseFormatting();
  bold_ = false;
  italic_ = false;
  EndLink();
  xml_.Markup("<br/>\n");
  if (flags_.blank_line) xml_.Markup("<br/>\n");
}

void PageBuilder::SetFormatting(bool bold, bool italic) {
  if (bold == bold_ && italic == italic_) return;
  CloseFormatting();
  bold_ = bold;
  italic_ = italic;
  ReopenFormatting();
}

void PageBuilder::CloseFormatting() {
  if (italic_) xml_.Markup("</i>");
  if (bold_) xml_.Markup("</b>");
}

void PageBuilder::ReopenFormatting() {
  if (bold_) xml_.Markup("<b>");
  if (italic_) xml_.Markup("<i>");
}

void PageBuilder::StartLink(const WordLink& link) {
  switch (link.kind) {
    case LinkKind::kJump:
      xml_.Markup("\x01");
      xml_.Number(link.id);
      xml_.Markup("\x01");
      break;
    case LinkKind::kWeb:
      xml_.Markup("<a href=\"");
      xml_.AttributeValue(writers::PercentEncodeUri(link.target));
      xml_.Markup("\">");
      break;
    case LinkKind::kMail:
      xml_.Markup("<a href=\"");
      if (!StartsWithNoCase(link.target, u"mailto:")) xml_.Markup("mailto:");
      xml_.AttributeValue(writers::PercentEncodeUri(link.target));
      xml_.Markup("\">");
      break;
    case LinkKind::kNone:
      break;
  }
  open_link_ = link;
}

void PageBuilder::EndLink() {
  if (open_link_.kind == LinkKind::kJump) {
    xml_.Markup("\x02");
  } else if (open_link_.kind != LinkKind::kNone) {
    xml_.Markup("</a>");
  }
  open_link_ = {};
}

}  // namespace

std::string BuildPageXhtml(const CTextPage& page, BookState& book, const PageFlags& flags) {
  return PageBuilder(page, book, flags).Build();
}

std::string XhtmlHeader() {
  std::string out;
  XmlWriter xml(out);
  // XHTML 1.1 declares the encoding with http-equiv; a charset attribute is
  // not part of it.
  xml.Markup(
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
      "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.1//EN\"\n"
      "\t\"http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd\">\n"
      "<html xmlns=\"http://www.w3.org/1999/xhtml\">\n"
      "\t<head>\n"
      "\t\t<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"/>\n"
      "\t\t<title></title>\n"
      "\t</head>\n");
  return out;
}

std::string XhtmlDocumentEnd() { return std::string(kBodyEnd) + "</html>"; }

std::string EmptyXhtmlDocument() { return XhtmlHeader() + std::string(kBodyStart) + XhtmlDocumentEnd(); }

const CPageImage* TakeNextImage(std::vector<const CPageImage*>& pictures, const FloatRect& band) {
  const CPageImage* chosen = nullptr;
  for (const CPageImage* picture : pictures) {
    const FloatRect& r = picture->rect;
    if (band.y + band.height < r.y) break;
    const bool candidate = r.Bottom() < band.y || r.x < band.x;
    // Strictly less keeps the first of equal left edges.
    if (candidate && (chosen == nullptr || r.x < chosen->rect.x)) chosen = picture;
  }
  if (chosen == nullptr) return nullptr;
  pictures.erase(std::remove(pictures.begin(), pictures.end(), chosen), pictures.end());
  return chosen;
}

}  // namespace rezirezu::epub
