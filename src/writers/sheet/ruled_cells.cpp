#include "writers/sheet/ruled_cells.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "writers/sheet/cell_grid.h"
#include "writers/sheet/cell_splitting.h"

namespace rezirezu::sheet {

namespace {

using nsPDFData::CLogicTable;
using nsPDFData::CTextLine;
using nsPDFData::CTextWord;

// The 0-based interval of `bounds` (ascending) holding v, or -1.
int64_t IntervalOf(const std::vector<float>& bounds, float v) {
  if (bounds.size() < 2 || !(v >= bounds.front()) || !(v <= bounds.back())) return -1;
  const auto above = std::upper_bound(bounds.begin(), bounds.end(), v);
  const int64_t index = static_cast<int64_t>(above - bounds.begin()) - 1;
  return std::min<int64_t>(index, static_cast<int64_t>(bounds.size()) - 2);
}

float CentreY(const CTextWord& word) { return word.y + word.height / 2.0f; }

// A new piece listing the words (borrowed), sized to cover them.
std::unique_ptr<CTextLine> LinePiece(const std::vector<const CTextWord*>& words) {
  auto piece = std::make_unique<CTextLine>(nsPDFData::TEXT_ITEM_LINE);
  float left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
  for (const CTextWord* word : words) {
    piece->words.push_back(nsPDFData::BorrowElement(const_cast<CTextWord*>(word)));
    left = std::min(left, word->x);
    top = std::min(top, word->y);
    right = std::max(right, word->Right());
    bottom = std::max(bottom, word->Bottom());
  }
  piece->SetRect({left, top, right - left, bottom - top});
  return piece;
}

// The words of one cell as lines, top to bottom, each left to right. The
// words of one page line stay together; page lines whose middles lie
// within half a line of each other share a line of the cell.
std::vector<std::vector<const CTextWord*>> CellLines(
    const std::vector<const CTextWord*>& words, const std::vector<std::size_t>& page_lines) {
  struct Run {
    std::vector<const CTextWord*> words;
    float centre = 0;
    float height = 0;
  };
  std::vector<Run> runs;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i == 0 || page_lines[i] != page_lines[i - 1]) runs.emplace_back();
    runs.back().words.push_back(words[i]);
  }
  for (Run& run : runs) {
    float top = INFINITY, bottom = -INFINITY;
    for (const CTextWord* word : run.words) {
      top = std::min(top, word->y);
      bottom = std::max(bottom, word->Bottom());
    }
    run.centre = (top + bottom) / 2.0f;
    run.height = bottom - top;
  }
  std::stable_sort(runs.begin(), runs.end(),
                   [](const Run& a, const Run& b) { return a.centre < b.centre; });
  std::vector<std::vector<const CTextWord*>> lines;
  float line_centre = 0;
  float line_height = 0;
  for (const Run& run : runs) {
    if (lines.empty() ||
        std::fabs(run.centre - line_centre) > std::max(line_height, run.height) / 2.0f) {
      lines.emplace_back();
      line_centre = run.centre;
      line_height = run.height;
    }
    lines.back().insert(lines.back().end(), run.words.begin(), run.words.end());
  }
  for (auto& line : lines) {
    std::stable_sort(line.begin(), line.end(),
                     [](const CTextWord* a, const CTextWord* b) { return a->x < b->x; });
  }
  return lines;
}


// Where the data-structure rules cut the line (its words left to right)
// into runs: the index of each run's first word, then the line's size.
std::vector<std::size_t> RunStarts(const std::vector<const CTextWord*>& line) {
  std::vector<std::size_t> starts = {0};
  for (std::size_t i = 1; i < line.size(); ++i) {
    const float gap = line[i]->x - line[i - 1]->Right();
    if (gap > kCutGapFactor * line[i]->font.size) starts.push_back(i);
  }
  starts.push_back(line.size());
  return starts;
}

// One line of a ruled cell's text.
struct LineSpan {
  float top;
  float bottom;
  float centre;
  std::size_t cell;
};

// True when a cell holds rows of values: two or more of its lines each
// stand beside a line of another cell (their middles within each other's
// height). The lines of a wrapped text run on where its neighbours have
// ended, so at most its first line has such a partner.
bool HasStackedRows(std::vector<LineSpan> spans, std::size_t cells) {
  std::stable_sort(spans.begin(), spans.end(),
                   [](const LineSpan& a, const LineSpan& b) { return a.centre < b.centre; });
  float tallest = 0;
  for (const LineSpan& span : spans) tallest = std::max(tallest, span.bottom - span.top);
  std::vector<int> partnered(cells, 0);
  for (std::size_t i = 0; i < spans.size(); ++i) {
    const LineSpan& line = spans[i];
    auto beside = [&line](const LineSpan& other) {
      return other.cell != line.cell &&
             ((other.centre >= line.top && other.centre <= line.bottom) ||
              (line.centre >= other.top && line.centre <= other.bottom));
    };
    bool found = false;
    // Sorted by middle: a partner's middle lies within the tallest height.
    for (std::size_t j = i; j-- > 0 && line.centre - spans[j].centre <= tallest;) {
      if (beside(spans[j])) found = true;
    }
    for (std::size_t j = i + 1; !found && j < spans.size() && spans[j].centre - line.centre <= tallest;
         ++j) {
      if (beside(spans[j])) found = true;
    }
    if (found && ++partnered[line.cell] >= 2) return true;
  }
  return false;
}

