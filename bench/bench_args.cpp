/*
 * Parses the bench commands' argument values. Format names and OCR language codes are looked up
 * linearly in fixed tables, and integers are read with std::from_chars under an upper bound. Page
 * lists become ranges that ExpandPages later turns into page numbers clipped to a file's page
 * count.
 */
#include "bench_args.h"

#include <array>
#include <charconv>

namespace rezirezu::bench {

using namespace rezirezu::engine;

std::optional<OutputFormat> ParseFormat(std::string_view name) {
  struct Entry {
    std::string_view name;
    OutputFormat format;
  };
  static constexpr std::array<Entry, 9> kFormats = {{
      {"docx", FORMAT_DOCX}, {"doc", FORMAT_DOC}, {"rtf", FORMAT_RTF},
      {"pptx", FORMAT_PPTX}, {"xlsx", FORMAT_XLSX}, {"csv", FORMAT_CSV},
      {"epub", FORMAT_EPUB}, {"txt", FORMAT_TXT}, {"jpeg", FORMAT_JPEG},
  }};
  for (const Entry& entry : kFormats) {
    if (entry.name == name) return entry.format;
  }
  return std::nullopt;
}

bool IsOcrLanguage(std::string_view code) {
  static constexpr std::array<std::string_view, 10> kCodes = {
      "nld", "eng", "fra", "deu", "ita", "pol", "por", "rus", "spa", "swe"};
  for (std::string_view known : kCodes) {
    if (known == code) return true;
  }
  return false;
}

std::optional<int32_t> ParsePositive(std::string_view text, int32_t max) {
  // Reading into 64 bits lets a value above the int32_t range fail the max check instead of
  // overflowing. The stop != end test rejects trailing text such as "5a", and from_chars itself
  // rejects a leading '+', spaces or an empty string.
  int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end || value < 1 || value > max) {
    return std::nullopt;
  }
  return static_cast<int32_t>(value);
}

bool ParsePageList(std::string_view text, std::vector<PageRange>* ranges) {
  constexpr int32_t kMaxPage = 0x7FFFFFFF;
  // The vector is cleared first; on failure it keeps the items parsed before the bad one.
  ranges->clear();
  while (true) {
    const std::size_t comma = text.find(',');
    const std::string_view item = text.substr(0, comma);
    // Each item splits at its first dash: "3-5" gives {3, 5}. "-5" fails because its first part is
    // empty, "5-3" fails on order, and "1,,2" fails on its empty middle item.
    const std::size_t dash = item.find('-');
    PageRange range;
    if (dash == std::string_view::npos) {
      const auto page = ParsePositive(item, kMaxPage);
      if (!page) return false;
      range = {*page, *page};
    } else {
      const auto first = ParsePositive(item.substr(0, dash), kMaxPage);
      const auto last = ParsePositive(item.substr(dash + 1), kMaxPage);
      if (!first || !last || *first > *last) return false;
      range = {*first, *last};
    }
    ranges->push_back(range);
    if (comma == std::string_view::npos) return true;
    text.remove_prefix(comma + 1);
  }
}

std::vector<int32_t> ExpandPages(const std::vector<PageRange>& ranges, int32_t page_count) {
  std::vector<int32_t> pages;
  // With no ranges every page is listed; a page count of 0 gives an empty list.
  if (ranges.empty()) {
    for (int32_t page = 1; page <= page_count; ++page) pages.push_back(page);
    return pages;
  }
  for (const PageRange& range : ranges) {
    // Bounded by the file's pages, so "1-2000000000" costs nothing.
    for (int32_t page = range.first; page <= range.last && page <= page_count; ++page) {
      pages.push_back(page);
    }
  }
  return pages;
}

}  // namespace rezirezu::bench
