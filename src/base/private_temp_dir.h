#pragma once
// A folder only this process can use, inside the system's temporary folder.
//
// Package folders and rendered page images live here. A fixed name in a
// shared /tmp could be created or linked beforehand by another user, who
// would then read or swap the parts of a converted document; a private
// folder (mode 0700, unique name) rules that out, and two running copies of
// the program never share one.
#include <filesystem>
#include <string>

namespace rezirezu::base {

class PrivateTempDir {
 public:
  // Creates "<system temp>/rezirezu-XXXXXX". On failure path() is empty and
  // error() says why.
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
};

// The process-wide private folder, made on first use and removed at exit.
const PrivateTempDir& ProcessTempDir();

// Deletes a folder tree without ever following a symbolic link: a link is
// removed as a link. Goes on past entries that cannot be removed and returns
// false when anything is left.
bool RemoveTreeNoFollow(const std::filesystem::path& folder);

}  // namespace rezirezu::base
