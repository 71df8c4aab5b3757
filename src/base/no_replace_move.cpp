#include "base/no_replace_move.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <utility>

namespace rezirezu::base {

namespace fs = std::filesystem;

namespace {

std::atomic<bool> refuse_rename_flag{false};
std::atomic<bool> refuse_hard_link{false};
std::atomic<bool> lose_folder_rename_keeping_files{false};

std::error_code Errno(int value) { return {value, std::generic_category()}; }
std::error_code Taken() { return std::make_error_code(std::errc::file_exists); }

int RenameNoReplace(const fs::path& from, const fs::path& to) {
  if (refuse_rename_flag.load()) {
    errno = EINVAL;
    return -1;
  }
  return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
}

int HardLink(const fs::path& from, const fs::path& to) {
  if (refuse_hard_link.load()) {
    errno = EPERM;
    return -1;
  }
  return ::link(from.c_str(), to.c_str());
}

// The answers of a file system that has no such rename flag. Any other
// error (EEXIST above all) is the move's own.
bool FlagRefused(int error) { return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP; }

// The answers of a file system without hard links (FAT answers EPERM,
// some FUSE mounts EOPNOTSUPP or ENOSYS; EMLINK: no more links allowed).
bool LinkRefused(int error) {
  return error == EPERM || error == EOPNOTSUPP || error == ENOSYS || error == EMLINK;
}

// Claims `to` with a new empty file, then renames the file over it: the
// rename replaces only that file of our own. A kill between the two
// leaves the empty file under `to`.
std::error_code MoveOverClaimedName(const fs::path& from, const fs::path& to) {
  const int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return errno == EEXIST ? Taken() : Errno(errno);
  struct stat claimed {};
  const bool known = ::fstat(fd, &claimed) == 0;
  ::close(fd);
  if (::rename(from.c_str(), to.c_str()) == 0) return {};
  const int rename_error = errno;
  // The claim goes again, and only while it is still the file made above.
  struct stat now {};
  if (known && ::lstat(to.c_str(), &now) == 0 && now.st_dev == claimed.st_dev &&
      now.st_ino == claimed.st_ino && now.st_size == 0) {
    ::unlink(to.c_str());
  }
  return Errno(rename_error);
}

std::error_code MoveFileWithoutFlag(const fs::path& from, const fs::path& to) {
  if (HardLink(from, to) == 0) {
    // The file is in place; a name left behind is a hidden temporary one,
    // which a clean-up removes.
    ::unlink(from.c_str());
    return {};
  }
  if (errno == EEXIST) return Taken();
  if (!LinkRefused(errno)) return Errno(errno);
  return MoveOverClaimedName(from, to);
}

// A probe name, hidden and named as the program's hidden temporaries
// (".NAME.XXXXXXXX.part"), so that a clean-up of an output folder removes
// one a kill left behind.
std::string ProbeName() {
  static constexpr char kCharacters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  static std::mt19937 generator{std::random_device{}()};
  std::string unique(8, 'x');
  for (char& c : unique) c = kCharacters[generator() % (sizeof kCharacters - 1)];
  return ".probe." + unique + ".part";
}

// Whether `folder` lists `name`. Asked of the folder's listing: the
// kernel's cache of FUSE names still finds a file under a renamed folder
// that the file system itself has lost.
bool Lists(const fs::path& folder, const std::string& name) {
  DIR* listing = ::opendir(folder.c_str());
  if (listing == nullptr) return false;
  bool found = false;
  while (const dirent* entry = ::readdir(listing)) {
    if (name == entry->d_name) {
      found = true;
      break;
    }
  }
  ::closedir(listing);
  return found;
}

// Renames a hidden folder holding one empty file and looks for the file.
// True also when a step fails: nothing was learnt, and the move goes on
// as it would without the probe. `known` tells whether the answer holds.
bool ProbeRenamedFolder(const fs::path& folder, bool& known) {
  known = false;
  const fs::path made = folder / ProbeName();
  const fs::path renamed = folder / ProbeName();
  const std::string file = ProbeName();
  if (::mkdir(made.c_str(), 0700) != 0) return true;
  bool keeps = true;
  const int fd = ::open((made / file).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0) {
    ::close(fd);
    struct stat info {};
    if (::lstat(renamed.c_str(), &info) != 0 && errno == ENOENT &&
        ::rename(made.c_str(), renamed.c_str()) == 0) {
      keeps = Lists(renamed, file);
      known = true;
    }
  }
  for (const fs::path& probe : {made, renamed}) {
    ::unlink((probe / file).c_str());
    ::rmdir(probe.c_str());
  }
  return keeps;
}

// Whether anything (a file, a link, a folder) holds `path`.
bool Exists(const fs::path& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

// A plain rename of a folder replaces an empty folder and nothing else; the
// name is looked at right before it, so only a folder made in the instant
// between could be taken over, and only while empty. The probe runs before
// the look, not between it and the rename. A rename onto a folder made
// meanwhile that holds files fails however the file system words it
// (sshfs answers EPERM, others EACCES, ENOTEMPTY or EEXIST): the name is
// looked at again, and when something holds it now it is taken.
// The folder there at the rename may be gone again at the second look (a
// job giving its reservation up): the move is then tried again, a few
// times, before EPERM or EACCES is taken for the file system's own answer.
std::error_code MoveFolderWithoutFlag(const fs::path& from, const fs::path& to) {
  const bool keeps_files = RenamedFolderKeepsFiles(to.parent_path());
  constexpr int kTries = 3;
  int error = 0;
  for (int attempt = 0; attempt < kTries; ++attempt) {
    struct stat info {};
    if (::lstat(to.c_str(), &info) == 0) return Taken();
    if (errno != ENOENT) return Errno(errno);
    if (!keeps_files) return Errno(EOPNOTSUPP);
    if (::rename(from.c_str(), to.c_str()) == 0) return {};
    error = errno;
    if (error == EEXIST || error == ENOTEMPTY || error == ENOTDIR || error == EISDIR) {
      return Taken();
    }
    if (error != EPERM && error != EACCES) break;
    if (Exists(to)) return Taken();
  }
  return Errno(error);
}

}  // namespace

std::error_code MoveWithoutReplacing(const fs::path& from, const fs::path& to, MoveKind kind) {
  if (RenameNoReplace(from, to) == 0) return {};
  const int error = errno;
  if (error == EEXIST) return Taken();
  if (!FlagRefused(error)) return Errno(error);
  return kind == MoveKind::kFile ? MoveFileWithoutFlag(from, to) : MoveFolderWithoutFlag(from, to);
}

bool RenamedFolderKeepsFiles(const fs::path& folder) {
  if (lose_folder_rename_keeping_files.load()) return false;
  // Kept per mount, not per device number: a FUSE mount made later on
  // the same mount point may get the number of one unmounted before.
  struct statx info {};
  if (::statx(AT_FDCWD, folder.c_str(), 0, STATX_MNT_ID, &info) != 0) return true;
  const std::pair<std::uint64_t, std::uint64_t> mount =
      (info.stx_mask & STATX_MNT_ID) != 0
          ? std::pair<std::uint64_t, std::uint64_t>{1, info.stx_mnt_id}
          : std::pair<std::uint64_t, std::uint64_t>{0, ::makedev(info.stx_dev_major,
                                                                 info.stx_dev_minor)};
  static std::mutex mutex;
  static std::map<std::pair<std::uint64_t, std::uint64_t>, bool> answers;
  std::lock_guard lock(mutex);
  if (const auto found = answers.find(mount); found != answers.end()) return found->second;
  bool known = false;
  const bool keeps = ProbeRenamedFolder(folder, known);
  if (known) answers.emplace(mount, keeps);
  return keeps;
}

void SetMoveRefusals(MoveRefusals refusals) {
  refuse_rename_flag.store(refusals.rename_flag);
  refuse_hard_link.store(refusals.hard_link);
  lose_folder_rename_keeping_files.store(refusals.folder_rename_keeping_files);
}

}  // namespace rezirezu::base
