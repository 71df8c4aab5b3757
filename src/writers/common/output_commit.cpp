#include "writers/common/output_commit.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <atomic>
#include <random>
#include <string>

#include "base/private_temp_dir.h"
#include "base/utf.h"
#include "base/write_all.h"

namespace rezirezu::writers {

namespace fs = std::filesystem;

namespace {

// Far beyond any folder a user keeps; bounds the search when a file system
// keeps answering "taken".
constexpr int kMaxOutputNumber = 100000;
constexpr int kTemporaryNameTries = 100;
constexpr std::size_t kCopyBufferSize = 1 << 16;
constexpr char kTemporarySuffix[] = ".part";
// NAME_MAX of Linux file systems, when the folder cannot be asked.
constexpr std::size_t kDefaultLongestName = 255;

std::error_code LastError() { return {errno, std::generic_category()}; }

std::string RandomSuffix() {
  static thread_local std::mt19937_64 generator{std::random_device{}()};
  static constexpr char kDigits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string suffix(8, 'x');
  for (char& c : suffix) c = kDigits[generator() % (sizeof kDigits - 1)];
  return suffix;
}

fs::path FolderOf(const fs::path& path) {
  return path.parent_path().empty() ? fs::path(".") : path.parent_path();
}

// Flushes a folder's entries (a rename into it, a file made in it) to disk.
// Best effort: the output is complete either way, and some file systems
// cannot flush a folder.
void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Flushes a complete file to disk before it is renamed into place, so that
// a power cut after the rename cannot leave an empty or partial file under
// the final name. A file system that cannot flush (EINVAL, EROFS) is no
// error.
bool SyncFile(const fs::path& file, std::error_code& error) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    error = LastError();
    return false;
  }
  const bool ok = ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
  if (!ok) error = LastError();
  ::close(fd);
  return ok;
}

// Cuts UTF-8 text to at most `bytes` bytes without splitting a character.
std::string CutUtf8(const std::string& text, std::size_t bytes) {
  if (text.size() <= bytes) return text;
  std::size_t end = bytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

// Opens a new hidden file beside `final_path`; -1 with `error` on failure.
int CreateHiddenFile(const fs::path& final_path, fs::path& temp_path, std::error_code& error) {
  for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
    temp_path = HiddenTemporaryPath(final_path, RandomSuffix());
    const int fd = ::open(temp_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      error.clear();
      return fd;
    }
    if (errno != EEXIST) {
      error = LastError();
      temp_path.clear();
      return -1;
    }
  }
  error = std::make_error_code(std::errc::file_exists);
  temp_path.clear();
  return -1;
}

// "report" numbered n: "report(n)", as output naming numbers folders (a
// folder's name has no extension, whatever dots it holds).
fs::path NumberedFolderName(const fs::path& final_path, int number) {
  if (number <= 0) return final_path;
  return final_path.parent_path() /
         (final_path.filename().string() + "(" + std::to_string(number) + ")");
}

// Renames without replacing, numbering on while the name is taken.
fs::path MoveIntoFreeName(const fs::path& temp_path, const fs::path& final_path,
                          std::error_code& error, bool folder = false) {
  for (int number = 0; number <= kMaxOutputNumber; ++number) {
    const fs::path candidate = folder ? NumberedFolderName(final_path, number)
                                      : NumberedOutputName(final_path, number);
    if (::renameat2(AT_FDCWD, temp_path.c_str(), AT_FDCWD, candidate.c_str(), RENAME_NOREPLACE) == 0) {
      error.clear();
      return candidate;
    }
    if (errno != EEXIST) {
      error = LastError();
      return {};
    }
  }
  error = std::make_error_code(std::errc::file_exists);
  return {};
}


}  // namespace

