// Filling the cells of an accepted table (text, borders, shading) and the
// clean-up of the page's text and drawing afterwards.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "model/capture_state.h"
#include "tables/area_text.h"
#include "tables/cell_filling.h"
#include "tables/cell_filling_cleanup.h"
#include "tables/cell_filling_fill_map.h"
#include "tables/rule_lines.h"
#include "tables/table_detection.h"
#include "tables/table_detection_builder.h"

using namespace rezirezu::tables;

namespace table_test {
namespace {

// A table with one cell per grid position.
std::unique_ptr<CLogicTable> GridTable(const std::vector<float>& xs, const std::vector<float>& ys) {
  // Row and column numbers start at 1: with n bounds there are n-1 rows, and cell r spans bounds
  // r-1 to r. Cells go in row-major order, so xs {100, 200, 300} and ys {100, 160} give cells
  // (1,1) and (1,2), in that order.
  auto table = std::make_unique<CLogicTable>();
  table->column_bounds = xs;
  table->row_bounds = ys;
  // The rectangle runs from the first bound to the last; the two-column case gives {100, 100, 200,
  // 60}.
  table->SetRect({xs.front(), ys.front(), xs.back() - xs.front(), ys.back() - ys.front()});
  for (uint32_t r = 1; r < ys.size(); ++r) {
    for (uint32_t c = 1; c < xs.size(); ++c) {
      auto cell = std::make_unique<CLogicCell>();
      cell->first_row = cell->last_row = r;
      cell->first_column = cell->last_column = c;
      table->cells.push_back(std::move(cell));
    }
  }
  return table;
}

// Fills the table from the page's text inside the area rectangle and takes
// that text off the page, as detection does for an accepted table.
void FillFromPage(TablePage& t, CLogicTable& table, CMarkedArea& area, const FillMap* map = nullptr) {
  ElementList lines;
  // The snapshots must be taken before filling, because the same list is used afterwards to remove
  // the text.
  CollectLinesInArea(lines, t.page(), area.rect);
  FillTableCells(table, lines, area, t.rectangles, map);
  // Removal follows filling and works from the snapshot list, so only text collected for the area
  // leaves the page; the two-column case shows untaken text staying.
  RemoveTableTextFromPage(lines, t.page().blocks);
}

// add puts text on the page, cells holds the expected texts in cell order, and left_on_page holds
// PageText after removal.
struct TextCase {
  const char* name;
  void (*add)(TablePage&);
  std::vector<std::string> cells;  // two cells: x 100..200 and 200..300, y 100..160
  std::string left_on_page;
};

TEST(FillTableCells, CellTextFromTheBlocksInsideEachCell) {
  const std::vector<TextCase> cases = {
      {"a line across the column boundary splits by word centres",
       [](TablePage& t) { t.Text("alpha beta gamma", 150, 110); },  // beta ends at 200
       {"alpha beta", "gamma"},
       ""},
      {"a block of two columns is not taken",
       [](TablePage& t) {
         // A single block holding two columns is not collected, so both cells stay empty and "one
         // two" remains on the page.
         t.Block(Container(TEXT_ITEM_BLOCK, Items(Container(TEXT_ITEM_COLUMN, Items(Line("one", 110, 110, 1))),
                                                  Container(TEXT_ITEM_COLUMN, Items(Line("two", 150, 110, 3))))));
       },
       {"", ""},
       "one two"},
      {"a shadow copy leaves one copy",
       [](TablePage& t) {
         t.Text("total", 110, 110);
         // A second "total" half a point off the first is a shadow; only one copy reaches the
         // cell.
         t.Text("total", 110.5f, 110.5f);
       },
       {"total", ""},
       ""},
      {"of two copies the one whose text lies in the other goes",
       [](TablePage& t) {
         // "bc" (source 10) lies inside "ab cd" once "cd" is moved to x 120, so "bc" is dropped
         // and "ab cd" fills the cell.
         t.Text("bc", 115, 110, 10);  // drawn first
         auto line = Line("ab cd", 110, 110, 20);
         line->words.back()->x = 120;  // "cd" right behind "ab"
         // The line's bounds are recomputed because moving the word changed its extent.
         ComputeElementBounds(line.get());
         t.Block(BlockOf(Items(std::move(line))));
       },
       {"ab cd", ""},
       ""},
      {"two blocks of one visual row become one line",
       [](TablePage& t) {
         // "right" at y 111 is added before "left" at y 110, yet they join into one line ordered
         // by x; "below" at y 140 follows after " / ".
         t.Text("right", 150, 111);
         t.Text("left", 110, 110);
         t.Text("below", 110, 140);
       },
       {"left right / below", ""},
       ""},
      {"a continuation in the content stream joins its line",
       [](TablePage& t) {
         // Source ids 40 and 41 are consecutive, so the second block continues the first line.
         t.Text("first", 110, 110, 40);
         t.Text("second", 140, 110, 41);
       },
       {"first second", ""},
       ""},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    TablePage t;
    c.add(t);
    auto table = GridTable({100, 200, 300}, {100, 160});
    CMarkedArea area;
    area.rect = table->Rect();
    FillFromPage(t, *table, area);
    EXPECT_EQ(CellTexts(*table), c.cells);
    // The left_on_page check shows what the fill took and what it left on the page.
    EXPECT_EQ(PageText(t.page()), c.left_on_page);
  }
}

// bottom_border_thickness is the height of the rule that area.bottom_border points at, here 1.5.
TEST(FillTableCells, BottomBorderThicknessIsTheBottomBorderLinesHeight) {
  TablePage t;
  auto table = GridTable({100, 200}, {100, 160});
  CMarkedArea area;
  area.rect = table->Rect();
  area.horizontal_rules.push_back(NewRuleLine(100, 160, 100, 1.5f));
  // The border pointer targets the rule owned by horizontal_rules, so it stays valid while the
  // area lives.
  area.bottom_border = area.horizontal_rules.back().get();
  FillFromPage(t, *table, area);
  EXPECT_FLOAT_EQ(table->bottom_border_thickness, 1.5f);
}

// A page rule as extraction leaves it: rule rectangle set, pointed to by an
// area's touching list.
CPathSegment& TouchingRule(TablePage& t, CMarkedArea& area, float x0, float y0, float x1, float y1,
                           float width, std::array<double, 3> colour, int32_t dash) {
  CPathSegment& rule = t.Rule(x0, y0, x1, y1, width, colour, dash);
  // The horizontal flag is set before ComputeRuleRect and also picks which touching list gets the
  // rule.
  rule.horizontal = y0 == y1 ? 1 : 0;
  ComputeRuleRect(rule);
  (rule.horizontal ? area.touching_horizontal : area.touching_vertical).push_back(&rule);
  return rule;
}

// The cell spans x 100..200 and y 100..160. The rule at x 250 touches the area but not the cell,
// so it leaves the cell's right edge bare.
TEST(StyleTableCell, EdgesTakeTheLookOfTheRulesOnThem) {
  TablePage t;
  auto table = GridTable({100, 200}, {100, 160});
  CMarkedArea area;
  area.rect = table->Rect();
  TouchingRule(t, area, 100, 100, 100, 160, 1.5f, {255, 0, 0}, 2);  // left: red, dashed
  TouchingRule(t, area, 250, 100, 250, 160, 1, {}, 0);               // beside the cell
  CPathSegment& top = TouchingRule(t, area, 100, 100, 200, 100, 0.5f, {0, 0, 255}, 0);
  // With stroked 0 the top edge takes the rule's width but no colour.
  top.stroked = 0;  // the side of a filled box: no line colour
  CLogicCell& cell = *table->cells.front();
  // Passing no fill map means only edges are styled here.
  StyleTableCell(*table, cell, area, t.rectangles, nullptr);

  EXPECT_EQ(cell.borders.left_style, 2);
  EXPECT_FLOAT_EQ(cell.borders.left_width, 1.5f);
  EXPECT_EQ(cell.borders.left_color.red, 255);
  // A coloured edge comes out opaque (alpha 255).
  EXPECT_EQ(cell.borders.left_color.alpha, 255);
  EXPECT_FLOAT_EQ(cell.borders.top_width, 0.5f);
  EXPECT_EQ(cell.borders.top_color.blue, 0) << "an unstroked edge has no colour";
  EXPECT_EQ(cell.borders.right_width, 0) << "no rule on the right edge";
  EXPECT_EQ(cell.borders.bottom_width, 0);
}

// At y 120, "upper" (100..160, id 5) and "later" (100..140, id 9) are equally wide, and the higher
// rule_path_id wins. At y 155, "upper" and "lower" (150..200) both cover it, and "lower" wins on
// width 2 despite its lower id, so width is checked before drawing order.
TEST(PickRulePieceAtY, TheWiderOrLaterDrawnPieceAtThePositionWins) {
  auto rule = NewRuleLine(100, 100, 1, 100);  // joined over y 100..200
  auto upper = NewRuleLine(100, 100, 1, 60);
  upper->line_width = 1;
  upper->rule_path_id = 5;
  auto lower = NewRuleLine(100, 150, 1, 50);
  lower->line_width = 2;
  lower->rule_path_id = 3;
  auto later = NewRuleLine(100, 100, 1, 40);
  later->line_width = 1;
  later->rule_path_id = 9;
  rule->absorbed_lines = {upper.get(), lower.get(), later.get()};
  EXPECT_EQ(PickRulePieceAtY(*rule, 120), later.get()) << "drawn later";
  EXPECT_EQ(PickRulePieceAtY(*rule, 155), lower.get()) << "wider";
  // Where no absorbed piece covers y, the joined rule itself comes back; a rule with no pieces
  // always returns itself.
  EXPECT_EQ(PickRulePieceAtY(*rule, 250), rule.get()) << "no piece there";
  auto plain = NewRuleLine(100, 100, 1, 100);
  EXPECT_EQ(PickRulePieceAtY(*plain, 250), plain.get());
}

// consumed says whether every fill path ends with decoration 1. An all-zero shading means the cell
// got none.
struct ShadingCase {
  const char* name;
  std::vector<std::pair<FloatRect, std::array<double, 3>>> fills;
  RgbaColor shading;
  bool consumed;
};

TEST(StyleTableCell, ShadingFromAUniformFillUnderTheCell) {
  const FloatRect cell_rect = {100, 100, 100, 60};
  // White is consumed but leaves zero shading. A channel of 249 still shades. Two different fills,
  // or a fill covering 60 of the cell's 100 width, consume nothing. Of two full covers, the later
  // one's colour is used.
  const std::vector<ShadingCase> cases = {
      {"light grey", {{cell_rect, {200, 200, 200}}}, {200, 200, 200, 255}, true},
      {"white consumes without shading", {{cell_rect, {255, 255, 255}}}, {}, true},
      {"near-white channel below 250 shades", {{cell_rect, {255, 249, 255}}}, {255, 249, 255, 255}, true},
      {"two fills", {{{100, 100, 100, 30}, {200, 0, 0}}, {{100, 130, 100, 30}, {0, 200, 0}}}, {}, false},
      {"an unfilled spot", {{{100, 100, 60, 60}, {200, 200, 200}}}, {}, false},
      {"the later fill covers the earlier",
       {{cell_rect, {10, 10, 10}}, {cell_rect, {90, 90, 90}}},
       {90, 90, 90, 255},
       true},
  };
  for (const ShadingCase& c : cases) {
    SCOPED_TRACE(c.name);
    TablePage t;
    for (const auto& [rect, colour] : c.fills) t.Fill(rect.x, rect.y, rect.width, rect.height, colour);
    // The map is built over a 600 by 800 page from all fill paths.
    auto map = BuildFillMap(t.rectangles, 600, 800);
    ASSERT_TRUE(map);
    auto table = GridTable({100, 200}, {100, 160});
    CMarkedArea area;
    area.rect = cell_rect;
    CLogicCell& cell = *table->cells.front();
    StyleTableCell(*table, cell, area, t.rectangles, map.get());
    EXPECT_EQ(cell.shading.red, c.shading.red);
    EXPECT_EQ(cell.shading.green, c.shading.green);
    EXPECT_EQ(cell.shading.blue, c.shading.blue);
    EXPECT_EQ(cell.shading.alpha, c.shading.alpha);
    for (CPathObject* path : t.rectangles) EXPECT_EQ(path->decoration, c.consumed ? 1 : 0);
  }
}

// The reds i % 250 give 250 distinct colours, and the cell's own fill makes 251. Reading back 123,
// 45 shows the colour number is not cut to a byte.
TEST(StyleTableCell, ColourNumbersDoNotWrapPast256Colours) {
  TablePage t;
  // 300 distinct fills off the table, then the cell's own fill.
  for (int i = 0; i < 300; ++i) t.Fill(400, static_cast<float>(i), 1, 1, {static_cast<double>(i % 250), 7, 7});
  t.Fill(100, 100, 100, 60, {123, 45, 67});
  auto map = BuildFillMap(t.rectangles, 600, 800);
  ASSERT_TRUE(map);
  EXPECT_EQ(map->colours.size(), 251u);
  auto table = GridTable({100, 200}, {100, 160});
  CMarkedArea area;
  area.rect = table->Rect();
  StyleTableCell(*table, *table->cells.front(), area, t.rectangles, map.get());
  EXPECT_EQ(table->cells.front()->shading.red, 123);
  EXPECT_EQ(table->cells.front()->shading.green, 45);
}

TEST(StyleTableCell, CellsOffThePageReadNothingOutsideTheMap) {
  // The fill runs from -50 to 350 on a 100 by 100 page, so it paints every map pixel.
  TablePage t(100, 100);
  t.Fill(-50, -50, 400, 400, {100, 100, 100});  // paints the whole map
  auto map = BuildFillMap(t.rectangles, 100, 100);
  ASSERT_TRUE(map);
  // Rules are not clipped to the page, so neither are cells.
  auto table = GridTable({-500, -30, 90, 5000}, {-400, -30, 90, 9000});
  CMarkedArea area;
  area.rect = table->Rect();
  for (const auto& cell : table->cells) StyleTableCell(*table, *cell, area, t.rectangles, map.get());
  // The middle cell's inner part lies on the page, uniformly grey; the
  // others' inner parts lie off it.
  for (size_t i = 0; i < table->cells.size(); ++i) {
    // Only index 4 is shaded; the other cells get zero rather than values read from outside the
    // map.
    EXPECT_EQ(table->cells[i]->shading.red, i == 4 ? 100 : 0) << i;
  }
}

// No map comes back without fill candidates, or for a page size that is huge, NaN or negative.
TEST(BuildFillMap, NoMapWithoutCandidatesOrForAnUnusablePageSize) {
  TablePage t;
  EXPECT_FALSE(BuildFillMap(t.rectangles, 600, 800));
  t.Fill(0, 0, 10, 10, {1, 2, 3});
  EXPECT_FALSE(BuildFillMap(t.rectangles, 1e9f, 1e9f));
  EXPECT_FALSE(BuildFillMap(t.rectangles, std::numeric_limits<float>::quiet_NaN(), 800));
  EXPECT_FALSE(BuildFillMap(t.rectangles, -5, 800));
  // 99.5 gives width 100 and 10 gives height 11; both equal the whole part plus one.
  auto map = BuildFillMap(t.rectangles, 99.5f, 10);
  ASSERT_TRUE(map);
  EXPECT_EQ(map->width, 100);
  EXPECT_EQ(map->height, 11);
}

// --- Clean-up of the page's drawing ---

struct TrimCase {
  const char* name;
  std::pair<float, float> interval;
  // pieces holds each surviving piece's x range, in the order of path_objects after removal.
  std::vector<std::pair<float, float>> pieces;  // x ranges left of the segment, in path order
};

// A rule from x 0 to 100 at y 50 loses its covered interval. A covered middle leaves two pieces,
// the right one listed first. Each piece sits alone in a path with the original path_id, and the
// path is recorded once in excluded_paths.
TEST(RemoveUsedRuleLines, CoveredStretchesLeaveTheSegment) {
  const std::vector<TrimCase> cases = {
      {"covered whole", {0, 100}, {}},
      {"covered at its start", {0, 40}, {{40, 100}}},
      {"covered at its end", {60, 100}, {{0, 60}}},
      {"covered in the middle", {30, 70}, {{70, 100}, {0, 30}}},
      {"interval past the segment", {-20, 130}, {}},
  };
  for (const TrimCase& c : cases) {
    SCOPED_TRACE(c.name);
    TablePage t;
    CPathSegment& s = t.Rule(0, 50, 100, 50);
    s.horizontal = 1;
    s.covered_intervals.push_back(c.interval);
    // The id is read before the call, because the call rewrites path_objects.
    const int32_t id = t.page().path_objects.front()->path_id;
    CaptureState state;
    RemoveUsedRuleLines(t.page(), state);
    std::vector<std::pair<float, float>> pieces;
    for (const auto& path : t.page().path_objects) {
      ASSERT_EQ(path->segments.size(), 1u);
      const CPathSegment& piece = *path->segments.front();
      pieces.emplace_back(piece.bounds.x, piece.bounds.x + piece.bounds.width);
      // Each piece's end points agree with its bounds.
      EXPECT_EQ(std::min(piece.start_x, piece.end_x), piece.bounds.x);
      EXPECT_EQ(path->bounds, piece.bounds);
      EXPECT_EQ(path->path_id, id);
    }
    EXPECT_EQ(pieces, c.pieces);
    ASSERT_EQ(state.excluded_paths.size(), 1u);
    EXPECT_EQ(state.excluded_paths.front().path_id, id);
  }
}

// The untouched rule stays. The inside_table rule and the decoration fill go. The upward rule
// keeps y 150..200, and its end_y (the end nearer the table) moves to 150. The three changed or
// removed paths go to excluded_paths. The page's rule list is emptied and rule_lines_extracted is
// cleared, so nothing points at freed segments.
TEST(RemoveUsedRuleLines, DrawingLeftAloneStaysAndConsumedPathsGo) {
  TablePage t;
  t.Rule(0, 10, 100, 10);  // untouched
  CPathSegment& inside = t.Rule(0, 20, 100, 20);
  inside.inside_table = 1;
  CPathSegment& upward = t.Rule(30, 200, 30, 100);  // drawn bottom to top
  upward.horizontal = 0;
  upward.covered_intervals.push_back({100, 150});
  CPathObject& underline = t.Fill(0, 300, 50, 1, {0, 0, 0});
  underline.decoration = 1;
  t.page().horizontal_rules.push_back(&inside);
  t.page().rule_lines_extracted = 1;
  CaptureState state;
  RemoveUsedRuleLines(t.page(), state);

  ASSERT_EQ(t.page().path_objects.size(), 2u);
  EXPECT_EQ(t.page().path_objects[0]->bounds.y, 10);
  const CPathSegment& rest = *t.page().path_objects[1]->segments.front();
  EXPECT_EQ(rest.bounds, (FloatRect{30, 150, 0, 50}));
  EXPECT_EQ(rest.end_y, 150) << "the end at the table moved, whichever end it is";
  EXPECT_EQ(rest.start_y, 200);
  EXPECT_EQ(state.excluded_paths.size(), 3u);
  EXPECT_TRUE(t.page().horizontal_rules.empty()) << "no rule list may point at freed segments";
  EXPECT_FALSE(t.page().rule_lines_extracted);
}

TEST(MarkedTableOnDrawnRules, PartlyUsedRulesAreCutAndWhollyUsedOnesRemoved) {
  // Rules run from x 50 to 350; the user's table covers x 100..300 only.
  TablePage t;
  // The three horizontal rules run x 50..350; the vertical ones stand at 50, 200 and 350.
  t.Grid({50, 200, 350}, {100, 130, 160});
  t.Text("a", 110, 110);
  auto user = std::make_unique<CMarkedArea>();
  user->rect = {100, 100, 200, 60};
  // Analysis must produce a table before ApplyMarkedTableAreas can record it in tables_found.
  AnalyzeMarkedTableArea(t.page(), *user, false, false);
  ASSERT_TRUE(user->table);
  ApplyMarkedTableAreas(t.page(), t.rectangles, {user.get()}, 0, t.owned);
  ASSERT_EQ(t.page().tables_found.size(), 1u);
  CaptureState state;
  RemoveUsedRuleLines(t.page(), state);

  std::vector<FloatRect> horizontal_pieces;
  size_t vertical = 0;
  for (const auto& path : t.page().path_objects) {
    for (const auto& s : path->segments) {
      if (s->bounds.height == 0) horizontal_pieces.push_back(s->bounds);
      else ++vertical;
    }
  }
  // Each horizontal rule keeps its two ends outside the table; the vertical
  // rule at 200 lies inside and goes; those at 50 and 350 stay whole.
  EXPECT_EQ(horizontal_pieces.size(), 6u);
  for (const FloatRect& piece : horizontal_pieces) {
    // 0.01 allows for float error at the cut points.
    EXPECT_TRUE(piece.x + piece.width <= 100.01f || piece.x >= 299.99f)
        << piece.x << " + " << piece.width;
  }
  EXPECT_EQ(vertical, 2u);
}

}  // namespace
}  // namespace table_test
