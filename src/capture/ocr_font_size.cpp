#include "capture/ocr_font_size.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "capture/ocr.h"
#include "capture/text_word.h"
#include "fonts/freetype_measurer.h"

namespace rezirezu::capture {
namespace {

// No printed text is larger; a fit beyond it is noise (a rule or a picture
// read as text) and gets no size of its own.
constexpr float kLargestOcrFontSize = 1000.0f;

// Faces whose words' sizes disagree by no more than this much more than
// the best face's are taken as equally likely.
constexpr float kFaceTie = 0.01f;

float Plausible(float size) {
  return size > 0 && size <= kLargestOcrFontSize ? std::round(size) : 0;
}

// The text without the letters whose dots the engine may leave out of a
// word's box. A box that does take a dot in only errs large.
std::u16string WithoutDots(const std::u16string& text) {
  std::u16string letters;
  for (const char16_t c : text) {
    if (c != u'i' && c != u'j') letters += c;
  }
  return letters;
}

// The sizes, in ascending order, at which the line's words that `family`
// can measure are as tall as their boxes.
std::vector<float> FittedWordSizes(const nsPDFData::CTextLine& line, const std::u16string& family,
                                   const InkBoxProc& ink) {
  std::vector<float> sizes;
  for (const nsPDFData::ElementPtr& element : line.words) {
    const auto* word = dynamic_cast<const nsPDFData::CTextWord*>(element.get());
    if (word == nullptr || !(word->height > 0)) continue;
    TextInkBox box;
    const std::u16string letters = WithoutDots(word->text);
    if (letters.empty() || !ink(letters, family, &box) || !(box.top - box.bottom > 0)) continue;
    sizes.push_back(word->height / (box.top - box.bottom));
  }
  std::sort(sizes.begin(), sizes.end());
  return sizes;
}

// The lower quartile, taken at or below a quarter of the way up (the least
// of four or fewer).
float LowerQuartile(const std::vector<float>& sorted) { return sorted[(sorted.size() - 1) / 4]; }

// How much the words' sizes disagree: the median distance from their median,
// as a share of it. In the face the text was printed in, words of tall and
// of short letters give the same size.
float Disagreement(const std::vector<float>& sorted) {
  const float median = sorted[sorted.size() / 2];
  std::vector<float> distances;
  for (const float size : sorted) distances.push_back(std::fabs(size - median));
  std::sort(distances.begin(), distances.end());
  return distances[distances.size() / 2] / median;
}

}  // namespace

OcrSizing MachineOcrSizing() {
  OcrSizing sizing;
  sizing.faces = {kOcrFamily, kOcrSansFamily};
  sizing.ink = [](const std::u16string& text, const std::u16string& family, TextInkBox* ink) {
    return SystemFreeTypeMeasurer().InkBox(text, family, false, false, ink);
  };
  return sizing;
}

float OcrRowFontSize(float row_span) {
  return std::isfinite(row_span) ? Plausible(row_span / kDefaultOcrSpanPerEm) : 0;
}

float OcrLineFontSize(const nsPDFData::CTextLine& line, float row_span, const OcrSizing& sizing) {
  struct Fit {
    float disagreement;
    float size;
  };
  std::vector<Fit> fits;
  if (sizing.ink) {
    for (const std::u16string& face : sizing.faces) {
      const std::vector<float> sizes = FittedWordSizes(line, face, sizing.ink);
      if (!sizes.empty()) fits.push_back({Disagreement(sizes), LowerQuartile(sizes)});
    }
  }
  if (fits.empty()) return OcrRowFontSize(row_span);
  const float least = std::min_element(fits.begin(), fits.end(), [](const Fit& a, const Fit& b) {
                        return a.disagreement < b.disagreement;
                      })->disagreement;
  // Faces the words cannot tell apart: the smaller size, as boxes err large.
  float size = kLargestOcrFontSize;
  for (const Fit& fit : fits) {
    if (fit.disagreement <= least + kFaceTie) size = std::min(size, fit.size);
  }
  return Plausible(size);
}

}  // namespace rezirezu::capture
