/*
 * Reshapes a page's blocks for reflowable output: ArrangePageBlocksForEpub runs the block and
 * column merges, the section building, the tree sort and a final pruning on the page, in place and
 * in a fixed order. MergeOverlappingColumnsForEpub folds each column, taken in x order, into its
 * left neighbour when the two overlap or nearly touch. AlignSameStyleBlocks gives two matching
 * one-line blocks the same vertical extent.
 */
#include "layout/epub_layout.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <string>

#include "layout/block_layout.h"
#include "layout/block_merging.h"
#include "layout/column_overlaps.h"
#include "layout/column_sections.h"
#include "layout/layout_tree.h"
#include "model/rect_helpers.h"

namespace rezirezu::layout {

using namespace nsPDFData;

namespace {

// Columns less than this many points apart that share most of a band are
// one column of reflowable text.
constexpr double kEpubColumnGap = 4.0;
constexpr double kEpubColumnOverlapShare = 0.8;
// Same-style blocks: largest font sizes that differ by no more than this.
constexpr double kSameSizeTolerance = 0.1;

// The only item of the only column of a block, or null.
CTextLine* SoleItem(const CTextLine& block) {
  // Null unless the block has exactly one column that holds exactly one item.
  if (block.children.size() != 1) return nullptr;
  const CTextLine& column = *AsContainer(block.children.front());
  if (column.children.size() != 1) return nullptr;
  return AsContainer(column.children.front());
}

// The one family all words of the line carry, or none (also for no words).
std::optional<std::u16string> CommonFamily(const CTextLine& line) {
  // Checked first because the front word is read next; callers treat no family as no match.
  if (line.words.empty()) return std::nullopt;
  const std::u16string& family = AsWord(line.words.front())->font.family;
  for (const ElementPtr& word : line.words) {
    if (AsWord(word)->font.family != family) return std::nullopt;
  }
  return family;
}

// Reads the front word, so the line must have words; AlignSameStyleBlocks calls it only after
// CommonFamily has found a family, which needs at least one word.
float LargestSize(const CTextLine& line) {
  float largest = AsWord(line.words.front())->font.size;
  for (const ElementPtr& word : line.words) largest = std::max(largest, AsWord(word)->font.size);
  return largest;
}

// Every item without words goes, whatever its kind; then emptied columns
// and blocks.
void PruneWordlessItems(CTextPage& page) {
  for (auto block_it = page.blocks.begin(); block_it != page.blocks.end();) {
    ElementList& columns = AsContainer(*block_it)->children;
    for (auto column_it = columns.begin(); column_it != columns.end();) {
      ElementList& items = AsContainer(*column_it)->children;
      items.remove_if([](const ElementPtr& item) { return AsContainer(item)->words.empty(); });
      column_it = items.empty() ? columns.erase(column_it) : std::next(column_it);
    }
    // A block goes once all its columns are gone, so the tree is cleared bottom up in one pass.
    block_it = columns.empty() ? page.blocks.erase(block_it) : std::next(block_it);
  }
}

}  // namespace

void ArrangePageBlocksForEpub(CTextPage& page) {
  if (page.blocks.empty()) return;
  MergeOverlappingTextBlocksForEpub(page);
  MergeVerticallyOverlappingBlocks(page);
  for (const ElementPtr& block : page.blocks) MergeOverlappingColumnsForEpub(*AsContainer(block));
  ResolveColumnItemOverlapsForEpub(page);
  BuildColumnSections(page);
  SortPageTree(page);
  // Runs last, so items left without words by any step above are dropped, along with the columns
  // and blocks they leave empty.
  PruneWordlessItems(page);
}

void AlignSameStyleBlocks(CTextLine& a, CTextLine& b) {
  CTextLine* line_a = SoleItem(a);
  CTextLine* line_b = SoleItem(b);
  if (line_a == nullptr || line_b == nullptr) return;
  const std::optional<std::u16string> family_a = CommonFamily(*line_a);
  const std::optional<std::u16string> family_b = CommonFamily(*line_b);
  if (!family_a || !family_b || *family_a != *family_b) return;
  if (std::fabs(static_cast<double>(LargestSize(*line_a)) - LargestSize(*line_b)) >
      kSameSizeTolerance) {
    return;
  }
  // On equal heights b counts as the taller and takes a's extent; e.g. a at y 100 with height 12
  // and b at y 98 with height 14 leave b's words, line, column and b itself at y 100 with height
  // 12.
  const bool a_taller = b.height < a.height;
  CTextLine& taller = a_taller ? a : b;
  CTextLine& line = a_taller ? *line_a : *line_b;
  const CTextLine& reference = a_taller ? b : a;
  const float y = reference.y;
  const float height = reference.height;
  auto fit = [&](CTextBase& element) {
    element.y = y;
    element.height = height;
  };
  for (const ElementPtr& word : line.words) fit(*word);
  fit(line);
  // SoleItem proved the taller block has exactly one column, so front is that column.
  fit(*AsContainer(taller.children.front()));
  fit(taller);
}

void MergeOverlappingColumnsForEpub(CTextLine& block) {
  ElementList& columns = block.children;
  SortElementsByX(columns);
  if (columns.empty()) return;
  auto a = columns.begin();
  auto b = std::next(a);
  while (b != columns.end()) {
    CTextLine& first = *AsContainer(*a);
    CTextLine& second = *AsContainer(*b);
    // A negative overlap width is read as the horizontal gap: columns 3 points apart give -3 and
    // may merge, but 5 apart give -5 and do not; with heights 20 and 30 the shared height must
    // exceed 16.
    const FloatRect overlap = IntersectRects(second.Rect(), first.Rect());
    const bool near_beside =
        overlap.width > -kEpubColumnGap &&
        overlap.height > kEpubColumnOverlapShare * std::min(first.height, second.height);
    if (overlap.width > 0 || near_beside) {
      AppendElements(first.children, second.children);
      first.SetRect(UnionRects(second.Rect(), first.Rect()));
      // a stays put, so the grown column is also tested against the next one.
      b = columns.erase(b);
    } else {
      a = b;
      ++b;
    }
  }
}

}  // namespace rezirezu::layout
