#include "fonts/freetype_measurer.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H
#include FT_OUTLINE_H

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "base/utf.h"
#include "fonts/font_stand_ins.h"

namespace rezirezu::fonts {

using namespace rezirezu::base;

namespace {

// Symbol fonts map their glyphs into the private-use page U+F000..U+F0FF;
// text in them arrives as single bytes.
constexpr char32_t kSymbolFontPage = 0xF000;
// Only codes 0 through 0xFF are retried in the symbol page, e.g. byte 0x41 is looked up as 0xF041.
constexpr char32_t kSymbolFontLastCode = 0xFF;

// Every distinct family name a document asks for is remembered; PDFs can
// name any number of fonts, so the memory is dropped when it grows past this.
constexpr size_t kMaxRememberedRequests = 4096;

// A font can carry several FC_FAMILY values, such as localised names, so each one is compared,
// ignoring case.
bool HasFamily(FcPattern* pattern, const std::string& family) {
  FcChar8* name = nullptr;
  for (int n = 0; FcPatternGetString(pattern, FC_FAMILY, n, &name) == FcResultMatch; ++n) {
    if (FcStrCmpIgnoreCase(name, reinterpret_cast<const FcChar8*>(family.c_str())) == 0) return true;
  }
  return false;
}

// The file of the family's face closest to the style. fontconfig always
// answers with some font; an answer from another family means the family is
// not installed.
std::optional<FaceFile> MatchFaceFile(const std::u16string& family, bool bold, bool italic) {
  const std::string name = rezirezu::base::Utf16ToUtf8(family);
  // An empty name is refused before fontconfig is asked, since fontconfig always answers with some
  // font.
  if (name.empty()) return std::nullopt;
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return std::nullopt;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  // Applies the current configuration's substitutions and defaults to the pattern, which
  // fontconfig expects before FcFontMatch.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  // The request pattern is no longer needed. The match is a separate pattern freed below.
  FcPatternDestroy(pattern);
  if (!match) return std::nullopt;

  std::optional<FaceFile> found;
  FcChar8* path = nullptr;
  int index = 0;
  if (HasFamily(match, name) && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
    // A font without an index is taken as face 0 of its file.
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
    // The path points into the match pattern, so it is copied into the FaceFile before the match
    // is destroyed.
    found = FaceFile{reinterpret_cast<const char*>(path), index};
  }
  FcPatternDestroy(match);
  return found;
}

// Line spacing in font units as Windows computes it for TrueType and
// OpenType faces: the win ascent and descent plus whatever part of the
// horizontal line gap they do not already take in.
long LineSpacingUnits(FT_Face face) {
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
  // Both tables are needed, and an OS/2 version of 0xFFFF is treated as having no usable table.
  if (os2 && os2->version != 0xFFFF && hhea) {
    const long win = static_cast<long>(os2->usWinAscent) + os2->usWinDescent;
    const long typographic = static_cast<long>(hhea->Ascender) - hhea->Descender;
    // Example: a win ascent of 1854 plus a descent of 434 gives 2288. An hhea ascender of 1854 and
    // a descender of -434 give the same 2288, so a line gap of 67 adds all 67, giving 2355 units.
    const long externalLeading = std::max(0L, hhea->Line_Gap - (win - typographic));
    if (win > 0) return win + externalLeading;
  }
  // Used when the tables are absent or the win metrics sum to zero.
  return face->height;
}

// Finds the glyph for a code. When a symbol-encoded face lacks it, a single-byte code is retried
// in the private-use page.
FT_UInt GlyphOf(FT_Face face, char32_t code) {
  FT_UInt glyph = FT_Get_Char_Index(face, code);
  if (glyph == 0 && face->charmap && face->charmap->encoding == FT_ENCODING_MS_SYMBOL &&
      code <= kSymbolFontLastCode) {
    glyph = FT_Get_Char_Index(face, kSymbolFontPage + code);
  }
  return glyph;  // 0 is the notdef glyph, whose advance then counts
}

// The text's code points, surrogate pairs joined.
std::vector<char32_t> CodePoints(const std::u16string& text) {
  // Unpaired surrogates pass through as their own code. For example, D83D DE00 gives 0x10000 +
  // (0x3D << 10) + 0x200 = 0x1F600.
  std::vector<char32_t> codes;
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t code = text[i];
    if (code >= 0xD800 && code <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    }
    codes.push_back(code);
  }
  return codes;
}

}  // namespace

FreeTypeTextMeasurer& SystemFreeTypeMeasurer() {
  // Never destroyed: threads that are still measuring while the process
  // exits must not find the library gone.
  static auto* measurer = new FreeTypeTextMeasurer();
  return *measurer;
}

FreeTypeTextMeasurer::FreeTypeTextMeasurer() = default;

// The first call tries to start FreeType, and a failure is remembered, so later calls return null
// without retrying. The caller holds mutex_.
FT_LibraryRec_* FreeTypeTextMeasurer::Library() {
  if (!library_tried_) {
    library_tried_ = true;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) == 0) library_ = library;
  }
  return library_;
}

FreeTypeTextMeasurer::~FreeTypeTextMeasurer() {
  // faceByFile_ also records failed opens as null, hence the check. The faces are closed before
  // the library.
  for (auto& [file, face] : faceByFile_) {
    if (face) FT_Done_Face(face);
  }
  if (library_) FT_Done_FreeType(library_);
}

