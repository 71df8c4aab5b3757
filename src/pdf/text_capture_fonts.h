#pragma once
// Font measurements for text capture, taken from the font program itself
// (FreeType, unhinted) rather than from the PDF's width table, and from the
// glyph procedures' widths for Type 3 fonts.
#include <mupdf/fitz.h>

#include <vector>

namespace rezirezu::pdf {

// In ems, for a one-em font size.
struct TextFontMetrics {
  float ascender = 1;
  float descender = 0;
};

// `decoded`: the font's codes were decoded from glyph names; its values are
// then read in thousandths of an em without touching the face's size.
// A program that gives no height (ascender not above descender) stands on
// 0.8 em above and 0.2 em below the baseline instead, so its glyphs keep
// boxes and its text is not lost.
// Never raises a library error (a face that refuses its size only warns).
TextFontMetrics ReadTextFontMetrics(fz_context* ctx, fz_font* font, bool decoded);

// Fills `advances` (in ems, one per item) with the horizontal advance of
// each glyph of `span`; 0 for items without a glyph or a glyph the font
// lacks. Never raises a library error.
void ReadGlyphAdvances(fz_context* ctx, const fz_text_span& span, bool decoded,
                       std::vector<float>& advances);

}  // namespace rezirezu::pdf
