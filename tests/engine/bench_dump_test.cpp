// What `rezirezu-bench dump` shows of paragraph assembly and table cells,
// end to end: a PDF goes in, the JSON is read back as a tree.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fixtures/pdf_fixtures.h"
#include "fixtures/shell_command.h"
#include "fixtures/temp_dir.h"
#include "fixtures/test_paths.h"

namespace rezirezu::test {
namespace {

namespace fs = std::filesystem;

// A JSON value, enough of it to read the dump back.
struct Json {
  enum Type { kNull, kBool, kNumber, kString, kArray, kObject } type = kNull;
  bool boolean = false;
  double number = 0;
  std::string text;
  std::vector<Json> items;
  std::map<std::string, Json> members;

  bool Has(const std::string& key) const { return members.count(key) != 0; }
  const Json& operator[](const std::string& key) const {
    static const Json missing;
    const auto found = members.find(key);
    return found == members.end() ? missing : found->second;
  }
  const Json& operator[](std::size_t index) const { return items.at(index); }
  double Number() const { return number; }
};

class JsonReader {
 public:
  explicit JsonReader(const std::string& text) : text_(text) {}

  // False when the text is not one well-formed JSON value.
  bool Read(Json& value) {
    if (!Value(value)) return false;
    Blank();
    return at_ == text_.size();
  }

 private:
  void Blank() {
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
  }
  bool Take(char c) {
    Blank();
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }
  bool Word(const char* word) {
    const std::string w(word);
    if (text_.compare(at_, w.size(), w) != 0) return false;
    at_ += w.size();
    return true;
  }
  bool String(std::string& out) {
    if (!Take('"')) return false;
    while (at_ < text_.size() && text_[at_] != '"') {
      char c = text_[at_++];
      if (c == '\\' && at_ < text_.size()) {
        c = text_[at_++];
        if (c == 'n') c = '\n';
        if (c == 't') c = '\t';
        if (c == 'r') c = '\r';
        if (c == 'u') {  // the dump escapes only control characters this way
          if (at_ + 4 > text_.size()) return false;
          c = static_cast<char>(std::stoi(text_.substr(at_, 4), nullptr, 16));
          at_ += 4;
        }
      }
      out += c;
    }
    return Take('"');
  }
  bool Value(Json& value) {
    Blank();
    if (at_ >= text_.size()) return false;
    const char c = text_[at_];
    if (c == '{') {
      ++at_;
      value.type = Json::kObject;
      if (Take('}')) return true;
      do {
        std::string key;
        if (!String(key) || !Take(':') || !Value(value.members[key])) return false;
      } while (Take(','));
      return Take('}');
    }
    if (c == '[') {
      ++at_;
      value.type = Json::kArray;
      if (Take(']')) return true;
      do {
        value.items.emplace_back();
        if (!Value(value.items.back())) return false;
      } while (Take(','));
      return Take(']');
    }
    if (c == '"') {
      value.type = Json::kString;
      return String(value.text);
    }
    if (Word("true") || Word("false")) {
      value.type = Json::kBool;
      value.boolean = text_[at_ - 1] == 'e' && text_[at_ - 2] == 'u';  // "true", not "false"
      return true;
    }
    if (Word("null")) return true;
    value.type = Json::kNumber;
    std::size_t used = 0;
    try {
      value.number = std::stod(text_.substr(at_, 40), &used);
    } catch (...) {
      return false;
    }
    at_ += used;
    return true;
  }

