#pragma once
// Font measurements for text capture, taken from the font program itself
// (FreeType, unhinted) rather than from the PDF's width table, and from the
// glyph procedures' widths for Type 3 fonts.
#include <mupdf/fitz.h>

#include <cstddef>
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

// The advances read so far, by font, kept from page to page of a document:
// FreeType reads the advance of a CFF or Type 1 glyph by interpreting its
// charstring, on every call. Holds a reference to each font it knows, so a
// font it knows is never freed and another font can never arrive at its
// address. Clear() must run while the context the fonts came from exists.
class GlyphAdvanceCache {
 public:
  GlyphAdvanceCache() = default;
  ~GlyphAdvanceCache() { Clear(); }
  GlyphAdvanceCache(const GlyphAdvanceCache&) = delete;
  GlyphAdvanceCache& operator=(const GlyphAdvanceCache&) = delete;

  // What ReadGlyphAdvances gives, read through the cache.
  void Read(fz_context* ctx, const fz_text_span& span, bool decoded, std::vector<float>& advances);

  // Releases the fonts and forgets their advances.
  void Clear();

 private:
  struct FontAdvances {
    fz_font* font = nullptr;  // one reference
    bool decoded = false;
    std::vector<float> by_glyph;  // NaN where not read yet
  };
  FontAdvances* Find(fz_context* ctx, fz_font* font, bool decoded);

  fz_context* ctx_ = nullptr;  // the context of the references; borrowed
  std::vector<FontAdvances> fonts_;
  std::size_t last_ = 0;  // the entry found last
};

}  // namespace rezirezu::pdf
