#pragma once
// Small synthetic page trees for the layout tests: page -> blocks ->
// columns -> lines and tables -> words, a deterministic measurer, and a
// compact text description of a page to assert on.
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/utf.h"
#include "model/logic_table.h"
#include "model/marked_area.h"
#include "model/rect_helpers.h"
#include "model/text_line.h"
#include "model/text_page.h"
#include "model/text_word.h"

namespace layout_test {

using namespace nsPDFData;
using rezirezu::base::Utf16ToUtf8;

// Width 0.5 x size per character, height 1.2 x size.
inline MeasureTextProc FakeMeasure() {
  return [](const std::u16string& text, const std::u16string&, float size, bool, bool,
            float* width, float* height) {
    *width = 0.5f * size * static_cast<float>(text.size());
    *height = 1.2f * size;
    return true;
  };
}

struct WordSpec {
  std::u16string text;
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
  float size = 10;
  int32_t source = 0;
  std::u16string family = u"Arial";
};

inline std::unique_ptr<CTextWord> MakeWord(const WordSpec& spec) {
  auto word = std::make_unique<CTextWord>();
  word->text = spec.text;
  word->SetRect({spec.x, spec.y, spec.width, spec.height});
  word->font.size = spec.size;
  word->font.family = spec.family;
  word->source_line_id = spec.source;
  for (size_t k = 0; k < spec.text.size(); ++k) {
    const float w = spec.width / static_cast<float>(spec.text.size());
    word->char_boxes.push_back({spec.x + w * static_cast<float>(k), spec.y, w, spec.height});
  }
  return word;
}

// A line of the given words; its rectangle is their bounds.
inline std::unique_ptr<CTextLine> MakeLine(const std::vector<WordSpec>& words) {
  auto line = std::make_unique<CTextLine>(TEXT_ITEM_LINE);
  for (const WordSpec& spec : words) line->words.push_back(MakeWord(spec));
  ComputeElementBounds(line.get());
  return line;
}

// A line reading text at (x, y): one word per blank-separated part, each
// character 0.5 x size wide, a blank of 0.5 x size between words, all
// words size tall.
inline std::unique_ptr<CTextLine> TextLine(std::u16string_view text, float x, float y,
                                           float size = 10, int32_t source = 0) {
  std::vector<WordSpec> words;
  float position = x;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(u' ', start);
    if (end == std::u16string_view::npos) end = text.size();
    if (end > start) {
      const std::u16string part(text.substr(start, end - start));
      const float width = 0.5f * size * static_cast<float>(part.size());
      words.push_back({part, position, y, width, size, size, source});
      position += width;
    }
    position += 0.5f * size;
    start = end + 1;
  }
  return MakeLine(words);
}

inline std::unique_ptr<CLogicTable> MakeTable(FloatRect rect) {
  auto table = std::make_unique<CLogicTable>();
  table->SetRect(rect);
  table->row_bounds = {rect.y, rect.y + rect.height};
  table->column_bounds = {rect.x, rect.x + rect.width};
  return table;
}

// A container of the given kind holding the elements, with their bounds.
template <class... Children>
std::unique_ptr<CTextLine> Container(TextItemKind kind, Children&&... children) {
  auto container = std::make_unique<CTextLine>(kind);
  (container->children.push_back(ElementPtr(std::forward<Children>(children))), ...);
  ComputeElementBounds(container.get());
  return container;
}

template <class... Items>
std::unique_ptr<CTextLine> Column(Items&&... items) {
  return Container(TEXT_ITEM_COLUMN, std::forward<Items>(items)...);
}

template <class... Columns>
std::unique_ptr<CTextLine> Block(Columns&&... columns) {
  return Container(TEXT_ITEM_BLOCK, std::forward<Columns>(columns)...);
}

// A block as word building makes it: one column holding one line.
inline std::unique_ptr<CTextLine> LineBlock(std::unique_ptr<CTextLine> line) {
  return Block(Column(std::move(line)));
}

class PageBuilder {
 public:
  explicit PageBuilder(float width = 600, float height = 800)
      : page_(std::make_unique<CTextPage>()) {
    page_->SetRect({0, 0, width, height});
    page_->measure = FakeMeasure();
  }

  PageBuilder& Add(std::unique_ptr<CTextLine> block) {
    page_->blocks.push_back(ElementPtr(std::move(block)));
    return *this;
  }

  // A table area accepted by detection, holding a table at rect.
  CLogicTable* AddTableFound(FloatRect rect) {
    auto area = std::make_unique<CMarkedArea>();
    area->rect = rect;
    area->table = MakeTable(rect);
    CLogicTable* table = area->table.get();
    page_->tables_found.push_back(area.get());
    areas_.push_back(std::move(area));
    return table;
  }

  CTextPage& page() { return *page_; }
  const std::vector<std::unique_ptr<CMarkedArea>>& areas() const { return areas_; }

 private:
  // The areas belong to table detection, not to the page.
  std::vector<std::unique_ptr<CMarkedArea>> areas_;
  std::unique_ptr<CTextPage> page_;
};

inline const CTextLine& AsLine(const ElementPtr& element) {
  return *static_cast<const CTextLine*>(element.get());
}

// The words of a line joined by blanks, in list order.
inline std::string LineText(const CTextLine& line) {
  std::string text;
  for (const ElementPtr& word : line.words) {
    if (!text.empty()) text += ' ';
    text += Utf16ToUtf8(static_cast<const CTextWord*>(word.get())->text);
  }
  return text;
}

// Items joined by "; ", tables as [T], other items by their text.
inline std::string DescribeColumn(const CTextLine& column) {
  std::string text;
  for (const ElementPtr& item : column.children) {
    if (!text.empty()) text += "; ";
    text += item->kind == TEXT_ITEM_TABLE ? "[T]" : LineText(AsLine(item));
  }
  return text;
}

// Columns joined by " | ".
inline std::string DescribeBlock(const CTextLine& block) {
  std::string text;
  for (const ElementPtr& column : block.children) {
    if (!text.empty()) text += " | ";
    text += DescribeColumn(AsLine(column));
  }
  return text;
}

// Blocks joined by " / ".
inline std::string Describe(const CTextPage& page) {
  std::string text;
  for (const ElementPtr& block : page.blocks) {
    if (!text.empty()) text += " / ";
    text += DescribeBlock(AsLine(block));
  }
  return text;
}

// Every word text of the page tree (blocks and floating items).
inline std::multiset<std::string> WordTexts(const CTextPage& page) {
  std::multiset<std::string> texts;
  auto add_line = [&](const CTextLine& line, auto& self) -> void {
    for (const ElementPtr& word : line.words) {
      texts.insert(Utf16ToUtf8(static_cast<const CTextWord*>(word.get())->text));
    }
    for (const ElementPtr& child : line.children) self(AsLine(child), self);
  };
  for (const ElementPtr& block : page.blocks) add_line(AsLine(block), add_line);
  for (const auto& item : page.floating_items) add_line(AsLine(item->element), add_line);
  return texts;
}

}  // namespace layout_test
