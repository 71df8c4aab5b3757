/*
 * Evens out font sizes in whole points: word sizes are cut to integers and counted per size, and
 * the highest count gives the dominant size of a line or a table. For a table, all cell lines are
 * counted before any is rewritten, so every cell gets one size. For a column, the lines are walked
 * top down in runs whose dominant sizes stay within a narrow spread, and each run takes its
 * largest size.
 */
#include "layout/font_sizes.h"

#include <algorithm>

#include "layout/layout_tree.h"
#include "model/rect_helpers.h"

namespace rezirezu::layout {

using namespace nsPDFData;

namespace {

// A run of lines is broken where its largest and smallest dominant sizes
// would differ by more than this, so sizes 10, 11, 12 share one size and
// 10 and 16 do not.
constexpr double kFontSizeRunSpread = 2.1;

// Start values of a run's size range, so that the first line sets both.
constexpr int32_t kRunLargestStart = 0;
constexpr int32_t kRunSmallestStart = 512;

// Sizes 11.9 and 11.2 both count under 11.
void CountLineSizes(const CTextLine& line, FontSizeCounts& counts) {
  for (const ElementPtr& element : line.words) {
    // Cut toward zero, as the sizes are compared in whole points.
    ++counts[static_cast<int32_t>(AsWord(element)->font.size)];
  }
}

template <class Visit>
void ForEachCellLine(CLogicTable& table, Visit visit) {
  for (const auto& cell : table.cells) {
    if (!cell->content) continue;
    for (const ElementPtr& line : AsContainer(cell->content)->children) {
      visit(*AsContainer(line));
    }
  }
}

// With dominant sizes 10, 11, 12, 16 down a column, the 16 widens the spread to 6, so the first
// three lines become 12 and a new run starts at the 16 line, which the closing call sets to 16.
// Integer spreads are compared with 2.1, so a spread of at most 2 stays in one run.
void UnifyColumnRuns(CTextLine& column) {
  int32_t largest = kRunLargestStart;
  int32_t smallest = kRunSmallestStart;
  auto run_start = column.children.begin();
  for (auto it = column.children.begin(); it != column.children.end(); ++it) {
    const int32_t dominant = GetDominantFontSize(*AsContainer(*it));
    const int32_t new_largest = std::max(largest, dominant);
    const int32_t new_smallest = std::min(smallest, dominant);
    if (new_largest - new_smallest > kFontSizeRunSpread) {
      // The current line is left out and opens the next run.
      SetLinesFontSize(column, run_start, it, largest);
      run_start = it;
      largest = smallest = dominant;
    } else {
      largest = new_largest;
      smallest = new_smallest;
    }
  }
  // Closes the last run; skipped only for a column without lines.
  if (run_start != column.children.end()) {
    SetLinesFontSize(column, run_start, column.children.end(), largest);
  }
}

}  // namespace

int32_t MostFrequentSize(const FontSizeCounts& counts) {
  int32_t best_size = 0;
  int32_t best_count = 0;
  // The map runs by ascending size and only a strictly higher count replaces the best, so a tie
  // keeps the smaller size.
  for (const auto& [size, count] : counts) {
    if (count > best_count) {
      best_size = size;
      best_count = count;
    }
  }
  return best_size;
}

int32_t GetDominantFontSize(const CTextLine& line) {
  FontSizeCounts counts;
  CountLineSizes(line, counts);
  return MostFrequentSize(counts);
}

void SetLineFontSize(CTextLine& line, int32_t size) {
  for (const ElementPtr& element : line.words) {
    AsWord(element)->font.size = static_cast<float>(size);
  }
}

void SetLinesFontSize(CTextLine& container, ElementList::iterator first,
                      ElementList::iterator end, int32_t size) {
  if (first == end) {
    if (first != container.children.end()) SetLineFontSize(*AsContainer(*first), size);
    return;
  }
  for (auto it = first; it != end; ++it) SetLineFontSize(*AsContainer(*it), size);
}

void UnifyTableFontSizes(CLogicTable& table) {
  FontSizeCounts counts;
  ForEachCellLine(table, [&](CTextLine& line) { CountLineSizes(line, counts); });
  const int32_t size = MostFrequentSize(counts);
  ForEachCellLine(table, [&](CTextLine& line) { SetLineFontSize(line, size); });
}

// Runs depend on top-down order, hence the sort by y before each column is walked.
void UnifyFontSizeRuns(CTextPage& page) {
  for (const ElementPtr& block_element : page.blocks) {
    CTextLine* block = AsContainer(block_element);
    SortElementsByX(block->children);
    for (const ElementPtr& column : block->children) {
      SortElementsByY(AsContainer(column)->children);
      UnifyColumnRuns(*AsContainer(column));
    }
  }
}

}  // namespace rezirezu::layout
