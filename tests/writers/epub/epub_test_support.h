#pragma once
// Pages built by hand for the EPUB writer tests, and reading a written book
// back: unpacked with Info-ZIP's unzip, parts parsed with pugixml, the whole
// book checked with epubcheck.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "fixtures/shell_command.h"
#include "fixtures/temp_dir.h"
#include "model/page_link_record.h"
#include "model/text_line.h"
#include "model/text_page.h"
#include "model/text_word.h"

namespace rezirezu::test::epub {

using nsPDFData::CPageImage;
using nsPDFData::CTextLine;
using nsPDFData::CTextPage;
using nsPDFData::CTextWord;
using nsPDFData::FloatRect;

// --- pages ---

inline CTextLine& AddChild(nsPDFData::ElementList& list, nsPDFData::TextItemKind kind,
                           FloatRect rect = {}) {
  auto element = std::make_unique<CTextLine>(kind);
  element->SetRect(rect);
  CTextLine& added = *element;
  list.push_back(std::move(element));
  return added;
}

struct TestPage : CTextPage {
  explicit TestPage(float page_width = 600, float page_height = 800) {
    width = page_width;
    height = page_height;
  }
};

// A block with one column: the column to add paragraphs to.
inline CTextLine& AddColumn(CTextPage& page) {
  CTextLine& block = AddChild(page.blocks, nsPDFData::TEXT_ITEM_BLOCK);
  return AddChild(block.children, nsPDFData::TEXT_ITEM_COLUMN);
}

inline CTextLine& AddParagraph(CTextLine& column, FloatRect rect = {50, 100, 400, 20}) {
  return AddChild(column.children, nsPDFData::TEXT_ITEM_PARAGRAPH, rect);
}

inline CTextLine& AddLine(CTextLine& paragraph) {
  return AddChild(paragraph.children, nsPDFData::TEXT_ITEM_LINE);
}

// A word at x with the width of its text at 6 points per character.
inline CTextWord& AddWord(CTextLine& line, std::u16string text, float x = 0) {
  auto word = std::make_unique<CTextWord>();
  word->width = 6.0f * static_cast<float>(text.size());
  word->x = x;
  word->text = std::move(text);
  CTextWord& added = *word;
  line.words.push_back(std::move(word));
  return added;
}

// Words laid out left to right with a 3-point gap.
inline CTextLine& AddTextLine(CTextLine& paragraph, const std::vector<std::u16string>& words) {
  CTextLine& line = AddLine(paragraph);
  float x = 50;
  for (const std::u16string& text : words) {
    CTextWord& word = AddWord(line, text, x);
    x += word.width + 3;
  }
  return line;
}

// A picture numbered `number` at rect; with `folder`, its file is made there.
inline CPageImage& AddPicture(CTextPage& page, int number, FloatRect rect,
                              const std::filesystem::path& folder = {}) {
  auto image = std::make_unique<CPageImage>();
  image->rect = rect;
  image->pixel_width = rect.width * 2;
  image->pixel_height = rect.height * 2;
  image->image_number = number;
  if (!folder.empty()) std::ofstream(folder / (std::to_string(number) + ".jpg")) << "jpeg";
  CPageImage& added = *image;
  page.images.push_back(std::move(image));
  return added;
}

// --- books ---

inline std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A book unpacked into a folder of its own.
class UnpackedBook {
 public:
  explicit UnpackedBook(const std::filesystem::path& book) {
    ok_ = std::system(("unzip -qq -o " + ShellQuoted(book) + " -d " + ShellQuoted(dir_.path()) +
                       " >/dev/null 2>&1")
                          .c_str()) == 0;
    std::istringstream names(CommandOutput("unzip -Z1 " + ShellQuoted(book) + " 2>/dev/null"));
    for (std::string name; std::getline(names, name);) entries_.push_back(name);
  }
  bool ok() const { return ok_; }
  const std::vector<std::string>& Entries() const { return entries_; }
  bool Has(std::string_view part) const { return std::filesystem::exists(dir_ / part); }
  std::string Read(std::string_view part) const { return ReadText(dir_ / part); }

  // Parses a part; the test fails when it is not well-formed XML.
  pugi::xml_document Parse(std::string_view part) const {
    pugi::xml_document document;
    const std::string text = Read(part);
    const pugi::xml_parse_result result = document.load_buffer(text.data(), text.size());
    EXPECT_TRUE(result) << part << ": " << result.description() << " at " << result.offset;
    return document;
  }

 private:
  TempDir dir_;
  bool ok_ = false;
  std::vector<std::string> entries_;
};

inline constexpr char kEpubcheckJar[] = "/usr/share/java/epubcheck.jar";

// Whether epubcheck can run. Where it cannot, a test skips, except on CI,
// where the set-up script installs it and a missing one is a failure.
inline bool HaveEpubcheck() {
  if (std::filesystem::exists(kEpubcheckJar) &&
      std::system("java -version >/dev/null 2>&1") == 0) {
    return true;
  }
  const char* ci = std::getenv("CI");
  EXPECT_FALSE(ci != nullptr && std::string_view(ci) == "true")
      << "epubcheck is missing; run scripts/setup";
  return false;
}

// epubcheck's report of a book; `valid` says whether it found no error.
inline std::string Epubcheck(const std::filesystem::path& book, bool& valid) {
  int status = -1;
  const std::string report = CommandOutput(std::string("java -jar ") + kEpubcheckJar + " " +
                                            ShellQuoted(book) + " 2>&1",
                                        &status);
  valid = status == 0 && report.find("ERROR") == std::string::npos &&
          report.find("FATAL") == std::string::npos;
  return report;
}

}  // namespace rezirezu::test::epub
