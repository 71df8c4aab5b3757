// The large buffers of a context, kept from page to page: a like request
// gets a kept buffer back; small buffers, buffers past the bounds and kept
// buffers that fit no request are given back to the system.
#include <gtest/gtest.h>
#include <mupdf/fitz.h>

#include <cstring>

#include "pdf/block_keeper.h"
#include "pdf/library_context.h"

namespace rezirezu::pdf {
namespace {

constexpr std::size_t kMiB = std::size_t{1} << 20;

TEST(BlockKeeper, ALikeRequestGetsTheKeptBufferBack) {
  BlockKeeper keeper;
  void* page_one = keeper.Allocate(26 * kMiB);
  ASSERT_NE(page_one, nullptr);
  keeper.Free(page_one);
  EXPECT_GE(keeper.KeptBytes(), 26 * kMiB);
  // The next page's picture of the same size, or a little smaller.
  void* page_two = keeper.Allocate(25 * kMiB);
  EXPECT_EQ(page_two, page_one);
  EXPECT_EQ(keeper.KeptBytes(), 0u);
  keeper.Free(page_two);
}

TEST(BlockKeeper, KeepsNothingPastItsBounds) {
  struct Case {
    const char* what;
    std::size_t freed;
    std::size_t then_asked;
    bool handed_back;
  };
  const Case cases[] = {
      {"a small buffer passes straight through", 4096, 0, false},
      {"a buffer larger than all that may be kept", BlockKeeper::kMaxKeptBytes + kMiB, 0, false},
      {"a kept buffer more than twice the request", 8 * kMiB, 2 * kMiB, false},
      {"a kept buffer smaller than the request", 2 * kMiB, 3 * kMiB, false},
      {"a kept buffer a little larger than the request", 3 * kMiB, 2 * kMiB, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BlockKeeper keeper;
    void* block = keeper.Allocate(c.freed);
    ASSERT_NE(block, nullptr);
    std::memset(block, 1, 64);
    keeper.Free(block);
    if (c.then_asked == 0) {
      EXPECT_EQ(keeper.KeptBytes(), 0u);
      continue;
    }
    void* asked = keeper.Allocate(c.then_asked);
    EXPECT_EQ(asked == block, c.handed_back);
    EXPECT_EQ(keeper.KeptBytes() == 0, c.handed_back);
    keeper.Free(asked);
  }
  BlockKeeper keeper;
  void* blocks[BlockKeeper::kMaxKeptBlocks + 1];
  for (void*& block : blocks) block = keeper.Allocate(2 * kMiB);
  for (void* block : blocks) keeper.Free(block);
  EXPECT_LE(keeper.KeptBytes(), BlockKeeper::kMaxKeptBlocks * 3 * kMiB);
}

TEST(BlockKeeper, AContextDrawsThroughItsKeeperAndDropsIt) {
  fz_context* ctx = NewLibraryContext(FZ_STORE_DEFAULT);
  ASSERT_NE(ctx, nullptr);
  fz_pixmap* pixmap = nullptr;
  fz_try(ctx) {
    pixmap = fz_new_pixmap(ctx, fz_device_rgb(ctx), 1000, 1000, nullptr, 0);
    fz_clear_pixmap_with_value(ctx, pixmap, 255);
  }
  fz_catch(ctx) { pixmap = nullptr; }
  ASSERT_NE(pixmap, nullptr);
  fz_drop_pixmap(ctx, pixmap);
  EXPECT_GE(static_cast<BlockKeeper*>(ctx->alloc.user)->KeptBytes(), 3000000u);
  DropLibraryContext(ctx);  // the sanitizer run sees a leak or a double free here
}

}  // namespace
}  // namespace rezirezu::pdf
