#include "writers/pptx/part_file.h"

namespace rezirezu::pptx {

PartFile::PartFile(const std::filesystem::path& path)
    : out_(path, std::ios::binary | std::ios::trunc | std::ios::out), ok_(out_.good()) {}

void PartFile::Flush() {
  if (ok_ && !buffer_.empty()) {
    out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    ok_ = out_.good();
  }
  buffer_.clear();
}

void PartFile::FlushIfLarge() {
  if (buffer_.size() >= kPartFlushSize) Flush();
}

bool PartFile::Close() {
  Flush();
  if (out_.is_open()) {
    out_.close();
    ok_ = ok_ && !out_.fail();
  }
  return ok_;
}

}  // namespace rezirezu::pptx
