#include "writers/sheet/ruled_cells.h"

#include <algorithm>
#include <cmath>
#include <memory>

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

void RuledCells::BuildTable(std::size_t t, CTable& table, CDataSheetOptions& options) const {
  const Table& source = tables_[t];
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

}  // namespace rezirezu::sheet
