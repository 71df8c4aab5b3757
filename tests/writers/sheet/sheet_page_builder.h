/*
 * Builds small text pages entirely in code, so the sheet writers can be tested without a PDF.
 * MakeLine turns each TestWord into a word whose rectangle combines the word's own x and width
 * with its line's y and height, then sizes the line to span its words. MakePage puts the lines in
 * order into a single column inside a single block on a page of the given size. PieceText reads
 * the words of a line back as one UTF-8 string.
 */
#pragma once
// Pages built in code for the sheet tests: one block whose one column holds
// the given lines, every word with an explicit rectangle and size.
#include <memory>
#include <string>
#include <vector>

#include "base/utf.h"
#include "model/text_line.h"
#include "model/text_page.h"
#include "model/text_word.h"

namespace rezirezu::test::sheet {

struct TestWord {
  std::string text;  // UTF-8
  float x = 0;
  float width = 0;
  float size = 12;
};

struct TestLine {
  float y = 0;
  float height = 0;
  std::vector<TestWord> words;
};

inline std::unique_ptr<nsPDFData::CTextLine> MakeLine(const TestLine& spec) {
  auto line = std::make_unique<nsPDFData::CTextLine>(nsPDFData::TEXT_ITEM_LINE);
  for (const TestWord& w : spec.words) {
    auto word = std::make_unique<nsPDFData::CTextWord>();
    word->text = base::Utf8ToUtf16(w.text);
    // The rectangle is x, y, width, height, so every word on a line shares the line's top and
    // height.
    word->SetRect({w.x, spec.y, w.width, spec.height});
    word->font.size = w.size;
    word->font.family = u"Arial";
    line->words.push_back(std::move(word));
  }
  if (!spec.words.empty()) {
    const TestWord& last = spec.words.back();
    line->SetRect({spec.words.front().x, spec.y, last.x + last.width - spec.words.front().x,
                   spec.height});
  } else {
    // A line without words still keeps its y and height, with zero width at x 0, so it occupies
    // vertical space in the column.
    line->SetRect({0, spec.y, 0, spec.height});
  }
  return line;
}

inline std::unique_ptr<nsPDFData::CTextPage> MakePage(const std::vector<TestLine>& lines,
                                                       float width = 595, float height = 842) {
  auto page = std::make_unique<nsPDFData::CTextPage>();
  // The page rectangle starts at the origin; callers that want the whole page as one region, as
  // the PDF tests do with Rect(), get exactly this size.
  page->SetRect({0, 0, width, height});
  auto column = std::make_unique<nsPDFData::CTextLine>(nsPDFData::TEXT_ITEM_COLUMN);
  for (const TestLine& spec : lines) column->children.push_back(MakeLine(spec));
  auto block = std::make_unique<nsPDFData::CTextLine>(nsPDFData::TEXT_ITEM_BLOCK);
  block->children.push_back(std::move(column));
  page->blocks.push_back(std::move(block));
  return page;
}

// The text of a piece: its words joined by one blank.
inline std::string PieceText(const nsPDFData::CTextLine& piece) {
  std::string text;
  for (const auto& element : piece.words) {
    // A line's words list can hold elements that are not CTextWord; those contribute no text and
    // no blank.
    const auto* word = dynamic_cast<const nsPDFData::CTextWord*>(element.get());
    if (word == nullptr) continue;
    if (!text.empty()) text += ' ';
    text += base::Utf16ToUtf8(word->text);
  }
  return text;
}

}  // namespace rezirezu::test::sheet
