#pragma once
// A link annotation of a page, and the link kinds stored in words and images.
#include <cstdint>
#include <string>

namespace nsPDFData {

constexpr int32_t LINK_KIND_NONE = -1;  // the word or image is no link
constexpr int32_t LINK_KIND_WEB = 1;    // target "http://..." or "https://..."
constexpr int32_t LINK_KIND_MAIL = 2;   // target is the address, no "mailto:"
constexpr int32_t LINK_KIND_PAGE = 3;   // target is the 1-based page as decimal text

struct CPageLinkRecord {
  // The link area in page points.
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
  float target_y = 0;  // page links: top of the destination; else 0
  int32_t kind = LINK_KIND_NONE;
  int32_t target_page = 0;  // 1-based, page links only
  std::u16string target_text;
  int32_t link_number = 0;  // 0 until a word takes the link
  bool used = false;        // set when at least one word took the link
};

}  // namespace nsPDFData
