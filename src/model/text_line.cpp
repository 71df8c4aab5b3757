#include "model/text_line.h"

#include "model/logic_table.h"

namespace nsPDFData {

CTextLineCopy::CTextLineCopy(const CTextLine& source) : CTextLine(source.kind) {
  SetRect(source.Rect());
  source_line_id = source.source_line_id;
  spacer = source.spacer;
  stretched_spacing = source.stretched_spacing;
  widest_line_end = source.widest_line_end;
  max_font_size = source.max_font_size;
  list_marker = source.list_marker;
  text_box = source.text_box;

  if (kind == TEXT_ITEM_LINE) {
    for (const ElementPtr& word : source.words) words.push_back(BorrowElement(word.get()));
  } else if (kind == TEXT_ITEM_COLUMN || kind == TEXT_ITEM_BLOCK) {
    for (const ElementPtr& child : source.children) {
      // Columns and blocks hold container elements only; anything else has
      // nothing a snapshot could share.
      if (auto* line = dynamic_cast<const CTextLine*>(child.get())) {
        children.push_back(std::make_unique<CTextLineCopy>(*line));
      }
    }
  }
}

CTextLineCopy::~CTextLineCopy() {
  // The flag at deletion time decides, whatever the entries said while the
  // copy was being worked on.
  for (ElementPtr& word : words) word.get_deleter().owned = owns_words != 0;
  if (owns_words) {
    for (ElementPtr& child : children) {
      if (auto* copy = dynamic_cast<CTextLineCopy*>(child.get())) copy->owns_words = true;
    }
  }
  // The CTextLine part then deletes the children and the owned words.
}

CLogicTable* AsTable(CTextBase* element) { return dynamic_cast<CLogicTable*>(element); }

const CLogicTable* AsTable(const CTextBase* element) {
  return dynamic_cast<const CLogicTable*>(element);
}

}  // namespace nsPDFData
