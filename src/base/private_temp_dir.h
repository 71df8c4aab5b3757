#pragma once
// A folder only this process can use, inside the system's temporary folder.
//
// Package folders and rendered page images live here. A fixed name in a
// shared /tmp could be created or linked beforehand by another user, who
// would then read or swap the parts of a converted document; a private
// folder (mode 0700, unique name) rules that out, and two running copies of
// the program never share one.
//
// A process holds an exclusive flock on the folder's lock file while it
// lives, so a folder whose lock is free belongs to a process that is gone
// (killed, crashed). Each new folder first removes such folders of this
// user from the system's temporary folder. A folder is made and locked
// under a hidden name (".rezirezu-XXXXXX") that such a clean-up leaves to
// its maker, and gets its name only once locked, so another process never
// finds it with a free lock while its maker lives.
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

namespace rezirezu::base {

class PrivateTempDir {
 public:
  // Removes stale folders (RemoveStaleTempDirs), then creates
  // "<system temp>/rezirezu-XXXXXX" with its lock file held. On failure
  // path() is empty and error() says why.
  PrivateTempDir();
  // Makes the folder in `parent`, without removing stale ones first, and
  // calls `before_lock` with the hidden folder once it and its lock file
  // exist, before the lock is taken: for the tests of a clean-up that runs
  // at that moment.
  PrivateTempDir(const std::filesystem::path& parent,
                 const std::function<void(const std::filesystem::path&)>& before_lock);
  ~PrivateTempDir();  // removes the folder and everything in it
  PrivateTempDir(const PrivateTempDir&) = delete;
  PrivateTempDir& operator=(const PrivateTempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  bool ok() const { return !path_.empty(); }
  const std::string& error() const { return error_; }

 private:
  void Make(const std::filesystem::path& parent,
            const std::function<void(const std::filesystem::path&)>& before_lock);

  std::filesystem::path path_;
  std::string error_;
  int lock_fd_ = -1;  // holds the lock file's flock while the folder lives
};

// The lock file inside every private folder, and inside every hidden folder
// an output is filled in (writers/common/output_commit.h): a process holds
// an exclusive flock on it while the folder is in use.
inline constexpr char kTempDirLockName[] = ".lock";

// Makes the lock file in `folder` (a new file: never one that was there),
// takes its lock and writes the program's mark in it (FolderLockMark): the
// descriptor to keep open while the folder is in use, kept fresh
// (base/lock_refresh.h) until CloseFolderLock, or -1 with errno set (the
// lock file may then be left, unlocked or without its mark). A kill before
// the mark is written leaves an empty lock file (IsEmptyLockFile).
int CreateFolderLock(const std::filesystem::path& folder);

// Lets a lock CreateFolderLock made go: no longer kept fresh, then closed.
// Nothing for -1.
void CloseFolderLock(int lock_fd);

// The first line of a lock file CreateFolderLock makes, naming the program
// and the process that holds it: "Rezirezu folder lock, process 1234\n".
// A file named ".lock" proves nothing (a user may have one of their own);
// the mark says that the folder is the program's, and an empty lock file
// does only alone in its folder (IsEmptyLockFile).
std::string FolderLockMark(long process_id);

// True when the lock file open as `lock_fd` starts with a FolderLockMark
// line (of any process). Reads from its start without moving the offset.
bool BearsFolderLockMark(int lock_fd);

// True when the lock file open as `lock_fd` is empty: its maker was killed
// between making it and writing its mark. Such a file, free and a minute
// old, alone in its folder, is taken for the program's: a user has no
// reason to keep a folder holding an empty ".lock" and nothing else, and a
// folder holding anything besides it is never taken for that alone.
bool IsEmptyLockFile(int lock_fd);

// Takes the lock of the folder open as `folder_fd` when no living process
// holds it: the descriptor (closed once the folder is gone), or -1 when the
// lock is held or there is no lock file (errno ENOENT) or it is not a
// regular file. Never follows a link, never blocks.
int TakeFreeFolderLock(int folder_fd);

// Removes the private folders in `parent` left by processes that are gone:
// named "rezirezu-XXXXXX" (six characters, as made here), folders (not
// symbolic links) of this user with mode 0700, whose lock file is free. A
// folder without a lock file goes only once it is an hour old. A hidden
// ".rezirezu-XXXXXX" (a process killed while making its folder) goes only
// once its lock is free and it is a minute old: its maker takes the lock a
// moment after making the lock file. Returns how many were removed.
int RemoveStaleTempDirs(const std::filesystem::path& parent);

// The process-wide private folder, made on first use and removed at exit.
const PrivateTempDir& ProcessTempDir();

// Deletes a folder tree without ever following a symbolic link: a link is
// removed as a link. Goes on past entries that cannot be removed and returns
// false when anything is left.
bool RemoveTreeNoFollow(const std::filesystem::path& folder);

// A process-wide hook asked before a file is written into the private
// folder (null: none), for the tests that fill the temporary disk: an error
// it returns fails that write as the disk would. Production code installs
// none.
using TempFileWriteHook = std::error_code (*)();
void SetTempFileWriteHook(TempFileWriteHook hook);
std::error_code ReachTempFileWrite();

}  // namespace rezirezu::base
