/*
 * Keeps an output body in a uniquely named file in the given folder, gathering small appends in
 * memory and writing them a chunk at a time through WriteAllToFile. A failed write is stored in
 * failure_, and Writable turns every later Append, Flush, CopyTo or HandOver into that same
 * failure until Remove clears it. Create must come first. CopyTo leaves the file open for more
 * appends, HandOver closes it and gives up its path, and Remove or the destructor deletes whatever
 * file is still held.
 */
#include "writers/common/spool_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "base/utf.h"
#include "writers/common/output_commit.h"

namespace rezirezu::writers {

namespace fs = std::filesystem;

namespace {

// The number of names tried in one Create before it gives up with file_exists.
constexpr int kNameTries = 100;

std::error_code LastError() { return {errno, std::generic_category()}; }


}  // namespace

SpoolFile::~SpoolFile() { Remove(); }

void SpoolFile::Remove() {
  if (fd_ >= 0) ::close(fd_);
  if (!path_.empty()) ::unlink(path_.c_str());
  fd_ = -1;
  path_.clear();
  pending_ = std::string();
  size_ = 0;
  failure_.clear();
}

bool SpoolFile::Create(const fs::path& folder, std::string_view stem, std::error_code& error) {
  Remove();
  if (folder.empty()) {
    error = std::make_error_code(std::errc::no_such_file_or_directory);
    return false;
  }
  // Names count up across the process; a name taken (a file left by a
  // killed run of the same folder cannot be: the folder is this process's)
  // moves on to the next.
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < kNameTries; ++attempt) {
    const fs::path path = folder / (std::string(stem) + "-" + std::to_string(++counter) + ".spool");
    // O_EXCL makes the open fail with EEXIST rather than reuse a file of the same name, so only
    // that error moves on to the next number; any other error ends the search at once.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      fd_ = fd;
      path_ = path;
      error.clear();
      return true;
    }
    if (errno != EEXIST) {
      error = LastError();
      return false;
    }
  }
  error = std::make_error_code(std::errc::file_exists);
  return false;
}

bool SpoolFile::Writable(std::error_code& error) const {
  if (failure_ || fd_ < 0) {
    error = failure_ ? failure_ : std::make_error_code(std::errc::bad_file_descriptor);
    return false;
  }
  return true;
}

bool SpoolFile::Append(std::string_view bytes, std::error_code& error) {
  if (!Writable(error)) return false;
  // size_ counts every byte appended, whether it still sits in memory or is already on disk.
  size_ += bytes.size();
  // With 65536-byte chunks, 60000 pending bytes plus 5000 more make 65000 and stay in memory.
  // Adding 6000 instead flushes the 60000 first and then keeps the 6000 pending. Bytes of a whole
  // chunk or more are written straight after the flush, so the order of bytes on disk is kept.
  if (pending_.size() + bytes.size() < kSpoolChunkBytes) {
    pending_.append(bytes);
    return true;
  }
  if (!Flush(error)) return false;
  if (bytes.size() >= kSpoolChunkBytes) {
    if (!WriteAllToFile(fd_, bytes, failure_)) {
      error = failure_;
      return false;
    }
    return true;
  }
  pending_.append(bytes);
  return true;
}

bool SpoolFile::Flush(std::error_code& error) {
  if (!Writable(error)) return false;
  if (pending_.empty()) return true;
  if (!WriteAllToFile(fd_, pending_, failure_)) {
    error = failure_;
    return false;
  }
  pending_.clear();
  return true;
}

bool SpoolFile::CopyTo(PendingOutputFile& out, std::error_code& error) {
  return Flush(error) && CopyFileInto(path_, out, error);
}

fs::path SpoolFile::HandOver(std::error_code& error) {
  // A failed flush or a failed close both drop the file. The flush sets its own error, so
  // LastError fills in only the close failure.
  if (!Flush(error) || ::close(fd_) != 0) {
    if (!error) error = LastError();
    fd_ = -1;
    Remove();
    return {};
  }
  // The descriptor is already closed, so fd_ is cleared and path_ emptied before Remove; Remove
  // then neither closes it again nor unlinks the file handed to the caller.
  fd_ = -1;
  fs::path handed = path_;
  path_.clear();
  Remove();
  return handed;
}

}  // namespace rezirezu::writers
