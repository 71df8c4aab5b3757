// Words and lines from captured text: what is dropped, how words get their
// attributes, where lines split and join. Most cases use a captured page
// made by hand (exact boxes, node indices and marks) and a measurer whose
// blank is a quarter of the font size; a few run real PDFs through the
// recorder and the text capture device.
#include "pdf/word_building.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "fixtures/loaded_pdf.h"
#include "fixtures/pdf_fixtures.h"
#include "fixtures/temp_dir.h"
#include "fixtures/type1_font.h"
#include "model/floating_item.h"
#include "model/marked_area.h"
#include "model/text_line.h"
#include "pdf/display_list.h"
#include "pdf/display_list_recorder.h"
#include "pdf/text_capture_device.h"
#include "pdf/word_building_fonts.h"
#include "pdf/word_building_words.h"

using namespace rezirezu::pdf;

namespace rezirezu::test {

using namespace rezirezu::fonts;

namespace {

using namespace nsPDFData;

// Blank = a quarter of the size; any text = that per character, 1.2 x size high.
bool FakeMeasure(const std::u16string& text, const std::u16string&, float size, bool, bool,
                 float* width, float* height) {
  *width = 0.25f * size * static_cast<float>(text.size());
  *height = 1.2f * size;
  // Always succeeds, so every blank or unmeasured word gets these numbers: at size 20 a blank is 5
  // wide, and two characters at size 10 measure 5 by 12.
  return true;
}

// Each block's first child is its column and that column's first child its line. Only that line's
// words are read, one list per block, so the expectations hold only while each block holds a
// single line.
std::vector<std::vector<std::u16string>> LinesOf(const CTextPage& page) {
  std::vector<std::vector<std::u16string>> lines;
  for (const auto& block : page.blocks) {
    const auto& column = static_cast<const CTextLine&>(*block).children.front();
    const auto& line = static_cast<const CTextLine&>(*static_cast<const CTextLine&>(*column).children.front());
    lines.emplace_back();
    for (const auto& word : line.words) lines.back().push_back(static_cast<CTextWord&>(*word).text);
  }
  return lines;
}

// The tests fill `captured_` (plus `lists_` and `hiding_`) by hand, call Build, and read the words
// from `page_`. `page_` and `captured_` are both 600 by 800, so the off-page cases measure against
// the same edges the capture uses.
class WordBuildingTest : public ::testing::Test {
 protected:
  WordBuildingTest() : captured_(fz_rect{0, 0, 600, 800}) {
    page_.width = 600;
    page_.height = 800;
  }

  // A style of the given size, upright, black; the text matrix carries the
  // size the way a device matrix with y down does.
  TextCaptureStyle* Style(float size) {
    // A deque keeps earlier elements in place as it grows, so the style pointers that spans
    // already hold stay valid after later Style calls. The id is the style's index.
    auto& style = styles_.emplace_back();
    style.id = static_cast<int32_t>(styles_.size()) - 1;
    style.size = size;
    // Negative d flips y, as in a device space whose y runs down.
    style.text_matrix = fz_make_matrix(size, 0, 0, -size, 0, 0);
    return &style;
  }

  TextCaptureLine& NewCaptureLine() {
    // Every capture line goes into one block, made on first use; after a test clears
    // `captured_.blocks`, the next line starts a new one.
    if (captured_.blocks.empty()) captured_.blocks.emplace_back();
    return captured_.blocks.back().lines.emplace_back();
  }

  // A span of `text` whose characters are `advance` wide and `height` high,
  // from (x, top). Ids and node indices count up from 0 and 1.
  TextCaptureSpan& AddSpan(TextCaptureLine& line, const std::u32string& text, float x, float top,
                           float advance = 5, float height = 10, TextCaptureStyle* style = nullptr) {
    // Example: "ab" at x 100 with advance 5 gets boxes 100..105 and 105..110, and the span box is
    // 100..110.
    TextCaptureSpan& span = line.spans.emplace_back();
    span.style = style != nullptr ? style : Style(10);
    span.text_matrix = span.style->text_matrix;
    span.id = next_id_++;
    // The node index is read after the increment, so the first span gets id 0 and node 1, the
    // second id 1 and node 2. The opaque-content cases rely on this, naming the span's node as 1.
    span.node_index = next_id_;
    // The first character's box replaces this empty rect outright rather than being unioned with
    // it.
    span.bbox = fz_empty_rect;
    for (size_t i = 0; i < text.size(); ++i) {
      const float x0 = x + advance * static_cast<float>(i);
      TextCaptureChar c;
      c.bbox = {x0, top, x0 + advance, top + height};
      c.code_point = static_cast<int32_t>(text[i]);
      // Glyph items count the span's characters from 0; these are the indices RecordClippedGlyph
      // names below.
      c.glyph_item = static_cast<int32_t>(i);
      span.chars.push_back(c);
      span.bbox = i == 0 ? c.bbox : fz_union_rect(span.bbox, c.bbox);
    }
    return span;
  }

