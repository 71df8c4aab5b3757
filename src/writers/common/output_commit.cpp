#include "writers/common/output_commit.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "base/no_replace_move.h"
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
constexpr std::size_t kUniqueLength = 8;  // RandomSuffix
// NAME_MAX of Linux file systems, when the folder cannot be asked.
constexpr std::size_t kDefaultLongestName = 255;
// A hidden folder unchanged for this long, with a free lock, was left by a
// job that is gone: a living job takes its lock a moment after making it.
constexpr time_t kAbandonedFolderAge = 60;  // seconds

std::error_code LastError() { return {errno, std::generic_category()}; }

constexpr char kUniqueCharacters[] = "abcdefghijklmnopqrstuvwxyz0123456789";

std::string RandomSuffix() {
  static thread_local std::mt19937_64 generator{std::random_device{}()};
  std::string suffix(kUniqueLength, 'x');
  for (char& c : suffix) c = kUniqueCharacters[generator() % (sizeof kUniqueCharacters - 1)];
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

// The hidden folders of folder outputs being made in this process, each
// with its final name: a file committed into one needs no flush of the
// folder (its commit flushes it once), and an error there names the final
// output.
class PendingFolders {
 public:
  void Add(const fs::path& hidden, const fs::path& final_path) {
    std::lock_guard<std::mutex> lock(mutex_);
    folders_[hidden] = final_path;
  }
  void Remove(const fs::path& hidden) {
    std::lock_guard<std::mutex> lock(mutex_);
    folders_.erase(hidden);
  }
  bool Holds(const fs::path& hidden) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return folders_.count(hidden) != 0;
  }
  // The final name of the folder output `path` lies in (or is); empty when
  // it lies in none.
  fs::path FinalNameOf(const fs::path& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    for (fs::path folder = path; !folder.empty() && folder != folder.parent_path();
         folder = folder.parent_path()) {
      const auto found = folders_.find(folder);
      if (found != folders_.end()) return found->second;
    }
    return {};
  }

 private:
  mutable std::mutex mutex_;
  std::map<fs::path, fs::path> folders_;
};

// Never destroyed: a folder output may be dropped after static objects are.
PendingFolders& Pending() {
  static PendingFolders* const folders = new PendingFolders;
  return *folders;
}

// The names output naming chose, with how it numbered them, so that a
// commit whose chosen name was taken meanwhile numbers on from the base
// name ("x(4).docx" after "x(3).docx"), never from the chosen name
// ("x(3)(1).docx"). The latest choice of a name wins: each is committed
// before the next job's name is chosen.
class ChosenNames {
 public:
  void Remember(const fs::path& chosen, const OutputNameParts& parts) {
    std::lock_guard<std::mutex> lock(mutex_);
    names_[chosen.lexically_normal()] = parts;
  }
  bool Find(const fs::path& chosen, OutputNameParts& parts) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = names_.find(chosen.lexically_normal());
    if (found == names_.end()) return false;
    parts = found->second;
    return true;
  }

 private:
  mutable std::mutex mutex_;
  std::map<fs::path, OutputNameParts> names_;
};

ChosenNames& Chosen() {
  static ChosenNames* const names = new ChosenNames;
  return *names;
}

// How `final_path` is numbered when taken: as output naming numbered it
// when it chose it, else from the name itself (a folder's name has no
// extension, whatever dots it holds).
OutputNameParts PartsOf(const fs::path& final_path, bool folder) {
  OutputNameParts parts;
  if (Chosen().Find(final_path, parts)) return parts;
  parts.folder = final_path.parent_path();
  if (folder) {
    parts.base = final_path.filename().string();
  } else {
    parts.base = final_path.stem().string();
    parts.extension = final_path.extension().string();
  }
  return parts;
}

// Flushes the folder a file was just committed into, unless it is a folder
// output being made, which is flushed once when it is moved into place.
void SyncFolderAfterCommit(const fs::path& written) {
  const fs::path folder = FolderOf(written);
  if (!Pending().Holds(folder)) SyncFolder(folder);
}

bool SameFileSystem(const fs::path& file, const fs::path& folder) {
  struct stat file_info {};
  struct stat folder_info {};
  return ::stat(file.c_str(), &file_info) == 0 && ::stat(folder.c_str(), &folder_info) == 0 &&
         file_info.st_dev == folder_info.st_dev;
}

