// Saving and loading area templates. Loading, for each template page k
// (up to the document's page count, or up to kMaxTemplatePage for a
// one-page template):
// 1. the page loses its automatic detection (in one-page mode the target
//    page does);
// 2. "Page<k>" is looked up; without it the next k follows;
// 3. its grids are read in order until one is missing, empty or has no
//    "Type": kind, layout, and for a table with all of "Horilize",
//    "Vertical" and "Cells" filled, its rule lines (each line's position a
//    boundary unless one lies within kBoundaryMergeDistance) and cells;
// 4. when it gave areas, they replace the table areas of the target page;
// 5. a one-page load stops after the first page that gave areas.
#include "areas/area_template.h"

#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "areas/area_operations.h"
#include "tables/grid_editing.h"

namespace rezirezu::app {

using nsPDFData::AREA_KIND_IMAGE;
using nsPDFData::AREA_KIND_TABLE;
using nsPDFData::CLogicCell;
using nsPDFData::CLogicTable;
using nsPDFData::CMarkedArea;
using nsPDFData::FloatRect;

namespace {

constexpr int32_t kMaxTemplatePage = 5000;
// Lines closer than this give one boundary.
constexpr float kBoundaryMergeDistance = 0.1f;
// A template is a few kilobytes a page; a file past this is not one.
constexpr qint64 kMaxTemplateBytes = 256LL * 1024 * 1024;

std::string FormatNumber(float value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                    std::chars_format::fixed, 6);
  return std::string(buffer, result.ptr);
}

std::string FormatRect(const FloatRect& r) {
  return FormatNumber(r.x) + ',' + FormatNumber(r.y) + ',' + FormatNumber(r.width) + ',' +
         FormatNumber(r.height);
}

std::string Numbered(const char* name, int32_t n) { return name + std::to_string(n); }

std::string_view Trim(std::string_view text) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return text;
}

// Up to `count` parts split at the first count - 1 commas; missing parts
// are empty.
std::vector<std::string_view> SplitFields(std::string_view text, size_t count) {
  std::vector<std::string_view> parts;
  while (parts.size() + 1 < count) {
    const size_t comma = text.find(',');
    if (comma == std::string_view::npos) break;
    parts.push_back(text.substr(0, comma));
    text.remove_prefix(comma + 1);
  }
  parts.push_back(text);
  parts.resize(count);
  return parts;
}

// A decimal number with a point; 0 when the text holds none. Not-a-number
// and infinities come back as they are, for the caller to refuse.
double ReadNumber(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc() ? value : 0.0;
}

int64_t ReadInteger(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int64_t value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc() ? value : 0;
}

// Four finite numbers, or false.
bool ReadRect(const pugi::xml_node& node, FloatRect* rect) {
  const std::vector<std::string_view> parts = SplitFields(node.child_value(), 4);
  double values[4];
  for (size_t i = 0; i < 4; ++i) {
    values[i] = ReadNumber(parts[i]);
    if (!std::isfinite(values[i]) || std::fabs(values[i]) > 1e7) return false;
  }
  *rect = FloatRect{static_cast<float>(values[0]), static_cast<float>(values[1]),
                    static_cast<float>(values[2]), static_cast<float>(values[3])};
  return true;
}

bool HasChildElement(const pugi::xml_node& node) {
  return node && node.find_child([](const pugi::xml_node& n) {
    return n.type() == pugi::node_element;
  });
}

void AddBoundary(std::vector<float>& bounds, float at) {
  const bool near = std::any_of(bounds.begin(), bounds.end(), [at](float b) {
    return std::fabs(b - at) < kBoundaryMergeDistance;
  });
  if (!near) bounds.push_back(at);
}

void WriteArea(pugi::xml_node grid, const CMarkedArea& area) {
  const bool image = area.kind == AREA_KIND_IMAGE;
  grid.append_child("Type").text().set(image ? "1" : "0");
  grid.append_child("Layout").text().set(FormatRect(area.rect).c_str());
  if (image) return;
  pugi::xml_node horizontal = grid.append_child("Horilize");
  for (const auto& rule : area.horizontal_rules) {
    horizontal.append_child("Line").text().set(FormatRect(rule->rule_rect).c_str());
  }
  pugi::xml_node vertical = grid.append_child("Vertical");
  for (const auto& rule : area.vertical_rules) {
    vertical.append_child("Line").text().set(FormatRect(rule->rule_rect).c_str());
  }
  pugi::xml_node cells = grid.append_child("Cells");
  if (!area.table) return;
  for (const auto& cell : area.table->cells) {
    const std::string text = std::to_string(cell->first_row) + ',' +
                             std::to_string(cell->first_column) + ',' +
                             std::to_string(cell->last_row) + ',' +
                             std::to_string(cell->last_column);
    cells.append_child("Cell").text().set(text.c_str());
  }
}

