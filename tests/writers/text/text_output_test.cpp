// Plain-text output: page headers numbered by position, one line per
// column and an empty line per block, floating items, and the text the
// writer hands to the engine.
#include "writers/text/text_output.h"

#include <gtest/gtest.h>

#include "engine/convert_job.h"
#include "fixtures/temp_dir.h"
#include "writers/docx/docx_page_builder.h"
#include "writers/text/text_writer.h"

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

TEST(PlainText, TheWriterGathersEveryPageUnderItsPosition) {
  TempDir temp;
  engine::CConvertJob job;
  job.output_format = engine::FORMAT_TXT;
  job.output_path = temp / "out.txt";
  job.pages = {5, 9};
  job.show_page_number = true;
  rezirezu::text::CTextWriter writer;
  ASSERT_TRUE(writer.BeginDocument({job, 2, temp.path(), temp / "no-templates", nullptr}));
  // Plain text needs nothing in the temporary folder.
  EXPECT_TRUE(std::filesystem::is_empty(temp.path()));
  for (int position = 1; position <= 2; ++position) {
    CTextPage page;
    AddWordsLine(AddColumn(AddBlock(page)), {u"Stra\u00dfe", u"\u0142\u00e4"});
    ASSERT_TRUE(writer.AddPage(page, position));
  }
  const std::string expected_page = "Stra\u00dfe \u0142\u00e4\r\n\r\n";
  EXPECT_EQ(Utf8(writer.CollectedText()),
            "**************************** Page 1****************************\r\n" +
                expected_page +
                "**************************** Page 2****************************\r\n" +
                expected_page);

  // A new file starts empty; pages without text give no text at all.
  job.show_page_number = false;
  ASSERT_TRUE(writer.BeginDocument({job, 1, temp.path(), temp / "no-templates", nullptr}));
  CTextPage empty;
  ASSERT_TRUE(writer.AddPage(empty, 1));
  EXPECT_TRUE(writer.CollectedText().empty());
}

}  // namespace
}  // namespace rezirezu::test::docx
