#pragma once
// Widths of slide text as a presentation reader sets it, for deciding
// where the reader wraps a slide's lines. The reader lays text out on a
// 600 dpi grid: the face is scaled to a whole pixel size and every glyph
// advances by whole pixels, so 11 pt text comes out about 0.8 % wider
// than the face's metrics and 12 pt text a little narrower. Character
// spacing, written in hundredths of a point, is taken in hundredths of a
// millimetre; a tightening is given to all characters of a run but its
// last, a widening to all of them. Measured from outside: a line wraps
// within a quarter point of where these widths say it does.
//
// The slide writer never writes a run tighter than a sixth of its size
// (LeastWrittenSpacing): tighter, the reader runs its letters into one
// another. Words are measured with the spacing as written.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "base/measure_text_proc.h"
#include "model/text_word.h"

namespace rezirezu::paragraphs {

// Words are remembered by address: each word measured must outlive the
// object with its text and font unchanged (one page's fitting).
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
  void Forget(const nsPDFData::CTextWord& word);

 private:
  // Advances in ems of one face's characters, each measured once: the
  // first 256 in a table (negative until measured), the others by code.
  struct Face {
    std::array<float, 256> low;
    std::unordered_map<std::u16string, float> others;
    Face() { low.fill(-1.0f); }
  };

  float Glyphs(const std::u16string& text, const nsPDFData::CFontAttr& font);
  Face& FaceOf(const nsPDFData::CFontAttr& font);
  float Em(Face& face, const nsPDFData::CFontAttr& font, std::u16string_view character);

  const nsPDFData::MeasureTextProc& measure_;
  std::unordered_map<std::u16string, std::unique_ptr<Face>> faces_;
  std::u16string key_;
  // A page's words come in runs of one face.
  Face* last_face_ = nullptr;
  std::u16string last_key_;
  // Words are measured again at every reflow and narrowing.
  std::unordered_map<const nsPDFData::CTextWord*, float> texts_;
  std::unordered_map<const nsPDFData::CTextWord*, float> blanks_;
};

}  // namespace rezirezu::paragraphs
