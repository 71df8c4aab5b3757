#pragma once
// Hand-made text for the PowerPoint text tests: containers of paragraphs,
// lines and words at given positions, and a measurer whose results are
// easy to reckon with.
#include <memory>
#include <string>
#include <vector>

#include "base/measure_text_proc.h"
#include "model/text_line.h"
#include "model/text_word.h"

namespace rezirezu::test::pptx {

using nsPDFData::CTextLine;
using nsPDFData::CTextWord;

// Every code unit measures 6 points; a line is 1.2 times the size.
inline nsPDFData::MeasureTextProc SixPointsPerUnit() {
  return [](const std::u16string& text, const std::u16string&, float size, bool, bool, float* width,
            float* height) {
    *width = 6.0f * static_cast<float>(text.size());
    *height = 1.2f * size;
    return true;
  };
}

inline CTextLine& AddChild(CTextLine& parent, nsPDFData::TextItemKind kind,
                           nsPDFData::FloatRect rect = {}) {
  auto child = std::make_unique<CTextLine>(kind);
  child->SetRect(rect);
  CTextLine& added = *child;
  parent.children.push_back(std::move(child));
  return added;
}

// A single-spaced paragraph.
inline CTextLine& AddParagraph(CTextLine& container) {
  CTextLine& paragraph = AddChild(container, nsPDFData::TEXT_ITEM_PARAGRAPH);
  paragraph.line_spacing_rule = nsPDFData::LINE_SPACING_SINGLE;
  paragraph.line_spacing_value = 12;
  return paragraph;
}

// A blank paragraph of the given height.
inline CTextLine& AddBlank(CTextLine& container, float height) {
  CTextLine& paragraph = AddChild(container, nsPDFData::TEXT_ITEM_PARAGRAPH);
  paragraph.spacer = 1;
  paragraph.line_spacing_rule = nsPDFData::LINE_SPACING_EXACT;
  paragraph.line_spacing_value = height;
  return paragraph;
}

inline CTextLine& AddLine(CTextLine& paragraph, float x, float width) {
  return AddChild(paragraph, nsPDFData::TEXT_ITEM_LINE, {x, 0, width, 14});
}

// A word in Arial 12, black, followed by one blank, at x.
inline CTextWord& AddWord(CTextLine& line, std::u16string text, float x = 0) {
  auto word = std::make_unique<CTextWord>();
  word->text = std::move(text);
  word->font.family = u"Arial";
  word->font.size = 12;
  word->x = x;
  CTextWord& added = *word;
  line.words.push_back(std::move(word));
  return added;
}

// A container (column or cell text) whose frame is the given rectangle.
inline std::unique_ptr<CTextLine> MakeColumn(nsPDFData::FloatRect frame) {
  auto column = std::make_unique<CTextLine>(nsPDFData::TEXT_ITEM_COLUMN);
  column->SetRect(frame);
  column->text_box = frame;
  return column;
}

}  // namespace rezirezu::test::pptx
