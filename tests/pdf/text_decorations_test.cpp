// Underlines, strike-throughs and highlights from thin paths under, through
// and behind words of a hand-built page.
#include "pdf/text_decorations.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <mupdf/fitz.h>

#include "fixtures/loaded_pdf.h"
#include "fixtures/pdf_fixtures.h"
#include "fixtures/temp_dir.h"
#include "model/capture_state.h"
#include "model/path_records.h"
#include "model/text_line.h"
#include "model/text_page.h"
#include "model/text_word.h"
#include "pdf/display_list.h"
#include "pdf/display_list_context.h"
#include "pdf/display_list_recorder.h"
#include "pdf/draw_capture_page.h"

using namespace rezirezu::pdf;

namespace nsPDFData {
namespace {

// Colour channels on the 0 to 255 scale that the path records use; the default {} is black, which
// is what AddStroke uses when no colour is given.
struct Rgb {
  double r, g, b;
};

// A page whose every line is alone in its column and block, as word building
// leaves it.
class DecorationPage {
 public:
  // A 612 by 792 point page, the same rectangle the captured-paths test passes to
  // CapturePageGraphics.
  DecorationPage() { page.SetRect({0, 0, 612, 792}); }

  // A line of one word per rectangle.
  std::vector<CTextWord*> AddLine(std::vector<FloatRect> word_rects) {
    // Each line is wrapped in a column and then a block of the same bounds, so every line is alone
    // in its column and block.
    auto line = std::make_unique<CTextLine>(TEXT_ITEM_LINE);
    std::vector<CTextWord*> words;
    // Bounds start from the first rectangle, so a call needs at least one; y and height stay those
    // of the first word.
    FloatRect bounds = word_rects.front();
    for (const FloatRect& r : word_rects) {
      auto word = std::make_unique<CTextWord>();
      word->SetRect(r);
      word->text = u"word";
      words.push_back(word.get());
      line->words.push_back(std::move(word));
      // Words are given left to right, so the last one sets the right edge: words at x 100 and
      // 220, each 50 wide, give bounds x 100, width 170.
      bounds.width = r.x + r.width - bounds.x;
    }
    line->SetRect(bounds);
    auto column = std::make_unique<CTextLine>(TEXT_ITEM_COLUMN);
    column->SetRect(bounds);
    column->children.push_back(std::move(line));
    auto block = std::make_unique<CTextLine>(TEXT_ITEM_BLOCK);
    block->SetRect(bounds);
    block->children.push_back(std::move(column));
    page.blocks.push_back(std::move(block));
    return words;
  }

  // A stroked straight line as capture makes it.
  CPathObject* AddStroke(float x0, float y0, float x1, float y1, float width, Rgb colour = {},
                         int32_t dash = 0) {
    // The start and both control points sit at (x0, y0), so the cubic segment is a straight line
    // to (x1, y1).
    auto s = std::make_unique<CPathSegment>();
    s->start_x = s->control1_x = s->control2_x = x0;
    s->start_y = s->control1_y = s->control2_y = y0;
    s->end_x = x1;
    s->end_y = y1;
    s->line_width = width;
    s->stroked = 1;
    s->stroke_colour = {colour.r, colour.g, colour.b, 255};
    // The cases pass 2 here for a dashed stroke and 0 for a solid one.
    s->capture_tag = dash;
    // The segment box adds the full width to both sizes: a 0.5-point stroke from (100, 111) to
    // (145, 111) gives {100, 111, 45.5, 0.5}.
    s->bounds = {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0) + width,
                 std::abs(y1 - y0) + width};
    auto p = std::make_unique<CPathObject>();
    // The path is stroke-only, with no fill and a fully transparent fill colour.
    p->filled = 0;
    p->fill_colour.alpha = 0;
    // The path box moves out by half the width and grows by half: the example above becomes
    // {99.75, 110.75, 45.75, 0.75}.
    p->bounds = {s->bounds.x - width / 2, s->bounds.y - width / 2, s->bounds.width + width / 2,
                 s->bounds.height + width / 2};
    p->segments.push_back(std::move(s));
    page.path_objects.push_back(std::move(p));
    return page.path_objects.back().get();
  }

