// Ownership in the page tree: who deletes what, and that snapshots never
// delete a word twice.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "fixtures/temp_dir.h"
#include "model/page_model.h"

namespace nsPDFData {
namespace {

// A word that counts its deletions, so a test sees a leak (0) or a double
// deletion (2) even without a sanitizer.
struct CountedWord : CTextWord {
  explicit CountedWord(int* deletions) : deletions_(deletions) {}
  ~CountedWord() override { ++*deletions_; }
  int* deletions_;
};

// Each word shares the one counter, so a line of n words adds n when freed.
std::unique_ptr<CTextLine> LineOf(int* deletions, int word_count) {
  auto line = std::make_unique<CTextLine>(TEXT_ITEM_LINE);
  for (int i = 0; i < word_count; ++i) line->words.push_back(std::make_unique<CountedWord>(deletions));
  return line;
}

// block > column > (line, line)
std::unique_ptr<CTextLine> BlockOf(int* deletions) {
  // Two words in the first line and one in the second: every test that frees a whole block expects
  // 3 deletions.
  auto column = std::make_unique<CTextLine>(TEXT_ITEM_COLUMN);
  column->children.push_back(LineOf(deletions, 2));
  column->children.push_back(LineOf(deletions, 1));
  auto block = std::make_unique<CTextLine>(TEXT_ITEM_BLOCK);
  block->children.push_back(std::move(column));
  return block;
}

// Steps index children forward along the list and casts the result to a line; the index must name
// an existing child.
const CTextLine& Child(const CTextLine& parent, int index) {
  return static_cast<const CTextLine&>(**std::next(parent.children.begin(), index));
}

TEST(PageModelTest, DeletingABlockDeletesItsWholeSubtree) {
  int deletions = 0;
  // Freeing the block cascades through the column and both lines to all three words.
  BlockOf(&deletions).reset();
  EXPECT_EQ(deletions, 3);
}

TEST(PageModelTest, SnapshotSharesWordsAndCopiesContainers) {
  int deletions = 0;
  auto block = BlockOf(&deletions);
  block->source_line_id = 7;
  block->SetRect({1, 2, 3, 4});
  // The snapshot copies kind, source line id and rectangle, builds new copy objects for the column
  // and the lines under it, and keeps the very word pointers of the page.
  CTextLineCopy copy(*block);

  EXPECT_EQ(copy.kind, TEXT_ITEM_BLOCK);
  EXPECT_EQ(copy.source_line_id, 7);
  EXPECT_EQ(copy.Rect(), (FloatRect{1, 2, 3, 4}));
  const CTextLine& column = Child(copy, 0);
  EXPECT_NE(&column, block->children.front().get());
  EXPECT_NE(dynamic_cast<const CTextLineCopy*>(&column), nullptr);
  ASSERT_EQ(column.children.size(), 2u);
  const CTextLine& copied_line = Child(column, 0);
  const CTextLine& source_line = Child(Child(*block, 0), 0);
  ASSERT_EQ(copied_line.words.size(), 2u);
  EXPECT_EQ(copied_line.words.front().get(), source_line.words.front().get());
}

// Source first, copy first: each word is deleted exactly once, by the page.
TEST(PageModelTest, SnapshotAndSourceDeleteInEitherOrder) {
  // In either order the total ends at 3: the source frees every word when it goes, and the
  // snapshot frees none, before or after.
  for (bool source_first : {true, false}) {
    SCOPED_TRACE(source_first ? "source first" : "copy first");
    int deletions = 0;
    auto block = BlockOf(&deletions);
    auto copy = std::make_unique<CTextLineCopy>(*block);
    if (source_first) {
      block.reset();
      EXPECT_EQ(deletions, 3);
      copy.reset();
    } else {
      copy.reset();
      EXPECT_EQ(deletions, 0);
      block.reset();
    }
    EXPECT_EQ(deletions, 3);
  }
}

TEST(PageModelTest, ErasingFromASnapshotKeepsThePageWord) {
  int deletions = 0;
  auto line = LineOf(&deletions, 2);
  CTextLineCopy copy(*line);
  // Popping from the snapshot's list drops only its pointer: the word stays alive and still sits
  // in the source line.
  copy.words.pop_front();
  EXPECT_EQ(deletions, 0);
  EXPECT_EQ(line->words.size(), 2u);
}

// Cell filling hands the words to the column copy that becomes a cell's
// content: the page lets go of them and the copy, owning, deletes them.
TEST(PageModelTest, OwningSnapshotDeletesHandedOverWordsThroughItsChildren) {
  int deletions = 0;
  auto column = std::make_unique<CTextLine>(TEXT_ITEM_COLUMN);
  column->children.push_back(LineOf(&deletions, 2));
  auto copy = std::make_unique<CTextLineCopy>(*column);
  // release gives up the page's hold without deleting, so the words live on only through the
  // pointers the snapshot took; the cast to void discards the returned pointer.
  for (ElementPtr& word : static_cast<CTextLine&>(*column->children.front()).words) {
    (void)word.release();
  }
  // The column now frees its line but no words, hence 0.
  column.reset();
  EXPECT_EQ(deletions, 0);
  // Only once owns_words is set does resetting the copy free the two words, through the line copy
  // beneath it.
  copy->owns_words = true;
  copy.reset();
  EXPECT_EQ(deletions, 2);
}

TEST(PageModelTest, SnapshotOfParagraphOrTableHasNoChildren) {
  int deletions = 0;
  auto paragraph = std::make_unique<CTextLine>(TEXT_ITEM_PARAGRAPH);
  paragraph->children.push_back(LineOf(&deletions, 1));
  // The paragraph's line child is not carried into the snapshot.
  EXPECT_TRUE(CTextLineCopy(*paragraph).children.empty());

  CLogicTable table;
  table.SetRect({5, 6, 7, 8});
  CTextLineCopy table_copy(table);
  EXPECT_EQ(table_copy.kind, TEXT_ITEM_TABLE);
  EXPECT_EQ(table_copy.Rect(), table.Rect());
  EXPECT_TRUE(table_copy.children.empty());
  // A table's snapshot has the kind but not the class of a table grid.
  EXPECT_EQ(AsTable(&table_copy), nullptr);
  EXPECT_EQ(AsTable(&table), &table);
}

// spacer, widest_line_end, max_font_size, list_marker and text_box come across; uniform_font reads
// 1 although the source holds 0, and space_before and line_spacing_rule come out 0.
TEST(PageModelTest, SnapshotTakesOnlyTheListedLayoutAttributes) {
  CTextLine paragraph(TEXT_ITEM_PARAGRAPH);
  paragraph.spacer = 1;
  paragraph.widest_line_end = 40;
  paragraph.max_font_size = 12;
  paragraph.list_marker = 1;
  paragraph.text_box = {1, 2, 3, 4};
  paragraph.uniform_font = 0;
  paragraph.space_before = 6;
  paragraph.line_spacing_rule = LINE_SPACING_EXACT;
  CTextLineCopy copy(paragraph);
  EXPECT_EQ(copy.spacer, 1);
  EXPECT_EQ(copy.widest_line_end, 40);
  EXPECT_EQ(copy.max_font_size, 12);
  EXPECT_EQ(copy.list_marker, 1);
  EXPECT_EQ(copy.text_box, (FloatRect{1, 2, 3, 4}));
  EXPECT_EQ(copy.uniform_font, 1);
  EXPECT_EQ(copy.space_before, 0);
  EXPECT_EQ(copy.line_spacing_rule, 0);
}

// The page removes the file named by rendered_image_path when it is destroyed, and only that file;
// with no path nothing is removed, and a path whose file is already gone must not throw.
TEST(PageModelTest, PageDeletesItsRenderedImageOnlyWhenSet) {
  rezirezu::test::TempDir dir;
  const auto rendered = dir / "page.jpg";
  const auto bystander = dir / "other.jpg";
  std::ofstream(rendered) << "jpeg";
  std::ofstream(bystander) << "jpeg";

  auto page = std::make_unique<CTextPage>();
  page->rendered_image_path = rendered;
  page.reset();
  EXPECT_FALSE(std::filesystem::exists(rendered));
  EXPECT_TRUE(std::filesystem::exists(bystander));

  std::make_unique<CTextPage>().reset();  // no path: nothing to delete
  EXPECT_TRUE(std::filesystem::exists(bystander));

  auto gone = std::make_unique<CTextPage>();
  gone->rendered_image_path = dir / "already-removed.jpg";
  EXPECT_NO_THROW(gone.reset());
}

TEST(PageModelTest, PageOwnsTreeRecordsAndFloatingElementsButNotBorrowedLists) {
  int deletions = 0;
  CMarkedArea image_area;
  CPageLinkRecord link;
  auto page = std::make_unique<CTextPage>();
  // Owned here: the block with its 3 words, the floating item and its one-word line, the path
  // object with its segment, and the image.
  page->blocks.push_back(BlockOf(&deletions));
  auto floating = std::make_unique<CFloatingItem>();
  floating->element = LineOf(&deletions, 1);
  floating->rotation = 90;
  page->floating_items.push_back(std::move(floating));
  auto path = std::make_unique<CPathObject>();
  path->segments.push_back(std::make_unique<CPathSegment>());
  // horizontal_rules borrows a segment owned by the path object pushed next, while image_areas,
  // tables_found and links point at stack objects of this test; the page must free none of them.
  page->horizontal_rules.push_back(path->segments.front().get());
  page->path_objects.push_back(std::move(path));
  auto image = std::make_unique<CPageImage>();
  image->pixels.assign(16, 0xff);
  page->images.push_back(std::move(image));
  page->image_areas.push_back(&image_area);
  page->tables_found.push_back(&image_area);
  page->links.push_back(&link);
  page->font_records.push_back({u"Arial", u"Arial", u"", u"ArialMT"});

  page.reset();  // under ASan, a borrowed pointer deleted here would show
  // The block's 3 words plus the floating line's one.
  EXPECT_EQ(deletions, 4);
}

}  // namespace
}  // namespace nsPDFData