fs::path HiddenTemporaryPath(const fs::path& final_path, std::string_view unique) {
  const fs::path folder = FolderOf(final_path);
  const long name_max = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  const std::size_t longest =
      name_max > 0 ? static_cast<std::size_t>(name_max) : kDefaultLongestName;
  const std::string head = ".";
  const std::string tail = "." + std::string(unique) + kTemporarySuffix;
  const std::size_t room = longest > head.size() + tail.size() ? longest - head.size() - tail.size() : 0;
  return folder / (head + CutUtf8(final_path.filename().string(), room) + tail);
}

fs::path NumberedOutputName(const fs::path& final_path, int number) {
  if (number <= 0) return final_path;
  const std::string stem = final_path.stem().string();
  const std::string extension = final_path.extension().string();
  return final_path.parent_path() / (stem + "(" + std::to_string(number) + ")" + extension);
}

PendingOutputFile::PendingOutputFile(PendingOutputFile&& other) noexcept
    : fd_(other.fd_), final_path_(std::move(other.final_path_)), temp_path_(std::move(other.temp_path_)) {
  other.fd_ = -1;
  other.temp_path_.clear();
}

PendingOutputFile& PendingOutputFile::operator=(PendingOutputFile&& other) noexcept {
  if (this != &other) {
    Discard();
    fd_ = other.fd_;
    final_path_ = std::move(other.final_path_);
    temp_path_ = std::move(other.temp_path_);
    other.fd_ = -1;
    other.temp_path_.clear();
  }
  return *this;
}

PendingOutputFile::~PendingOutputFile() { Discard(); }

bool PendingOutputFile::Open(const fs::path& final_path, std::error_code& error) {
  Discard();
  final_path_ = final_path;
  fd_ = CreateHiddenFile(final_path, temp_path_, error);
  return fd_ >= 0;
}

bool PendingOutputFile::Write(std::string_view bytes, std::error_code& error) {
  if (fd_ < 0) {
    error = std::make_error_code(std::errc::bad_file_descriptor);
    return false;
  }
  return WriteAllToFile(fd_, bytes, error);
}

fs::path PendingOutputFile::Commit(std::error_code& error) {
  if (fd_ < 0) {
    error = std::make_error_code(std::errc::bad_file_descriptor);
    return {};
  }
  // A full disk can show only at the flush or the close.
  if (::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS) {
    error = LastError();
    Discard();
    return {};
  }
  const int closed = ::close(fd_);
  fd_ = -1;
  if (closed != 0) {
    error = LastError();
    Discard();
    return {};
  }
  fs::path written = MoveIntoFreeName(temp_path_, final_path_, error);
  if (written.empty()) {
    Discard();
    return {};
  }
  temp_path_.clear();
  SyncFolder(FolderOf(written));
  return written;
}

void PendingOutputFile::Discard() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!temp_path_.empty()) {
    ::unlink(temp_path_.c_str());
    temp_path_.clear();
  }
}

fs::path CommitFinishedFile(const fs::path& finished, const fs::path& final_path,
                            std::error_code& error) {
  ReachCommitStage(CommitStage::kBeforeCommit);
  if (!SyncFile(finished, error)) {
    ::unlink(finished.c_str());
    return {};
  }
  // Same file system: a hard link under a hidden name would not help; the
  // rename itself is atomic and never replaces.
  fs::path written = MoveIntoFreeName(finished, final_path, error);
  if (!written.empty()) {
    SyncFolder(FolderOf(written));
    return written;
  }
  if (error != std::errc::cross_device_link) {
    ::unlink(finished.c_str());
    return {};
  }
  fs::path copied = CopyIntoOutputFile(finished, final_path, error);
  ::unlink(finished.c_str());
  return copied;
}

bool CopyFileInto(const fs::path& source_path, PendingOutputFile& out, std::error_code& error) {
  const int source = ::open(source_path.c_str(), O_RDONLY | O_CLOEXEC);
  if (source < 0) {
    error = LastError();
    return false;
  }
  std::string buffer(kCopyBufferSize, '\0');
  bool ok = true;
  while (ok) {
    const ssize_t count = ::read(source, buffer.data(), buffer.size());
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      error = LastError();
      ok = false;
    } else if (count == 0) {
      break;
    } else {
      ok = out.Write(std::string_view(buffer.data(), static_cast<std::size_t>(count)), error);
    }
  }
  ::close(source);
  return ok;
}

