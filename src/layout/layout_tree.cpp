/*
 * Null-tolerant accessors down the block, column, item and word levels, plus moves that hand an
 * element to the floating list, splice words between lines and wrap an element in a new container.
 */
#include "layout/layout_tree.h"

namespace rezirezu::layout {

using namespace nsPDFData;

CTextLine* FirstColumn(const CTextLine* block) {
  if (block == nullptr || block->children.empty()) return nullptr;
  return AsContainer(block->children.front());
}

// Null at any missing level, so callers need only one check.
CTextLine* FirstItemOfBlock(const CTextLine* block) {
  CTextLine* column = FirstColumn(block);
  if (column == nullptr || column->children.empty()) return nullptr;
  return AsContainer(column->children.front());
}

CTextWord* FirstWord(const CTextLine* line) {
  if (line == nullptr || line->words.empty()) return nullptr;
  return AsWord(line->words.front());
}

void FloatElement(CTextPage& page, ElementPtr element, const FloatRect& rect) {
  auto item = std::make_unique<CFloatingItem>();
  item->element = std::move(element);
  item->rect = rect;
  item->rotation = 0;
  page.floating_items.push_back(std::move(item));
}

void SpliceWordsByPosition(CTextLine& to, CTextLine& from) {
  // When to starts right of from, from's words go first; equal x appends them.
  if (to.x > from.x) {
    to.words.splice(to.words.begin(), from.words);
  } else {
    to.words.splice(to.words.end(), from.words);
  }
}

std::unique_ptr<CTextLine> WrapInContainer(TextItemKind kind, ElementPtr element) {
  auto container = std::make_unique<CTextLine>(kind);
  // The rectangle is read before the element is moved into the list, after which element is empty.
  container->SetRect(element->Rect());
  container->children.push_back(std::move(element));
  return container;
}

}  // namespace rezirezu::layout
