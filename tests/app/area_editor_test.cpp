// The area editor driven by mouse events at view points: the tolerances of
// drawing, selecting and the line tools, moving and resizing, cell
// selection with merge and split, and turned pages.
#include <gtest/gtest.h>

#include "area_test_host.h"
#include "areas/area_editor.h"

namespace rezirezu::test {
namespace {

using namespace rezirezu::app;
using nsPDFData::AREA_KIND_IMAGE;
using nsPDFData::AREA_KIND_TABLE;
using nsPDFData::FloatRect;

class AreaEditorTest : public ::testing::Test {
 protected:
  AreaEditorTest() : editor_(host_) {}

  // A press, a drag through the midpoint and a release, in page points.
  void Drag(float x1, float y1, float x2, float y2) {
    editor_.OnMouseDown(host_.View(x1, y1));
    editor_.OnDrag(host_.View((x1 + x2) / 2, (y1 + y2) / 2));
    editor_.OnDrag(host_.View(x2, y2));
    editor_.OnMouseUp(host_.View(x2, y2));
  }
  void Click(float x, float y) {
    editor_.OnMouseDown(host_.View(x, y));
    editor_.OnMouseUp(host_.View(x, y));
  }
  const AreaList& Areas(int page = 1) { return *host_.PageAreas(page); }

