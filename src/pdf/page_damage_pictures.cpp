#include "pdf/page_damage_pictures.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "pdf/page_damage_colours.h"
#include "pdf/page_damage_content.h"
#include "pdf/watched_image.h"

namespace rezirezu::pdf::damage {

namespace {

// The subtype a picture left out is given in the document in memory: the
// library ignores an XObject of a subtype it does not know wherever it is
// drawn, and the check knows it for a picture lost on every page that
// draws it, whatever resources those pages share.
constexpr const char* kLeftOutPicture = "RezirezuLeftOutImage";

bool IsLeftOutPicture(fz_context* ctx, pdf_obj* subtype) {
  return pdf_is_name(ctx, subtype) && std::strcmp(pdf_to_name(ctx, subtype), kLeftOutPicture) == 0;
}

// Leaves the picture `picture` out of every drawing of the document.
void LeaveOut(fz_context* ctx, pdf_obj* picture) {
  if (!pdf_is_dict(ctx, picture)) return;
  fz_try(ctx) { pdf_dict_put_name(ctx, picture, PDF_NAME(Subtype), kLeftOutPicture); }
  fz_catch(ctx) {}
}

// Ends the reading of one picture begun with the losses `before` and the
// charge `charged` put aside: whatever the picture lost is its own loss,
// charged to the page as a picture. Whether it lost anything.
bool EndPictureRead(PageRead& read, const LostObjects& before, Loss charged) {
  Charge(read);
  read.charged = charged;
  const bool lost = read.lost.pictures || read.lost.content;
  read.lost.content = before.content;
  read.lost.pictures = before.pictures || lost;
  read.lost.glyphs = before.glyphs || read.lost.glyphs;
  return lost;
}

// Whether every index the picture `image` uses lies within the first
// `table.whole` colours of its table, as the library reads the indexes
// (through the picture's /Decode, the highest declared index at most).
// Rows that do not decode are left to the drawing (pdf/watched_image.h);
// beyond the page's budget the rest is taken as sound. False when the
// indexes cannot be read here (a kind the library decodes whole).
bool IndexesWithin(PageRead& read, fz_image* image, const ColourTable& table) {
  fz_context* ctx = read.ctx;
  fz_compressed_buffer* data = fz_compressed_image_buffer(ctx, image);
  const int bpc = image->bpc;
  if (data == nullptr || data->buffer == nullptr || image->w <= 0 || image->h <= 0 ||
      (bpc != 1 && bpc != 2 && bpc != 4 && bpc != 8)) {
    return false;
  }
  // Each sample value, to the index it paints.
  const int max_value = (1 << bpc) - 1;
  std::array<int, 256> index_of{};
  const int add = static_cast<int>(image->decode[0] * 256);
  const int mul = (static_cast<int>(image->decode[1] * 256) - add) / max_value;
  for (int value = 0; value <= max_value; ++value) {
    const int decoded = std::clamp((add + (((value << 8) * mul) >> 8)) >> 8, 0, 255);
    index_of[value] = std::min(decoded, table.highest);
  }
  const std::size_t row_bytes = (static_cast<std::size_t>(image->w) * bpc + 7) / 8;
  std::array<bool, 256> seen{};
  fz_stream* stream = nullptr;
  std::vector<unsigned char> row;
  fz_var(stream);
  bool readable = true;
  fz_var(readable);
  fz_try(ctx) {
    row.resize(row_bytes);
    int l2factor = 0;
    stream = fz_open_image_decomp_stream_from_buffer(ctx, data, &l2factor);
    for (int y = 0; y < image->h && read.bytes < kMaxCheckedContentBytes; ++y) {
      const std::size_t got = fz_read(ctx, stream, row.data(), row_bytes);
      if (got < row_bytes) break;
      read.bytes += got;
      if (bpc == 8) {
        for (const unsigned char value : row) seen[value] = true;
      } else {
        const int per_byte = 8 / bpc;
        for (int x = 0; x < image->w; ++x) {
          const int shift = 8 - bpc * (x % per_byte + 1);
          seen[(row[x / per_byte] >> shift) & max_value] = true;
        }
      }
    }
  }
  fz_always(ctx) { fz_drop_stream(ctx, stream); }
  fz_catch(ctx) {
    if (fz_caught(ctx) != FZ_ERROR_MEMORY) readable = false;
  }
  // The decoding's own messages (data ended early) are the drawing's.
  read.messages->TakeEndedEarly();
  if (!readable) return false;
  for (int value = 0; value <= max_value; ++value) {
    if (seen[value] && index_of[value] >= table.whole) return false;
  }
  return true;
}

// Whether the picture `picture` can be loaded and its colours read. The
// library keeps what it loads, so the page's drawing loads it no second
// time; the library decodes JPX pictures as it loads them.
bool ReadPicture(PageRead& read, pdf_obj* picture, pdf_obj* resources, int depth) {
  fz_context* ctx = read.ctx;
  Charge(read);
  const LostObjects before = std::exchange(read.lost, LostObjects{});
  const Loss charged = std::exchange(read.charged, Loss::kPicture);
  ReadOnce(read, picture, [&] {
    if (!pdf_is_stream(ctx, picture) || pdf_dict_get_int(ctx, picture, PDF_NAME(Width)) <= 0 ||
        pdf_dict_get_int(ctx, picture, PDF_NAME(Height)) <= 0) {
      read.failed = true;
      return;
    }
    pdf_obj* space = nullptr;
    if (!pdf_dict_get_bool(ctx, picture, PDF_NAME(ImageMask))) {
      space = pdf_dict_get(ctx, picture, PDF_NAME(ColorSpace));
      ReadColorSpace(read, space, resources, depth + 1);
    }
    fz_image* image = nullptr;
    fz_var(image);
    fz_try(ctx) { image = pdf_load_image(ctx, read.doc, picture); }
    fz_catch(ctx) {
      if (fz_caught(ctx) != FZ_ERROR_MEMORY) read.failed = true;
    }
    // A table shorter than declared paints black only the indexes past
    // its end: the picture is lost only where it uses one.
    if (image != nullptr && space != nullptr) {
      const ColourTable table = TableOf(read, space, resources);
      if (!WholeTable(table) && !IndexesWithin(read, image, table)) read.failed = true;
    }
    fz_drop_image(ctx, image);
  });
  const bool lost = EndPictureRead(read, before, charged);
  return !lost;
}

// One colour space the inline pictures of a content use.
struct InlineSpace {
  pdf_obj* space = nullptr;  // borrowed
  ColourTable table;  // a table shorter than declared, of which the pictures' indexes tell
  bool indexes_past = false;  // a picture uses an index past its end
};

// Reads the colour space `space` an inline picture uses, as a picture's
// own, and its table. Whether it loses every picture in it: inline data
// are not read here, so a short table loses them only as FindIndexesPast
// finds.
bool ReadInlineSpace(PageRead& read, pdf_obj* space, pdf_obj* resources, int depth,
                     ColourTable& table) {
  Charge(read);
  const LostObjects before = std::exchange(read.lost, LostObjects{});
  const Loss charged = std::exchange(read.charged, Loss::kPicture);
  ReadColorSpace(read, space, resources, depth);
  table = TableOf(read, space, resources);
  if (table.broken) read.failed = true;
  return EndPictureRead(read, before, charged);
}

// Notes in `spaces` each space of a short table that an inline picture of
// `streams` uses an index past the end of, loading each picture in one as
// the interpreter will. A picture the library cannot load it does not
// draw either.
void FindIndexesPast(PageRead& read, pdf_obj* streams, pdf_obj* resources,
                     std::map<std::string, InlineSpace>& spaces) {
  fz_context* ctx = read.ctx;
  pdf_obj* named = pdf_dict_get(ctx, resources, PDF_NAME(ColorSpace));
  // Short tables whose pictures may yet use an index past their end.
  int undecided = 0;
  for (const auto& [key, inline_space] : spaces) {
    if (!WholeTable(inline_space.table)) ++undecided;
  }
  ForEachInlinePicture(read, streams, [&](pdf_obj* dictionary, fz_stream* data) {
    if (pdf_to_bool(ctx, pdf_dict_geta(ctx, dictionary, PDF_NAME(ImageMask), PDF_NAME(IM)))) {
      return true;
    }
    pdf_obj* space = pdf_dict_geta(ctx, dictionary, PDF_NAME(ColorSpace), PDF_NAME(CS));
    // As the library looks a name up for an inline picture.
    if (pdf_obj* resource = pdf_dict_get(ctx, named, space); pdf_is_name(ctx, space) && resource) {
      space = resource;
    }
    InlineSpace* found = nullptr;
    try {
      if (const auto it = spaces.find(SpaceKey(ctx, space)); it != spaces.end()) {
        found = &it->second;
      }
    } catch (...) {
    }
    if (found == nullptr || WholeTable(found->table) || found->indexes_past) return true;
    fz_image* image = nullptr;
    fz_var(image);
    fz_try(ctx) { image = pdf_load_inline_image(ctx, read.doc, resources, dictionary, data); }
    fz_catch(ctx) {}
    if (image != nullptr && !IndexesWithin(read, image, found->table)) {
      found->indexes_past = true;
      --undecided;
    }
    fz_drop_image(ctx, image);
    return undecided > 0;
  });
}

// Leaves every picture in the colour space `space` out of the document's
// drawings from now on. A later page that draws one is named by what its
// drawing shows: a picture none of whose rows decoded.
void LeaveOutPicturesIn(PageRead& read, pdf_obj* space) {
  fz_context* ctx = read.ctx;
  if (read.memo->pictures == nullptr) return;
  // The library keeps the space it loads by its object (a space written
  // out in an inline dictionary by what it holds), so each inline
  // picture's loading finds this one while it is kept.
  fz_colorspace* loaded = nullptr;
  fz_var(loaded);
  fz_try(ctx) {
    loaded = pdf_load_colorspace(ctx, space);
    read.memo->pictures->LeaveOutPicturesIn(loaded);
  }
  fz_always(ctx) { fz_drop_colorspace(ctx, loaded); }
  fz_catch(ctx) {}
}

}  // namespace

void ReadDrawnPicture(PageRead& read, pdf_obj* picture, pdf_obj* subtype, pdf_obj* resources,
                      int depth) {
  fz_context* ctx = read.ctx;
  if (IsLeftOutPicture(ctx, subtype)) {
    // Left out on an earlier page, or by another name.
    Charge(read);
    read.lost.pictures = true;
  } else if (pdf_name_eq(ctx, subtype, PDF_NAME(Image)) &&
             !ReadPicture(read, picture, resources, depth)) {
    LeaveOut(ctx, picture);
  }
  // Pictures' data are decoded where an output draws them
  // (pdf/watched_image.h).
}

void ReadInlineSpaces(PageRead& read, pdf_obj* streams, pdf_obj* resources, int depth,
                      const ContentUses& uses) {
  fz_context* ctx = read.ctx;
  std::map<std::string, InlineSpace> spaces;
  pdf_obj* named = pdf_dict_get(ctx, resources, PDF_NAME(ColorSpace));
  for (const auto& [kind, name] : uses.names) {
    if (kind != ResourceKind::kInlineColorSpace) continue;
    pdf_obj* space = pdf_dict_gets(ctx, named, name.c_str());
    if (space != nullptr) spaces.emplace(SpaceKey(ctx, space), InlineSpace{space});
  }
  for (const auto& [key, space] : uses.inline_spaces.spaces()) {
    spaces.emplace(key, InlineSpace{space});
  }
  bool short_tables = false;
  for (auto& [key, inline_space] : spaces) {
    if (read.bytes >= kMaxCheckedContentBytes) return;
    ColourTable table;
    if (ReadInlineSpace(read, inline_space.space, resources, depth, table)) {
      LeaveOutPicturesIn(read, inline_space.space);
    } else if (!WholeTable(table)) {
      inline_space.table = table;
      short_tables = true;
    }
  }
  if (!short_tables) return;
  FindIndexesPast(read, streams, resources, spaces);
  for (auto& [key, inline_space] : spaces) {
    if (!inline_space.indexes_past) continue;
    Charge(read);
    read.lost.pictures = true;
    LeaveOutPicturesIn(read, inline_space.space);
  }
}

}  // namespace rezirezu::pdf::damage
