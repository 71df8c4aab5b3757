#include "paragraphs/word_blanks.h"

#include "model/floating_item.h"
#include "paragraphs/line_spacing.h"
#include "paragraphs/paragraph_grouping_analysis.h"
#include "paragraphs/paragraph_grouping_words.h"

namespace rezirezu::paragraphs {

using namespace nsPDFData;

namespace {

// A line's words, or the lines held by a container (a group of lines).
void CountElementBlanks(CTextLine& element, const MeasureTextProc& measure,
                        StretchedFontList& fonts) {
  if (!element.words.empty()) {
    bool has_tab = false;
    AnalyzeLine(measure, has_tab, element, 0, fonts);
    return;
  }
  for (ElementPtr& child : element.children) {
    if (CTextLine* line = AsLine(child.get())) CountElementBlanks(*line, measure, fonts);
  }
}

}  // namespace

void CountPageWordBlanks(CTextPage& page) {
  if (!page.measure) return;
  StretchedFontList fonts;  // read by line spacing only, which does not run here
  for (ElementPtr& block : page.blocks) {
    if (CTextLine* line = AsLine(block.get())) CountElementBlanks(*line, page.measure, fonts);
  }
  for (const std::unique_ptr<CFloatingItem>& item : page.floating_items) {
    if (!item || !item->element || item->element->kind != TEXT_ITEM_LINE) continue;
    if (CTextLine* line = AsLine(item->element.get())) {
      DistributeRotatedLineSpacing(item->rotation, *line, page.measure, /*word_output=*/false);
    }
  }
}

}  // namespace rezirezu::paragraphs
