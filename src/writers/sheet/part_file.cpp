/*
 * Collects a part's text in a memory buffer and writes it to the file in chunks once it reaches
 * kFlushBytes; Finish writes the remainder and closes.
 */
#include "writers/sheet/part_file.h"

namespace rezirezu::sheet {

PartFile::PartFile(const std::filesystem::path& path)
    : out_(path, std::ios::binary | std::ios::out | std::ios::trunc) {}

void PartFile::WriteBuffer() {
  if (out_) out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  // The buffer empties even when the stream has failed, so a broken file never makes memory grow.
  buffer_.clear();
}

void PartFile::Flush() {
  if (buffer_.size() >= kFlushBytes) WriteBuffer();
}

bool PartFile::Finish() {
  WriteBuffer();
  if (!out_.is_open()) return false;
  out_.close();
  return !out_.fail();
}

}  // namespace rezirezu::sheet
