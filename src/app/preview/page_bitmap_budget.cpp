/*
 * Tracks page bitmaps across all holders in one list ordered by last use, with a running byte
 * total. Holders report each bitmap made, used or dropped. Trim then evicts from the front and
 * calls each evicted holder's DropBitmap. All the list work is linear in the number of entries.
 */
#include "preview/page_bitmap_budget.h"

namespace rezirezu::app {

PageBitmapBudget& PageBitmapBudget::Shared() {
  static PageBitmapBudget budget;
  return budget;
}

std::list<PageBitmapBudget::Entry>::iterator PageBitmapBudget::Find(Holder* holder,
                                                                    int32_t page) {
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (it->holder == holder && it->page == page) return it;
  }
  return entries_.end();
}

void PageBitmapBudget::Add(Holder* holder, int32_t page, std::size_t bytes) {
  // Removing first keeps held_ from counting a replaced bitmap twice and keeps each holder and
  // page pair in the list once.
  Remove(holder, page);
  entries_.push_back({holder, page, bytes});
  held_ += bytes;
}

void PageBitmapBudget::Touch(Holder* holder, int32_t page) {
  const auto it = Find(holder, page);
  // splice moves the node to the back without copying it, so the entry becomes the most recent.
  if (it != entries_.end()) entries_.splice(entries_.end(), entries_, it);
}

void PageBitmapBudget::Remove(Holder* holder, int32_t page) {
  const auto it = Find(holder, page);
  if (it == entries_.end()) return;
  held_ -= it->bytes;
  entries_.erase(it);
}

void PageBitmapBudget::RemoveAll(Holder* holder) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->holder == holder) {
      held_ -= it->bytes;
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

void PageBitmapBudget::Trim(const Holder* keep, int32_t first, int32_t last) {
  // Stops as soon as held_ is back within the budget. Spared pages stay where they are, so the
  // loop may end with the budget still exceeded.
  for (auto it = entries_.begin(); it != entries_.end() && held_ > budget_;) {
    if (it->holder == keep && it->page >= first && it->page <= last) {
      ++it;
      continue;
    }
    // Copied before erase, because the holder is told only after the entry and its bytes are gone.
    // The holder therefore needs no Remove call of its own.
    const Entry gone = *it;
    held_ -= gone.bytes;
    it = entries_.erase(it);
    gone.holder->DropBitmap(gone.page);
  }
}

}  // namespace rezirezu::app