// Null results are cached as well, so a file that failed to open or had zero units per em is never
// reopened. A zero units-per-em value is refused because Measure and InkBox divide by it.
FT_FaceRec_* FreeTypeTextMeasurer::OpenFace(const std::string& path, int index) {
  const auto key = std::make_pair(path, index);
  if (const auto it = faceByFile_.find(key); it != faceByFile_.end()) return it->second;
  FT_Face face = nullptr;
  // Uses library_ directly, since every caller has just checked Library().
  if (FT_New_Face(library_, path.c_str(), index, &face) != 0) {
    face = nullptr;
  } else if (face->units_per_EM == 0) {
    FT_Done_Face(face);
    face = nullptr;
  } else if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) {
    FT_Select_Charmap(face, FT_ENCODING_MS_SYMBOL);
  }
  faceByFile_.emplace(key, face);
  return face;
}

std::optional<FaceFile> FindFaceFile(const std::u16string& family, bool bold, bool italic) {
  // The family itself when the machine has it, else its stand-in.
  std::optional<FaceFile> file = MatchFaceFile(family, bold, italic);
  if (!file) {
    if (const auto standIn = FindFontStandIn(family)) {
      file = MatchFaceFile(std::u16string(*standIn), bold, italic);
    }
  }
  return file;
}

bool FreeTypeTextMeasurer::UseFaceFile(const std::u16string& family, bool bold, bool italic,
                                       const FaceFile& file) {
  std::lock_guard<std::mutex> lock(mutex_);
  // An existing entry for the request is kept and counts as success, without opening the file. A
  // file that fails to open leaves nothing remembered.
  if (!Library()) return false;
  const MatchKey key{family, bold, italic};
  if (faceByRequest_.count(key) != 0) return true;
  FT_Face face = OpenFace(file.path, file.index);
  if (!face) return false;
  // When full, the request map is cleared whole. The faces stay open in faceByFile_, so only the
  // lookups are lost.
  if (faceByRequest_.size() >= kMaxRememberedRequests) faceByRequest_.clear();
  faceByRequest_.emplace(key, face);
  return true;
}

// The caller holds mutex_. A null face is remembered too, so a missing family is not asked of
// fontconfig again until the map is cleared.
FT_FaceRec_* FreeTypeTextMeasurer::FindFace(const std::u16string& family, bool bold, bool italic) {
  const MatchKey key{family, bold, italic};
  if (const auto it = faceByRequest_.find(key); it != faceByRequest_.end()) return it->second;

  const std::optional<FaceFile> file = FindFaceFile(family, bold, italic);
  FT_Face face = file ? OpenFace(file->path, file->index) : nullptr;
  if (faceByRequest_.size() >= kMaxRememberedRequests) faceByRequest_.clear();
  faceByRequest_.emplace(key, face);
  return face;
}

// Sums unscaled advances, then scales them and the face's cached line spacing by size /
// units_per_EM. Example: 4096 units at size 12 with 2048 units per em gives width 24, and spacing
// 2355 gives 13.8. Without a library or face it returns a default RawTextExtent.
RawTextExtent FreeTypeTextMeasurer::Measure(const std::u16string& text, const std::u16string& family,
                                            float size, bool bold, bool italic) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!Library()) return {};
  FT_Face face = FindFace(family, bold, italic);
  if (!face) return {};

  // Kept in long long so long texts cannot overflow while summing font units. Glyphs whose advance
  // cannot be read add nothing.
  long long advance = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t code = text[i];
    if (code >= 0xD800 && code <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    }
    FT_Fixed glyphAdvance = 0;
    if (FT_Get_Advance(face, GlyphOf(face, code), FT_LOAD_NO_SCALE, &glyphAdvance) == 0) {
      advance += glyphAdvance;
    }
  }
  // Line spacing is computed once per face and cached, since it does not depend on the text.
  auto spacing = lineSpacingByFace_.find(face);
  if (spacing == lineSpacingByFace_.end()) {
    spacing = lineSpacingByFace_.emplace(face, LineSpacingUnits(face)).first;
  }
  const double scale = static_cast<double>(size) / face->units_per_EM;
  return RawTextExtent{static_cast<float>(advance * scale),
                       static_cast<float>(spacing->second * scale)};
}

// Reports the highest and lowest outline extents as fractions of the em, not scaled by a size. It
// returns false, leaving *ink untouched, when the face is not scalable or no glyph has an outline
// with points, such as text made only of spaces.
bool FreeTypeTextMeasurer::InkBox(const std::u16string& text, const std::u16string& family,
                                  bool bold, bool italic, TextInkBox* ink) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!Library()) return false;
  FT_Face face = FindFace(family, bold, italic);
  if (!face || !FT_IS_SCALABLE(face)) return false;
  bool inked = false;
  FT_Pos top = 0, bottom = 0;
  for (const char32_t code : CodePoints(text)) {
    // Loads unscaled and unhinted, so the box is in plain font units.
    if (FT_Load_Glyph(face, GlyphOf(face, code), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0 ||
        face->glyph->format != FT_GLYPH_FORMAT_OUTLINE || face->glyph->outline.n_points == 0) {
      continue;
    }
    FT_BBox box{};
    // The control box covers every outline point, off-curve ones included, so it can slightly
    // exceed the exact ink bounds.
    FT_Outline_Get_CBox(&face->glyph->outline, &box);
    // The first inked glyph seeds both bounds, so text lying wholly above the baseline keeps its
    // true bottom instead of 0. Example: a yMax of 1466 and a yMin of -431 at 2048 units per em
    // give 0.716 and -0.210.
    top = inked ? std::max(top, box.yMax) : box.yMax;
    bottom = inked ? std::min(bottom, box.yMin) : box.yMin;
    inked = true;
  }
  if (!inked) return false;
  const double em = face->units_per_EM;
  *ink = TextInkBox{static_cast<float>(top / em), static_cast<float>(bottom / em)};
  return true;
}

}  // namespace rezirezu::fonts
