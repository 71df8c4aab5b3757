#pragma once
// Synthetic pages for the table detection tests: text blocks as word
// building makes them, stroked rule paths, filled rectangles, a
// deterministic measurer, and compact descriptions of cells and pages.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/utf.h"
#include "model/logic_table.h"
#include "model/marked_area.h"
#include "model/path_records.h"
#include "model/rect_helpers.h"
#include "model/text_line.h"
#include "model/text_page.h"
#include "model/text_word.h"
#include "tables/table_detection.h"

namespace table_test {

using namespace nsPDFData;
using rezirezu::base::Utf16ToUtf8;
using rezirezu::base::Utf8ToUtf16;

constexpr float kCharWidthShare = 0.5f;

// Width 0.5 x size per code unit, height 1.2 x size.
inline MeasureTextProc FakeMeasure() {
  return [](const std::u16string& text, const std::u16string&, float size, bool, bool,
            float* width, float* height) {
    *width = kCharWidthShare * size * static_cast<float>(text.size());
    *height = 1.2f * size;
    return true;
  };
}

// A word at (x, y), 0.5 x size wide per character and size tall.
inline std::unique_ptr<CTextWord> Word(std::string_view utf8, float x, float y, float size,
                                       int32_t source) {
  auto word = std::make_unique<CTextWord>();
  word->text = Utf8ToUtf16(utf8);
  const float box = kCharWidthShare * size;
  word->SetRect({x, y, box * static_cast<float>(word->text.size()), size});
  for (size_t k = 0; k < word->text.size(); ++k) {
    word->char_boxes.push_back({x + box * static_cast<float>(k), y, box, size});
  }
  word->font.size = size;
  word->font.family = u"Arial";
  word->source_line_id = source;
  return word;
}

// A line of the blank-separated words of utf8 from (x, y), one blank
// (0.5 x size) between words.
inline std::unique_ptr<CTextLine> Line(std::string_view utf8, float x, float y,
                                       int32_t source = 0, float size = 10) {
  auto line = std::make_unique<CTextLine>(TEXT_ITEM_LINE);
  line->source_line_id = source;
  float position = x;
  size_t start = 0;
  while (start <= utf8.size()) {
    size_t end = utf8.find(' ', start);
    if (end == std::string_view::npos) end = utf8.size();
    if (end > start) {
      auto word = Word(utf8.substr(start, end - start), position, y, size, source);
      position = word->x + word->width + kCharWidthShare * size;
      line->words.push_back(ElementPtr(std::move(word)));
    }
    start = end + 1;
  }
  ComputeElementBounds(line.get());
  return line;
}

// A container of the kind holding the elements, with their bounds.
inline std::unique_ptr<CTextLine> Container(TextItemKind kind,
                                            std::vector<std::unique_ptr<CTextLine>> children) {
  auto container = std::make_unique<CTextLine>(kind);
  for (auto& child : children) container->children.push_back(ElementPtr(std::move(child)));
  ComputeElementBounds(container.get());
  return container;
}

inline std::vector<std::unique_ptr<CTextLine>> Items(std::unique_ptr<CTextLine> a) {
  std::vector<std::unique_ptr<CTextLine>> items;
  items.push_back(std::move(a));
  return items;
}

inline std::vector<std::unique_ptr<CTextLine>> Items(std::unique_ptr<CTextLine> a,
                                                     std::unique_ptr<CTextLine> b) {
  auto items = Items(std::move(a));
  items.push_back(std::move(b));
  return items;
}

// A block of one column holding the lines.
inline std::unique_ptr<CTextLine> BlockOf(std::vector<std::unique_ptr<CTextLine>> lines) {
  return Container(TEXT_ITEM_BLOCK, Items(Container(TEXT_ITEM_COLUMN, std::move(lines))));
}

// A page with text, stroked rules and filled rectangles, and the owner of
// the table areas detection accepts on it.
class TablePage {
 public:
  explicit TablePage(float width = 600, float height = 800) : page_(std::make_unique<CTextPage>()) {
    page_->SetRect({0, 0, width, height});
    page_->measure = FakeMeasure();
    page_->page_number = 3;
  }

  // A one-line block; its words get the next source id unless one is given.
  CTextLine& Text(std::string_view utf8, float x, float y, int32_t source = -1) {
    if (source < 0) source = next_source_ += 10;
    page_->blocks.push_back(ElementPtr(BlockOf(Items(Line(utf8, x, y, source)))));
    return *static_cast<CTextLine*>(page_->blocks.back().get());
  }

