// Table detection on synthetic pages that are heavy in drawing: thousands
// of rule lines, or tens of thousands of tiny filled squares (dotted
// borders). Prints the time each page takes through detection, cell
// filling and clean-up, and the peak memory of the run.
//
//   detect_bench [repetitions]
//
// The budget for each page is 2 seconds; a page over it is reported and
// makes the program exit with 1.
#include <sys/resource.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/capture_state.h"
#include "model/marked_area.h"
#include "model/path_records.h"
#include "model/rect_helpers.h"
#include "model/text_line.h"
#include "model/text_page.h"
#include "model/text_word.h"
#include "tables/cell_filling_cleanup.h"
#include "tables/table_detection.h"

using namespace rezirezu::tables;

namespace {

using namespace nsPDFData;

// Any single mode on any page above this makes the exit status 1.
constexpr double kBudgetMs = 2000.0;

// Owns one synthetic page; rectangles holds non-owning pointers to the filled squares, which stay
// valid while the page lives because path_objects owns them through unique_ptr. next_source steps
// by 3 per word, giving each word a distinct source line.
struct BenchPage {
  std::unique_ptr<CTextPage> page = std::make_unique<CTextPage>();
  std::vector<CPathObject*> rectangles;
  int32_t next_id = 1;
  int32_t next_source = 0;

  BenchPage(float width, float height) {
    page->SetRect({0, 0, width, height});
    // Every string measures half the font size per character wide and 1.2 times the size high,
    // e.g. "cell" at 10 pt is 20 by 12, and measuring never fails.
    page->measure = [](const std::u16string& text, const std::u16string&, float size, bool, bool,
                       float* w, float* h) {
      *w = 0.5f * size * static_cast<float>(text.size());
      *h = 1.2f * size;
      return true;
    };
  }

  // One straight segment whose control points sit at its start; unfilled with a transparent fill
  // and an opaque 0.5-pt stroke. Bounds are normalised, so a rule may be given in either
  // direction; a horizontal rule has zero height.
  void Rule(float x0, float y0, float x1, float y1) {
    auto path = std::make_unique<CPathObject>();
    path->filled = false;
    path->fill_colour.alpha = 0;
    path->path_id = next_id++;
    auto s = std::make_unique<CPathSegment>();
    s->start_x = s->control1_x = s->control2_x = x0;
    s->start_y = s->control1_y = s->control2_y = y0;
    s->end_x = x1;
    s->end_y = y1;
    s->line_width = 0.5f;
    s->stroke_colour.alpha = 255;
    s->bounds = {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
    path->bounds = s->bounds;
    path->segments.push_back(std::move(s));
    page->path_objects.push_back(std::move(path));
  }

  // A filled path with bounds but no segments; grey goes into all three channels, and the square
  // is also listed in rectangles, the list DetectPageTables receives.
  void Square(float x, float y, float side, double grey) {
    auto path = std::make_unique<CPathObject>();
    path->filled = true;
    path->fill_colour.alpha = 255;
    path->fill_colour.red = path->fill_colour.green = path->fill_colour.blue = grey;
    path->path_id = next_id++;
    path->bounds = {x, y, side, side};
    page->path_objects.push_back(std::move(path));
    rectangles.push_back(page->path_objects.back().get());
  }

  void Text(const std::u16string& text, float x, float y) {
    auto word = std::make_unique<CTextWord>();
    word->text = text;
    // Width is 5 pt per character and height 10, the same as the font size.
    word->SetRect({x, y, 5.0f * static_cast<float>(text.size()), 10});
    word->font.size = 10;
    word->source_line_id = next_source += 3;
    auto line = std::make_unique<CTextLine>(TEXT_ITEM_LINE);
    // Each word gets its own line, column and block; bounds are computed from the inside out so
    // each parent covers its child.
    line->words.push_back(ElementPtr(std::move(word)));
    ComputeElementBounds(line.get());
    auto column = std::make_unique<CTextLine>(TEXT_ITEM_COLUMN);
    column->children.push_back(ElementPtr(std::move(line)));
    ComputeElementBounds(column.get());
    auto block = std::make_unique<CTextLine>(TEXT_ITEM_BLOCK);
    block->children.push_back(ElementPtr(std::move(column)));
    ComputeElementBounds(block.get());
    page->blocks.push_back(ElementPtr(std::move(block)));
  }
};

// A ruled table of rows x columns cells of the given size at (x, y), with a
// word in every cell.
void RuledTable(BenchPage& b, float x, float y, int rows, int columns, float w, float h) {
  // rows + 1 horizontal and columns + 1 vertical rules, e.g. 25 + 25 for 24 by 24, with a word 2
  // pt right and 3 pt above each cell corner.
  for (int r = 0; r <= rows; ++r) b.Rule(x, y + r * h, x + columns * w, y + r * h);
  for (int c = 0; c <= columns; ++c) b.Rule(x + c * w, y, x + c * w, y + rows * h);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) b.Text(u"cell", x + c * w + 2, y + r * h + 3);
  }
}

// 5,000 rules as 100 tables of 24 x 24 cells (25 + 25 rules each).
BenchPage ManyTables() {
  BenchPage b(4000, 4000);
  for (int i = 0; i < 100; ++i) {
    // A 10 by 10 arrangement at a 390-pt pitch; each table is 360 pt wide, leaving 30-pt gaps.
    RuledTable(b, 50 + (i % 10) * 390.0f, 50 + (i / 10) * 390.0f, 24, 24, 15, 15);
  }
  return b;
}

