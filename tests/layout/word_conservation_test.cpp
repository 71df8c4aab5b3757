// No layout loses or doubles text: on generated pages of bands, columns,
// initial letters, tables and text drawn twice, every word after a layout
// is one of the captured words, met once; a captured word that is gone was
// a double whose twin stayed; pages without doubles keep every word, and
// every table placed in the flow or the floating list is there once.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <random>

#include "layout/block_layout.h"
#include "layout/epub_layout.h"
#include "layout/ocr_layout.h"
#include "layout/page_builder.h"

using namespace rezirezu::layout;

namespace layout_test {
namespace {

struct Captured {
  std::map<const CTextBase*, std::string> words;  // word -> its text
  std::vector<const CTextBase*> tables;
  bool doubled = false;
};

// Pages as word building makes them: one block per line, source ids in
// column or row order, optional shadow copies, tall initials, tables.
class PageGenerator {
 public:
  explicit PageGenerator(uint32_t seed) : rng_(seed) {}

  Captured Build(PageBuilder& builder) {
    Captured captured;
    int32_t source = 0;
    float y = 40;
    // Half the pages hold no text drawn twice and must keep every word.
    const bool with_doubles = Int(0, 1) == 1;
    const int bands = Int(1, 6);
    for (int band = 0; band < bands && y < 700; ++band) {
      const int columns = Int(1, 3);
      const int lines = Int(1, 4);
      const float size = static_cast<float>(Int(8, 14));
      const bool row_order = Int(0, 1) == 1;
      const float column_width = 540.0f / static_cast<float>(columns);
      // Lines are spaced a little less or more than their height, so some
      // touch, overlap or stand apart.
      const float pitch = size * Real(0.85f, 1.4f);
      for (int k = 0; k < columns * lines; ++k) {
        const int column = row_order ? k % columns : k / lines;
        const int line = row_order ? k / columns : k % lines;
        const float x = 30 + column_width * static_cast<float>(column) + Real(0, 8);
        const float line_y = y + pitch * static_cast<float>(line) + Real(-0.5f, 0.5f);
        if (Int(0, 9) == 0) AddInitial(builder, x, line_y, size, source++);
        const float words_x = x + Real(0, 4);
        AddLine(builder, words_x, line_y, size, Int(1, 4), source++, column_width - 20);
        if (with_doubles && Int(0, 4) == 0) {
          // Shadow or bold effect: the same text again, slightly offset.
          AddLine(builder, words_x + Real(0.2f, 0.8f), line_y + Real(0.2f, 0.8f), size, 0,
                  source++, column_width - 20);
          captured.doubled = true;
        }
      }
      y += pitch * static_cast<float>(lines) + Real(4, 30);
      if (Int(0, 4) == 0) {
        const float top = y - Real(0, 12);  // may overlap the text above
        captured.tables.push_back(builder.AddTableFound({40, top, Real(100, 500), Real(20, 80)}));
        y = top + 90;
      }
    }
    CollectWords(builder.page(), captured.words);
    return captured;
  }

  static void CollectWords(const CTextPage& page, std::map<const CTextBase*, std::string>& words) {
    ForEachWord(page, [&](const CTextWord& word) {
      words[&word] = Utf16ToUtf8(word.text);
    });
  }

  static void ForEachWord(const CTextPage& page, const std::function<void(const CTextWord&)>& visit) {
    std::function<void(const CTextLine&)> walk = [&](const CTextLine& line) {
      for (const ElementPtr& word : line.words) visit(static_cast<const CTextWord&>(*word));
      for (const ElementPtr& child : line.children) walk(AsLine(child));
    };
    for (const ElementPtr& block : page.blocks) walk(AsLine(block));
    for (const auto& item : page.floating_items) walk(AsLine(item->element));
  }