// Whether rows r1 and r2 have one-value cells beginning in two same columns.
bool ShareTwoColumns(const std::vector<uint32_t>& r1, const std::vector<uint32_t>& r2) {
  int shared = 0;
  for (std::size_t i = 0, j = 0; i < r1.size() && j < r2.size();) {
    if (r1[i] < r2[j]) {
      ++i;
    } else if (r2[j] < r1[i]) {
      ++j;
    } else {
      if (++shared >= 2) return true;
      ++i;
      ++j;
    }
  }
  return false;
}

// True when two rows have one-value cells beginning in two same columns:
// a grid of at least 2 x 2 cells that each hold one value.
bool HasTwoByTwoGrid(std::vector<std::vector<uint32_t>>& singles_by_row) {
  std::vector<const std::vector<uint32_t>*> rows;
  for (std::vector<uint32_t>& columns : singles_by_row) {
    std::sort(columns.begin(), columns.end());
    if (columns.size() >= 2) rows.push_back(&columns);
  }
  for (std::size_t a = 0; a < rows.size(); ++a) {
    for (std::size_t b = a + 1; b < rows.size(); ++b) {
      if (ShareTwoColumns(*rows[a], *rows[b])) return true;
    }
  }
  return false;
}

}  // namespace

RuledCells::RuledCells(const std::vector<const CLogicTable*>& tables) {
  for (const CLogicTable* grid : tables) {
    if (grid == nullptr || grid->RowCount() == 0 || grid->ColumnCount() == 0) continue;
    Table table{grid, grid->RowCount(), grid->ColumnCount(), {}, {}};
    table.cover.assign(static_cast<std::size_t>(table.rows) * table.columns, -1);
    table.words.resize(grid->cells.size());
    for (std::size_t i = 0; i < grid->cells.size(); ++i) {
      const nsPDFData::CLogicCell& cell = *grid->cells[i];
      // A damaged cell covers nothing; its text goes by the other rules.
      if (cell.first_row < 1 || cell.first_column < 1 || cell.last_row < cell.first_row ||
          cell.last_column < cell.first_column || cell.last_row > table.rows ||
          cell.last_column > table.columns) {
        continue;
      }
      for (uint32_t r = cell.first_row; r <= cell.last_row; ++r) {
        for (uint32_t c = cell.first_column; c <= cell.last_column; ++c) {
          table.cover[static_cast<std::size_t>(r - 1) * table.columns + (c - 1)] =
              static_cast<int32_t>(i);
        }
      }
    }
    tables_.push_back(std::move(table));
  }
  std::stable_sort(tables_.begin(), tables_.end(), [](const Table& a, const Table& b) {
    return a.grid->row_bounds.front() < b.grid->row_bounds.front();
  });
}

bool RuledCells::Take(const CTextWord& word, std::size_t line) {
  const float x = word.x + word.width / 2.0f;
  const float y = CentreY(word);
  for (Table& table : tables_) {
    const int64_t row = IntervalOf(table.grid->row_bounds, y);
    const int64_t column = IntervalOf(table.grid->column_bounds, x);
    if (row < 0 || column < 0) continue;
    const int32_t cell = table.cover[static_cast<std::size_t>(row) * table.columns +
                                     static_cast<std::size_t>(column)];
    if (cell < 0) return false;
    table.words[static_cast<std::size_t>(cell)].push_back(TakenWord{&word, line});
    return true;
  }
  return false;
}