// ".NAME.XXXXXXXX.part", as HiddenTemporaryPath makes it with RandomSuffix.
bool IsHiddenTemporaryName(std::string_view name) {
  const std::string_view suffix = kTemporarySuffix;
  const std::size_t tail = 1 + kUniqueLength + suffix.size();  // ".XXXXXXXX.part"
  if (name.size() < 2 + tail || name.front() != '.') return false;
  if (name.substr(name.size() - suffix.size()) != suffix) return false;
  const std::string_view unique = name.substr(name.size() - tail + 1, kUniqueLength);
  return name[name.size() - tail] == '.' &&
         unique.find_first_not_of(kUniqueCharacters) == std::string_view::npos;
}

// The extensions of the single-file outputs.
constexpr std::string_view kOutputExtensions[] = {".docx", ".xlsx", ".pptx", ".epub",
                                                  ".rtf",  ".doc",  ".txt"};

// "N" with N a page position: 1, 2, ... (no sign, no leading zero).
bool IsPagePosition(std::string_view text) {
  return !text.empty() && text.size() <= 9 && text.front() != '0' &&
         text.find_first_not_of("0123456789") == std::string_view::npos;
}

// A file of a folder output as its writers name it: "PageN.csv" or
// "sheet.csv" (the whole document in one), "N.jpeg".
bool IsPageFileName(std::string_view name) {
  if (name == "sheet.csv") return true;
  if (name.starts_with("Page") && name.ends_with(".csv")) {
    return IsPagePosition(name.substr(4, name.size() - 8));
  }
  return name.ends_with(".jpeg") && IsPagePosition(name.substr(0, name.size() - 5));
}

// What NFS (".nfsXXXX") and FUSE (".fuse_hiddenXXXX") make of a file
// removed while open: one of ours, when found in one of our folders. It
// goes once nobody holds it; until then the folder stays.
bool IsFileSystemLeftover(std::string_view name) {
  return name.starts_with(".nfs") || name.starts_with(".fuse_hidden");
}

// Whether `name` ends in the extension of a single-file output (and has
// more before it).
bool HasOutputExtension(std::string_view name) {
  for (const std::string_view known : kOutputExtensions) {
    if (name.size() > known.size() && name.ends_with(known)) return true;
  }
  return false;
}

// The final name a hidden folder ".NAME.XXXXXXXX.part" carries: NAME, cut
// where it had to fit the longest name; empty for a shorter folder name.
std::string_view CarriedName(std::string_view folder_name) {
  const std::size_t tail = 1 + kUniqueLength + std::string_view(kTemporarySuffix).size();
  if (folder_name.size() < 2 + tail) return {};
  return folder_name.substr(1, folder_name.size() - 1 - tail);
}

// Whether `name` is the output file whose name the hidden folder
// `folder_name` (".NAME.XXXXXXXX.part") carries: NAME itself, or a name
// that NAME begins where NAME was cut to fit the longest name `longest`.
bool IsCarriedOutputName(std::string_view name, std::string_view folder_name,
                         std::size_t longest) {
  const std::string_view carried = CarriedName(folder_name);
  if (carried.empty() || !HasOutputExtension(name)) return false;
  if (name == carried) return true;
  // FitName cuts at most three bytes short of the longest name.
  return folder_name.size() + 3 >= longest && name.size() > carried.size() &&
         name.starts_with(carried);
}

// A name the program writes in its hidden folder `folder_name`: the lock
// file, a hidden temporary of its pattern, a file-system leftover, the
// output file the folder's name carries, or a page file. A single file's
// folder (its carried name ends in an output's extension) never holds page
// files: there they are the user's. Anything else is the user's, and keeps
// the folder.
bool IsNameWrittenInHiddenFolder(std::string_view name, std::string_view folder_name,
                                 std::size_t longest) {
  const bool single_file = HasOutputExtension(CarriedName(folder_name));
  return name == base::kTempDirLockName || IsHiddenTemporaryName(name) ||
         IsFileSystemLeftover(name) || (!single_file && IsPageFileName(name)) ||
         IsCarriedOutputName(name, folder_name, longest);
}

