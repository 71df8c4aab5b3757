// Capture lists, the small coverage tests, segment clones and marked-area
// copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "model/page_model.h"

namespace nsPDFData {
namespace {

// Collects the excluded ids in list order, so a test can check both the order and that an id is
// not added twice.
std::vector<int32_t> ExcludedIds(const CaptureState& state) {
  std::vector<int32_t> ids;
  for (const ExcludedPath& path : state.excluded_paths) ids.push_back(path.path_id);
  return ids;
}

// AddExcludedPath appends ids in the order given and skips an id already listed, leaving the first
// rectangle in place. IsPathExcluded walks the list as if it were ascending, so a lookup is only
// sure after SortExcludedPaths.
TEST(CaptureStateTest, ExcludedPathIsAddedOnceAndFoundOnlyAfterSorting) {
  CaptureState state;
  state.AddExcludedPath({0, 0, 10, 1}, 9);
  state.AddExcludedPath({0, 0, 10, 1}, 4);
  state.AddExcludedPath({5, 5, 1, 1}, 9);  // known id: the first rectangle stays
  EXPECT_EQ(ExcludedIds(state), (std::vector<int32_t>{9, 4}));
  EXPECT_EQ(state.excluded_paths[0].rect, (FloatRect{0, 0, 10, 1}));

  // 4 sits behind the greater 9, so the walk gives up before reaching it.
  EXPECT_FALSE(state.IsPathExcluded(4));
  // Sorting turns {9, 4} into {4, 9}, the ascending order that the lookup's early stop needs.
  state.SortExcludedPaths();
  EXPECT_TRUE(state.IsPathExcluded(4));
  EXPECT_TRUE(state.IsPathExcluded(9));
  // 5 falls between the two listed ids and 10 lies past the last one, so both walks end without a
  // match.
  EXPECT_FALSE(state.IsPathExcluded(5));
  EXPECT_FALSE(state.IsPathExcluded(10));

  // Clear empties the list, so even an id that was found a moment ago is gone.
  state.Clear();
  EXPECT_FALSE(state.IsPathExcluded(9));
  state.AddExcludedPath({}, 0);  // an empty list always takes the id
  EXPECT_EQ(ExcludedIds(state), (std::vector<int32_t>{0}));
}

// A call with the same node as the call before it adds the glyph to that node's group, and a new
// node starts a group. The two calls for node 3 give one group {1, 4}, and node 7 gives the
// second.
TEST(CaptureStateTest, ClippedGlyphsGroupByConsecutiveNode) {
  CaptureState state;
  state.RecordClippedGlyph(3, 1);
  state.RecordClippedGlyph(3, 4);
  state.RecordClippedGlyph(7, 0);
  ASSERT_EQ(state.clipped_glyphs.size(), 2u);
  EXPECT_EQ(state.clipped_glyphs[0].glyph_items, (std::vector<uint16_t>{1, 4}));

  struct Case {
    int32_t node;
    uint16_t glyph;
    bool clipped;
  };
  // Each recorded pair is found. A glyph never recorded for a known node (3/2) is not found, and
  // neither is a node that was never recorded (5 before 7, 8 after it).
  for (const Case& c : std::vector<Case>{
           {3, 1, true}, {3, 4, true}, {3, 2, false}, {7, 0, true}, {5, 0, false}, {8, 0, false}}) {
    EXPECT_EQ(state.IsGlyphClipped(c.node, c.glyph), c.clipped) << c.node << "/" << c.glyph;
  }
}

// Painted areas are given by two corners, so (10, 10, 20, 20) covers x and y from 10 to 20. An
// overlap only counts when the shared part has width and height above zero.
TEST(CaptureStateTest, PaintedAreasOverlapOnlyWithPositiveArea) {
  CaptureState state;
  state.AddPaintedArea(10, 10, 20, 20);
  EXPECT_TRUE(state.OverlapsPaintedArea(19, 19, 30, 30));
  EXPECT_TRUE(state.OverlapsPaintedArea(30, 30, 15, 15));  // corners given reversed
  EXPECT_FALSE(state.OverlapsPaintedArea(20, 10, 30, 20));  // shares an edge only
  EXPECT_FALSE(state.OverlapsPaintedArea(0, 0, 5, 5));
  // A fresh state has no painted area, so nothing overlaps it.
  EXPECT_FALSE(CaptureState().OverlapsPaintedArea(0, 0, 5, 5));
}

// The inner rectangle may lie outside the outer one by up to about a point on a side. For example,
// {90.5, 10, 10, 10} ends at 100.5, only 0.5 past 100, so it counts as inside, while 91.5 ends at
// 101.5 and does not.
TEST(RectCoverageTest, InsideToWithinOnePoint) {
  const FloatRect outer{0, 0, 100, 100};
  struct Case {
    FloatRect inner;
    bool inside;
  };
  for (const Case& c : std::vector<Case>{
           {{10, 10, 20, 20}, true},
           {{90.5f, 10, 10, 10}, true},   // pokes out by 0.5
           {{10, -0.5f, 10, 10}, true},
           {{91.5f, 10, 10, 10}, false},  // by 1.5
           {{10, 91.5f, 10, 10}, false},
           {{200, 200, 5, 5}, false}}) {
    EXPECT_EQ(IsRectInside(c.inner, outer), c.inside)
        << c.inner.x << "," << c.inner.y;
  }
}

// The overlap of b with the 10 x 10 square is traced per axis. b at (3, 3) shares x 3..10 and y
// 3..10, which is 7 by 7. b at (5, 1) shares 5 by 9.
TEST(RectCoverageTest, MostlyCoveredBySizeOrShare) {
  const FloatRect a{0, 0, 10, 10};
  struct Case {
    FloatRect b;
    bool covered;
  };
  for (const Case& c : std::vector<Case>{
           {{3, 3, 20, 20}, true},    // 7 x 7: both over 6
           {{5, 1, 20, 20}, false},   // 5 x 9: 5 is neither over 6 nor over 2/3
           {{10, 0, 5, 5}, false}}) { // touching only
    EXPECT_EQ(IsRectMostlyCovered(a, c.b), c.covered) << c.b.x << "," << c.b.y;
  }
  // A small rectangle is covered by share alone.
  EXPECT_TRUE(IsRectMostlyCovered({0, 0, 3, 3}, {0.5f, 0.5f, 10, 10}));
  EXPECT_FALSE(IsRectMostlyCovered({0, 0, 3, 3}, {1.5f, 0, 10, 10}));
}

// Clone copies the geometry, the look, the flags and the rule data. Its covered_intervals start
// empty even when the source has some.
TEST(PathRecordsTest, CloneCopiesEverythingButCoveredIntervals) {
  CPathSegment other;
  CPathSegment segment;
  segment.start_x = 1;
  segment.control2_y = 2;
  segment.stroke_colour.red = 200;
  segment.stroke_colour.alpha = 255;
  segment.line_width = 0.5f;
  segment.bounds = {1, 2, 3, 4};
  segment.curved = true;
  segment.inside_table = true;
  segment.capture_tag = 3;
  segment.rule_path_id = 42;
  segment.rule_rect = {5, 6, 7, 8};
  segment.absorbed_lines.push_back(&other);
  segment.absorbed = true;
  segment.horizontal = true;
  segment.covered_intervals.push_back({1, 2});

  auto clone = segment.Clone();
  EXPECT_EQ(clone->start_x, 1);
  EXPECT_EQ(clone->control2_y, 2);
  EXPECT_EQ(clone->stroke_colour.red, 200);
  EXPECT_EQ(clone->stroke_colour.alpha, 255);
  EXPECT_EQ(clone->bounds, segment.bounds);
  EXPECT_TRUE(clone->curved);
  EXPECT_TRUE(clone->inside_table);
  EXPECT_EQ(clone->capture_tag, 3);
  EXPECT_EQ(clone->rule_path_id, 42);
  EXPECT_EQ(clone->rule_rect, segment.rule_rect);
  // The absorbed lines compare equal as pointers: the clone points at the same segments and does
  // not own copies of them.
  EXPECT_EQ(clone->absorbed_lines, segment.absorbed_lines);
  EXPECT_TRUE(clone->absorbed);
  EXPECT_TRUE(clone->horizontal);
  EXPECT_TRUE(clone->covered_intervals.empty());
}

// ComparePathObjectsByNode orders by ascending node_index. Under stable_sort, a and c (both 5)
// keep their input order, giving b, a, c.
TEST(PathRecordsTest, NodeOrderingsSortStably) {
  CPathObject a, b, c;
  a.node_index = 5;
  b.node_index = 2;
  c.node_index = 5;
  std::vector<const CPathObject*> paths{&a, &b, &c};
  std::stable_sort(paths.begin(), paths.end(), ComparePathObjectsByNode);
  EXPECT_EQ(paths, (std::vector<const CPathObject*>{&b, &a, &c}));

  CPageImage x, y;
  x.node_index = 3;
  y.node_index = 1;
  // The image comparison is a strict less-than, so an image never sorts before itself, as a sort's
  // comparator must behave.
  EXPECT_TRUE(ComparePageImagesByNode(&y, &x));
  EXPECT_FALSE(ComparePageImagesByNode(&x, &x));
}

// A fresh image has no link kind. FreeMembers empties the pixels and frees their storage (capacity
// 0), and it clears the link target.
TEST(PageImageTest, FreeMembersReleasesPixelsAndLinkTarget) {
  CPageImage image;
  EXPECT_EQ(image.link_kind, LINK_KIND_NONE);
  image.pixels.assign(100, 1);
  image.link_target = u"https://example.org";
  image.FreeMembers();
  EXPECT_TRUE(image.pixels.empty());
  EXPECT_EQ(image.pixels.capacity(), 0u);
  EXPECT_TRUE(image.link_target.empty());
}

// A 3-by-2 ruled table area on page 2, with a table, and touching lines
// borrowed from a page path.
struct RuledArea {
  // Owns the segment that the area's touching lists only borrow.
  CPathObject page_path;
  // Held by pointer so a test can destroy the area while the page path and any copy live on.
  std::unique_ptr<CMarkedArea> area = std::make_unique<CMarkedArea>();

