/*
 * Carries out whole-page and whole-document area commands on one document entry, reading pages
 * through an extractor that the entry keeps open between calls. Detection and analysis capture a
 * page, let the tables code build areas or a grid from it, then detach the results from the
 * captured page, which is destroyed when the call returns. The line commands walk every table area
 * of every page and rebuild each changed grid from its rule lines. Copying and detection first
 * remove a page's table areas and then append new ones, leaving image areas in place.
 */
#include "areas/area_operations.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <mutex>

#include "engine/convert_engine_fonts.h"
#include "model/text_page.h"
#include "pipeline/page_extractor.h"
#include "tables/grid_editing.h"
#include "tables/table_detection.h"
#include "tables/table_grid.h"

namespace rezirezu::app {

using nsPDFData::AREA_KIND_TABLE;
using nsPDFData::CMarkedArea;

namespace {

// The machine's families and measurer for every entry's detection
// extractor. Installing them enumerates the families on first use and is
// not to run on two threads at once: the user-interface thread and a
// detection worker may each open an extractor.
void InstallDetectionFontServices(pipeline::CPageExtractor& extractor) {
  // Function-local statics: the services are built on the first call and shared by every extractor
  // opened afterwards.
  static std::mutex install_mutex;
  static engine::EngineFontServices services;
  const std::lock_guard<std::mutex> lock(install_mutex);
  services.InstallIn(extractor);
}

// Adds a line to every table area where `fits` allows, the apply commands'
// common walk.
template <typename AddLine>
int AddLineToAllTables(CDocItem& entry, float offset, bool rows, AddLine add_line) {
  int changed = 0;
  // NaN or a negative offset changes nothing; a NaN would otherwise fail every comparison below
  // and slip past the size test.
  if (!std::isfinite(offset) || offset < 0) return 0;
  for (int32_t page = 1; page <= entry.page_count; ++page) {
    AreaList* areas = entry.EditPageAreas(page);
    if (areas == nullptr) continue;
    for (auto& area : *areas) {
      if (area->kind != AREA_KIND_TABLE) continue;
      const float extent = rows ? area->rect.height : area->rect.width;
      // Worked: an area 20 points high takes offsets up to 16.5; at 17 it is skipped, because 20 <
      // 17 + 3.5.
      if (extent < offset + 3.5f) continue;
      const float at = (rows ? area->rect.y : area->rect.x) + offset;
      const auto& rules = rows ? area->horizontal_rules : area->vertical_rules;
      // A rule blocks the new line when `at` lies within 3.5 points of its span; a rule at y 100
      // with height 1 blocks lines from 96.5 to 104.5, both ends excluded.
      const bool taken = std::any_of(rules.begin(), rules.end(), [&](const auto& rule) {
        const float from = rows ? rule->rule_rect.y : rule->rule_rect.x;
        const float to = from + (rows ? rule->rule_rect.height : rule->rule_rect.width);
        // Strictly within: a line exactly 3.5 points from a border still goes in,
        // as the area's height test allows.
        return at > from - 3.5f && at < to + 3.5f;
      });
      if (taken) continue;
      add_line(*area, at);
      // The grid is rebuilt for each changed area, so its bounds match the new rule before the
      // count goes up.
      area->table = tables::BuildTableFromRules(*area);
      ++changed;
    }
  }
  return changed;
}

}  // namespace

void DetachFromCapturedPage(CMarkedArea& area) {
  // Only what the area borrowed is cleared; each rule's own rule_rect stays, so the grid can still
  // be rebuilt from the rules later.
  area.touching_horizontal.clear();
  area.touching_vertical.clear();
  for (auto* list : {&area.horizontal_rules, &area.vertical_rules}) {
    for (auto& rule : *list) rule->absorbed_lines.clear();
  }
}

pipeline::CPageExtractor* TableExtractor(CDocItem& entry) {
  // The entry's extractor is reused while it is still open; a closed one is replaced by a fresh
  // one.
  if (entry.table_extractor && entry.table_extractor->IsOpen()) return entry.table_extractor.get();
  auto extractor = std::make_unique<pipeline::CPageExtractor>();
  InstallDetectionFontServices(*extractor);
  const int32_t opened = extractor->Open(QFile::encodeName(entry.path).toStdString(),
                                         entry.first_password.toStdString(),
                                         entry.second_password.toStdString());
  // On a negative result the new extractor is freed here, the entry keeps whatever it had before,
  // and null is returned.
  if (opened < 0) return nullptr;
  entry.table_extractor = std::move(extractor);
  return entry.table_extractor.get();
}

void RemoveTableAreas(CDocItem& entry, int32_t page) {
  AreaList* areas = entry.EditPageAreas(page);
  if (areas == nullptr) return;
  std::erase_if(*areas, [](const auto& area) { return area->kind == AREA_KIND_TABLE; });
}

bool DetectTablesOnPage(CDocItem& entry, int32_t page) {
  AreaList* areas = entry.EditPageAreas(page);
  // When the page has no editable area list, no extractor is opened and false is returned.
  pipeline::CPageExtractor* extractor = areas ? TableExtractor(entry) : nullptr;
  if (extractor == nullptr) return false;
  tables::TableAreaList found;
  std::unique_ptr<nsPDFData::CTextPage> captured = extractor->CaptureAndDetectTables(page, found);
  if (!captured) return false;
  // Old table areas are removed only after the capture succeeded, so a failed read leaves the page
  // as it was.
  RemoveTableAreas(entry, page);
  for (const auto& area : found) {
    // Copies are taken because `found` belongs to this call; each copy is then detached, since the
    // captured page is destroyed on return.
    std::unique_ptr<CMarkedArea> kept = CMarkedArea::CopyToPage(*area, page);
    kept->kind = AREA_KIND_TABLE;
    DetachFromCapturedPage(*kept);
    areas->push_back(std::move(kept));
  }
  // The page keeps the detected areas from now on instead of being detected again automatically.
  entry.SetAutoDetectPage(page, false);
  return true;
}

bool AnalyzeTableArea(CDocItem& entry, CMarkedArea& area, bool data_structure,
                      bool individual_data) {
  pipeline::CPageExtractor* extractor = TableExtractor(entry);
  if (extractor == nullptr) return false;
  std::unique_ptr<nsPDFData::CTextPage> captured = extractor->CapturePage(area.page);
  if (!captured) return false;
  tables::AnalyzeMarkedTableArea(*captured, area, data_structure, individual_data);
  // Detaching must happen here, before `captured` is destroyed on return.
  DetachFromCapturedPage(area);
  if (area.table) {
    // The cells' text belongs to the captured page; the grid is what the
    // area keeps.
    area.table = std::make_unique<nsPDFData::CLogicTable>(*area.table);
  }
  return true;
}

int AddRowLineToAllTables(CDocItem& entry, float offset) {
  return AddLineToAllTables(entry, offset, true, [](CMarkedArea& area, float y) {
    // A line one point high running across the whole width of the area at `y`.
    tables::AddRuleLineToArea(area, area.rect.x, y, area.rect.width, 1);
  });
}

int AddColumnLineToAllTables(CDocItem& entry, float offset) {
  return AddLineToAllTables(entry, offset, false, [](CMarkedArea& area, float x) {
    tables::AddRuleLineToArea(area, x, area.rect.y, 1, area.rect.height);
  });
}

void CopyTableAreasToAllPages(CDocItem& entry, int32_t page) {
  const AreaList* source = entry.EditPageAreas(page);
  if (source == nullptr) return;
  // `target` never equals `page`, so removing table areas on other pages leaves `source` untouched
  // while it is being copied.
  for (int32_t target = 1; target <= entry.page_count; ++target) {
    if (target == page) continue;
    // Automatic detection ends even on a page whose area list cannot be edited.
    entry.SetAutoDetectPage(target, false);
    RemoveTableAreas(entry, target);
    AreaList* areas = entry.EditPageAreas(target);
    if (areas == nullptr) continue;
    for (const auto& area : *source) {
      if (area->kind == AREA_KIND_TABLE) areas->push_back(CMarkedArea::CopyToPage(*area, target));
    }
  }
}

}  // namespace rezirezu::app
