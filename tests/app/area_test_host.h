#pragma once
// A page stack for the area editor's tests: real page geometry at 72 dpi,
// so one view pixel is one point, over a document entry's area lists, with
// the questions and notices recorded instead of asked.
#include <QPointF>
#include <map>
#include <memory>

#include "areas/area_editor.h"
#include "areas/area_host.h"
#include "documents/doc_item.h"
#include "preview/page_stack_geometry.h"
#include "tables/grid_editing.h"
#include "tables/table_grid.h"

namespace rezirezu::test {

class TestAreaHost final : public app::IAreaHost {
 public:
  explicit TestAreaHost(int pages = 1, float width = 600, float height = 800)
      : geometry_(std::vector<app::PagePoint>(static_cast<size_t>(pages), {width, height}),
                  [this](int32_t page) { return rotations[page]; }) {
    document.SetPageCount(pages);
    geometry_.SetZoom(app::kPointsPerInch);
  }

  // After a rotation changed.
  void UpdateExtent() { geometry_.UpdateExtent(); }

  // The view point of a page point, in floats: at 72 dpi and no rotation a
  // point is a pixel, offset by the page's place in the stack.
  QPointF View(float x, float y, int32_t page = 1) {
    const app::ViewPoint origin = geometry_.PageToView({0, 0}, page);
    if (rotations[page] == 0) return QPointF(origin.x + x, origin.y + y);
    const app::ViewPoint v = geometry_.PageToView({x, y}, page);
    return QPointF(v.x, v.y);
  }

  int32_t PageFromPoint(QPointF p) override {
    return geometry_.PageFromPoint(static_cast<float>(p.x()), static_cast<float>(p.y()));
  }
  app::PagePoint ViewToPage(QPointF p, int32_t page) override {
    return geometry_.ViewToPage(static_cast<float>(p.x()), static_cast<float>(p.y()), page);
  }
  app::ViewPoint PageToView(app::PagePoint point, int32_t page) override {
    return geometry_.PageToView(point, page);
  }
  int32_t PageRotation(int32_t page) override { return rotations[page]; }
  app::AreaList* PageAreas(int32_t page) override { return document.EditPageAreas(page); }
  bool AddArea(std::unique_ptr<nsPDFData::CMarkedArea> area) override {
    if (document.EditPageAreas(area->page) == nullptr) return false;
    document.AddArea(std::move(area));
    return true;
  }
  void DeleteArea(const nsPDFData::CMarkedArea* area) override {
    std::erase_if(*document.EditPageAreas(area->page),
                  [area](const auto& a) { return a.get() == area; });
  }
  // No page to read: the grid comes from the area's rule lines.
  void AnalyzeArea(nsPDFData::CMarkedArea& area, bool, bool) override {
    ++analyses;
    area.table = tables::BuildTableFromRules(area);
  }
  bool ShowModifyTips() override {
    ++tips;
    return silence_tips;
  }
  bool SwitchToBorderDetection() override {
    ++questions;
    return switch_answer;
  }
  void SetAreaCursor(app::AreaCursor shape) override { cursor = shape; }
  void SetCellButtons(bool merge, bool split) override {
    merge_enabled = merge;
    split_enabled = split;
  }

  app::CDocItem document;
  std::map<int32_t, int32_t> rotations;
  int analyses = 0, tips = 0, questions = 0;
  bool silence_tips = false, switch_answer = false;
  app::AreaCursor cursor = app::AreaCursor::kArrow;
  bool merge_enabled = false, split_enabled = false;

 private:
  app::PageStackGeometry geometry_;
};

// A table area ruled at the given row and column positions (the first and
// last of each are its borders), with its grid built.
inline nsPDFData::CMarkedArea& AddRuledTable(app::CDocItem& document, int32_t page,
                                             const std::vector<float>& rows,
                                             const std::vector<float>& columns) {
  auto area = std::make_unique<nsPDFData::CMarkedArea>();
  area->page = page;
  area->kind = nsPDFData::AREA_KIND_TABLE;
  const float left = columns.front(), right = columns.back();
  const float top = rows.front(), bottom = rows.back();
  area->rect = {left, top, right - left, bottom - top};
  for (float y : rows) tables::AddRuleLineToArea(*area, left, y, right - left, 1);
  for (float x : columns) tables::AddRuleLineToArea(*area, x, top, 1, bottom - top);
  area->top_border = area->horizontal_rules.front().get();
  area->bottom_border = area->horizontal_rules.back().get();
  area->left_border = area->vertical_rules.front().get();
  area->right_border = area->vertical_rules.back().get();
  area->table = tables::BuildTableFromRules(*area);
  nsPDFData::CMarkedArea& added = *area;
  document.EditPageAreas(page)->push_back(std::move(area));
  return added;
}

inline nsPDFData::CMarkedArea& AddImageArea(app::CDocItem& document, int32_t page,
                                            nsPDFData::FloatRect rect) {
  auto area = std::make_unique<nsPDFData::CMarkedArea>();
  area->page = page;
  area->kind = nsPDFData::AREA_KIND_IMAGE;
  area->rect = rect;
  nsPDFData::CMarkedArea& added = *area;
  document.EditPageAreas(page)->push_back(std::move(area));
  return added;
}

}  // namespace rezirezu::test
