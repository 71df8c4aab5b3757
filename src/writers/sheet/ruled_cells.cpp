#include "writers/sheet/ruled_cells.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "writers/sheet/cell_grid.h"
#include "writers/sheet/column_reading.h"
#include "writers/sheet/letter_case.h"
#include "writers/sheet/word_runs.h"

namespace rezirezu::sheet {

namespace {

using nsPDFData::CLogicTable;
using nsPDFData::CTextLine;
using nsPDFData::CTextWord;
using WordLines = std::vector<std::vector<const CTextWord*>>;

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
WordLines CellLines(const std::vector<const CTextWord*>& words,
                    const std::vector<std::size_t>& page_lines) {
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
    if (CutsBefore(gap, *line[i])) starts.push_back(i);
  }
  starts.push_back(line.size());
  return starts;
}

// A run that only marks an item of a list (a bullet, a dash): no letter
// or digit, one or two characters.
bool IsListMark(const std::vector<const CTextWord*>& line, std::size_t begin, std::size_t end) {
  std::size_t characters = 0;
  for (std::size_t i = begin; i < end; ++i) {
    for (const char16_t c : line[i]->text) {
      const bool ascii_letter_or_digit =
          (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
      // Beyond ASCII: punctuation, arrows, shapes and the private symbols
      // of picture fonts mark; the rest are letters.
      const bool symbol = c < 0xC0 || (c >= 0x2000 && c <= 0x2BFF) || (c >= 0xE000 && c <= 0xF8FF);
      if (ascii_letter_or_digit || !symbol) return false;
      ++characters;
    }
  }
  return characters > 0 && characters <= 2;
}

// One line of a ruled cell's text, as the reading of its box sees it.
struct CellLine {
  std::vector<const CTextWord*> words;  // left to right
  std::vector<std::size_t> runs;        // RunStarts of the words
  bool marked = false;                  // it opens with a list mark cut from its text
  // Where the line stands in its cell's text: its first line, a line the
  // text wrapped to (the word would not fit above), or one begun although
  // the line above had room or a blank line stands between them: a row of
  // its own, unless it opens a new item of a list.
  bool first = true;
  bool wrapped = false;
  bool parted = false;  // over half a line's height of gap above it
  // The line above fills the cell's width: the text wrapped to this line,
  // and the line above ends no nearer the cell's right side than it
  // begins from its left (a layout keeps its padding on both sides; a line
  // reaching past it was set whole, the column sized to it).
  bool filled_above = false;
  // It stands further below the line above than a line's pitch: set apart,
  // not the next line of one text.
  bool apart = false;
  float left = 0;
  float right = 0;
  float top = 0;
  float bottom = 0;
  float centre = 0;
  std::size_t cell = 0;
  std::size_t page_line = 0;

  bool BeginsRow() const { return !first && (!wrapped || parted) && !marked; }
};

CellLine MakeCellLine(std::vector<const CTextWord*> words, std::size_t cell,
                      std::size_t page_line) {
  CellLine line;
  line.runs = RunStarts(words);
  line.marked = line.runs.size() > 2 && IsListMark(words, line.runs[0], line.runs[1]);
  line.left = INFINITY;
  line.right = -INFINITY;
  line.top = INFINITY;
  line.bottom = -INFINITY;
  for (const CTextWord* word : words) {
    line.left = std::min(line.left, word->x);
    line.right = std::max(line.right, word->Right());
    line.top = std::min(line.top, word->y);
    line.bottom = std::max(line.bottom, word->Bottom());
  }
  line.centre = (line.top + line.bottom) / 2.0f;
  line.words = std::move(words);
  line.cell = cell;
  line.page_line = page_line;
  return line;
}

// A word in lower case after a wide gap goes on with a text: it starts no
// value of its own.
bool GoesOnWithText(const CTextWord& word) { return BeginsInLowerCase(word.text); }

// Lines at one height: each one's middle within the other's extent.
bool Beside(const CellLine& a, const CellLine& b) {
  return (b.centre >= a.top && b.centre <= a.bottom) || (a.centre >= b.top && a.centre <= b.bottom);
}

// The values a line holds: its runs, less a list mark opening it.
std::size_t ValueCount(const CellLine& line) {
  return line.runs.size() - 1 - (line.marked ? 1 : 0);
}

// Pieces of one word closer than this, in sizes of its font, have no
// blank between them.
constexpr float kBlankFactor = 0.15f;

// Run edges closer than this stand in one column.
constexpr float kColumnEdgeTolerance = 1.5f;

// A gap between two lines of a cell wider than this, in line heights,
// leaves a blank line between them.
constexpr float kPartingFactor = 0.5f;

// How far the next word may fall short of filling a line that wrapped
// before it, in sizes of its font: cells have padding, and the program
// that set the text measured with its own widths.
constexpr float kWrapSlack = 1.0f;

// How much closer than its left inset a line may end to its cell's right
// side and still have wrapped there: the program that set the text
// measured with its own widths.
constexpr float kInsetTolerance = 1.5f;

// A line's pitch in text set solid, in sizes of its font: set solid, lines
// stand 1.15 to 1.25 sizes apart, and rows of a list set further apart
// than this are rows, not lines of one text.
constexpr float kLinePitchFactor = 1.3f;

// True when the first word of `next` would not have fit at the end of
// `line` in the cell (of `available` width): the text wrapped there.
bool WrapsTo(const CellLine& line, const CellLine& next, float available) {
  // The next line's first word: its pieces up to the first blank.
  const CTextWord& first = *next.words.front();
  float word_right = first.Right();
  for (std::size_t i = 1; i < next.words.size(); ++i) {
    const CTextWord& piece = *next.words[i];
    if (piece.x - word_right > kBlankFactor * piece.font.size) break;
    word_right = std::max(word_right, piece.Right());
  }
  const float space = first.space_width > 0 ? first.space_width : kBlankFactor * first.font.size;
  const float needed = (line.right - line.left) + space + (word_right - first.x);
  return needed > available - kWrapSlack * first.font.size;
}

// The font size two lines of a cell are set in: the larger of their first
// words', or where a font tells no size, the taller line's height.
float LineSize(const CellLine& a, const CellLine& b) {
  const float size = std::max(a.words.front()->font.size, b.words.front()->font.size);
  if (size > 0) return size;
  return std::max(a.bottom - a.top, b.bottom - b.top) / kLinePitchFactor;
}

// Marks each line that follows another of its cell, and whether the text
// wrapped to it. `lines` holds each cell's lines together, top to bottom.
void MarkBreaks(std::vector<CellLine>& lines, const CLogicTable& grid) {
  // The box's padding: the narrowest margin between a line and the nearer
  // side of its cell. A margin of one cell alone says nothing: a short
  // value centred in a wide cell has wide margins.
  float padding = INFINITY;
  for (const CellLine& line : lines) {
    const nsPDFData::CLogicCell& cell = *grid.cells[line.cell];
    const float left = grid.column_bounds[cell.first_column - 1];
    const float right = grid.column_bounds[cell.last_column];
    padding = std::min({padding, line.left - left, right - line.right});
  }
  padding = std::max(0.0f, padding);
  for (std::size_t begin = 0; begin < lines.size();) {
    std::size_t end = begin + 1;
    while (end < lines.size() && lines[end].cell == lines[begin].cell) ++end;
    const nsPDFData::CLogicCell& cell = *grid.cells[lines[begin].cell];
    const float cell_left = grid.column_bounds[cell.first_column - 1];
    const float cell_right = grid.column_bounds[cell.last_column];
    const float available = cell_right - cell_left - 2.0f * padding;
    for (std::size_t i = begin + 1; i < end; ++i) {
      const CellLine& above = lines[i - 1];
      CellLine& line = lines[i];
      line.first = false;
      line.wrapped = WrapsTo(above, line, available);
      const float height = std::min(above.bottom - above.top, line.bottom - line.top);
      line.parted = line.top - above.bottom > kPartingFactor * height;
      line.filled_above = line.wrapped && cell_right - above.right >=
                                              above.left - cell_left - kInsetTolerance;
      line.apart = line.centre - above.centre > kLinePitchFactor * LineSize(above, line);
    }
    begin = end;
  }
}

// The lines of every cell of a box (`cell_lines`: each cell's lines, top
// to bottom), each cell's together, with their breaks marked.
std::vector<CellLine> ReadBoxLines(const std::vector<WordLines>& cell_lines,
                                   const CLogicTable& grid) {
  std::vector<CellLine> lines;
  for (std::size_t i = 0; i < cell_lines.size(); ++i) {
    for (const std::vector<const CTextWord*>& words : cell_lines[i]) {
      lines.push_back(MakeCellLine(words, i, lines.size()));
    }
  }
  MarkBreaks(lines, grid);
  return lines;
}

// The cells of the box's header rows: its first row that holds text and,
// when that is one cell (a title, or labels the rules failed to part),
// the next that holds text too; unless they are all of the box. A long
// label wraps there beside its neighbours, the break of a short one is
// the author's, and a label's words may be spread over its cell.
std::vector<bool> HeaderCells(const CLogicTable& grid, const std::vector<bool>& has_text) {
  std::vector<bool> header(grid.cells.size(), false);
  std::vector<int> cells_in_row(grid.RowCount() + 1, 0);
  for (std::size_t c = 0; c < grid.cells.size(); ++c) {
    if (has_text[c]) ++cells_in_row[grid.cells[c]->first_row];
  }
  uint32_t rows_taken = 0;
  for (uint32_t row = 1; row < grid.RowCount() && rows_taken < 2; ++row) {
    if (cells_in_row[row] == 0) continue;
    for (std::size_t c = 0; c < grid.cells.size(); ++c) {
      if (has_text[c] && grid.cells[c]->first_row == row) header[c] = true;
    }
    rows_taken = cells_in_row[row] > 1 ? 2 : rows_taken + 1;
  }
  return header;
}

// True when some line holds values side by side: a wide gap parts them
// before a word not in lower case (a word in lower case goes on with a
// text). In the header row, where the words of a label may be spread over
// their cell, the values must stand in columns: one beside the gap begins
// or ends where one beside a wide gap in another line does.
bool HasValuesSideBySide(const std::vector<CellLine>& lines, const std::vector<bool>& header_cell) {
  struct Cut {
    float end;    // right edge of the value before the gap
    float start;  // left edge of the value after it
    std::size_t line;
  };
  std::vector<Cut> cuts;
  std::vector<std::size_t> header_cuts;
  for (std::size_t l = 0; l < lines.size(); ++l) {
    const CellLine& line = lines[l];
    for (std::size_t k = line.marked ? 2 : 1; k + 1 < line.runs.size(); ++k) {
      const CTextWord& after = *line.words[line.runs[k]];
      if (GoesOnWithText(after)) continue;
      if (!header_cell[line.cell]) return true;
      header_cuts.push_back(cuts.size());
      cuts.push_back({line.words[line.runs[k] - 1]->Right(), after.x, l});
    }
  }
  for (const std::size_t a : header_cuts) {
    for (std::size_t b = 0; b < cuts.size(); ++b) {
      if (cuts[a].line == cuts[b].line) continue;
      if (std::fabs(cuts[a].end - cuts[b].end) <= kColumnEdgeTolerance ||
          std::fabs(cuts[a].start - cuts[b].start) <= kColumnEdgeTolerance) {
        return true;
      }
    }
  }
  return false;
}

// True when the lines of cells a and b pair one to one, each beside the
// other's at one height.
bool LinesPair(std::size_t a, std::size_t b, const std::vector<CellLine>& lines) {
  std::vector<const CellLine*> of_a;
  std::vector<const CellLine*> of_b;
  for (const CellLine& line : lines) {
    if (line.cell == a) of_a.push_back(&line);
    if (line.cell == b) of_b.push_back(&line);
  }
  if (of_a.size() != of_b.size()) return false;
  for (std::size_t k = 0; k < of_a.size(); ++k) {
    if (!Beside(*of_a[k], *of_b[k])) return false;
  }
  return true;
}

// True when the lines of cells a and b pair one to one, and each is its
// cell's first or begins a row of its own, not in lower case (which goes
// on with a text): two stacks of single-line values.
bool PairLineByLine(std::size_t a, std::size_t b, const std::vector<CellLine>& lines) {
  for (const CellLine& line : lines) {
    if (line.cell != a && line.cell != b) continue;
    if (!line.first && (!line.BeginsRow() || GoesOnWithText(*line.words.front()))) return false;
  }
  return LinesPair(a, b, lines);
}

// True when a ruled row holds one line in each of its cells that hold
// text: a total or a footing.
bool SingleLineRow(uint32_t row, const std::vector<CellLine>& lines, const CLogicTable& grid) {
  return std::none_of(lines.begin(), lines.end(), [&](const CellLine& line) {
    return !line.first && grid.cells[line.cell]->first_row == row;
  });
}

// True when row rules part the box's records: text stands in two or more
// ruled rows under its header rows, or the first row's cells are stacked
// as a record's are (two cells whose lines pair one to one, two lines or
// more each) and so it is a record itself, not a header. A header over one
// body row is not such a box: its body may be rows the rules left unparted,
// and so may one body row over a last row of single lines (a total).
bool RulesPartRecords(const std::vector<CellLine>& lines, const CLogicTable& grid,
                      const std::vector<bool>& header_cell) {
  std::vector<uint32_t> body_rows;
  std::vector<std::size_t> header_texts;
  for (const CellLine& line : lines) {
    if (header_cell[line.cell]) {
      if (line.first) header_texts.push_back(line.cell);
      continue;
    }
    const uint32_t row = grid.cells[line.cell]->first_row;
    if (std::find(body_rows.begin(), body_rows.end(), row) == body_rows.end()) {
      body_rows.push_back(row);
    }
  }
  if (body_rows.size() > 2 ||
      (body_rows.size() == 2 &&
       !SingleLineRow(*std::max_element(body_rows.begin(), body_rows.end()), lines, grid))) {
    return true;
  }
  auto stacked = [&](std::size_t cell) {
    return std::count_if(lines.begin(), lines.end(),
                         [&](const CellLine& line) { return line.cell == cell; }) >= 2;
  };
  for (std::size_t a = 0; a < header_texts.size(); ++a) {
    for (std::size_t b = a + 1; b < header_texts.size(); ++b) {
      if (stacked(header_texts[a]) && PairLineByLine(header_texts[a], header_texts[b], lines)) {
        return true;
      }
    }
  }
  return false;
}

// True when the cell holds two or more lines that read as numbers: two
// values, not a value and the lines under it.
bool StacksNumbers(std::size_t cell, const std::vector<CellLine>& lines) {
  return std::count_if(lines.begin(), lines.end(), [&](const CellLine& line) {
           return line.cell == cell && ReadsAsNumber(line.words);
         }) >= 2;
}

// True when the cell is one of a ruled record: every other cell holding
// text in its rows spans those rows exactly, its lines and the cell's
// pair one to one (a value's lines beside its neighbours'), and none of
// them stacks numbers (rows the rules failed to part).
bool RecordPairsLines(std::size_t cell, const std::vector<CellLine>& lines,
                      const CLogicTable& grid, const std::vector<bool>& has_text) {
  const nsPDFData::CLogicCell& own = *grid.cells[cell];
  if (StacksNumbers(cell, lines)) return false;
  for (std::size_t o = 0; o < grid.cells.size(); ++o) {
    const nsPDFData::CLogicCell& other = *grid.cells[o];
    if (o == cell || !has_text[o] || other.first_row > own.last_row ||
        other.last_row < own.first_row) {
      continue;
    }
    if (other.first_row != own.first_row || other.last_row != own.last_row ||
        !LinesPair(cell, o, lines) || StacksNumbers(o, lines)) {
      return false;
    }
  }
  return true;
}

// True when a cell holds rows of values: two of its lines begin rows of
// their own (the line above had room for the first word) beside lines
// that begin rows of their own in several other cells of its row (two,
// or all there are). The lines of a wrapped text run on where they must,
// and a list in a cell pairs with at most one neighbour line by line. In
// a row of two cells one such line is enough where the two cells' lines
// pair one to one: two stacks of single-line values, not a text; but
// where row rules part the records, a ruled row of two cells, or of cells
// that all pair their lines one to one, is one record, its cells' lines
// the lines of its values (an address beside a phone number; a product,
// its price and its stock, each with a line under it).
bool HasStackedRows(const std::vector<CellLine>& lines, const CLogicTable& grid,
                    const std::vector<bool>& header_cell) {
  const std::size_t cells = grid.cells.size();
  std::vector<bool> has_text(cells, false);
  for (const CellLine& line : lines) has_text[line.cell] = true;
  const bool parted_records = RulesPartRecords(lines, grid, header_cell);
  std::vector<int> rows(cells, 0);  // lines of each cell that begin a row beside others
  for (const CellLine& line : lines) {
    if (!line.BeginsRow() || header_cell[line.cell]) continue;
    const nsPDFData::CLogicCell& cell = *grid.cells[line.cell];
    // The other cells of its rows that hold text.
    std::size_t neighbours = 0;
    for (std::size_t o = 0; o < cells; ++o) {
      const nsPDFData::CLogicCell& other = *grid.cells[o];
      if (o != line.cell && has_text[o] && other.first_row <= cell.last_row &&
          other.last_row >= cell.first_row) {
        ++neighbours;
      }
    }
    const std::size_t wanted = std::min<std::size_t>(2, neighbours);
    if (wanted == 0) continue;
    if (parted_records &&
        (neighbours == 1 || RecordPairsLines(line.cell, lines, grid, has_text))) {
      continue;
    }
    std::vector<std::size_t> partners;
    for (const CellLine& other : lines) {
      if (other.cell == line.cell || !other.BeginsRow() ||
          std::find(partners.begin(), partners.end(), other.cell) != partners.end()) {
        continue;
      }
      if (Beside(line, other)) partners.push_back(other.cell);
    }
    if (partners.size() < wanted) continue;
    if (neighbours == 1 && PairLineByLine(line.cell, partners.front(), lines)) {
      return true;
    }
    // Beside two others a line that begins a row says it alone: three
    // texts do not run on at one height by chance.
    if (wanted >= 2 || ++rows[line.cell] >= 2) return true;
  }
  return false;
}

// A part of a ruled cell's text shown as a cell of its own: positions
// 1-based, lines top to bottom.
struct CellPart {
  uint32_t first_row = 0;
  uint32_t first_column = 0;
  uint32_t last_row = 0;
  uint32_t last_column = 0;
  WordLines lines;
};

// The 1-based column of the grid holding x, kept within [first, last].
uint32_t ColumnAt(const CLogicTable& grid, float x, uint32_t first, uint32_t last) {
  const int64_t interval = IntervalOf(grid.column_bounds, x);
  const int64_t column = interval < 0 ? (x < grid.column_bounds.front() ? first : last)
                                      : interval + 1;
  return static_cast<uint32_t>(std::clamp<int64_t>(column, first, last));
}

// A header cell over several columns of the grid whose rules leave its
// labels unparted: the labels, where each stands over columns of its own
// (the columns its extent reaches, less a rule's tolerance at either end)
// and no label of another line joins two of them. Each label is a value of
// its line, cut as HasValuesSideBySide cuts; a label over two columns
// spans both. Empty when the cell is not of that kind.
std::vector<CellPart> LabelsOverColumns(const nsPDFData::CLogicCell& cell,
                                        const std::vector<const CellLine*>& cell_lines,
                                        const CLogicTable& grid) {
  if (cell.last_column == cell.first_column) return {};
  struct Label {
    std::size_t line;
    std::size_t begin;
    std::size_t end;
    uint32_t first;
    uint32_t last;
  };
  std::vector<Label> labels;
  bool several_in_a_line = false;
  for (std::size_t l = 0; l < cell_lines.size(); ++l) {
    const CellLine& line = *cell_lines[l];
    std::vector<std::size_t> starts = {0};
    for (std::size_t k = line.marked ? 2 : 1; k + 1 < line.runs.size(); ++k) {
      if (!GoesOnWithText(*line.words[line.runs[k]])) starts.push_back(line.runs[k]);
    }
    starts.push_back(line.words.size());
    several_in_a_line = several_in_a_line || starts.size() > 2;
    for (std::size_t k = 0; k + 1 < starts.size(); ++k) {
      float right = -INFINITY;
      for (std::size_t w = starts[k]; w < starts[k + 1]; ++w) {
        right = std::max(right, line.words[w]->Right());
      }
      const float left = line.words[starts[k]]->x;
      const float middle = (left + right) / 2.0f;
      const float inner_left = std::min(middle, left + kColumnEdgeTolerance);
      const float inner_right = std::max(middle, right - kColumnEdgeTolerance);
      Label label{l, starts[k], starts[k + 1],
                  ColumnAt(grid, inner_left, cell.first_column, cell.last_column),
                  ColumnAt(grid, inner_right, cell.first_column, cell.last_column)};
      if (k > 0 && label.first <= labels.back().last) return {};
      labels.push_back(label);
    }
  }
  if (!several_in_a_line) return {};
  // Labels of different lines over shared columns make one part.
  std::stable_sort(labels.begin(), labels.end(),
                   [](const Label& a, const Label& b) { return a.first < b.first; });
  std::vector<CellPart> parts;
  std::vector<std::vector<const Label*>> part_labels;
  for (const Label& label : labels) {
    if (parts.empty() || label.first > parts.back().last_column) {
      parts.push_back({cell.first_row, label.first, cell.last_row, label.last, {}});
      part_labels.emplace_back();
    } else {
      // A label of another line over two labels of one line: one label
      // spread over the cell.
      for (const Label* other : part_labels.back()) {
        if (other->line == label.line) return {};
      }
      parts.back().last_column = std::max(parts.back().last_column, label.last);
    }
    part_labels.back().push_back(&label);
  }
  if (parts.size() < 2) return {};
  for (std::size_t k = 0; k < parts.size(); ++k) {
    std::stable_sort(part_labels[k].begin(), part_labels[k].end(),
                     [](const Label* a, const Label* b) { return a->line < b->line; });
    for (const Label* label : part_labels[k]) {
      const CellLine& line = *cell_lines[label->line];
      parts[k].lines.emplace_back(line.words.begin() + static_cast<std::ptrdiff_t>(label->begin),
                                  line.words.begin() + static_cast<std::ptrdiff_t>(label->end));
    }
  }
  return parts;
}

// Lines whose middles lie closer than this share of the lower one's
// height stand on one line of the page.
constexpr float kOneLineShare = 0.25f;

// A cell over several rows of the grid beside cells the rules part into
// those rows (a column the rules leave open, such as remarks or labels):
// its texts by row. A text begins on the cell's first line or on a line
// level with the first line of another cell (an item) below the rows of
// the text before it, where the line stands further below the text above
// than a line's pitch, where every line of the cell begins in lower case
// (codes, short notes, labels of a language that writes them so: case
// tells nothing there), or, in a list as dense as its lines, where it
// begins otherwise than in lower case and the line above did not fill the
// column's width (a wrapped text goes on whatever its next line begins
// with). Any other line goes on with the text above it: one in lower case
// or one the text wrapped to in a dense list, one between the items'
// lines (a remark of short lines). The cell's first line must stand level
// with an item, and no other cell of its columns may span several rows.
// One text alone takes the row it stands in where that is not the cell's
// first, below the header rows (a header label over two header rows keeps
// its cell, wherever it is set). A label merged over sub-rows whose lines
// only come near theirs stays whole. Empty when the cell is not of that
// kind.
std::vector<CellPart> TextsByRow(const nsPDFData::CLogicCell& cell,
                                 const std::vector<const CellLine*>& cell_lines,
                                 const std::vector<CellLine>& lines, const CLogicTable& grid,
                                 bool header_cell) {
  if (cell.last_row == cell.first_row || cell_lines.empty()) return {};
  // A column of cells each merged over a group of sub-rows is ruled
  // between its groups: its labels are whole, however they break.
  for (const auto& other : grid.cells) {
    if (other.get() != &cell && other->last_row > other->first_row &&
        other->first_column <= cell.last_column && other->last_column >= cell.first_column) {
      return {};
    }
  }
  const bool caseless = std::all_of(cell_lines.begin(), cell_lines.end(), [](const CellLine* line) {
    return GoesOnWithText(*line->words.front());
  });
  // The rows another cell's text begins in (0-based): its item's.
  std::vector<bool> item_row(grid.RowCount(), false);
  for (const CellLine& other : lines) {
    const uint32_t row = grid.cells[other.cell]->first_row;
    if (other.cell != cell_lines.front()->cell && row >= 1 && row <= grid.RowCount()) {
      item_row[row - 1] = true;
    }
  }
  std::vector<CellPart> parts;
  int64_t lowest_row = -1;  // 0-based, of the lines taken so far
  for (const CellLine* line : cell_lines) {
    const int64_t row = IntervalOf(grid.row_bounds, line->centre);
    if (row < 0 || row + 1 < cell.first_row || row + 1 > cell.last_row) return {};
    const bool beside_a_row = std::any_of(lines.begin(), lines.end(), [&](const CellLine& other) {
      const float height = std::min(line->bottom - line->top, other.bottom - other.top);
      return other.cell != line->cell && other.first &&
             std::fabs(line->centre - other.centre) <= kOneLineShare * height;
    });
    bool begins = line->first;
    if (!line->first && beside_a_row && row > lowest_row) {
      begins = line->apart || line->marked || caseless ||
               (!line->filled_above && !GoesOnWithText(*line->words.front()));
    }
    if (begins) {
      if (!beside_a_row) return {};
      const auto first_row = static_cast<uint32_t>(row + 1);
      parts.push_back({first_row, cell.first_column, first_row, cell.last_column, {}});
    }
    lowest_row = std::max(lowest_row, row);
    // The text's cell reaches no further down than its own item's rows.
    if (begins || !item_row[static_cast<std::size_t>(row)]) {
      parts.back().last_row = std::max(parts.back().last_row, static_cast<uint32_t>(row + 1));
    }
    parts.back().lines.push_back(line->words);
  }
  // One text is a cell of its own only where it stands beside a row
  // other than the cell's first; at the top it keeps the cell as it is.
  if (parts.empty() ||
      (parts.size() == 1 && (header_cell || parts.front().first_row == cell.first_row))) {
    return {};
  }
  return parts;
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

std::vector<WordLines> RuledCells::LinesByCell(const Table& table) {
  std::vector<WordLines> by_cell(table.words.size());
  for (std::size_t i = 0; i < table.words.size(); ++i) {
    if (table.words[i].empty()) continue;
    std::vector<const CTextWord*> words;
    std::vector<std::size_t> page_lines;
    for (const TakenWord& taken : table.words[i]) {
      words.push_back(taken.word);
      page_lines.push_back(taken.line);
    }
    by_cell[i] = CellLines(words, page_lines);
  }
  return by_cell;
}

RuledReading RuledCells::Reading(std::size_t t) const {
  const Table& table = tables_[t];
  const std::vector<CellLine> lines = ReadBoxLines(LinesByCell(table), *table.grid);
  // The cell whose text was first met in each row of the grid, to tell
  // whether two cells hold values in one row.
  std::vector<int64_t> first_cell_in_row(table.rows, -1);
  bool row_of_values = false;
  bool several_in_a_line = false;
  std::vector<bool> has_text(table.words.size(), false);
  for (const CellLine& line : lines) {
    has_text[line.cell] = true;
    if (ValueCount(line) > 1) several_in_a_line = true;
    const int64_t row = IntervalOf(table.grid->row_bounds, line.centre);
    if (row < 0) continue;
    int64_t& first = first_cell_in_row[static_cast<std::size_t>(row)];
    if (first < 0) {
      first = static_cast<int64_t>(line.cell);
    } else if (first != static_cast<int64_t>(line.cell)) {
      row_of_values = true;
    }
  }
  // Lines of a chart each stand alone in their row of the drawing.
  if (!row_of_values && !several_in_a_line) return RuledReading::kNotATable;
  // Values side by side in one cell are a row the rules failed to part,
  // and rows stacked in cells rows they failed to part.
  const std::vector<bool> header_cell = HeaderCells(*table.grid, has_text);
  if (HasValuesSideBySide(lines, header_cell) || HasStackedRows(lines, *table.grid, header_cell)) {
    return RuledReading::kDataGrid;
  }
  return RuledReading::kRuledGrid;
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
  const CLogicTable& grid = *source.grid;
  const std::vector<WordLines> by_cell = LinesByCell(source);
  const std::vector<CellLine> lines = ReadBoxLines(by_cell, grid);
  std::vector<bool> has_text(by_cell.size(), false);
  for (std::size_t i = 0; i < by_cell.size(); ++i) has_text[i] = !by_cell[i].empty();
  const std::vector<bool> header_cell = HeaderCells(grid, has_text);
  for (std::size_t i = 0; i < by_cell.size(); ++i) {
    if (by_cell[i].empty()) continue;
    const nsPDFData::CLogicCell& cell = *grid.cells[i];
    std::vector<const CellLine*> cell_lines;
    for (const CellLine& line : lines) {
      if (line.cell == i) cell_lines.push_back(&line);
    }
    // Where the rules leave a cell's values unparted, its labels over their
    // columns or its texts by row are cells of their own.
    std::vector<CellPart> parts;
    if (header_cell[i]) parts = LabelsOverColumns(cell, cell_lines, grid);
    if (parts.empty()) parts = TextsByRow(cell, cell_lines, lines, grid, header_cell[i]);
    if (parts.empty()) {
      parts.push_back({cell.first_row, cell.first_column, cell.last_row, cell.last_column,
                       by_cell[i]});
    }
    for (const CellPart& part : parts) {
      std::unique_ptr<CTextLine> piece;
      if (part.lines.size() == 1) {
        piece = LinePiece(part.lines.front());
      } else {
        std::vector<const CTextWord*> words;
        for (const auto& line : part.lines) words.insert(words.end(), line.begin(), line.end());
        piece = LinePiece(words);
        for (const auto& line : part.lines) piece->children.push_back(LinePiece(line));
        piece->words.clear();
      }
      CShowCell shown;
      shown.text_line = piece.get();
      shown.ruled_lines = part.lines.size() > 1;
      // Its line breaks show only in a cell that wraps.
      shown.format.alignment.wrap_text = shown.ruled_lines;
      shown.first = {static_cast<int32_t>(part.first_row), static_cast<int32_t>(part.first_column)};
      shown.last = {static_cast<int32_t>(part.last_row), static_cast<int32_t>(part.last_column)};
      options.pieces.push_back(std::move(piece));
      table.cells.push_back(shown);
      table.grid[part.first_row - 1][part.first_column - 1].cell_number =
          static_cast<int32_t>(table.cells.size());
    }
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
  const std::vector<WordLines> by_cell = LinesByCell(source);
  for (std::size_t i = 0; i < source.words.size(); ++i) {
    const nsPDFData::CLogicCell& ruled = *source.grid->cells[i];
    if (ruled.last_column == ruled.first_column || by_cell[i].empty()) continue;
    const WordLines& lines = by_cell[i];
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
