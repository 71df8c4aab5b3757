#include "pdf/glyph_names_fonts.h"

#include <mupdf/fitz.h>
#include <mupdf/pdf.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <unordered_set>

#include "fonts/symbol_fonts.h"

namespace rezirezu::pdf {
namespace {

// Bounds of the walk, far above what real pages use, so that a hostile file
// cannot make it long however its resources nest or repeat.
constexpr size_t kMaxResourceDicts = 4096;
constexpr size_t kMaxFonts = 4096;
constexpr int kMaxDepth = 64;
// FreeType glyph names are copied into buffers of the library's size.
constexpr int kGlyphNameBytes = 32;
constexpr uint16_t kBlank = 0x20;
// Font descriptor flag bits.
constexpr int kSymbolicFlag = 4;
constexpr int kNonSymbolicFlag = 32;

// Every lookup goes through these: a damaged object answers null instead of
// raising the library's error.
pdf_obj* Get(fz_context* ctx, pdf_obj* dict, pdf_obj* key) {
  pdf_obj* value = nullptr;
  fz_var(value);
  fz_try(ctx) { value = pdf_dict_get(ctx, dict, key); }
  fz_catch(ctx) { value = nullptr; }
  return value;
}

int Length(fz_context* ctx, pdf_obj* obj) {
  int n = 0;
  fz_var(n);
  fz_try(ctx) { n = pdf_is_array(ctx, obj) ? pdf_array_len(ctx, obj) : pdf_dict_len(ctx, obj); }
  fz_catch(ctx) { n = 0; }
  return n;
}

pdf_obj* Value(fz_context* ctx, pdf_obj* obj, int i) {
  pdf_obj* value = nullptr;
  fz_var(value);
  fz_try(ctx) {
    value = pdf_is_array(ctx, obj) ? pdf_array_get(ctx, obj, i) : pdf_dict_get_val(ctx, obj, i);
  }
  fz_catch(ctx) { value = nullptr; }
  return value;
}

bool NameIs(fz_context* ctx, pdf_obj* obj, pdf_obj* name) {
  int same = 0;
  fz_var(same);
  fz_try(ctx) { same = pdf_name_eq(ctx, obj, name); }
  fz_catch(ctx) { same = 0; }
  return same != 0;
}

bool IsStream(fz_context* ctx, pdf_obj* obj) {
  int stream = 0;
  fz_var(stream);
  fz_try(ctx) { stream = pdf_is_stream(ctx, obj); }
  fz_catch(ctx) { stream = 0; }
  return stream != 0;
}

bool IsArray(fz_context* ctx, pdf_obj* obj) {
  int array = 0;
  fz_var(array);
  fz_try(ctx) { array = pdf_is_array(ctx, obj); }
  fz_catch(ctx) { array = 0; }
  return array != 0;
}

bool IsDict(fz_context* ctx, pdf_obj* obj) {
  int dict = 0;
  fz_var(dict);
  fz_try(ctx) { dict = pdf_is_dict(ctx, obj); }
  fz_catch(ctx) { dict = 0; }
  return dict != 0;
}

// The object number of an indirect reference, 0 for a direct object (which
// cannot take part in a loop by itself).
int ObjectNumber(fz_context* ctx, pdf_obj* obj) {
  return pdf_is_indirect(ctx, obj) ? pdf_to_num(ctx, obj) : 0;
}

// The raw objects the walk found, one reference each, released together.
class KeptObjects {
 public:
  explicit KeptObjects(fz_context* ctx) : ctx_(ctx) {}
  ~KeptObjects() {
    for (pdf_obj* obj : objects_) pdf_drop_obj(ctx_, obj);
  }
  KeptObjects(const KeptObjects&) = delete;
  KeptObjects& operator=(const KeptObjects&) = delete;

  pdf_obj* Keep(pdf_obj* obj) {
    objects_.reserve(objects_.size() + 1);  // may throw before the reference is taken
    objects_.push_back(pdf_keep_obj(ctx_, obj));
    return obj;
  }