RuledReading RuledCells::Reading(std::size_t t) const {
  const Table& table = tables_[t];
  bool side_by_side = false;  // some line of a cell holds more than one value
  // The cell whose text was first met in each row of the grid, to tell
  // whether two cells hold values in one row.
  std::vector<int64_t> first_cell_in_row(table.rows, -1);
  bool row_of_values = false;
  std::vector<std::vector<uint32_t>> singles_by_row(table.rows);
  std::vector<LineSpan> spans;
  for (std::size_t i = 0; i < table.words.size(); ++i) {
    if (table.words[i].empty()) continue;
    std::vector<const CTextWord*> words;
    std::vector<std::size_t> page_lines;
    for (const TakenWord& taken : table.words[i]) {
      words.push_back(taken.word);
      page_lines.push_back(taken.line);
    }
    std::size_t values = 0;
    for (const std::vector<const CTextWord*>& line : CellLines(words, page_lines)) {
      const std::size_t runs = RunStarts(line).size() - 1;
      values += runs;
      if (runs > 1) side_by_side = true;
      LineSpan span{INFINITY, -INFINITY, 0, i};
      for (const CTextWord* word : line) {
        span.top = std::min(span.top, word->y);
        span.bottom = std::max(span.bottom, word->Bottom());
      }
      span.centre = (span.top + span.bottom) / 2.0f;
      spans.push_back(span);
      const int64_t row = IntervalOf(table.grid->row_bounds, span.centre);
      if (row < 0) continue;
      int64_t& first = first_cell_in_row[static_cast<std::size_t>(row)];
      if (first < 0) {
        first = static_cast<int64_t>(i);
      } else if (first != static_cast<int64_t>(i)) {
        row_of_values = true;
      }
    }
    if (values == 1) {
      const nsPDFData::CLogicCell& cell = *table.grid->cells[i];
      singles_by_row[cell.first_row - 1].push_back(cell.first_column);
    }
  }
  // Lines of a chart each stand alone in their row of the drawing.
  if (!row_of_values && !side_by_side) return RuledReading::kNotATable;
  if (!side_by_side && !HasStackedRows(spans, table.words.size())) {
    return RuledReading::kRuledGrid;
  }
  // Values side by side in one cell are a row the rules failed to part,
  // whatever the other cells hold; rows stacked in cells may be the
  // wrapped texts of a real grid.
  if (!side_by_side && HasTwoByTwoGrid(singles_by_row)) return RuledReading::kRuledGrid;
  return RuledReading::kDataGrid;
}

void RuledCells::BuildTable(std::size_t t, CTable& table, CDataSheetOptions& options) const {
  switch (Reading(t)) {
    case RuledReading::kRuledGrid: BuildRuledTable(tables_[t], table, options); break;
    case RuledReading::kDataGrid: BuildDataTable(tables_[t], table, options); break;
    case RuledReading::kNotATable: break;
  }
}

void RuledCells::BuildRuledTable(const Table& source, CTable& table,
                                 CDataSheetOptions& options) const {
  table.row_boundaries = source.grid->row_bounds;
  table.column_boundaries = source.grid->column_bounds;
  table.grid.assign(source.rows, std::vector<CExcelCell>(source.columns));
  for (std::size_t i = 0; i < source.words.size(); ++i) {
    if (source.words[i].empty()) continue;
    std::vector<const CTextWord*> words;
    std::vector<std::size_t> page_lines;
    for (const TakenWord& taken : source.words[i]) {
      words.push_back(taken.word);
      page_lines.push_back(taken.line);
    }
    const std::vector<std::vector<const CTextWord*>> lines = CellLines(words, page_lines);
    std::unique_ptr<CTextLine> piece;
    if (lines.size() == 1) {
      piece = LinePiece(lines.front());
    } else {
      piece = LinePiece(words);
      for (const auto& line : lines) piece->children.push_back(LinePiece(line));
      piece->words.clear();
    }
    const nsPDFData::CLogicCell& cell = *source.grid->cells[i];
    CShowCell shown;
    shown.text_line = piece.get();
    shown.ruled_lines = lines.size() > 1;
    // Its line breaks show only in a cell that wraps.
    shown.format.alignment.wrap_text = shown.ruled_lines;
    shown.first = {static_cast<int32_t>(cell.first_row), static_cast<int32_t>(cell.first_column)};
    shown.last = {static_cast<int32_t>(cell.last_row), static_cast<int32_t>(cell.last_column)};
    options.pieces.push_back(std::move(piece));
    table.cells.push_back(shown);
    table.grid[cell.first_row - 1][cell.first_column - 1].cell_number =
        static_cast<int32_t>(table.cells.size());
  }
}