// 5,000 rules as one dense ruled sheet (2,500 each way) with text in a
// corner: far too many grid positions to be a table.
BenchPage OneDenseSheet() {
  BenchPage b(20000, 20000);
  for (int i = 0; i < 2500; ++i) b.Rule(10, 10 + i * 7.5f, 18760, 10 + i * 7.5f);
  for (int i = 0; i < 2500; ++i) b.Rule(10 + i * 7.5f, 10, 10 + i * 7.5f, 18760);
  for (int i = 0; i < 50; ++i) b.Text(u"x", 12 + i * 7.5f, 11);
  return b;
}

// 5,000 unconnected short strokes (a hatching) with text between them.
BenchPage Hatching() {
  BenchPage b(3000, 3000);
  for (int i = 0; i < 5000; ++i) {
    const float x = 20 + (i % 100) * 29.0f;
    const float y = 20 + (i / 100) * 50.0f;
    // Odd strokes are horizontal, even ones diagonal; 20-pt strokes on a 29-pt pitch and rows 50
    // pt apart keep them from touching.
    b.Rule(x, y, x + 20, y + ((i & 1) ? 0 : 20));
  }
  for (int i = 0; i < 500; ++i) b.Text(u"text", 25 + (i % 50) * 55.0f, 30 + (i / 50) * 250.0f);
  return b;
}

// A ruled table of 40 x 20 shaded cells whose row borders also carry
// dots: 20,000 tiny filled squares, every one a candidate for cell shading.
BenchPage DottedBorders() {
  BenchPage b(3000, 3000);
  constexpr int kRows = 40;
  constexpr int kColumns = 20;
  constexpr float kWidth = 60;
  constexpr float kHeight = 20;
  for (int c = 0; c <= kColumns; ++c) b.Rule(50 + c * kWidth, 50, 50 + c * kWidth, 50 + kRows * kHeight);
  for (int r = 0; r <= kRows; ++r) b.Rule(50, 50 + r * kHeight, 50 + kColumns * kWidth, 50 + r * kHeight);
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      // Fill alternates between 220 and 255 in a checkerboard by the parity of row plus column.
      b.Square(50 + c * kWidth, 50 + r * kHeight, kWidth, (r + c) % 2 ? 220 : 255);
      b.Text(u"cell", 52 + c * kWidth, 53 + r * kHeight);
    }
  }
  int squares = 0;
  // 480 dots at 2.5 pt span the 1200-pt table width; r % kRows wraps, so after border 39 the dots
  // go onto borders 0, 1 and 2 again until 20,000 are placed.
  for (int r = 1; squares < 20000; ++r) {
    for (int k = 0; k < 480 && squares < 20000; ++k, ++squares) {
      b.Square(50 + k * 2.5f, 50 + (r % kRows) * kHeight, 1, 0);
    }
  }
  return b;
}

struct Result {
  double ms = 0;
  size_t tables = 0;
  size_t paths_after = 0;
};

// The page is built before the clock starts, so only detection and rule clean-up are timed;
// paths_after counts what clean-up left.
Result RunConversion(const std::function<BenchPage()>& make, bool data_structure) {
  BenchPage b = make();
  TableAreaList owned;
  CaptureState state;
  const auto start = std::chrono::steady_clock::now();
  DetectPageTables(*b.page, b.rectangles, data_structure, false, owned);
  RemoveUsedRuleLines(*b.page, state);
  const auto end = std::chrono::steady_clock::now();
  Result result;
  result.ms = std::chrono::duration<double, std::milli>(end - start).count();
  result.tables = owned.size();
  result.paths_after = b.page->path_objects.size();
  return result;
}

Result RunPreview(const std::function<BenchPage()>& make) {
  BenchPage b = make();
  TableAreaList owned;
  const auto start = std::chrono::steady_clock::now();
  FindTableAreas(*b.page, owned);
  const auto end = std::chrono::steady_clock::now();
  Result result;
  result.ms = std::chrono::duration<double, std::milli>(end - start).count();
  result.tables = owned.size();
  result.paths_after = b.page->path_objects.size();
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  // At least one repetition, also when the argument is not a number.
  const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
  struct Page {
    const char* name;
    std::function<BenchPage()> make;
  };
  const std::vector<Page> pages = {
      {"100 ruled tables (5,000 rules)", ManyTables},
      {"one dense ruled sheet (5,000 rules)", OneDenseSheet},
      {"hatching (5,000 strokes)", Hatching},
      {"shaded table with dotted rows (20,000 squares)", DottedBorders},
  };
  bool over_budget = false;
  for (const Page& page : pages) {
    for (int i = 0; i < repetitions; ++i) {
      struct Mode {
        const char* name;
        std::function<Result()> run;
      };
      // Each mode calls make itself, so every mode works on a fresh page untouched by the others.
      const std::vector<Mode> modes = {
          {"borders", [&] { return RunConversion(page.make, false); }},
          {"data structure", [&] { return RunConversion(page.make, true); }},
          {"preview", [&] { return RunPreview(page.make); }},
      };
      for (const Mode& mode : modes) {
        const Result r = mode.run();
        const bool over = r.ms > kBudgetMs;
        over_budget = over_budget || over;
        std::printf("%-48s %-15s %9.1f ms  %4zu tables  %6zu paths left%s\n", page.name, mode.name,
                    r.ms, r.tables, r.paths_after, over ? "  OVER BUDGET" : "");
      }
    }
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // On Linux ru_maxrss is in KiB, hence the division by 1024; it is the peak over every page and
  // mode of the run.
  std::printf("peak memory: %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
  return over_budget ? 1 : 0;
}