  // A filled rectangle; its four edges as the fill walk records them.
  CPathObject* AddFilledRect(float x, float y, float w, float h, Rgb colour) {
    auto p = std::make_unique<CPathObject>();
    // The top, right, bottom and left sides, each one point thick and one point longer than the
    // side, so the corners overlap; IsThinRectanglePath compares opposite sides.
    const FloatRect sides[] = {{x, y, w + 1, 1}, {x + w, y, 1, h + 1}, {x, y + h, w + 1, 1},
                               {x, y, 1, h + 1}};
    for (const FloatRect& side : sides) {
      auto s = std::make_unique<CPathSegment>();
      s->stroked = 0;
      s->stroke_colour.alpha = 0;
      s->line_width = 1;
      s->bounds = side;
      p->segments.push_back(std::move(s));
    }
    p->filled = 1;
    p->fill_colour.alpha = 255;
    p->fill_colour.red = colour.r;
    p->fill_colour.green = colour.g;
    p->fill_colour.blue = colour.b;
    // The path box is padded by half a point on the left and top only.
    p->bounds = {x - 0.5f, y - 0.5f, w + 0.5f, h + 0.5f};
    page.path_objects.push_back(std::move(p));
    return page.path_objects.back().get();
  }

  // The two steps run in this order, and in lines-only mode the rectangle list comes back empty,
  // so only lines can decorate.
  void Decorate(bool lines_only = false) {
    std::vector<CPathObject*> underlines, rectangles;
    CollectDecorationPaths(page, underlines, rectangles, lines_only);
    ApplyTextDecorations(rectangles, page, underlines, lines_only);
  }