void RuledCells::BuildDataTable(const Table& source, CTable& table,
                                CDataSheetOptions& options) const {
  // The box's words as the data-structure rules cut the page's lines.
  std::vector<TakenWord> taken;
  for (const auto& words : source.words) taken.insert(taken.end(), words.begin(), words.end());
  std::stable_sort(taken.begin(), taken.end(), [](const TakenWord& a, const TakenWord& b) {
    return a.line != b.line ? a.line < b.line : a.word->x < b.word->x;
  });
  std::vector<CSortCell> sort_cells;
  // The piece each first word begins: a merged cell finds its own by it.
  std::map<const CTextWord*, const CTextLine*> piece_of_first_word;
  for (std::size_t start = 0; start < taken.size();) {
    std::size_t end = start;
    std::vector<const CTextWord*> line;
    while (end < taken.size() && taken[end].line == taken[start].line) {
      line.push_back(taken[end++].word);
    }
    const std::vector<std::size_t> runs = RunStarts(line);
    for (std::size_t k = 0; k + 1 < runs.size(); ++k) {
      options.pieces.push_back(LinePiece(
          std::vector<const CTextWord*>(line.begin() + static_cast<std::ptrdiff_t>(runs[k]),
                                        line.begin() + static_cast<std::ptrdiff_t>(runs[k + 1]))));
      CSortCell cell;
      cell.text_line = options.pieces.back().get();
      sort_cells.push_back(cell);
      piece_of_first_word[line[runs[k]]] = cell.text_line;
    }
    start = end;
  }
  BuildCellGrid(sort_cells, table, options);
  KeepMergedCells(source, piece_of_first_word, table);
}

void RuledCells::KeepMergedCells(const Table& source,
                                 const std::map<const CTextWord*, const CTextLine*>& pieces,
                                 CTable& table) {
  if (table.grid.empty()) return;
  const std::size_t columns = table.grid.front().size();
  std::map<const CTextLine*, std::size_t> shown_of_piece;
  for (std::size_t k = 0; k < table.cells.size(); ++k) shown_of_piece[table.cells[k].text_line] = k;
  // Positions a kept merged cell covers beyond its first.
  std::vector<std::vector<bool>> spanned(table.grid.size(), std::vector<bool>(columns, false));
  for (std::size_t i = 0; i < source.words.size(); ++i) {
    const nsPDFData::CLogicCell& ruled = *source.grid->cells[i];
    if (ruled.last_column == ruled.first_column || source.words[i].empty()) continue;
    std::vector<const CTextWord*> words;
    std::vector<std::size_t> page_lines;
    for (const TakenWord& taken : source.words[i]) {
      words.push_back(taken.word);
      page_lines.push_back(taken.line);
    }
    const auto lines = CellLines(words, page_lines);
    if (lines.size() != 1 || RunStarts(lines.front()).size() != 2) continue;
    // The value must be a piece of its own: cut from what stands beside it.
    const auto piece = pieces.find(lines.front().front());
    if (piece == pieces.end() || piece->second->words.size() != lines.front().size()) continue;
    const auto found = shown_of_piece.find(piece->second);
    if (found == shown_of_piece.end()) continue;
    const std::size_t k = found->second;
    CShowCell& shown = table.cells[k];
    const int32_t row = shown.first.row;
    const int32_t column = shown.first.column;

    // Per column of the data grid: how many cells of other rows stand
    // under the merged cell (their middles between its edges), and whether
    // any stands elsewhere.
    const float left = source.grid->column_bounds[ruled.first_column - 1];
    const float right = source.grid->column_bounds[ruled.last_column];
    std::vector<int> under(columns + 1, 0);
    std::vector<bool> elsewhere(columns + 1, false);
    for (std::size_t j = 0; j < table.cells.size(); ++j) {
      const CShowCell& other = table.cells[j];
      if (j == k || other.first.row == row) continue;
      const float middle = other.text_line->x + other.text_line->width / 2.0f;
      const auto c = static_cast<std::size_t>(other.first.column);
      if (middle >= left && middle <= right) {
        ++under[c];
      } else {
        elsewhere[c] = true;
      }
    }
    if (elsewhere[static_cast<std::size_t>(column)]) continue;
    auto joins = [&](int32_t c) {
      const auto slot = static_cast<std::size_t>(c - 1);
      return under[static_cast<std::size_t>(c)] > 0 && !elsewhere[static_cast<std::size_t>(c)] &&
             table.grid[row - 1][slot].cell_number == kNoCellBegins && !spanned[row - 1][slot];
    };
    int32_t first = column;
    int32_t last = column;
    while (first > 1 && joins(first - 1)) --first;
    while (last < static_cast<int32_t>(columns) && joins(last + 1)) ++last;
    int spanned_columns = 0;
    for (int32_t c = first; c <= last; ++c) {
      if (under[static_cast<std::size_t>(c)] > 0) ++spanned_columns;
    }
    if (spanned_columns < 2) continue;
    table.grid[row - 1][column - 1].cell_number = kNoCellBegins;
    table.grid[row - 1][first - 1].cell_number = static_cast<int32_t>(k + 1);
    for (int32_t c = first; c <= last; ++c) spanned[row - 1][c - 1] = true;
    shown.first.column = first;
    shown.last.column = last;
  }
}

}  // namespace rezirezu::sheet
