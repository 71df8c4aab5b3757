#include "ocr/ocr_font_size.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "fonts/freetype_measurer.h"
#include "model/text_word.h"
#include "ocr/ocr.h"

namespace rezirezu::ocr {
namespace {

// No printed text is larger; a fit beyond it is noise (a rule or a picture
// read as text) and gets no size of its own.
constexpr float kLargestOcrFontSize = 1000.0f;

// The words tell the faces apart when there are at least this many and
// the best face's words disagree by more than kFaceTie less than the next
// face's.
constexpr size_t kWordsToTellFaces = 4;
constexpr float kFaceTie = 0.003f;

// Where a word's i or j dots would make it this much taller, whether its
// box took them in is not known, and the word gives no size.
constexpr float kDotSpread = 0.03f;

float Plausible(float size) {
  return size > 0 && size <= kLargestOcrFontSize ? std::round(size) : 0;
}

// The text without the letters whose dots the engine may leave out of a
// word's box.
std::u16string WithoutDots(const std::u16string& text) {
  std::u16string letters;
  for (const char16_t c : text) {
    if (c != u'i' && c != u'j') letters += c;
  }
  return letters;
}

// The ink height of the word's text in `family`, in ems; 0 when it cannot
// be measured, or when the word's box may or may not take in the dots of
// its i and j and the two readings differ by more than kDotSpread.
float InkHeight(const std::u16string& text, const std::u16string& family, const InkBoxProc& ink) {
  TextInkBox box;
  if (!ink(text, family, &box) || !(box.top - box.bottom > 0)) return 0;
  const float height = box.top - box.bottom;
  const std::u16string undotted = WithoutDots(text);
  if (undotted.size() == text.size()) return height;
  TextInkBox undotted_box;
  if (undotted.empty() || !ink(undotted, family, &undotted_box)) return 0;
  const float undotted_height = undotted_box.top - undotted_box.bottom;
  return height - undotted_height <= kDotSpread * height ? height : 0;
}

// The sizes, in ascending order, at which the line's words that `family`
// can measure are as tall as their boxes.
std::vector<float> FittedWordSizes(const nsPDFData::CTextLine& line, const std::u16string& family,
                                   const InkBoxProc& ink) {
  std::vector<float> sizes;
  for (const nsPDFData::ElementPtr& element : line.words) {
    const auto* word = dynamic_cast<const nsPDFData::CTextWord*>(element.get());
    if (word == nullptr || !(word->height > 0)) continue;
    const float height = InkHeight(word->text, family, ink);
    if (height > 0) sizes.push_back(word->height / height);
  }
  std::sort(sizes.begin(), sizes.end());
  return sizes;
}

// The lower quartile, taken at or below a quarter of the way up (the least
// of four or fewer).
float LowerQuartile(const std::vector<float>& sorted) { return sorted[(sorted.size() - 1) / 4]; }

// How much the words' sizes disagree: the mean distance from their median,
// as a share of it, over all but the largest quarter (boxes that took in
// something else). In the face the text was printed in, words of tall and
// of short letters give the same size.
float Disagreement(const std::vector<float>& sorted) {
  const size_t kept = sorted.size() - sorted.size() / 4;
  const float median = sorted[(kept - 1) / 2];
  double sum = 0;
  for (size_t i = 0; i < kept; ++i) sum += std::fabs(sorted[i] - median);
  return static_cast<float>(sum / static_cast<double>(kept)) / median;
}

}  // namespace

OcrSizing MachineOcrSizing() {
  OcrSizing sizing;
  sizing.faces = {kOcrFamily, kOcrSansFamily};
  sizing.ink = [](const std::u16string& text, const std::u16string& family, TextInkBox* ink) {
    return fonts::SystemFreeTypeMeasurer().InkBox(text, family, false, false, ink);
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
    size_t words;
  };
  std::vector<Fit> fits;
  if (sizing.ink) {
    for (const std::u16string& face : sizing.faces) {
      const std::vector<float> sizes = FittedWordSizes(line, face, sizing.ink);
      if (!sizes.empty()) fits.push_back({Disagreement(sizes), LowerQuartile(sizes), sizes.size()});
    }
  }
  if (fits.empty()) return OcrRowFontSize(row_span);
  std::sort(fits.begin(), fits.end(),
            [](const Fit& a, const Fit& b) { return a.disagreement < b.disagreement; });
  const Fit& best = fits.front();
  if (fits.size() == 1 ||
      (best.words >= kWordsToTellFaces && fits[1].disagreement - best.disagreement > kFaceTie)) {
    return Plausible(best.size);
  }
  // The words cannot tell the faces apart: halfway between their sizes.
  double sum = 0;
  for (const Fit& fit : fits) sum += fit.size;
  return Plausible(static_cast<float>(sum / static_cast<double>(fits.size())));
}

}  // namespace rezirezu::ocr
