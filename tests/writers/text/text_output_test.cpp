// Plain-text output: page headers numbered by position, one line per
// column and an empty line per block, floating items, and the text the
// file the writer spools and hands to the engine.
#include "writers/text/text_output.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

#include "engine/convert_engine_fonts.h"
#include "engine/convert_job.h"
#include "fixtures/file_bytes.h"
#include "fixtures/pdf_fixtures.h"
#include "fixtures/temp_dir.h"
#include "pipeline/page_extractor.h"
#include "writers/common/output_commit.h"
#include "writers/docx/docx_page_builder.h"
#include "writers/text/text_writer.h"
#include "pipeline/reason.h"

namespace rezirezu::test::docx {
namespace {

using rezirezu::text::DumpPageText;

// A recognised line of words, as items of a column are on plain-text pages.
CTextLine& AddWordsLine(CTextLine& column, const std::vector<std::u16string>& words) {
  CTextLine& line = AddContainer(column.children, nsPDFData::TEXT_ITEM_LINE);
  for (const std::u16string& text : words) AddWord(line, text);
  return line;
}

TEST(PlainText, ColumnsAreLinesAndBlocksEndWithAnEmptyLine) {
  CTextPage page;
  CTextLine& block = AddBlock(page);
  CTextLine& left = AddColumn(block);
  AddWordsLine(left, {u"one", u"two"});
  AddWordsLine(left, {u"three"});
  AddWordsLine(AddColumn(block), {u"four"});
  CTextLine& second = AddColumn(AddBlock(page));
  AddContainer(second.children, nsPDFData::TEXT_ITEM_TABLE);  // no words of its own
  AddWordsLine(second, {u"five"});
  nsPDFData::CFloatingItem& item = *page.floating_items.emplace_back(
      std::make_unique<nsPDFData::CFloatingItem>());
  auto vertical = std::make_unique<CTextLine>(nsPDFData::TEXT_ITEM_LINE);
  AddWord(*vertical, u"up");
  AddWord(*vertical, u"right");
  item.element = std::move(vertical);

  EXPECT_EQ(Utf8(DumpPageText(1, page, false)),
            "one two three\r\nfour\r\n\r\n five\r\n\r\nup right\r\n");
}

TEST(PlainText, WordsWithoutABlankBetweenThemRunOn) {
  CTextPage page;
  CTextLine& line = AddWordsLine(AddColumn(AddBlock(page)), {u"non-resp", u"onse", u"rate",
                                                             u"of", u"4%", u"end"});
  const int32_t blanks[] = {0, 2, -1, 1, 0, 0};  // a tab counts as a blank; the last is unread
  size_t i = 0;
  for (const auto& word : line.words) static_cast<CTextWord&>(*word).blanks_after = blanks[i++];
  EXPECT_EQ(Utf8(DumpPageText(1, page, false)), "non-response rate of 4%end\r\n\r\n");
}

// Pieces of words drawn one by one, a kerning gap apart, as statistics
// programs draw them; Courier, so that the positions are easy to reckon.
std::filesystem::path MakeKernedPdf(const TempDir& dir) {
  constexpr double kSize = 10;
  constexpr double kAdvance = 6;  // Courier at 10 points
  PdfBuilder builder;
  PdfPage& page = builder.AddPage(400, 200);
  struct Piece {
    const char* text;
    double gap;  // before the piece, points
  };
  const std::vector<std::vector<Piece>> lines = {
      {{"non-resp", 0}, {"onse", 0.4}, {"rate", kAdvance}, {"was", kAdvance}, {"low", kAdvance}},
      {{"Mark", 0}, {"ov-C", -0.3}, {"hain", 0.2}, {"models", kAdvance}},
  };
  double y = 150;
  for (const auto& pieces : lines) {
    double x = 50;
    for (const Piece& piece : pieces) {
      x += piece.gap;
      page.Text(x, y, "Courier", kSize, piece.text);
      x += kAdvance * std::string_view(piece.text).size();
    }
    y -= 30;
  }
  const std::filesystem::path path = dir / "kerned.pdf";
  builder.Save(path);
  return path;
}

// The words of every line of the page, joined as the Word output joins
// them: no blank after a word whose blanks-after is 0.
std::u16string JoinedAsCounted(const nsPDFData::CTextBase& element) {
  std::u16string text;
  const auto* line = dynamic_cast<const CTextLine*>(&element);
  if (line == nullptr) return text;
  const CTextWord* previous = nullptr;
  for (const auto& entry : line->words) {
    const auto& word = static_cast<const CTextWord&>(*entry);
    if (previous != nullptr && previous->blanks_after != 0) text += u' ';
    text += word.text;
    previous = &word;
  }
  if (!line->words.empty()) text += u'|';
  for (const auto& child : line->children) text += JoinedAsCounted(*child);
  return text;
}

TEST(PlainText, KernedWordsComeOutWholeAsInTheWordOutput) {
  TempDir dir;
  const std::filesystem::path pdf = MakeKernedPdf(dir);
  engine::EngineFontServices fonts;
  pipeline::CPageExtractor extractor;
  fonts.InstallIn(extractor);

  extractor.settings.output_format = pipeline::FORMAT_TXT;
  ASSERT_EQ(extractor.Open(pdf, "", ""), 1);
  CTextPage* page = extractor.ProcessPage(1, true, false, false);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(Utf8(DumpPageText(1, *page, false)),
            "non-response rate was low Markov-Chain models\r\n\r\n");
  std::u16string plain;
  for (const auto& block : page->blocks) plain += JoinedAsCounted(*block);
  extractor.Close();

  // The Word road counts the same blanks between the same words.
  extractor.settings.output_format = pipeline::FORMAT_DOCX;
  ASSERT_EQ(extractor.Open(pdf, "", ""), 1);
  page = extractor.ProcessPage(1, true, false, false);
  ASSERT_NE(page, nullptr);
  std::u16string word_output;
  for (const auto& block : page->blocks) word_output += JoinedAsCounted(*block);
  extractor.Close();
  EXPECT_EQ(Utf8(plain), Utf8(word_output));
}

TEST(PlainText, HeadersCarryThePositionAndEmptyPagesGiveNothingElse) {
  CTextPage page;
  EXPECT_EQ(Utf8(DumpPageText(2, page, false)), "");
  EXPECT_EQ(Utf8(DumpPageText(2, page, true)),
            "**************************** Page 2****************************\r\n");
  // A block without words still gives its separators.
  AddColumn(AddBlock(page));
  EXPECT_EQ(Utf8(DumpPageText(2, page, false)), "\r\n\r\n");
}

TEST(PlainText, ParagraphItemsGiveTheWordsOfTheirLines) {
  CTextPage page;
  CTextLine& paragraph = AddParagraph(AddColumn(AddBlock(page)));
  AddTextLine(paragraph, {u"a", u"b"});
  AddTextLine(paragraph, {u"c"});
  EXPECT_EQ(Utf8(DumpPageText(1, page, false)), "a b c\r\n\r\n");
}

TEST(PlainText, TheWriterSpoolsEveryPageUnderItsPositionToTheTemporaryFolder) {
  TempDir temp;
  engine::CConvertJob job;
  job.output_format = engine::FORMAT_TXT;
  job.output_path = temp / "out.txt";
  job.pages = {5, 9};
  job.show_page_number = true;
  rezirezu::text::CTextWriter writer;
  ASSERT_TRUE(writer.BeginDocument({job, 2, temp.path(), temp / "no-templates", nullptr}));
  for (int position = 1; position <= 2; ++position) {
    CTextPage page;
    AddWordsLine(AddColumn(AddBlock(page)), {u"Stra\u00dfe", u"\u0142\u00e4"});
    ASSERT_TRUE(writer.AddPage(page, position));
  }
  std::filesystem::path file;
  ASSERT_TRUE(writer.TakeCollectedText(&file));
  EXPECT_EQ(file.parent_path(), temp.path());
  const std::string expected_page = "Stra\u00dfe \u0142\u00e4\r\n\r\n";
  EXPECT_EQ(ReadBytes(file),
            "\xEF\xBB\xBF**************************** Page 1****************************\r\n" +
                expected_page +
                "**************************** Page 2****************************\r\n" +
                expected_page);
  std::filesystem::remove(file);

  // A new file starts empty; pages without text give no file at all, and
  // leave none behind.
  job.show_page_number = false;
  ASSERT_TRUE(writer.BeginDocument({job, 1, temp.path(), temp / "no-templates", nullptr}));
  CTextPage empty;
  ASSERT_TRUE(writer.AddPage(empty, 1));
  ASSERT_TRUE(writer.TakeCollectedText(&file));
  EXPECT_TRUE(file.empty());
  EXPECT_TRUE(std::filesystem::is_empty(temp.path()));
}

TEST(PlainText, AFullTemporaryFolderIsReportedAsSuchAndLeavesNothing) {
  TempDir temp;
  engine::CConvertJob job;
  job.output_format = engine::FORMAT_TXT;
  job.output_path = temp / "out.txt";
  job.pages = {1};
  rezirezu::text::CTextWriter writer;
  ASSERT_TRUE(writer.BeginDocument({job, 1, temp.path(), temp / "no-templates", nullptr}));
  CTextPage page;
  AddWordsLine(AddColumn(AddBlock(page)), {u"words"});
  ASSERT_TRUE(writer.AddPage(page, 1));
  writers::SetCommitStageHook([](writers::CommitStage stage) {
    return stage == writers::CommitStage::kWriting
               ? std::make_error_code(std::errc::no_space_on_device)
               : std::error_code();
  });
  std::filesystem::path file;
  const bool taken = writer.TakeCollectedText(&file);
  writers::SetCommitStageHook(nullptr);
  EXPECT_FALSE(taken);
  // A kind of its own, which the desktop says in the user's language.
  EXPECT_EQ(writer.FailureReason().kind, pipeline::ReasonKind::kOutputNoSpace);
  EXPECT_EQ(writer.FailureReason().path, temp.path());
  EXPECT_TRUE(std::filesystem::is_empty(temp.path()));
}

}  // namespace
}  // namespace rezirezu::test::docx
