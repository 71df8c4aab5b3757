// Pages that keep their count in the reader: a report set in a face the
// machine lacks goes through the whole conversion to .docx, .rtf and .pptx,
// LibreOffice renders the output to PDF, and the page count and the place
// of the running footer say whether the stand-in face pushed anything onto
// a page of its own.
#include <gtest/gtest.h>
#include <mupdf/fitz.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/convert_engine.h"
#include "fixtures/file_bytes.h"
#include "fixtures/final_report.h"
#include "fixtures/loaded_pdf.h"
#include "fixtures/office_round_trip.h"
#include "fixtures/pdf_fixtures.h"
#include "fixtures/pdf_words.h"
#include "fixtures/required_tool.h"
#include "fixtures/temp_dir.h"
#include "fixtures/test_paths.h"
#include "writers/docx/docx_package_reader.h"
#include "writers/register_writers.h"

namespace rezirezu::test {
namespace {

namespace fs = std::filesystem;

constexpr double kPageWidth = 612;
constexpr double kPageHeight = 792;
constexpr double kMargin = 54;
constexpr double kGutter = 18;
constexpr double kColumnWidth = (kPageWidth - 2 * kMargin - kGutter) / 2;
constexpr double kBodySize = 10;
constexpr double kLeading = 12;
constexpr double kFooterBaseline = 36;  // from the page's foot
constexpr const char* kFooter = "62 Quarterly Notes / January 14, 2011 / Vol. 60";

constexpr const char* kVocabulary[] = {
    "the",       "surveillance", "of",       "influenza",  "cases",     "reported", "by",
    "state",     "health",       "departments", "during",  "week",      "ending",   "in",
    "and",       "an",           "increase", "among",      "children",  "aged",     "under",
    "years",     "was",          "observed", "hospital",   "admissions", "rose",    "for",
    "a",         "third",        "consecutive", "period",  "laboratory", "results", "confirm",
    "that",      "most",         "specimens", "tested",    "positive",  "were",     "type",
    "with",      "fewer",        "deaths",   "than",       "last",      "season",   "across",
};

// Words of running text, the same for every run of the test.
class Prose {
 public:
  std::string Next() {
    const std::string word = kVocabulary[(index_ * 7 + index_ / 5) % std::size(kVocabulary)];
    ++index_;
    return word;
  }

 private:
  size_t index_ = 0;
};

// Sets justified paragraphs in a column from its top baseline down to
// `lines` lines, each paragraph's first line indented and its last line
// short, every word placed where justification puts it.
void SetColumn(PdfBuilder& builder, PdfPage& page, const std::string& font, double left,
               double top_baseline, int lines, Prose& prose) {
  constexpr int kParagraphLines = 9;
  constexpr double kIndent = 12;
  const double blank = builder.TextWidth(font, kBodySize, " ");
  std::string carried;
  for (int line = 0; line < lines; ++line) {
    const bool first = line % kParagraphLines == 0;
    const bool last = line % kParagraphLines == kParagraphLines - 1 || line + 1 == lines;
    const double x0 = left + (first ? kIndent : 0);
    const double room = kColumnWidth - (first ? kIndent : 0);
    std::vector<std::string> words;
    double text_width = 0;
    for (;;) {
      std::string word = carried.empty() ? prose.Next() : carried;
      carried.clear();
      const double width = builder.TextWidth(font, kBodySize, word);
      const double needed = text_width + width + blank * static_cast<double>(words.size());
      if (needed > room && !words.empty()) {
        carried = word;
        break;
      }
      words.push_back(word);
      text_width += width;
      if (last && words.size() >= 4) break;
    }
    const double gap = last || words.size() < 2
                           ? blank
                           : (room - text_width) / static_cast<double>(words.size() - 1);
    const double y = top_baseline - kLeading * line;
    double x = x0;
    for (const std::string& word : words) {
      page.Text(x, y, font, kBodySize, word);
      x += builder.TextWidth(font, kBodySize, word) + gap;
    }
  }
}

// A two-column report page of `lines` lines a column from 72 points below
// the top, with a running footer.
void SetReportPage(PdfBuilder& builder, const std::string& font, int lines, Prose& prose) {
  PdfPage& page = builder.AddPage(kPageWidth, kPageHeight);
  const double top = kPageHeight - 72;
  SetColumn(builder, page, font, kMargin, top, lines, prose);
  SetColumn(builder, page, font, kMargin + kColumnWidth + kGutter, top, lines, prose);
  page.Text(kMargin, kFooterBaseline, font, 8, kFooter);
}

// A narrow face the PDF embeds under a sans-serif name nobody has: the
// converter writes it as Arial, which the reader sets in the wider
// Liberation Sans.
std::string MadeUpNarrowSans(PdfBuilder& builder) {
  return builder.EmbedFont("/usr/share/fonts/truetype/crosextra/Carlito-Regular.ttf",
                           "Quillmark-Sans");
}

// Lines a column holds between 72 points from the top and the bottom
// margin of 72 points, less `short_by`.
int ColumnLines(int short_by) {
  return static_cast<int>((kPageHeight - 72 - 72) / kLeading) + 1 - short_by;
}

struct Output {
  engine::OutputFormat format;
  const char* extension;
};

// The tops of the lines opened by `first`.
std::vector<double> TopsOf(const std::vector<PdfWord>& words, const std::string& first) {
  std::vector<double> tops;
  for (const PdfWord& word : words) {
    if (word.text == first) tops.push_back(word.y_min);
  }
  return tops;
}

class PagesInReaders : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { writers::RegisterAllWriters(); }
  PagesInReaders() { EXPECT_TRUE(engine_.Init(&observer_, nullptr, SourceDir())); }

