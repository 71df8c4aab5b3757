#include "pdf/library_context.h"

#include <mupdf/fitz.h>

#include <array>
#include <mutex>

namespace rezirezu::pdf {

namespace {

// Makes MuPDF fill the tables it would otherwise fill, unlocked, the first
// time any context unpacks a 1-bit image or sets an AES key.
void FillSharedTables(fz_context* ctx) {
  fz_aes aes;
  const std::array<unsigned char, 16> key{};
  fz_aes_setkey_enc(&aes, key.data(), 128);

  static const unsigned char kOneByte = 0;
  fz_stream* bytes = nullptr;
  fz_stream* bits = nullptr;
  fz_var(bytes);
  fz_var(bits);
  fz_try(ctx) {
    bytes = fz_open_memory(ctx, &kOneByte, 1);
    bits = fz_unpack_stream(ctx, bytes, /*depth=*/1, /*w=*/8, /*h=*/1, /*n=*/1,
                            /*indexed=*/0, /*pad=*/0, /*skip=*/0);
  }
  fz_always(ctx) {
    fz_drop_stream(ctx, bits);
    fz_drop_stream(ctx, bytes);
  }
  fz_catch(ctx) {
    // Memory ran out: the tables are filled on first use instead.
  }
}

}  // namespace

fz_context* NewLibraryContext(std::size_t store_bytes) {
  fz_context* ctx = fz_new_context(nullptr, nullptr, store_bytes);
  if (ctx == nullptr) return nullptr;
  static std::once_flag tables_filled;
  std::call_once(tables_filled, FillSharedTables, ctx);
  return ctx;
}

}  // namespace rezirezu::pdf
