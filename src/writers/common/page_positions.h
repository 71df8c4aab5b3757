#pragma once
// Where each converted PDF page stands in the output.
//
// Page bookmarks are named by a page's 1-based position among the selected
// pages, while a page link in the PDF names the target's page number. The
// map turns one into the other, so a link jumps to the right page whatever
// the selection, and a link to a page that is not converted is not written.
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace rezirezu::writers {

class PagePositions {
 public:
  PagePositions() = default;
  // pages: the job's 1-based PDF page numbers in conversion order. A page
  // listed twice keeps its first position.
  explicit PagePositions(const std::vector<int32_t>& pages);

  // The 1-based position of the PDF page, 0 when it is not converted.
  int PositionOf(int32_t page_number) const;
  // The same for a page number given as decimal text (a link target); 0
  // for text that is no page number.
  int PositionOfTarget(std::u16string_view target) const;

 private:
  std::unordered_map<int32_t, int> positions_;
};

}  // namespace rezirezu::writers
