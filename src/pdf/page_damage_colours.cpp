#include "pdf/page_damage_colours.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

#include "pdf/page_damage_content.h"

namespace rezirezu::pdf::damage {

namespace {

// Reads the Indexed table `table` of `colours` colours of `components`
// bytes each. A stream that gives all the bytes the colours need is whole,
// whatever the library says of what follows them (a zlib stream without
// its checksum).
ColourTable ReadTable(PageRead& read, pdf_obj* table, int highest, int components) {
  fz_context* ctx = read.ctx;
  ColourTable found;
  found.indexed = true;
  found.highest = highest;
  const int64_t wanted = (int64_t{highest} + 1) * components;
  if (pdf_is_string(ctx, table)) {
    found.whole = static_cast<int64_t>(pdf_to_str_len(ctx, table)) / components;
    return found;
  }
  if (!pdf_is_stream(ctx, table)) {
    found.broken = true;
    return found;
  }
  fz_stream* stream = nullptr;
  int64_t got = 0;
  bool failed = false;
  fz_var(stream);
  fz_var(got);
  fz_var(failed);
  read.messages->TakeEndedEarly();
  fz_try(ctx) {
    stream = pdf_open_stream(ctx, table);
    unsigned char buffer[4096];
    while (got < wanted) {
      const std::size_t want =
          static_cast<std::size_t>(std::min<int64_t>(wanted - got, sizeof buffer));
      const std::size_t n = fz_read(ctx, stream, buffer, want);
      if (n == 0) break;
      got += static_cast<int64_t>(n);
    }
    failed = stream->error != 0;
  }
  fz_always(ctx) { fz_drop_stream(ctx, stream); }
  fz_catch(ctx) {
    if (fz_caught(ctx) != FZ_ERROR_MEMORY) failed = true;
  }
  failed = read.messages->TakeEndedEarly() || failed;
  found.whole = got / components;
  found.broken = got < wanted && failed;
  return found;
}


// How many components the colour space `space` has; 0 when it cannot be
// told.
int ComponentCount(fz_context* ctx, pdf_obj* space, pdf_obj* resources, int depth) {
  if (depth > kMaxNesting) return 0;
  if (pdf_is_name(ctx, space)) {
    const std::string name = pdf_to_name(ctx, space);
    if (name == "DeviceGray" || name == "G" || name == "CalGray") return 1;
    if (name == "DeviceRGB" || name == "RGB" || name == "CalRGB" || name == "Lab") return 3;
    if (name == "DeviceCMYK" || name == "CMYK") return 4;
    pdf_obj* named = pdf_dict_gets(ctx, pdf_dict_get(ctx, resources, PDF_NAME(ColorSpace)),
                                   name.c_str());
    return named != nullptr ? ComponentCount(ctx, named, resources, depth + 1) : 0;
  }
  if (!pdf_is_array(ctx, space)) return 0;
  pdf_obj* family = pdf_array_get(ctx, space, 0);
  if (pdf_name_eq(ctx, family, PDF_NAME(ICCBased))) {
    return pdf_dict_get_int(ctx, pdf_array_get(ctx, space, 1), PDF_NAME(N));
  }
  if (pdf_name_eq(ctx, family, PDF_NAME(Separation)) ||
      pdf_name_eq(ctx, family, PDF_NAME(Indexed)) || pdf_name_eq(ctx, family, PDF_NAME(I))) {
    return 1;
  }
  if (pdf_name_eq(ctx, family, PDF_NAME(DeviceN))) {
    return pdf_array_len(ctx, pdf_array_get(ctx, space, 1));
  }
  return ComponentCount(ctx, family, resources, depth + 1);
}

// Makes the colour space `space` (Separation or DeviceN, of `inputs`
// components) paint black whatever its tints, so that what it colours
// stays readable: the library would drop the colour space and paint the
// tints as grey levels, white for a full tint. Only the document in memory
// changes.
void PaintTintsBlack(PageRead& read, pdf_obj* space, int inputs) {
  fz_context* ctx = read.ctx;
  std::string program = "{";
  for (int i = 0; i < inputs; ++i) program += " pop";
  program += " 0 }";
  fz_buffer* code = nullptr;
  pdf_obj* dict = nullptr;
  pdf_obj* function = nullptr;
  fz_var(code);
  fz_var(dict);
  fz_var(function);
  fz_try(ctx) {
    code = fz_new_buffer_from_copied_data(
        ctx, reinterpret_cast<const unsigned char*>(program.data()), program.size());
    dict = pdf_new_dict(ctx, read.doc, 3);
    pdf_dict_put_int(ctx, dict, PDF_NAME(FunctionType), 4);
    pdf_obj* domain = pdf_dict_put_array(ctx, dict, PDF_NAME(Domain), 2 * inputs);
    for (int i = 0; i < inputs; ++i) {
      pdf_array_push_real(ctx, domain, 0);
      pdf_array_push_real(ctx, domain, 1);
    }
    pdf_obj* range = pdf_dict_put_array(ctx, dict, PDF_NAME(Range), 2);
    pdf_array_push_real(ctx, range, 0);
    pdf_array_push_real(ctx, range, 1);
    function = pdf_add_stream(ctx, read.doc, code, dict, 0);
    pdf_array_put(ctx, space, 2, PDF_NAME(DeviceGray));
    pdf_array_put(ctx, space, 3, function);
  }
  fz_always(ctx) {
    pdf_drop_obj(ctx, function);
    pdf_drop_obj(ctx, dict);
    fz_drop_buffer(ctx, code);
  }
  fz_catch(ctx) {
    // The colour stays as the library makes it; the page is named all the
    // same.
  }
}

}  // namespace

std::string SpaceKey(fz_context* ctx, pdf_obj* space) {
  if (pdf_is_indirect(ctx, space)) return std::to_string(pdf_to_num(ctx, space)) + " R";
  char fixed[256];
  char* text = nullptr;
  std::size_t length = 0;
  fz_var(text);
  fz_var(length);
  fz_try(ctx) { text = pdf_sprint_obj(ctx, fixed, sizeof fixed, &length, space, 1, 0); }
  fz_catch(ctx) { return {}; }
  std::string key;
  try {
    key.assign(text, length);
  } catch (...) {
    key.clear();
  }
  if (text != fixed) fz_free(ctx, text);
  return key;
}

bool IsDeviceColorSpace(std::string_view name) {
  return name == "DeviceGray" || name == "DeviceRGB" || name == "DeviceCMYK" || name == "Pattern" ||
         name == "G" || name == "RGB" || name == "CMYK";
}

ColourTable TableOf(PageRead& read, pdf_obj* space, pdf_obj* resources) {
  fz_context* ctx = read.ctx;
  if (pdf_is_name(ctx, space)) {
    space = pdf_dict_get(ctx, pdf_dict_get(ctx, resources, PDF_NAME(ColorSpace)), space);
  }
  if (!pdf_is_array(ctx, space)) return {};
  pdf_obj* family = pdf_array_get(ctx, space, 0);
  if (!pdf_name_eq(ctx, family, PDF_NAME(Indexed)) && !pdf_name_eq(ctx, family, PDF_NAME(I))) {
    return {};
  }
  const int highest = std::clamp(pdf_to_int(ctx, pdf_array_get(ctx, space, 2)), 0, 255);
  const int components = ComponentCount(ctx, pdf_array_get(ctx, space, 1), resources, 0);
  // A base whose colours cannot be counted says nothing of its table.
  if (components <= 0 || components > FZ_MAX_COLORS) return {};
  return ReadTable(read, pdf_array_get(ctx, space, 3), highest, components);
}

bool WholeTable(const ColourTable& table) {
  return !table.indexed || table.whole > table.highest;
}

void ReadFunction(PageRead& read, pdf_obj* function, int depth) {
  fz_context* ctx = read.ctx;
  if (depth > kMaxNesting) return;
  ReadOnce(read, function, [&] {
    if (pdf_is_array(ctx, function)) {
      const int count = pdf_array_len(ctx, function);
      for (int i = 0; i < count; ++i) {
        ReadFunction(read, pdf_array_get(ctx, function, i), depth + 1);
      }
      return;
    }
    if (pdf_is_stream(ctx, function)) {
      ReadStream(read, function, nullptr);
    } else if (!pdf_is_dict(ctx, function)) {
      if (!pdf_is_name(ctx, function)) read.failed = true;  // /Identity is a name
      return;
    }
    pdf_obj* parts = pdf_dict_get(ctx, function, PDF_NAME(Functions));
    if (parts != nullptr) ReadFunction(read, parts, depth + 1);
  });
}

void ReadColorSpace(PageRead& read, pdf_obj* space, pdf_obj* resources, int depth) {
  fz_context* ctx = read.ctx;
  if (depth > kMaxNesting) return;
  if (pdf_is_name(ctx, space)) {
    // A space named in the resources, as a picture names its own.
    const char* name = pdf_to_name(ctx, space);
    if (IsDeviceColorSpace(name) || std::strcmp(name, "Indexed") == 0) return;
    pdf_obj* named = pdf_dict_gets(ctx, pdf_dict_get(ctx, resources, PDF_NAME(ColorSpace)), name);
    if (named == nullptr || pdf_is_name(ctx, named)) return;
    ReadColorSpace(read, named, resources, depth + 1);
    return;
  }
  if (!pdf_is_array(ctx, space)) {
    if (space != nullptr) read.failed = true;
    return;
  }
  ReadOnce(read, space, [&] {
    pdf_obj* family = pdf_array_get(ctx, space, 0);
    const bool separation = pdf_name_eq(ctx, family, PDF_NAME(Separation));
    if (separation || pdf_name_eq(ctx, family, PDF_NAME(DeviceN))) {
      const bool failed_before = read.failed;
      read.failed = false;
      ReadColorSpace(read, pdf_array_get(ctx, space, 2), resources, depth + 1);
      ReadFunction(read, pdf_array_get(ctx, space, 3), depth + 1);
      const int inputs = separation ? 1 : pdf_array_len(ctx, pdf_array_get(ctx, space, 1));
      // What reading the function charged to the space's users.
      const bool function_failed = read.failed || read.lost.content || read.lost.pictures;
      if (function_failed && inputs >= 1 && inputs <= FZ_MAX_COLORS) {
        PaintTintsBlack(read, space, inputs);
      }
      read.failed = read.failed || failed_before;
    } else if (pdf_name_eq(ctx, family, PDF_NAME(Indexed)) ||
               pdf_name_eq(ctx, family, PDF_NAME(I))) {
      ReadColorSpace(read, pdf_array_get(ctx, space, 1), resources, depth + 1);
      // The library gives up a space whose table is neither; how much of
      // a table is there is judged where its colours are used (TableOf).
      pdf_obj* table = pdf_array_get(ctx, space, 3);
      if (!pdf_is_stream(ctx, table) && !pdf_is_string(ctx, table)) read.failed = true;
    } else if (pdf_name_eq(ctx, family, PDF_NAME(Pattern))) {
      ReadColorSpace(read, pdf_array_get(ctx, space, 1), resources, depth + 1);
    }
    // A profile that fails gives way to its alternate unseen: not read.
  });
}

void ReadShading(PageRead& read, pdf_obj* shading, pdf_obj* resources, int depth) {
  fz_context* ctx = read.ctx;
  if (depth > kMaxNesting) return;
  ReadOnce(read, shading, [&] {
    if (pdf_is_stream(ctx, shading)) {
      ReadStream(read, shading, nullptr);
    } else if (!pdf_is_dict(ctx, shading)) {
      read.failed = true;
      return;
    }
    pdf_obj* space = pdf_dict_get(ctx, shading, PDF_NAME(ColorSpace));
    ReadColorSpace(read, space, resources, depth + 1);
    if (!WholeTable(TableOf(read, space, resources))) read.failed = true;
    pdf_obj* function = pdf_dict_get(ctx, shading, PDF_NAME(Function));
    if (function != nullptr) ReadFunction(read, function, depth + 1);
  });
}

}  // namespace rezirezu::pdf::damage
