// Which drawings of a page become pictures, on hand-built pages.
#include "render/image_merging.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/logic_table.h"
#include "model/marked_area.h"
#include "model/text_line.h"
#include "model/text_page.h"
#include "model/text_word.h"

using namespace rezirezu::render;

namespace nsPDFData {
namespace {

// Above 65535, so ids of this size do not fit in 16 bits.
constexpr int32_t kBeyond16Bits = 70000;

// Field order matters because cases brace-initialise it as rect, id, segment count, filled, line
// width; unset fields give one filled segment of width 1.
struct PathSpec {
  FloatRect rect;
  int32_t id = 0;
  int segments = 1;
  bool filled = true;
  float line_width = 1;
};

// The page takes ownership; the returned pointer stays valid while the page holds the path, so
// callers can set clipping or visibility after adding it.
CPathObject* AddPath(CTextPage& page, const PathSpec& spec) {
  auto path = std::make_unique<CPathObject>();
  path->bounds = spec.rect;
  path->path_id = spec.id;
  path->filled = spec.filled;
  for (int i = 0; i < spec.segments; ++i) {
    auto segment = std::make_unique<CPathSegment>();
    segment->line_width = spec.line_width;
    path->segments.push_back(std::move(segment));
  }
  page.path_objects.push_back(std::move(path));
  return page.path_objects.back().get();
}

CPageImage* AddImage(CTextPage& page, const FloatRect& rect, int32_t id) {
  auto image = std::make_unique<CPageImage>();
  image->rect = rect;
  image->path_id = id;
  page.images.push_back(std::move(image));
  return page.images.back().get();
}

// These helpers read the page's lists in their current order, so they also check the order the
// merge leaves behind.
std::vector<FloatRect> ImageRects(const CTextPage& page) {
  std::vector<FloatRect> rects;
  for (const auto& image : page.images) rects.push_back(image->rect);
  return rects;
}

std::vector<int32_t> ImageIds(const CTextPage& page) {
  std::vector<int32_t> ids;
  for (const auto& image : page.images) ids.push_back(image->path_id);
  return ids;
}

std::vector<int32_t> PathIds(const CTextPage& page) {
  std::vector<int32_t> ids;
  for (const auto& path : page.path_objects) ids.push_back(path->path_id);
  return ids;
}

class ImageMergingTest : public testing::Test {
 protected:
  void SetUp() override {
    page_.width = 600;
    page_.height = 800;
  }
  CTextPage page_;
};

TEST_F(ImageMergingTest, AnEmptyPageIsLeftAlone) {
  MergeImageRegions(page_);
  EXPECT_TRUE(page_.images.empty());
  EXPECT_TRUE(page_.path_objects.empty());
}

TEST_F(ImageMergingTest, RegionsAreClippedToThePageAndSliversDropped) {
  // x -10 to 40 clipped at 0 leaves {0, 5, 40, 20}.
  AddImage(page_, {-10, 5, 50, 20}, 1);
  AddImage(page_, {5, -30, 10, 30.05f}, 2);  // 0.05 high once clipped
  AddImage(page_, {400, 100, 900, 1000}, 3);  // size capped, not the edge
  // Only the first and third remain: for the third, width 900 becomes 600 and height 1000 becomes
  // 800, with x and y unchanged.
  MergePageImages(page_);
  EXPECT_EQ(ImageRects(page_),
            (std::vector<FloatRect>{{0, 5, 40, 20}, {400, 100, 600, 800}}));
}

TEST_F(ImageMergingTest, OverlappingRegionsMergeAndNeighboursStayApart) {
  struct Case {
    const char* what;
    std::vector<FloatRect> rects;  // ids 1, 2, ... in this order
    std::vector<FloatRect> merged;
    std::vector<int32_t> ids;
  };
  // Rects are x, y, width, height. First case: x 10 to 110 meets 100 to 150 and y 10 to 60 meets
  // 20 to 70, so the union is x 10 to 150, y 10 to 70 with id 2, the later one. A 5-point gap
  // across or a 10-point gap down keeps regions apart. In the chain, regions 1 (x 200 to 250) and
  // 2 (x 10 to 60) never touch, but region 3 (x 40 to 240) overlaps both, so all three join as x
  // 10 to 250 with id 3.
  const Case cases[] = {
      {"overlapping both ways", {{10, 10, 100, 50}, {100, 20, 50, 50}}, {{10, 10, 140, 60}}, {2}},
      {"side by side, 5 apart", {{10, 10, 100, 50}, {115, 10, 100, 50}},
       {{10, 10, 100, 50}, {115, 10, 100, 50}}, {1, 2}},
      {"same column, different bands", {{10, 10, 100, 50}, {10, 70, 100, 50}},
       {{10, 10, 100, 50}, {10, 70, 100, 50}}, {1, 2}},
      {"chain through a later region", {{200, 10, 50, 50}, {10, 10, 50, 50}, {40, 30, 200, 10}},
       {{10, 10, 240, 50}}, {3}},
  };
  for (const Case& c : cases) {
    CTextPage page;
    page.width = 600;
    page.height = 800;
    int32_t id = 1;
    for (const FloatRect& r : c.rects) AddImage(page, r, id++);
    MergePageImages(page);
    EXPECT_EQ(ImageRects(page), c.merged) << c.what;
    EXPECT_EQ(ImageIds(page), c.ids) << c.what;
  }
}

TEST_F(ImageMergingTest, ImagesEndInDrawingOrder) {
  AddImage(page_, {10, 300, 10, 10}, 9);
  AddImage(page_, {10, 10, 10, 10}, 4);
  AddImage(page_, {300, 10, 10, 10}, 7);
  MergePageImages(page_);
  EXPECT_EQ(ImageIds(page_), (std::vector<int32_t>{4, 7, 9}));
}

TEST_F(ImageMergingTest, DenseDrawingsBecomePicturesSparseOnesStay) {
  struct Case {
    const char* what;
    float side;
    int segments_each;
    bool picture;
  };
  // Twenty paths of 4 segments, 80 in all, are packed into one square at (100, 100): dense at 30
  // points a side, sparse at 300; the last case is one path of 4 segments.
  const Case cases[] = {
      {"80 segments in 30 x 30", 30, 4, true},
      {"80 segments in 300 x 300", 300, 4, false},
      {"4 segments only", 1000, 0, false},
  };
  for (const Case& c : cases) {
    CTextPage page;
    page.width = 600;
    page.height = 800;
    const int paths = c.segments_each == 0 ? 1 : 20;
    for (int i = 0; i < paths; ++i) {
      AddPath(page, {{100, 100, c.side, c.side}, 50 + i, c.segments_each == 0 ? 4 : c.segments_each});
    }
    MergeImageRegions(page);
    if (c.picture) {
      // The picture is the square grown by 2 in width and height, 30 x 30 becoming 32 x 32 at the
      // same corner, and it takes 50, the least of ids 50 to 69.
      EXPECT_EQ(ImageRects(page), (std::vector<FloatRect>{{100, 100, c.side + 2, c.side + 2}}))
          << c.what;
      EXPECT_EQ(ImageIds(page), std::vector<int32_t>{50}) << c.what << ": least id of the group";
      EXPECT_TRUE(page.path_objects.empty()) << c.what;
    } else {
      EXPECT_TRUE(page.images.empty()) << c.what;
      EXPECT_EQ(page.path_objects.size(), static_cast<size_t>(paths)) << c.what;
    }
  }
}

TEST_F(ImageMergingTest, ADenseDrawingWithLargeIdsKeepsItsPlaceInDrawingOrder) {
  // Ids grow over the life of the program; a picture made from a drawing
  // drawn late must still sort after what was drawn before it.
  AddImage(page_, {400, 400, 20, 20}, kBeyond16Bits - 10);
  AddImage(page_, {400, 600, 20, 20}, kBeyond16Bits + 100);
  for (int i = 0; i < 10; ++i) AddPath(page_, {{10, 10, 20, 20}, kBeyond16Bits + i, 6});
  MergeImageRegions(page_);
  // The new picture takes 70000, the least of its paths' ids, and this order holds only if ids
  // above 65535 are compared in full.
  EXPECT_EQ(ImageIds(page_),
            (std::vector<int32_t>{kBeyond16Bits - 10, kBeyond16Bits, kBeyond16Bits + 100}));
}

TEST_F(ImageMergingTest, DenseDrawingsUnderAUserImageAreaVanish) {
  CMarkedArea area;
  area.kind = AREA_KIND_IMAGE;
  // The area spans 90 to 150 each way and covers the whole 100 to 130 square of dense paths.
  area.rect = {90, 90, 60, 60};
  page_.image_areas.push_back(&area);
  for (int i = 0; i < 20; ++i) AddPath(page_, {{100, 100, 30, 30}, i + 1, 4});
  MergeImageRegions(page_);
  EXPECT_TRUE(page_.images.empty());
  EXPECT_TRUE(page_.path_objects.empty());
}

// A table area over (100, 100, 200, 100) with one word of the given colour.
struct TableFixture {
  CMarkedArea area;