  // Three horizontal rules at y 20, 45 and 70 span the area's 100-point width, and two vertical
  // rules sit at x 10 and 110. The horizontal rules also carry captured geometry and look values,
  // so a copy shows which of them it keeps.
  RuledArea() {
    area->rect = {10, 20, 100, 50};
    area->page = 2;
    for (float y : {20.f, 45.f, 70.f}) {
      auto rule = std::make_unique<CPathSegment>();
      rule->rule_rect = {10, y, 100, 1};
      rule->horizontal = 1;
      rule->start_x = 10;
      rule->bounds = rule->rule_rect;
      rule->capture_tag = 2;
      rule->rule_path_id = 77;
      rule->line_width = 0.75f;
      rule->stroke_colour.red = 128;
      area->horizontal_rules.push_back(std::move(rule));
    }
    for (float x : {10.f, 110.f}) {
      auto rule = std::make_unique<CPathSegment>();
      rule->rule_rect = {x, 20, 1, 50};
      area->vertical_rules.push_back(std::move(rule));
    }
    // The borders point into the rule lists at the outermost rules. A copy must point them into
    // its own lists.
    area->top_border = area->horizontal_rules.front().get();
    area->bottom_border = area->horizontal_rules.back().get();
    area->left_border = area->vertical_rules.front().get();
    area->right_border = area->vertical_rules.back().get();
    page_path.segments.push_back(std::make_unique<CPathSegment>());
    area->touching_horizontal.push_back(page_path.segments.front().get());
    area->touching_vertical.push_back(page_path.segments.front().get());
    // The table's row and column bounds match the rule positions.
    area->table = std::make_unique<CLogicTable>();
    area->table->row_bounds = {20, 45, 70};
    area->table->column_bounds = {10, 110};
  }
};

// CopyToPage sets the new page and keeps the rectangle. It allocates new rules and a new table,
// points the borders into the copy's own lists, and leaves the borrowed touching lists empty.
TEST(MarkedAreaTest, CopyToPageMakesEveryPartNew) {
  RuledArea source;
  auto copy = CMarkedArea::CopyToPage(*source.area, 5);
  const CPathSegment* source_top = source.area->top_border;

  EXPECT_EQ(copy->page, 5);
  EXPECT_EQ(copy->rect, source.area->rect);
  EXPECT_EQ(copy->kind, AREA_KIND_TABLE);
  ASSERT_EQ(copy->horizontal_rules.size(), 3u);
  ASSERT_EQ(copy->vertical_rules.size(), 2u);
  EXPECT_NE(copy->top_border, source_top);
  EXPECT_EQ(copy->top_border, copy->horizontal_rules.front().get());
  EXPECT_EQ(copy->bottom_border, copy->horizontal_rules.back().get());
  EXPECT_EQ(copy->left_border, copy->vertical_rules.front().get());
  EXPECT_EQ(copy->right_border, copy->vertical_rules.back().get());
  EXPECT_TRUE(copy->touching_horizontal.empty());
  EXPECT_TRUE(copy->touching_vertical.empty());
  ASSERT_NE(copy->table, nullptr);
  EXPECT_NE(copy->table.get(), source.area->table.get());

  // A copied rule keeps its look and its rule box, not its captured geometry.
  const CPathSegment& rule = *copy->horizontal_rules.back();
  EXPECT_EQ(rule.rule_rect, (FloatRect{10, 70, 100, 1}));
  EXPECT_EQ(rule.horizontal, 1);
  EXPECT_EQ(rule.stroke_colour.red, 128);
  EXPECT_EQ(rule.line_width, 0.75f);
  // The captured start point, bounds, capture tag and rule path id come back as their zero
  // defaults.
  EXPECT_EQ(rule.start_x, 0);
  EXPECT_EQ(rule.bounds, FloatRect{});
  EXPECT_EQ(rule.capture_tag, 0);
  EXPECT_EQ(rule.rule_path_id, 0);

  source.area.reset();  // ASan sees any use of the source's parts below
  // Reads after the source is freed show that the copy's border and table never alias the source.
  EXPECT_EQ(copy->top_border->rule_rect.y, 20);
  EXPECT_EQ(copy->table->row_bounds.size(), 3u);
}

// Keeps the source's page and rules but leaves the table pointer null.
TEST(MarkedAreaTest, CopyWithoutTableLeavesTableOut) {
  RuledArea source;
  auto copy = CMarkedArea::CopyWithoutTable(*source.area);
  EXPECT_EQ(copy->page, 2);
  EXPECT_EQ(copy->table, nullptr);
  EXPECT_EQ(copy->horizontal_rules.size(), 3u);
}

// Without horizontal rules nothing is copied, so no border may point back
// into the source.
TEST(MarkedAreaTest, CopyOfAreaWithoutHorizontalRulesHasNoRulesAndNullBorders) {
  RuledArea source;
  source.area->horizontal_rules.clear();
  source.area->top_border = nullptr;
  source.area->bottom_border = nullptr;
  auto copy = CMarkedArea::CopyToPage(*source.area, 1);
  // The source still has its two vertical rules, yet the copy gets none. Its left and right
  // borders are null instead of pointing at the source's rules.
  EXPECT_TRUE(copy->vertical_rules.empty());
  EXPECT_EQ(copy->left_border, nullptr);
  EXPECT_EQ(copy->right_border, nullptr);
  EXPECT_EQ(copy->top_border, nullptr);
}

// A default area has page -1, the table kind, no table and no borders.
TEST(MarkedAreaTest, FreshAreaIsAnEmptyTableArea) {
  CMarkedArea area;
  EXPECT_EQ(area.page, -1);
  EXPECT_EQ(area.kind, AREA_KIND_TABLE);
  EXPECT_EQ(area.table, nullptr);
  EXPECT_EQ(area.top_border, nullptr);
}

// Destroying the area must not free the touching lines it borrowed from the page path.
TEST(MarkedAreaTest, DeletingAnAreaLeavesTheBorrowedTouchingLines) {
  RuledArea source;
  CPathSegment* touching = source.page_path.segments.front().get();
  source.area.reset();
  // Still alive: the page path owns it (ASan would flag a deleted one).
  touching->line_width = 1;
  EXPECT_EQ(source.page_path.segments.front()->line_width, 1);
}

}  // namespace
}  // namespace nsPDFData