 private:
  fz_context* ctx_;
  std::vector<pdf_obj*> objects_;
};

struct FoundFont {
  pdf_obj* font = nullptr;       // kept
  pdf_obj* resources = nullptr;  // kept; the dictionary the font was found in
};

class FontWalk {
 public:
  FontWalk(fz_context* ctx, KeptObjects& kept) : ctx_(ctx), kept_(kept) {}

  void AddResources(pdf_obj* resources, int depth) {
    if (resources == nullptr || depth > kMaxDepth || !IsDict(ctx_, resources)) return;
    if (pending_count_ >= kMaxResourceDicts || !FirstVisit(resources)) return;
    ++pending_count_;
    pending_.push_back({kept_.Keep(resources), depth});
  }

  // The resources of an appearance stream, or of each state's stream.
  void AddAppearance(pdf_obj* appearance) {
    if (IsStream(ctx_, appearance)) {
      AddResources(Get(ctx_, appearance, PDF_NAME(Resources)), 1);
      return;
    }
    if (!IsDict(ctx_, appearance)) return;
    const int n = Length(ctx_, appearance);
    for (int i = 0; i < n; ++i) {
      pdf_obj* state = Value(ctx_, appearance, i);
      if (IsStream(ctx_, state)) AddResources(Get(ctx_, state, PDF_NAME(Resources)), 1);
    }
  }

  void Run() {
    while (!pending_.empty()) {
      const Pending next = pending_.back();
      pending_.pop_back();
      VisitFonts(next);
      VisitContainers(Get(ctx_, next.resources, PDF_NAME(XObject)), PDF_NAME(Form), next.depth);
      VisitContainers(Get(ctx_, next.resources, PDF_NAME(Pattern)), nullptr, next.depth);
    }
  }

  const std::vector<FoundFont>& fonts() const { return fonts_; }

 private:
  struct Pending {
    pdf_obj* resources;
    int depth;
  };

  bool FirstVisit(pdf_obj* obj) {
    const int num = ObjectNumber(ctx_, obj);
    return num <= 0 || visited_.insert(num).second;
  }

  void VisitFonts(const Pending& at) {
    pdf_obj* fonts = Get(ctx_, at.resources, PDF_NAME(Font));
    if (!IsDict(ctx_, fonts)) return;
    const int n = Length(ctx_, fonts);
    for (int i = 0; i < n && fonts_.size() < kMaxFonts; ++i) {
      pdf_obj* font = Value(ctx_, fonts, i);
      if (!IsDict(ctx_, font) || !FirstVisit(font)) continue;
      fonts_.push_back({kept_.Keep(font), at.resources});
      if (NameIs(ctx_, Get(ctx_, font, PDF_NAME(Subtype)), PDF_NAME(Type3))) {
        AddResources(Get(ctx_, font, PDF_NAME(Resources)), at.depth + 1);
      }
    }
  }

  // Form XObjects (subtype given) or tiling patterns (null): their own
  // resources. Without their own they draw with the ones already walked.
  void VisitContainers(pdf_obj* dict, pdf_obj* subtype, int depth) {
    if (!IsDict(ctx_, dict)) return;
    const int n = Length(ctx_, dict);
    for (int i = 0; i < n; ++i) {
      pdf_obj* item = Value(ctx_, dict, i);
      if (!IsStream(ctx_, item)) continue;
      if (subtype != nullptr && !NameIs(ctx_, Get(ctx_, item, PDF_NAME(Subtype)), subtype)) continue;
      if (!FirstVisit(item)) continue;
      AddResources(Get(ctx_, item, PDF_NAME(Resources)), depth + 1);
    }
  }

