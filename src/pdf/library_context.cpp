#include "pdf/library_context.h"

#include <mupdf/fitz.h>

#include <array>
#include <mutex>
#include <new>

#include "pdf/block_keeper.h"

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

void* KeeperAllocate(void* user, std::size_t size) {
  return static_cast<BlockKeeper*>(user)->Allocate(size);
}

void* KeeperReallocate(void* user, void* block, std::size_t size) {
  return static_cast<BlockKeeper*>(user)->Reallocate(block, size);
}

void KeeperFree(void* user, void* block) { static_cast<BlockKeeper*>(user)->Free(block); }

}  // namespace

fz_context* NewLibraryContext(std::size_t store_bytes) {
  auto* keeper = new (std::nothrow) BlockKeeper();
  if (keeper == nullptr) return nullptr;
  const fz_alloc_context allocator{keeper, KeeperAllocate, KeeperReallocate, KeeperFree};
  fz_context* ctx = fz_new_context(&allocator, nullptr, store_bytes);
  if (ctx == nullptr) {
    delete keeper;
    return nullptr;
  }
  static std::once_flag tables_filled;
  std::call_once(tables_filled, FillSharedTables, ctx);
  return ctx;
}

void DropLibraryContext(fz_context* ctx) {
  if (ctx == nullptr) return;
  // The context frees itself through the keeper: the keeper goes after it.
  auto* keeper = static_cast<BlockKeeper*>(ctx->alloc.user);
  fz_drop_context(ctx);
  delete keeper;
}

}  // namespace rezirezu::pdf