  CTextPage page;
};

// The word of most cases: 50 x 12 at (100, 100); its baseline near y 110.
const FloatRect kWord{100, 100, 50, 12};

TEST(TextDecorations, LinesUnderAndThroughAWord) {
  struct Case {
    const char* what;
    // Strokes run from x 100 to 145, covering 45 of the word's 50 points.
    std::vector<float> line_ys;  // each a 0.5-point stroke over 90% of the word
    int32_t dash;
    int underline_kind;
    int strike_kind;
  } cases[] = {
      {"a line under the word", {111}, 0, UNDERLINE_SINGLE, 0},
      {"a dashed line under it", {111}, 2, UNDERLINE_DASHED, 0},
      {"two lines under it", {111, 112.5f}, 0, UNDERLINE_DOUBLE, 0},
      {"a line through it", {105}, 0, 0, STRIKE_SINGLE},
      {"two lines through it", {104, 106}, 0, 0, STRIKE_DOUBLE},
      {"a line far below it", {116}, 0, 0, 0},
      {"a line above it", {98}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DecorationPage d;
    CTextWord* word = d.AddLine({kWord})[0];
    std::vector<CPathObject*> paths;
    // y 111 lies just below the baseline, 105 at mid-height, 116 four points below the word's
    // bottom at 112, and 98 above its top at 100.
    for (float y : c.line_ys) paths.push_back(d.AddStroke(100, y, 145, y, 0.5f, {200, 0, 0}, c.dash));
    d.Decorate();
    EXPECT_EQ(word->font.underline, c.underline_kind != 0 ? 1 : 0);
    EXPECT_EQ(word->font.underline_kind, c.underline_kind);
    EXPECT_EQ(word->font.strike_through, c.strike_kind != 0 ? 1 : 0);
    EXPECT_EQ(word->font.strike_through_kind, c.strike_kind);
    const bool decorated = c.underline_kind != 0 || c.strike_kind != 0;
    // Each path that decorated the word is marked; the rest stay unmarked.
    for (CPathObject* p : paths) EXPECT_EQ(p->decoration, decorated ? 1 : 0);
    if (c.underline_kind != 0) {
      EXPECT_DOUBLE_EQ(word->font.underline_colour.red, 200);
      EXPECT_DOUBLE_EQ(word->font.underline_colour.alpha, 255);
    }
  }
}

TEST(TextDecorations, UnderlineDecoratesOnlyTheWordsItCovers) {
  DecorationPage d;
  auto words = d.AddLine({{100, 100, 50, 12}, {160, 100, 50, 12}, {220, 100, 50, 12}});
  // x 160 to 270 spans the second word (160 to 210) and the third (220 to 270) but misses the
  // first (100 to 150).
  d.AddStroke(160, 111, 270, 111, 0.5f);  // the second and third words
  d.Decorate();
  EXPECT_EQ(words[0]->font.underline, 0);
  EXPECT_EQ(words[1]->font.underline, 1);
  EXPECT_EQ(words[2]->font.underline, 1);
}

TEST(TextDecorations, CellBorderUnderTextIsNoUnderline) {
  struct Case {
    const char* what;
    float vertical_x;
    float vertical_top, vertical_bottom;
    bool underlined;
  } cases[] = {
      {"a right border meets its end", 145, 90, 111.5f, false},
      {"a left border meets its start", 100.5f, 90, 111.5f, false},
      {"a border 4 points past its end", 149.6f, 90, 111.5f, true},
      {"a vertical stroke ending 4 points above it", 145, 80, 107, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DecorationPage d;
    CTextWord* word = d.AddLine({kWord})[0];
    d.AddStroke(100, 111, 145, 111, 0.5f);
    // Other strokes elsewhere on the page.
    for (int i = 0; i < 20; ++i) d.AddStroke(300 + 5.0f * i, 400, 300 + 5.0f * i, 450, 0.5f);
    d.AddStroke(c.vertical_x, c.vertical_top, c.vertical_x, c.vertical_bottom, 0.5f);
    // The underline stroke was added first, so it is path_objects[0]; a touching vertical makes it
    // a cell border and no underline.
    EXPECT_EQ(HasTouchingVerticalRule(d.page.path_objects, *d.page.path_objects[0]->segments[0]),
              !c.underlined);
    d.Decorate();
    EXPECT_EQ(word->font.underline, c.underlined ? 1 : 0);
    EXPECT_EQ(d.page.path_objects[0]->decoration, c.underlined ? 1 : 0);
  }
}

TEST(TextDecorations, FilledRectangleBehindAWordHighlightsItUnlessNearWhite) {
  struct Case {
    const char* what;
    Rgb fill;
    bool highlighted;
  } cases[] = {
      {"yellow", {255, 255, 0}, true},
      {"light grey", {240, 240, 240}, false},
      {"a grey just dark enough", {239, 240, 240}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DecorationPage d;
    CTextWord* word = d.AddLine({kWord})[0];
    // The rectangle spans x 98 to 152 and y 99 to 113, enclosing the word by one or two points on
    // every side.
    CPathObject* rect = d.AddFilledRect(98, 99, 54, 14, c.fill);
    d.Decorate();
    EXPECT_EQ(word->highlight, c.highlighted ? 1 : 0);
    EXPECT_EQ(rect->decoration, c.highlighted ? 1 : 0);
    if (c.highlighted) {
      EXPECT_DOUBLE_EQ(word->highlight_colour.red, c.fill.r);
      EXPECT_DOUBLE_EQ(word->highlight_colour.blue, c.fill.b);
      EXPECT_DOUBLE_EQ(word->highlight_colour.alpha, 255);
    }
  }
}

TEST(TextDecorations, RectangleMuchTallerThanTheLineIsNoHighlight) {
  DecorationPage d;
  CTextWord* word = d.AddLine({kWord})[0];
  // Sixty points tall against a 12-point line, five times its height.
  d.AddFilledRect(98, 60, 54, 60, {255, 255, 0});  // a shaded box around the text
  d.Decorate();
  EXPECT_EQ(word->highlight, 0);
}

TEST(TextDecorations, CaptureOnlyPassesSetNoHighlight) {
  DecorationPage d;
  CTextWord* word = d.AddLine({kWord})[0];
  d.AddFilledRect(98, 99, 54, 14, {255, 255, 0});
  d.AddStroke(100, 111, 145, 111, 0.5f);
  std::vector<CPathObject*> underlines, rectangles;
  // Called directly rather than through Decorate so the rectangle list can be checked between the
  // two steps.
  CollectDecorationPaths(d.page, underlines, rectangles, true);
  EXPECT_TRUE(rectangles.empty());
  ApplyTextDecorations(rectangles, d.page, underlines, true);
  EXPECT_EQ(word->highlight, 0);
  EXPECT_EQ(word->font.underline, 1);  // lines still count
}

TEST(TextDecorations, InvisibleAndClippedPathsDecorateNothing) {
  DecorationPage d;
  CTextWord* word = d.AddLine({kWord})[0];
  // AddStroke and AddFilledRect return the new path so its flags can be set in place.
  d.AddStroke(100, 111, 145, 111, 0.5f)->visible = 0;
  d.AddFilledRect(98, 99, 54, 14, {255, 255, 0})->clipped = 1;
  d.Decorate();
  EXPECT_EQ(word->font.underline, 0);
  EXPECT_EQ(word->highlight, 0);
}

TEST(TextDecorations, RectangleOutlinesAreRecognisedWithinTolerance) {
  DecorationPage d;
  EXPECT_TRUE(IsThinRectanglePath(*d.AddFilledRect(10, 10, 100, 20, {})));
  EXPECT_TRUE(IsThinRectanglePath(*d.AddFilledRect(10, 10, 5, 40, {})));  // tall and narrow
  // Too small both ways.
  EXPECT_FALSE(IsThinRectanglePath(*d.AddFilledRect(10, 10, 5, 5, {})));
  // Opposite sides 4 points apart in length.
  CPathObject* skewed = d.AddFilledRect(10, 10, 100, 20, {});
  // segments[2] is the bottom side, now four points shorter than the top.
  skewed->segments[2]->bounds.width -= 4;
  EXPECT_FALSE(IsThinRectanglePath(*skewed));
  // A curved side.
  CPathObject* rounded = d.AddFilledRect(10, 10, 100, 20, {});
  // segments[1] is the right side.
  rounded->segments[1]->curved = 1;
  EXPECT_FALSE(IsThinRectanglePath(*rounded));
}

TEST(TextDecorations, BlocksAreVisitedInVerticalOrder) {
  DecorationPage d;
  // Blocks listed bottom first: the early stop must not hide the upper one.
  CTextWord* lower = d.AddLine({{100, 300, 50, 12}})[0];
  CTextWord* upper = d.AddLine({kWord})[0];
  d.AddStroke(100, 111, 145, 111, 0.5f);
  d.Decorate();
  EXPECT_EQ(upper->font.underline, 1);
  EXPECT_EQ(lower->font.underline, 0);
}

// The paths as the capture device records them from a PDF: a thin stroke
// under the word's place and a yellow rectangle behind it.
TEST(TextDecorations, CapturedPathsDecorateTheWordsTheyMeet) {
  rezirezu::test::TempDir dir;
  rezirezu::test::PdfBuilder b;
  // PDF y grows upward on a 792-point page: the rectangle at 679 with height 14 has its top-down y
  // at 792 − 679 − 14 = 99, and the line at 681 lands at 792 − 681 = 111, matching kWord.
  b.AddPage(612, 792).Raw(
      "1 1 0 rg 98 679 54 14 re f "           // behind (100, 100)-(150, 112) top-down
      "0 0 0 RG 0.5 w 100 681 m 145 681 l S");  // at y 111, under it
  b.Save(dir / "decorated.pdf");
  rezirezu::test::LoadedPdf pdf(dir / "decorated.pdf");
  fz_context* ctx = pdf.ctx();
  rezirezu::pdf::PathIdCounter ids;
  rezirezu::pdf::DisplayList list(ctx);
  // The page is first recorded into a display list, which CapturePageGraphics then replays into
  // the page's path objects.
  ASSERT_TRUE(rezirezu::pdf::RecordPage(ctx, pdf.Page(0), list, ids));

  DecorationPage d;
  CTextWord* word = d.AddLine({kWord})[0];
  CaptureState lists;
  rezirezu::pdf::CaptureContext context(lists, ids);
  ASSERT_TRUE(rezirezu::pdf::CapturePageGraphics(ctx, list, {0, 0, 612, 792}, context, d.page, {}));
  // One fill and one stroke, in drawing order: the rectangle is path_objects[0] and the line
  // path_objects[1].
  ASSERT_EQ(d.page.path_objects.size(), 2u);

  d.Decorate();
  EXPECT_EQ(word->highlight, 1);
  // A full red component comes out of capture as 254, as the text capture test also expects for
  // its red.
  EXPECT_DOUBLE_EQ(word->highlight_colour.red, 254);
  EXPECT_DOUBLE_EQ(word->highlight_colour.blue, 0);
  EXPECT_EQ(word->font.underline, 1);
  EXPECT_EQ(word->font.underline_kind, UNDERLINE_SINGLE);
  EXPECT_EQ(d.page.path_objects[0]->decoration, 1);
  EXPECT_EQ(d.page.path_objects[1]->decoration, 1);
}

}  // namespace
}  // namespace nsPDFData
