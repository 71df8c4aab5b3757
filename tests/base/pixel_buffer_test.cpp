/*
 * Checks PixelBuffer's reuse rules: Reserve returns the same block while the request fits in
 * capacity() and reallocates only for more. A move leaves the source empty, and a request that
 * cannot be met frees the buffer and returns null.
 */
#include "base/pixel_buffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <utility>

namespace rezirezu::base {
namespace {

TEST(PixelBuffer, GrowsOnlyWhenAskedForMoreAndKeepsItsMemoryOtherwise) {
  PixelBuffer buffer;
  // On an empty buffer, a zero-byte request gives null rather than a block.
  EXPECT_EQ(buffer.Reserve(0), nullptr);
  uint8_t* first = buffer.Reserve(3 * 1020 * 1320);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(first) % (2u << 20), 0u);  // huge-page aligned
  std::memset(first, 255, 3 * 1020 * 1320);  // every byte is writable
  EXPECT_EQ(buffer.Reserve(100), first);
  EXPECT_EQ(buffer.Reserve(buffer.capacity()), first);

  // capacity()+1 forces growth. Writing the last byte of the new capacity checks that the whole
  // reported size is usable.
  uint8_t* larger = buffer.Reserve(buffer.capacity() + 1);
  ASSERT_NE(larger, nullptr);
  EXPECT_GT(buffer.capacity(), size_t{3 * 1020 * 1320});
  larger[buffer.capacity() - 1] = 7;

  PixelBuffer taken = std::move(buffer);
  EXPECT_EQ(buffer.data(), nullptr);
  EXPECT_EQ(taken.data(), larger);
  taken.Release();
  EXPECT_EQ(taken.data(), nullptr);
  EXPECT_EQ(taken.capacity(), 0u);
}

TEST(PixelBuffer, AnImpossibleSizeIsRefusedAndLeavesTheBufferEmpty) {
  PixelBuffer buffer;
  ASSERT_NE(buffer.Reserve(4096), nullptr);
  // A request this size cannot be allocated: the earlier 4096-byte block is released as well, not
  // kept.
  EXPECT_EQ(buffer.Reserve(SIZE_MAX - 1), nullptr);
  EXPECT_EQ(buffer.data(), nullptr);
  EXPECT_EQ(buffer.capacity(), 0u);
}

}  // namespace
}  // namespace rezirezu::base
