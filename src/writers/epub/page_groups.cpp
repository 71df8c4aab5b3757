/*
 * Maps a page's position to its document, and to whether it ends that document, from the page
 * count alone.
 */
#include "writers/epub/page_groups.h"

#include <algorithm>

namespace rezirezu::epub {

int DocumentCount(int page_count) {
  if (page_count <= 0) return 1;
  const int full = page_count / kPagesPerDocument;
  const int remainder = page_count % kPagesPerDocument;
  return std::max(1, full + (remainder > kLongestJoinedRemainder ? 1 : 0));
}

int DocumentOfPosition(int position, int page_count) {
  const int group = position <= 0 ? 1 : (position - 1) / kPagesPerDocument + 1;
  return std::min(group, DocumentCount(page_count));
}

bool ClosesDocument(int position, int page_count) {
  if (position == page_count) return true;
  if (position <= 0 || position > page_count) return false;
  // With 120 pages, position 50 closes document 1 since 1 < 2; position 100 does not, as 2 is not
  // below 2, so pages 51 to 120 stay together.
  return position % kPagesPerDocument == 0 &&
         position / kPagesPerDocument < DocumentCount(page_count);
}

}  // namespace rezirezu::epub
