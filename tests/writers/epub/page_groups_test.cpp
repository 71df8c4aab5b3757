// Which pages of a book go into which XHTML document.
#include "writers/epub/page_groups.h"

#include <gtest/gtest.h>

#include <vector>

namespace rezirezu::epub {
namespace {

TEST(EpubPageGroups, FiftyPagesADocumentAndShortRemaindersJoinTheLast) {
  struct Case {
    int pages;
    std::vector<int> document_sizes;
  };
  const Case cases[] = {
      {1, {1}},         {49, {49}},       {50, {50}},           {70, {70}},
      {71, {50, 21}},   {100, {50, 50}},  {120, {50, 70}},      {121, {50, 50, 21}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DocumentCount(c.pages), static_cast<int>(c.document_sizes.size())) << c.pages;
    // Walk the positions as the writer does: each document runs from the
    // position after the previous close up to its own close.
    std::vector<int> sizes;
    int size = 0;
    for (int position = 1; position <= c.pages; ++position) {
      EXPECT_EQ(DocumentOfPosition(position, c.pages), static_cast<int>(sizes.size()) + 1)
          << c.pages << " pages, position " << position;
      ++size;
      if (ClosesDocument(position, c.pages)) {
        sizes.push_back(size);
        size = 0;
      }
    }
    EXPECT_EQ(size, 0) << c.pages;
    EXPECT_EQ(sizes, c.document_sizes) << c.pages;
  }
  // A job without pages still has its one (empty) document.
  EXPECT_EQ(DocumentCount(0), 1);
}

}  // namespace
}  // namespace rezirezu::epub