  const std::string& text_;
  std::size_t at_ = 0;
};

// Every object of the tree with the given "type", in document order.
void Collect(const Json& value, const std::string& type, std::vector<const Json*>& found) {
  if (value.type == Json::kObject && value["type"].text == type) found.push_back(&value);
  for (const Json& item : value.items) Collect(item, type, found);
  for (const auto& [key, member] : value.members) {
    if (key != "content") Collect(member, type, found);
  }
  if (value.Has("content")) Collect(value["content"], type, found);
}

std::vector<const Json*> All(const Json& value, const std::string& type) {
  std::vector<const Json*> found;
  Collect(value, type, found);
  return found;
}

// The text of an element: words followed by a blank unless assembly says
// none follows (line spacing may split a word in two to place its end).
std::string TextOf(const Json& element) {
  std::string text;
  for (const Json* word : All(element, "word")) {
    text += (*word)["text"].text;
    if (!(*word).Has("blanks_after") || (*word)["blanks_after"].Number() != 0) text += ' ';
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Runs `dump` (for the given format, docx by default) on the file and reads
// its output; fails the test when the bench does not exit 0 or prints
// something that is not JSON.
bool Dump(const fs::path& file, Json& out, const std::string& format = "docx") {
  int status = -1;
  const std::string text = CommandOutput(
      ShellQuoted(BenchPath()) + " dump -f " + format + " " + ShellQuoted(file) + " 2>/dev/null",
      &status);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << text;
  JsonReader reader(text);
  const bool read = reader.Read(out);
  EXPECT_TRUE(read) << text;
  return read && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class BenchDumpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(BenchPath())) GTEST_SKIP() << "rezirezu-bench is not built";
  }
  TempDir dir;
};

constexpr double kPageWidth = 612;
constexpr double kPageHeight = 792;
constexpr double kLeading = 14;
constexpr double kSize = 11;

// One line of running text, a little under a column's width in 11 point
// Helvetica. Every line of a paragraph is this line, so all of them end at
// the same x and none looks like a paragraph's last line: a ragged right
// edge with room for the next line's first word ends a paragraph.
constexpr const char* kFiller = "Every line of this column runs close to";

// The paragraphs of a column that hold text, in order; spacer paragraphs
// (blank bands) left out.
std::vector<const Json*> TextParagraphs(const Json& column) {
  std::vector<const Json*> found;
  for (const Json& item : column["items"].items) {
    if (item["type"].text == "paragraph" && !item["spacer"].boolean) found.push_back(&item);
  }
  return found;
}

TEST_F(BenchDumpTest, TwoColumnPageGivesParagraphsWithTheirIndents) {
  PdfBuilder builder;
  PdfPage& page = builder.AddPage(kPageWidth, kPageHeight);
  constexpr double kLeftColumn = 72;
  constexpr double kRightColumn = 324;
  // Two characters ("Ev" of the second line's "Every", 1.167 em), which is
  // what a first-line indent looks like; a deeper one reads as a line of
  // its own.
  constexpr double kFirstIndent = 1.167 * kSize;
  constexpr double kBlockIndent = 24;
  double y = 720;
  // Left column: a paragraph whose first line is indented, then a plain one.
  for (int paragraph = 0; paragraph < 2; ++paragraph) {
    for (int line = 0; line < 4; ++line) {
      const double x = kLeftColumn + (paragraph == 0 && line == 0 ? kFirstIndent : 0);
      page.Text(x, y, "Helvetica", kSize, kFiller);
      y -= kLeading;
    }
    y -= kLeading;
  }
  // Right column: a plain paragraph, then one set in from the left.
  y = 720;
  for (int paragraph = 0; paragraph < 2; ++paragraph) {
    for (int line = 0; line < 4; ++line) {
      const double x = kRightColumn + (paragraph == 1 ? kBlockIndent : 0);
      page.Text(x, y, "Helvetica", kSize, kFiller);
      y -= kLeading;
    }
    y -= kLeading;
  }
  builder.Save(dir / "columns.pdf");

  Json dump;
  ASSERT_TRUE(Dump(dir / "columns.pdf", dump));
  const std::vector<const Json*> columns = All(dump, "column");
  ASSERT_EQ(columns.size(), 2u);
  const Json& left = *columns[0];
  const Json& right = *columns[1];
  ASSERT_LT(left["rect"][0].Number(), right["rect"][0].Number());

  const std::vector<const Json*> left_paragraphs = TextParagraphs(left);
  const std::vector<const Json*> right_paragraphs = TextParagraphs(right);
  ASSERT_EQ(left_paragraphs.size(), 2u);
  ASSERT_EQ(right_paragraphs.size(), 2u);
  for (const auto* paragraphs : {&left_paragraphs, &right_paragraphs}) {
    for (const Json* paragraph : *paragraphs) {
      EXPECT_EQ(All(*paragraph, "line").size(), 4u);
      EXPECT_EQ(TextOf(*paragraph).rfind("Every line", 0), 0u) << TextOf(*paragraph);
      const int rule = static_cast<int>((*paragraph)["line_spacing_rule"].Number());
      EXPECT_TRUE(rule >= 1 && rule <= 3) << rule;
      EXPECT_GT((*paragraph)["line_spacing_value"].Number(), 0);
      // Words inside assembled paragraphs carry the spacing assembly gave them.
      for (const Json* word : All(*paragraph, "word")) {
        EXPECT_TRUE((*word).Has("char_spacing") && (*word).Has("blank_extra_width") &&
                    (*word).Has("horizontal_scale") && (*word).Has("tab_position"));
      }
    }
  }

  // Indents are measured from the column's left bound.
  const auto body_x = [](const Json& column, const Json& paragraph) {
    return column["rect"][0].Number() + paragraph["left_indent"].Number();
  };
  constexpr double kTolerance = 0.5;
  EXPECT_NEAR(body_x(left, *left_paragraphs[0]), kLeftColumn, kTolerance);
  EXPECT_NEAR((*left_paragraphs[0])["first_line_indent"].Number(), kFirstIndent, kTolerance);
  EXPECT_NEAR(body_x(left, *left_paragraphs[1]), kLeftColumn, kTolerance);
  EXPECT_NEAR((*left_paragraphs[1])["first_line_indent"].Number(), 0, kTolerance);
  EXPECT_NEAR(body_x(right, *right_paragraphs[0]), kRightColumn, kTolerance);
  EXPECT_NEAR(body_x(right, *right_paragraphs[1]), kRightColumn + kBlockIndent, kTolerance);
  EXPECT_NEAR((*right_paragraphs[1])["first_line_indent"].Number(), 0, kTolerance);
  for (const Json* paragraph : {left_paragraphs[0], right_paragraphs[1]}) {
    const Json& box = (*paragraph)["text_box"];
    EXPECT_GT(box[2].Number(), 0);
    EXPECT_NEAR(box[0].Number() + box[2].Number(), (*paragraph)["widest_line_end"].Number(),
                kTolerance);
  }

  // The blank line between the paragraphs of a column becomes space:
  // a spacer paragraph, or space before the second paragraph.
  for (const auto& [column, paragraphs] :
       {std::pair{&left, &left_paragraphs}, std::pair{&right, &right_paragraphs}}) {
    bool spacer = false;
    for (const Json& item : (*column)["items"].items) {
      if (&item == (*paragraphs)[1]) break;
      if (item["spacer"].boolean && item["line_spacing_value"].Number() > 0) spacer = true;
    }
    EXPECT_TRUE(spacer || (*(*paragraphs)[1])["space_before"].Number() > 0);
  }

  // Plain text keeps the raw lines: no paragraphs, and no word spacing,
  // which was never set there.
  Json text_dump;
  ASSERT_TRUE(Dump(dir / "columns.pdf", text_dump, "txt"));
  EXPECT_TRUE(All(text_dump, "paragraph").empty());
  const std::vector<const Json*> words = All(text_dump, "word");
  ASSERT_FALSE(words.empty());
  for (const Json* word : words) {
    EXPECT_FALSE((*word).Has("char_spacing") || (*word).Has("horizontal_scale") ||
                 (*word).Has("tab_position"));
  }
}

TEST_F(BenchDumpTest, RuledTableShowsCellBordersShadingAndText) {
  constexpr double kLeft = 72;
  constexpr double kTop = 700;
  constexpr double kColumnWidth = 140;
  constexpr double kRowHeight = 24;
  constexpr int kRows = 3;
  constexpr int kColumns = 3;
  constexpr float kGrey = 0.75f;
  constexpr double kRuleWidth = 1;
  const char* const kCells[kRows][kColumns] = {
      {"Name", "Quantity", "Price"},
      {"Apples", "12", "3.40"},
      {"Pears", "7", "2.15"},
  };
  PdfBuilder builder;
  PdfPage& page = builder.AddPage(kPageWidth, kPageHeight);
  page.Rect(kLeft, kTop - kRowHeight, kColumns * kColumnWidth, kRowHeight,
            {.fill = Rgb{kGrey, kGrey, kGrey}, .stroke = std::nullopt});
  const PathStyle rule{.stroke = Rgb{}, .line_width = kRuleWidth};
  for (int row = 0; row <= kRows; ++row) {
    const double y = kTop - row * kRowHeight;
    page.Line(kLeft, y, kLeft + kColumns * kColumnWidth, y, rule);
  }
  for (int column = 0; column <= kColumns; ++column) {
    const double x = kLeft + column * kColumnWidth;
    page.Line(x, kTop, x, kTop - kRows * kRowHeight, rule);
  }
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      page.Text(kLeft + column * kColumnWidth + 6, kTop - (row + 1) * kRowHeight + 8, "Helvetica",
                kSize, kCells[row][column]);
    }
  }
  builder.Save(dir / "table.pdf");

