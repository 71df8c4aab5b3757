#pragma once
// One package part written as it is built: the XML collects in a string,
// which goes to the file whenever it grows past a limit, so a page with a
// hundred thousand paths never holds its whole slide in memory.
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>

namespace rezirezu::pptx {

// Bytes collected before they are written out.
inline constexpr std::size_t kPartFlushSize = 1 << 20;

class PartFile {
 public:
  // Creates (or truncates) the file; ok() says whether that worked.
  explicit PartFile(const std::filesystem::path& path);

  bool ok() const { return ok_; }
  // The text the writers append to.
  std::string& Buffer() { return buffer_; }
  // Writes the buffer out once it is past kPartFlushSize.
  void FlushIfLarge();
  // Writes the rest and closes the file; false when any write failed.
  bool Close();

 private:
  void Flush();

  std::ofstream out_;
  std::string buffer_;
  bool ok_ = false;
};

}  // namespace rezirezu::pptx
