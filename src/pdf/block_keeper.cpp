#include "pdf/block_keeper.h"

#include <malloc.h>

#include <cstdlib>

namespace rezirezu::pdf {

namespace {

// A kept buffer serves a request of at least half its size: a larger one
// would hold memory the request does not use for as long as it lives.
bool Fits(std::size_t capacity, std::size_t size) { return size <= capacity && capacity / 2 <= size; }

}  // namespace

BlockKeeper::~BlockKeeper() {
  for (std::size_t i = 0; i < count_; ++i) std::free(kept_[i].block);
}


void* BlockKeeper::Allocate(std::size_t size) {
  if (size < kSmallestKept) return std::malloc(size);
  {
    const std::lock_guard lock(mutex_);
    std::size_t best = count_;
    for (std::size_t i = 0; i < count_; ++i) {
      if (!Fits(kept_[i].capacity, size)) continue;
      if (best == count_ || kept_[i].capacity < kept_[best].capacity) best = i;
    }
    if (best != count_) {
      void* block = kept_[best].block;
      bytes_ -= kept_[best].capacity;
      kept_[best] = kept_[--count_];
      return block;
    }
  }
  return std::malloc(size);
}

void* BlockKeeper::Reallocate(void* block, std::size_t size) {
  // A growing buffer (data read whole) ends at a size of its own; glibc
  // moves a large one by remapping, which copies nothing.
  return std::realloc(block, size);
}

void BlockKeeper::Free(void* block) {
  if (block == nullptr) return;
  const std::size_t capacity = malloc_usable_size(block);
  if (capacity >= kSmallestKept && capacity <= kMaxKeptBytes) {
    const std::lock_guard lock(mutex_);
    if (count_ < kMaxKeptBlocks && bytes_ + capacity <= kMaxKeptBytes) {
      kept_[count_++] = {block, capacity};
      bytes_ += capacity;
      return;
    }
  }
  std::free(block);
}

std::size_t BlockKeeper::KeptBytes() const {
  const std::lock_guard lock(mutex_);
  return bytes_;
}

}  // namespace rezirezu::pdf
