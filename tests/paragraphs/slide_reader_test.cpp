#include "paragraphs/slide_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace rezirezu::paragraphs {
namespace {

using nsPDFData::CTextWord;
using nsPDFData::MeasureTextProc;

// A face whose every character is half an em wide.
const MeasureTextProc kHalfEm = [](const std::u16string& text, const std::u16string&, float size,
                                   bool, bool, float* width, float* height) {
  *width = 0.5f * size * static_cast<float>(text.size());
  *height = size;
  return true;
};

CTextWord Word(const std::u16string& text, float size, float spacing) {
  CTextWord word;
  word.text = text;
  word.font.family = u"Face";
  word.font.size = size;
  word.char_spacing = spacing;
  return word;
}

// Spacings as the reader set them, measured where it wrapped lines of
// such runs: a tightening is cut to hundredths of a millimetre and given
// to all characters but the run's last, a widening to all of them.
TEST(SlideReaderWidthsTest, SpacingIsTakenInTheReadersUnitAndCountedAsItCountsIt) {
  struct Row {
    float written;
    float each;
  };
  for (const Row row : {Row{-0.15f, -0.1417f}, Row{-0.30f, -0.3118f}, Row{-1.0f, -0.9921f},
                        Row{0.50f, 0.5102f}, Row{0.009f, 0.0f}}) {
    SCOPED_TRACE(row.written);
    EXPECT_NEAR(SlideReaderWidths::ReaderSpacing(row.written), row.each, 0.0005f);
  }
  EXPECT_NEAR(SlideReaderWidths::RunSpacing(-0.30f, 6), 5 * -0.3118f, 0.001f);
  EXPECT_NEAR(SlideReaderWidths::RunSpacing(0.50f, 6), 6 * 0.5102f, 0.001f);
  EXPECT_EQ(SlideReaderWidths::RunSpacing(-0.30f, 1), 0.0f);
}

TEST(SlideReaderWidthsTest, ATighteningIsWrittenSoThatTheReaderTightensAtLeastThatMuch) {
  for (const float wanted : {0.001f, 0.05f, 0.149f, 0.15f, 0.31f, 0.8f}) {
    SCOPED_TRACE(wanted);
    const float written = SlideReaderWidths::SpacingThatTightens(wanted);
    EXPECT_GE(-SlideReaderWidths::ReaderSpacing(written), wanted);
    // Never a whole reader unit more than asked.
    EXPECT_LT(-SlideReaderWidths::ReaderSpacing(written), wanted + 0.03f);
  }
}

// A narrowed line that still does not fit takes the most tightening its
// letters bear: as the reader takes it, no more than asked, and within one
// of its units of it (a written hundredth lost to the float's rounding
// tightened a 6 pt line's letters past a sixteenth of their size).
TEST(SlideReaderWidthsTest, ATighteningWrittenWithinALimitTakesAllOfIt) {
  for (const float limit : {0.0f, 0.001f, 0.15f, 0.375f, 0.6875f, 1.0f}) {
    SCOPED_TRACE(limit);
    const float written = SlideReaderWidths::SpacingWithin(limit);
    const float taken = -SlideReaderWidths::ReaderSpacing(written);
    EXPECT_LE(taken, limit);
    EXPECT_GT(taken, limit - 0.03f);
  }
}

// At 11 pt the face is scaled to 92 pixels of the reader's 600 dpi grid,
// not 91.7, and each advance is whole pixels: half an em is 46 pixels,
// 5.52 pt where the metrics say 5.5. At 12 pt (100 pixels) they agree.
TEST(SlideReaderWidthsTest, GlyphsAdvanceByWholePixelsOfTheReadersGrid) {
  // The words live as long as the widths, as a page's words do.
  const CTextWord eleven = Word(u"abcd", 11, 0);
  const CTextWord twelve = Word(u"abcd", 12, 0);
  const CTextWord tightened = Word(u"abcd", 11, -0.15f);
  CTextWord blanks = eleven;
  blanks.blanks_after = 2;
  SlideReaderWidths widths(kHalfEm);
  EXPECT_NEAR(widths.Text(eleven), 4 * 5.52f, 0.001f);
  EXPECT_NEAR(widths.Text(twelve), 4 * 6.0f, 0.001f);
  EXPECT_NEAR(widths.Word(tightened), 4 * 5.52f - 3 * 0.1417f, 0.001f);
  EXPECT_NEAR(widths.Blanks(blanks), 2 * 5.52f, 0.001f);
}

// Page fitting and the slide writer each ask widths of their own about
// the same words: a word's text is measured once, by whichever asks
// first, until it is set in another size.
TEST(SlideReaderWidthsTest, AWordIsMeasuredOnceWhoeverAsksUntilItsSizeChanges) {
  int measured = 0;
  const MeasureTextProc counted = [&](const std::u16string& text, const std::u16string& family,
                                      float size, bool bold, bool italic, float* width,
                                      float* height) {
    ++measured;
    return kHalfEm(text, family, size, bold, italic, width, height);
  };
  CTextWord word = Word(u"abcd", 11, 0);
  SlideReaderWidths fitting(counted);
  SlideReaderWidths writing(counted);
  EXPECT_NEAR(fitting.Text(word), 4 * 5.52f, 0.001f);
  const int once = measured;
  EXPECT_NEAR(writing.Word(word), 4 * 5.52f, 0.001f);
  EXPECT_EQ(measured, once);
  word.font.size = 12;
  writing.Forget(word);
  EXPECT_NEAR(writing.Text(word), 4 * 6.0f, 0.001f);
}

}  // namespace
}  // namespace rezirezu::paragraphs
