#pragma once
// A package part written while it is built: the caller appends XML to
// Buffer() and calls Flush() now and then; the text goes to the file once
// it passes kFlushBytes, so a part of any size never sits in memory whole.
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>

namespace rezirezu::sheet {

inline constexpr std::size_t kFlushBytes = std::size_t{1} << 20;

class PartFile {
 public:
  // Creates or truncates the file; ok() says whether that worked.
  explicit PartFile(const std::filesystem::path& path);

  bool ok() const { return static_cast<bool>(out_); }
  std::string& Buffer() { return buffer_; }
  // Writes the buffer out when it has grown past kFlushBytes.
  void Flush();
  // Writes what is left and closes the file; false when any write failed.
  bool Finish();

 private:
  void WriteBuffer();

  std::ofstream out_;
  std::string buffer_;
};

}  // namespace rezirezu::sheet
