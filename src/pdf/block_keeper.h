#pragma once
// Large buffers of one MuPDF context kept from page to page.
//
// A page of a scan or a photo decodes its pictures into buffers of many
// megabytes (the compressed data read whole, the decoded pixmap) and frees
// them when the page is done. glibc serves such buffers from fresh mappings
// and gives each back to the system at free, so every page faults all of
// their memory in again: a 2500 x 3500 colour scan costs some 6,000 page
// faults a page that the same buffer, kept, does not. The keeper holds a
// few freed large buffers and hands one back for the next request it fits,
// so a document of like pages reuses the same memory.
//
// Bounds: only buffers of kSmallestKept and more are kept, at most
// kMaxKeptBlocks of them and kMaxKeptBytes in all, and a kept buffer serves
// only a request of at least half its size. A page's decoded pictures stay
// in the library's store (a picture drawn on many pages is decoded once);
// what comes back here are the buffers a page draws with and frees (the
// scaled copy of a picture, a picture's compressed data read whole), which
// the next page of the same shape asks for again. Everything kept is given
// back when the keeper goes, that is when its document is closed.
//
// Thread safety: one keeper serves one context, which one thread uses at a
// time; the keeper locks anyway around its large buffers, which costs
// nothing against their size. Small requests pass straight to malloc.
#include <array>
#include <cstddef>
#include <mutex>

namespace rezirezu::pdf {

class BlockKeeper {
 public:
  static constexpr std::size_t kSmallestKept = std::size_t{1} << 20;
  static constexpr std::size_t kMaxKeptBlocks = 4;
  static constexpr std::size_t kMaxKeptBytes = std::size_t{128} << 20;

  BlockKeeper() = default;
  ~BlockKeeper();
  BlockKeeper(const BlockKeeper&) = delete;
  BlockKeeper& operator=(const BlockKeeper&) = delete;

  // As malloc, realloc and free.
  void* Allocate(std::size_t size);
  void* Reallocate(void* block, std::size_t size);
  void Free(void* block);

  // The bytes kept now (for tests and the bench).
  std::size_t KeptBytes() const;

 private:
  struct Kept {
    void* block;
    std::size_t capacity;
  };
  mutable std::mutex mutex_;
  std::array<Kept, kMaxKeptBlocks> kept_{};
  std::size_t count_ = 0;
  std::size_t bytes_ = 0;
};

}  // namespace rezirezu::pdf
