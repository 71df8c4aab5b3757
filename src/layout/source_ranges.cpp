/*
 * Finds the smallest and largest source line id over the words of one line, of a container's child
 * lines, or of every line of every column of a block; each getter starts from the empty range and
 * widens it word by word.
 */
#include "layout/source_ranges.h"

#include <algorithm>

#include "layout/layout_tree.h"

namespace rezirezu::layout {

using namespace nsPDFData;

namespace {

void AddLineWords(const CTextLine& line, SourceRange& range) {
  for (const ElementPtr& element : line.words) {
    const int32_t id = AsWord(element)->source_line_id;
    range.smallest = std::min(range.smallest, id);
    range.largest = std::max(range.largest, id);
  }
}

void AddChildLines(const CTextLine& container, SourceRange& range) {
  for (const ElementPtr& child : container.children) {
    AddLineWords(*AsContainer(child), range);
  }
}

}  // namespace

SourceRange GetLineSourceRange(const CTextLine& line) {
  SourceRange range;
  AddLineWords(line, range);
  return range;
}

SourceRange GetItemSourceRange(const CTextLine& container) {
  SourceRange range;
  AddChildLines(container, range);
  return range;
}

SourceRange GetColumnSourceRange(const CTextLine& block) {
  SourceRange range;
  // This goes two levels down: the block's children are columns, and their children are lines.
  for (const ElementPtr& column : block.children) {
    AddChildLines(*AsContainer(column), range);
  }
  return range;
}

}  // namespace rezirezu::layout
