#include "pdf/text_capture_fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <algorithm>
#include <cmath>
#include <new>

namespace rezirezu::pdf {
namespace {

// Fonts decoded from glyph names are Type 1 style programs measured in a
// 1000-unit em.
constexpr float kDecodedUnitsPerEm = 1000.0f;
// FreeType's advances come in 16.16 fixed point.
constexpr float kFixed16 = 65536.0f;
// Type 3 fonts carry 256 glyph procedures at most.
constexpr int kType3Glyphs = 256;
// Bounds of the advance cache: fonts it holds (it starts again when a
// document uses more) and the glyph numbers it keeps (a glyph above is read
// every time).
constexpr std::size_t kMostCachedFonts = 64;
constexpr int kMostCachedGlyphs = 65536;

// What a font program without vertical metrics stands on: the library's own
// stand-in for a face that reports none, which its text extraction uses.
constexpr float kStandInAscender = 0.8f;
constexpr float kStandInDescender = -0.2f;

// One em at 72 dpi: a face measured at this size gives advances in ems.
// Returns FreeType's error. Call with the FreeType lock held.
FT_Error SetOneEm(FT_Face face) { return FT_Set_Char_Size(face, 64, 64, 72, 72); }

void WarnSize(fz_context* ctx, FT_Error error) {
  const char* text = FT_Error_String(error);
  fz_warn(ctx, "freetype set character size: %s", text != nullptr ? text : "Unknown error");
}

// A program that gives no height (a Type 1 or CFF FontBBox of zeros, a
// TrueType font without vertical metrics) would give every glyph an empty
// box, and a span of empty boxes is dropped as drawing nothing: all the
// font's text would be lost although it shows on the page.
TextFontMetrics WithHeight(TextFontMetrics m) {
  if (!(m.ascender > m.descender)) {
    m.ascender = kStandInAscender;
    m.descender = kStandInDescender;
  }
  return m;
}

}  // namespace

TextFontMetrics ReadTextFontMetrics(fz_context* ctx, fz_font* font, bool decoded) {
  TextFontMetrics m;
  if (font == nullptr) return m;
  auto face = static_cast<FT_Face>(fz_font_ft_face(ctx, font));
  if (face != nullptr) {
    if (decoded) {
      m.ascender = face->ascender / kDecodedUnitsPerEm;
      m.descender = face->descender / kDecodedUnitsPerEm;
      return WithHeight(m);
    }
    fz_lock(ctx, FZ_LOCK_FREETYPE);
    const FT_Error error = SetOneEm(face);
    const float units = face->units_per_EM > 0 ? face->units_per_EM : kDecodedUnitsPerEm;
    m.ascender = face->ascender / units;
    m.descender = face->descender / units;
    fz_unlock(ctx, FZ_LOCK_FREETYPE);
    if (error != 0) WarnSize(ctx, error);
    return WithHeight(m);
  }
  if (fz_font_t3_procs(ctx, font) != nullptr) {
    const fz_rect box = fz_font_bbox(ctx, font);
    if (!fz_is_empty_rect(box)) {
      m.ascender = box.y1;
      m.descender = box.y0;
    }
  }
  return m;
}

namespace {

// Reads the advances of a span's glyphs from the font program; `known`,
// when given, holds advances already read by glyph number (NaN where not)
// and takes those read now. Returns false when the face refused its size
// (the advances read are then those of whatever size it had, and `known`
// is left alone).
bool ReadFaceAdvances(fz_context* ctx, FT_Face face, const fz_text_span& span, bool decoded,
                      std::vector<float>& advances, std::vector<float>* known) {
  const FT_Int32 flags = FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING | FT_LOAD_IGNORE_TRANSFORM |
                         (decoded ? FT_LOAD_NO_SCALE : 0);
  const float scale = decoded ? kDecodedUnitsPerEm : kFixed16;
  fz_lock(ctx, FZ_LOCK_FREETYPE);
  // MuPDF sizes the shared face for every glyph it renders, so set ours
  // again under the same lock as the reads.
  const FT_Error size_error = decoded ? 0 : SetOneEm(face);
  if (size_error != 0) known = nullptr;
  for (int i = 0; i < span.len; ++i) {
    const int gid = span.items[i].gid;
    if (gid < 0) continue;
    const bool cached = known != nullptr && gid < static_cast<int>(known->size());
    if (cached && !std::isnan((*known)[gid])) {
      advances[i] = (*known)[gid];
      continue;
    }
    FT_Fixed advance = 0;
    if (FT_Get_Advance(face, static_cast<FT_UInt>(gid), flags, &advance) == 0) {
      advances[i] = advance / scale;
    }
    if (cached) (*known)[gid] = advances[i];
  }
  fz_unlock(ctx, FZ_LOCK_FREETYPE);
  if (size_error != 0) WarnSize(ctx, size_error);
  return size_error == 0;
}

bool AllKnown(const fz_text_span& span, const std::vector<float>& known,
              std::vector<float>& advances) {
  for (int i = 0; i < span.len; ++i) {
    const int gid = span.items[i].gid;
    if (gid < 0) continue;
    if (gid >= static_cast<int>(known.size()) || std::isnan(known[gid])) return false;
    advances[i] = known[gid];
  }
  return true;
}

}  // namespace

void ReadGlyphAdvances(fz_context* ctx, const fz_text_span& span, bool decoded,
                       std::vector<float>& advances) {
  advances.assign(span.len > 0 ? span.len : 0, 0.0f);
  fz_font* font = span.font;
  if (font == nullptr || span.len <= 0) return;
  auto face = static_cast<FT_Face>(fz_font_ft_face(ctx, font));
  if (face != nullptr) {
    ReadFaceAdvances(ctx, face, span, decoded, advances, nullptr);
    return;
  }
  if (fz_font_t3_procs(ctx, font) != nullptr && font->t3widths != nullptr) {
    for (int i = 0; i < span.len; ++i) {
      const int gid = span.items[i].gid;
      if (gid >= 0 && gid < kType3Glyphs) advances[i] = font->t3widths[gid];
    }
  }
}

void GlyphAdvanceCache::Read(fz_context* ctx, const fz_text_span& span, bool decoded,
                             std::vector<float>& advances) {
  auto face =
      span.font != nullptr ? static_cast<FT_Face>(fz_font_ft_face(ctx, span.font)) : nullptr;
  if (face == nullptr || span.len <= 0) {
    ReadGlyphAdvances(ctx, span, decoded, advances);  // Type 3 and empty spans read no program
    return;
  }
  advances.assign(span.len, 0.0f);
  FontAdvances* entry = Find(ctx, span.font, decoded);
  if (entry == nullptr) {
    ReadFaceAdvances(ctx, face, span, decoded, advances, nullptr);
    return;
  }
  if (AllKnown(span, entry->by_glyph, advances)) return;
  int highest = -1;
  for (int i = 0; i < span.len; ++i) highest = std::max(highest, span.items[i].gid);
  if (highest >= static_cast<int>(entry->by_glyph.size())) {
    entry->by_glyph.resize(std::min(highest + 1, kMostCachedGlyphs), std::nanf(""));
  }
  ReadFaceAdvances(ctx, face, span, decoded, advances, &entry->by_glyph);
}

GlyphAdvanceCache::FontAdvances* GlyphAdvanceCache::Find(fz_context* ctx, fz_font* font,
                                                         bool decoded) {
  if (last_ < fonts_.size() && fonts_[last_].font == font && fonts_[last_].decoded == decoded) {
    return &fonts_[last_];
  }
  for (std::size_t i = 0; i < fonts_.size(); ++i) {
    if (fonts_[i].font == font && fonts_[i].decoded == decoded) {
      last_ = i;
      return &fonts_[i];
    }
  }
  if (ctx_ != nullptr && ctx_ != ctx) return nullptr;  // fonts of another context
  if (fonts_.size() >= kMostCachedFonts) Clear();
  try {
    fonts_.reserve(fonts_.size() + 1);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  ctx_ = ctx;
  FontAdvances entry;
  entry.font = fz_keep_font(ctx, font);
  entry.decoded = decoded;
  fonts_.push_back(std::move(entry));  // capacity reserved: cannot throw
  last_ = fonts_.size() - 1;
  return &fonts_.back();
}

void GlyphAdvanceCache::Clear() {
  for (FontAdvances& entry : fonts_) fz_drop_font(ctx_, entry.font);
  fonts_.clear();
  last_ = 0;
  ctx_ = nullptr;
}

}  // namespace rezirezu::pdf
