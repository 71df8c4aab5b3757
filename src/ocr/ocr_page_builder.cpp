/*
 * Turns the engine's flat word list into the page tree in one of two shapes. BuildOcrPage walks
 * the list once, holding the open line and the row span of the word that opened it. It closes that
 * line at a line_end, at the next line_start, or at the end of the list, then sizes every word of
 * the line together and wraps the line in a block of one column. BuildOcrPageText instead mirrors
 * the engine's block, paragraph and line flags and keeps only the words' texts.
 * BuildOcrPageInShape chooses between the two and can rename every word's family afterwards.
 */
#include "ocr/ocr_page_builder.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "base/font_names.h"
#include "base/utf.h"
#include "model/floating_item.h"
#include "model/text_word.h"

namespace rezirezu::ocr {

using namespace rezirezu::base;

namespace {

using nsPDFData::CTextLine;
using nsPDFData::CTextWord;
using nsPDFData::ElementPtr;

// A word with no symbols at all also counts as blank, since all_of over an empty list is true.
bool IsBlankOnly(const OcrWord& word) {
  return std::all_of(word.symbols.begin(), word.symbols.end(),
                     [](const std::string& s) { return s.empty() || s == " "; });
}

std::string JoinSymbols(const OcrWord& word) {
  std::string text;
  for (const std::string& s : word.symbols) text += s;
  return text;
}

// A row 48 pixels tall spans 12 points.
float RowSpan(const OcrWord& ocr) { return ocr.row_height * kOcrPointsPerPixel; }

void SetLineSize(CTextLine& line, float size) {
  for (const ElementPtr& word : line.words) {
    // Every word here was made by MakeWord; a size of 0, which OcrLineFontSize gives when nothing
    // is plausible, still becomes kMinOcrFontSize.
    static_cast<CTextWord*>(word.get())->font.size = std::max(size, kMinOcrFontSize);
  }
}

std::unique_ptr<CTextWord> MakeWord(const OcrWord& ocr, int32_t number) {
  auto word = std::make_unique<CTextWord>();
  // Pixel 400 of the 288-dpi image lands at 100 points.
  word->x = static_cast<float>(ocr.left) * kOcrPointsPerPixel;
  word->y = static_cast<float>(ocr.top) * kOcrPointsPerPixel;
  word->width = static_cast<float>(ocr.right - ocr.left) * kOcrPointsPerPixel;
  word->height = static_cast<float>(ocr.bottom - ocr.top) * kOcrPointsPerPixel;
  word->text = base::Utf8ToUtf16(JoinSymbols(ocr));
  word->font.family = base::Utf8ToUtf16(ocr.font_name);
  // Until its line is complete (a word that floats keeps it).
  word->font.size = std::max(OcrRowFontSize(RowSpan(ocr)), kMinOcrFontSize);
  word->colour = {0, 0, 0, 255};  // recognised text is black
  word->source_line_id = number;
  word->font.italic = ocr.italic || FontNameIsItalic(ocr.font_name);
  return word;
}

std::unique_ptr<CTextLine> NewOcrLine() {
  auto line = std::make_unique<CTextLine>(nsPDFData::TEXT_ITEM_LINE);
  // -1 marks a line that has no word yet; BuildOcrPage gives it its first kept word's number.
  line->source_line_id = -1;
  return line;
}

// A finished line, sized from its words (or its row), as a block of one
// column of one line.
void AppendLineBlock(std::unique_ptr<CTextLine> line, float row_span, const OcrSizing& sizing,
                     nsPDFData::CTextPage& page) {
  // A line whose words were all blank adds no block.
  if (line->words.empty()) return;
  SetLineSize(*line, OcrLineFontSize(*line, row_span, sizing));
  // The line, its column and its block all share this one rectangle.
  const nsPDFData::FloatRect rect = BoundOcrLine(*line);
  line->SetRect(rect);
  auto column = std::make_unique<CTextLine>(nsPDFData::TEXT_ITEM_COLUMN);
  column->SetRect(rect);
  column->children.push_back(std::move(line));
  auto block = std::make_unique<CTextLine>(nsPDFData::TEXT_ITEM_BLOCK);
  block->SetRect(rect);
  block->children.push_back(std::move(column));
  page.blocks.push_back(std::move(block));
}

// The line's only word leaves it for a floating line of its own.
void FloatFirstWord(CTextLine& line, nsPDFData::CTextPage& page) {
  // Called only while the line holds exactly one word; that word keeps the row-based size MakeWord
  // gave it, because it never passes through SetLineSize.
  ElementPtr first = std::move(line.words.front());
  line.words.pop_front();
  auto floating_line = std::make_unique<CTextLine>(nsPDFData::TEXT_ITEM_LINE);
  floating_line->SetRect(first->Rect());
  floating_line->source_line_id = static_cast<CTextWord*>(first.get())->source_line_id;
  auto item = std::make_unique<nsPDFData::CFloatingItem>();
  item->rect = first->Rect();
  floating_line->words.push_back(std::move(first));
  item->element = std::move(floating_line);
  page.floating_items.push_back(std::move(item));
}

}  // namespace

nsPDFData::FloatRect BoundOcrLine(const CTextLine& line) {
  if (line.words.empty()) return {};
  const nsPDFData::FloatRect first = line.words.front()->Rect();
  float left = first.x, top = first.y;
  float right = first.x + first.width;
  // The height is the tallest word's, not the union: words at y 100 and y 104, each 10 tall, give
  // top 100 and height 10, so the rectangle ends at 110.
  float tallest = first.height;
  for (const ElementPtr& word : line.words) {
    left = std::min(left, word->x);
    top = std::min(top, word->y);
    right = std::max(right, word->x + word->width);
    tallest = std::max(tallest, word->height);
  }
  return {left, top, right - left, tallest};
}

void BuildOcrPage(const std::vector<OcrWord>& words, nsPDFData::CTextPage& page,
                  const OcrSizing& sizing) {
  int32_t word_number = 0;
  std::unique_ptr<CTextLine> line;
  float row_span = 0;
  // Only a line's first two kept words are compared; once the second has arrived, later words can
  // no longer float the first.
  bool second_word_test_pending = false;
  for (const OcrWord& ocr : words) {
    // A line the engine never ended is kept rather than lost.
    if (ocr.line_start && line) AppendLineBlock(std::move(line), row_span, sizing, page);
    // After a line_end has closed the line, the next word opens a new one even without its own
    // line_start.
    if (ocr.line_start || !line) {
      line = NewOcrLine();
      row_span = RowSpan(ocr);
      second_word_test_pending = true;
    }
    if (!IsBlankOnly(ocr)) {
      // Numbers are counted over kept words only, so they run without gaps across the page.
      std::unique_ptr<CTextWord> word = MakeWord(ocr, word_number++);
      if (line->source_line_id < 0) line->source_line_id = word->source_line_id;
      if (second_word_test_pending && line->words.size() == 1) {
        // A first word 40 tall floats beside a second word 8 tall (4 × 8 = 32 < 40), but not
        // beside one 10 tall (40 is not below 40).
        if (kOcrInitialHeightRatio * word->height < line->words.front()->height) {
          FloatFirstWord(*line, page);
        }
        second_word_test_pending = false;
      }
      line->words.push_back(std::move(word));
    }
    if (ocr.line_end) AppendLineBlock(std::move(line), row_span, sizing, page);
  }
  // A last line the engine never ended is still kept.
  if (line) AppendLineBlock(std::move(line), row_span, sizing, page);
}

void BuildOcrPageText(const std::vector<OcrWord>& words, nsPDFData::CTextPage& page) {
  std::unique_ptr<CTextLine> block, column, line;
  for (const OcrWord& ocr : words) {
    // Each container opens at its own start flag or after the previous one was closed by its end
    // flag.
    if (ocr.block_start || !block) block = std::make_unique<CTextLine>(nsPDFData::TEXT_ITEM_BLOCK);
    if (ocr.para_start || !column) column = std::make_unique<CTextLine>(nsPDFData::TEXT_ITEM_COLUMN);
    if (ocr.line_start || !line) line = std::make_unique<CTextLine>(nsPDFData::TEXT_ITEM_LINE);
    if (!IsBlankOnly(ocr)) {
      auto word = std::make_unique<CTextWord>();
      word->text = base::Utf8ToUtf16(JoinSymbols(ocr));
      line->words.push_back(std::move(word));
    }
    if (ocr.line_end) {
      // Empty containers are dropped, so a block whose words were all blank adds nothing to the
      // page.
      if (!line->words.empty()) column->children.push_back(std::move(line));
      line.reset();
    }
    if (ocr.para_end) {
      if (!column->children.empty()) block->children.push_back(std::move(column));
      column.reset();
    }
    if (ocr.block_end) {
      if (!block->children.empty()) page.blocks.push_back(std::move(block));
      block.reset();
    }
  }
}

namespace {

// Only words under page.blocks are renamed; words moved to floating items keep the family the
// engine gave them.
void SetWordFamilies(nsPDFData::CTextPage& page) {
  for (const nsPDFData::ElementPtr& block : page.blocks) {
    const auto* b = dynamic_cast<const nsPDFData::CTextLine*>(block.get());
    if (b == nullptr) continue;
    for (const nsPDFData::ElementPtr& column : b->children) {
      const auto* c = dynamic_cast<const nsPDFData::CTextLine*>(column.get());
      if (c == nullptr) continue;
      for (const nsPDFData::ElementPtr& line : c->children) {
        const auto* l = dynamic_cast<const nsPDFData::CTextLine*>(line.get());
        if (l == nullptr) continue;
        for (const nsPDFData::ElementPtr& element : l->words) {
          auto* word = dynamic_cast<nsPDFData::CTextWord*>(element.get());
          if (word != nullptr) word->font.family = kOcrFamily;
        }
      }
    }
  }
}

}  // namespace

void BuildOcrPageInShape(const std::vector<OcrWord>& words, nsPDFData::CTextPage& page,
                         OcrPageShape shape, const OcrSizing& sizing) {
  // The text-only shape takes no geometry and ignores sizing.
  if (shape == OcrPageShape::kTextOnly) {
    BuildOcrPageText(words, page);
    return;
  }
  BuildOcrPage(words, page, sizing);
  if (!page.blocks.empty() && shape == OcrPageShape::kLayoutInOcrFamily) SetWordFamilies(page);
}

void DropOcrPageText(nsPDFData::CTextPage& page) {
  // Only the text containers are emptied; the page's other fields stay as they were.
  page.blocks.clear();
  page.floating_items.clear();
}

}  // namespace rezirezu::ocr
