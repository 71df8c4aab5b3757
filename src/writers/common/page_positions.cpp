/*
 * Builds a map from PDF page number to 1-based position once, from the job's page list, and
 * answers lookups against it. PositionOfTarget first makes sure a link target is nothing but
 * decimal digits, parses it, and then uses the same lookup.
 */
#include "writers/common/page_positions.h"

#include <charconv>
#include <string>

namespace rezirezu::writers {

namespace {

// Longer than any decimal page number; a longer text is no page number.
constexpr std::size_t kMaxTargetDigits = 10;

}  // namespace

PagePositions::PagePositions(const std::vector<int32_t>& pages) {
  int position = 0;
  for (int32_t page : pages) {
    ++position;
    // try_emplace leaves an existing key alone, so for pages {5, 3, 5} page 5 keeps position 1,
    // page 3 gets 2, and position 3 is counted but stored nowhere.
    positions_.try_emplace(page, position);
  }
}

int PagePositions::PositionOf(int32_t page_number) const {
  const auto found = positions_.find(page_number);
  return found == positions_.end() ? 0 : found->second;
}

int PagePositions::PositionOfTarget(std::u16string_view target) const {
  if (target.empty() || target.size() > kMaxTargetDigits) return 0;
  std::string digits;
  for (char16_t c : target) {
    if (c < u'0' || c > u'9') return 0;
    digits += static_cast<char>(c);
  }
  int32_t page = 0;
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), page);
  // from_chars reports overflow for ten digits above 2147483647, and page 0 is rejected because
  // pages are 1-based; both give 0 just like an unknown page.
  if (result.ec != std::errc() || page < 1) return 0;
  return PositionOf(page);
}

}  // namespace rezirezu::writers
