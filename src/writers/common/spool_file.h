#pragma once
// An output's body gathered on disk as its pages arrive, in the private
// temporary folder, so that a document of any length needs no more memory
// than one page of it: the plain-text output is spooled whole and committed
// as it is; the RTF body is spooled and copied behind its header, whose
// font and colour tables are known only at the end.
//
// Bytes are gathered in memory up to kSpoolChunkBytes and written a chunk at
// a time. Each write reaches CommitStage::kWriting (output_commit.h), so the
// tests can make it fail as a full disk would.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace rezirezu::writers {

class PendingOutputFile;

inline constexpr std::size_t kSpoolChunkBytes = std::size_t{1} << 16;

class SpoolFile {
 public:
  SpoolFile() = default;
  ~SpoolFile();  // removes the file unless it was handed over
  SpoolFile(const SpoolFile&) = delete;
  SpoolFile& operator=(const SpoolFile&) = delete;

  // Removes the file held so far, then creates a new empty one in `folder`
  // named after `stem` (mode 0666 less the umask, as any output: the file
  // may become the output itself; the private folder keeps others out).
  // False with `error` set when it cannot be created.
  bool Create(const std::filesystem::path& folder, std::string_view stem, std::error_code& error);

  // Appends bytes. False with `error` set once a write failed; every later
  // call then fails the same way.
  bool Append(std::string_view bytes, std::error_code& error);
  // Writes what is gathered in memory.
  bool Flush(std::error_code& error);

  // Flushes and copies every byte into `out`, the file stays.
  bool CopyTo(PendingOutputFile& out, std::error_code& error);

  // Flushes and gives the file to the caller, who moves or removes it; the
  // spool holds no file afterwards. Empty with `error` set when the flush
  // failed (the file is then removed).
  std::filesystem::path HandOver(std::error_code& error);

  // Removes the file and forgets the bytes gathered.
  void Remove();

  bool IsOpen() const { return fd_ >= 0; }
  std::uint64_t Size() const { return size_; }  // bytes appended
  const std::filesystem::path& Path() const { return path_; }

 private:
  // False, with the error, once a write failed or with no file open.
  bool Writable(std::error_code& error) const;

  int fd_ = -1;
  std::filesystem::path path_;
  std::string pending_;
  std::uint64_t size_ = 0;
  std::error_code failure_;
};

}  // namespace rezirezu::writers