  // The table owns one cell whose content is a column holding one line with one word; only the
  // word's colour varies.
  explicit TableFixture(double level) {
    area.rect = {100, 100, 200, 100};
    area.table = std::make_unique<CLogicTable>();
    auto cell = std::make_unique<CLogicCell>();
    auto column = std::make_unique<CTextLine>(TEXT_ITEM_COLUMN);
    auto line = std::make_unique<CTextLine>(TEXT_ITEM_LINE);
    auto word = std::make_unique<CTextWord>();
    // The first three colour values are all set to level and the fourth to 255.
    word->colour = {level, level, level, 255};
    line->words.push_back(std::move(word));
    column->children.push_back(std::move(line));
    cell->content = std::move(column);
    area.table->cells.push_back(std::move(cell));
  }
};

TEST_F(ImageMergingTest, ClippedPathsInsideTablesVanishUnlessTheTableHasLightText) {
  // Level 0 is black text; 0.95 x 255 = 242.25 lies above the 0.9 x 255 = 229.5 the test checks
  // against.
  for (const double level : {0.0, 0.95 * 255}) {
    TableFixture table(level);
    CTextPage page;
    page.width = 600;
    page.height = 800;
    page.tables_found.push_back(&table.area);
    // The clip starts 5 points above and left of the table's (100, 100) corner.
    CPathObject* path = AddPath(page, {{96, 96, 50, 50}, 42});
    path->clipped = 1;
    path->clip_rect = {95, 95, 60, 60};  // within 6 points of the table
    MergeImageRegions(page);
    // Either way the clipped path leaves the path list; only with light text does its clip rect,
    // not its 50 x 50 bounds, become a picture that keeps id 42.
    EXPECT_TRUE(page.path_objects.empty()) << level;
    if (level > 0.9 * 255) {
      EXPECT_EQ(ImageRects(page), (std::vector<FloatRect>{{95, 95, 60, 60}}));
      EXPECT_EQ(ImageIds(page), std::vector<int32_t>{42});
    } else {
      EXPECT_TRUE(page.images.empty()) << "black text: the table's own shading";
    }
  }
}

TEST_F(ImageMergingTest, ClippedPathsElsewhereBecomeRegionsOfTheirClip) {
  CPathObject* path = AddPath(page_, {{10, 10, 500, 500}, 8});
  path->clipped = 1;
  path->clip_rect = {20, 30, 40, 50};
  // An invisible path and, below it, a 2 x 2 dot, both away from the clip.
  CPathObject* hidden = AddPath(page_, {{10, 10, 5, 5}, 9});
  hidden->visible = 0;
  AddPath(page_, {{300, 300, 2, 2}, 10});  // a dot
  MergeImageRegions(page_);
  EXPECT_EQ(ImageRects(page_), (std::vector<FloatRect>{{20, 30, 40, 50}}));
  // All three paths are gone: the clipped one became the region, and the other two were dropped
  // without making one.
  EXPECT_TRUE(page_.path_objects.empty());
}

TEST_F(ImageMergingTest, RegionsAbsorbThePathsTheyCoverWithinAMargin) {
  struct Case {
    const char* what;
    PathSpec path;
    bool absorbed;
  };
  // The image covers x 100 to 200 and each path starts left of it by 1.5, 2.5 or 3 points: a
  // stroked path of width 4 is taken at 1.5 but not at 2.5, and a filled one at 1.5 but not at 3.
  const Case cases[] = {
      {"stroked, width 4, 1.5 outside", {{98.5f, 100, 50, 50}, 5, 4, false, 4}, true},
      {"stroked, width 4, 2.5 outside", {{97.5f, 100, 50, 50}, 5, 4, false, 4}, false},
      {"filled, 1.5 outside", {{98.5f, 100, 50, 50}, 5, 4, true, 1}, true},
      {"filled, 3 outside", {{97, 100, 50, 50}, 5, 4, true, 1}, false},
  };
  for (const Case& c : cases) {
    CTextPage page;
    page.width = 600;
    page.height = 800;
    AddImage(page, {100, 100, 100, 100}, 1);
    AddPath(page, c.path);
    MergeImageRegions(page);
    ASSERT_EQ(page.images.size(), 1u) << c.what;
    if (c.absorbed) {
      EXPECT_TRUE(page.path_objects.empty()) << c.what;
      EXPECT_EQ(page.images.front()->rect.x, c.path.rect.x) << c.what << ": the region grows";
    } else {
      EXPECT_EQ(page.path_objects.size(), 1u) << c.what;
      EXPECT_EQ(page.images.front()->rect.x, 100) << c.what;
    }
  }
}

TEST_F(ImageMergingTest, KeptPathsEndInDrawingOrder) {
  // Thin 100 x 3 lines, too sparse to become pictures, added with ids 30, 20 and 10.
  AddPath(page_, {{10, 500, 100, 3}, 30});
  AddPath(page_, {{10, 10, 100, 3}, 20});
  AddPath(page_, {{300, 10, 100, 3}, 10});
  MergeImageRegions(page_);
  EXPECT_EQ(PathIds(page_), (std::vector<int32_t>{10, 20, 30}));
}

TEST_F(ImageMergingTest, TooManyRegionsMakeThePageOnePicture) {
  // One clipped path more than kMaxImageRegions, each clip 3 x 3 on a 6-point grid of 100 per row,
  // so 3-point gaps keep them from merging.
  for (int i = 0; i <= static_cast<int>(kMaxImageRegions); ++i) {
    // Clipped paths in a grid of small cells that never touch.
    CPathObject* path = AddPath(page_, {{0, 0, 10, 10}, i + 5});
    path->clipped = 1;
    path->clip_rect = {static_cast<float>(i % 100) * 6, static_cast<float>(i / 100) * 6, 3, 3};
  }
  AddPath(page_, {{10, 10, 100, 3}, 3});
  MergeImageRegions(page_);
  // The whole page becomes one picture of page_.Rect() with id 1, and the unclipped line is not
  // kept either.
  EXPECT_EQ(ImageRects(page_), std::vector<FloatRect>{page_.Rect()});
  EXPECT_EQ(ImageIds(page_), std::vector<int32_t>{1});
  EXPECT_TRUE(page_.path_objects.empty());
}

}  // namespace
}  // namespace nsPDFData
