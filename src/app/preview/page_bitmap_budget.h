#pragma once
// The memory all page view caches together may keep in page bitmaps. At a
// high zoom one page is hundreds of megabytes, so bitmaps are not kept for
// an entry's whole life: when the budget is exceeded the bitmaps used least
// recently go first, and a page that comes back into view is drawn again.
// The pages of the picture being composed are never dropped.
//
// User-interface thread only, like the caches.
#include <cstddef>
#include <cstdint>
#include <list>

namespace rezirezu::app {

inline constexpr std::size_t kDefaultBitmapBudgetBytes = std::size_t{256} << 20;

class PageBitmapBudget {
 public:
  // What keeps bitmaps: told to drop one when it has to go.
  class Holder {
   public:
    virtual void DropBitmap(int32_t page) = 0;

   protected:
    ~Holder() = default;
  };

  explicit PageBitmapBudget(std::size_t bytes = kDefaultBitmapBudgetBytes) : budget_(bytes) {}
  PageBitmapBudget(const PageBitmapBudget&) = delete;
  PageBitmapBudget& operator=(const PageBitmapBudget&) = delete;
  // The budget every document shares.
  static PageBitmapBudget& Shared();

  // A bitmap was made (or replaced) for a page: it is the most recent.
  void Add(Holder* holder, int32_t page, std::size_t bytes);
  // A bitmap was used: it becomes the most recent.
  void Touch(Holder* holder, int32_t page);
  // The holder dropped a bitmap, or all of its bitmaps, itself.
  void Remove(Holder* holder, int32_t page);
  void RemoveAll(Holder* holder);
  // Drops the least recently used bitmaps until the budget holds, sparing
  // `keep`'s pages first..last.
  void Trim(const Holder* keep, int32_t first, int32_t last);

  std::size_t HeldBytes() const { return held_; }
  std::size_t Budget() const { return budget_; }

 private:
  struct Entry {
    Holder* holder;
    int32_t page;
    std::size_t bytes;
  };
  std::list<Entry>::iterator Find(Holder* holder, int32_t page);

  std::size_t budget_;
  std::size_t held_ = 0;
  std::list<Entry> entries_;  // least recently used first
};

}  // namespace rezirezu::app
