// Words of a page going to the cells of its ruled tables, what is left to
// the data-structure rules, and how the text of a box says whether its
// rules part its values.
#include <gtest/gtest.h>

#include "writers/sheet/cell_splitting.h"
#include "writers/sheet/page_table.h"
#include "writers/sheet/ruled_cells.h"
#include "writers/sheet/sheet_page_builder.h"

namespace rezirezu::sheet {
namespace {

using nsPDFData::CLogicCell;
using nsPDFData::CLogicTable;
using test::sheet::MakePage;
using test::sheet::PieceText;
using test::sheet::TestLine;

// One cell's place in the grid, counted from 1 and inclusive at both ends. For example, {2, 1, 2,
// 2} is row 2 across columns 1 and 2.
struct CellSpan {
  uint32_t first_row, first_column, last_row, last_column;
};

// Rows and columns are rule coordinates, so n+1 bounds make n rows or columns, and each span
// indexes the gaps between them. No check ties a span to the bounds, so a test can build a damaged
// cell on purpose.
std::unique_ptr<CLogicTable> GridOf(std::vector<float> rows, std::vector<float> columns,
                                    const std::vector<CellSpan>& cells) {
  auto table = std::make_unique<CLogicTable>();
  // The rectangle is taken from the outer rules before the next two lines move the vectors out of
  // reach. For Grid() it is x 100, y 100, width 200, height 100.
  table->SetRect({columns.front(), rows.front(), columns.back() - columns.front(),
                  rows.back() - rows.front()});
  table->row_bounds = std::move(rows);
  table->column_bounds = std::move(columns);
  for (const CellSpan& span : cells) {
    auto cell = std::make_unique<CLogicCell>();
    cell->first_row = span.first_row;
    cell->first_column = span.first_column;
    cell->last_row = span.last_row;
    cell->last_column = span.last_column;
    // Cells are stored in the order the spans are listed, so cells[1] is the second span.
    table->cells.push_back(std::move(cell));
  }
  return table;
}

// Columns 100-200-300, rows 100-120-160-180-200. Row 1 is one cell over
// both columns; row 2 has a cell in column 1 only: column 2 is covered by
// none; rows 3 and 4 have a cell in each column.
std::unique_ptr<CLogicTable> Grid() {
  // Five row bounds make four rows and three column bounds make two columns. Row 2's single cell
  // leaves x 200 to 300, y 120 to 160 covered by no cell.
  return GridOf({100, 120, 160, 180, 200}, {100, 200, 300},
                {{1, 1, 1, 2}, {2, 1, 2, 1}, {3, 1, 3, 1}, {3, 2, 3, 2}, {4, 1, 4, 1},
                 {4, 2, 4, 2}});
}

// "text@first row,first column-last row,last column" of every shown cell,
// sorted; the lines of a ruled cell joined by "|".
std::vector<std::string> ShownCells(const CTable& table) {
  // Turns each shown cell into one string, so a whole table can be compared with a single vector
  // equality whatever order the cells were emitted in.
  std::vector<std::string> texts;
  for (const CShowCell& cell : table.cells) {
    std::string text;
    // Every call also checks that wrap text is on exactly when the cell holds ruled lines.
    EXPECT_EQ(cell.format.alignment.wrap_text, cell.ruled_lines);
    if (cell.ruled_lines) {
      // A ruled cell's text_line is a container whose children are its lines. Their texts are
      // joined with "|", so "North" above "coast" reads "North|coast".
      for (const auto& line : cell.text_line->children) {
        text += (text.empty() ? "" : "|") + PieceText(dynamic_cast<nsPDFData::CTextLine&>(*line));
      }
    } else {
      text = PieceText(*cell.text_line);
    }
    texts.push_back(text + "@" + std::to_string(cell.first.row) + "," +
                    std::to_string(cell.first.column) + "-" + std::to_string(cell.last.row) +
                    "," + std::to_string(cell.last.column));
  }
  // std::sort compares strings byte by byte, so digits come before capitals and capitals before
  // small letters, as in "20@4,2-4,2" ahead of "Ely@4,1-4,1". The expected lists in the tests are
  // written in this order.
  std::sort(texts.begin(), texts.end());
  return texts;
}

// The TestLine entries are a line's top y, its height and its words, each given as text, left x
// and width. Row 2 runs from 120 to 160, so both "North" at 125 and "coast" at 140 fall into its
// column-1 cell.
TEST(RuledCells, WordsGoToTheirCellsAndTheRestStaysWithThePage) {
  const auto grid = Grid();
  // A title above, the merged header, two lines of a wrapped cell beside
  // a word where no cell is, a note right of the table, and two rows of
  // one value a cell.
  auto page = MakePage({{80, 10, {{"Title", 100, 30}}},
                        {105, 10, {{"Sales", 180, 30}, {"note", 320, 25}}},
                        {125, 10, {{"North", 110, 30}, {"loose", 240, 30}}},
                        {140, 10, {{"coast", 110, 30}}},
                        {165, 10, {{"Ely", 110, 20}, {"20", 210, 12}}},
                        {185, 10, {{"Hay", 110, 20}, {"30", 210, 12}}}});
  CDataSheetOptions options;
  // The table that BuildPageTable returns is read in full before options.Release() is called at
  // the end of the test.
  CTable& table = BuildPageTable(*page, {grid.get()}, options);

  // The title's part, then the table (4 rows), then what lies below its
  // top edge and in no cell.
  ASSERT_EQ(table.RowCount(), 1 + 4 + 2);
  // "Sales" keeps the merged span 2,1-2,2. "loose" lies at x 240 in grid row 2, where no cell
  // covers column 2, so it goes to the rows after the table instead of into the grid.
  EXPECT_EQ(ShownCells(table),
            (std::vector<std::string>{"20@4,2-4,2", "30@5,2-5,2", "Ely@4,1-4,1", "Hay@5,1-5,1",
                                      "North|coast@3,1-3,1", "Sales@2,1-2,2", "Title@1,1-1,1",
                                      "loose@7,1-7,1", "note@6,1-6,1"}));
  options.Release();
}

TEST(RuledCells, ADamagedCellTakesNothing) {
  auto grid = Grid();
  // cells[1] is row 2's column-1 cell. Its last column becomes 9 while the grid has only two
  // columns.
  grid->cells[1]->last_column = 9;  // beyond the grid
  RuledCells ruled({grid.get()});
  nsPDFData::CTextWord word;
  word.SetRect({110, 125, 30, 10});
  // A word inside the damaged cell's area is refused.
  EXPECT_FALSE(ruled.Take(word, 1));
  word.SetRect({150, 105, 30, 10});
  // A word inside the merged header at x 150, y 105 is still taken, so one bad cell does not stop
  // the rest of the grid from taking words.
  EXPECT_TRUE(ruled.Take(word, 1));
}

// Each case feeds every word of a page to RuledCells, line by line, then compares Reading(0) with
// the reading the case names. In these cases kRuledGrid goes with one value per cell or with
// wrapped text. kDataGrid goes with values parted by gaps or stacked within one cell. kNotATable
// goes with sparse lone numbers.
TEST(RuledCells, TheTextOfABoxSaysHowItIsRead) {
  // Columns 100-200-300, rows 100-120-140-200 unless said otherwise.
  const std::vector<float> rows = {100, 120, 140, 200};
  const std::vector<CellSpan> every_cell = {{1, 1, 1, 1}, {1, 2, 1, 2}, {2, 1, 2, 1},
                                            {2, 2, 2, 2}, {3, 1, 3, 1}, {3, 2, 3, 2}};
  struct Case {
    const char* name;
    std::vector<float> rows;
    std::vector<CellSpan> cells;
    std::vector<TestLine> lines;
    RuledReading reading;
    // Only the last case gives its own column bounds, four of them for three columns. Aggregate
    // initialisation leaves the default 100-200-300 in the other cases.
    std::vector<float> columns = {100, 200, 300};
  };
  // In the gap case, row 2 is one cell {2,1,2,2} holding "Pens", which ends at 110+20 = 130, and
  // "3" at 210, 80 apart. The stacked cases merge rows 2 and 3 in each column, so each body cell
  // holds two or three lines of values. The chart case has just one short number on each line, in
  // rows 1, 2 and 3.
  const Case cases[] = {
      {"one value a cell", rows, every_cell,
       {{105, 10, {{"Item", 110, 20}, {"Cost", 210, 20}}},
        {125, 10, {{"Pens", 110, 20}, {"3", 210, 8}}}},
       RuledReading::kRuledGrid},
      {"a wrapped cell in a grid of one value a cell", rows, every_cell,
       {{105, 10, {{"Item", 110, 20}, {"Cost", 210, 20}}},
        {125, 10, {{"Pens", 110, 20}, {"3", 210, 8}}},
        {145, 10, {{"Ink", 110, 20}, {"for", 135, 15}, {"pens", 152, 20}, {"12", 210, 8}}},
        {157, 10, {{"and", 110, 20}, {"nibs", 135, 20}}}},
       RuledReading::kRuledGrid},
      {"a wrapped text beside one-line cells", {100, 120, 160},
       {{1, 1, 1, 1}, {1, 2, 1, 2}, {2, 1, 2, 1}, {2, 2, 2, 2}},
       {{105, 10, {{"Term", 110, 20}, {"Meaning", 210, 40}}},
        {125, 10, {{"Ink", 110, 20}, {"Coloured", 210, 40}, {"fluid", 252, 20}}},
        {137, 10, {{"for", 210, 15}, {"pens", 227, 20}}}},
       RuledReading::kRuledGrid},
      {"a glossary whose terms and meanings wrap", {100, 120, 160, 200},
       {{1, 1, 1, 1}, {1, 2, 1, 2}, {2, 1, 2, 1}, {2, 2, 2, 2}, {3, 1, 3, 1}, {3, 2, 3, 2}},
       {{105, 10, {{"Term", 110, 20}, {"Meaning", 210, 40}}},
        {125, 10, {{"Visual", 110, 30}, {"analog", 145, 35}, {"A", 210, 8}, {"line", 221, 18},
                   {"of", 242, 10}, {"fixed", 255, 25}}},
        {137, 10, {{"scale", 110, 25}, {"length", 210, 30}, {"with", 243, 20}}},
        {149, 10, {{"anchors", 210, 35}}},
        {165, 10, {{"Likert", 110, 30}, {"An", 210, 12}, {"ordered", 225, 35}, {"set", 263, 15}}},
        {177, 10, {{"of", 210, 10}, {"terms", 223, 25}}}},
       RuledReading::kRuledGrid},
      {"a header label's words spread over its cell", rows, every_cell,
       {{105, 10, {{"Pct", 110, 18}, {"FTSE", 138, 25}, {"Total", 210, 25}}},
        {125, 10, {{"Pens", 110, 20}, {"3", 210, 8}}},
        {145, 10, {{"Ink", 110, 20}, {"12", 210, 8}}}},
       RuledReading::kRuledGrid},
      {"a list with its marks set apart in a cell", rows, every_cell,
       {{105, 10, {{"Item", 110, 20}, {"Reasons", 210, 40}}},
        {125, 10, {{"Pens", 110, 20}, {"\u2022", 210, 4}, {"Cheap", 225, 30}}},
        {145, 10, {{"Ink", 110, 20}, {"\u2022", 210, 4}, {"Dark", 225, 20}}},
        {157, 10, {{"\u2022", 210, 4}, {"Dries", 225, 25}}}},
       RuledReading::kRuledGrid},
      {"lines of a chart, each alone in its row of the drawing", rows, every_cell,
       {{105, 10, {{"48", 110, 10}}}, {125, 10, {{"31", 210, 10}}}, {165, 10, {{"7", 110, 5}}}},
       RuledReading::kNotATable},
      {"a body row of values parted by wide gaps in one cell",
       rows,
       {{1, 1, 1, 1}, {1, 2, 1, 2}, {2, 1, 2, 2}, {3, 1, 3, 2}},
       {{105, 10, {{"Item", 110, 20}, {"Cost", 210, 20}}},
        {125, 10, {{"Pens", 110, 20}, {"3", 210, 8}}},
        {145, 10, {{"Ink", 110, 20}, {"12", 210, 8}}}},
       RuledReading::kDataGrid},
      {"columns of two stacked values under a header row", rows,
       {{1, 1, 1, 1}, {1, 2, 1, 2}, {2, 1, 3, 1}, {2, 2, 3, 2}},
       {{105, 10, {{"Item", 110, 20}, {"Cost", 210, 20}}},
        {125, 10, {{"Pens", 110, 20}, {"3", 210, 8}}},
        {145, 10, {{"Ink", 110, 20}, {"12", 210, 8}}}},
       RuledReading::kDataGrid},
      {"columns of three stacked values under a header row", rows,
       {{1, 1, 1, 1}, {1, 2, 1, 2}, {2, 1, 3, 1}, {2, 2, 3, 2}},
       {{105, 10, {{"Item", 110, 20}, {"Cost", 210, 20}}},
        {125, 10, {{"Pens", 110, 20}, {"3", 210, 8}}},
        {145, 10, {{"Ink", 110, 20}, {"12", 210, 8}}},
        {165, 10, {{"Glue", 110, 20}, {"4", 210, 8}}}},
       RuledReading::kDataGrid},
      {"a grid of one value a cell with a row of values in one cell",
       {100, 120, 140, 160, 200},
       {{1, 1, 1, 1}, {1, 2, 1, 2}, {2, 1, 2, 1}, {2, 2, 2, 2}, {3, 1, 3, 2}, {4, 1, 4, 2}},
       {{105, 10, {{"Item", 110, 20}, {"Cost", 210, 20}}},
        {125, 10, {{"Pens", 110, 20}, {"3", 210, 8}}},
        {145, 10, {{"Ink", 110, 20}, {"12", 210, 8}}}},
       RuledReading::kDataGrid},
      {"three cells whose texts each begin a second row at one height",
       {100, 120, 200},
       {{1, 1, 1, 1}, {1, 2, 1, 2}, {1, 3, 1, 3}, {2, 1, 2, 1}, {2, 2, 2, 2}, {2, 3, 2, 3}},
       {{105, 10, {{"Source", 110, 30}, {"Definition", 210, 45}, {"Examples", 310, 40}}},
        {125, 10, {{"Fixed:", 110, 30}}},
        {137, 10, {{"Major", 110, 30}, {"Emissions", 210, 40}, {"of", 253, 10}, {"ten", 266, 24},
                   {"Mills", 310, 25}}},
        // The description wraps here, and again before its second value,
        // which only the blank line above it parts from the first.
        {149, 10, {{"tons", 210, 20}, {"a", 233, 5}, {"year", 241, 20}, {"or", 264, 10},
                   {"so", 277, 10}}},
        {165, 10, {{"Area", 110, 20}, {"Emissions", 210, 40}, {"of", 253, 10}, {"less", 266, 20},
                   {"Dry", 310, 18}, {"cleaners", 331, 40}}}},
       RuledReading::kDataGrid,
       {100, 200, 300, 400}},
  };
  // Each case builds its own grid, page and RuledCells. SCOPED_TRACE adds the case name to any
  // failure raised inside the loop.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto grid = GridOf(c.rows, c.columns, c.cells);
    auto page = MakePage(c.lines);
    RuledCells ruled({grid.get()});
    // Lines are numbered from 1 in the order they appear in the page's first column. All words of
    // one line are passed to Take with the same number.
    std::size_t line = 0;
    // The page from MakePage is read as one block holding one column whose children are the text
    // lines. Only that first block and column are walked.
    const auto& block = dynamic_cast<nsPDFData::CTextLine&>(*page->blocks.front());
    const auto& column = dynamic_cast<nsPDFData::CTextLine&>(*block.children.front());
    for (const auto& element : column.children) {
      ++line;
      for (const auto& word : dynamic_cast<nsPDFData::CTextLine&>(*element).words) {
        // Every word in these cases lies in some cell, so a refused word fails here before the
        // reading is compared.
        EXPECT_TRUE(ruled.Take(dynamic_cast<nsPDFData::CTextWord&>(*word), line));
      }
    }
    // Reading takes the table's index in the list given to RuledCells; 0 is the only table here.
    EXPECT_EQ(ruled.Reading(0), c.reading);
  }
}

// The expected header cells are the same in both cases. Only the body changes, growing from two
// text lines to three.
TEST(RuledCells, AMergedHeaderSpansTheDataColumnsUnderIt) {
  // Header rows ruled cell by cell, "Sales" over columns 2 and 3; the body
  // parted by column rules only, so each of its cells holds two rows, or
  // three.
  const char* const header[] = {"-7@4,3-4,3", "10@3,2-3,2", "20@3,3-3,3", "5@4,2-4,2",
                                "North@3,1-3,1", "Q1@2,2-2,2", "Q2@2,3-2,3", "Region@1,1-1,1",
                                "Sales@1,2-1,3", "South@4,1-4,1"};
  struct Case {
    const char* name;
    float bottom;
    std::vector<TestLine> west;
    std::vector<std::string> west_cells;
  };
  const Case cases[] = {
      {"two rows", 180, {}, {}},
      {"three rows", 200, {{175, 10, {{"West", 110, 30}, {"8", 210, 5}, {"9", 310, 5}}}},
       {"8@5,2-5,2", "9@5,3-5,3", "West@5,1-5,1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // There are three grid rows: two header rows, from 100 to 120 and from 120 to 140, and one
    // body row from 140 down to 180 or 200, with one cell per column. The expected cells put each
    // body line in its own sheet row: North in row 3, South in row 4 and West in row 5.
    const auto grid = GridOf({100, 120, 140, c.bottom}, {100, 200, 300, 400},
                             {{1, 1, 1, 1}, {1, 2, 1, 3}, {2, 1, 2, 1}, {2, 2, 2, 2},
                              {2, 3, 2, 3}, {3, 1, 3, 1}, {3, 2, 3, 2}, {3, 3, 3, 3}});
    // "Sales" at x 285 lies in the merged cell over columns 2 and 3 (x 200 to 400) and is expected
    // to keep that span, 1,2-1,3. The body values at x 210 and 310 land under the Q1 and Q2
    // headers.
    std::vector<TestLine> lines = {
        {105, 10, {{"Region", 110, 40}, {"Sales", 285, 30}}},
        {125, 10, {{"Q1", 210, 15}, {"Q2", 310, 15}}},
        {145, 10, {{"North", 110, 30}, {"10", 210, 10}, {"20", 310, 10}}},
        {160, 10, {{"South", 110, 30}, {"5", 210, 5}, {"-7", 310, 10}}}};
    // The three-row case adds West at y 175, which fits only inside the taller body row ending at
    // 200.
    lines.insert(lines.end(), c.west.begin(), c.west.end());
    auto page = MakePage(lines);
    CDataSheetOptions options;
    CTable& table = BuildPageTable(*page, {grid.get()}, options);
    std::vector<std::string> expected(std::begin(header), std::end(header));
    expected.insert(expected.end(), c.west_cells.begin(), c.west_cells.end());
    // The case's extra cells are appended to the header list, so it is sorted again to match the
    // order ShownCells returns.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ShownCells(table), expected);
    options.Release();
  }
}

// Where the rules leave a cell's values unparted and the box keeps its
// rules' grid: header labels over columns of their own, texts beginning in
// rows of their own, and the labels and wrapped texts that stay whole.
TEST(RuledCells, ACellsValuesOverColumnsOrRowsOfTheirOwnAreCellsOfTheirOwn) {
  struct Case {
    const char* name;
    std::vector<float> rows;
    std::vector<float> columns;
    std::vector<CellSpan> cells;
    std::vector<TestLine> lines;
    std::vector<std::string> shown;
  };
  // "2009" spans x 185 to 215, across the column rule at 200, and comes out as 1,2-1,3, while
  // "2010" spans 285 to 315 and comes out as 1,4-1,5. "Total Sales" and the line below it stay one
  // ruled cell. The labels merged over sub-rows keep their spans, such as "South" at 4,1-5,1, even
  // where the cell beside them is split.
  const Case cases[] = {
      {"dates each centred over a pair of columns in one header cell",
       {100, 120, 140, 160},
       {100, 150, 200, 250, 300, 350},
       {{1, 1, 1, 1}, {1, 2, 1, 5}, {2, 1, 2, 1}, {2, 2, 2, 2}, {2, 3, 2, 3}, {2, 4, 2, 4},
        {2, 5, 2, 5}, {3, 1, 3, 1}, {3, 2, 3, 2}, {3, 3, 3, 3}, {3, 4, 3, 4}, {3, 5, 3, 5}},
       {{105, 10, {{"Type", 110, 20}, {"2009", 185, 30}, {"2010", 285, 30}}},
        {125, 10, {{"$", 160, 5}, {"%", 210, 8}, {"$", 260, 5}, {"%", 310, 8}}},
        {145, 10, {{"Loans", 110, 25}, {"41", 160, 10}, {"2", 210, 5}, {"44", 260, 10},
                   {"3", 310, 5}}}},
       {"$@2,2-2,2", "$@2,4-2,4", "%@2,3-2,3", "%@2,5-2,5", "2009@1,2-1,3", "2010@1,4-1,5",
        "2@3,3-3,3", "3@3,5-3,5", "41@3,2-3,2", "44@3,4-3,4", "Loans@3,1-3,1", "Type@1,1-1,1"}},
      {"a label spread over a header cell under one line over both its parts",
       {100, 130, 150},
       {100, 200, 300, 400},
       {{1, 1, 1, 1}, {1, 2, 1, 3}, {2, 1, 2, 1}, {2, 2, 2, 2}, {2, 3, 2, 3}},
       {{103, 10, {{"Item", 110, 20}, {"Total", 210, 25}, {"Sales", 330, 25}}},
        {116, 10, {{"of", 210, 10}, {"region", 223, 30}, {"and", 256, 17}, {"year", 276, 44}}},
        {135, 10, {{"Pens", 110, 20}, {"3", 210, 5}, {"4", 310, 5}}}},
       {"3@2,2-2,2", "4@2,3-2,3", "Item@1,1-1,1", "Pens@2,1-2,1",
        "Total Sales|of region and year@1,2-1,3"}},
      {"a label over two sub-rows whose second line only comes near the second's",
       {100, 120, 140, 160},
       {100, 200, 300},
       {{1, 1, 1, 1}, {1, 2, 1, 2}, {2, 1, 3, 1}, {2, 2, 2, 2}, {3, 2, 3, 2}},
       {{105, 10, {{"Region", 110, 30}, {"Level", 210, 25}}},
        {123, 10, {{"North", 110, 25}, {"Primary", 210, 35}}},
        {135, 10, {{"Coast", 110, 25}}},
        {143, 10, {{"Secondary", 210, 45}}}},
       {"Level@1,2-1,2", "North|Coast@2,1-3,1", "Primary@2,2-2,2", "Region@1,1-1,1",
        "Secondary@3,2-3,2"}},
      {"labels merged over groups of sub-rows, broken on the sub-rows' lines",
       {100, 120, 140, 160, 180, 200},
       {100, 200, 300},
       {{1, 1, 1, 1}, {1, 2, 1, 2}, {2, 1, 3, 1}, {2, 2, 2, 2}, {3, 2, 3, 2}, {4, 1, 5, 1},
        {4, 2, 4, 2}, {5, 2, 5, 2}},
       {{105, 10, {{"Region", 110, 30}, {"Level", 210, 25}}},
        {125, 10, {{"North", 110, 25}, {"Primary", 210, 35}}},
        {145, 10, {{"Coast", 110, 25}, {"Secondary", 210, 45}}},
        {165, 10, {{"South", 110, 25}, {"Primary", 210, 35}}},
        {185, 10, {{"Secondary", 210, 45}}}},
       {"Level@1,2-1,2", "North|Coast@2,1-3,1", "Primary@2,2-2,2", "Primary@4,2-4,2",
        "Region@1,1-1,1", "Secondary@3,2-3,2", "Secondary@5,2-5,2", "South@4,1-5,1"}},
  };
  // Each case builds its own grid and page and compares the whole sorted table. Its options are
  // released only after that comparison.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto grid = GridOf(c.rows, c.columns, c.cells);
    auto page = MakePage(c.lines);
    CDataSheetOptions options;
    CTable& table = BuildPageTable(*page, {grid.get()}, options);
    EXPECT_EQ(ShownCells(table), c.shown);
    options.Release();
  }
}

}  // namespace
}  // namespace rezirezu::sheet
