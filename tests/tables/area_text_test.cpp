#include "tables/area_text.h"

#include <gtest/gtest.h>

#include <memory>

#include "model/text_word.h"

using namespace rezirezu::tables;

namespace rezirezu::test {
namespace {

using nsPDFData::CTextLine;
using nsPDFData::CTextLineCopy;
using nsPDFData::CTextPage;
using nsPDFData::CTextWord;
using nsPDFData::ElementList;
using nsPDFData::FloatRect;

// Adds a block > column > line > word of the given rectangle to the page.
CTextWord* AddBlock(CTextPage& page, const FloatRect& rect) {
  auto word = std::make_unique<CTextWord>();
  word->SetRect(rect);
  word->source_line_id = 7;
  CTextWord* raw = word.get();
  auto line = std::make_unique<CTextLine>(nsPDFData::TEXT_ITEM_LINE);
  line->SetRect(rect);
  line->words.push_back(std::move(word));
  auto column = std::make_unique<CTextLine>(nsPDFData::TEXT_ITEM_COLUMN);
  column->SetRect(rect);
  column->children.push_back(std::move(line));
  auto block = std::make_unique<CTextLine>(nsPDFData::TEXT_ITEM_BLOCK);
  block->SetRect(rect);
  block->children.push_back(std::move(column));
  page.blocks.push_back(std::move(block));
  return raw;
}

// The line of a block snapshot: block > column > line.
CTextLine& LineOf(const nsPDFData::ElementPtr& block) {
  auto& column = dynamic_cast<CTextLine&>(*dynamic_cast<CTextLine&>(*block).children.front());
  return dynamic_cast<CTextLine&>(*column.children.front());
}

TEST(CollectLinesInArea, SnapshotsBlocksLyingMoreThanHalfInside) {
  CTextPage page;
  CTextWord* inside = AddBlock(page, {110, 110, 50, 10});
  AddBlock(page, {75, 130, 50, 10});   // exactly half its width inside
  AddBlock(page, {70, 150, 50, 10});   // 40 % inside
  CTextWord* mostly = AddBlock(page, {80, 170, 50, 10});  // 60 % inside
  AddBlock(page, {110, 195, 50, 10});  // half its height inside

  ElementList snapshots;
  rezirezu::tables::CollectLinesInArea(snapshots, page, {100, 100, 200, 100});
  ASSERT_EQ(snapshots.size(), 2u);
  const auto* first = dynamic_cast<const CTextLineCopy*>(snapshots.front().get());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->kind, nsPDFData::TEXT_ITEM_BLOCK);
  // The snapshot has its own containers over the page's own words.
  CTextLine& line = LineOf(snapshots.front());
  EXPECT_NE(&line, page.blocks.front().get());
  EXPECT_EQ(line.words.front().get(), inside);
  EXPECT_EQ(LineOf(snapshots.back()).words.front().get(), mostly);

  // Marking a snapshot's words taken reaches the page's words; freeing the
  // snapshots leaves them with the page.
  rezirezu::tables::MarkLineWordsTaken(line);
  rezirezu::tables::FreeElementList(snapshots);
  EXPECT_TRUE(snapshots.empty());
  EXPECT_EQ(inside->source_line_id, -1);
  EXPECT_EQ(mostly->source_line_id, 7);
}

}  // namespace
}  // namespace rezirezu::test
