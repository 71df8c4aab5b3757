#pragma once
// The ruled tables of a page in the data-structure mode: tables whose grid
// the page's rule lines draw (the boxes border-mode detection finds) keep
// that grid, so a cell whose text wraps stays one cell, a merged cell stays
// merged, and text beside the table adds no column to it.
//
// Words go to the cell of the position their centre lies in; a word in a
// position no cell covers, or outside every table, is left to the
// data-structure rules, so no text is lost.
#include <cstdint>
#include <vector>

#include "model/logic_table.h"
#include "model/text_word.h"
#include "writers/sheet/data_sheet_options.h"
#include "writers/sheet/sheet_table.h"

namespace rezirezu::sheet {

class RuledCells {
 public:
  // Tables without rows or columns are left out; the rest are kept in
  // order of their top edge. The grids are borrowed.
  explicit RuledCells(const std::vector<const nsPDFData::CLogicTable*>& tables);

  bool Empty() const { return tables_.empty(); }
  std::size_t Count() const { return tables_.size(); }
  float Top(std::size_t t) const { return tables_[t].grid->row_bounds.front(); }

  // Takes the word into the cell its centre lies in; false, taking
  // nothing, when no cell of any table covers that point. `line` tells the
  // page lines apart: words of one line stay on one line of the cell.
  bool Take(const nsPDFData::CTextWord& word, std::size_t line);

  // Fills the empty table with the grid of table t: a cell of one line of
  // words shows a piece of those words, a cell of several lines a piece
  // whose child lines are those lines, top to bottom (CShowCell::ruled_lines).
  // The pieces go to options.pieces and borrow the page's words.
  void BuildTable(std::size_t t, CTable& table, CDataSheetOptions& options) const;

 private:
  struct TakenWord {
    const nsPDFData::CTextWord* word;
    std::size_t line;
  };
  struct Table {
    const nsPDFData::CLogicTable* grid;
    uint32_t rows;
    uint32_t columns;
    std::vector<int32_t> cover;  // cell index by position, row-major; -1 for none
    std::vector<std::vector<TakenWord>> words;  // by cell index
  };

  std::vector<Table> tables_;
};

}  // namespace rezirezu::sheet
