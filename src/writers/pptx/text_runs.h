#pragma once
// The runs of a slide paragraph: one run per word, in its typeface, size,
// colour, weight, slant, underline, strike and spacing, and one run for the
// blanks that follow a word.
//
// A run is East Asian when its typeface is one of PptxEastAsianFaces; the
// paragraph remembers that, and the blank runs after it take the East Asian
// language too.
#include <string_view>

#include "model/text_word.h"
#include "writers/common/xml_writer.h"
#include "writers/pptx/slide_relationships.h"

namespace rezirezu::pptx {

// DrawingML's range of text sizes, in hundredths of a point (1 to 4000).
inline constexpr int32_t kMinTextSize = 100;
inline constexpr int32_t kMaxTextSize = 400000;
// Character spacing, in hundredths of a point.
inline constexpr int32_t kMaxCharacterSpacing = 400000;

bool IsEastAsianFace(std::u16string_view family);

// <a:r> with the word's text, followed by a tab character when `tab` is
// set. A linked word gets the id of its link in `relationships`.
void WritePptxTextRun(writers::XmlWriter& xml, SlideRelationshipList& relationships,
                      bool& east_asian, const nsPDFData::CTextWord& word, bool tab);

// <a:r> holding the word's trailing blanks. `same_decoration` (the next
// word is struck and underlined alike) carries the word's underline and
// strike over the blanks.
void WritePptxSpaceRun(writers::XmlWriter& xml, bool east_asian, bool same_decoration,
                       const nsPDFData::CTextWord& word);

}  // namespace rezirezu::pptx