 private:
  int Int(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
  float Real(float low, float high) { return std::uniform_real_distribution<float>(low, high)(rng_); }

  // Words carry unique texts that contain no other text ("w007"), so a
  // text shared by two words means text drawn twice.
  std::u16string NextText() {
    char text[8];
    std::snprintf(text, sizeof text, "w%03d", next_word_++ % 1000);
    return std::u16string(text, text + 4);
  }

  void AddLine(PageBuilder& builder, float x, float y, float size, int words, int32_t source,
               float max_width) {
    // words == 0 repeats the texts of the previous line.
    std::vector<WordSpec> specs;
    if (words == 0) {
      specs = last_line_;
      const float dx = x - specs.front().x;
      const float dy = y - specs.front().y;
      for (WordSpec& spec : specs) {
        spec.x += dx;
        spec.y += dy;
        spec.source = source;
      }
    } else {
      float position = x;
      for (int k = 0; k < words && position < x + max_width; ++k) {
        const float width = 2.0f * size;
        specs.push_back({NextText(), position, y, width, size, size, source});
        position += width + 0.5f * size;
      }
    }
    last_line_ = specs;
    builder.Add(LineBlock(MakeLine(specs)));
  }

  void AddInitial(PageBuilder& builder, float x, float y, float size, int32_t source) {
    const float initial = 3 * size;
    builder.Add(LineBlock(MakeLine({{NextText(), x - initial, y, initial, initial, initial, source}})));
  }

  std::mt19937 rng_;
  int next_word_ = 0;
  std::vector<WordSpec> last_line_;
};

void CheckConservation(const Captured& captured, const CTextPage& page, bool tables_placed) {
  std::map<const CTextBase*, int> seen;
  std::multiset<std::string> surviving;
  PageGenerator::ForEachWord(page, [&](const CTextWord& word) {
    ++seen[&word];
    surviving.insert(Utf16ToUtf8(word.text));
  });
  for (const auto& [word, count] : seen) {
    EXPECT_EQ(captured.words.count(word), 1u) << "a word that was not captured";
    EXPECT_EQ(count, 1) << "a word met twice: " << captured.words.at(word);
  }
  for (const auto& [word, text] : captured.words) {
    if (seen.count(word)) continue;
    EXPECT_TRUE(captured.doubled) << "lost " << text;
    EXPECT_GE(surviving.count(text), 1u) << "lost " << text << " without a twin";
  }

  if (!tables_placed) return;
  std::map<const CTextBase*, int> tables;
  std::function<void(const CTextBase&)> walk = [&](const CTextBase& element) {
    if (element.kind == TEXT_ITEM_TABLE) ++tables[&element];
    if (element.kind == TEXT_ITEM_WORD) return;
    for (const ElementPtr& child : static_cast<const CTextLine&>(element).children) walk(*child);
  };
  for (const ElementPtr& block : page.blocks) walk(*block);
  for (const auto& item : page.floating_items) walk(*item->element);
  EXPECT_EQ(tables.size(), captured.tables.size());
  for (const CTextBase* table : captured.tables) EXPECT_EQ(tables[table], 1) << "a table lost";
}

struct Layout {
  const char* name;
  std::function<void(CTextPage&)> run;
  bool places_tables;
};

TEST(WordConservation, NoLayoutLosesOrDoublesText) {
  const Layout layouts[] = {
      {"flow", [](CTextPage& p) { ArrangePageBlocks(p); }, true},
      {"slides", [](CTextPage& p) { ArrangePageBlocksForSheets(p, true); }, true},
      {"sheets", [](CTextPage& p) { ArrangePageBlocksForSheets(p, false); }, true},
      {"ocr slides", [](CTextPage& p) { ArrangeOcrPageBlocks(p, true); }, true},
      {"ocr sheets", [](CTextPage& p) { ArrangeOcrPageBlocks(p, false); }, true},
      {"ocr flow", [](CTextPage& p) { ArrangeOcrFlowPageBlocks(p); }, true},
      {"epub", [](CTextPage& p) { ArrangePageBlocksForEpub(p); }, false},
  };
  int doubled_pages = 0;
  for (const Layout& layout : layouts) {
    for (uint32_t seed = 1; seed <= 150; ++seed) {
      SCOPED_TRACE(std::string(layout.name) + " seed " + std::to_string(seed));
      PageBuilder builder;
      const Captured captured = PageGenerator(seed).Build(builder);
      doubled_pages += captured.doubled;
      layout.run(builder.page());
      CheckConservation(captured, builder.page(), layout.places_tables);
      if (HasFailure()) return;
    }
  }
  // The generator must exercise both kinds of page.
  EXPECT_GT(doubled_pages, 0);
  EXPECT_LT(doubled_pages, 7 * 150);
}

}  // namespace
}  // namespace layout_test
