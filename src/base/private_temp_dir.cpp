#include "base/private_temp_dir.h"

#include "base/lock_refresh.h"
#include "base/no_replace_move.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <ctime>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace rezirezu::base {

namespace fs = std::filesystem;

namespace {

constexpr char kFolderPrefix[] = "rezirezu-";
constexpr char kHiddenPrefix[] = ".rezirezu-";
constexpr std::size_t kUniqueNameLength = 6;  // mkdtemp's XXXXXX
constexpr time_t kUnlockedFolderAge = 3600;  // seconds
constexpr time_t kHiddenFolderAge = 60;      // seconds
constexpr int kMakeTries = 100;
constexpr char kLockMarkHead[] = "Rezirezu folder lock, process ";
// The longest mark: its head, a process number and the line's end.
constexpr std::size_t kLongestLockMark = sizeof kLockMarkHead - 1 + 20 + 1;

bool HasOurName(const char* name, const char* prefix, std::size_t prefix_length) {
  return std::strlen(name) == prefix_length + kUniqueNameLength &&
         std::strncmp(name, prefix, prefix_length) == 0;
}

// True when `name` in the folder `parent_fd` is a folder some dead process
// of this user left; *lock_fd then holds its lock (or -1 when it has none),
// to be closed once the folder is gone.
bool IsStale(int parent_fd, const char* name, int* lock_fd) {
  *lock_fd = -1;
  struct stat info {};
  if (::fstatat(parent_fd, name, &info, AT_SYMLINK_NOFOLLOW) != 0) return false;
  if (!S_ISDIR(info.st_mode) || info.st_uid != ::getuid() || (info.st_mode & 07777) != 0700) {
    return false;
  }
  const bool hidden = name[0] == '.';
  if (hidden && std::time(nullptr) - info.st_mtime <= kHiddenFolderAge) return false;
  const int folder_fd = ::openat(parent_fd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (folder_fd < 0) return false;
  const int fd = TakeFreeFolderLock(folder_fd);
  const int lock_error = errno;
  ::close(folder_fd);
  if (fd < 0) {
    // No lock file at all: a process killed before it made one.
    return lock_error == ENOENT && std::time(nullptr) - info.st_mtime > kUnlockedFolderAge;
  }
  *lock_fd = fd;
  return true;
}

}  // namespace

int CreateFolderLock(const fs::path& folder) {
  const fs::path lock = folder / kTempDirLockName;
  const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return -1;
  // Locked before it is marked: a marked lock file is never free while its
  // maker lives.
  const std::string mark = FolderLockMark(static_cast<long>(::getpid()));
  ssize_t written = -1;
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    do {
      written = ::pwrite(fd, mark.data(), mark.size(), 0);
    } while (written < 0 && errno == EINTR);
    if (written >= 0 && static_cast<std::size_t>(written) != mark.size()) errno = ENOSPC;
  }
  if (written < 0 || static_cast<std::size_t>(written) != mark.size()) {
    const int lock_error = errno;
    ::close(fd);
    errno = lock_error;
    return -1;
  }
  KeepLockFresh(fd, folder);
  return fd;
}

void CloseFolderLock(int lock_fd) {
  if (lock_fd < 0) return;
  StopKeepingLockFresh(lock_fd);
  ::close(lock_fd);
}

bool IsEmptyLockFile(int lock_fd) {
  struct stat info {};
  return ::fstat(lock_fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size == 0;
}

std::string FolderLockMark(long process_id) {
  return kLockMarkHead + std::to_string(process_id) + "\n";
}

bool BearsFolderLockMark(int lock_fd) {
  char bytes[kLongestLockMark];
  ssize_t count;
  do {
    count = ::pread(lock_fd, bytes, sizeof bytes, 0);
  } while (count < 0 && errno == EINTR);
  if (count <= 0) return false;
  const std::string_view text(bytes, static_cast<std::size_t>(count));
  const std::string_view head = kLockMarkHead;
  if (text.substr(0, head.size()) != head) return false;
  const std::size_t end = text.find('\n', head.size());
  if (end == std::string_view::npos || end == head.size()) return false;
  const std::string_view number = text.substr(head.size(), end - head.size());
  return number.find_first_not_of("0123456789") == std::string_view::npos;
}

int TakeFreeFolderLock(int folder_fd) {
  // Read and write: network file systems lock only files open for writing.
  // Non-blocking: a FIFO under the lock's name must not hold the caller.
  const int fd = ::openat(folder_fd, kTempDirLockName,
                          O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    errno = EINVAL;
    return -1;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);  // a living process holds it
    errno = EWOULDBLOCK;
    return -1;
  }
  return fd;
}

