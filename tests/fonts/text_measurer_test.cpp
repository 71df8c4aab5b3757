/*
 * Tests CTextMeasurer, which takes extents from a RawTextMeasurer and corrects them per face: East
 * Asian faces get a scaled width and a set height, bold may be withheld from the raw call, a slide
 * flag switches to a size-based line height, and empty results fall back to the font size.
 * FixedRawMeasurer stands in for the raw measurer with one fixed extent, so each expectation shows
 * only the correction applied.
 */
#include "fonts/text_measurer.h"

#include <gtest/gtest.h>

using namespace rezirezu::fonts;

namespace {

// Reports a fixed extent and remembers what it was asked.
class FixedRawMeasurer final : public RawTextMeasurer {
 public:
  explicit FixedRawMeasurer(RawTextExtent extent) : extent_(extent) {}
  // Records the text and bold flag actually passed on; face, size and italic are ignored.
  RawTextExtent Measure(const std::u16string& text, const std::u16string&, float, bool bold,
                        bool) override {
    lastText = text;
    lastBold = bold;
    return extent_;
  }
  std::u16string lastText;
  bool lastBold = false;

 private:
  RawTextExtent extent_;
};

// Raw extent that every case starts from; expectations are multiples or replacements of these.
constexpr float kRawWidth = 50.0f;
constexpr float kRawHeight = 11.5f;

TEST(MeasureText, CorrectsEastAsianFaces) {
  // drawnBold is the bold flag the raw measurer must receive, which can differ from the requested
  // bold.
  struct Case {
    std::u16string face;
    bool bold;
    bool drawnBold;
    float width;   // at size 10
    float height;
  };
  // E.g. bold 宋体 comes out 50 × 1.004 = 50.2 wide and 13 tall at size 10 with bold withheld, while
  // the English names keep the raw 50 × 11.5 and pass bold on.
  const Case cases[] = {
      {u"Arial Unicode MS", false, false, kRawWidth, 17.4f},
      {u"Arial Unicode MS", true, false, kRawWidth, 17.4f},
      {u"宋体", true, false, static_cast<float>(kRawWidth * 1.004), 13.0f},
      {u"新宋体", true, false, static_cast<float>(kRawWidth * 1.004), 13.0f},
      {u"方正黑体_GBK", true, false, static_cast<float>(kRawWidth * 1.004), 13.0f},
      {u"MS Gothic", true, false, static_cast<float>(kRawWidth * 1.004), 13.0f},
      {u"华文细黑", true, false, static_cast<float>(kRawWidth * 1.001), 14.0f},
      {u"华文楷体", false, false, kRawWidth, 14.6f},
      {u"华文仿宋", false, false, kRawWidth, 14.6f},
      {u"楷体", false, false, kRawWidth, 13.0f},
      {u"微软雅黑 Light", false, false, kRawWidth, 16.6f},
      {u"微软雅黑", true, true, kRawWidth, 17.2f},
      {u"Microsoft JhengHei", false, false, kRawWidth, 17.3f},
      {u"Malgun Gothic", false, false, kRawWidth, 17.3f},
      {u"Batang", true, true, kRawWidth, 13.0f},
      {u"PMingLiU", true, false, kRawWidth, 13.0f},
      // English names are not the faces the corrections are for.
      {u"SimSun", true, true, kRawWidth, kRawHeight},
      {u"Arial", true, true, kRawWidth, kRawHeight},
  };
  for (const Case& c : cases) {
    // A fresh raw measurer per case, so lastBold cannot carry over from the case before.
    FixedRawMeasurer raw({kRawWidth, kRawHeight});
    const CTextMeasurer measurer(raw);
    float width = -1, height = -1;
    EXPECT_TRUE(measurer.MeasureText(u"text", c.face, 10.0f, c.bold, false, &width, &height));
    EXPECT_EQ(raw.lastBold, c.drawnBold) << "case " << (&c - cases);
    EXPECT_FLOAT_EQ(width, c.width) << "case " << (&c - cases);
    EXPECT_FLOAT_EQ(height, c.height) << "case " << (&c - cases);
  }
}

TEST(MeasureText, SlideSwitchSetsEveryLineHeightAndStaysWithItsMeasurer) {
  FixedRawMeasurer raw({kRawWidth, kRawHeight});
  CTextMeasurer engine(raw);
  const CTextMeasurer interface(raw);
  // The flag belongs to one measurer: interface, built on the same raw measurer, stays unswitched.
  engine.SetPptxLineHeightFlag(true);

  float width = 0, height = 0;
  engine.MeasureText(u"x", u"Arial Unicode MS", 10.0f, false, false, &width, &height);
  // With the flag set, height is 1.2 × size whatever the face: 12 at size 10 and 24 at size 20.
  EXPECT_FLOAT_EQ(height, 12.0f);
  engine.MeasureText(u"x", u"Gadget", 20.0f, false, false, &width, &height);
  EXPECT_FLOAT_EQ(height, 24.0f);

  interface.MeasureText(u"x", u"Arial Unicode MS", 10.0f, false, false, &width, &height);
  EXPECT_FLOAT_EQ(height, 17.4f);

  engine.SetPptxLineHeightFlag(false);
  // The AsProc callable measures as engine does, now with the flag off, so the face-table height
  // comes back.
  engine.AsProc()(u"x", u"Arial Unicode MS", 10.0f, false, false, &width, &height);
  EXPECT_FLOAT_EQ(height, 17.4f);
}

TEST(MeasureText, NothingMeasuredFallsBackToTheSize) {
  // A zero extent stands for nothing measured.
  FixedRawMeasurer raw({0, 0});
  const CTextMeasurer measurer(raw);
  float width = -1, height = -1;
  EXPECT_TRUE(measurer.MeasureText(u"", u"Gadget", 9.0f, true, true, &width, &height));
  EXPECT_EQ(width, 9.0f);
  EXPECT_EQ(height, 9.0f);

  // A face-table height wins over the fallback; the width still falls back.
  measurer.MeasureText(u"", u"宋体", 10.0f, false, false, &width, &height);
  // Width falls back to the size 10 while 宋体's table height 13 is kept.
  EXPECT_EQ(width, 10.0f);
  EXPECT_FLOAT_EQ(height, 13.0f);
}

TEST(MeasureText, TextEndsAtAnEmbeddedTerminator) {
  FixedRawMeasurer raw({kRawWidth, kRawHeight});
  const CTextMeasurer measurer(raw);
  float width = 0, height = 0;
  // The embedded NUL ends the text, so only "ab" reaches the raw measurer.
  measurer.MeasureText(std::u16string(u"ab\0cd", 5), u"Arial", 10.0f, false, false, &width, &height);
  EXPECT_EQ(raw.lastText, u"ab");
}

}  // namespace