  TestAreaHost host_{2};
  CAreaEditor editor_;
};

TEST_F(AreaEditorTest, ARubberBandBecomesAnAreaFromTenPointsEachWay) {
  struct Case {
    AreaTool tool;
    float width, height;
    size_t areas;
  };
  const Case cases[] = {
      {AREA_TOOL_TABLE, 9.9f, 50, 0}, {AREA_TOOL_TABLE, 50, 9.9f, 0},
      {AREA_TOOL_TABLE, 10, 10, 1},   {AREA_TOOL_IMAGE, 10, 10, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    host_.document.RemoveAllAreas();
    editor_.ResetSelection();
    editor_.SetTool(c.tool);
    Drag(100, 100, 100 + c.width, 100 + c.height);
    ASSERT_EQ(Areas().size(), c.areas);
    if (c.areas == 0) continue;
    EXPECT_EQ(Areas()[0]->rect, (FloatRect{100, 100, c.width, c.height}));
    EXPECT_EQ(Areas()[0]->kind, c.tool == AREA_TOOL_IMAGE ? AREA_KIND_IMAGE : AREA_KIND_TABLE);
    EXPECT_EQ(editor_.SelectedArea(), Areas()[0].get());
  }
  // Only the new table area was analysed, and it ended automatic detection.
  EXPECT_EQ(host_.analyses, 1);
  EXPECT_FALSE(host_.document.IsAutoDetectPage(1));
  // Drawn from the lower right to the upper left, it is the same box.
  host_.document.RemoveAllAreas();
  editor_.SetTool(AREA_TOOL_IMAGE);
  Drag(150, 160, 120, 130);
  ASSERT_EQ(Areas().size(), 1u);
  EXPECT_EQ(Areas()[0]->rect, (FloatRect{120, 130, 30, 30}));
}

TEST_F(AreaEditorTest, TheGrownRectangleHoldsItsLeftAndTopEdgesOnly) {
  AddImageArea(host_.document, 1, {100, 100, 50, 50});
  struct Case {
    float x, y;
    bool selected;
  };
  const Case cases[] = {{96, 120, true},  {95.9f, 120, false}, {153, 120, true},
                        {154, 120, false}, {120, 96, true},    {120, 154, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    editor_.OnRightButtonDown(host_.View(c.x, c.y));
    EXPECT_EQ(editor_.SelectedArea() != nullptr, c.selected);
  }
}

TEST_F(AreaEditorTest, HitTestsCornersBeforeEdgesBeforeTheInside) {
  nsPDFData::CMarkedArea area;
  area.rect = {100, 100, 50, 40};
  struct Case {
    float x, y;
    AreaHit hit;
  };
  const Case cases[] = {
      {96, 96, AREA_HIT_TOP_LEFT},      {103, 103, AREA_HIT_TOP_LEFT},
      {104, 120, AREA_HIT_INSIDE},      {97, 120, AREA_HIT_LEFT},
      {96, 120, AREA_HIT_NONE},         {120, 102, AREA_HIT_TOP},
      {152, 120, AREA_HIT_RIGHT},       {153, 120, AREA_HIT_NONE},
      {120, 142, AREA_HIT_BOTTOM},      {153, 143, AREA_HIT_BOTTOM_RIGHT},
      {146, 96, AREA_HIT_TOP_RIGHT},    {96, 143, AREA_HIT_BOTTOM_LEFT},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HitTestArea(area, {c.x, c.y}).hit, c.hit) << c.x << ", " << c.y;
  }
}

TEST_F(AreaEditorTest, RowToolKeepsOffTheBorderLinesAndDeletesALineItIsOn) {
  nsPDFData::CMarkedArea& table = AddRuledTable(host_.document, 1, {100, 200}, {100, 300});
  editor_.SetTool(AREA_TOOL_ROW_LINE);
  struct Case {
    float y;
    size_t rules;  // horizontal rule lines after the click
  };
  const Case cases[] = {{103.4f, 2}, {196.6f, 2}, {103.5f, 3}, {150, 4}, {150, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    Click(200, c.y);
    EXPECT_EQ(table.horizontal_rules.size(), c.rules);
  }
  // The grid follows each edit; a line within 4 points of a border gives
  // no row of its own.
  ASSERT_TRUE(table.table);
  EXPECT_EQ(table.table->row_bounds, (std::vector<float>{100, 200}));
  // Three edits, each followed by the notice; clicks that changed nothing
  // asked nothing.
  EXPECT_EQ(host_.tips, 3);
  // Silenced, the notice stays away and the border question (for a
  // document that detects by data structure) takes its turn.
  host_.silence_tips = true;
  editor_.SetBorderDetection(false);
  Click(200, 150);
  EXPECT_FALSE(editor_.NoticeFlag());
  Click(200, 150);
  EXPECT_EQ(host_.tips, 4);
  EXPECT_EQ(host_.questions, 1);
}

TEST_F(AreaEditorTest, LineToolsOnATurnedPageAddLinesThatRunTheSameWayOnScreen) {
  host_.rotations[1] = 90;
  host_.UpdateExtent();
  nsPDFData::CMarkedArea& table = AddRuledTable(host_.document, 1, {100, 200}, {100, 300});
  editor_.SetTool(AREA_TOOL_ROW_LINE);
  Click(200, 150);
  EXPECT_EQ(table.horizontal_rules.size(), 2u);
  ASSERT_EQ(table.vertical_rules.size(), 3u);
  EXPECT_EQ(table.table->column_bounds.size(), 3u);
  // The margin is measured from the left and right border lines there.
  Click(102, 150);
  EXPECT_EQ(table.vertical_rules.size(), 3u);
  // The column tool adds a row line of the page.
  editor_.SetTool(AREA_TOOL_COLUMN_LINE);
  Click(150, 150);
  EXPECT_EQ(table.horizontal_rules.size(), 3u);
  // The delete tool takes the row line first on a turned page.
  editor_.SetTool(AREA_TOOL_DELETE_LINE);
  Click(200, 150);
  EXPECT_EQ(table.horizontal_rules.size(), 2u);
  EXPECT_EQ(table.vertical_rules.size(), 3u);
}

TEST_F(AreaEditorTest, DraggingInATableSelectsCellsAndInAnImageAreaMovesIt) {
  nsPDFData::CMarkedArea& table =
      AddRuledTable(host_.document, 1, {100, 130, 160}, {100, 150, 200, 250});
  nsPDFData::CMarkedArea& image = AddImageArea(host_.document, 1, {300, 300, 60, 40});
  editor_.SetTool(AREA_TOOL_TABLE);
  Drag(110, 110, 170, 140);
  EXPECT_EQ(table.rect, (FloatRect{100, 100, 150, 60}));
  const tables::CCellSelection& selection = editor_.CellSelection();
  EXPECT_EQ(selection.area, &table);
  EXPECT_EQ(selection.cells.size(), 4u);
  EXPECT_TRUE(editor_.CanMerge());
  EXPECT_TRUE(host_.merge_enabled);

  // Each step moves by whole points: 12.85 twice is 24.
  Drag(320, 320, 345.7f, 300);
  EXPECT_EQ(image.rect, (FloatRect{324, 280, 60, 40}));
  // A press outside every area drops the cell selection.
  Click(500, 500);
  EXPECT_EQ(editor_.CellSelection().area, nullptr);
}

TEST_F(AreaEditorTest, ResizingKeepsTheOppositeCornerAndAnalysesATableAgain) {
  nsPDFData::CMarkedArea& image = AddImageArea(host_.document, 1, {100, 100, 50, 50});
  nsPDFData::CMarkedArea& table = AddRuledTable(host_.document, 1, {300, 400}, {100, 200});
  editor_.SetTool(AREA_TOOL_TABLE);
  Drag(150, 150, 170, 180);  // bottom-right corner
  EXPECT_EQ(image.rect, (FloatRect{100, 100, 70, 80}));
  Drag(100, 120, 60, 120);  // left edge
  EXPECT_EQ(image.rect, (FloatRect{60, 100, 110, 80}));
  EXPECT_EQ(host_.analyses, 0);
  Drag(150, 400, 150, 420);  // bottom edge of the table
  EXPECT_EQ(table.rect, (FloatRect{100, 300, 100, 120}));
  EXPECT_EQ(host_.analyses, 1);
}

TEST_F(AreaEditorTest, AGrabbedRuleLineMovesWhereItIsDropped) {
  nsPDFData::CMarkedArea& table =
      AddRuledTable(host_.document, 1, {100, 150, 200}, {100, 200, 300});
  editor_.SetTool(AREA_TOOL_TABLE);
  Drag(250, 151, 250, 170);
  EXPECT_EQ(table.table->row_bounds, (std::vector<float>{100, 170, 200}));
  EXPECT_EQ(table.rect, (FloatRect{100, 100, 200, 100}));
  Drag(201, 120, 230, 120);
  EXPECT_EQ(table.table->column_bounds, (std::vector<float>{100, 230, 300}));
  EXPECT_EQ(host_.tips, 2);
}

TEST_F(AreaEditorTest, SplittingAMergedRangeSelectsEveryCellOfIt) {
  nsPDFData::CMarkedArea& table =
      AddRuledTable(host_.document, 1, {100, 130, 160, 190}, {100, 150, 200, 250, 300});
  editor_.SetTool(AREA_TOOL_TABLE);
  // Two rows by three columns.
  Drag(110, 110, 240, 140);
  ASSERT_EQ(editor_.CellSelection().cells.size(), 6u);
  ASSERT_TRUE(editor_.MergeSelectedCells());
  ASSERT_EQ(editor_.CellSelection().cells.size(), 1u);
  EXPECT_TRUE(editor_.SelectionHasMergedCell());
  EXPECT_TRUE(host_.split_enabled);
  EXPECT_FALSE(host_.merge_enabled);
  EXPECT_EQ(table.table->cells.size(), 12u - 5u);

  ASSERT_TRUE(editor_.SplitSelectedCells());
  EXPECT_EQ(editor_.CellSelection().cells.size(), 6u);
  EXPECT_FALSE(editor_.SelectionHasMergedCell());
  EXPECT_TRUE(editor_.CanMerge());
  EXPECT_TRUE(host_.merge_enabled);
  EXPECT_FALSE(host_.split_enabled);
  EXPECT_EQ(table.table->cells.size(), 12u);
  // A single cell cannot be merged.
  Click(110, 110);
  EXPECT_FALSE(editor_.MergeSelectedCells());
}

TEST_F(AreaEditorTest, ReadOnlyIgnoresTheMouseAndForgetsTheSelection) {
  nsPDFData::CMarkedArea& image = AddImageArea(host_.document, 1, {100, 100, 50, 50});
  editor_.SetTool(AREA_TOOL_TABLE);
  Click(120, 120);
  ASSERT_EQ(editor_.SelectedArea(), &image);
  editor_.SetReadOnly(true);
  EXPECT_EQ(editor_.SelectedArea(), nullptr);
  Drag(120, 120, 160, 160);
  Drag(300, 300, 400, 400);
  EXPECT_EQ(image.rect, (FloatRect{100, 100, 50, 50}));
  EXPECT_EQ(Areas().size(), 1u);
}

TEST_F(AreaEditorTest, HoverCursorsFollowTheToolAndWhatIsUnderThePointer) {
  AddRuledTable(host_.document, 1, {100, 150, 200}, {100, 200, 300});
  AddImageArea(host_.document, 1, {400, 100, 50, 50});
  struct Case {
    AreaTool tool;
    float x, y;
    AreaCursor cursor;
  };
  const Case cases[] = {
      {AREA_TOOL_TABLE, 50, 50, AreaCursor::kCross},
      {AREA_TOOL_TABLE, 100, 100, AreaCursor::kSizeFDiag},
      {AREA_TOOL_TABLE, 250, 151, AreaCursor::kSizeVer},
      {AREA_TOOL_TABLE, 201, 120, AreaCursor::kSizeHor},
      {AREA_TOOL_TABLE, 420, 120, AreaCursor::kMove},
      {AREA_TOOL_ROW_LINE, 250, 151, AreaCursor::kDelete},
      {AREA_TOOL_ROW_LINE, 250, 120, AreaCursor::kHand},
      {AREA_TOOL_ROW_LINE, 250, 102, AreaCursor::kForbidden},
      {AREA_TOOL_ROW_LINE, 50, 50, AreaCursor::kForbidden},
      {AREA_TOOL_DELETE_LINE, 201, 120, AreaCursor::kDelete},
      {AREA_TOOL_DELETE_LINE, 250, 120, AreaCursor::kArrow},
  };
  for (const Case& c : cases) {
    editor_.SetTool(c.tool);
    editor_.UpdateHoverCursor(host_.View(c.x, c.y));
    EXPECT_EQ(host_.cursor, c.cursor) << c.tool << " at " << c.x << ", " << c.y;
  }
}

TEST_F(AreaEditorTest, TheContextMenuRemembersTheOffsetsOfTheLinesUnderThePoint) {
  AddRuledTable(host_.document, 2, {100, 130, 200}, {50, 120, 300});
  const AreaMenuState on_line = editor_.UpdateContextMenu(host_.View(121, 131, 2), true);
  EXPECT_TRUE(on_line.apply_row);
  EXPECT_TRUE(on_line.apply_column);
  EXPECT_FLOAT_EQ(editor_.RowOffset(), 30);
  EXPECT_FLOAT_EQ(editor_.ColumnOffset(), 70);
  EXPECT_EQ(editor_.ContextPage(), 2);
  EXPECT_TRUE(on_line.save_current_page);
  const AreaMenuState elsewhere = editor_.UpdateContextMenu(host_.View(400, 400, 1), true);
  EXPECT_FALSE(elsewhere.apply_row);
  EXPECT_FALSE(elsewhere.save_current_page);
  EXPECT_TRUE(elsewhere.save_all_pages);
  EXPECT_EQ(editor_.ContextPage(), 1);
}

}  // namespace
}  // namespace rezirezu::test
