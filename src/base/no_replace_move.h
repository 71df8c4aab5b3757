#pragma once
// Moving a finished file or folder to its name without ever replacing
// what is there, on every file system a user saves to.
//
// renameat2 with RENAME_NOREPLACE does it in one step, but the NFS client,
// FUSE mounts without rename flags (sshfs, ntfs-3g, network shares), 9p and
// older ZFS refuse the flag (EINVAL). There a file is hard-linked to its
// name (a link never replaces) and its old name removed; where hard links
// are refused too (FAT, some FUSE mounts) the name is claimed by an
// exclusive create and the file renamed over that empty file of our own.
// A folder is renamed plainly once its name is seen free: a plain rename
// replaces nothing but an empty folder (see docs/design.md). Some FUSE
// modules (the FAT one) lose the files of a folder they rename: there the
// folder is not renamed at all, and its caller moves its files one by one.
//
// The flag is tried on every move: a refusal says something about one file
// system only, and one process writes to several.
#include <filesystem>
#include <system_error>

namespace rezirezu::base {

enum class MoveKind { kFile, kFolder };

// Moves `from` to `to` (both in one folder or one file system). Empty on
// success; file_exists when `to` is taken by anything (a file, a link, a
// folder, empty or not), which is then left as it was; otherwise the
// error of the move, with `from` still in place. A folder moved onto a
// name that a folder holding files took meanwhile is taken however the
// file system words it (EPERM on sshfs, EACCES, ENOTEMPTY, EEXIST). A
// folder answers operation_not_supported, `from` and `to` untouched, where
// the flag is refused and a renamed folder would lose its files
// (RenamedFolderKeepsFiles).
std::error_code MoveWithoutReplacing(const std::filesystem::path& from,
                                     const std::filesystem::path& to, MoveKind kind);

// Whether a folder renamed plainly in `folder` keeps its files, found out
// once per mount (by its mount id) for the process by renaming a hidden
// probe folder holding one empty file there (every probe name removed
// afterwards). True when it cannot be found out: the move then fails or
// succeeds on its own.
bool RenamedFolderKeepsFiles(const std::filesystem::path& folder);

// What the file system is made to refuse, for the tests that run the
// fallbacks on a local disk: the rename flag (EINVAL, as the NFS client
// answers), hard links (EPERM, as FAT answers) and keeping a renamed
// folder's files (the probe then answers that they are lost, without
// probing, as on FAT through FUSE). Production code sets none.
struct MoveRefusals {
  bool rename_flag = false;
  bool hard_link = false;
  bool folder_rename_keeping_files = false;
};
void SetMoveRefusals(MoveRefusals refusals);

}  // namespace rezirezu::base
