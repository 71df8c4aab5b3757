#pragma once
// Small page trees for the Word writer tests, built by hand: pages with
// blocks, columns, paragraphs, lines and words, spacers and table grids.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fixtures/shell_command.h"
#include "model/logic_table.h"
#include "model/text_line.h"
#include "model/text_page.h"
#include "model/text_word.h"
#include "writers/common/output_text.h"
#include "writers/common/xml_writer.h"
#include "writers/docx/docx_text.h"

namespace rezirezu::test::docx {

using nsPDFData::CLogicCell;
using nsPDFData::CLogicTable;
using nsPDFData::CTextLine;
using nsPDFData::CTextPage;
using nsPDFData::CTextWord;
using nsPDFData::FloatRect;

template <class T>
T& Append(nsPDFData::ElementList& list, std::unique_ptr<T> element) {
  T& added = *element;
  list.push_back(std::move(element));
  return added;
}

inline CTextLine& AddContainer(nsPDFData::ElementList& list, nsPDFData::TextItemKind kind,
                               FloatRect rect = {}) {
  auto element = std::make_unique<CTextLine>(kind);
  element->SetRect(rect);
  return Append(list, std::move(element));
}

inline CTextLine& AddBlock(CTextPage& page, FloatRect rect = {}) {
  return AddContainer(page.blocks, nsPDFData::TEXT_ITEM_BLOCK, rect);
}
inline CTextLine& AddColumn(CTextLine& block, FloatRect rect = {}) {
  return AddContainer(block.children, nsPDFData::TEXT_ITEM_COLUMN, rect);
}
// A single-spaced paragraph with no indents.
inline CTextLine& AddParagraph(CTextLine& column, FloatRect rect = {}) {
  CTextLine& paragraph = AddContainer(column.children, nsPDFData::TEXT_ITEM_PARAGRAPH, rect);
  paragraph.line_spacing_rule = nsPDFData::LINE_SPACING_SINGLE;
  paragraph.line_spacing_value = 12;
  return paragraph;
}
inline CTextLine& AddLine(CTextLine& paragraph) {
  return AddContainer(paragraph.children, nsPDFData::TEXT_ITEM_LINE);
}
// A blank band of the given height in a column or a page's block list.
inline CTextLine& AddSpacer(nsPDFData::ElementList& list, float height) {
  CTextLine& spacer = AddContainer(list, nsPDFData::TEXT_ITEM_PARAGRAPH);
  spacer.spacer = 1;
  spacer.line_spacing_rule = nsPDFData::LINE_SPACING_EXACT;
  spacer.line_spacing_value = height;
  return spacer;
}

// A word in Arial 12, black, followed by one blank.
inline CTextWord& AddWord(CTextLine& line, std::u16string text) {
  auto word = std::make_unique<CTextWord>();
  word->text = std::move(text);
  word->font.family = u"Arial";
  word->font.size = 12;
  return Append(line.words, std::move(word));
}

// A line of words separated by one blank (the last has none after it).
inline CTextLine& AddTextLine(CTextLine& paragraph, const std::vector<std::u16string>& words) {
  CTextLine& line = AddLine(paragraph);
  for (const std::u16string& text : words) AddWord(line, text);
  if (!line.words.empty()) static_cast<CTextWord&>(*line.words.back()).blanks_after = 0;
  return line;
}

// A paragraph holding one table with the given boundaries.
inline CLogicTable& AddTable(CTextLine& column, std::vector<float> rows,
                             std::vector<float> columns) {
  CTextLine& paragraph = AddParagraph(column);
  auto table = std::make_unique<CLogicTable>();
  table->row_bounds = std::move(rows);
  table->column_bounds = std::move(columns);
  table->x = table->column_bounds.front();
  table->y = table->row_bounds.front();
  return Append(paragraph.children, std::move(table));
}

inline CLogicCell& AddCell(CLogicTable& table, uint32_t first_row, uint32_t first_column,
                           uint32_t last_row, uint32_t last_column) {
  auto cell = std::make_unique<CLogicCell>();
  cell->first_row = first_row;
  cell->first_column = first_column;
  cell->last_row = last_row;
  cell->last_column = last_column;
  table.cells.push_back(std::move(cell));
  return *table.cells.back();
}

// One cell per grid position.
inline void FillGrid(CLogicTable& table) {
  for (uint32_t r = 1; r <= table.RowCount(); ++r) {
    for (uint32_t c = 1; c <= table.ColumnCount(); ++c) AddCell(table, r, c, r, c);
  }
}

// Cell content: a column copy holding one paragraph with one line.
inline void SetCellText(CLogicCell& cell, const std::vector<std::u16string>& words) {
  auto content = std::make_unique<CTextLine>(nsPDFData::TEXT_ITEM_COLUMN);
  AddTextLine(AddParagraph(*content), words);
  cell.content = std::move(content);
}

inline std::string Utf8(std::u16string_view text) { return base::WideToUtf8(text); }
inline std::string Utf8(std::string_view utf8) { return std::string(utf8); }

// What a Word writer function writes (UTF-8), as wide text for the checks.
template <class Write>
std::u16string Xml(Write&& write) {
  std::string out;
  writers::XmlWriter xml(out, rezirezu::docx::kWordXml);
  write(xml);
  return base::Utf8ToWide(out);
}

// The same as a fragment, for functions that take one.
template <class Write>
writers::XmlFragment XmlPiece(Write&& write) {
  writers::XmlFragment fragment;
  writers::XmlWriter xml(fragment, rezirezu::docx::kWordXml);
  write(xml);
  return fragment;
}

inline std::size_t Count(std::u16string_view text, std::u16string_view piece) {
  std::size_t count = 0;
  for (std::size_t at = text.find(piece); at != std::u16string_view::npos;
       at = text.find(piece, at + piece.size())) {
    ++count;
  }
  return count;
}

inline bool Contains(std::u16string_view text, std::u16string_view piece) {
  return text.find(piece) != std::u16string_view::npos;
}

// Position of piece in text, or npos; for ordering checks.
inline std::size_t Find(std::u16string_view text, std::u16string_view piece) {
  return text.find(piece);
}

// The same for UTF-8 output.
inline std::size_t Count(std::string_view text, std::u16string_view piece) {
  const std::string utf8 = Utf8(piece);
  std::size_t count = 0;
  for (std::size_t at = text.find(utf8); at != std::string_view::npos;
       at = text.find(utf8, at + utf8.size())) {
    ++count;
  }
  return count;
}
inline bool Contains(std::string_view text, std::u16string_view piece) {
  return text.find(Utf8(piece)) != std::string_view::npos;
}
inline std::size_t Find(std::string_view text, std::u16string_view piece) {
  return text.find(Utf8(piece));
}

inline std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Unpacks a package with Info-ZIP's unzip, which checks every entry.
inline bool Unpack(const std::filesystem::path& package, const std::filesystem::path& folder) {
  return std::system(("unzip -qq -o " + ShellQuoted(package) + " -d " + ShellQuoted(folder) +
                      " >/dev/null 2>&1")
                         .c_str()) == 0;
}

// Entry names of a package, one per line as unzip lists them.
inline std::vector<std::string> EntryNames(const std::filesystem::path& package) {
  std::vector<std::string> names;
  const std::string command = "unzip -Z1 " + ShellQuoted(package) + " 2>/dev/null";
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char line[1024];
    while (fgets(line, sizeof line, pipe) != nullptr) {
      std::string name(line);
      while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
      names.push_back(name);
    }
    pclose(pipe);
  }
  return names;
}

}  // namespace rezirezu::test::docx
