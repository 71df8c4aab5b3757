/*
 * Measuring, rounding and small lookup helpers shared by the recognised-page writers. MeasureRun
 * wraps the context's measurer and rejects non-finite results. MeasureWithFallbacks builds on it,
 * retrying with two fixed families and rewriting the word's family as it goes, so later runs name
 * the family that measured. The other helpers round page values up, write the page bookmark while
 * recording it in the context, and filter a line's elements down to words.
 */
#include "writers/docx/ocr_write_context.h"

#include <cmath>

#include "writers/docx/docx_write_context.h"

namespace rezirezu::docx::ocr {

bool MeasureRun(const OcrWriteContext& context, const std::u16string& text,
                const std::u16string& family, float size, bool bold, bool italic, float* width,
                float* height) {
  if (!context.measure) return false;
  float w = 0;
  float h = 0;
  // The caller's outputs are written only after every check passes, so a failed or non-finite
  // measurement leaves them as they were.
  if (!context.measure(text, family, size, bold, italic, &w, &h)) return false;
  if (!std::isfinite(w) || !std::isfinite(h)) return false;
  *width = w;
  *height = h;
  return true;
}

bool MeasureWithFallbacks(const OcrWriteContext& context, nsPDFData::CTextWord& word,
                          const std::u16string& text, float* width, float* height) {
  const bool bold = word.font.bold != 0;
  const bool italic = word.font.italic != 0;
  if (MeasureRun(context, text, word.font.family, word.font.size, bold, italic, width, height)) {
    return true;
  }
  // Each fallback is tried with the word's own size, bold and italic; only the family changes.
  for (const char16_t* family : {kFirstFallbackFamily, kSecondFallbackFamily}) {
    // The runs then name the family that measured.
    word.font.family = family;
    if (MeasureRun(context, text, word.font.family, word.font.size, bold, italic, width,
                   height)) {
      return true;
    }
  }
  return false;
}

float RaiseToTwentieth(float value) {
  constexpr float kTwentieths = 20.0f;
  // A value already on a twentieth still rises by one step: 0 gives 1 / 20 = 0.05. Negative values
  // move toward zero: -1.03 gives trunc(20.6) = 20 and then (1 - 20) / 20 = -0.95.
  return (1.0f - std::trunc(-kTwentieths * value)) / kTwentieths;
}

void TakePageBookmark(writers::XmlWriter& out, OcrWriteContext& context) {
  context.bookmark_written = true;
  WritePageBookmark(out, context.page_position, 1);
}

std::vector<nsPDFData::CTextWord*> LineWords(const nsPDFData::CTextLine& line) {
  std::vector<nsPDFData::CTextWord*> words;
  words.reserve(line.words.size());
  for (const nsPDFData::ElementPtr& element : line.words) {
    // Elements whose dynamic type is not CTextWord fail the cast and are dropped; order is kept.
    if (auto* word = dynamic_cast<nsPDFData::CTextWord*>(element.get())) words.push_back(word);
  }
  return words;
}

}  // namespace rezirezu::docx::ocr