  fs::path Convert(const fs::path& pdf, const Output& output) {
    engine::CConvertJob job;
    job.source_path = pdf;
    job.output_path = dir_ / (pdf.stem().string() + "." + output.extension);
    job.output_format = output.format;
    job.pages = {1, 2};
    job.list_number = 1;
    engine_.BeginBatch();
    EXPECT_TRUE(engine_.SubmitJobs({job}));
    const engine::ConvertNotifyInfo report = observer_.Wait();
    EXPECT_EQ(report.kind, engine::NOTIFY_DONE);
    return job.output_path;
  }

  // `pdf` in `output` as LibreOffice renders it: two pages, the page
  // number "51" still on the first; the first page's words. False, with
  // the failure added, when LibreOffice cannot render it.
  bool FirstOfTwoPages(const fs::path& pdf, const Output& output,
                       std::vector<PdfWord>& first_page) {
    const OfficeConversion rendered = ConvertWithOffice(Convert(pdf, output), "pdf");
    if (!rendered.ok()) {
      ADD_FAILURE() << rendered.error;
      return false;
    }
    EXPECT_EQ(PdfPageCount(rendered.path), 2);
    first_page = PdfWords(rendered.path, 0);
    EXPECT_FALSE(TopsOf(first_page, "51").empty()) << "the page number left page 1";
    return true;
  }

  // FirstOfTwoPages in .docx and .rtf, each of the `count` lines of the
  // source's first page opened by `opener` within 3 points of its place.
  void ExpectLinesInPlaceOnTwoPages(const fs::path& pdf, const std::string& opener,
                                    size_t count) {
    const std::vector<double> source_tops = TopsOf(PdfWords(pdf, 0), opener);
    ASSERT_EQ(source_tops.size(), count);
    for (const Output& output :
         {Output{engine::FORMAT_DOCX, "docx"}, Output{engine::FORMAT_RTF, "rtf"}}) {
      SCOPED_TRACE(output.extension);
      std::vector<PdfWord> first_page;
      ASSERT_TRUE(FirstOfTwoPages(pdf, output, first_page));
      const std::vector<double> tops = TopsOf(first_page, opener);
      ASSERT_EQ(tops.size(), source_tops.size());
      for (size_t i = 0; i < tops.size(); ++i) {
        EXPECT_NEAR(tops[i], source_tops[i], 3) << opener << " line " << i + 1;
      }
    }
  }

