// Area painting onto a plain image, checked by pixels: outlines and fills
// of both kinds, faint grid lines with solid rule segments, handles of the
// selected area, the line tools' guide and the selected cells.
#include <gtest/gtest.h>

#include <QImage>

#include "area_test_host.h"
#include "areas/area_editor.h"

namespace rezirezu::test {
namespace {

using namespace rezirezu::app;

const QColor kBlue(0, 0, 255);
const QColor kPurple(128, 0, 128);
const QColor kGuide(0, 76, 128);

class AreaPaintingTest : public ::testing::Test {
 protected:
  AreaPaintingTest() : editor_(host_) {}

  QImage Paint() {
    QImage image(700, 900, QImage::Format_RGB32);
    image.fill(Qt::white);
    editor_.PaintAreas(image, *host_.PageAreas(1), 1, 0);
    return image;
  }
  QPoint At(float x, float y) { return host_.View(x, y).toPoint(); }
  QColor PixelAt(const QImage& image, float x, float y) { return image.pixelColor(At(x, y)); }
  // Pixels of exactly this colour on the view row of page y between x1 and x2.
  int CountOnRow(const QImage& image, float y, float x1, float x2, const QColor& colour) {
    int count = 0;
    for (int x = At(x1, y).x(); x <= At(x2, y).x(); ++x) {
      count += image.pixelColor(x, At(x1, y).y()) == colour;
    }
    return count;
  }

  TestAreaHost host_;
  CAreaEditor editor_;
};

TEST_F(AreaPaintingTest, AnImageAreaIsPurpleWithAFaintFillAndNoGrid) {
  nsPDFData::CMarkedArea& image_area = AddImageArea(host_.document, 1, {100, 100, 200, 100});
  // A grid on an image area (templates give one) is never shown.
  image_area.table = std::make_unique<nsPDFData::CLogicTable>();
  image_area.table->row_bounds = {100, 150, 200};
  image_area.table->column_bounds = {100, 300};
  const QImage image = Paint();
  EXPECT_EQ(PixelAt(image, 200, 100), kPurple);
  EXPECT_EQ(PixelAt(image, 300, 150), kPurple);
  const QColor inside = PixelAt(image, 200, 125);
  EXPECT_LT(inside.green(), 240);
  EXPECT_GT(inside.red(), inside.green());
  EXPECT_GT(inside.red(), 200);  // faint: the page stays readable
  EXPECT_EQ(PixelAt(image, 200, 150), PixelAt(image, 200, 125));
  EXPECT_EQ(PixelAt(image, 99, 150), QColor(Qt::white));
}

TEST_F(AreaPaintingTest, AnInnerBoundaryIsFaintAndSolidWhereARuleSegmentRuns) {
  auto area = std::make_unique<nsPDFData::CMarkedArea>();
  area->page = 1;
  area->rect = {100, 100, 200, 100};
  tables::AddRuleLineToArea(*area, 100, 100, 200, 1);
  tables::AddRuleLineToArea(*area, 100, 150, 100, 1);  // half the width
  tables::AddRuleLineToArea(*area, 100, 200, 200, 1);
  tables::AddRuleLineToArea(*area, 100, 100, 1, 100);
  tables::AddRuleLineToArea(*area, 300, 100, 1, 100);
  area->table = tables::BuildTableFromRules(*area);
  ASSERT_TRUE(area->table);
  ASSERT_EQ(area->table->row_bounds.size(), 3u);
  host_.document.EditPageAreas(1)->push_back(std::move(area));

  const QImage image = Paint();
  EXPECT_EQ(PixelAt(image, 100, 120), kBlue);
  EXPECT_EQ(PixelAt(image, 150, 150), kBlue);
  const QColor faint = PixelAt(image, 250, 150);
  const QColor fill = PixelAt(image, 250, 125);
  EXPECT_NE(faint, kBlue);
  EXPECT_LT(faint.red(), fill.red());  // the faint line shows over the fill
  EXPECT_GT(faint.red(), 100);
  EXPECT_GT(faint.blue(), faint.red());
  // Nothing outside the boundaries: the row below has only the fill.
  EXPECT_EQ(PixelAt(image, 250, 175), fill);
}

TEST_F(AreaPaintingTest, OnlyTheSelectedAreaShowsItsHandles) {
  AddImageArea(host_.document, 1, {100, 100, 200, 100});
  const QPoint ring = At(100, 100) + QPoint(-3, 0);
  EXPECT_EQ(Paint().pixelColor(ring), QColor(Qt::white));
  editor_.OnRightButtonDown(host_.View(150, 150));
  ASSERT_NE(editor_.SelectedArea(), nullptr);
  const QImage selected = Paint();
  for (const QPoint& handle : {At(100, 100), At(200, 100), At(300, 150), At(100, 200)}) {
    EXPECT_LT(selected.pixelColor(handle + QPoint(-3, 0)).red(), 200) << handle.x() << ","
                                                                      << handle.y();
  }
}

TEST_F(AreaPaintingTest, TheRowGuideDisappearsNearTheTopBorderLine) {
  AddRuledTable(host_.document, 1, {100, 200}, {100, 300});
  editor_.SetTool(AREA_TOOL_ROW_LINE);
  editor_.UpdateHoverCursor(host_.View(200, 120));
  EXPECT_GT(CountOnRow(Paint(), 120, 100, 300, kGuide), 60);  // dashed: 3 on, 2 off
  editor_.UpdateHoverCursor(host_.View(200, 103));
  EXPECT_EQ(CountOnRow(Paint(), 103, 100, 300, kGuide), 0);
  editor_.UpdateHoverCursor(host_.View(200, 104));
  EXPECT_GT(CountOnRow(Paint(), 104, 100, 300, kGuide), 60);
  // The delete tool shows no guide.
  editor_.SetTool(AREA_TOOL_DELETE_LINE);
  editor_.UpdateHoverCursor(host_.View(200, 120));
  EXPECT_EQ(CountOnRow(Paint(), 120, 100, 300, kGuide), 0);
}

TEST_F(AreaPaintingTest, SelectedCellsAreFilled) {
  AddRuledTable(host_.document, 1, {100, 150, 200}, {100, 200, 300});
  const QColor before = PixelAt(Paint(), 150, 125);
  editor_.OnMouseDown(host_.View(150, 125));
  editor_.OnMouseUp(host_.View(150, 125));
  const QImage image = Paint();
  EXPECT_LT(PixelAt(image, 150, 125).red(), before.red() - 40);
  EXPECT_EQ(PixelAt(image, 250, 175), before);  // another cell
}

}  // namespace
}  // namespace rezirezu::test
