// Merging of captured text blocks: doubles, initial letters, continuations.
#include "layout/block_merging.h"

#include <gtest/gtest.h>

#include <functional>

#include "layout/page_builder.h"

using namespace rezirezu::layout;

namespace layout_test {
namespace {

// Joins the text of each floating item's line with " / " in list order; the result is empty when
// nothing floats.
std::string DescribeFloating(const CTextPage& page) {
  std::string text;
  for (const auto& item : page.floating_items) {
    if (!text.empty()) text += " / ";
    text += LineText(AsLine(item->element));
  }
  return text;
}

// One merge scenario: a builder callback and the expected block and floating descriptions.
struct PageCase {
  const char* name;
  std::function<void(PageBuilder&)> build;
  std::string blocks;
  std::string floating;
};

// Each case gets a fresh builder and runs only MergeOverlappingTextBlocks; SCOPED_TRACE tags any
// failure with the case name.
void RunMergeCases(const std::vector<PageCase>& cases) {
  for (const PageCase& c : cases) {
    SCOPED_TRACE(c.name);
    PageBuilder builder;
    c.build(builder);
    MergeOverlappingTextBlocks(builder.page());
    EXPECT_EQ(Describe(builder.page()), c.blocks);
    EXPECT_EQ(DescribeFloating(builder.page()), c.floating);
  }
}

TEST(BlockMerging, BoldHeadingDrawnTwiceBecomesOneLineWithoutDuplicates) {
  PageBuilder builder;
  builder.Add(LineBlock(TextLine(u"Bold heading", 100, 50, 20, 1)));
  // A copy offset by half a point with the next source id; a union of both boxes would be 120.5
  // wide, so the width of 120 shows the double was dropped rather than widened into.
  builder.Add(LineBlock(TextLine(u"Bold heading", 100.5f, 50.3f, 20, 2)));
  MergeOverlappingTextBlocks(builder.page());
  EXPECT_EQ(Describe(builder.page()), "Bold heading");
  const CTextLine& block = AsLine(builder.page().blocks.front());
  EXPECT_FLOAT_EQ(block.x, 100);
  EXPECT_FLOAT_EQ(block.width, 120);
}

TEST(BlockMerging, FirstLineTextContainedInTheOtherRemovesTheContainedBlock) {
  // The overlapping words of the two lines carry unrelated texts, so the
  // lines are not merged word by word; the texts are compared whole.
  RunMergeCases({
      {"equal texts: the later block goes",
       [](PageBuilder& b) {
         // Both lines spell ABCD whatever the word breaks, so the texts count as equal and the
         // later block is removed.
         b.Add(LineBlock(MakeLine({{u"AB", 0, 100, 20, 10, 10, 1}, {u"CD", 20, 100, 20, 10, 10, 1}})));
         b.Add(LineBlock(MakeLine({{u"ABC", 0, 100, 30, 10, 10, 2}, {u"D", 30, 100, 10, 10, 10, 2}})));
       },
       "AB CD", ""},
      {"the earlier text lies in the later",
       [](PageBuilder& b) {
         // ABCD lies within ABCDE, so the earlier block is the one removed.
         b.Add(LineBlock(MakeLine({{u"AB", 0, 100, 20, 10, 10, 1}, {u"CD", 20, 100, 20, 10, 10, 1}})));
         b.Add(LineBlock(MakeLine({{u"ABC", 0, 100, 30, 10, 10, 2}, {u"DE", 30, 100, 20, 10, 10, 2}})));
       },
       "ABC DE", ""},
  });
}

TEST(BlockMerging, LargeLettersBesideTextFloatOrJoin) {
  RunMergeCases({
      {"a one-letter initial in 36 pt floats",
       [](PageBuilder& b) {
         // A 36-point letter ending at x 68, with 12-point text starting at 72 just beside it: the
         // letter floats.
         b.Add(LineBlock(MakeLine({{u"W", 50, 100, 18, 36, 36, 1}})));
         b.Add(LineBlock(TextLine(u"ith a story", 72, 125.2f, 12, 2)));
       },
       "ith a story", "W"},
      {"a long first word joins the text beside it",
       [](PageBuilder& b) {
         // The same layout with a nine-letter first word: the word joins the text instead of
         // floating.
         b.Add(LineBlock(MakeLine({{u"Wonderful", 50, 100, 162, 36, 36, 1}})));
         b.Add(LineBlock(TextLine(u"is it", 220, 125.2f, 12, 2)));
       },
       "Wonderful is it", ""},
      {"a large letter right of the text floats",
       [](PageBuilder& b) {
         b.Add(LineBlock(TextLine(u"text", 50, 100, 12, 1)));
         // A large letter to the right of the text at x 200 also floats.
         b.Add(LineBlock(MakeLine({{u"Q", 200, 101.2f, 18, 36, 36, 2}})));
       },
       "text", "Q"},
  });
}

TEST(BlockMerging, ContinuationOnTheSameBandJoinsWhenClose) {
  RunMergeCases({
      {"15 points apart",
       [](PageBuilder& b) {
         // Added in reverse, the continuation still follows First part, since its source id 2
         // comes right after 1.
         b.Add(LineBlock(TextLine(u"second part", 115, 100, 10, 2)));
         b.Add(LineBlock(TextLine(u"First part", 50, 100, 10, 1)));
       },
       "First part second part", ""},
      {"25 points apart",
       [](PageBuilder& b) {
         b.Add(LineBlock(TextLine(u"First part", 50, 100, 10, 1)));
         // At 25 points apart the gap is too wide and the parts stay two blocks.
         b.Add(LineBlock(TextLine(u"second part", 125, 100, 10, 2)));
       },
       "First part / second part", ""},
      {"not written right after it",
       [](PageBuilder& b) {
         b.Add(LineBlock(TextLine(u"First part", 50, 100, 10, 1)));
         // Source id 3 does not follow 1 directly, so the parts stay apart even when close.
         b.Add(LineBlock(TextLine(u"second part", 115, 100, 10, 3)));
       },
       "First part / second part", ""},
      {"a continuation three times as tall floats",
       [](PageBuilder& b) {
         b.Add(LineBlock(TextLine(u"First part", 50, 100, 10, 1)));
         // Size 30 against 10 makes the continuation float instead of joining.
         b.Add(LineBlock(TextLine(u"BIG", 115, 90, 30, 2)));
       },
       "First part", "BIG"},
  });
}

TEST(MergeOverlappingLines, SeamCharacterIsTrimmedFromTheLeftFragment) {
  // xyc spans 0 to 30 and cde starts at 28, so the two c's overlap; the left word is cut back to
  // 28 and loses its last char box, and l2's words move into l1.
  auto l1 = MakeLine({{u"xyc", 0, 0, 30, 10}});
  auto l2 = MakeLine({{u"cde", 28, 0, 30, 10}});
  ASSERT_TRUE(MergeOverlappingLines(*l1, *l2, 0));
  EXPECT_EQ(LineText(*l1), "xy cde");
  const auto& left = static_cast<const CTextWord&>(*l1->words.front());
  EXPECT_FLOAT_EQ(left.width, 28);
  EXPECT_EQ(left.char_boxes.size(), 2u);
  EXPECT_TRUE(l2->words.empty());
}

TEST(MergeOverlappingLines, UnrelatedOverlappingWordsRefuseAndLeaveBothLinesAsTheyWere) {
  // The seam trim of xyc/cde comes before the refusing pair and must be
  // undone with it.
  auto l1 = MakeLine({{u"xyc", 0, 0, 30, 10}});
  // QQ at 50 overlaps cde, which spans 28 to 58, with unrelated text, so the whole merge is
  // refused.
  auto l2 = MakeLine({{u"cde", 28, 0, 30, 10}, {u"QQ", 50, 0, 20, 10}});
  EXPECT_FALSE(MergeOverlappingLines(*l1, *l2, 0));
  EXPECT_EQ(LineText(*l1), "xyc");
  EXPECT_EQ(LineText(*l2), "cde QQ");
  // The earlier trim of xyc is rolled back to its full width of 30.
  EXPECT_FLOAT_EQ(l1->words.front()->width, 30);
}

TEST(MergeOverlappingLines, TablesAndLinesSideBySideAreNotMerged) {
  // Side by side at x 0 and x 40: these lines are not merged.
  auto line = TextLine(u"text", 0, 0);
  auto beside = TextLine(u"more", 40, 0);
  auto table = MakeTable({0, 0, 100, 10});
  EXPECT_FALSE(MergeOverlappingLines(*line, *beside, 0));
  // A line and a table are not merged either, and beside keeps its words.
  EXPECT_FALSE(MergeOverlappingLines(*line, *table, 0));
  EXPECT_EQ(LineText(*beside), "more");
}

TEST(MergeOverlappingLines, SnapshotsOnlyMarkTheWordsTheyDrop) {
  // Table cell filling merges snapshots that borrow the page's words: the
  // dropped double stays the page's, marked for later removal.
  auto page_l1 = TextLine(u"Total", 0, 0, 10, 7);
  auto page_l2 = TextLine(u"Total", 0.5f, 0, 10, 8);
  {
    // The copies borrow the page lines' words, so dropping the double only marks the page's word
    // with the id passed, here -2.
    CTextLineCopy copy1(*page_l1);
    CTextLineCopy copy2(*page_l2);
    ASSERT_TRUE(MergeOverlappingLines(copy1, copy2, -2));
    EXPECT_EQ(LineText(copy1), "Total");
    EXPECT_TRUE(copy2.words.empty());
  }
  ASSERT_EQ(page_l2->words.size(), 1u);
  EXPECT_EQ(static_cast<const CTextWord&>(*page_l2->words.front()).source_line_id, -2);
  // The kept word's id stays 7.
  EXPECT_EQ(static_cast<const CTextWord&>(*page_l1->words.front()).source_line_id, 7);

  // On the page's own lines the double is deleted at once.
  ASSERT_TRUE(MergeOverlappingLines(*page_l1, *page_l2, 0));
  EXPECT_EQ(LineText(*page_l1), "Total");
  EXPECT_TRUE(page_l2->words.empty());
}

}  // namespace
}  // namespace layout_test