fs::path CopyIntoOutputFile(const fs::path& source_path, const fs::path& final_path,
                            std::error_code& error) {
  PendingOutputFile pending;
  if (!pending.Open(final_path, error) || !CopyFileInto(source_path, pending, error)) return {};
  return pending.Commit(error);
}

fs::path WriteOutputFile(const fs::path& final_path, std::string_view bytes, std::error_code& error) {
  PendingOutputFile pending;
  if (!pending.Open(final_path, error) || !pending.Write(bytes, error)) return {};
  return pending.Commit(error);
}

PendingOutputFolder::~PendingOutputFolder() { Discard(); }

bool PendingOutputFolder::Open(const fs::path& final_path, std::error_code& error) {
  Discard();
  final_path_ = final_path;
  for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
    const fs::path candidate = HiddenTemporaryPath(final_path, RandomSuffix());
    // 0777 less the umask, as any output folder.
    if (::mkdir(candidate.c_str(), 0777) == 0) {
      temp_path_ = candidate;
      error.clear();
      // The name was reserved by an empty folder; it goes now, so that a
      // process killed before the commit leaves nothing under the final
      // name. Anything but an empty folder stays where it is.
      ::rmdir(final_path.c_str());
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

fs::path PendingOutputFolder::Commit(std::error_code& error) {
  if (temp_path_.empty()) {
    error = std::make_error_code(std::errc::no_such_file_or_directory);
    return {};
  }
  // Every file reaches the disk before the folder gets its final name.
  std::error_code listing;
  for (fs::directory_iterator it(temp_path_, listing), end; !listing && it != end;
       it.increment(listing)) {
    std::error_code ignored;
    if (it->symlink_status(ignored).type() != fs::file_type::regular) continue;
    if (!SyncFile(it->path(), error)) return {};
  }
  if (listing) {
    error = listing;
    return {};
  }
  SyncFolder(temp_path_);
  fs::path written = MoveIntoFreeName(temp_path_, final_path_, error, /*folder=*/true);
  if (written.empty()) return {};
  temp_path_.clear();
  SyncFolder(FolderOf(written));
  return written;
}

void PendingOutputFolder::Discard() {
  if (temp_path_.empty()) return;
  base::RemoveTreeNoFollow(temp_path_);
  temp_path_.clear();
}

namespace {
std::atomic<CommitStageHook> commit_stage_hook{nullptr};
}  // namespace

void SetCommitStageHook(CommitStageHook hook) { commit_stage_hook.store(hook); }

bool WriteAllToFile(int fd, std::string_view bytes, std::error_code& error) {
  if (const std::error_code injected = ReachCommitStage(CommitStage::kWriting)) {
    error = injected;
    return false;
  }
  error = base::WriteAll(fd, bytes);
  return !error;
}

std::error_code ReachCommitStage(CommitStage stage) {
  if (CommitStageHook hook = commit_stage_hook.load()) return hook(stage);
  return {};
}

std::u16string DescribeOutputError(const fs::path& path, std::error_code error) {
  std::u16string cause;
  if (error == std::errc::no_space_on_device || error.value() == EDQUOT) {
    cause = u"No space left on the disk";
  } else if (error == std::errc::read_only_file_system) {
    cause = u"The disk is read-only";
  } else if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted) {
    cause = u"No permission to write there";
  } else if (error == std::errc::no_such_file_or_directory) {
    cause = u"The folder does not exist";
  } else if (error == std::errc::not_a_directory) {
    cause = u"The output folder is not a folder";
  } else {
    cause = base::Utf8ToUtf16(error.message());
  }
  return cause + u": " + base::PathToUtf16(path) + u".";
}

}  // namespace rezirezu::writers
