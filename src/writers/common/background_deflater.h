#pragma once
// Deflates package entries on a thread of its own while the writer goes on
// with its pages, so that a package's pictures are mostly compressed by the
// time it is zipped. Entries come back in the order they were given.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "writers/common/zip_folder.h"

namespace rezirezu::writers {

class BackgroundDeflater {
 public:
  struct Entry {
    std::string name;            // the entry's
    std::vector<uint8_t> bytes;  // emptied once deflated
    DeflatedBytes deflated;
    // False: the entry goes into the archive from `bytes` (kept only, no
    // thread could be started, or zlib failed).
    bool is_deflated = false;
    bool deflate_ahead = true;
  };

  BackgroundDeflater() = default;
  ~BackgroundDeflater() { Clear(); }
  BackgroundDeflater(const BackgroundDeflater&) = delete;
  BackgroundDeflater& operator=(const BackgroundDeflater&) = delete;

  // Queues an entry (the thread starts with the first one to deflate).
  // `deflate_ahead` false: the entry is only kept, in its place among the
  // others, for the archive to deflate (nothing would be left to overlap
  // with the work). False, with nothing queued, when memory runs out.
  bool Add(std::string name, const std::vector<uint8_t>& bytes, bool deflate_ahead = true);
  // Waits until every entry queued is deflated, and hands them all over.
  std::vector<Entry> Finish();
  // Drops every entry, waiting for the one being deflated.
  void Clear();

 private:
  void Run();
  void Stop();

  std::mutex mutex_;
  std::condition_variable work_;      // an entry was queued, or stop
  std::condition_variable finished_;  // an entry was deflated
  std::vector<Entry> entries_;
  std::size_t taken_ = 0;  // entries the thread has taken
  std::size_t done_ = 0;   // entries the thread has finished
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace rezirezu::writers
