#include "tables/table_detection.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "model/rect_helpers.h"
#include "model/text_word.h"
#include "tables/area_rules.h"
#include "tables/area_text.h"
#include "tables/cell_filling.h"
#include "tables/cell_filling_cleanup.h"
#include "tables/cell_filling_fill_map.h"
#include "tables/data_structure_grid.h"
#include "tables/individual_data_grid.h"
#include "tables/rule_coverage.h"
#include "tables/rule_lines.h"
#include "tables/table_boxes.h"
#include "tables/table_grid.h"

namespace rezirezu::tables {

using namespace nsPDFData;

namespace {

// A detected table has at least two rows and two columns.
constexpr size_t kMinDetectedBoundaries = 3;
// A detected table has text in at least this many cells.
constexpr int kMinCellsWithText = 2;
// A cell larger than this share of the table both ways is a frame around
// other content, not a table cell.
constexpr float kGiantCellShare = 0.7f;
// A line counts for a cell when more than this share of it, each way, lies
// in the cell.
constexpr float kLineInCellShare = 0.5f;

bool IsTextMode(bool data_structure, bool individual_data) {
  return GridModeFromFlags(data_structure, individual_data) != TABLE_GRID_BORDER;
}

bool LargeEnoughForDetection(const CLogicTable& table) {
  return table.column_bounds.size() >= kMinDetectedBoundaries &&
         table.row_bounds.size() >= kMinDetectedBoundaries;
}

// The lines sorted by y, with the tallest line's height, so that a cell's
// walk can start near the cell instead of at the top of the area.
struct SortedLines {
  explicit SortedLines(const ElementList& lines) {
    elements.reserve(lines.size());
    for (const ElementPtr& line : lines) {
      elements.push_back(line.get());
      tallest = std::max(tallest, line->height);
    }
  }
  std::vector<const CTextBase*> elements;
  float tallest = 0;
};

int CountTextInCell(const SortedLines& lines, const CLogicTable& table, const CLogicCell& cell) {
  const FloatRect rect = CellRect(table, cell);
  if (rect.width > kGiantCellShare * table.width && rect.height > kGiantCellShare * table.height) {
    return -1;
  }
  const float bottom = rect.y + rect.height;
  // No line starting above this reaches down to the cell.
  auto it = std::lower_bound(lines.elements.begin(), lines.elements.end(), rect.y - lines.tallest,
                             [](const CTextBase* line, float y) { return line->y < y; });
  for (; it != lines.elements.end(); ++it) {
    const CTextBase& line = **it;
    if (line.y + line.height < rect.y) continue;
    if (line.y > bottom) break;
    const FloatRect overlap = IntersectRects(line.Rect(), rect);
    if (overlap.width > kLineInCellShare * line.width &&
        overlap.height > kLineInCellShare * line.height) {
      return 1;
    }
  }
  return 0;
}

// Visits the cells in order until two hold text; a giant cell met before
// that rejects the table. The lines are sorted by y.
bool HasTextInTwoCells(const ElementList& lines, const CLogicTable& table) {
  const SortedLines sorted(lines);
  int sum = 0;
  for (const auto& cell : table.cells) {
    const int count = CountTextInCell(sorted, table, *cell);
    if (count < 0) return false;
    sum += count;
    if (sum >= kMinCellsWithText) return true;
  }
  return false;
}

// `lines` are fresh snapshots of the page's text in the area.
void TakeTable(CTextPage& page, std::unique_ptr<CMarkedArea> area,
               std::unique_ptr<CLogicTable> table, ElementList& lines,
               const RuleList& horizontal, const RuleList& vertical,
               const std::vector<CPathObject*>& rectangle_candidates, const FillMap* map,
               TableAreaList& owned) {
  CMarkedArea& kept = *area;
  kept.table = std::move(table);
  owned.push_back(std::move(area));
  page.tables_found.push_back(&kept);

  CollectRulesNearArea(kept, horizontal, vertical);
  FillTableCells(*kept.table, lines, kept, rectangle_candidates, map);
  RemoveTableTextFromPage(lines, page.blocks, kept.rect);
  for (CPathSegment* rule : kept.touching_horizontal) MarkRuleCoverage(*rule, kept.rect);
  for (CPathSegment* rule : kept.touching_vertical) MarkRuleCoverage(*rule, kept.rect);
}

// The page's own rule lists, extracted on first use.
void EnsurePageRuleLines(CTextPage& page) {
  if (page.rule_lines_extracted || page.path_objects.empty()) return;
  page.horizontal_rules.clear();
  page.vertical_rules.clear();
  ExtractRuleLines(page.path_objects, page.horizontal_rules, page.vertical_rules, page.width,
                   page.height);
  page.rule_lines_extracted = true;
}

// Every word of the page: those of the lines of every column of every
// block, and of the floating lines.
void CollectPageWords(const CTextPage& page, std::vector<const CTextWord*>& words) {
  auto add_line = [&words](const CTextBase* element) {
    const auto* line = dynamic_cast<const CTextLine*>(element);
    if (line == nullptr) return;
    for (const ElementPtr& word : line->words) {
      if (const auto* text_word = dynamic_cast<const CTextWord*>(word.get())) {
        words.push_back(text_word);
      }
    }
  };
  for (const ElementPtr& block : page.blocks) {
    const auto* block_line = dynamic_cast<const CTextLine*>(block.get());
    if (block_line == nullptr) continue;
    for (const ElementPtr& column : block_line->children) {
      const auto* column_line = dynamic_cast<const CTextLine*>(column.get());
      if (column_line == nullptr) continue;
      for (const ElementPtr& item : column_line->children) add_line(item.get());
    }
  }
  for (const auto& floating : page.floating_items) {
    if (floating != nullptr) add_line(floating->element.get());
  }
}

// True when the centres of the words fall in at least kMinCellsWithText
// cells of the table that are not giant.
bool HasWordsInTwoCells(const std::vector<const CTextWord*>& words, const CLogicTable& table) {
  std::vector<bool> counted(table.cells.size(), false);
  int cells_with_words = 0;
  for (const CTextWord* word : words) {
    const float x = word->x + word->width / 2.0f;
    const float y = word->y + word->height / 2.0f;
    for (std::size_t i = 0; i < table.cells.size(); ++i) {
      if (counted[i]) continue;
      const FloatRect rect = CellRect(table, *table.cells[i]);
      if (x < rect.x || x > rect.x + rect.width || y < rect.y || y > rect.y + rect.height) {
        continue;
      }
      counted[i] = true;
      if (rect.width > kGiantCellShare * table.width &&
          rect.height > kGiantCellShare * table.height) {
        break;
      }
      if (++cells_with_words >= kMinCellsWithText) return true;
      break;
    }
  }
  return false;
}

// A rule this close to a side of a box ends on that side.
constexpr float kFrameSideTolerance = 4.0f;

// What a box's inner rules (all but its four borders) do.
struct InnerRules {
  bool any = false;
  bool reach_a_side = false;  // one ends on a side of the box
  bool cross = false;         // one runs from a side to the opposite one
  FloatRect bounds;           // all of them together
};

InnerRules DescribeInnerRules(const CMarkedArea& area) {
  const FloatRect& box = area.rect;
  const auto near = [](float a, float b) { return std::fabs(a - b) < kFrameSideTolerance; };
  InnerRules inner;
  const auto add = [&inner](const FloatRect& r, bool starts_on_side, bool ends_on_side) {
    inner.bounds = inner.any ? UnionRects(inner.bounds, r) : r;
    inner.any = true;
    inner.reach_a_side = inner.reach_a_side || starts_on_side || ends_on_side;
    inner.cross = inner.cross || (starts_on_side && ends_on_side);
  };
  for (const auto& rule : area.horizontal_rules) {
    if (rule.get() == area.top_border || rule.get() == area.bottom_border) continue;
    const FloatRect& r = rule->rule_rect;
    add(r, near(r.x, box.x), near(r.Right(), box.Right()));
  }
  for (const auto& rule : area.vertical_rules) {
    if (rule.get() == area.left_border || rule.get() == area.right_border) continue;
    const FloatRect& r = rule->rule_rect;
    add(r, near(r.y, box.y), near(r.Bottom(), box.Bottom()));
  }
  return inner;
}

// A strip this share of a box's width (or height), off the inner rules on
// one side, that holds words is content the box frames beside a table.
constexpr float kFrameStripShare = 0.25f;

// True when some word of `words` lies across the inner rules from `word`:
// its middle within the rules' span one way (`across_x`: their width) and
// within the word's own extent the other way. Such a word makes `word` part
// of a row (or column) of the box that runs over the rules, as a header row
// does over a table and its unruled column.
bool InLineWithRules(const CTextWord& word, const std::vector<const CTextWord*>& words,
                     const FloatRect& rules, bool across_x) {
  for (const CTextWord* other : words) {
    if (other == &word) continue;
    const float x = other->x + other->width / 2.0f;
    const float y = other->y + other->height / 2.0f;
    if (across_x ? x >= rules.x && x <= rules.Right() && y >= word.y && y <= word.Bottom()
                 : y >= rules.y && y <= rules.Bottom() && x >= word.x && x <= word.Right()) {
      return true;
    }
  }
  return false;
}

// True when the box's own rules are only its sides around content, and the
// boxes within it are the tables. So when it has inner rules and
//  - none of them reaches a side: a table's rules run to its border; or
//  - none crosses it from side to side, and text runs on past them in a
//    wide strip of it beside all of them: a table standing against a side
//    of the frame around it and the page's text (its rules then reach that
//    side). A rule across a table's width parts its rows (under a title, a
//    header), one down its height its columns. Only words past the rules'
//    ends both ways count (in a strip beside them, above or below them),
//    and only those in no row (beside a strip of the width, in no column)
//    running over the rules: words beside the rules and in their rows are
//    a column of the table the rules leave open (remarks), and its header
//    stands in the row of the other headers.
bool IsFrameAroundContent(const CMarkedArea& area, const std::vector<const CTextWord*>& words) {
  const InnerRules inner = DescribeInnerRules(area);
  if (!inner.any) return false;
  if (!inner.reach_a_side) return true;
  if (inner.cross) return false;
  const FloatRect& box = area.rect;
  const FloatRect& rules = inner.bounds;
  const float min_width = kFrameStripShare * box.width;
  const float min_height = kFrameStripShare * box.height;
  const bool left = rules.x - box.x >= min_width;
  const bool right = box.Right() - rules.Right() >= min_width;
  const bool above = rules.y - box.y >= min_height;
  const bool below = box.Bottom() - rules.Bottom() >= min_height;
  if (!left && !right && !above && !below) return false;
  std::vector<const CTextWord*> in_box;
  for (const CTextWord* word : words) {
    const float x = word->x + word->width / 2.0f;
    const float y = word->y + word->height / 2.0f;
    if (x >= box.x && x <= box.Right() && y >= box.y && y <= box.Bottom()) in_box.push_back(word);
  }
  for (const CTextWord* word : in_box) {
    const float x = word->x + word->width / 2.0f;
    const float y = word->y + word->height / 2.0f;
    const bool past_x = x < rules.x || x > rules.Right();
    const bool past_y = y < rules.y || y > rules.Bottom();
    if (!past_x || !past_y) continue;
    const bool in_side_strip = (left && x < rules.x) || (right && x > rules.Right());
    const bool in_end_strip = (above && y < rules.y) || (below && y > rules.Bottom());
    if ((in_side_strip && !InLineWithRules(*word, in_box, rules, true)) ||
        (in_end_strip && !InLineWithRules(*word, in_box, rules, false))) {
      return true;
    }
  }
  return false;
}

// The rules that lie within the box and off its sides.
RuleList RulesInsideFrame(const RuleList& rules, const FloatRect& box, bool horizontal) {
  RuleList inside;
  for (CPathSegment* rule : rules) {
    const FloatRect& r = rule->rule_rect;
    if (r.x < box.x - kFrameSideTolerance || r.Right() > box.Right() + kFrameSideTolerance ||
        r.y < box.y - kFrameSideTolerance || r.Bottom() > box.Bottom() + kFrameSideTolerance) {
      continue;
    }
    const bool on_side =
        horizontal ? std::fabs(r.y - box.y) < kFrameSideTolerance ||
                         std::fabs(r.Bottom() - box.Bottom()) < kFrameSideTolerance
                   : std::fabs(r.x - box.x) < kFrameSideTolerance ||
                         std::fabs(r.Right() - box.Right()) < kFrameSideTolerance;
    if (!on_side) inside.push_back(rule);
  }
  return inside;
}

}  // namespace

std::unique_ptr<CLogicTable> BuildGridByMode(ElementList& lines, CMarkedArea& area,
                                             const CTextPage& page, bool data_structure,
                                             bool individual_data) {
  switch (GridModeFromFlags(data_structure, individual_data)) {
    case TABLE_GRID_INDIVIDUAL_DATA: return BuildIndividualDataGrid(lines, area, page);
    case TABLE_GRID_DATA_STRUCTURE: return BuildDataStructureGrid(lines, area, page);
    case TABLE_GRID_BORDER: break;
  }
  return BuildBorderGrid(area);
}

int CountTextInCell(const ElementList& lines, const CLogicTable& table, const CLogicCell& cell) {
  return CountTextInCell(SortedLines(lines), table, cell);
}

void DetectPageTables(CTextPage& page, std::vector<CPathObject*>& rectangle_candidates,
                      bool data_structure, bool individual_data, TableAreaList& owned) {
  if (page.path_objects.empty()) return;
  RuleList horizontal;
  RuleList vertical;
  ExtractRuleLines(page.path_objects, horizontal, vertical, page.width, page.height);
  if (horizontal.empty() || vertical.empty()) return;
  TableAreaList candidates;
  FindTableBoxes(candidates, horizontal, vertical, page.path_objects);
  if (candidates.empty()) return;
  const std::unique_ptr<FillMap> map = BuildFillMap(rectangle_candidates, page.width, page.height);

  for (std::unique_ptr<CMarkedArea>& candidate : candidates) {
    ElementList lines;
    CollectLinesInArea(lines, page, candidate->rect);
    if (lines.empty()) continue;
    std::unique_ptr<CLogicTable> table =
        BuildGridByMode(lines, *candidate, page, data_structure, individual_data);
    if (!table || !LargeEnoughForDetection(*table)) continue;
    // The text-driven grids merge the snapshots into whole rows, which lie
    // in no single cell; the text is counted on the lines as the page holds
    // them.
    if (IsTextMode(data_structure, individual_data)) {
      FreeElementList(lines);
      CollectLinesInArea(lines, page, candidate->rect);
    }
    SortElementsByY(lines);
    if (!HasTextInTwoCells(lines, *table)) continue;
    // The snapshots are as the page holds its text (the border grid leaves
    // them alone, and the text grids' ones were collected again above), so
    // they serve for filling the cells as they are.
    TakeTable(page, std::move(candidate), std::move(table), lines, horizontal, vertical,
              rectangle_candidates, map.get(), owned);
  }
}

void ApplyMarkedTableAreas(CTextPage& page, std::vector<CPathObject*>& rectangle_candidates,
                           const std::vector<CMarkedArea*>& areas, int rotation,
                           TableAreaList& owned) {
  if (areas.empty()) return;
  // The user's areas carry their own rules, so a page without drawn rules
  // still gets its marked tables; the page's rules only give the borders
  // their look.
  RuleList horizontal;
  RuleList vertical;
  ExtractRuleLines(page.path_objects, horizontal, vertical, page.width, page.height);

  TableAreaList copies;
  for (const CMarkedArea* area : areas) {
    if (area == nullptr) continue;
    copies.push_back(CMarkedArea::CopyWithoutTable(*area));
    if (rotation != 0) RotateAreaForPage(*copies.back(), page.Rect(), rotation);
  }
  const std::unique_ptr<FillMap> map = BuildFillMap(rectangle_candidates, page.width, page.height);

  for (std::unique_ptr<CMarkedArea>& copy : copies) {
    std::unique_ptr<CLogicTable> table = BuildTableFromRules(*copy);
    if (!table) continue;
    ElementList lines;
    CollectLinesInArea(lines, page, copy->rect);
    TakeTable(page, std::move(copy), std::move(table), lines, horizontal, vertical,
              rectangle_candidates, map.get(), owned);
  }
}

void FindTableAreas(CTextPage& page, TableAreaList& owned) {
  if (page.path_objects.empty()) return;
  EnsurePageRuleLines(page);
  if (page.horizontal_rules.empty() || page.vertical_rules.empty()) return;
  TableAreaList candidates;
  FindTableBoxes(candidates, page.horizontal_rules, page.vertical_rules, page.path_objects);

  for (std::unique_ptr<CMarkedArea>& candidate : candidates) {
    ElementList lines;
    CollectLinesInArea(lines, page, candidate->rect);
    if (lines.empty()) continue;
    SortElementsByY(lines);
    std::unique_ptr<CLogicTable> table = BuildBorderGrid(*candidate);
    if (!table || !LargeEnoughForDetection(*table)) continue;
    if (!HasTextInTwoCells(lines, *table)) continue;
    candidate->page = page.page_number;
    candidate->table = std::move(table);
    SortRulesByY(candidate->horizontal_rules);
    SortRulesByX(candidate->vertical_rules);
    page.tables_found.push_back(candidate.get());
    owned.push_back(std::move(candidate));
  }
}

void FindRuledTables(CTextPage& page, TableAreaList& owned) {
  if (page.path_objects.empty()) return;
  EnsurePageRuleLines(page);
  if (page.horizontal_rules.empty() || page.vertical_rules.empty()) return;
  TableAreaList candidates;
  FindTableBoxes(candidates, page.horizontal_rules, page.vertical_rules, page.path_objects);
  if (candidates.empty()) return;
  std::vector<const CTextWord*> words;
  CollectPageWords(page, words);
  // Candidates are appended while the list is walked: the boxes found
  // inside a frame are looked at in their turn. Each holds fewer rules than
  // its frame or is the frame found again, so the walk ends.
  std::vector<FloatRect> frames;
  const auto seen_as_frame = [&frames](const FloatRect& box) {
    return std::any_of(frames.begin(), frames.end(), [&box](const FloatRect& frame) {
      return std::fabs(frame.x - box.x) < kFrameSideTolerance &&
             std::fabs(frame.y - box.y) < kFrameSideTolerance &&
             std::fabs(frame.Right() - box.Right()) < kFrameSideTolerance &&
             std::fabs(frame.Bottom() - box.Bottom()) < kFrameSideTolerance;
    });
  };
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    std::unique_ptr<CMarkedArea>& candidate = candidates[i];
    // A box found again inside itself (its sides were not rules of their
    // own) is looked at as a table.
    if (!seen_as_frame(candidate->rect) && IsFrameAroundContent(*candidate, words)) {
      const FloatRect frame = candidate->rect;
      frames.push_back(frame);
      const RuleList horizontal = RulesInsideFrame(page.horizontal_rules, frame, true);
      const RuleList vertical = RulesInsideFrame(page.vertical_rules, frame, false);
      if (!horizontal.empty() && !vertical.empty()) {
        FindTableBoxes(candidates, horizontal, vertical, page.path_objects);
      }
      continue;
    }
    std::unique_ptr<CLogicTable> table = BuildBorderGrid(*candidate);
    if (!table || !LargeEnoughForDetection(*table)) continue;
    if (!HasWordsInTwoCells(words, *table)) continue;
    candidate->page = page.page_number;
    candidate->table = std::move(table);
    owned.push_back(std::move(candidate));
  }
}

void AnalyzeMarkedTableArea(CTextPage& page, CMarkedArea& area, bool data_structure,
                            bool individual_data) {
  area.table.reset();
  EnsurePageRuleLines(page);
  area.left_border = area.top_border = area.right_border = area.bottom_border = nullptr;
  area.horizontal_rules.clear();
  area.vertical_rules.clear();
  BuildAreaRuleLines(area, page.horizontal_rules, page.vertical_rules);

  ElementList lines;
  CollectLinesInArea(lines, page, area.rect);
  std::unique_ptr<CLogicTable> table =
      BuildGridByMode(lines, area, page, data_structure, individual_data);
  if (table) {
    area.table = std::move(table);
    SortRulesByY(area.horizontal_rules);
    SortRulesByX(area.vertical_rules);
  }
}

}  // namespace rezirezu::tables