int RemoveStaleTempDirs(const fs::path& parent) {
  const int parent_fd = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (parent_fd < 0) return 0;
  DIR* listing = ::fdopendir(::dup(parent_fd));
  int removed = 0;
  if (listing != nullptr) {
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(listing)) {
      // Exactly the names mkdtemp gives ours: "rezirezu-" and six
      // characters, hidden while being made.
      if (HasOurName(entry->d_name, kFolderPrefix, sizeof kFolderPrefix - 1) ||
          HasOurName(entry->d_name, kHiddenPrefix, sizeof kHiddenPrefix - 1)) {
        names.emplace_back(entry->d_name);
      }
    }
    ::closedir(listing);
    for (const std::string& name : names) {
      int lock_fd = -1;
      if (!IsStale(parent_fd, name.c_str(), &lock_fd)) continue;
      // Its lock is let go before its file is removed (see ~PrivateTempDir).
      if (lock_fd >= 0) ::close(lock_fd);
      if (RemoveTreeNoFollow(parent / name)) ++removed;
    }
  }
  ::close(parent_fd);
  return removed;
}

PrivateTempDir::PrivateTempDir() {
  std::error_code ec;
  fs::path base = fs::temp_directory_path(ec);
  if (ec) base = "/tmp";
  RemoveStaleTempDirs(base);
  Make(base, nullptr);
}

PrivateTempDir::PrivateTempDir(const fs::path& parent,
                               const std::function<void(const fs::path&)>& before_lock) {
  Make(parent, before_lock);
}

void PrivateTempDir::Make(const fs::path& base,
                          const std::function<void(const fs::path&)>& before_lock) {
  for (int attempt = 0; attempt < kMakeTries; ++attempt) {
    std::string pattern = (base / (std::string(kHiddenPrefix) + "XXXXXX")).string();
    // mkdtemp creates the folder with mode 0700 under a name nobody held.
    if (::mkdtemp(pattern.data()) == nullptr) {
      error_ = "cannot create a temporary folder in " + base.string() + ": " + std::strerror(errno);
      return;
    }
    const fs::path hidden = pattern;
    const fs::path lock = hidden / kTempDirLockName;
    lock_fd_ = ::open(lock.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (lock_fd_ >= 0 && before_lock) before_lock(hidden);
    if (lock_fd_ < 0 || ::flock(lock_fd_, LOCK_EX | LOCK_NB) != 0) {
      error_ = "cannot lock the temporary folder " + hidden.string() + ": " + std::strerror(errno);
      if (lock_fd_ >= 0) ::close(lock_fd_);
      lock_fd_ = -1;
      RemoveTreeNoFollow(hidden);
      return;
    }
    // Locked: now it may take a name a clean-up looks at.
    const fs::path named = base / hidden.filename().string().substr(1);
    const std::error_code moved = MoveWithoutReplacing(hidden, named, MoveKind::kFolder);
    if (!moved) {
      path_ = named;
      return;
    }
    // Let go before its file is removed: on NFS a removed open file stays
    // under a hidden name and keeps the folder.
    ::close(lock_fd_);
    lock_fd_ = -1;
    RemoveTreeNoFollow(hidden);
    if (moved != std::errc::file_exists) {
      error_ = "cannot name the temporary folder " + named.string() + ": " + moved.message();
      return;
    }
  }
  error_ = "cannot create a temporary folder in " + base.string() + ": no free name";
}

PrivateTempDir::~PrivateTempDir() {
  // Let go first: NFS and FUSE keep a removed open file under a hidden name
  // of their own, and the folder could not be removed. A clean-up finding
  // the lock free meanwhile removes only what goes anyway.
  if (lock_fd_ >= 0) ::close(lock_fd_);
  if (!path_.empty()) RemoveTreeNoFollow(path_);
}

const PrivateTempDir& ProcessTempDir() {
  static const PrivateTempDir dir;
  return dir;
}

bool RemoveTreeNoFollow(const fs::path& folder) {
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(folder, ec);
  if (ec || !fs::exists(status)) return !fs::exists(status) && ec.value() != EACCES;
  if (fs::is_directory(status)) {
    bool all_removed = true;
    // directory_iterator does not follow links when asked about entries with
    // symlink_status, and a link to a folder is not a directory here.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      if (!RemoveTreeNoFollow(it->path())) all_removed = false;
    }
    if (ec) all_removed = false;
    fs::remove(folder, ec);
    return all_removed && !ec;
  }
  fs::remove(folder, ec);
  return !ec;
}

namespace {
std::atomic<TempFileWriteHook> temp_file_write_hook{nullptr};
}  // namespace

void SetTempFileWriteHook(TempFileWriteHook hook) { temp_file_write_hook.store(hook); }

std::error_code ReachTempFileWrite() {
  if (TempFileWriteHook hook = temp_file_write_hook.load()) return hook();
  return {};
}

}  // namespace rezirezu::base