// One area of a "Grid<m>" element; null when it is to be dropped.
std::unique_ptr<CMarkedArea> ReadArea(const pugi::xml_node& grid, int32_t page) {
  auto area = std::make_unique<CMarkedArea>();
  area->page = page;
  area->kind = ReadInteger(grid.child("Type").child_value()) == 1 ? AREA_KIND_IMAGE : AREA_KIND_TABLE;
  if (!ReadRect(grid.child("Layout"), &area->rect)) return nullptr;
  if (!(area->rect.width > 0) || !(area->rect.height > 0)) return nullptr;
  auto table = std::make_unique<CLogicTable>();
  table->SetRect(area->rect);
  const pugi::xml_node horizontal = grid.child("Horilize");
  const pugi::xml_node vertical = grid.child("Vertical");
  const pugi::xml_node cells = grid.child("Cells");
  if (HasChildElement(horizontal) && HasChildElement(vertical) && HasChildElement(cells)) {
    for (const pugi::xml_node& line : horizontal.children()) {
      FloatRect r;
      if (line.type() != pugi::node_element || !ReadRect(line, &r)) continue;
      tables::AddRuleLineToArea(*area, r.x, r.y, r.width, r.height);
      AddBoundary(table->row_bounds, r.y);
    }
    for (const pugi::xml_node& line : vertical.children()) {
      FloatRect r;
      if (line.type() != pugi::node_element || !ReadRect(line, &r)) continue;
      tables::AddRuleLineToArea(*area, r.x, r.y, r.width, r.height);
      AddBoundary(table->column_bounds, r.x);
    }
    if (!area->horizontal_rules.empty()) {
      area->top_border = area->horizontal_rules.front().get();
      area->bottom_border = area->horizontal_rules.back().get();
    }
    if (!area->vertical_rules.empty()) {
      area->left_border = area->vertical_rules.front().get();
      area->right_border = area->vertical_rules.back().get();
    }
    std::sort(table->row_bounds.begin(), table->row_bounds.end());
    std::sort(table->column_bounds.begin(), table->column_bounds.end());
    const int64_t rows = static_cast<int64_t>(table->RowCount());
    const int64_t columns = static_cast<int64_t>(table->ColumnCount());
    for (const pugi::xml_node& cell_node : cells.children()) {
      if (cell_node.type() != pugi::node_element) continue;
      const std::vector<std::string_view> parts = SplitFields(cell_node.child_value(), 4);
      const int64_t first_row = ReadInteger(parts[0]), first_column = ReadInteger(parts[1]);
      const int64_t last_row = ReadInteger(parts[2]), last_column = ReadInteger(parts[3]);
      // The grid's cells index its boundaries: a cell outside the grid, or
      // one that ends before it starts, is not kept.
      if (first_row < 1 || first_column < 1 || first_row > last_row ||
          first_column > last_column || last_row > rows || last_column > columns) {
        continue;
      }
      auto cell = std::make_unique<CLogicCell>();
      cell->first_row = static_cast<uint32_t>(first_row);
      cell->first_column = static_cast<uint32_t>(first_column);
      cell->last_row = static_cast<uint32_t>(last_row);
      cell->last_column = static_cast<uint32_t>(last_column);
      table->cells.push_back(std::move(cell));
    }
  }
  area->table = std::move(table);
  return area;
}

}  // namespace

std::string AreaTemplateText(const CDocItem& entry, int32_t page) {
  pugi::xml_document document;
  document.append_child(pugi::node_declaration).append_attribute("version") = "1.0";
  pugi::xml_node root = document.append_child("root");
  for (int32_t n = 1; n <= entry.page_count; ++n) {
    if (page >= 1 && n != page) continue;
    const auto& areas = entry.PageAreas(n);
    if (areas.empty()) continue;
    pugi::xml_node page_node = root.append_child(Numbered("Page", n).c_str());
    int32_t m = 0;
    for (const auto& area : areas) WriteArea(page_node.append_child(Numbered("Grid", ++m).c_str()), *area);
  }
  std::ostringstream out;
  document.save(out, "\t", pugi::format_default, pugi::encoding_utf8);
  return out.str();
}

bool SaveAreaTemplate(const CDocItem& entry, const QString& path, int32_t page, QString* error) {
  const std::string text = AreaTemplateText(entry, page);
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()) ||
      !file.commit()) {
    if (error != nullptr) *error = file.errorString();
    return false;
  }
  return true;
}

TemplateLoadResult LoadAreaTemplate(CDocItem& entry, const QString& path, int32_t target_page) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxTemplateBytes) {
    return TemplateLoadResult::kUnreadable;
  }
  const QByteArray bytes = file.readAll();
  return LoadAreaTemplateText(entry, bytes.toStdString(), target_page);
}

TemplateLoadResult LoadAreaTemplateText(CDocItem& entry, const std::string& text,
                                        int32_t target_page) {
  pugi::xml_document document;
  // The default parse reads no document type and expands no entity of its
  // own: nothing in the file reaches outside it.
  if (!document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8)) {
    return TemplateLoadResult::kUnreadable;
  }
  const bool one_page = target_page >= 1;
  if (one_page && target_page > entry.page_count) return TemplateLoadResult::kLoaded;
  const pugi::xml_node root = document.child("root");
  const int32_t last = one_page ? kMaxTemplatePage : entry.page_count;
  for (int32_t k = 1; k <= last; ++k) {
    entry.SetAutoDetectPage(one_page ? target_page : k, false);
    const pugi::xml_node page_node = root.child(Numbered("Page", k).c_str());
    if (!page_node) continue;
    std::vector<std::unique_ptr<CMarkedArea>> read;
    for (int32_t m = 1;; ++m) {
      const pugi::xml_node grid = page_node.child(Numbered("Grid", m).c_str());
      if (!HasChildElement(grid) || !grid.child("Type")) break;
      if (std::unique_ptr<CMarkedArea> area = ReadArea(grid, k)) read.push_back(std::move(area));
    }
    if (read.empty()) continue;
    const int32_t target = one_page ? target_page : k;
    RemoveTableAreas(entry, target);
    if (AreaList* areas = entry.EditPageAreas(target)) {
      for (const auto& area : read) areas->push_back(CMarkedArea::CopyToPage(*area, target));
    }
    if (one_page) break;
  }
  return TemplateLoadResult::kLoaded;
}

}  // namespace rezirezu::app
