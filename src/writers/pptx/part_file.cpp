/*
 * Collects one part's XML in a buffer borrowed from the package and hands it to the archive in
 * pieces; the destructor returns the buffer for the next part.
 */
#include "writers/pptx/part_file.h"

#include <utility>

namespace rezirezu::pptx {

PartFile::PartFile(CPptxPackage& package, std::string name)
    : package_(package), buffer_(package.TakePartBuffer()), ok_(package.BeginPart(std::move(name))) {
  buffer_.clear();
  if (ok_) buffer_.reserve(2 * kPartFlushSize);
}

PartFile::~PartFile() { package_.KeepPartBuffer(std::move(buffer_)); }

void PartFile::Flush() {
  // After a failure, later bytes are dropped but still cleared, so the buffer stops growing.
  if (ok_ && !buffer_.empty()) ok_ = package_.AppendToPart(buffer_);
  buffer_.clear();
}

void PartFile::FlushIfLarge() {
  if (buffer_.size() >= kPartFlushSize) Flush();
}

bool PartFile::Close() {
  Flush();
  if (ok_ && !closed_) ok_ = package_.EndPart();
  closed_ = true;
  return ok_;
}

}  // namespace rezirezu::pptx
