/*
 * Tests the cached word and space extents and the line height built from them. Recording makes a
 * MeasureTextProc whose width is characters × size and whose height is a factor × size, and it
 * logs each call, so a test can tell a cached answer from a fresh measurement. A word is measured
 * once in its own family and reused, a zero width is measured again, the space extent has its own
 * cache, and a line's height is its tallest word unless the line is a table.
 */
#include "fonts/word_extents.h"

#include <gtest/gtest.h>

#include <memory>

using namespace rezirezu::fonts;

namespace {

using nsPDFData::CTextLine;
using nsPDFData::CTextWord;
using nsPDFData::MeasureTextProc;

// One logged measurement: the arguments the callback received.
struct Call {
  std::u16string text, family;
  float size;
  bool bold, italic;
};

// Width = characters x size, height = the given factor x size; logs calls.
MeasureTextProc Recording(std::vector<Call>& calls, float heightFactor = 1.25f) {
  // calls is captured by reference, so the vector must outlive the returned proc.
  return [&calls, heightFactor](const std::u16string& text, const std::u16string& family, float size,
                                bool bold, bool italic, float* width, float* height) {
    calls.push_back({text, family, size, bold, italic});
    *width = static_cast<float>(text.size()) * size;
    *height = heightFactor * size;
    return true;
  };
}

// Bold Arial word that also carries a substitute name, so the tests can see which family reaches
// the callback.
std::unique_ptr<CTextWord> Word(std::u16string text, float size) {
  auto word = std::make_unique<CTextWord>();
  word->text = std::move(text);
  word->font.family = u"Arial";
  word->font.substitute = u"Other";
  word->font.size = size;
  word->font.bold = 1;
  return word;
}

TEST(WordExtent, MeasuresOnceInTheWordsFontWhateverCallbackAsksLater) {
  std::vector<Call> first, second;
  auto word = Word(u"abc", 10.0f);
  float width = 0, height = 0;
  // First call measures: 3 × 10 = 30 wide and 1.25 × 10 = 12.5 tall, in Arial rather than the
  // substitute.
  rezirezu::fonts::GetWordExtent(*word, Recording(first), &width, &height);
  EXPECT_EQ(width, 30.0f);
  EXPECT_EQ(height, 12.5f);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].text, u"abc");
  EXPECT_EQ(first[0].family, u"Arial");
  EXPECT_EQ(first[0].size, 10.0f);
  EXPECT_TRUE(first[0].bold);
  EXPECT_FALSE(first[0].italic);

  // This proc would give 3.0 × 10 = 30 tall; the unchanged 12.5 and the empty log show the cached
  // extent was returned.
  rezirezu::fonts::GetWordExtent(*word, Recording(second, 3.0f), &width, &height);
  EXPECT_TRUE(second.empty());
  EXPECT_EQ(width, 30.0f);
  EXPECT_EQ(height, 12.5f);
}

TEST(WordExtent, ZeroWidthIsMeasuredAgain) {
  std::vector<Call> calls;
  auto word = Word(u"", 10.0f);
  float width = -1, height = -1;
  // An empty word measures 0 wide, which is not cached, so the second call measures again.
  rezirezu::fonts::GetWordExtent(*word, Recording(calls), &width, &height);
  rezirezu::fonts::GetWordExtent(*word, Recording(calls), &width, &height);
  EXPECT_EQ(calls.size(), 2u);
  EXPECT_EQ(width, 0.0f);

  // A callback that sets nothing leaves the word unmeasured.
  const MeasureTextProc failing = [](const std::u16string&, const std::u16string&, float, bool, bool,
                                     float*, float*) { return false; };
  auto other = Word(u"x", 10.0f);
  rezirezu::fonts::GetWordExtent(*other, failing, &width, &height);
  EXPECT_EQ(width, 0.0f);
  // A failed measurement leaves measured_width at 0, so the word counts as unmeasured.
  EXPECT_EQ(other->measured_width, 0.0f);
}

TEST(WordExtent, SpaceHasItsOwnCache) {
  std::vector<Call> calls;
  auto word = Word(u"abcd", 8.0f);
  float width = 0, height = 0;
  // The space extent measures a single space in the word's font: 1 × 8 = 8.
  rezirezu::fonts::GetWordSpaceExtent(*word, Recording(calls), &width, &height);
  EXPECT_EQ(width, 8.0f);
  rezirezu::fonts::GetWordSpaceExtent(*word, Recording(calls), &width, &height);
  rezirezu::fonts::GetWordExtent(*word, Recording(calls), &width, &height);
  EXPECT_EQ(width, 32.0f);
  // One call for the space and one for the word: the repeated space request was answered from its
  // cache, and the word was not taken from the space's cache.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].text, u" ");
  EXPECT_EQ(calls[1].text, u"abcd");
}

TEST(LineTextHeight, LargestWordHeightOrTableHeight) {
  std::vector<Call> calls;
  CTextLine line(nsPDFData::TEXT_ITEM_LINE);
  // A line with no words gives -1.
  EXPECT_EQ(rezirezu::fonts::GetLineTextHeight(line, Recording(calls)), -1.0f);

  line.words.push_back(Word(u"a", 10.0f));
  line.words.push_back(Word(u"b", 14.0f));
  line.words.push_back(Word(u"c", 12.0f));
  // Heights are 12.5, 17.5 and 15; the largest, from the 14-point word, wins.
  EXPECT_EQ(rezirezu::fonts::GetLineTextHeight(line, Recording(calls)), 17.5f);
  EXPECT_EQ(calls.size(), 3u);

  CTextLine table(nsPDFData::TEXT_ITEM_TABLE);
  table.height = 42.0f;
  table.words.push_back(Word(u"a", 100.0f));
  // A table line returns its own height of 42 without measuring, so the call count stays 3.
  EXPECT_EQ(rezirezu::fonts::GetLineTextHeight(table, Recording(calls)), 42.0f);
  EXPECT_EQ(calls.size(), 3u);
}

}  // namespace