  Json dump;
  ASSERT_TRUE(Dump(dir / "table.pdf", dump));
  const std::vector<const Json*> tables = All(dump, "table");
  ASSERT_EQ(tables.size(), 1u);
  const Json& table = *tables[0];
  EXPECT_EQ(table["row_bounds"].items.size(), static_cast<size_t>(kRows + 1));
  EXPECT_EQ(table["column_bounds"].items.size(), static_cast<size_t>(kColumns + 1));
  ASSERT_EQ(table["cells"].items.size(), static_cast<size_t>(kRows * kColumns));

  constexpr double kTolerance = 0.5;
  constexpr double kGrey255 = kGrey * 255;
  constexpr double kColourTolerance = 2;
  for (const Json& cell : table["cells"].items) {
    const int row = static_cast<int>(cell["first_row"].Number());
    const int column = static_cast<int>(cell["first_column"].Number());
    ASSERT_TRUE(row >= 1 && row <= kRows && column >= 1 && column <= kColumns);
    EXPECT_EQ(cell["last_row"].Number(), row);
    EXPECT_EQ(cell["last_column"].Number(), column);
    const std::string where = "cell " + std::to_string(row) + "," + std::to_string(column);

    // Every side of every cell lies on a black rule.
    for (const char* side : {"left", "right", "top", "bottom"}) {
      const Json& border = cell["borders"][side];
      EXPECT_NEAR(border["width"].Number(), kRuleWidth, kTolerance) << where << " " << side;
      ASSERT_EQ(border["colour"].items.size(), 3u) << where << " " << side;
      for (const Json& component : border["colour"].items) {
        EXPECT_NEAR(component.Number(), 0, kColourTolerance) << where << " " << side;
      }
      EXPECT_EQ(border["style"].Number(), 0) << where << " " << side;
    }

    // Only the header row is shaded.
    const Json& shading = cell["shading"];
    if (row == 1) {
      ASSERT_EQ(shading.items.size(), 3u) << where;
      for (const Json& component : shading.items) {
        EXPECT_NEAR(component.Number(), kGrey255, kColourTolerance) << where;
      }
    } else {
      EXPECT_EQ(shading.type, Json::kNull) << where;
    }

    EXPECT_EQ(TextOf(cell["content"]), kCells[row - 1][column - 1]) << where;
  }
}

// Fonts whose glyph names are numbers ("g65") reach the page as their
// characters once page processing has rewritten their tables; the library
// alone delivers U+FFFD for them.
TEST_F(BenchDumpTest, NumberedGlyphNamesArriveAsTheirCharacters) {
  PdfBuilder builder;
  builder.AddPage(300, 800)
      .Resource("Font", "F1",
                "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding << /Type "
                "/Encoding /Differences [65 /g65 /g66 /g67] >> >>")
      .Raw("BT /F1 12 Tf 72 700 Td (ABC) Tj ET");
  builder.Save(dir / "numbered.pdf");
  Json dump;
  ASSERT_TRUE(Dump(dir / "numbered.pdf", dump));
  EXPECT_EQ(TextOf(dump["pages"][0]), "ABC");
}

}  // namespace
}  // namespace rezirezu::test