  // Runs are recorded only when a mapper is given, so most tests build without a mapper.
  void Build(CFontMapper* mapper = nullptr) {
    WordBuildingInput input;
    input.captured = &captured_;
    input.lists = &lists_;
    input.hiding_paths = hiding_;
    input.measure = FakeMeasure;
    input.mapper = mapper;
    input.record_runs = mapper != nullptr;
    BuildWords(input, page_);
  }

  // Walks block, column and first line the same way LinesOf does, then advances to the `word`-th
  // word of that line.
  const CTextWord& WordAt(size_t block, size_t word = 0) const {
    auto it = page_.blocks.begin();
    std::advance(it, block);
    const auto& column = *static_cast<const CTextLine&>(**it).children.front();
    const auto& line = *static_cast<const CTextLine&>(column).children.front();
    auto w = static_cast<const CTextLine&>(line).words.begin();
    std::advance(w, word);
    return static_cast<const CTextWord&>(**w);
  }

  // The output the builder fills; tests that build more than once clear its blocks between cases.
  CTextPage page_;
  TextCapturePage captured_;
  // Carries what the recorder would have noted: clipped glyphs per node and the nodes of bold
  // (fill-and-stroke) text.
  CaptureState lists_;
  // Borrowed pointers; each path must outlive the Build that reads it.
  std::vector<CPathObject*> hiding_;
  std::deque<TextCaptureStyle> styles_;
  // Not reset between cases in most tests, so ids keep counting up; only the tests that compare
  // node numbers reset it.
  int32_t next_id_ = 0;
};

TEST_F(WordBuildingTest, SpansThatShowNothingAreDropped) {
  struct Case {
    const char* what;
    float x, top, advance;
    // A captureless lambda converts to this plain function pointer, so every case can carry its
    // own mark.
    void (*mark)(TextCaptureSpan&);
    bool kept;
  };
  // An id of -1 marks a span of blanks only, and `suppressed` marks the stroke copy. In the
  // off-page cases the edge sits 0.1 or 0.5 past the page: -5.1 + 5 ends at -0.1, and -10.1 + 10
  // ends at -0.1.
  auto none = [](TextCaptureSpan&) {};
  const Case cases[] = {
      {"a plain span", 100, 100, 5, none, true},
      {"blanks only", 100, 100, 5, [](TextCaptureSpan& s) { s.id = -1; }, false},
      {"the stroke copy of bold text", 100, 100, 5, [](TextCaptureSpan& s) { s.suppressed = 1; },
       false},
      {"0.09 wide", 0, 100, 0.09f, none, false},
      {"0.1 wide", 0, 100, 0.1f, none, true},
      {"starting half a point right of the page", 600.5f, 100, 5, none, false},
      {"ending 0.1 left of the page", -5.1f, 100, 5, none, false},
      {"ending 0.1 above the page", 100, -10.1f, 5, none, false},
      {"starting half a point below the page", 100, 800.5f, 5, none, false},
  };
  for (const Case& c : cases) {
    // Both lists are cleared so that each case builds exactly one span and the block count speaks
    // for it alone.
    page_.blocks.clear();
    captured_.blocks.clear();
    TextCaptureSpan& span = AddSpan(NewCaptureLine(), U"a", c.x, c.top, c.advance);
    // Applied after AddSpan, so the mark overrides the id or flag AddSpan set.
    c.mark(span);
    Build();
    EXPECT_EQ(page_.blocks.size(), c.kept ? 1u : 0u) << c.what;
  }
}

// The cover is x, y, width, height, so {90, 90, 40, 40} spans 90..130 both ways. Starting it at
// 100.9 leaves 0.9 of the span's 15 uncovered, which still drops it; 101.1 leaves 1.1, which keeps
// it. Node 2 draws after the span's node 1, and a nonzero clip keeps the text in every case that
// sets one.
TEST_F(WordBuildingTest, TextUnderLaterOpaqueContentIsDropped) {
  // The span: x 100..115, y 100..110, drawn by node 1.
  struct Case {
    const char* what;
    FloatRect cover;
    int32_t node;
    int32_t clipped;
    bool image;  // else a hiding path
    bool kept;
  };
  const Case cases[] = {
      {"a later image over all of it", {90, 90, 40, 40}, 2, 0, true, false},
      {"0.9 uncovered across", {100.9f, 90, 40, 40}, 2, 0, true, false},
      {"1.1 uncovered across", {101.1f, 90, 40, 40}, 2, 0, true, true},
      {"an image drawn before it", {90, 90, 40, 40}, 1, 0, true, true},
      {"a later image inside a clip", {90, 90, 40, 40}, 2, 1, true, true},
      {"a later opaque path", {90, 90, 40, 40}, 2, 0, false, false},
      {"a later path under a clip", {90, 90, 40, 40}, 2, 1, false, true},
  };
  for (const Case& c : cases) {
    // A page of its own per case, because the images go into its `images` and must not pile up
    // across cases.
    CTextPage page;
    page.width = 600;
    page.height = 800;
    // Declared outside the branch so the pointer pushed into `hiding_` still points at a live path
    // when BuildWords runs.
    CPathObject path;
    hiding_.clear();
    if (c.image) {
      auto image = std::make_unique<CPageImage>();
      image->rect = c.cover;
      image->node_index = c.node;
      image->clipped = c.clipped;
      page.images.push_back(std::move(image));
    } else {
      path.bounds = c.cover;
      path.node_index = c.node;
      path.clipped = static_cast<uint8_t>(c.clipped);
      hiding_.push_back(&path);
    }
    captured_.blocks.clear();
    // Reset so the span is node 1 every time, matching the case's node numbers.
    next_id_ = 0;
    AddSpan(NewCaptureLine(), U"abc", 100, 100);
    // Built by hand instead of through Build because the words go into the local page, not
    // `page_`.
    WordBuildingInput input;
    input.captured = &captured_;
    input.lists = &lists_;
    input.hiding_paths = hiding_;
    input.measure = FakeMeasure;
    BuildWords(input, page);
    EXPECT_EQ(page.blocks.size(), c.kept ? 1u : 0u) << c.what;
  }
}

TEST_F(WordBuildingTest, TextInsideAUserImageAreaIsDropped) {
  // The area covers 90..190 in both directions. "in" at 100..110 lies inside it; "out" at 300 lies
  // outside.
  CMarkedArea area;
  area.rect = {90, 90, 100, 100};
  area.kind = AREA_KIND_IMAGE;
  page_.image_areas.push_back(&area);
  AddSpan(NewCaptureLine(), U"in", 100, 100);
  AddSpan(NewCaptureLine(), U"out", 300, 300);
  Build();
  EXPECT_EQ(LinesOf(page_), (std::vector<std::vector<std::u16string>>{{u"out"}}));
}

TEST_F(WordBuildingTest, ClippedGlyphsLeaveTheWordWithTheirBoxes) {
  TextCaptureSpan& span = AddSpan(NewCaptureLine(), U"abc", 100, 100);
  // Clips glyph 1, the "b", of the span's node.
  lists_.RecordClippedGlyph(span.node_index, 1);
  TextCaptureSpan& hidden = AddSpan(NewCaptureLine(), U"xy", 100, 200);
  // With both glyphs of "xy" clipped nothing of that span is left, so the page keeps a single
  // block.
  lists_.RecordClippedGlyph(hidden.node_index, 0);
  lists_.RecordClippedGlyph(hidden.node_index, 1);
  Build();
  ASSERT_EQ(page_.blocks.size(), 1u);
  const CTextWord& word = WordAt(0);
  EXPECT_EQ(word.text, u"ac");
  ASSERT_EQ(word.char_boxes.size(), 2u);
  // The "c" keeps its own box at 110..115. The word still runs from 100 to 115, so its width stays
  // 15 after the "b" is gone.
  EXPECT_EQ(word.char_boxes[1].x, 110);
  EXPECT_EQ(word.x, 100);
  EXPECT_EQ(word.width, 15);
}

TEST_F(WordBuildingTest, WordAttributesFromTheSpan) {
  TextCaptureStyle* red = Style(12);
  red->r = 255;
  red->g = 127.5;
  red->b = 0;
  TextCaptureStyle* stroke_only = Style(12);
  stroke_only->r = kNoColour;
  TextCaptureLine& line = NewCaptureLine();
  // Eight characters 5 wide from 100 end at 140. The builder turns the soft hyphen into "-" and
  // U+2F00 into U+4E00, as expected below.
  AddSpan(line, U"red\u00ADish\u2F00", 100, 100, 5, 10, red);  // ends at 140
  // Starts 2 past the first span's end, on the same capture line. It becomes the block's second
  // word.
  TextCaptureSpan& outlined = AddSpan(line, U"\U0001D400", 142, 100, 5, 10, stroke_only);
  // Marking the node as bold text is what makes this word bold; its style has no fill colour.
  lists_.bold_text_nodes.push_back(outlined.node_index);
  Build();
  const CTextWord& first = WordAt(0, 0);
  EXPECT_EQ(first.text, u"red-ish\u4E00");
  EXPECT_EQ(first.font.size, 12);
  EXPECT_EQ(first.colour.red, 255);
  EXPECT_EQ(first.colour.green, 127.5);
  EXPECT_EQ(first.colour.alpha, 255);
  EXPECT_FALSE(first.font.bold);
  // The source line ids are 0 and 1, the ids AddSpan gave the two spans.
  EXPECT_EQ(first.source_line_id, 0);

  const CTextWord& second = WordAt(0, 1);
  EXPECT_EQ(second.text, u"\U0001D400");
  // U+1D400 lies outside the BMP and is stored as a surrogate pair; each of its two code units
  // gets the same box.
  ASSERT_EQ(second.char_boxes.size(), 2u);  // one box per code unit
  EXPECT_EQ(second.char_boxes[0], second.char_boxes[1]);
  EXPECT_EQ(second.colour.red, 0);  // no colour reads as black
  EXPECT_TRUE(second.font.bold);
  EXPECT_EQ(second.source_line_id, 1);
}

TEST(WordBuildingSizes, RoundedToHalves) {
  struct Case {
    float source;
    float style;
    float size;
  };
  // Between 5 and 100 the source size is rounded to a half, turning up at .3 and .8 past the
  // whole: 10.29 gives 10 and 10.3 gives 10.5. Outside that range the style's size is used,
  // rounded the same way, so 9.2 gives 9.
  const Case cases[] = {
      {4.9f, 9.2f, 9},     // below 5: the style's size
      {5.0f, 9.2f, 5},
      {10.29f, 0, 10},
      {10.3f, 0, 10.5f},
      {10.79f, 0, 10.5f},
      {10.8f, 0, 11},
      {100.0f, 8, 100},
      {100.5f, 8, 8},      // above 100: the style's size
  };
  for (const Case& c : cases) EXPECT_EQ(RoundedFontSize(c.source, c.style), c.size) << c.source;
}

TEST_F(WordBuildingTest, GapsSplitAndJoinLines) {
  // Size 20: a blank is 5 wide. Within a capture line words stay together
  // below two blanks; a capture line continues the previous one below one
  // and a half.
  struct Case {
    const char* what;
    float gap;
    bool same_capture_line;
    size_t lines;
  };
  const Case cases[] = {
      {"1.9 blanks within a capture line", 9.5f, true, 1},
      {"2.1 blanks within a capture line", 10.5f, true, 2},
      {"1.4 blanks after a pen jump", 7, false, 1},
      {"1.6 blanks after a pen jump", 8, false, 2},
      {"overlapping after a pen jump", -1, false, 2},
  };
  for (const Case& c : cases) {
    page_.blocks.clear();
    captured_.blocks.clear();
    TextCaptureStyle* style = Style(20);
    TextCaptureLine& first = NewCaptureLine();
    AddSpan(first, U"one", 100, 100, 10, 20, style);
    // The same capture line, or a new one that stands for a jump of the pen.
    TextCaptureLine& second = c.same_capture_line ? first : NewCaptureLine();
    AddSpan(second, U"two", 130 + c.gap, 100, 10, 20, style);
    Build();
    // Each resulting line is a block of its own, so the block count is the line count.
    EXPECT_EQ(page_.blocks.size(), c.lines) << c.what;
  }
}

TEST_F(WordBuildingTest, AJoinedLineGrowsItsBlockAndKeepsTheBlocksInOrder) {
  TextCaptureStyle* style = Style(20);
  // "low" is captured first, yet its line lies lower on the page.
  AddSpan(NewCaptureLine(), U"low", 100, 300, 10, 20, style);
  AddSpan(NewCaptureLine(), U"top", 100, 100, 10, 20, style);
  // "top" ends at 130, so "more" starts one blank later, below the 1.5 blanks that would split it
  // off.
  AddSpan(NewCaptureLine(), U"more", 135, 100, 10, 20, style);  // joins "top"
  Build();
  EXPECT_EQ(LinesOf(page_),
            (std::vector<std::vector<std::u16string>>{{u"top", u"more"}, {u"low"}}));
  // The joined line spans 100..175, so both the block and its column grow to 75, and the blocks
  // come out top first.
  const CTextLine& block = static_cast<const CTextLine&>(*page_.blocks.front());
  EXPECT_EQ(block.width, 75);
  EXPECT_EQ(block.children.front()->width, 75);
}

TEST_F(WordBuildingTest, RepeatedCharactersAreRemoved) {
  struct Case {
    const char* what;
    std::u32string again;
    float shift;  // of the repeat, in x
    std::u16string left;  // what remains of the repeat ("" = no word)
  };
  // Characters are 5 wide: 1.25 is a quarter of one and still counts as the same spot, while 1.7
  // does not. In "Help!" the "Hel" matches and is removed, leaving "p!".
  const Case cases[] = {
      {"the same word in the same place", U"Hello", 0, u""},
      {"shifted by a quarter of a character", U"Hello", 1.25f, u""},
      {"shifted by a third", U"Hello", 1.7f, u"Hello"},
      {"partly the same", U"Help!", 0, u"p!"},
  };
  for (const Case& c : cases) {
    page_.blocks.clear();
    captured_.blocks.clear();
    AddSpan(NewCaptureLine(), U"Hello", 100, 100);
    AddSpan(NewCaptureLine(), c.again, 100 + c.shift, 100);
    Build();
    // The first word is the original "Hello"; the second, if any, is what is left of the repeat.
    size_t words = 0;
    std::u16string remains;
    for (const auto& line : LinesOf(page_)) {
      for (const auto& text : line) {
        ++words;
        if (words == 2) remains = text;
      }
    }
    EXPECT_EQ(remains, c.left) << c.what;
  }
}

TEST_F(WordBuildingTest, VerticalTextBecomesAFloatingItemThatLaterWordsJoin) {
  // Text turned a quarter: the matrix maps x onto -y (up the page) or +y.
  struct Case {
    // The builder gets (0, -c, c, 0): c = 10 gives (0, -10, 10, 0), which RotationAngleOfMatrix
    // reads as 90, and c = -10 reads as 270.
    float c;          // text matrix element c (d is 0)
    float step;       // y of each next character
    int32_t rotation;
  };
  const Case cases[] = {{10, -5, 90}, {-10, 5, 270}};
  for (const Case& k : cases) {
    page_.blocks.clear();
    page_.floating_items.clear();
    captured_.blocks.clear();
    TextCaptureStyle* style = Style(10);
    style->text_matrix = fz_make_matrix(0, -k.c / 10 * 10, k.c, 0, 0, 0);
    TextCaptureLine& line = NewCaptureLine();
    TextCaptureSpan& up = AddSpan(line, U"up", 100, 400, 5, 10, style);
    for (size_t i = 0; i < up.chars.size(); ++i) {
      // The characters stack along y by `step`: with -5 the second sits at 395..400, above the
      // first at 400..405.
      up.chars[i].bbox = {100, 400 + k.step * i, 110, 405 + k.step * i};
    }
    up.bbox = fz_union_rect(up.chars[0].bbox, up.chars[1].bbox);
    // On the same capture line as the turned span, so it goes into the floating group rather than
    // into a block.
    AddSpan(line, U"flat", 120, 400);  // upright, same capture line: joins the group
    Build();
    EXPECT_TRUE(page_.blocks.empty());
    ASSERT_EQ(page_.floating_items.size(), 1u);
    const CFloatingItem& item = *page_.floating_items[0];
    EXPECT_EQ(item.rotation, k.rotation);
    const auto& group = static_cast<const CTextLine&>(*item.element);
    EXPECT_EQ(group.words.size(), 2u);
    // The item's rect is its group's, and the words keep size 10 from their style.
    EXPECT_EQ(item.rect, group.Rect());
    EXPECT_EQ(static_cast<const CTextWord&>(*group.words.front()).font.size, 10);
  }
}

TEST_F(WordBuildingTest, WordsWithoutHeightAreMeasured) {
  // A height of 0 sends the word to the measurer.
  AddSpan(NewCaptureLine(), U"ab", 100, 100, 5, 0);
  Build();
  const CTextWord& word = WordAt(0);
  EXPECT_FLOAT_EQ(word.char_boxes[1].width, 2.5f);  // a quarter of size 10
  EXPECT_FLOAT_EQ(word.char_boxes[1].height, 12);
  EXPECT_FLOAT_EQ(word.height, 12);
  // The second box starts at 105 and is measured 2.5 wide; the first box keeps its own 5.
  EXPECT_FLOAT_EQ(word.width, 7.5f);  // from 100 to the second box's end at 107.5
}

TEST_F(WordBuildingTest, RemovedEastAsianWordsLeaveNoRunBehind) {
  CFontMapper mapper;
  TextCaptureLine& line = NewCaptureLine();
  AddSpan(line, U"\u4E2D\u6587", 100, 100);
  // The repeat is removed as a duplicate. With a mapper the test also checks that the mapper keeps
  // a run only for the word that survives.
  AddSpan(NewCaptureLine(), U"\u4E2D\u6587", 100, 100);  // drawn again on the same spot
  Build(&mapper);
  EXPECT_EQ(page_.blocks.size(), 1u);
  ASSERT_EQ(mapper.RunCoverage().size(), 1u);
  EXPECT_EQ(mapper.RunCoverage()[0]->run, &WordAt(0));
}

// --- Pieces ---

TEST(WordBuildingPieces, RemovingACharacterKeepsTextAndBoxesInStep) {
  CTextWord word;
  word.text = u"a\U0001D400b";
  // Four boxes for three characters: the surrogate pair at index 1 has two, both at 1..2.
  word.char_boxes = {{0, 0, 1, 1}, {1, 0, 2, 1}, {1, 0, 2, 1}, {3, 0, 1, 1}};
  // Index 1 names the pair, and both its code units and both its boxes go together.
  RemoveWordChar(word, 1);  // the pair goes whole
  EXPECT_EQ(word.text, u"ab");
  ASSERT_EQ(word.char_boxes.size(), 2u);
  EXPECT_EQ(word.char_boxes[1].x, 3);
  // Two more removals empty the word, with text and boxes still the same length.
  RemoveWordChar(word, 0);
  RemoveWordChar(word, 0);
  EXPECT_TRUE(word.text.empty());
  EXPECT_TRUE(word.char_boxes.empty());
}

TEST(WordBuildingPieces, RepeatsAreFoundByTheirBoxesWhateverTheWordRectangleSays) {
  // A line of words far apart, then one overlapping the repeat: the test of
  // whole words must rule out only pairs whose boxes cannot meet.
  auto word_at = [](std::u16string text, float x, FloatRect rect) {
    auto word = std::make_unique<CTextWord>();
    for (size_t k = 0; k < text.size(); ++k) word->char_boxes.push_back({x + 5.0f * k, 100, 5, 10});
    word->text = std::move(text);
    word->SetRect(rect);
    return word;
  };
  struct Case {
    const char* what;
    FloatRect other_rect;   // the rectangle the earlier word carries
    float repeat_x;
    std::u16string left;
  };
  // The earlier "abc" covers 200..215. A repeat at 200 falls on it, even when that word's rect
  // says it is elsewhere. At 216 it only follows it, and at 202.5 it is shifted by half a
  // character; in both cases it stays whole.
  const Case cases[] = {
      {"same place", {200, 100, 15, 10}, 200, u""},
      {"rectangle left stale elsewhere", {0, 500, 1, 1}, 200, u""},
      {"next to it", {200, 100, 15, 10}, 216, u"abc"},
      {"half a character on", {200, 100, 15, 10}, 202.5f, u"abc"},
  };
  for (const Case& c : cases) {
    CTextLine line(TEXT_ITEM_LINE);
    // Twenty "xyz" words from -300 to 80 that cannot meet the repeat at 200 or later.
    for (int k = 0; k < 20; ++k) {
      line.words.push_back(word_at(u"xyz", 20.0f * k - 300, {20.0f * k - 300, 100, 15, 10}));
    }
    line.words.push_back(word_at(u"abc", 200, c.other_rect));
    auto repeat = word_at(u"abc", c.repeat_x, {c.repeat_x, 100, 15, 10});
    // The call returns true exactly when the repeat lost all its characters in these cases.
    EXPECT_EQ(RemoveCharsDuplicatedInLine(*repeat, line), c.left.empty()) << c.what;
    EXPECT_EQ(repeat->text, c.left) << c.what;
  }
}

TEST(WordBuildingPieces, RotationOfATextMatrix) {
  struct Case {
    float a, b, c, d;
    int angle;
  };
  const Case cases[] = {
      {1, 0, 0, 1, 0},  {0, 1, -1, 0, 270}, {0, -1, 1, 0, 90}, {-1, 0, 0, -1, 180},
      {0, 0, 0, 0, 0},  // degenerate
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RotationAngleOfMatrix(c.a, c.b, c.c, c.d), c.angle) << c.a << c.b << c.c << c.d;
  }
}

// A font from a file, or from bytes when no file is named; null on failure.
fz_font* LoadFont(fz_context* ctx, const char* file, std::string_view bytes) {
  fz_font* font = nullptr;
  // fz_var keeps `font` valid across the longjmp that fz_catch is reached by.
  fz_var(font);
  fz_try(ctx) {
    if (file == nullptr) {
      // Loaded from memory under the name "Program"; the bytes must outlive the font's use here,
      // and the Type 1 data is held by the test for its whole run.
      font = fz_new_font_from_memory(ctx, "Program",
                                     reinterpret_cast<const unsigned char*>(bytes.data()),
                                     static_cast<int>(bytes.size()), 0, 0);
    } else {
      font = fz_new_font_from_file(ctx, nullptr, file, 0, 0);
    }
  }
  // Any library error ends in null, which the caller asserts against.
  fz_catch(ctx) { font = nullptr; }
  return font;
}

TEST(WordBuildingPieces, WhatAFontProgramSaysOfItsKind) {
  fz_context* ctx = fz_new_context(nullptr, nullptr, FZ_STORE_DEFAULT);
  ASSERT_NE(ctx, nullptr);
  // Kept alive for the whole loop, since the font made from its bytes is used inside it.
  const Type1Font type1 = MakeType1Font();
  struct Case {
    const char* what;
    std::string file;  // empty: the Type 1 program
    FontKind kind;
  };
  // Absolute paths, so these cases need those font files installed.
  const Case cases[] = {
      {"fixed-width program", "/usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf",
       FontKind::kFixedPitch},
      {"serif family class", "/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf",
       FontKind::kSerif},
      {"sans-serif family class", LiberationSansPath().string(), FontKind::kSansSerif},
      // No family class, but PANOSE digits (the library calls it serif).
      {"sans-serif PANOSE", DejaVuSansPath().string(), FontKind::kSansSerif},
      {"Type 1 program", "", FontKind::kUnknown},
  };
  for (const Case& c : cases) {
    fz_font* font = c.file.empty() ? LoadFont(ctx, nullptr, type1.data)
                                   : LoadFont(ctx, c.file.c_str(), {});
    ASSERT_NE(font, nullptr) << c.what;
    EXPECT_EQ(FontProgramKind(ctx, font), c.kind) << c.what;
    fz_drop_font(ctx, font);
  }
  // A null font is of unknown kind.
  EXPECT_EQ(FontProgramKind(ctx, nullptr), FontKind::kUnknown);
  fz_drop_context(ctx);
}

TEST(WordBuildingPieces, BaseFontBytesAsText) {
  struct Case {
    std::string bytes;
    std::u16string text;
  };
  // UTF-8 is tried first, then GBK, then Latin-1, as the expectations show. The last name is 7 +
  // 10 + 14 = 31 bytes, ending in two bytes of a three-byte character; that incomplete tail is
  // dropped.
  const Case cases[] = {
      {"ABCDEF+Helvetica-Bold", u"ABCDEF+Helvetica-Bold"},
      {"\xE5\xAE\x8B\xE4\xBD\x93", u"宋体"},          // UTF-8
      {"\xCB\xCE\xCC\xE5", u"宋体"},                  // GBK
      {"Caf\xE9-Bold", u"Caf\u00E9-Bold"},            // Latin-1
      // Cut by the library after 31 bytes, in the middle of a character.
      {"ABCDEF+" + std::string(10, 'x') + "\xE5\xAE\x8B\xE4\xBD\x93\xE5\xAE\x8B\xE4\xBD\x93\xE5\xAE",
       u"ABCDEF+xxxxxxxxxx宋体宋体"},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeBaseFontName(c.bytes), c.text) << c.bytes;
}

// --- Real pages through the recorder and the text capture ---

class WordBuildingPdfTest : public ::testing::Test {
 protected:
  // Records page 1 of `file`, captures its text and builds its words.
  void Capture(const std::filesystem::path& file) {
    // Held in a member so the document and its pages outlive the capture, and LibraryWords can
    // open the same page later.
    pdf_ = std::make_unique<LoadedPdf>(file);
    fz_context* ctx = pdf_->ctx();
    fz_page* page = pdf_->Page(0);
    const fz_rect bounds = fz_bound_page(ctx, page);
    page_.width = bounds.x1 - bounds.x0;
    page_.height = bounds.y1 - bounds.y0;
    list_ = std::make_unique<DisplayList>(ctx);
    PathIdCounter ids;
    std::string error;
    // Record first: the recorder fills `ids`, which the capture context is then built from.
    ASSERT_TRUE(RecordPage(ctx, page, *list_, ids, &error)) << error;
    context_ = std::make_unique<CaptureContext>(lists_, ids);
    sheet_ = std::make_unique<TextCaptureSheet>(ctx);
    // Bounded by the real page, so the page-edge rules measure against this document's page.
    captured_ = std::make_unique<TextCapturePage>(bounds);
    ASSERT_TRUE(CaptureText(ctx, *list_, *context_, *sheet_, *captured_, true, &error)) << error;
    WordBuildingInput input;
    // Unlike Build, this passes the context, since real fonts are involved.
    input.ctx = ctx;
    input.captured = captured_.get();
    input.lists = &lists_;
    input.measure = FakeMeasure;
    BuildWords(input, page_);
  }