  TempDir dir_;
  FinalReport observer_;
  engine::CConvertEngine engine_;
};

// The footer's first word on a rendered page, or null.
const PdfWord* FooterOn(const std::vector<PdfWord>& words) {
  for (const PdfWord& word : words) {
    if (word.text == "Quarterly") return &word;
  }
  return nullptr;
}

// A full two-column page in a face narrower than its stand-in: a reader
// that leaves out the spacing after each run's last character wrapped
// lines the stand-in set too wide, and the footer went to a page of its own.
TEST_F(PagesInReaders, AFullPageInAWiderStandInKeepsItsFooterAndThePageCount) {
  REZIREZU_REQUIRE_TOOL(HaveOffice(), "LibreOffice (soffice)");
  REZIREZU_REQUIRE_TOOL(HavePdfToText(), "poppler-utils (pdftotext)");
  PdfBuilder builder;
  const std::string font = MadeUpNarrowSans(builder);
  Prose prose;
  SetReportPage(builder, font, ColumnLines(2), prose);
  SetReportPage(builder, font, 12, prose);
  const fs::path pdf = dir_ / "report.pdf";
  builder.Save(pdf);
  const std::vector<PdfWord> source_words = PdfWords(pdf, 0);
  const PdfWord* source_footer = FooterOn(source_words);
  ASSERT_NE(source_footer, nullptr);
  const double source_footer_top = source_footer->y_min;

  for (const Output& output : {Output{engine::FORMAT_DOCX, "docx"}, Output{engine::FORMAT_RTF, "rtf"},
                               Output{engine::FORMAT_PPTX, "pptx"}}) {
    SCOPED_TRACE(output.extension);
    const fs::path converted = Convert(pdf, output);
    const OfficeConversion rendered = ConvertWithOffice(converted, "pdf");
    ASSERT_TRUE(rendered.ok()) << rendered.error;
    EXPECT_EQ(PdfPageCount(rendered.path), 2);
    const std::vector<PdfWord> first_page = PdfWords(rendered.path, 0);
    const PdfWord* footer = FooterOn(first_page);
    ASSERT_NE(footer, nullptr) << "the footer left page 1";
    EXPECT_LT(footer->y_max, kPageHeight) << "the footer runs off the page";
    // The body no longer pushes it down by a wrapped line.
    EXPECT_NEAR(footer->y_min, source_footer_top, kLeading / 2);
  }
}

// A column of list items, each a bullet, a tab, then one line of text
// justified out to the column's edge. The text is set tighter than its face
// (a narrow face drawn with a regular one), so the stand-in is wider still
// and needs more of the character spacing the reader leaves out.
void SetListColumn(PdfBuilder& builder, PdfPage& page, const std::string& font, double left,
                   int lines, Prose& prose) {
  constexpr double kTextIndent = 18;
  constexpr double kTight = -0.6;
  TextStyle tight;
  tight.char_spacing = kTight;
  const auto width_of = [&](const std::string& text) {
    return builder.TextWidth(font, kBodySize, text) + kTight * static_cast<double>(text.size());
  };
  const double blank = width_of(" ");
  const double room = kColumnWidth - kTextIndent;
  std::string carried;
  for (int line = 0; line < lines; ++line) {
    const double y = kPageHeight - 72 - kLeading * line;
    page.Text(left, y, font, kBodySize, "\u2022");
    std::vector<std::string> words;
    double text_width = 0;
    for (;;) {
      std::string word = carried.empty() ? prose.Next() : carried;
      carried.clear();
      const double width = width_of(word);
      if (text_width + width + blank * static_cast<double>(words.size()) > room &&
          !words.empty()) {
        carried = word;
        break;
      }
      words.push_back(word);
      text_width += width;
    }
    const double gap = (room - text_width) / static_cast<double>(words.size() - 1);
    double x = left + kTextIndent;
    for (const std::string& word : words) {
      page.Text(x, y, font, kBodySize, word, tight);
      x += width_of(word) + gap;
    }
  }
}

// Two columns of list items with the page number right under them.
void SetListPage(PdfBuilder& builder, const std::string& font, int lines, Prose& prose,
                 const char* number) {
  PdfPage& page = builder.AddPage(kPageWidth, kPageHeight);
  SetListColumn(builder, page, font, kMargin, lines, prose);
  SetListColumn(builder, page, font, kMargin + kColumnWidth + kGutter, lines, prose);
  page.Text(kPageWidth / 2, kFooterBaseline, font, kBodySize, number);
}

// A full page of list items: the reader, setting them wider than the
// page's face, wrapped every item and pushed the list's foot and the page
// number onto a page of their own.
TEST_F(PagesInReaders, AFullListPageInAWiderStandInKeepsItsPageNumber) {
  REZIREZU_REQUIRE_TOOL(HaveOffice(), "LibreOffice (soffice)");
  REZIREZU_REQUIRE_TOOL(HavePdfToText(), "poppler-utils (pdftotext)");
  PdfBuilder builder;
  const std::string font = MadeUpNarrowSans(builder);
  Prose prose;
  SetListPage(builder, font, ColumnLines(0), prose, "51");
  SetListPage(builder, font, 6, prose, "52");
  const fs::path pdf = dir_ / "list.pdf";
  builder.Save(pdf);
  for (const Output& output : {Output{engine::FORMAT_DOCX, "docx"}, Output{engine::FORMAT_RTF, "rtf"}}) {
    SCOPED_TRACE(output.extension);
    const OfficeConversion rendered = ConvertWithOffice(Convert(pdf, output), "pdf");
    ASSERT_TRUE(rendered.ok()) << rendered.error;
    EXPECT_EQ(PdfPageCount(rendered.path), 2);
    const std::vector<PdfWord> first_page = PdfWords(rendered.path, 0);
    EXPECT_TRUE(std::any_of(first_page.begin(), first_page.end(),
                            [](const PdfWord& word) { return word.text == "51"; }))
        << "the page number left page 1";
  }
}

// A list page whose bullets are set in an East Asian face the machine
// lacks: the reader takes each item's line height from the face's taller
// stand-in, so every item sat lower than the one before it on the page,
// and the page number went to a page of its own.
void SetEastAsianBulletPage(PdfBuilder& builder, const std::string& bullet_font,
                            const std::string& text_font, int lines, const char* number) {
  constexpr double kPitch = 14;
  PdfPage& page = builder.AddPage(kPageWidth, kPageHeight);
  for (int line = 0; line < lines; ++line) {
    const double y = kPageHeight - 72 - kPitch * line;
    page.Text(kMargin, y, bullet_font, kBodySize, "\uFF65");
    page.Text(kMargin + 18, y, text_font, kBodySize,
              "Item " + std::to_string(line + 1) + " of the weekly count, as reported");
  }
  page.Text(kPageWidth / 2, kFooterBaseline, text_font, kBodySize, number);
}

TEST_F(PagesInReaders, AListPageWithEastAsianBulletsKeepsItsLinesAndPageNumber) {
  REZIREZU_REQUIRE_TOOL(HaveOffice(), "LibreOffice (soffice)");
  REZIREZU_REQUIRE_TOOL(HavePdfToText(), "poppler-utils (pdftotext)");
  PdfBuilder builder;
  // The bullets in a face the PDF calls MS Gothic, which LibreOffice sets
  // in Noto Sans CJK JP; the text in a face every reader has.
  const std::string bullet =
      builder.EmbedFont("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", "MSGothic");
  const std::string text =
      builder.EmbedFont("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf");
  SetEastAsianBulletPage(builder, bullet, text, 46, "51");
  SetEastAsianBulletPage(builder, bullet, text, 5, "52");
  const fs::path pdf = dir_ / "bullets.pdf";
  builder.Save(pdf);
  ExpectLinesInPlaceOnTwoPages(pdf, "Item", 46);
}

// Justified lines across the page between its margins from 72 points below
// the top, `pitch` apart, each opened by "Row".
void SetRows(PdfBuilder& builder, PdfPage& page, const std::string& font, int lines,
             double pitch, Prose& prose) {
  const double room = kPageWidth - 2 * kMargin;
  const double blank = builder.TextWidth(font, kBodySize, " ");
  for (int line = 0; line < lines; ++line) {
    std::vector<std::string> words = {"Row"};
    double text_width = builder.TextWidth(font, kBodySize, "Row");
    for (;;) {
      const std::string word = prose.Next();
      const double width = builder.TextWidth(font, kBodySize, word);
      if (text_width + width + blank * static_cast<double>(words.size()) > room) break;
      words.push_back(word);
      text_width += width;
    }
    const double gap = (room - text_width) / static_cast<double>(words.size() - 1);
    const double y = kPageHeight - 72 - pitch * line;
    double x = kMargin;
    for (const std::string& word : words) {
      page.Text(x, y, font, kBodySize, word);
      x += builder.TextWidth(font, kBodySize, word) + gap;
    }
  }
}

// A page of justified lines set in a face the PDF calls MS Gothic, each
// opened by "Row". The layout measures the face by its CJK stand-in, in
// which the lines fit; the reader has no such face and sets Latin text in
// its default sans, wider, so every line wrapped and the page number went
// to a page of its own.
void SetEastAsianFacePage(PdfBuilder& builder, const std::string& font, int lines, Prose& prose,
                          const char* number) {
  constexpr double kPitch = 14;
  PdfPage& page = builder.AddPage(kPageWidth, kPageHeight);
  SetRows(builder, page, font, lines, kPitch, prose);
  page.Text(kPageWidth / 2, kFooterBaseline, font, kBodySize, number);
}

TEST_F(PagesInReaders, LatinTextInAnEastAsianFaceKeepsItsLinesAndPageNumber) {
  REZIREZU_REQUIRE_TOOL(HaveOffice(), "LibreOffice (soffice)");
  REZIREZU_REQUIRE_TOOL(HavePdfToText(), "poppler-utils (pdftotext)");
  PdfBuilder builder;
  const std::string font =
      builder.EmbedFont("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", "MSGothic");
  Prose prose;
  SetEastAsianFacePage(builder, font, 46, prose, "51");
  SetEastAsianFacePage(builder, font, 5, prose, "52");
  const fs::path pdf = dir_ / "latin.pdf";
  builder.Save(pdf);
  ExpectLinesInPlaceOnTwoPages(pdf, "Row", 46);
}

// A table set as text: groups of rows under a heading of their own, each
// row a label and eight counts at fixed places. The layout takes a heading
// and the row under it for a block of columns: the heading, with the small
// gap above it, opens the first column, and each count column starts level
// with the row. The reader set every later column of such a block as far
// down as that gap, each group grew by it and the page's foot went to a
// page of its own.
void SetGroupedTablePage(PdfBuilder& builder, const std::string& font, int groups,
                         const char* number) {
  constexpr double kSize = 8;
  constexpr double kPitch = 11.85;
  constexpr int kRows = 3;
  constexpr double kCountX[] = {150, 200, 250, 300, 370, 420, 470, 520};
  constexpr const char* kHeadings[] = {"Region", "Tenure", "Household size", "Age of head"};
  constexpr const char* kLabels[] = {"First category", "Second", "Third"};
  PdfPage& page = builder.AddPage(kPageWidth, kPageHeight);
  double y = kPageHeight - 72;
  for (int group = 0; group < groups; ++group) {
    page.Text(kMargin, y, font, kSize, kHeadings[group % std::size(kHeadings)]);
    y -= kPitch;
    for (int row = 0; row < kRows; ++row) {
      page.Text(kMargin + 6, y, font, kSize, kLabels[row]);
      for (size_t column = 0; column < std::size(kCountX); ++column) {
        // Every count differs, so each finds itself on the rendered page.
        const int count = 1000 + group * 100 + row * 10 + static_cast<int>(column);
        page.Text(kCountX[column], y, font, kSize,
                  std::to_string(count / 1000) + "," + std::to_string(count % 1000 + 1000).substr(1) +
                      std::string(1, static_cast<char>('a' + row)));
      }
      y -= kPitch;
    }
  }
  page.Text(kPageWidth / 2, kFooterBaseline, font, kSize, number);
}

TEST_F(PagesInReaders, TableGroupsAsColumnBlocksKeepTheirRowsAndPageCount) {
  REZIREZU_REQUIRE_TOOL(HaveOffice(), "LibreOffice (soffice)");
  REZIREZU_REQUIRE_TOOL(HavePdfToText(), "poppler-utils (pdftotext)");
  PdfBuilder builder;
  const std::string font =
      builder.EmbedFont("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf");
  SetGroupedTablePage(builder, font, 14, "51");
  SetGroupedTablePage(builder, font, 2, "52");
  const fs::path pdf = dir_ / "groups.pdf";
  builder.Save(pdf);
  const std::vector<PdfWord> source_words = PdfWords(pdf, 0);
  for (const Output& output : {Output{engine::FORMAT_DOCX, "docx"}, Output{engine::FORMAT_RTF, "rtf"}}) {
    SCOPED_TRACE(output.extension);
    std::vector<PdfWord> first_page;
    ASSERT_TRUE(FirstOfTwoPages(pdf, output, first_page));
    for (const PdfWord& word : source_words) {
      if (word.text.find(',') == std::string::npos) continue;
      const std::vector<double> tops = TopsOf(first_page, word.text);
      if (tops.size() != 1) {
        ADD_FAILURE() << word.text << " is not once on page 1";
        continue;
      }
      EXPECT_NEAR(tops.front(), word.y_min, 3) << word.text;
    }
  }
}

// A page that opens with findings set as bullet items: a bullet in a column
// of its own and paragraphs of 12 point text beside it, each item a little
// apart from the one before. The layout makes each item a section of two
// columns (bullet, text) whose first paragraph has space before it, the
// first item's too. LibreOffice starts every later column of a section as
// far down as the space before the first column's first paragraph: unless a
// paragraph of its own holds that space, the text stands about 3 points
// below its bullet and its source, and each item lower than the one before.
constexpr double kItemSize = 12;
constexpr double kBulletSize = 9;
constexpr double kItemPitch = 13.8;
constexpr double kItemGap = 6;
constexpr double kBulletX = 100.8;
constexpr double kItemTextX = 129.6;
constexpr double kItemRight = 532;

// Sets ragged-right items from `top_baseline` down, each of `lines[i]`
// lines, the last one short, and returns the first word of every item.
std::vector<std::string> SetBulletItems(PdfBuilder& builder, PdfPage& page,
                                        const std::string& font, double top_baseline,
                                        const std::vector<int>& lines, Prose& prose) {
  const double blank = builder.TextWidth(font, kItemSize, " ");
  std::vector<std::string> openers;
  double y = top_baseline;
  for (size_t item = 0; item < lines.size(); ++item) {
    page.Text(kBulletX, y, font, kBulletSize, "\u25A0");
    // Each item opens with a word no other line holds, so the rendered page
    // finds it once.
    std::string carried = "Finding" + std::string(1, static_cast<char>('A' + item));
    openers.push_back(carried);
    for (int line = 0; line < lines[item]; ++line) {
      const bool last = line + 1 == lines[item];
      double x = kItemTextX;
      int placed = 0;
      for (;;) {
        std::string word = carried.empty() ? prose.Next() : carried;
        carried.clear();
        const double width = builder.TextWidth(font, kItemSize, word);
        if (x + width > kItemRight && placed > 0) {
          carried = word;
          break;
        }
        page.Text(x, y, font, kItemSize, word);
        x += width + blank;
        if (++placed >= 5 && last) break;
      }
      y -= kItemPitch;
    }
    y -= kItemGap;
  }
  return openers;
}

TEST_F(PagesInReaders, BulletItemsAsColumnSectionsStartLevelWithTheirBulletsAtTheTop) {
  REZIREZU_REQUIRE_TOOL(HaveOffice(), "LibreOffice (soffice)");
  REZIREZU_REQUIRE_TOOL(HavePdfToText(), "poppler-utils (pdftotext)");
  PdfBuilder builder;
  // Embedded, so the source's word boxes come from the face the reader sets.
  const std::string font =
      builder.EmbedFont("/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf");
  Prose prose;
  PdfPage& page = builder.AddPage(kPageWidth, kPageHeight);
  const std::vector<std::string> openers =
      SetBulletItems(builder, page, font, kPageHeight - 82.8, {3, 2, 2, 2, 2}, prose);
  page.Text(kPageWidth / 2, kFooterBaseline, font, kBodySize, "51");
  builder.AddPage(kPageWidth, kPageHeight).Text(kPageWidth / 2, kFooterBaseline, font, kBodySize,
                                                "52");
  const fs::path pdf = dir_ / "items.pdf";
  builder.Save(pdf);

  const std::vector<PdfWord> source_words = PdfWords(pdf, 0);
  const std::vector<double> source_bullets = TopsOf(source_words, "\u25A0");
  ASSERT_EQ(source_bullets.size(), openers.size());
  for (const Output& output : {Output{engine::FORMAT_DOCX, "docx"}, Output{engine::FORMAT_RTF, "rtf"}}) {
    SCOPED_TRACE(output.extension);
    std::vector<PdfWord> first_page;
    ASSERT_TRUE(FirstOfTwoPages(pdf, output, first_page));
    const std::vector<double> bullets = TopsOf(first_page, "\u25A0");
    ASSERT_EQ(bullets.size(), source_bullets.size());
    for (size_t item = 0; item < openers.size(); ++item) {
      const std::vector<double> source_text = TopsOf(source_words, openers[item]);
      const std::vector<double> text = TopsOf(first_page, openers[item]);
      ASSERT_EQ(source_text.size(), 1u);
      ASSERT_EQ(text.size(), 1u) << openers[item] << " is not once on page 1";
      const double bullet_shift = bullets[item] - source_bullets[item];
      const double text_shift = text.front() - source_text.front();
      EXPECT_NEAR(bullet_shift, 0, 1) << "the bullet of " << openers[item];
      EXPECT_NEAR(text_shift, 0, 1) << openers[item];
      EXPECT_NEAR(text_shift, bullet_shift, 1) << openers[item] << " is not level with its bullet";
    }
  }
}

// A table page under a band across its top: white heading text on a dark
// band, then the table's title, bold 14 point, a little below the band's
// text, its caption of two lines beside it, and the table's rows. The
// layout makes title and caption a section of two columns whose first
// paragraphs each have the space before that puts them where the source
// has them. The space of every column stands in an empty paragraph of its
// own, the break to a later column in that paragraph: a reader that gives
// a paragraph its space before where the paragraph opens, ahead of a break
// at its start, would leave the caption's space in the title's column and
// set the caption that much higher. LibreOffice 7.4 gives such a
// paragraph its space in its new column, so the form is checked beside
// the render. A caption that starts higher or lower than the title keeps
// the difference.
constexpr double kTitleSize = 14;
constexpr double kBandSize = 16;
constexpr double kCaptionX = 130;
constexpr double kCaptionSize = 12;
constexpr double kCaptionPitch = 14.4;
constexpr double kTitleGap = 2;  // under the band's text
// Liberation Sans's descent and ascent for a size, as the layout boxes
// its lines.
constexpr double kDescent = 0.212;
constexpr double kAscent = 0.905;
constexpr int kTableRows = 12;

// Sets the page with the caption's baseline `caption_drop` points below
// the title's.
void SetTitledTablePage(PdfBuilder& builder, const std::string& font, const std::string& bold,
                        double caption_drop) {
  PdfPage& page = builder.AddPage(kPageWidth, kPageHeight);
  const double band_baseline = kPageHeight - 50;
  page.Rect(0, band_baseline - 8, kPageWidth, 30, {.fill = Rgb{0.2, 0.3, 0.6}, .stroke = {}});
  page.Text(kMargin, band_baseline, bold, kBandSize, "State Finances: A Study of Budgets",
            {.fill = Rgb{1, 1, 1}});
  const double title_baseline =
      band_baseline - kDescent * kBandSize - kTitleGap - kAscent * kTitleSize;
  page.Text(kMargin, title_baseline, bold, kTitleSize, "Table: 5");
  const double caption_baseline = title_baseline - caption_drop;
  page.Text(kCaptionX, caption_baseline, font, kCaptionSize,
            "Public Health Outlay of the States and Union Territories as a share");
  page.Text(kCaptionX, caption_baseline - kCaptionPitch, font, kCaptionSize,
            "of their total expenditure, in per cent");
  double y = caption_baseline - 2 * kCaptionPitch - 20;
  for (int row = 1; row <= kTableRows; ++row) {
    page.Text(kMargin, y, font, kBodySize, "State" + std::to_string(row));
    for (int column = 0; column < 4; ++column) {
      page.Text(250 + 80 * column, y, font, kBodySize,
                std::to_string(100 + row * 7 + column) + ".5");
    }
    y -= 14;
  }
  page.Text(kPageWidth / 2, kFooterBaseline, font, kBodySize, "51");
}

// The baseline of the first line on a page of `pdf` that opens with the
// word `first`, points from the page's top; NaN when there is none.
double BaselineOf(const fs::path& pdf, int page_index, const std::string& first) {
  LoadedPdf loaded(pdf);
  fz_context* ctx = loaded.ctx();
  double baseline = std::nan("");
  fz_stext_page* text = nullptr;
  fz_var(text);
  fz_try(ctx) {
    text = fz_new_stext_page_from_page(ctx, loaded.Page(page_index), nullptr);
    for (fz_stext_block* block = text->first_block; block && std::isnan(baseline);
         block = block->next) {
      if (block->type != FZ_STEXT_BLOCK_TEXT) continue;
      for (fz_stext_line* line = block->u.t.first_line; line; line = line->next) {
        std::string word;
        for (fz_stext_char* ch = line->first_char; ch && ch->c != ' '; ch = ch->next) {
          if (ch->c < 0x80) word += static_cast<char>(ch->c);
        }
        if (word == first && line->first_char) {
          baseline = line->first_char->origin.y;
          break;
        }
      }
    }
  }
  fz_always(ctx) { fz_drop_stext_page(ctx, text); }
  fz_catch(ctx) { ADD_FAILURE() << fz_caught_message(ctx); }
  return baseline;
}

// The caption opens its column with an empty paragraph that holds the
// break and the caption's space before; the caption itself has neither.
void ExpectCaptionColumnLead(const fs::path& converted, const Output& output) {
  if (output.format == engine::FORMAT_DOCX) {
    const docx::UnpackedPackage package(converted);
    ASSERT_TRUE(package.ok());
    const std::string document = package.Read("word/document.xml");
    const size_t at = document.find(">Public<");
    ASSERT_NE(at, std::string::npos);
    const size_t caption = document.rfind("<w:p>", at);
    const size_t lead = document.rfind("<w:p>", caption - 1);
    ASSERT_NE(lead, std::string::npos);
    const std::string caption_start = document.substr(caption, at - caption);
    const std::string lead_paragraph = document.substr(lead, caption - lead);
    EXPECT_EQ(caption_start.find("w:type=\"column\""), std::string::npos);
    EXPECT_NE(caption_start.find("w:before=\"0\""), std::string::npos);
    EXPECT_NE(lead_paragraph.find("<w:br w:type=\"column\"/>"), std::string::npos);
    EXPECT_NE(lead_paragraph.find("w:lineRule=\"exact\""), std::string::npos);
    EXPECT_EQ(lead_paragraph.find("<w:t"), std::string::npos);
  } else {
    const std::string text = ReadBytes(converted);
    const size_t at = text.find(" Public");
    ASSERT_NE(at, std::string::npos);
    const size_t column = text.rfind("\\column", at);
    ASSERT_NE(column, std::string::npos);
    const std::string opening = text.substr(column, at - column);
    EXPECT_NE(opening.find("\\par"), std::string::npos) << opening;
    EXPECT_EQ(opening.find("\\sb"), std::string::npos) << opening;
  }
}

TEST_F(PagesInReaders, ATitleAndItsCaptionAsColumnsUnderABandStartOnTheirBaselines) {
  REZIREZU_REQUIRE_TOOL(HaveOffice(), "LibreOffice (soffice)");
  // Level with the title (the caption's own space before about 3 points),
  // higher, and lower by more than a space before (a spacer opens its
  // column).
  for (const double caption_drop : {0.0, -1.5, 3.0}) {
    SCOPED_TRACE("caption " + std::to_string(caption_drop) + " below the title");
    PdfBuilder builder;
    const std::string font =
        builder.EmbedFont("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf");
    const std::string bold =
        builder.EmbedFont("/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf");
    SetTitledTablePage(builder, font, bold, caption_drop);
    builder.AddPage(kPageWidth, kPageHeight)
        .Text(kPageWidth / 2, kFooterBaseline, font, kBodySize, "52");
    const fs::path pdf =
        dir_ / ("titled" + std::to_string(static_cast<int>(caption_drop * 10)) + ".pdf");
    builder.Save(pdf);
    const double source_title = BaselineOf(pdf, 0, "Table:");
    const double source_caption = BaselineOf(pdf, 0, "Public");
    for (const Output& output :
         {Output{engine::FORMAT_DOCX, "docx"}, Output{engine::FORMAT_RTF, "rtf"}}) {
      SCOPED_TRACE(output.extension);
      const fs::path converted = Convert(pdf, output);
      ExpectCaptionColumnLead(converted, output);
      const OfficeConversion rendered = ConvertWithOffice(converted, "pdf");
      ASSERT_TRUE(rendered.ok()) << rendered.error;
      EXPECT_EQ(PdfPageCount(rendered.path), 2);
      const double title = BaselineOf(rendered.path, 0, "Table:");
      const double caption = BaselineOf(rendered.path, 0, "Public");
      EXPECT_NEAR(title, source_title, 1);
      EXPECT_NEAR(caption, source_caption, 1);
      EXPECT_NEAR(caption - title, source_caption - source_title, 1)
          << "the caption's column does not start where the title's does";
      for (int row = 1; row <= kTableRows; ++row) {
        const std::string opener = "State" + std::to_string(row);
        EXPECT_NEAR(BaselineOf(rendered.path, 0, opener), BaselineOf(pdf, 0, opener), 1) << opener;
      }
    }
  }
}

// A page whose running head ends in two section labels drawn over one
// another at the page's right edge (one tab's label under the other's),
// over a page of rows. Read as one line, the labels' letters are squeezed
// tighter than a sixth of their size, closer than LibreOffice sets them,
// so the labels came out wider than their place, wrapped onto a line of
// their own under the head and moved every line of the page down.
void SetOverlaidLabelsPage(PdfBuilder& builder, const std::string& text_font,
                           const std::string& label_font, int lines, Prose& prose,
                           const char* number) {
  constexpr double kHeadSize = 10;
  constexpr double kLabelSize = 19;
  constexpr double kLabelRight = kPageWidth - 24;
  PdfPage& page = builder.AddPage(kPageWidth, kPageHeight);
  const double head_baseline = kPageHeight - 46;
  page.Text(kMargin, head_baseline, text_font, kHeadSize, "HIGHLIGHTS FROM THE 2011 SURVEY");
  for (const char* label : {"EXECUTIVE SUMMARY", "APPENDIX A"}) {
    page.Text(kLabelRight - builder.TextWidth(label_font, kLabelSize, label), head_baseline,
              label_font, kLabelSize, label);
  }
  SetRows(builder, page, text_font, lines, kLeading, prose);
  page.Text(kPageWidth / 2, kFooterBaseline, text_font, kBodySize, number);
}

TEST_F(PagesInReaders, OverlaidLabelsInTheRunningHeadKeepThePageInPlace) {
  REZIREZU_REQUIRE_TOOL(HaveOffice(), "LibreOffice (soffice)");
  REZIREZU_REQUIRE_TOOL(HavePdfToText(), "poppler-utils (pdftotext)");
  PdfBuilder builder;
  const std::string text =
      builder.EmbedFont("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf");
  const std::string label =
      builder.EmbedFont("/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf");
  Prose prose;
  SetOverlaidLabelsPage(builder, text, label, 40, prose, "51");
  SetOverlaidLabelsPage(builder, text, label, 5, prose, "52");
  const fs::path pdf = dir_ / "labels.pdf";
  builder.Save(pdf);
  ExpectLinesInPlaceOnTwoPages(pdf, "Row", 40);
}

// The same page in a face wider than its stand-in fits in the reader as
// it is: it keeps its proportional spacing and its unscaled text.
TEST_F(PagesInReaders, APageThatFitsKeepsItsSpacing) {
  PdfBuilder builder;
  const std::string font = builder.EmbedFont(
      "/usr/share/fonts/truetype/dejavu/DejaVuSerifCondensed.ttf", "Quillmark-SerifRoman");
  Prose prose;
  SetReportPage(builder, font, ColumnLines(2), prose);
  SetReportPage(builder, font, 12, prose);
  const fs::path pdf = dir_ / "fits.pdf";
  builder.Save(pdf);
  const fs::path converted = Convert(pdf, {engine::FORMAT_DOCX, "docx"});
  const docx::UnpackedPackage package(converted);
  ASSERT_TRUE(package.ok());
  const std::string document = package.Read("word/document.xml");
  EXPECT_EQ(document.find("<w:w "), std::string::npos) << "text was scaled";
  // Page 1's twelve body paragraphs keep their proportional spacing.
  int proportional = 0;
  for (size_t at = 0; (at = document.find("w:lineRule=\"auto\"", at)) != std::string::npos; ++at) {
    ++proportional;
  }
  EXPECT_GE(proportional, 12);

  REZIREZU_REQUIRE_TOOL(HaveOffice(), "LibreOffice (soffice)");
  REZIREZU_REQUIRE_TOOL(HavePdfToText(), "poppler-utils (pdftotext)");
  const OfficeConversion rendered = ConvertWithOffice(converted, "pdf");
  ASSERT_TRUE(rendered.ok()) << rendered.error;
  EXPECT_EQ(PdfPageCount(rendered.path), 2);
  const std::vector<PdfWord> first_page = PdfWords(rendered.path, 0);
  EXPECT_NE(FooterOn(first_page), nullptr);
}

}  // namespace
}  // namespace rezirezu::test
