#include "writers/common/background_deflater.h"

#include <new>
#include <string_view>
#include <system_error>
#include <utility>

namespace rezirezu::writers {

bool BackgroundDeflater::Add(std::string name, const std::vector<uint8_t>& bytes,
                             bool deflate_ahead) {
  {
    std::lock_guard lock(mutex_);
    try {
      entries_.push_back({std::move(name), bytes, {}, false, deflate_ahead});
    } catch (const std::bad_alloc&) {
      return false;
    }
  }
  if (deflate_ahead && !thread_.joinable()) {
    try {
      thread_ = std::thread(&BackgroundDeflater::Run, this);
    } catch (const std::system_error&) {
      // No thread: Finish hands the entries over as they are.
    }
  }
  work_.notify_one();
  return true;
}

void BackgroundDeflater::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    work_.wait(lock, [this] { return stop_ || taken_ < entries_.size(); });
    if (stop_) return;
    const std::size_t at = taken_++;
    if (!entries_[at].deflate_ahead) {
      ++done_;
      finished_.notify_all();
      continue;
    }
    // Deflated unlocked: the writer may queue more meanwhile, which may
    // move the entries, so the work is done on copies of our own. Out of
    // memory, the entry goes into the archive from its bytes.
    std::vector<uint8_t> bytes = std::move(entries_[at].bytes);
    DeflatedBytes deflated;
    bool ok = false;
    try {
      const std::string name = entries_[at].name;
      lock.unlock();
      ok = DeflateForZip(
          name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
          deflated);
    } catch (const std::bad_alloc&) {
      ok = false;
    }
    if (!lock.owns_lock()) lock.lock();
    if (ok) {
      entries_[at].deflated = std::move(deflated);
      entries_[at].is_deflated = true;
    } else {
      entries_[at].bytes = std::move(bytes);
    }
    ++done_;
    finished_.notify_all();
  }
}

std::vector<BackgroundDeflater::Entry> BackgroundDeflater::Finish() {
  std::unique_lock lock(mutex_);
  if (thread_.joinable()) {
    finished_.wait(lock, [this] { return done_ == entries_.size(); });
  }
  std::vector<Entry> entries = std::move(entries_);
  entries_.clear();
  taken_ = 0;
  done_ = 0;
  return entries;
}

void BackgroundDeflater::Stop() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  work_.notify_one();
  if (thread_.joinable()) thread_.join();
  stop_ = false;
}

void BackgroundDeflater::Clear() {
  Stop();
  entries_.clear();
  taken_ = 0;
  done_ = 0;
}

}  // namespace rezirezu::writers