  // Flattens the first line of each block in block order, the same walk as LinesOf.
  std::vector<const CTextWord*> Words() const {
    std::vector<const CTextWord*> words;
    for (const auto& block : page_.blocks) {
      const auto& column = *static_cast<const CTextLine&>(*block).children.front();
      const auto& line = *static_cast<const CTextLine&>(column).children.front();
      for (const auto& w : static_cast<const CTextLine&>(line).words) {
        words.push_back(static_cast<const CTextWord*>(w.get()));
      }
    }
    return words;
  }

  TempDir dir_;
  // Members are destroyed in reverse order, so the display list, capture sheet and pages go before
  // the document and its context.
  std::unique_ptr<LoadedPdf> pdf_;
  std::unique_ptr<DisplayList> list_;
  CaptureState lists_;
  std::unique_ptr<CaptureContext> context_;
  std::unique_ptr<TextCaptureSheet> sheet_;
  std::unique_ptr<TextCapturePage> captured_;
  CTextPage page_;
};

TEST_F(WordBuildingPdfTest, FontsSizesColoursAndStyles) {
  PdfBuilder b;
  // "Plain words" gives two words. The render mode 3 ("Hidden") text draws nothing and is absent
  // from the expected list. The soft hyphen in "co-op" arrives as the UTF-8 bytes C2 AD.
  b.AddPage(400, 300)
      .Text(20, 250, "Helvetica", 12, "Plain words")
      .Text(20, 200, "Times-Bold", 14, "Heavy", {.fill = Rgb{1, 0, 0}})
      .Text(20, 150, "Helvetica-Oblique", 10.3, "Slanted", {.fill = Rgb{0, 0, 1}})
      .Text(20, 100, "Helvetica", 11, "Outlined", {.render_mode = 2})
      .Text(20, 50, "Helvetica", 11, "Hidden", {.render_mode = 3})
      .Text(200, 50, "Helvetica", 11, "co\xC2\xAD" "op");
  b.Save(dir_ / "styles.pdf");
  Capture(dir_ / "styles.pdf");

  struct Expected {
    std::u16string text;
    std::u16string font;
    float size;
    bool bold, italic;
    double red, blue;
  };
  const Expected expected[] = {
      {u"Plain", u"Helvetica", 12, false, false, 0, 0},
      {u"words", u"Helvetica", 12, false, false, 0, 0},
      {u"Heavy", u"Times-Bold", 14, true, false, 1, 0},
      {u"Slanted", u"Helvetica-Oblique", 10.5f, false, true, 0, 1},
      {u"Outlined", u"Helvetica", 11, true, false, 0, 0},  // fill then stroke: once, bold
      {u"co-op", u"Helvetica", 11, false, false, 0, 0},
  };
  const auto words = Words();
  ASSERT_EQ(words.size(), std::size(expected));
  for (size_t i = 0; i < words.size(); ++i) {
    const CTextWord& w = *words[i];
    EXPECT_EQ(w.text, expected[i].text) << i;
    EXPECT_EQ(w.font.family, expected[i].font) << i;
    EXPECT_EQ(w.font.size, expected[i].size) << i;
    EXPECT_EQ(w.font.bold != 0, expected[i].bold) << i;
    EXPECT_EQ(w.font.italic != 0, expected[i].italic) << i;
    // A tolerance of 2.55 is one percent of the 0..255 range.
    EXPECT_NEAR(w.colour.red, 255 * expected[i].red, 2.55) << i;
    EXPECT_NEAR(w.colour.blue, 255 * expected[i].blue, 2.55) << i;
    // One box per UTF-16 code unit.
    EXPECT_EQ(w.text.size(), w.char_boxes.size()) << i;
  }
}

TEST_F(WordBuildingPdfTest, TheSameTextDrawnTwiceIsOneWord) {
  PdfBuilder b;
  b.AddPage(400, 300)
      .Text(20, 250, "Helvetica", 12, "Twice")
      .Text(20, 250, "Helvetica", 12, "Twice");
  b.Save(dir_ / "twice.pdf");
  Capture(dir_ / "twice.pdf");
  const auto words = Words();
  ASSERT_EQ(words.size(), 1u);
  EXPECT_EQ(words[0]->text, u"Twice");
}

TEST_F(WordBuildingPdfTest, TurnedTextIsSetApart) {
  PdfBuilder b;
  b.AddPage(400, 300)
      .Text(100, 50, "Helvetica", 12, "Upwards", {.angle = 90})
      .Text(300, 250, "Helvetica", 12, "Downwards", {.angle = -90})
      .Text(150, 150, "Helvetica", 12, "Level");
  b.Save(dir_ / "turned.pdf");
  Capture(dir_ / "turned.pdf");
  // The two turned lines become two floating items, 90 for up the page and 270 for -90; only
  // "Level" stays in the blocks.
  ASSERT_EQ(page_.floating_items.size(), 2u);
  std::multiset<int32_t> rotations;
  for (const auto& item : page_.floating_items) rotations.insert(item->rotation);
  EXPECT_EQ(rotations, (std::multiset<int32_t>{90, 270}));
  const auto words = Words();
  ASSERT_EQ(words.size(), 1u);
  EXPECT_EQ(words[0]->text, u"Level");
}

// The words of MuPDF's own extraction of the page, split at blanks.
std::multiset<std::u16string> LibraryWords(fz_context* ctx, fz_page* page) {
  std::multiset<std::u16string> words;
  fz_stext_page* stext = nullptr;
  // Needed because `stext` is assigned inside fz_try.
  fz_var(stext);
  fz_try(ctx) { stext = fz_new_stext_page_from_page(ctx, page, nullptr); }
  // A failed extraction yields no words, which then fails the comparison.
  fz_catch(ctx) { return words; }
  std::u16string word;
  auto flush = [&] {
    if (!word.empty()) words.insert(word);
    word.clear();
  };
  for (fz_stext_block* b = stext->first_block; b != nullptr; b = b->next) {
    // Image blocks carry no characters.
    if (b->type != FZ_STEXT_BLOCK_TEXT) continue;
    for (fz_stext_line* l = b->u.t.first_line; l != nullptr; l = l->next) {
      for (fz_stext_char* c = l->first_char; c != nullptr; c = c->next) {
        // Only a space splits words, and the end of each line flushes the last one, so words never
        // run across lines.
        if (c->c == ' ') {
          flush();
        } else {
          word.push_back(static_cast<char16_t>(c->c));
        }
      }
      flush();
    }
  }
  fz_drop_stext_page(ctx, stext);
  return words;
}

TEST_F(WordBuildingPdfTest, WordsAgreeWithTheLibrarysOwnExtraction) {
  // Two columns in three fonts, a table of cells, a heading and a link.
  PdfBuilder b;
  PdfPage& page = b.AddPage(595, 842);
  page.Text(72, 790, "Helvetica-Bold", 18, "Quarterly report");
  const char* left[] = {"The first column holds", "plain text set in Times", "over several lines."};
  const char* right[] = {"A second column, in", "Courier, runs beside", "the first one."};
  for (int i = 0; i < 3; ++i) {
    page.Text(72, 740 - 14 * i, "Times-Roman", 11, left[i]);
    page.Text(320, 740 - 14 * i, "Courier", 10, right[i]);
  }
  // Each cell is boxed by the rectangle drawn just below and holds one word.
  const char* cells[3][3] = {{"Item", "Count", "Price"}, {"Apples", "12", "3.50"},
                             {"Pears", "7", "4.25"}};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      // The cell borders are paths; they must not break up or hide the words.
      page.Rect(72 + 120 * col, 560 - 20 * row, 120, 20);
      page.Text(78 + 120 * col, 566 - 20 * row, "Helvetica", 10, cells[row][col]);
    }
  }
  page.Text(72, 480, "Helvetica", 10, "Visit example.com today");
  // The link adds an annotation only and no text.
  page.Link({110, 476, 170, 490}, "https://example.com/");
  b.Save(dir_ / "report.pdf");
  Capture(dir_ / "report.pdf");

  std::multiset<std::u16string> ours;
  for (const CTextWord* word : Words()) ours.insert(word->text);
  EXPECT_EQ(ours, LibraryWords(pdf_->ctx(), pdf_->Page(0)));
  // 2 heading words, 12 in the left column, 10 in the right, 9 cells and 3 in the link line make
  // 36.
  EXPECT_EQ(ours.size(), 36u);
}

}  // namespace
}  // namespace rezirezu::test
