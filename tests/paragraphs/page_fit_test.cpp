// Pages that the reader would set longer than the page: a paragraph whose
// words stand narrower on the page than the measuring face sets them is
// rebuilt with negative character spacing, which a reader leaves out after
// each run's last character; near the page's foot that pushes the page
// over, and the page then gets exact pitches and narrowed text instead.
#include <gtest/gtest.h>

#include <vector>

#include "model/logic_table.h"
#include "paragraphs/paragraph_builder.h"
#include "paragraphs/page_fit.h"
#include "paragraphs/paragraph_geometry_page.h"

using namespace rezirezu::paragraphs;

namespace paragraph_test {
namespace {

constexpr int kLines = 8;
constexpr float kPitch = 14;

// Eight words of four letters from `left` on, each `width` points wide on
// the page where the fake measurer sets it 20, one natural blank apart.
std::vector<WordSpec> SqueezedWords(float left, float width) {
  std::vector<WordSpec> words;
  for (int i = 0; i < 8; ++i) {
    WordSpec spec;
    spec.text = u"wxyz";
    spec.x = left + static_cast<float>(i) * (width + 5);
    spec.width = width;
    words.push_back(spec);
  }
  return words;
}

// A line of SqueezedWords, each 16 points wide.
std::unique_ptr<CTextLine> SqueezedLine(float y) { return MakeLine(SqueezedWords(0, 16), y); }

std::unique_ptr<CTextPage> SqueezedPage(float height) {
  auto column = std::make_unique<CTextLine>(TEXT_ITEM_COLUMN);
  for (int i = 0; i < kLines; ++i) column->children.push_back(SqueezedLine(kPitch * static_cast<float>(i)));
  ComputeElementBounds(column.get());
  auto page = Page(200, height);
  page->blocks.push_back(Block(std::move(column)));
  return page;
}

const CTextLine& OnlyParagraph(const CTextPage& page) {
  const CTextLine& block = *static_cast<const CTextLine*>(page.blocks.back().get());
  return ChildAt(ChildAt(block, 0), 0);
}

// A page that runs over gets exact pitches and narrowed text; a slide gets
// both even with room below: a wrapped line moves the text below it off
// its place, and the reader's proportional spacing drifts off the page's
// pitch line by line.
TEST(PageFit, OnlyAPageThatRunsOverGetsExactPitchesAndNarrowedText) {
  struct Case {
    const char* name;
    float page_height;
    bool slides;
    bool exact;
    bool narrowed;
  };
  const Case cases[] = {
      {"a wrapped line would carry the paragraph past the foot", kPitch * kLines + 4, false, true,
       true},
      {"the foot is far below", 400, false, false, false},
      {"a slide runs over its foot too", kPitch * kLines + 4, true, true, true},
      {"a slide with room below", 400, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto page = SqueezedPage(c.page_height);
    AssemblePageParagraphs(*page, !c.slides, c.slides);
    const CTextLine& paragraph = OnlyParagraph(*page);
    ASSERT_EQ(paragraph.children.size(), static_cast<size_t>(kLines));
    const CTextWord& word = WordAt(ChildAt(paragraph, 1), 0);
    EXPECT_EQ(paragraph.line_spacing_rule == LINE_SPACING_EXACT, c.exact);
    if (c.exact) {
      EXPECT_NEAR(paragraph.line_spacing_value, kPitch, 0.05);
    }
    if (!c.narrowed) {
      EXPECT_EQ(word.horizontal_scale, 100);
      EXPECT_LT(word.char_spacing, 0) << "the spacing that makes the line as long as on the page";
      continue;
    }
    EXPECT_EQ(word.blank_extra_width, 0);
    // The line's words and blanks, as a reader sets them, fit its room
    // (on a slide, at the smaller size the line may be set in).
    const float room = 200 - paragraph.right_indent;
    const float size = word.font.size / 10;
    const float letters =
        20 * size * static_cast<float>(word.horizontal_scale) / 100 + 3 * word.char_spacing;
    const float blank = 5 * size * static_cast<float>(word.blank_scale) / 100;
    EXPECT_LE(8 * letters + 7 * blank, room);
    if (c.slides) {
      EXPECT_EQ(word.horizontal_scale, 100) << "slides have no text scale";
      EXPECT_GE(word.char_spacing, -word.font.size / 16 - 0.01f) << "letters run together";
      EXPECT_LT(word.font.size, 10) << "too tight to fit at its size";
    } else {
      EXPECT_LT(word.horizontal_scale, 100);
      EXPECT_EQ(word.char_spacing, 0);
    }
  }
}

// A slide's line of one paragraph, SqueezedWords `width` points wide,
// under a heading. Narrowed, it goes no smaller
// than three quarters of its size; one that does not fit there with its
// letters tightened by a sixteenth stands out past its box, which is
// widened so that the reader does not wrap it. Set smaller, the line
// keeps the room the reader gave it at its size.
TEST(PageFit, ASlideLineSetSmallerKeepsThreeQuartersOfItsSizeAndItsRoom) {
  struct Case {
    const char* name;
    float width;  // of each word on the page
    bool widened;
  };
  const Case cases[] = {
      {"a sixth narrower: set smaller", 16, false},
      {"half narrower: at three quarters, past its box", 10, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto column =
        Column(TextLine(u"Heading", 20, 0, 14), MakeLine(SqueezedWords(20, c.width), 40));
    auto page = Page(400, 300);
    page->blocks.push_back(Block(std::move(column)));
    AssemblePageParagraphs(*page, false, true);
    const CTextLine& box = ChildAt(*static_cast<const CTextLine*>(page->blocks.back().get()), 0);
    const CTextLine& paragraph = ChildAt(box, box.children.size() - 1);
    ASSERT_EQ(paragraph.children.size(), 1u);
    const CTextWord& word = WordAt(ChildAt(paragraph, 0), 0);
    EXPECT_LT(word.font.size, 10);
    EXPECT_GE(word.font.size, 7.5f);
    EXPECT_GE(word.char_spacing, -word.font.size / 16 - 0.01f) << "letters run together";
    // The line, as the fake sets it, ends within its box.
    const float letters = 2 * word.font.size + 3 * word.char_spacing;
    const float line = 8 * letters + 7 * word.font.size / 2;
    const float page_width = 8 * c.width + 7 * 5;
    EXPECT_EQ(box.text_box.width > page_width + 1, c.widened);
    EXPECT_LE(20 + line, box.text_box.x + box.text_box.width + 1);
    EXPECT_EQ(paragraph.line_spacing_rule, LINE_SPACING_EXACT);
    EXPECT_NEAR(paragraph.line_spacing_value, 12, 0.05) << "the room of a 10 point line";
  }
}

// A slide table's cell holding a line of SqueezedWords `width` points
// wide, in a column `room` points wide. Words
// squeezed past the slide writer's spacing floor (a sixth of the size)
// come out wider than the column and wrap, growing the row; they are
// narrowed as a text box's line is. A line the floor leaves as it is is
// left to the grid, wrap or not.
TEST(PageFit, ASlideTableCellNarrowsOnlyALineTheSpacingFloorWidens) {
  struct Case {
    const char* name;
    float width;
    float room;
    bool narrowed;
  };
  const Case cases[] = {
      {"squeezed past the floor", 8, 140, true},
      {"squeezed within it", 16, 163, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto table = std::make_unique<CLogicTable>();
    table->row_bounds = {0, 20};
    table->column_bounds = {10, 10 + c.room};
    table->SetRect({10, 0, c.room, 20});
    auto cell = std::make_unique<CLogicCell>();
    cell->first_row = cell->last_row = cell->first_column = cell->last_column = 1;
    cell->content = Column(MakeLine(SqueezedWords(10, c.width), 4));
    CLogicCell& written = *cell;
    table->cells.push_back(std::move(cell));
    StretchedFontList fonts;
    const MeasureTextProc measure = FakeMeasure();
    AssembleTableCells(*table, {measure, fonts, false, true});
    const CTextLine& paragraph = ChildAt(*static_cast<const CTextLine*>(written.content.get()), 0);
    const CTextWord& word = WordAt(ChildAt(paragraph, 0), 0);
    if (!c.narrowed) {
      EXPECT_EQ(word.font.size, 10);
      EXPECT_LT(word.char_spacing, -0.5f) << "the spacing that makes it as long as on the page";
      continue;
    }
    EXPECT_LT(word.font.size, 10);
    EXPECT_GE(word.font.size, 7.5f);
    EXPECT_GE(word.char_spacing, -word.font.size / 16 - 0.01f) << "letters run together";
    const float letters = 2 * word.font.size + 3 * word.char_spacing;
    EXPECT_LE(8 * letters + 7 * word.font.size / 2, c.room);
  }
}

// A single-spaced paragraph whose lines' boxes are shorter than their
// pitch, as a face with a short ascent and descent draws them: its height
// runs from its first line's top to its last one's foot, a pitch less the
// gap under the last line. A page's exact pitch keeps that height, so the
// page takes no more room; a slide's keeps the distance between the lines:
// that height over the lines set each line a little higher than the one
// before it, the eighth a point and a half up on where it stood.
TEST(PageFit, ASlideKeepsTheDistanceBetweenItsLines) {
  constexpr float kLineHeight = 9.5f;
  constexpr float kHeight = kPitch * (kLines - 1) + kLineHeight;
  struct Case {
    const char* name;
    bool slides;
    float pitch;
  };
  const Case cases[] = {
      {"a page keeps its height", false, kHeight / kLines},
      {"a slide keeps its lines' distance", true, kPitch},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto paragraph = std::make_unique<CTextLine>(TEXT_ITEM_PARAGRAPH);
    for (int i = 0; i < kLines; ++i) {
      auto line = SqueezedLine(kPitch * static_cast<float>(i));
      for (ElementPtr& word : line->words) word->height = kLineHeight;
      ComputeElementBounds(line.get());
      paragraph->children.push_back(std::move(line));
    }
    ComputeElementBounds(paragraph.get());
    paragraph->text_box = paragraph->Rect();
    paragraph->line_spacing_rule = LINE_SPACING_SINGLE;
    CTextLine* const written = paragraph.get();
    auto page = Page(200, kHeight + 4);
    page->blocks.push_back(Block(Column(std::move(paragraph))));
    StretchedFontList fonts;
    ParagraphAssembly assembly{page->measure, fonts, !c.slides, c.slides};
    FitPageToReader(*page, assembly);
    ASSERT_EQ(written->line_spacing_rule, LINE_SPACING_EXACT);
    EXPECT_NEAR(written->line_spacing_value, c.pitch, 0.05);
  }
}

// Eight lines, each a lead word, a gap of a tab, then nine squeezed words
// of four letters, one blank apart, out to the page's right edge: list
// items when the lead is a marker.
constexpr int kTabbedWords = 9;

std::unique_ptr<CTextPage> TabbedPage(const std::u16string& lead, float height) {
  auto column = std::make_unique<CTextLine>(TEXT_ITEM_COLUMN);
  for (int i = 0; i < kLines; ++i) {
    std::vector<WordSpec> words;
    WordSpec marker;
    marker.text = lead;
    marker.width = 5;
    words.push_back(marker);
    for (int w = 0; w < kTabbedWords; ++w) {
      WordSpec spec;
      spec.text = u"wxyz";
      spec.x = 22 + static_cast<float>(w) * 20;
      spec.width = 16;
      words.push_back(spec);
    }
    column->children.push_back(MakeLine(words, kPitch * static_cast<float>(i)));
  }
  ComputeElementBounds(column.get());
  auto page = Page(200, height);
  page->blocks.push_back(Block(std::move(column)));
  return page;
}

// The page's lines, whatever paragraphs they were grouped in.
std::vector<const CTextLine*> PageLines(const CTextPage& page) {
  std::vector<const CTextLine*> lines;
  const CTextLine& column = ChildAt(*static_cast<const CTextLine*>(page.blocks.back().get()), 0);
  for (const ElementPtr& paragraph : column.children) {
    for (const ElementPtr& line : static_cast<const CTextLine&>(*paragraph).children) {
      lines.push_back(static_cast<const CTextLine*>(line.get()));
    }
  }
  return lines;
}

// A tab after a list marker only leads to the item's text, which the reader
// flows and wraps as any other; a tab after anything else holds the words
// at their stop, and its line is left as it is.
TEST(PageFit, ListItemsAreReflowedAndNarrowedBehindTheirMarkers) {
  struct Case {
    const char* name;
    std::u16string lead;
    bool fitted;
  };
  const Case cases[] = {
      {"a bullet", u"\u2022", true},
      {"a number", u"1.", true},
      {"a label", u"Total", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto page = TabbedPage(c.lead, kPitch * kLines + 4);
    AssemblePageParagraphs(*page, true, false);
    const std::vector<const CTextLine*> lines = PageLines(*page);
    ASSERT_EQ(lines.size(), static_cast<size_t>(kLines));
    for (const CTextLine* line : lines) {
      const CTextWord& lead = WordAt(*line, 0);
      ASSERT_LT(lead.blanks_after, 0) << "a tab follows the lead";
      EXPECT_EQ(lead.horizontal_scale, 100) << "the lead keeps its width";
      const CTextWord& word = WordAt(*line, 1);
      if (!c.fitted) {
        EXPECT_EQ(word.horizontal_scale, 100);
        continue;
      }
      // The text after the tab, as a reader sets it, fits between its stop
      // and the right edge.
      const float letters = 20 * static_cast<float>(word.horizontal_scale) / 100 + 3 * word.char_spacing;
      const float blank = 5 * static_cast<float>(word.blank_scale) / 100;
      EXPECT_LE(kTabbedWords * letters + (kTabbedWords - 1) * blank, 200 - word.x);
      EXPECT_LT(word.horizontal_scale, 100);
    }
  }
}

}  // namespace
}  // namespace paragraph_test
