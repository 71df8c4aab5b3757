// Jump links made real once every anchor of the book is known.
#include "writers/epub/jump_links.h"

#include <gtest/gtest.h>

#include <map>

namespace rezirezu::epub {
namespace {

TEST(EpubJumpLinks, PointIntoTheDocumentHoldingTheAnchorOrBecomePlainText) {
  // Anchors 5 and 7 lie in documents 1 and 2. Anchor 9 has no entry, so the lookup returns nullopt
  // for it.
  const std::map<int32_t, int> anchors = {{5, 1}, {7, 2}};
  const AnchorLookup lookup = [&](int32_t id) -> std::optional<int> {
    const auto it = anchors.find(id);
    return it == anchors.end() ? std::nullopt : std::optional<int>(it->second);
  };
  // Each link is written as \x01, its id, \x01, its text and \x02. The lookup decides whether it
  // becomes a fragment link, a link into another document, or only its text.
  const std::string text =
      "<b>\x01" "5\x01here\x02</b>, \x01" "7\x01there\x02 and \x01" "9\x01nowhere\x02.";
  // From document 1, id 7 in document 2 becomes "2.html#C7"; from document 2, id 5 becomes
  // "1.html#C5".
  EXPECT_EQ(ResolveJumpLinks(text, 1, lookup),
            "<b><a href=\"#C5\">here</a></b>, <a href=\"2.html#C7\">there</a> and nowhere.");
  EXPECT_EQ(ResolveJumpLinks(text, 2, lookup),
            "<b><a href=\"1.html#C5\">here</a></b>, <a href=\"#C7\">there</a> and nowhere.");
  EXPECT_EQ(ResolveJumpLinks("no links", 1, lookup), "no links");
}

}  // namespace
}  // namespace rezirezu::epub
