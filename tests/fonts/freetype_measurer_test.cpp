#include "fonts/freetype_measurer.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace rezirezu::fonts;

namespace {

// Liberation Sans, Arial's stand-in, has Arial's advances and line spacing
// in 2048 units per em, so at size 2048 results are in font units.
constexpr float kEm = 2048.0f;
constexpr float kArialH = 1479.0f;
constexpr float kArialSpace = 569.0f;
constexpr float kArialLineSpacing = 2355.0f;  // ascent 1854 + descent 434 + gap 67

TEST(FreeTypeMeasurer, MeasuresArialThroughItsStandIn) {
  FreeTypeTextMeasurer measurer;
  const RawTextExtent h = measurer.Measure(u"H", u"Arial", kEm, false, false);
  EXPECT_EQ(h.width, kArialH);
  EXPECT_EQ(h.height, kArialLineSpacing);
  // Blanks count, trailing ones too; no kerning between the letters.
  EXPECT_EQ(measurer.Measure(u"H  ", u"Arial", kEm, false, false).width, kArialH + 2 * kArialSpace);
  EXPECT_EQ(measurer.Measure(u"AV", u"Arial", kEm, false, false).width,
            measurer.Measure(u"A", u"Arial", kEm, false, false).width +
                measurer.Measure(u"V", u"Arial", kEm, false, false).width);
  // The size scales linearly.
  EXPECT_FLOAT_EQ(measurer.Measure(u"H", u"Arial", 10.0f, false, false).width, kArialH * 10 / kEm);
  // The family the stand-in stands for and the stand-in itself agree.
  EXPECT_EQ(measurer.Measure(u"Hello", u"Liberation Sans", kEm, true, true).width,
            measurer.Measure(u"Hello", u"Arial", kEm, true, true).width);
}

TEST(FreeTypeMeasurer, InkReachesAsFarAsTheLettersOutlines) {
  FreeTypeTextMeasurer measurer;
  struct Case {
    const char16_t* family;
    const char16_t* text;
    float top, bottom;  // ems
  };
  // Ascenders and descenders of the Times and Arial designs (their
  // stand-ins share them), and the x-height alone.
  for (const Case& c : {Case{u"Times New Roman", u"dp", 0.683f, -0.217f},
                        Case{u"Times New Roman", u"xxx", 0.45f, 0.0f},
                        Case{u"Arial", u"dp", 0.72f, -0.21f}}) {
    TextInkBox ink;
    ASSERT_TRUE(measurer.InkBox(c.text, c.family, false, false, &ink));
    EXPECT_NEAR(ink.top, c.top, 0.02) << static_cast<int>(c.text[0]);
    EXPECT_NEAR(ink.bottom, c.bottom, 0.02) << static_cast<int>(c.text[0]);
  }
  TextInkBox none;
  EXPECT_FALSE(measurer.InkBox(u"   ", u"Arial", false, false, &none));
  EXPECT_FALSE(measurer.InkBox(u"", u"Arial", false, false, &none));
  EXPECT_FALSE(measurer.InkBox(u"x", u"No Such Family 7", false, false, &none));
}

TEST(FreeTypeMeasurer, MissingGlyphsTakeTheNotdefAdvance) {
  FreeTypeTextMeasurer measurer;
  const float notdef = measurer.Measure(u"\uE000", u"Arial", kEm, false, false).width;
  EXPECT_GT(notdef, 0.0f);
  EXPECT_EQ(measurer.Measure(u"中", u"Arial", kEm, false, false).width, notdef);
  // A supplementary character is one glyph, not two.
  EXPECT_EQ(measurer.Measure(u"\U0001D400", u"Arial", kEm, false, false).width, notdef);
}

TEST(FreeTypeMeasurer, MeasuresCjkFacesInTheirCollections) {
  FreeTypeTextMeasurer measurer;
  // Ideographs are one em wide in the Noto CJK faces.
  for (const char16_t* face : {u"Noto Sans CJK SC", u"微软雅黑", u"宋体", u"MS Gothic", u"Batang"}) {
    const RawTextExtent extent = measurer.Measure(u"中文", face, 10.0f, false, false);
    EXPECT_FLOAT_EQ(extent.width, 20.0f);
    EXPECT_GT(extent.height, 10.0f);
  }
}

TEST(FreeTypeMeasurer, FamilyThatIsNotInstalledMeasuresNothing) {
  FreeTypeTextMeasurer measurer;
  for (const char16_t* face : {u"No Such Family", u"", u"SimSun"}) {
    const RawTextExtent extent = measurer.Measure(u"abc", face, 10.0f, false, false);
    EXPECT_EQ(extent.width, 0.0f);
    EXPECT_EQ(extent.height, 0.0f);
  }
}

TEST(FreeTypeMeasurer, GivesTheSameWidthsOnSeveralThreadsAtOnce) {
  FreeTypeTextMeasurer measurer;
  const std::u16string latin = u"The quick brown fox ";
  const std::u16string chinese = u"中文字体测量";
  // Reference values from a separate measurer, so the threads start cold.
  FreeTypeTextMeasurer reference;
  const float latinWidth = reference.Measure(latin, u"Liberation Sans", 12.0f, false, false).width;
  const float chineseWidth = reference.Measure(chinese, u"Noto Sans CJK SC", 12.0f, true, false).width;
  ASSERT_GT(latinWidth, 0.0f);
  ASSERT_GT(chineseWidth, 0.0f);

  constexpr int kThreads = 3;
  constexpr int kRounds = 200;
  std::vector<int> mismatches(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kRounds; ++i) {
        if (measurer.Measure(latin, u"Liberation Sans", 12.0f, false, false).width != latinWidth) {
          ++mismatches[t];
        }
        if (measurer.Measure(chinese, u"Noto Sans CJK SC", 12.0f, true, false).width != chineseWidth) {
          ++mismatches[t];
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(mismatches, std::vector<int>(kThreads, 0));
}

TEST(FreeTypeMeasurer, SystemMeasureTextUsesTheMachinesFonts) {
  float width = 0, height = 0;
  EXPECT_TRUE(MeasureText(u"H", u"Arial", kEm, false, false, &width, &height));
  EXPECT_EQ(width, kArialH);
  EXPECT_EQ(height, kArialLineSpacing);
  EXPECT_TRUE(MeasureText(u"中", u"宋体", 10.0f, false, false, &width, &height));
  EXPECT_FLOAT_EQ(width, 10.0f);
  EXPECT_FLOAT_EQ(height, 13.0f);
}

}  // namespace
