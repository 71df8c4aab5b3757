#include "writers/common/reader_letter_spacing.h"

#include <gtest/gtest.h>

#include <string>

namespace rezirezu {
namespace {

using nsPDFData::CTextWord;
using writers::LetterFit;
using writers::LetterFitReadersKeep;

CTextWord Word(const std::u16string& text, float size, float measured, float spacing,
               int32_t scale = 100) {
  CTextWord word;
  word.text = text;
  word.font.size = size;
  word.measured_width = measured;
  word.char_spacing = spacing;
  word.horizontal_scale = scale;
  return word;
}

// The width the reader gives the word's characters: at their scale,
// spaced between one another.
float ReaderWidth(const CTextWord& word, const LetterFit& fit, size_t characters) {
  return word.measured_width * static_cast<float>(fit.scale) / 100.0f +
         static_cast<float>(characters - 1) * fit.spacing;
}

// The reader keeps letters at most a sixth of the written size closer
// (whole twips): 19 pt gives -63 twips, 10.75 pt is written as 10.5 and
// gives -35. Spacing it keeps, a single character and an unmeasured word
// are written as they are.
TEST(LetterFitReadersKeep, KeepsWhatTheReaderSets) {
  const struct {
    const char* name;
    CTextWord word;
  } kept[] = {
      {"at the tightest", Word(u"APPENDIX", 19, 98, -3.15f)},
      {"looser", Word(u"APPENDIX", 19, 98, -3.1f, 90)},
      {"widened", Word(u"APPENDIX", 19, 98, 2.0f)},
      {"one character", Word(u"A", 19, 13.7f, -5.0f)},
      {"one character in a surrogate pair", Word(u"\U0001D400", 19, 13.7f, -5.0f)},
      {"never measured", Word(u"APPENDIX", 19, 0, -5.0f)},
      {"no size", Word(u"APPENDIX", 0, 98, -5.0f)},
  };
  for (const auto& c : kept) {
    const LetterFit fit = LetterFitReadersKeep(c.word);
    EXPECT_EQ(fit.scale, c.word.horizontal_scale) << c.name;
    EXPECT_EQ(fit.spacing, c.word.char_spacing) << c.name;
  }
}

// Tighter than the reader keeps: the tightest spacing it does keep, and
// the scale that brings the word back within one percent of its width.
TEST(LetterFitReadersKeep, MovesTheRestOfTheSqueezeIntoTheScale) {
  const struct {
    const char* name;
    CTextWord word;
    size_t characters;
    float tightest;
  } cases[] = {
      {"19 pt", Word(u"APPENDIX", 19, 98, -4.2f), 8, -3.15f},
      {"10.75 pt written as 10.5", Word(u"SUMMARY", 10.75f, 52, -2.0f), 7, -1.75f},
      {"already scaled", Word(u"EXECUTIVE", 19, 113, -4.25f, 80), 9, -3.15f},
      {"surrogate pairs counted once", Word(u"\U0001D400\U0001D401\U0001D402", 19, 40, -4.0f),
       3, -3.15f},
  };
  for (const auto& c : cases) {
    const LetterFit fit = LetterFitReadersKeep(c.word);
    const LetterFit meant{c.word.horizontal_scale, c.word.char_spacing};
    EXPECT_FLOAT_EQ(fit.spacing, c.tightest) << c.name;
    EXPECT_LT(fit.scale, c.word.horizontal_scale) << c.name;
    const float width = ReaderWidth(c.word, fit, c.characters);
    const float meant_width = ReaderWidth(c.word, meant, c.characters);
    EXPECT_LE(width, meant_width) << c.name;
    EXPECT_GT(width, meant_width - c.word.measured_width / 100.0f) << c.name;
  }
}

// A word squeezed past any scale keeps the least scale a reader takes.
TEST(LetterFitReadersKeep, StopsAtTheLeastScale) {
  const LetterFit fit = LetterFitReadersKeep(Word(u"APPENDIX", 19, 98, -40.0f));
  EXPECT_EQ(fit.scale, 1);
  EXPECT_FLOAT_EQ(fit.spacing, -3.15f);
}

}  // namespace
}  // namespace rezirezu
