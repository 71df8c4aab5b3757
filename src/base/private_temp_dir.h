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
// user from the system's temporary folder.
#include <filesystem>
#include <string>

namespace rezirezu::base {

class PrivateTempDir {
 public:
  // Removes stale folders (RemoveStaleTempDirs), then creates
  // "<system temp>/rezirezu-XXXXXX" with its lock file held. On failure
  // path() is empty and error() says why.
  PrivateTempDir();
  ~PrivateTempDir();  // removes the folder and everything in it
  PrivateTempDir(const PrivateTempDir&) = delete;
  PrivateTempDir& operator=(const PrivateTempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  bool ok() const { return !path_.empty(); }
  const std::string& error() const { return error_; }

 private:
  std::filesystem::path path_;
  std::string error_;
  int lock_fd_ = -1;  // holds the lock file's flock while the folder lives
};

// The lock file inside every private folder.
inline constexpr char kTempDirLockName[] = ".lock";

// Removes the private folders in `parent` left by processes that are gone:
// named "rezirezu-XXXXXX" (six characters, as made here), folders (not symbolic links) of this user with mode
// 0700, whose lock file is free. A folder without a lock file goes only
// once it is an hour old (a process may be between making the folder and
// taking its lock). Returns how many were removed.
int RemoveStaleTempDirs(const std::filesystem::path& parent);

// The process-wide private folder, made on first use and removed at exit.
const PrivateTempDir& ProcessTempDir();

// Deletes a folder tree without ever following a symbolic link: a link is
// removed as a link. Goes on past entries that cannot be removed and returns
// false when anything is left.
bool RemoveTreeNoFollow(const std::filesystem::path& folder);

}  // namespace rezirezu::base
