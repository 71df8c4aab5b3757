#include "writers/text/text_output.h"

#include "model/text_line.h"
#include "model/text_word.h"
#include "writers/common/output_numbers.h"

namespace rezirezu::text {

using namespace rezirezu::writers;

using nsPDFData::CTextLine;

namespace {

constexpr char16_t kLineEnd[] = u"\r\n";
// Both halves of the header line: 28 asterisks each.
constexpr char16_t kHeaderStart[] = u"**************************** Page ";
constexpr char16_t kHeaderEnd[] = u"****************************";

const CTextLine* AsContainer(const nsPDFData::ElementPtr& element) {
  return dynamic_cast<const CTextLine*>(element.get());
}

// The element's words, one blank between two words, none after a word whose
// gap to the next spans no blank (a piece of a kerned word). An element
// that keeps its words in child lines instead (a paragraph) gives theirs,
// so no layout loses text here; a table or a blank band gives nothing.
std::u16string ElementText(const CTextLine& element) {
  std::u16string text;
  const nsPDFData::CTextWord* previous = nullptr;
  for (const nsPDFData::ElementPtr& entry : element.words) {
    const auto* word = dynamic_cast<const nsPDFData::CTextWord*>(entry.get());
    if (word == nullptr) continue;
    if (previous != nullptr && previous->blanks_after != 0) text += u' ';
    text += word->text;
    previous = word;
  }
  if (!element.words.empty()) return text;
  for (const nsPDFData::ElementPtr& child : element.children) {
    const CTextLine* line = AsContainer(child);
    if (line == nullptr) continue;
    const std::u16string child_text = ElementText(*line);
    if (child_text.empty()) continue;
    if (!text.empty()) text += u' ';
    text += child_text;
  }
  return text;
}

}  // namespace

std::u16string DumpPageText(int page_position, const nsPDFData::CTextPage& page,
                            bool show_page_number) {
  std::u16string text;
  if (show_page_number) {
    text += kHeaderStart + IntToWString(10, page_position) + kHeaderEnd + kLineEnd;
  }
  for (const nsPDFData::ElementPtr& block_entry : page.blocks) {
    const CTextLine* block = AsContainer(block_entry);
    if (block == nullptr) continue;
    for (const nsPDFData::ElementPtr& column_entry : block->children) {
      const CTextLine* column = AsContainer(column_entry);
      if (column == nullptr) continue;
      std::size_t left = column->children.size();
      for (const nsPDFData::ElementPtr& item_entry : column->children) {
        --left;
        if (const CTextLine* item = AsContainer(item_entry)) text += ElementText(*item);
        // Items of a column run on as one line.
        if (left > 0) text += u' ';
      }
      text += kLineEnd;
    }
    text += kLineEnd;
  }
  for (const auto& item : page.floating_items) {
    if (!item) continue;
    if (const auto* element = dynamic_cast<const CTextLine*>(item->element.get())) {
      text += ElementText(*element);
    }
    text += kLineEnd;
  }
  return text;
}

}  // namespace rezirezu::text
