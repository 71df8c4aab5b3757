#pragma once
// The slide reader: how LibreOffice Impress 7.4 (7.4.7, the version
// installed here) sets the text of a slide, as measured from outside on
// its renders. Page fitting (paragraphs/page_fit.cpp) and the slide writer
// (writers/pptx/) ask these rules here and nowhere else; a reader that
// sets slide text otherwise (say, the first baseline at the face's ascent,
// which would show one-line paragraphs and titles about a tenth of their
// size high) is modelled by changing this unit.
//
// Rules:
//  1. Widths on a 600 dpi grid: the face is scaled to a whole pixel size
//     and every glyph advances by whole pixels, so 11 pt text comes out
//     about 0.8 % wider than the face's metrics and 12 pt text a little
//     narrower (SlideReaderWidths). Measured: a line wraps within a
//     quarter point of where these widths say it does.
//  2. Character spacing, written in hundredths of a point, is taken in
//     hundredths of a millimetre; a tightening is given to all characters
//     of a run but its last, a widening to all of them (ReaderSpacing,
//     RunSpacing, SpacingThatTightens).
//  3. Tighter than a sixth of the size, letters run into one another: the
//     writer writes no run tighter (LeastWrittenSpacing, WrittenSpacing),
//     and words are measured with the spacing as written.
//  4. A line's height is 1.2 times its tallest run's size, the size above
//     the baseline and the rest below, whatever the face, so the first
//     baseline stands the size below the top of the line's room; an exact
//     or a wider proportional spacing puts what it has beyond that height
//     above every line, the first one's included, and a proportional
//     spacing tighter than single leaves some 0.957 of the size that much
//     shorter above the baseline (DropAboveLine). A line's room is its
//     height, its exact spacing or its height times its proportional
//     spacing (LineRoom), so a proportionally spaced line set smaller
//     takes less room.
//  5. A proportional spacing is cut to a whole percent (CutSpacingMultiple),
//     so lines set by one drift off their places a little at each line.
//  6. The tab stops of a paragraph that names an indent, 0 included, are
//     dropped; a paragraph that names none takes the indent of the one
//     before it (NameIndent).
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/measure_text_proc.h"
#include "model/text_word.h"

namespace rezirezu::paragraphs {

namespace slide_reader {

// Rule 4: a line's height against its tallest run's size.
inline constexpr float kLineHeightShare = 1.2f;
// Rule 4: the share of a line's height above its baseline, and what of
// the size stays above it per unit of a proportional spacing tighter than
// single (measured: 0.955 to 0.958 at 11 and 40 points, 80 to 95 percent,
// serif and sans faces alike).
inline constexpr float kAscentShare = 1.0f / kLineHeightShare;
inline constexpr float kTightAscentShare = 0.957f;

// Rule 5: a multiple of single spacing as the reader takes it.
float CutSpacingMultiple(float multiple);

// Rules 4 and 5: the room the reader gives a line whose tallest run is
// `size` points, spaced exactly (`exact`, `value` points), by a multiple of
// single spacing (`proportional`, `multiple`, uncut) or single.
float LineRoom(float size, bool exact, float value, bool proportional, float multiple);

// Rule 4: how much lower than its own height's top the reader sets a
// paragraph's first line of `height` (1.2 times its size), spaced exactly
// (`exact`, `value` points) or by a multiple of single spacing (`multiple`,
// uncut); negative: higher.
float DropAboveLine(float height, bool exact, float value, bool proportional, float multiple);

// Rule 6: whether a paragraph names its indent: always, but for a tabbed
// one without a first-line indent of its own, which would lose its stops.
inline bool NameIndent(bool tabbed, bool first_line_indented) {
  return !tabbed || first_line_indented;
}

}  // namespace slide_reader

// Rules 1 to 3. A word's text is measured once: its width stays on the
// word (CTextWord::reader_grid_width), so the slide writer reads what page
// fitting measured; a word set in another size is forgotten (Forget).
class SlideReaderWidths {
 public:
  explicit SlideReaderWidths(const nsPDFData::MeasureTextProc& measure) : measure_(measure) {}

  // The word's characters with their spacing.
  float Word(const nsPDFData::CTextWord& word);
  // The blanks after the word, a run of their own with their spacing.
  float Blanks(const nsPDFData::CTextWord& word);
  // The word's text and one blank without any spacing.
  float Text(const nsPDFData::CTextWord& word);
  float Blank(const nsPDFData::CTextWord& word);

  // The spacing the reader gives each character for a spacing of so many
  // points, as the slide writer writes it.
  static float ReaderSpacing(float points);
  // The widening (> 0) or tightening (< 0) a run of so many characters
  // gets from that spacing.
  static float RunSpacing(float points, size_t characters);
  // The written spacing nearest zero whose reader spacing tightens each
  // character by at least `tightening` points (> 0).
  static float SpacingThatTightens(float tightening);
  // The tightest written spacing whose reader spacing tightens each
  // character by at most `tightening` points (0 for none).
  static float SpacingWithin(float tightening);
  // The tightest spacing written for a run of the written size, both in
  // hundredths of a point: a sixth of the size.
  static int32_t LeastWrittenSpacing(int32_t size_hundredths);
  // A spacing of so many points for a run of `size` points as the slide
  // writer writes it: never tighter than LeastWrittenSpacing.
  static float WrittenSpacing(float points, float size);

  // The word's text and one blank at another size, without any spacing
  // (not remembered).
  float TextAtSize(const nsPDFData::CTextWord& word, float size);
  float BlankAtSize(const nsPDFData::CTextWord& word, float size);
  // Forgets what was measured of the word: its size has changed.
  static void Forget(const nsPDFData::CTextWord& word);

 private:
  // Advances in ems of one face's characters, each measured once: the
  // first 256 in a table (negative until measured), the others by code.
  struct Face {
    std::array<float, 256> low;
    std::unordered_map<std::u16string, float> others;
    Face() { low.fill(-1.0f); }
  };

  float Glyphs(std::u16string_view text, const nsPDFData::CFontAttr& font);
  Face& FaceOf(const nsPDFData::CFontAttr& font);
  float Em(Face& face, const nsPDFData::CFontAttr& font, std::u16string_view character);

  const nsPDFData::MeasureTextProc& measure_;
  std::unordered_map<std::u16string, std::unique_ptr<Face>> faces_;
  std::u16string key_;
  // A page's words come in runs of one face, asked for at every word.
  Face* last_face_ = nullptr;
  std::u16string last_family_;
  bool last_bold_ = false;
  bool last_italic_ = false;
  // The grid's pixel size of the last size asked for (none at first).
  float last_size_ = std::numeric_limits<float>::quiet_NaN();
  double last_pixels_ = 0;
  // The blank of the last face and size asked for: the words of a line
  // share theirs.
  const Face* blank_face_ = nullptr;
  float blank_size_ = 0;
  float blank_ = 0;
};

}  // namespace rezirezu::paragraphs