  fz_context* ctx_;
  KeptObjects& kept_;
  std::vector<Pending> pending_;
  size_t pending_count_ = 0;
  std::unordered_set<int> visited_;
  std::vector<FoundFont> fonts_;
};

// The glyph names of a font's codes as the library derived them when it
// loaded the font, with the buffers that hold names read from the program.
struct RebuiltNames {
  GlyphNameList names{};
  char buffers[kSimpleFontCodes][kGlyphNameBytes] = {};
};

void LoadEncodingNames(fz_context* ctx, pdf_obj* font, bool defaults_to_standard,
                       RebuiltNames& out) {
  pdf_obj* encoding = Get(ctx, font, PDF_NAME(Encoding));
  fz_try(ctx) {
    if (pdf_is_name(ctx, encoding)) {
      pdf_load_encoding(out.names.data(), pdf_to_name(ctx, encoding));
    } else if (pdf_is_dict(ctx, encoding)) {
      pdf_obj* base = pdf_dict_get(ctx, encoding, PDF_NAME(BaseEncoding));
      if (pdf_is_name(ctx, base)) {
        pdf_load_encoding(out.names.data(), pdf_to_name(ctx, base));
      } else if (defaults_to_standard) {
        pdf_load_encoding(out.names.data(), "StandardEncoding");
      }
      pdf_obj* differences = pdf_dict_get(ctx, encoding, PDF_NAME(Differences));
      const int n = pdf_is_array(ctx, differences) ? pdf_array_len(ctx, differences) : 0;
      int code = 0;
      for (int i = 0; i < n; ++i) {
        pdf_obj* item = pdf_array_get(ctx, differences, i);
        if (pdf_is_int(ctx, item)) code = pdf_to_int(ctx, item);
        if (pdf_is_name(ctx, item) && code >= 0 && code < kSimpleFontCodes) {
          out.names[code++] = pdf_to_name(ctx, item);
        }
      }
    } else if (encoding == nullptr && defaults_to_standard) {
      pdf_load_encoding(out.names.data(), "StandardEncoding");
    }
  }
  fz_catch(ctx) { out.names.fill(nullptr); }
}

// Codes the encoding leaves unnamed but the font program maps to a glyph
// take the glyph's own name, or the Windows name of the code when the
// program has no names.
void NameBuiltinGlyphs(fz_context* ctx, const pdf_font_desc& desc, RebuiltNames& out) {
  if (desc.cid_to_gid == nullptr || desc.cid_to_gid_len < kSimpleFontCodes) return;
  auto face = static_cast<FT_Face>(fz_font_ft_face(ctx, desc.font));
  if (face == nullptr) return;
  fz_lock(ctx, FZ_LOCK_FREETYPE);
  for (int code = 0; code < kSimpleFontCodes; ++code) {
    const unsigned short gid = desc.cid_to_gid[code];
    if (gid == 0 || out.names[code] != nullptr) continue;
    if (FT_HAS_GLYPH_NAMES(face)) {
      if (FT_Get_Glyph_Name(face, gid, out.buffers[code], kGlyphNameBytes) == 0 &&
          out.buffers[code][0] != '\0') {
        out.names[code] = out.buffers[code];
      }
    } else {
      out.names[code] = fz_glyph_name_from_win_ansi[code];
    }
  }
  fz_unlock(ctx, FZ_LOCK_FREETYPE);
}

// What the library itself wrote for a name.
uint16_t LibraryValue(const char* name) {
  return static_cast<uint16_t>(name != nullptr ? fz_unicode_from_glyph_name(name)
                                               : FZ_REPLACEMENT_CHARACTER);
}

// Zapf Dingbats names its glyphs "a1" to "a191", which the glyph list does
// not know and the numeric rules would read as numbered names ("a73" as
// "s"). With the font's own encoding, each code shows the glyph the font's
// published table gives it.
void TakeDingbatsEncoding(fz_context* ctx, pdf_obj* font, GlyphNameCodes& table) {
  if (Get(ctx, font, PDF_NAME(Encoding)) != nullptr) return;
  const std::string_view bytes = pdf_to_name(ctx, Get(ctx, font, PDF_NAME(BaseFont)));
  const std::u16string name(bytes.begin(), bytes.end());
  if (fonts::SymbolFontOfName(name) != fonts::SymbolFont::kZapfDingbats) return;
  for (int code = 0; code < kSimpleFontCodes; ++code) {
    const char32_t shown =
        fonts::SymbolFontCharacter(fonts::SymbolFont::kZapfDingbats, static_cast<uint8_t>(code));
    if (shown != 0 && shown <= 0xFFFF) table.codes[code] = static_cast<uint16_t>(shown);
  }
}

pdf_font_desc* LoadFont(fz_context* ctx, pdf_document* doc, const FoundFont& found) {
  pdf_font_desc* desc = nullptr;
  fz_var(desc);
  fz_try(ctx) { desc = pdf_load_font(ctx, doc, found.resources, found.font); }
  fz_catch(ctx) { desc = nullptr; }
  return desc;
}

// Rewrites the table of one simple font; true when a code was decoded from
// a numbered name.
bool RewriteTable(fz_context* ctx, pdf_obj* font, pdf_font_desc& desc, GlyphNameFlags& flags) {
  if (desc.font == nullptr || desc.cid_to_ucs == nullptr ||
      desc.cid_to_ucs_len != static_cast<size_t>(kSimpleFontCodes)) {
    return false;
  }
  pdf_obj* subtype = Get(ctx, font, PDF_NAME(Subtype));
  if (NameIs(ctx, subtype, PDF_NAME(Type0))) return false;
  const bool type3 = NameIs(ctx, subtype, PDF_NAME(Type3));

  auto rebuilt = std::make_unique<RebuiltNames>();
  bool symbolic = (desc.flags & kSymbolicFlag) != 0 && (desc.flags & kNonSymbolicFlag) == 0;
  LoadEncodingNames(ctx, font, !type3 && !desc.is_embedded && !symbolic, *rebuilt);
  if (!type3) NameBuiltinGlyphs(ctx, desc, *rebuilt);

  GlyphNameCodes table = DecodeGlyphNames(rebuilt->names, flags);
  TakeDingbatsEncoding(ctx, font, table);
  for (int code = 0; code < kSimpleFontCodes; ++code) {
    const uint16_t ours = table.codes[code] != 0 ? table.codes[code] : kBlank;
    const uint16_t current = desc.cid_to_ucs[code];
    // A code whose entry is neither the library's value for our name nor our
    // own (from an earlier page) was named differently by the library: it
    // keeps the library's entry rather than a guess.
    if (current == LibraryValue(rebuilt->names[code]) || current == ours) {
      desc.cid_to_ucs[code] = ours;
    }
  }
  return table.decoded;
}

}  // namespace

PageGlyphNames::~PageGlyphNames() { Release(); }

void PageGlyphNames::Release() {
  for (pdf_font_desc* desc : held_) pdf_drop_font(ctx_, desc);
  held_.clear();
}

void PageGlyphNames::Decode(fz_context* ctx, pdf_document* doc, fz_page* page,
                            GlyphNameFlags& flags,
                            std::unordered_set<const fz_font*>& decoded_fonts) {
  Release();
  decoded_fonts.clear();
  ctx_ = ctx;
  if (ctx == nullptr || doc == nullptr || page == nullptr) return;

  pdf_page* pdf = nullptr;
  pdf_obj* page_resources = nullptr;
  pdf_obj* annots = nullptr;
  fz_try(ctx) {
    pdf = pdf_page_from_fz_page(ctx, page);
    if (pdf != nullptr) {
      page_resources = pdf_page_resources(ctx, pdf);
      annots = pdf_dict_get(ctx, pdf->obj, PDF_NAME(Annots));
    }
  }
  fz_catch(ctx) { pdf = nullptr; }
  if (pdf == nullptr) return;

  try {
    KeptObjects kept(ctx);
    FontWalk walk(ctx, kept);
    walk.AddResources(page_resources, 0);
    const int annot_count = IsArray(ctx, annots) ? Length(ctx, annots) : 0;
    for (int i = 0; i < annot_count; ++i) {
      pdf_obj* appearance = Get(ctx, Value(ctx, annots, i), PDF_NAME(AP));
      walk.AddAppearance(Get(ctx, appearance, PDF_NAME(N)));
    }
    walk.Run();

    held_.reserve(walk.fonts().size());
    for (const FoundFont& found : walk.fonts()) {
      pdf_font_desc* desc = LoadFont(ctx, doc, found);
      if (desc == nullptr) continue;
      held_.push_back(desc);  // capacity reserved: cannot throw
      if (RewriteTable(ctx, found.font, *desc, flags)) decoded_fonts.insert(desc->font);
    }
  } catch (const std::bad_alloc&) {
    // Out of memory: the fonts not reached keep the library's own tables.
  }
}

}  // namespace rezirezu::pdf
