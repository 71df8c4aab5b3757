#pragma once
// The ruled tables of a page in the data-structure mode: tables whose grid
// the page's rule lines draw (the boxes border-mode detection finds) keep
// that grid, so a cell whose text wraps stays one cell, a merged cell stays
// merged, and text beside the table adds no column to it.
//
// Words go to the cell of the position their centre lies in; a word in a
// position no cell covers, or outside every table, is left to the
// data-structure rules, so no text is lost.
//
// Rules do not always part a table's values. Once every word is taken,
// each box is read one of three ways (Reading):
//  1. A box none of whose rows holds two values side by side is a drawing
//     (the lines of a chart), not a table: its text is the page's again.
//  2. A box keeps the grid of its rules when each cell holds one value,
//     however many lines it wraps over: a wrapped text, a list, a header
//     label broken over lines stays one cell. Two kinds of cell the rules
//     left unparted are parted along the grid: a header cell over several
//     columns whose labels each stand over columns of their own, and a
//     cell over several rows (a column without row rules) whose texts
//     each begin on the first line of another cell's row, a lone one too.
//  3. A box takes the data-structure grid of its own text where a cell
//     really holds several values: values side by side on one line,
//     parted by a wide gap (in the header rows, where a label's words may
//     be spread, only values that stand in columns with another line's);
//     or a stack of lines that begin rows of their own (the line above
//     had room for their first word) beside lines that begin rows in
//     several other cells of the row, or in a row of two cells line by
//     line beside the other's, where no row rule parts the box's records
//     (a ruled record whose cells all pair their lines one to one is one
//     row). A merged cell of one value keeps spanning the columns under
//     it.
// A value is a run of words of one line, cut where the data-structure
// rules cut a line (kCutGapFactor); a run that only marks a list item (a
// bullet) is no value of its own, nor is a run in lower case, which goes
// on with a text.
#include <cstdint>
#include <map>
#include <vector>

#include "model/logic_table.h"
#include "model/text_word.h"
#include "writers/sheet/data_sheet_options.h"
#include "writers/sheet/sheet_table.h"

namespace rezirezu::sheet {

enum class RuledReading {
  kRuledGrid,  // the grid of its rules
  kDataGrid,   // the data-structure grid of the box's text
  kNotATable,  // a drawing: its text goes back to the page
};

class RuledCells {
 public:
  // Tables without rows or columns are left out; the rest are kept in
  // order of their top edge. The grids are borrowed.
  explicit RuledCells(const std::vector<const nsPDFData::CLogicTable*>& tables);

  bool Empty() const { return tables_.empty(); }
  std::size_t Count() const { return tables_.size(); }
  float Top(std::size_t t) const { return tables_[t].grid->row_bounds.front(); }
  const nsPDFData::CLogicTable* Grid(std::size_t t) const { return tables_[t].grid; }

  // Takes the word into the cell its centre lies in; false, taking
  // nothing, when no cell of any table covers that point. `line` tells the
  // page lines apart: words of one line stay on one line of the cell.
  bool Take(const nsPDFData::CTextWord& word, std::size_t line);

  // How table t is read, from the words taken so far.
  RuledReading Reading(std::size_t t) const;

  // Fills the empty table with table t as Reading says (a table that is
  // not one gives an empty table). In the grid of the rules, a cell of one
  // line of words shows a piece of those words, a cell of several lines a
  // piece whose child lines are those lines, top to bottom
  // (CShowCell::ruled_lines). The pieces go to options.pieces and borrow
  // the page's words.
  void BuildTable(std::size_t t, CTable& table, CDataSheetOptions& options) const;

 private:
  struct TakenWord {
    const nsPDFData::CTextWord* word;
    std::size_t line;
  };
  using WordLines = std::vector<std::vector<const nsPDFData::CTextWord*>>;
  struct Table {
    const nsPDFData::CLogicTable* grid;
    uint32_t rows;
    uint32_t columns;
    std::vector<int32_t> cover;  // cell index by position, row-major; -1 for none
    std::vector<std::vector<TakenWord>> words;  // by cell index
  };

  // Each cell's words as lines, top to bottom, each left to right (none
  // for a cell without words).
  static std::vector<WordLines> LinesByCell(const Table& table);
  void BuildRuledTable(const Table& source, CTable& table, CDataSheetOptions& options) const;
  void BuildDataTable(const Table& source, CTable& table, CDataSheetOptions& options) const;
  // A merged cell of the rules holding one value, made a piece of its own
  // (`pieces`: the piece of each piece's first word), spans the columns of
  // the data grid that stand under it and nowhere else, where its row has
  // nothing else there.
  static void KeepMergedCells(const Table& source,
                              const std::map<const nsPDFData::CTextWord*,
                                             const nsPDFData::CTextLine*>& pieces,
                              CTable& table);

  std::vector<Table> tables_;
};

}  // namespace rezirezu::sheet
