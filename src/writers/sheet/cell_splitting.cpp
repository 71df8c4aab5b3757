/*
 * Turns a page's text elements into sort cells for each region. SplitLinesIntoCells walks block
 * columns and then floating items, counting elements in that order. SplitElement lets ruled cells
 * take their words first, and SplitWords cuts the remaining words into runs at wide gaps.
 * AddToRegions files each piece under every region that holds it. CollectTableCells then builds
 * one table per region. New pieces borrow the page's words and are owned by options.pieces.
 */
#include "writers/sheet/cell_splitting.h"

#include <algorithm>
#include <cmath>

#include "model/text_word.h"
#include "writers/sheet/cell_grid.h"

namespace rezirezu::sheet {

namespace {

using nsPDFData::CTextBase;
using nsPDFData::CTextLine;
using nsPDFData::CTextWord;
using nsPDFData::FloatRect;

std::vector<const CTextWord*> WordsOf(const CTextLine& element) {
  // Keeps only the children that are CTextWord, in order. Other kinds of child are skipped and
  // never take part in a split.
  std::vector<const CTextWord*> words;
  words.reserve(element.words.size());
  for (const auto& word : element.words) {
    if (const auto* text_word = dynamic_cast<const CTextWord*>(word.get())) {
      words.push_back(text_word);
    }
  }
  return words;
}

// A new piece over words[first, end) of the element; it lists the page's
// words without owning them.
std::unique_ptr<CTextLine> MakePiece(const CTextLine& element,
                                     const std::vector<const CTextWord*>& words,
                                     std::size_t first, std::size_t end) {
  auto piece = std::make_unique<CTextLine>(nsPDFData::TEXT_ITEM_LINE);
  for (std::size_t i = first; i < end; ++i) {
    piece->words.push_back(nsPDFData::BorrowElement(const_cast<CTextWord*>(words[i])));
  }
  // The piece runs from its first word's left edge to its last word's right edge, while y and
  // height stay the element's. For example, words at x 10..30 and 50..80 give x 10 and width 70.
  piece->x = words[first]->x;
  piece->y = element.y;
  piece->width = words[end - 1]->Right() - words[first]->x;
  piece->height = element.height;
  return piece;
}

// A piece of turned text: its rectangle covers its words.
std::unique_ptr<CTextLine> MakeTurnedPiece(const std::vector<const CTextWord*>& words,
                                           std::size_t first, std::size_t end) {
  auto piece = std::make_unique<CTextLine>(nsPDFData::TEXT_ITEM_LINE);
  // Starting at the infinities lets the first word set every edge. Runs passed here always hold at
  // least one word.
  float left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
  for (std::size_t i = first; i < end; ++i) {
    piece->words.push_back(nsPDFData::BorrowElement(const_cast<CTextWord*>(words[i])));
    left = std::min(left, words[i]->x);
    top = std::min(top, words[i]->y);
    right = std::max(right, words[i]->Right());
    bottom = std::max(bottom, words[i]->Bottom());
  }
  piece->SetRect({left, top, right - left, bottom - top});
  return piece;
}

void AddToRegions(const CTextLine& piece, int32_t rotation,
                  const std::vector<PageRegion>& regions,
                  std::vector<std::vector<CSortCell>>& cell_lists) {
  // A piece is not exclusive to one region. It is appended to every region that holds enough of
  // its area, carrying the rectangle TurnUpright gives for its rotation.
  for (std::size_t r = 0; r < regions.size(); ++r) {
    if (PieceInRegion(regions[r].rect, piece.Rect())) {
      CSortCell cell;
      cell.text_line = &piece;
      cell.rotation = rotation;
      cell.rect = TurnUpright(piece.Rect(), rotation);
      cell_lists[r].push_back(cell);
    }
  }
}

// Cuts the words into runs at wide gaps along the way the text reads. When
// the words are all of the element's and it is not cut, the element itself
// is the one piece.
void SplitWords(const CTextLine& element, int32_t rotation,
                const std::vector<const CTextWord*>& words, bool whole_element,
                const std::vector<PageRegion>& regions,
                std::vector<std::vector<CSortCell>>& cell_lists, CDataSheetOptions& options) {
  // With no words left and the element not whole, ruled cells took every word, so there is nothing
  // left to place.
  if (words.empty() && !whole_element) return;
  std::vector<std::size_t> run_starts = {0};
  for (std::size_t i = 1; i < words.size(); ++i) {
    // Gaps are measured on upright rectangles, so turned text is cut along the way it reads.
    const FloatRect before = TurnUpright(words[i - 1]->Rect(), rotation);
    const float gap = TurnUpright(words[i]->Rect(), rotation).x - (before.x + before.width);
    if (CutsBefore(gap, *words[i])) run_starts.push_back(i);
  }
  // The element is reused as it stands only when it kept all its words and was not cut. This
  // includes an element with no words, which is filed by its own rectangle.
  if (whole_element && (words.size() < 2 || run_starts.size() == 1)) {
    AddToRegions(element, rotation, regions, cell_lists);
    return;
  }
  // The closing sentinel makes each run [run_starts[k], run_starts[k+1]). For example, cuts before
  // words 2 and 5 of 7 give runs 0..2, 2..5 and 5..7.
  run_starts.push_back(words.size());
  for (std::size_t k = 0; k + 1 < run_starts.size(); ++k) {
    options.pieces.push_back(rotation == 0
                                 ? MakePiece(element, words, run_starts[k], run_starts[k + 1])
                                 : MakeTurnedPiece(words, run_starts[k], run_starts[k + 1]));
    AddToRegions(*options.pieces.back(), rotation, regions, cell_lists);
  }
}

void SplitElement(const CTextLine& element, int32_t rotation,
                  const std::vector<PageRegion>& regions,
                  std::vector<std::vector<CSortCell>>& cell_lists, CDataSheetOptions& options,
                  RuledCells* ruled, std::size_t& line_number) {
  const std::vector<const CTextWord*> words = WordsOf(element);
  // The count moves on for every element, whichever path it takes, so Take receives each element's
  // position in the page walk.
  ++line_number;
  if (ruled == nullptr || ruled->Empty() || words.empty()) {
    SplitWords(element, rotation, words, true, regions, cell_lists, options);
    return;
  }
  std::vector<const CTextWord*> left;
  for (const CTextWord* word : words) {
    // Words a ruled cell takes leave this element, and only the rest can form pieces. The element
    // stays whole only when no word was taken.
    if (!ruled->Take(*word, line_number)) left.push_back(word);
  }
  SplitWords(element, rotation, left, left.size() == words.size(), regions, cell_lists, options);
}

}  // namespace

bool PieceInRegion(const FloatRect& region, const FloatRect& piece) {
  // A piece without a finite place would only upset the sorts that follow.
  if (!std::isfinite(piece.x) || !std::isfinite(piece.y) || !std::isfinite(piece.width) ||
      !std::isfinite(piece.height)) {
    return false;
  }
  // Truncating the sizes says "less than a point"; compared as floats, so a
  // huge or NaN size never goes through an integer.
  if (std::trunc(region.width) == 0.0f || std::trunc(region.height) == 0.0f) return false;
  const float left = std::max(region.x, piece.x);
  const float right = std::min(region.x + region.width, piece.x + piece.width);
  const float top = std::max(region.y, piece.y);
  const float bottom = std::min(region.y + region.height, piece.y + piece.height);
  // The negated tests also fail on NaN. When there is no positive overlap on either axis, there is
  // no share to measure.
  if (!(right - left > 0.0f) || !(bottom - top > 0.0f)) return false;
  // The intersection lies inside the piece, so the piece's area is not 0 here.
  return (right - left) * (bottom - top) / (piece.width * piece.height) > kRegionShare;
}

void SplitLinesIntoCells(const nsPDFData::CTextPage& page, const std::vector<PageRegion>& regions,
                         std::vector<std::vector<CSortCell>>& cell_lists,
                         CDataSheetOptions& options, RuledCells* ruled) {
  // There is one list per region, in region order; resize keeps any cells already in the lists.
  cell_lists.resize(regions.size());
  std::size_t line_number = 0;
  for (const auto& block : page.blocks) {
    const auto* block_line = dynamic_cast<const CTextLine*>(block.get());
    // Only top-level items of block kind are walked. Their children are columns, and the columns'
    // children are the elements.
    if (block_line == nullptr || block->kind != nsPDFData::TEXT_ITEM_BLOCK) continue;
    for (const auto& column : block_line->children) {
      const auto* column_line = dynamic_cast<const CTextLine*>(column.get());
      if (column_line == nullptr) continue;
      for (const auto& item : column_line->children) {
        if (const auto* element = dynamic_cast<const CTextLine*>(item.get())) {
          SplitElement(*element, 0, regions, cell_lists, options, ruled, line_number);
        }
      }
    }
  }
  for (const auto& floating : page.floating_items) {
    if (floating == nullptr) continue;
    if (const auto* element = dynamic_cast<const CTextLine*>(floating->element.get())) {
      // Only text turned a quarter either way reads along another axis.
      const int32_t rotation =
          floating->rotation == 90 || floating->rotation == 270 ? floating->rotation : 0;
      SplitElement(*element, rotation, regions, cell_lists, options, ruled, line_number);
    }
  }
}

void CollectTableCells(const nsPDFData::CTextPage& page, const std::vector<PageRegion>& regions,
                       std::vector<CTable*>& tables, CDataSheetOptions& options) {
  std::vector<std::vector<CSortCell>> cell_lists;
  // No ruled table is passed here, so every word can form a piece.
  SplitLinesIntoCells(page, regions, cell_lists, options);
  for (std::vector<CSortCell>& cells : cell_lists) {
    auto table = std::make_unique<CTable>();
    BuildCellGrid(cells, *table, options);
    // The raw pointer is handed out before ownership moves into options.tables. Moving a
    // unique_ptr keeps the object, so the pointer stays valid.
    tables.push_back(table.get());
    options.tables.push_back(std::move(table));
  }
}

}  // namespace rezirezu::sheet