  void Block(std::unique_ptr<CTextLine> block) { page_->blocks.push_back(ElementPtr(std::move(block))); }

  // A stroked one-segment path, as capture hands it over.
  CPathSegment& Rule(float x0, float y0, float x1, float y1, float line_width = 1,
                     std::array<double, 3> colour = {0, 0, 0}, int32_t dash = 0) {
    auto path = std::make_unique<CPathObject>();
    path->filled = 0;
    path->fill_colour.alpha = 0;
    path->path_id = next_path_id_++;
    auto s = std::make_unique<CPathSegment>();
    s->start_x = s->control1_x = s->control2_x = x0;
    s->start_y = s->control1_y = s->control2_y = y0;
    s->end_x = x1;
    s->end_y = y1;
    s->line_width = line_width;
    s->stroke_colour = {colour[0], colour[1], colour[2], 255};
    s->capture_tag = dash;
    s->bounds = {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
    path->bounds = s->bounds;
    path->segments.push_back(std::move(s));
    page_->path_objects.push_back(std::move(path));
    return *page_->path_objects.back()->segments.back();
  }

  // Full-length rules at every x and y: a plain grid.
  void Grid(const std::vector<float>& xs, const std::vector<float>& ys) {
    for (float y : ys) Rule(xs.front(), y, xs.back(), y);
    for (float x : xs) Rule(x, ys.front(), x, ys.back());
  }

  // A filled rectangle, which decoration detection would set apart as a
  // candidate for cell shading.
  CPathObject& Fill(float x, float y, float width, float height, std::array<double, 3> colour) {
    auto path = std::make_unique<CPathObject>();
    path->filled = 1;
    path->fill_colour.alpha = 255;
    path->fill_colour.red = colour[0];
    path->fill_colour.green = colour[1];
    path->fill_colour.blue = colour[2];
    path->path_id = next_path_id_++;
    path->bounds = {x, y, width, height};
    page_->path_objects.push_back(std::move(path));
    rectangles.push_back(page_->path_objects.back().get());
    return *page_->path_objects.back();
  }

  CTextPage& page() { return *page_; }

  std::vector<CPathObject*> rectangles;
  rezirezu::tables::TableAreaList owned;

 private:
  std::unique_ptr<CTextPage> page_;
  int32_t next_source_ = 0;
  int32_t next_path_id_ = 1;
};

inline std::string LineText(const CTextLine& line) {
  std::string text;
  for (const ElementPtr& word : line.words) {
    if (!text.empty()) text += ' ';
    text += Utf16ToUtf8(static_cast<const CTextWord*>(word.get())->text);
  }
  return text;
}

// The cell's lines joined by " / "; empty for a cell without content.
inline std::string CellText(const CLogicCell& cell) {
  std::string text;
  const auto* column = dynamic_cast<const CTextLine*>(cell.content.get());
  if (column == nullptr) return text;
  for (const ElementPtr& item : column->children) {
    if (!text.empty()) text += " / ";
    text += LineText(*static_cast<const CTextLine*>(item.get()));
  }
  return text;
}

// Every cell's text in cell order.
inline std::vector<std::string> CellTexts(const CLogicTable& table) {
  std::vector<std::string> texts;
  for (const auto& cell : table.cells) texts.push_back(CellText(*cell));
  return texts;
}

// The words left in the page's tree, in tree order, joined by blanks.
inline std::string PageText(const CTextPage& page) {
  std::string text;
  auto walk = [&](const CTextLine& container, auto& self) -> void {
    for (const ElementPtr& word : container.words) {
      if (!text.empty()) text += ' ';
      text += Utf16ToUtf8(static_cast<const CTextWord*>(word.get())->text);
    }
    for (const ElementPtr& child : container.children) {
      self(*static_cast<const CTextLine*>(child.get()), self);
    }
  };
  for (const ElementPtr& block : page.blocks) walk(*static_cast<const CTextLine*>(block.get()), walk);
  return text;
}

using Span = std::array<uint32_t, 4>;  // first row, first column, last row, last column

inline std::vector<Span> Spans(const CLogicTable& table) {
  std::vector<Span> spans;
  for (const auto& cell : table.cells) {
    spans.push_back({cell->first_row, cell->first_column, cell->last_row, cell->last_column});
  }
  return spans;
}

inline std::vector<FloatRect> RuleRects(const std::list<std::unique_ptr<CPathSegment>>& rules) {
  std::vector<FloatRect> rects;
  for (const auto& rule : rules) rects.push_back(rule->rule_rect);
  return rects;
}

}  // namespace table_test