// The names in the folder open as `folder_fd`, without "." and "..";
// false when it cannot be listed.
bool ListNames(int folder_fd, std::vector<std::string>& names) {
  const int listing_fd = ::dup(folder_fd);
  if (listing_fd < 0) return false;
  DIR* listing = ::fdopendir(listing_fd);
  if (listing == nullptr) {
    ::close(listing_fd);
    return false;
  }
  errno = 0;
  while (const dirent* entry = ::readdir(listing)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  const bool ok = errno == 0;
  ::closedir(listing);
  return ok;
}

bool OlderThan(const struct stat& info, time_t age) {
  return std::time(nullptr) - info.st_mtime > age;
}

// Whether the free lock open as `lock_fd` says its folder, listed as
// `names`, is the program's and its job gone: it bears the program's mark,
// or it is empty (its maker killed before the mark) and alone in the
// folder; and it is unchanged for a minute. A living job refreshes its
// lock file's time and its folder's (base/lock_refresh.h), and the later
// of the two counts: where its flock cannot be seen (sshfs from another
// mount) its folder is still new.
bool IsAbandonedLock(int lock_fd, const std::vector<std::string>& names) {
  struct stat lock_info {};
  if (::fstat(lock_fd, &lock_info) != 0 || !OlderThan(lock_info, kAbandonedFolderAge)) {
    return false;
  }
  if (base::BearsFolderLockMark(lock_fd)) return true;
  return base::IsEmptyLockFile(lock_fd) && names.size() == 1 &&
         names.front() == base::kTempDirLockName;
}

// Removes the hidden folder `name` in `parent_fd` when a killed job left
// it (RemoveAbandonedOutputFolders); true when it is gone.
bool RemoveIfAbandoned(int parent_fd, const std::string& name, std::size_t longest) {
  struct stat info {};
  if (::fstatat(parent_fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return false;
  if (!S_ISDIR(info.st_mode) || info.st_uid != ::getuid() ||
      !OlderThan(info, kAbandonedFolderAge)) {
    return false;
  }
  const int folder_fd =
      ::openat(parent_fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (folder_fd < 0) return false;
  struct stat opened {};
  bool removed = false;
  // The folder looked at is the folder opened, not one swapped in since.
  if (::fstat(folder_fd, &opened) == 0 && opened.st_dev == info.st_dev &&
      opened.st_ino == info.st_ino) {
    int lock_fd = base::TakeFreeFolderLock(folder_fd);
    // A free lock file must say the folder is ours (IsAbandonedLock). No
    // lock file at all: a job killed while committing its folder (the lock
    // goes before the move) or before it took its lock; what is inside
    // says whether the folder is ours.
    const bool lockless = lock_fd < 0 && errno == ENOENT;
    std::vector<std::string> names;
    bool ours = (lockless || lock_fd >= 0) && ListNames(folder_fd, names) &&
                (lockless || IsAbandonedLock(lock_fd, names));
    for (const std::string& entry : names) {
      struct stat entry_info {};
      // A lock file that appeared since: a job is just starting.
      ours = ours && !(lockless && entry == base::kTempDirLockName) &&
             IsNameWrittenInHiddenFolder(entry, name, longest) &&
             ::fstatat(folder_fd, entry.c_str(), &entry_info, AT_SYMLINK_NOFOLLOW) == 0 &&
             S_ISREG(entry_info.st_mode) && entry_info.st_uid == ::getuid() &&
             (!lockless || OlderThan(entry_info, kAbandonedFolderAge));
    }
    if (ours) {
      // The lock file goes last: until then another clean-up finds it held.
      for (const std::string& entry : names) {
        if (entry != base::kTempDirLockName) ::unlinkat(folder_fd, entry.c_str(), 0);
      }
      // Closed before its file is removed: NFS and FUSE keep a removed open
      // file under a hidden name, which would keep the folder.
      if (lock_fd >= 0) {
        ::close(lock_fd);
        lock_fd = -1;
        ::unlinkat(folder_fd, base::kTempDirLockName, 0);
      }
      // Fails, and keeps the folder, when anything appeared in it meanwhile
      // or a leftover is still held.
      removed = ::unlinkat(parent_fd, name.c_str(), AT_REMOVEDIR) == 0;
    }
    if (lock_fd >= 0) ::close(lock_fd);
  }
  ::close(folder_fd);
  return removed;
}

// The marks this process holds on final folders (a reservation, a folder
// being filled file by file), each with the descriptor of its lock.
class HeldMarks {
 public:
  void Add(const fs::path& folder, int fd) {
    std::lock_guard<std::mutex> lock(mutex_);
    marks_[folder.lexically_normal()] = fd;
  }
  // The descriptor of the mark held on `folder`, forgotten; -1: none.
  int Take(const fs::path& folder) {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = marks_.find(folder.lexically_normal());
    if (found == marks_.end()) return -1;
    const int fd = found->second;
    marks_.erase(found);
    return fd;
  }

 private:
  std::mutex mutex_;
  std::map<fs::path, int> marks_;
};

HeldMarks& Marks() {
  static HeldMarks* const marks = new HeldMarks;
  return *marks;
}

// Puts the program's mark in the folder `folder` just made: its lock file,
// held. The descriptor; -1 where the lock cannot be held (no mark left
// behind: a free lock would be taken for a dead job's), and -1 with errno
// ENOSPC or EDQUOT where there is no room for it, nor for the output.
int PutMark(const fs::path& folder) {
  const int fd = base::CreateFolderLock(folder);
  if (fd < 0) {
    const int error = errno;
    ::unlink((folder / base::kTempDirLockName).c_str());
    errno = error == ENOSPC || error == EDQUOT ? error : 0;
  }
  return fd;
}

// Takes the mark off a final folder: the lock let go, then its file
// removed (NFS and FUSE would keep a removed open file under a name of
// their own).
void TakeMarkOff(const fs::path& folder, int fd) {
  if (fd < 0) return;
  base::CloseFolderLock(fd);
  ::unlink((folder / base::kTempDirLockName).c_str());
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

// Makes a hidden folder beside `final_path` (mode 0777 less the umask, as
// any output folder) holding the lock file with this process's lock and
// mark, and registers it as a folder being made for `final_path`. A folder
// whose lock cannot be held carries no lock file: a clean-up would take
// that file's free lock for a dead job's. False with `error`.
bool MakeHiddenLockedFolder(const fs::path& final_path, fs::path& hidden, int& lock_fd,
                            std::error_code& error) {
  for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
    const fs::path candidate = HiddenTemporaryPath(final_path, RandomSuffix());
    if (::mkdir(candidate.c_str(), 0777) != 0) {
      if (errno == EEXIST) continue;
      error = LastError();
      return false;
    }
    lock_fd = base::CreateFolderLock(candidate);
    if (lock_fd < 0) {
      const int lock_error = errno;
      ::unlink((candidate / base::kTempDirLockName).c_str());
      // No room for the lock file: no room for the output either.
      if (lock_error == ENOSPC || lock_error == EDQUOT) {
        error = {lock_error, std::generic_category()};
        ::rmdir(candidate.c_str());
        return false;
      }
    }
    hidden = candidate;
    Pending().Add(hidden, final_path);
    error.clear();
    return true;
  }
  error = std::make_error_code(std::errc::file_exists);
  return false;
}

// Removes a hidden folder made by MakeHiddenLockedFolder and what is in it,
// then lets its lock go.
// The lock is let go first: NFS and FUSE keep a removed open file under a
// hidden name of their own, and the folder could not go. A clean-up that
// finds the lock free meanwhile only removes what goes anyway.
void RemoveHiddenLockedFolder(fs::path& hidden, int& lock_fd) {
  base::CloseFolderLock(lock_fd);
  lock_fd = -1;
  if (hidden.empty()) return;
  base::RemoveTreeNoFollow(hidden);
  Pending().Remove(hidden);
  hidden.clear();
}

// Moves the files of the folder `hidden` into `folder` one by one, its
// lock file left where it is, never over anything; on failure those moved
// go back. The kMovingFile stage is reached before each file.
std::error_code MoveFilesInto(const fs::path& hidden, const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (fs::directory_iterator it(hidden, error), end; !error && it != end; it.increment(error)) {
    std::string name = it->path().filename().string();
    if (name != base::kTempDirLockName) names.push_back(std::move(name));
  }
  std::vector<std::string> moved;
  for (const std::string& name : names) {
    if (error) break;
    ReachCommitStage(CommitStage::kMovingFile);
    error = base::MoveWithoutReplacing(hidden / name, folder / name, base::MoveKind::kFile);
    if (!error) moved.push_back(name);
  }
  if (!error) return {};
  for (const std::string& name : moved) {
    base::MoveWithoutReplacing(folder / name, hidden / name, base::MoveKind::kFile);
  }
  return error;
}

// The name numbered `number` for an output chosen as `final_path` and
// numbered as `parts`: the chosen name itself at its own number.
fs::path CandidateName(const fs::path& final_path, const OutputNameParts& parts, int number,
                       std::size_t longest) {
  return number == parts.number ? final_path : NumberedName(parts, number, longest);
}

// Moves without replacing, to the chosen name or, while taken, to the next
// "(n)" name after it, numbered from the base name. A folder answers
// operation_not_supported, untouched, where a renamed folder would lose
// its files (CommitFilesOneByOne).
fs::path MoveIntoFreeName(const fs::path& temp_path, const fs::path& final_path,
                          std::error_code& error, bool folder = false) {
  const OutputNameParts parts = PartsOf(final_path, folder);
  const std::size_t longest = LongestNameIn(FolderOf(final_path));
  const base::MoveKind kind = folder ? base::MoveKind::kFolder : base::MoveKind::kFile;
  for (int number = parts.number; number <= kMaxOutputNumber; ++number) {
    const fs::path candidate = CandidateName(final_path, parts, number, longest);
    error = base::MoveWithoutReplacing(temp_path, candidate, kind);
    if (!error) return candidate;
    if (error != std::errc::file_exists) return {};
  }
  error = std::make_error_code(std::errc::file_exists);
  return {};
}

// Where a renamed folder would lose its files (a FUSE FAT mount), a folder
// output is committed file by file: its name (or, while taken, the next
// "(n)" name) claimed by a new folder of our own (a mkdir never takes over
// anything) and marked until its last file is in, its files moved into
// it, that folder flushed and its mark taken off. The hidden folder keeps
// its own lock meanwhile, and goes afterwards (its caller's part). A kill
// midway leaves part of the output under its final name, marked: the one
// exception to "whole or not at all", on file systems that offer no whole
// move, and a later job empties and removes it (it is no output).
fs::path CommitFilesOneByOne(const fs::path& hidden, const fs::path& final_path,
                             std::error_code& error) {
  const OutputNameParts parts = PartsOf(final_path, /*folder=*/true);
  const std::size_t longest = LongestNameIn(FolderOf(final_path));
  for (int number = parts.number; number <= kMaxOutputNumber; ++number) {
    const fs::path candidate = CandidateName(final_path, parts, number, longest);
    if (::mkdir(candidate.c_str(), 0777) != 0) {
      error = LastError();
      if (error == std::errc::file_exists) continue;
      return {};
    }
    const int mark = PutMark(candidate);
    if (mark < 0 && errno != 0) {
      error = LastError();
      ::rmdir(candidate.c_str());
      return {};
    }
    error = MoveFilesInto(hidden, candidate);
    if (!error) SyncFolder(candidate);
    // The mark goes before the hidden folder's lock: a kill between leaves
    // the whole output unmarked and a hidden folder holding only its lock.
    TakeMarkOff(candidate, mark);
    if (error) {
      ::rmdir(candidate.c_str());
      return {};
    }
    SyncFolder(candidate);
    return candidate;
  }
  error = std::make_error_code(std::errc::file_exists);
  return {};
}

}  // namespace

std::size_t LongestNameIn(const fs::path& folder) {
  const long name_max = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  return name_max > 0 ? static_cast<std::size_t>(name_max) : kDefaultLongestName;
}

std::string FitName(std::string_view head, std::string_view middle, std::string_view tail,
                    std::size_t longest) {
  const std::size_t fixed = head.size() + tail.size();
  std::size_t keep = longest > fixed ? longest - fixed : 0;
  if (keep < middle.size()) {
    // Back to the first byte of the character the cut would split.
    while (keep > 0 && (static_cast<unsigned char>(middle[keep]) & 0xC0) == 0x80) --keep;
  } else {
    keep = middle.size();
  }
  std::string name;
  name.reserve(head.size() + keep + tail.size());
  name.append(head).append(middle.substr(0, keep)).append(tail);
  return name;
}

fs::path HiddenTemporaryPath(const fs::path& final_path, std::string_view unique) {
  const fs::path folder = FolderOf(final_path);
  const std::string tail = "." + std::string(unique) + kTemporarySuffix;
  return folder / FitName(".", final_path.filename().string(), tail, LongestNameIn(folder));
}

fs::path NumberedName(const OutputNameParts& parts, int number, std::size_t longest) {
  std::string tail = number > 0 ? "(" + std::to_string(number) + ")" : std::string();
  tail += parts.extension;
  return parts.folder / FitName("", parts.base, tail, longest);
}

fs::path NumberedOutputName(const fs::path& final_path, int number) {
  if (number <= 0) return final_path;
  const OutputNameParts parts{final_path.parent_path(), final_path.stem().string(),
                              final_path.extension().string(), 0};
  return NumberedName(parts, number, LongestNameIn(FolderOf(final_path)));
}

void RememberChosenOutputName(const fs::path& chosen, const OutputNameParts& parts) {
  Chosen().Remember(chosen, parts);
}

PendingOutputFile::PendingOutputFile(PendingOutputFile&& other) noexcept
    : fd_(other.fd_),
      final_path_(std::move(other.final_path_)),
      temp_path_(std::move(other.temp_path_)),
      hidden_folder_(std::move(other.hidden_folder_)),
      lock_fd_(other.lock_fd_) {
  other.fd_ = -1;
  other.temp_path_.clear();
  other.hidden_folder_.clear();
  other.lock_fd_ = -1;
}

PendingOutputFile& PendingOutputFile::operator=(PendingOutputFile&& other) noexcept {
  if (this != &other) {
    Discard();
    fd_ = other.fd_;
    final_path_ = std::move(other.final_path_);
    temp_path_ = std::move(other.temp_path_);
    hidden_folder_ = std::move(other.hidden_folder_);
    lock_fd_ = other.lock_fd_;
    other.fd_ = -1;
    other.temp_path_.clear();
    other.hidden_folder_.clear();
    other.lock_fd_ = -1;
  }
  return *this;
}

PendingOutputFile::~PendingOutputFile() { Discard(); }

bool PendingOutputFile::Open(const fs::path& final_path, std::error_code& error) {
  Discard();
  final_path_ = final_path;
  // Inside a folder output being made, that folder's lock covers the file.
  if (Pending().Holds(FolderOf(final_path))) {
    fd_ = CreateHiddenFile(final_path, temp_path_, error);
    return fd_ >= 0;
  }
  if (!MakeHiddenLockedFolder(final_path, hidden_folder_, lock_fd_, error)) return false;
  temp_path_ = hidden_folder_ / final_path.filename();
  fd_ = ::open(temp_path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd_ < 0) {
    error = LastError();
    temp_path_.clear();
    RemoveHiddenLockedFolder(hidden_folder_, lock_fd_);
    return false;
  }
  return true;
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
  SyncFolderAfterCommit(written);
  // Its lock file, all that is left in the hidden folder, goes with it.
  RemoveHiddenLockedFolder(hidden_folder_, lock_fd_);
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
  RemoveHiddenLockedFolder(hidden_folder_, lock_fd_);
}

fs::path CommitFinishedFile(const fs::path& finished, const fs::path& final_path,
                            std::error_code& error) {
  ReachCommitStage(CommitStage::kBeforeCommit);
  // On another file system the file is copied, and the copy is what is
  // flushed: flushing the finished file too would be a second flush.
  if (SameFileSystem(finished, FolderOf(final_path))) {
    if (!SyncFile(finished, error)) {
      ::unlink(finished.c_str());
      return {};
    }
    // A hard link under a hidden name would not help; the rename itself is
    // atomic and never replaces.
    fs::path written = MoveIntoFreeName(finished, final_path, error);
    if (!written.empty()) {
      SyncFolderAfterCommit(written);
      return written;
    }
    if (error != std::errc::cross_device_link) {
      ::unlink(finished.c_str());
      return {};
    }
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
  if (!MakeHiddenLockedFolder(final_path, temp_path_, lock_fd_, error)) return false;
  // The name was reserved by a folder holding only its mark; it goes now,
  // so that a process killed before the commit leaves nothing under the
  // final name. Anything else stays where it is.
  GiveUpOutputFolder(final_path);
  return true;
}

bool PendingOutputFolder::HoldsFiles() const {
  std::error_code error;
  for (fs::directory_iterator it(temp_path_, error), end; !error && it != end;
       it.increment(error)) {
    if (it->path().filename() != base::kTempDirLockName) return true;
  }
  return false;
}

fs::path PendingOutputFolder::Commit(std::error_code& error) {
  if (temp_path_.empty()) {
    error = std::make_error_code(std::errc::no_such_file_or_directory);
    return {};
  }
  // Moved one by one, the files leave a folder that keeps its lock until
  // the last is out: a move may take minutes (FAT through FUSE), and a
  // folder whose lock went would be taken for a dead job's meanwhile.
  if (!base::RenamedFolderKeepsFiles(FolderOf(final_path_))) return CommitOneByOne(error);
  // Renamed whole, the folder loses its lock first, so that nothing of ours
  // ever stands in the output under its final name: a kill from here until
  // the move leaves a hidden folder without a lock, holding only what the
  // program writes there, which a later job removes once it has not changed
  // for a minute. The folder is touched first, so that a clean-up finding
  // the lock free a moment before its file goes sees it new. The descriptor
  // is closed before the file is removed: NFS and FUSE keep a removed open
  // file under a hidden name of their own, which would keep the folder.
  ReachCommitStage(CommitStage::kBeforeLockRemoval);
  ::utimensat(AT_FDCWD, temp_path_.c_str(), nullptr, 0);
  base::CloseFolderLock(lock_fd_);
  lock_fd_ = -1;
  const fs::path lock = temp_path_ / base::kTempDirLockName;
  if (::unlink(lock.c_str()) != 0 && errno != ENOENT) {
    error = LastError();
    return {};
  }
  ReachCommitStage(CommitStage::kAfterLockRemoval);
  // Every file was flushed as it was committed into the folder; its entries
  // reach the disk before it gets its final name.
  SyncFolder(temp_path_);
  ReachCommitStage(CommitStage::kBeforeFolderMove);
  fs::path written = MoveIntoFreeName(temp_path_, final_path_, error, /*folder=*/true);
  if (written.empty()) {
    if (error != std::errc::operation_not_supported) return {};
    // The mount could not be asked before and the move found out that it
    // loses a renamed folder's files: the folder, untouched, takes a lock
    // again for the moves one by one.
    lock_fd_ = base::CreateFolderLock(temp_path_);
    return CommitOneByOne(error);
  }
  Release();
  ReachCommitStage(CommitStage::kAfterFolderMove);
  SyncFolder(FolderOf(written));
  return written;
}

fs::path PendingOutputFolder::CommitOneByOne(std::error_code& error) {
  ReachCommitStage(CommitStage::kBeforeFolderMove);
  fs::path written = CommitFilesOneByOne(temp_path_, final_path_, error);
  if (written.empty()) return {};
  // Emptied but for its lock, which goes last (closed before its file is
  // removed, as everywhere).
  ReachCommitStage(CommitStage::kBeforeLockRemoval);
  base::CloseFolderLock(lock_fd_);
  lock_fd_ = -1;
  ::unlink((temp_path_ / base::kTempDirLockName).c_str());
  ReachCommitStage(CommitStage::kAfterLockRemoval);
  ::rmdir(temp_path_.c_str());
  Release();
  ReachCommitStage(CommitStage::kAfterFolderMove);
  SyncFolder(FolderOf(written));
  return written;
}

void PendingOutputFolder::Discard() { RemoveHiddenLockedFolder(temp_path_, lock_fd_); }

void PendingOutputFolder::Release() {
  Pending().Remove(temp_path_);
  temp_path_.clear();
  base::CloseFolderLock(lock_fd_);
  lock_fd_ = -1;
}

int RemoveAbandonedOutputFolders(const fs::path& folder) {
  const int parent_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (parent_fd < 0) return 0;
  std::vector<std::string> names;
  int removed = 0;
  const std::size_t longest = LongestNameIn(folder);
  if (ListNames(parent_fd, names)) {
    for (const std::string& name : names) {
      if (IsHiddenTemporaryName(name) && RemoveIfAbandoned(parent_fd, name, longest)) ++removed;
    }
  }
  ::close(parent_fd);
  return removed;
}

int ReserveOutputFolder(const fs::path& folder) {
  const int mark = PutMark(folder);
  if (mark < 0 && errno != 0) {
    const int error = errno;
    ::rmdir(folder.c_str());
    return error;
  }
  if (mark >= 0) Marks().Add(folder, mark);
  ReachCommitStage(CommitStage::kReserved);
  return 0;
}

void GiveUpOutputFolder(const fs::path& folder) {
  const int mark = Marks().Take(folder);
  if (mark >= 0) TakeMarkOff(folder, mark);
  ::rmdir(folder.c_str());
}

bool RemoveAbandonedOutputMark(const fs::path& folder) {
  const fs::path parent = FolderOf(folder);
  const std::string name = folder.filename().string();
  const int parent_fd = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (parent_fd < 0) return false;
  struct stat info {};
  int folder_fd = -1;
  if (::fstatat(parent_fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
      S_ISDIR(info.st_mode) && info.st_uid == ::getuid() &&
      OlderThan(info, kAbandonedFolderAge)) {
    folder_fd = ::openat(parent_fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  }
  struct stat opened {};
  bool removed = false;
  // The folder looked at is the folder opened, not one swapped in since.
  if (folder_fd >= 0 && ::fstat(folder_fd, &opened) == 0 && opened.st_dev == info.st_dev &&
      opened.st_ino == info.st_ino) {
    // A free lock that says the folder is ours (IsAbandonedLock): its job
    // is gone. Without one the folder is an output or the user's, and is
    // not touched.
    const int lock_fd = base::TakeFreeFolderLock(folder_fd);
    std::vector<std::string> names;
    if (lock_fd >= 0 && ListNames(folder_fd, names) && IsAbandonedLock(lock_fd, names)) {
      for (const std::string& entry : names) {
        struct stat entry_info {};
        if (entry != base::kTempDirLockName &&
            (IsPageFileName(entry) || IsHiddenTemporaryName(entry) ||
             IsFileSystemLeftover(entry)) &&
            ::fstatat(folder_fd, entry.c_str(), &entry_info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(entry_info.st_mode) && entry_info.st_uid == ::getuid()) {
          ::unlinkat(folder_fd, entry.c_str(), 0);
        }
      }
      // Closed before its file goes, as everywhere (NFS, FUSE).
      ::close(lock_fd);
      ::unlinkat(folder_fd, base::kTempDirLockName, 0);
      // Only while that left it empty: what the user put there stays.
      removed = ::unlinkat(parent_fd, name.c_str(), AT_REMOVEDIR) == 0;
    } else if (lock_fd >= 0) {
      ::close(lock_fd);
    }
  }
  if (folder_fd >= 0) ::close(folder_fd);
  ::close(parent_fd);
  return removed;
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

namespace {

// The characters FAT, exFAT and NTFS (with Windows names) cannot hold in a
// name.
bool HoldsCharacterDisksRefuse(const fs::path& path) {
  return path.filename().string().find_first_of("\\:*?\"<>|") != std::string::npos;
}

// What a file system answers for a name it cannot hold, made as a folder.
bool IsNameRefusal(int error) {
  return error == EPERM || error == EACCES || error == ENOENT || error == EINVAL ||
         error == EILSEQ || error == ENAMETOOLONG;
}

// Whether a hidden folder named as the program's hidden temporaries of
// `final_path` can be made beside it: made and removed at once (one a kill
// leaves is a hidden folder that the clean-up removes). 0, or the errno of
// the mkdir.
int MakeHiddenCheck(const fs::path& final_path) {
  const fs::path check = HiddenTemporaryPath(final_path, RandomSuffix());
  if (::mkdir(check.c_str(), 0700) != 0) return errno;
  ::rmdir(check.c_str());
  return 0;
}

// Whether `error` (EPERM, EACCES or ENOENT), met for the output `path`, is
// its file system refusing its name. FAT through FUSE answers EPERM for a
// name holding any letter outside ASCII ("café", "отчёт"), FAT and exFAT
// EPERM or ENOENT for one holding a character they cannot hold. Where the
// folder exists and takes a hidden ASCII name of the program's, the name
// is refused when it holds such a character (EPERM, ENOENT) or when a
// hidden name of the program's carrying it is refused too: that tells the
// name from the folder (a folder the user may not write, asked about where
// its parent takes names) and from what was inside (a hidden folder gone
// meanwhile).
bool IsOutputNameRefused(const fs::path& path, std::error_code error) {
  const bool permission = error == std::errc::operation_not_permitted ||
                          error == std::errc::permission_denied;
  const bool missing = error == std::errc::no_such_file_or_directory;
  if (!permission && !missing) return false;
  const fs::path folder = FolderOf(path);
  std::error_code ignored;
  if (!fs::is_directory(folder, ignored) || MakeHiddenCheck(folder / "name-check") != 0) {
    return false;
  }
  if (error != std::errc::permission_denied && HoldsCharacterDisksRefuse(path)) return true;
  return IsNameRefusal(MakeHiddenCheck(path));
}

}  // namespace

pipeline::Reason OutputErrorReason(const fs::path& path, std::error_code error) {
  using pipeline::ReasonKind;
  pipeline::Reason reason;
  const fs::path final_name = Pending().FinalNameOf(path);
  reason.path = final_name.empty() ? path : final_name;
  const fs::path folder = FolderOf(reason.path);
  std::error_code ignored;
  if (IsOutputNameRefused(reason.path, error)) {
    // Not the folder's fault, which takes other names.
    reason.kind = ReasonKind::kOutputNameRefused;
  } else if (error == std::errc::file_exists) {
    // Every "(n)" name up to the last number, or every hidden name tried,
    // was taken.
    reason.kind = ReasonKind::kOutputNamesTaken;
    reason.path = folder;
  } else if (error == std::errc::no_space_on_device || error.value() == EDQUOT) {
    reason.kind = ReasonKind::kOutputNoSpace;
  } else if (error == std::errc::read_only_file_system) {
    reason.kind = ReasonKind::kOutputReadOnly;
  } else if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted) {
    reason.kind = ReasonKind::kOutputNoPermission;
  } else if (error == std::errc::no_such_file_or_directory) {
    reason.kind = ReasonKind::kOutputFolderMissing;
    // The folder that is missing, not the output that could not go in it.
    if (!fs::exists(fs::symlink_status(folder, ignored))) reason.path = folder;
  } else if (error == std::errc::not_a_directory) {
    reason.kind = ReasonKind::kOutputNotAFolder;
  } else if (error == std::errc::invalid_argument || error == std::errc::illegal_byte_sequence ||
             error == std::errc::filename_too_long) {
    // What a FAT stick, an NTFS disk or a network share says of a name with
    // a character or a length it cannot hold; the flags of a move it
    // refuses are handled where the move is made.
    reason.kind = ReasonKind::kOutputNameRefused;
  } else {
    reason.kind = ReasonKind::kOutputSystemError;
    reason.detail = base::Utf8ToUtf16(error.message());
  }
  return reason;
}

std::u16string DescribeOutputError(const fs::path& path, std::error_code error) {
  return pipeline::ReasonSentence(OutputErrorReason(path, error));
}

}  // namespace rezirezu::writers
