#pragma once
// One package part written as it is built: the XML collects in a string,
// which goes into the part's archive entry whenever it grows past a limit,
// so a page with a hundred thousand paths never holds its whole slide in
// memory, and no part passes through a file.
#include <cstddef>
#include <string>

#include "writers/pptx/pptx_package.h"

namespace rezirezu::pptx {

// Bytes collected before they go into the archive. The writers keep their
// buffer for the whole part; a small one stays in the processor's caches.
inline constexpr std::size_t kPartFlushSize = std::size_t{64} << 10;

class PartFile {
 public:
  // Begins the part `name` ("ppt/slides/slide1.xml") in the package; ok()
  // says whether that worked. Parts are written one at a time: the next one
  // begins after this one's Close.
  PartFile(CPptxPackage& package, std::string name);
  ~PartFile();  // hands the buffer back to the package for the next part
  PartFile(const PartFile&) = delete;
  PartFile& operator=(const PartFile&) = delete;

  bool ok() const { return ok_; }
  // The text the writers append to.
  std::string& Buffer() { return buffer_; }
  // Hands the buffer to the archive once it is past kPartFlushSize.
  void FlushIfLarge();
  // Hands over the rest and ends the part; false when any of it failed.
  bool Close();

 private:
  void Flush();

  CPptxPackage& package_;
  std::string buffer_;
  bool ok_ = false;
  bool closed_ = false;
};

}  // namespace rezirezu::pptx
