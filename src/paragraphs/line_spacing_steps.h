#pragma once
// The steps that the three ways of spacing a line share: spreading a
// width over one gap, over the characters or over the blanks of a run of
// words, in 0.05-point steps with the rounding error carried along.
#include <cstdint>
#include <vector>

#include "base/measure_text_proc.h"
#include "model/text_line.h"
#include "model/text_word.h"

namespace rezirezu::paragraphs::line_spacing {

// Spacing values are whole twentieths of a point.
constexpr float kStepsPerPoint = 20.0f;
constexpr float kStep = 0.05f;

float CutToSpacingStep(float value);
// A factor that is not a finite number (a zero blank or text width in the
// denominator) changes nothing.
float FiniteOrZero(float value);

float MeasuredWidth(nsPDFData::CTextWord& word, const nsPDFData::MeasureTextProc& measure);
float BlankWidth(nsPDFData::CTextWord& word, const nsPDFData::MeasureTextProc& measure);
void SetScale(const std::vector<nsPDFData::CTextWord*>& words, int32_t scale);

// The blanks between the words of a run, from their blanks-after.
struct RunGaps {
  int32_t blank_count = 0;     // blanks between the words
  float blank_width = 0;       // their total width: count x the word's blank width
  float gap_sum = 0;           // the gaps that blanks span or words touch across
  nsPDFData::CTextWord* last_spaced = nullptr;  // the last word followed by blanks
  bool has_tab = false;
};
// Over the words before the run's last word.
RunGaps CollectGaps(const std::vector<nsPDFData::CTextWord*>& words,
                    const nsPDFData::MeasureTextProc& measure);

// How the character step treats the words whose rounded spacing drifted.
enum class CharacterRule {
  kLine,     // last word of a blankless line absorbs the error by splitting
  kSegment,  // only the run's last word is lowered
  kRotated,  // any word whose error passed 0.025 per character is nudged
};

// Blank and character factors when the width is spread evenly: mostly over
// the blanks, and over the letters too once it exceeds 30% of the blanks.
void EvenFactors(float width, float blank_total, float text_width, float& blank_factor,
                 float& character_factor);

// A width small enough for one gap goes to the last spaced word alone;
// true when it did (every word then has the scale).
bool SpreadOverOneGap(const std::vector<nsPDFData::CTextWord*>& words,
                      nsPDFData::CTextWord* candidate, nsPDFData::CTextWord* last_spaced,
                      float blank_total, float blank_factor, int32_t scale, float lowering,
                      const nsPDFData::MeasureTextProc& measure);

// Gives every word the scale and its share of character spacing; returns
// the error carried past the last word. line is where kLine splits.
float SpreadOverCharacters(const std::vector<nsPDFData::CTextWord*>& words, float character_factor,
                           int32_t scale, int32_t blank_count, CharacterRule rule,
                           const nsPDFData::MeasureTextProc& measure, nsPDFData::CTextLine* line);

// Gives every word before the run's last word with blanks after it its
// extra blank width, with the characters' carried error shared out.
// lower_when_short: the last spaced word is lowered by a step only once the
// carried error has run below -0.25 (else whenever the factor is negative).
void SpreadOverBlanks(const std::vector<nsPDFData::CTextWord*>& words, float blank_factor,
                      float carried_error, int32_t blank_count,
                      const nsPDFData::CTextWord* last_spaced, bool lower_when_short,
                      const nsPDFData::MeasureTextProc& measure);

}  // namespace rezirezu::paragraphs::line_spacing
