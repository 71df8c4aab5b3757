#pragma once
// Small synthetic page trees for the paragraph tests: words measured by a
// deterministic fake (0.5 x size per character, 1.2 x size tall), lines
// built from text, columns, blocks and pages, and a compact description
// of a column's paragraphs to assert on.
#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/utf.h"
#include "model/rect_helpers.h"
#include "model/text_line.h"
#include "model/text_page.h"
#include "model/text_word.h"

namespace paragraph_test {

using namespace nsPDFData;

constexpr float kCharWidthShare = 0.5f;
constexpr float kHeightShare = 1.2f;

// Width 0.5 x size per UTF-16 code unit (a blank is 0.5 x size), height
// 1.2 x size.
inline MeasureTextProc FakeMeasure() {
  return [](const std::u16string& text, const std::u16string&, float size, bool, bool,
            float* width, float* height) {
    *width = kCharWidthShare * size * static_cast<float>(text.size());
    *height = kHeightShare * size;
    return true;
  };
}

inline float NaturalWidth(std::u16string_view text, float size = 10) {
  return kCharWidthShare * size * static_cast<float>(text.size());
}

struct WordSpec {
  std::u16string text;
  float x = 0;
  float width = -1;  // below 0: the natural width
  float size = 10;
  std::u16string family = u"Arial";
  int32_t blanks_after = 1;
};

// A word on the line at y with the line's height, one character box per
// code unit.
inline std::unique_ptr<CTextWord> MakeWord(const WordSpec& spec, float y, float height) {
  auto word = std::make_unique<CTextWord>();
  word->text = spec.text;
  const float width = spec.width < 0 ? NaturalWidth(spec.text, spec.size) : spec.width;
  word->SetRect({spec.x, y, width, height});
  word->font.size = spec.size;
  word->font.family = spec.family;
  word->blanks_after = spec.blanks_after;
  const float box = spec.text.empty() ? 0 : width / static_cast<float>(spec.text.size());
  for (size_t k = 0; k < spec.text.size(); ++k) {
    word->char_boxes.push_back({spec.x + box * static_cast<float>(k), y, box, height});
  }
  return word;
}

// A line of the given words at y, as tall as the largest size's text
// height; its rectangle is their bounds.
inline std::unique_ptr<CTextLine> MakeLine(const std::vector<WordSpec>& words, float y) {
  float size = 0;
  for (const WordSpec& spec : words) size = std::max(size, spec.size);
  auto line = std::make_unique<CTextLine>(TEXT_ITEM_LINE);
  for (const WordSpec& spec : words) line->words.push_back(MakeWord(spec, y, kHeightShare * size));
  ComputeElementBounds(line.get());
  return line;
}

// A line reading text at (x, y): one word per blank-separated part at its
// natural width, one natural blank between words.
inline std::unique_ptr<CTextLine> TextLine(std::u16string_view text, float x, float y,
                                           float size = 10, std::u16string family = u"Arial") {
  std::vector<WordSpec> words;
  float position = x;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(u' ', start);
    if (end == std::u16string_view::npos) end = text.size();
    if (end > start) {
      WordSpec spec;
      spec.text = std::u16string(text.substr(start, end - start));
      spec.x = position;
      spec.size = size;
      spec.family = family;
      words.push_back(spec);
      position += NaturalWidth(spec.text, size) + kCharWidthShare * size;
    }
    start = end + 1;
  }
  return MakeLine(words, y);
}

// A full line from x to right: label, then filler words of four
// characters at their natural widths, with the gaps between the words
// widened evenly (within one blank) so that the last word ends at right.
inline std::unique_ptr<CTextLine> FullLine(std::u16string_view label, float x, float y,
                                           float right, float size = 10) {
  const float blank = kCharWidthShare * size;
  const std::u16string filler = u"wxyz";
  std::vector<std::u16string> texts{std::u16string(label)};
  float used = NaturalWidth(label, size);
  while (used + blank + NaturalWidth(filler, size) <= right - x) {
    texts.push_back(filler);
    used += blank + NaturalWidth(filler, size);
  }
  const float gaps = static_cast<float>(texts.size() - 1);
  const float gap = gaps > 0 ? blank + (right - x - used) / gaps : 0;
  std::vector<WordSpec> words;
  float position = x;
  for (const std::u16string& text : texts) {
    WordSpec spec;
    spec.text = text;
    spec.x = position;
    spec.size = size;
    words.push_back(spec);
    position += NaturalWidth(text, size) + gap;
  }
  return MakeLine(words, y);
}

template <class... Children>
std::unique_ptr<CTextLine> Container(TextItemKind kind, Children&&... children) {
  auto container = std::make_unique<CTextLine>(kind);
  (container->children.push_back(std::forward<Children>(children)), ...);
  ComputeElementBounds(container.get());
  return container;
}

template <class... Lines>
std::unique_ptr<CTextLine> Column(Lines&&... lines) {
  return Container(TEXT_ITEM_COLUMN, std::forward<Lines>(lines)...);
}

template <class... Columns>
std::unique_ptr<CTextLine> Block(Columns&&... columns) {
  return Container(TEXT_ITEM_BLOCK, std::forward<Columns>(columns)...);
}

inline std::unique_ptr<CTextPage> Page(float width, float height) {
  auto page = std::make_unique<CTextPage>();
  page->SetRect({0, 0, width, height});
  page->measure = FakeMeasure();
  return page;
}

inline CTextLine& ChildAt(const CTextLine& container, size_t index) {
  auto it = container.children.begin();
  std::advance(it, index);
  return *static_cast<CTextLine*>(it->get());
}

inline CTextWord& WordAt(const CTextLine& line, size_t index) {
  auto it = line.words.begin();
  std::advance(it, index);
  return *static_cast<CTextWord*>(it->get());
}

// The paragraphs of a container: each line by its first word, lines of a
// paragraph joined by " ", paragraphs by " | "; a table reads "table", a
// spacer "spacer".
inline std::string Describe(const CTextLine& container) {
  std::string out;
  for (const ElementPtr& element : container.children) {
    if (!out.empty()) out += " | ";
    const auto* paragraph = dynamic_cast<const CTextLine*>(element.get());
    if (!paragraph || paragraph->kind != TEXT_ITEM_PARAGRAPH) {
      out += "?";
      continue;
    }
    if (paragraph->spacer) {
      out += "spacer";
      continue;
    }
    std::string lines;
    for (const ElementPtr& child : paragraph->children) {
      if (!lines.empty()) lines += " ";
      const auto* line = dynamic_cast<const CTextLine*>(child.get());
      if (child->kind == TEXT_ITEM_TABLE) {
        lines += "table";
      } else if (line && !line->words.empty()) {
        lines += rezirezu::base::Utf16ToUtf8(
            static_cast<const CTextWord*>(line->words.front().get())->text);
      } else {
        lines += "-";
      }
    }
    out += lines;
  }
  return out;
}

}  // namespace paragraph_test
