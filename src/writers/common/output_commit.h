#pragma once
// Committing outputs: a file appears under its final name whole or not at all.
//
// A file is written in a hidden folder (".name.XXXXXXXX.part") beside its
// final name, locked as a folder output's is, and moved out of it to that
// name only when complete (a file of a folder output being made, covered
// by that folder's lock, is written under such a hidden name itself),
// with a move that never replaces an existing file (base/no_replace_move.h,
// on every file system). When the name was taken meanwhile (by the user,
// by another conversion) the next "(n)" name is used, numbered from the
// base name as output naming numbers, so nothing that was there is ever
// touched, and the caller learns the name really written.
//
// A folder output (CSV files, page images) is made the same way: filled
// under a hidden temporary name beside its final name and moved into place
// whole, never over anything (PendingOutputFolder). Where a renamed folder
// loses its files (FAT through FUSE) it is committed file by file into a
// folder claimed under its name instead, the hidden folder keeping its
// lock until its last file is out. A folder under a final name that is
// not yet whole (a reservation, a folder being filled file by file)
// carries the program's mark, a held lock file, until its last file is in:
// a kill midway leaves a marked folder, which a later job whose names
// could take it empties of what the program writes and removes
// (RemoveAbandonedOutputMark).
//
// What is committed survives a power cut: a file is flushed to disk before
// its rename and its folder after it. A file committed into a folder output
// being made is flushed once, and that hidden folder once when the whole is
// moved into place, not after each file.
//
// A SIGKILL between creating and committing can leave a hidden folder
// beside the outputs and a marked folder under a final name (above), never
// a file or an unmarked part of an output under a final name. A hidden folder
// carries the lock of base/private_temp_dir.h, marked as the program's,
// while its job lives, so a later job removes one whose maker is gone
// (RemoveAbandonedOutputFolders): one rule for single files and folders.
// A held lock is kept fresh (base/lock_refresh.h): where another machine
// cannot see it, the folder's age tells that its job lives. A kill while a
// lock is made may leave it empty; alone in its folder it is taken for
// the program's all the same.
// A lock's descriptor is always closed before its file is removed: NFS and
// FUSE keep a removed open file under a hidden name of their own
// (".nfsXXXX", ".fuse_hiddenXXXX"), and its folder could not be removed.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "pipeline/reason.h"

namespace rezirezu::writers {

// The hidden name beside `final_path` under which an output is made:
// "." + final name + "." + `unique` + ".part", the final name cut (never
// inside a character) so that the whole stays within the longest name the
// folder's file system allows, however long the final name is.
std::filesystem::path HiddenTemporaryPath(const std::filesystem::path& final_path,
                                          std::string_view unique);

// The longest file name, in bytes, that `folder`'s file system allows
// (NAME_MAX; 255 when the folder cannot be asked).
std::size_t LongestNameIn(const std::filesystem::path& folder);

// head + middle + tail, with `middle` cut at its end (never inside a UTF-8
// character) so that the whole is at most `longest` bytes; the whole may
// still be longer when head and tail alone are.
std::string FitName(std::string_view head, std::string_view middle, std::string_view tail,
                    std::size_t longest);

// An output's name as output naming makes it: folder / base + "(n)" +
// extension, without "(n)" for number 0; a folder output has no extension.
struct OutputNameParts {
  std::filesystem::path folder;
  std::string base;
  std::string extension;
  int number = 0;
};

// The name numbered `number` (0: none), the base cut (FitName) so that the
// whole is at most `longest` bytes.
std::filesystem::path NumberedName(const OutputNameParts& parts, int number, std::size_t longest);

// Tells the commit how output naming made `chosen`: when it is taken by
// the time its output is committed, the next names are numbered on from
// `parts` ("x(3).docx" taken gives "x(4).docx", never "x(3)(1).docx"). A
// name never told is numbered from itself.
void RememberChosenOutputName(const std::filesystem::path& chosen, const OutputNameParts& parts);

// "report.docx" numbered n: "report(n).docx"; n = 0 gives the name itself.
// The number goes before the last extension, as output naming does, and
// the stem is cut (FitName) so that the numbered name fits the folder.
std::filesystem::path NumberedOutputName(const std::filesystem::path& final_path, int number);

// A file being written for a final name. Destroying an uncommitted one
// removes its temporary file.
class PendingOutputFile {
 public:
  PendingOutputFile() = default;
  PendingOutputFile(const PendingOutputFile&) = delete;
  PendingOutputFile& operator=(const PendingOutputFile&) = delete;
  PendingOutputFile(PendingOutputFile&& other) noexcept;
  PendingOutputFile& operator=(PendingOutputFile&& other) noexcept;
  ~PendingOutputFile();

  // Creates the temporary file (mode 0666 less the umask, as any output) in
  // a hidden locked folder beside `final_path`, or under a hidden name when
  // `final_path` lies in a folder output being made. False with `error` set
  // when the folder is missing or not writable.
  bool Open(const std::filesystem::path& final_path, std::error_code& error);

  // Appends bytes; false with `error` (no space left, I/O error) on failure.
  bool Write(std::string_view bytes, std::error_code& error);

  // Flushes to disk and moves the file to its final name, or to the first
  // free "(n)" name after it. Returns the name written; empty with `error`
  // set when it could not be committed (the temporary file is then removed).
  std::filesystem::path Commit(std::error_code& error);

  // Removes the temporary file and its hidden folder (nothing happens once
  // committed).
  void Discard();

  bool IsOpen() const { return fd_ >= 0; }
  const std::filesystem::path& TemporaryPath() const { return temp_path_; }

 private:
  int fd_ = -1;
  std::filesystem::path final_path_;
  std::filesystem::path temp_path_;
  std::filesystem::path hidden_folder_;  // empty inside a folder output
  int lock_fd_ = -1;                     // the hidden folder's flock
};

// Marks the folder output naming just made for a folder output (its
// reservation) as the program's and not yet whole: a lock file in it,
// held by this process until the job gives the name up
// (GiveUpOutputFolder). 0, or the errno of the failure, the folder then
// removed.
int ReserveOutputFolder(const std::filesystem::path& folder);

// Gives a reservation up: its mark, when this process holds it, goes, then
// the folder while empty.
void GiveUpOutputFolder(const std::filesystem::path& folder);

// Removes the marked folder `folder` a killed job left under a final name
// (a reservation, a folder committed file by file in part): a folder (not
// a link) of this user, unchanged for a minute, whose lock file is free,
// a minute old, and bears the program's mark, or is empty and alone in the
// folder (a job killed while making it). Its page files, hidden
// temporaries and file-system leftovers go with the mark, then the folder
// while that left it empty; a folder without the mark is not touched.
// True when it is gone.
bool RemoveAbandonedOutputMark(const std::filesystem::path& folder);

// A folder output being made. Destroying an uncommitted one removes its
// temporary folder and everything in it.
//
// While it is open, the hidden folder holds a lock file with this process's
// flock on it, and files are committed into it (PendingOutputFile,
// CommitFinishedFile) without flushing the folder after each: the commit
// flushes it once. Files get into it only through those two, which flush
// each file.
class PendingOutputFolder {
 public:
  PendingOutputFolder() = default;
  PendingOutputFolder(const PendingOutputFolder&) = delete;
  PendingOutputFolder& operator=(const PendingOutputFolder&) = delete;
  ~PendingOutputFolder();

  // Creates the hidden temporary folder beside `final_path` (mode 0777 less
  // the umask) with its lock, and gives up the final name's reservation
  // (GiveUpOutputFolder: the folder output naming made there, with its
  // mark), so that a process killed before the commit leaves no folder
  // under the final name. False with `error` when the folder cannot be
  // made.
  bool Open(const std::filesystem::path& final_path, std::error_code& error);

  // True when the folder holds something besides its lock.
  bool HoldsFiles() const;

  // Lets the lock go and removes its file, flushes the folder to disk (its
  // files were flushed as they were committed into it) and moves it to its
  // final name, or to the first free "(n)" name after it: never over
  // anything; then flushes the folder it is in. Where a renamed folder
  // loses its files, moves them one by one into a folder claimed under
  // that name instead, and lets the lock go only once the last is out. A
  // kill at any step leaves the whole output under its final name, or a
  // hidden folder and a marked one (committed file by file, see above)
  // that a later job removes. Returns the name written; empty with `error`
  // set (the temporary folder then stays until Discard).
  std::filesystem::path Commit(std::error_code& error);

  // Removes the temporary folder and what is in it (nothing once committed).
  void Discard();

  const std::filesystem::path& TemporaryPath() const { return temp_path_; }

 private:
  std::filesystem::path CommitOneByOne(std::error_code& error);
  void Release();

  std::filesystem::path final_path_;
  std::filesystem::path temp_path_;
  int lock_fd_ = -1;  // the flock that tells a clean-up this job lives
};

// Removes the hidden folders in `folder` that killed jobs left: named
// exactly as PendingOutputFile and PendingOutputFolder name them
// (".NAME.XXXXXXXX.part"), folders (not links) of this user whose lock file
// is free and bears the program's mark (base::FolderLockMark), or that have
// no lock file at all (a job killed while committing a folder output, or
// before it took its lock), that hold nothing but regular files of this
// user the program writes there (the lock file, the output file whose name
// the folder's name carries, page files "PageN.csv", "sheet.csv" and
// "N.jpeg" unless the carried name is a single file's (it ends in an
// output's extension), hidden temporary names, and what NFS or FUSE made
// of one removed while open), and not changed for a minute, its lock file
// neither (a job takes its lock a moment after making the folder and
// refreshes both while it lives; without a lock, nothing in it changed
// either). A free lock file that is empty, alone in the folder, counts as
// marked: its maker was killed before it wrote the mark. A user's folder
// of that name, with an empty ".lock" beside anything or files of other
// kinds, stays. Everything is opened relative to `folder` and no link is
// followed; nothing else is touched. Returns how many were removed.
int RemoveAbandonedOutputFolders(const std::filesystem::path& folder);

// Moves a finished file (a package zipped in the private temporary folder)
// to `final_path`: renamed when both lie on one file system, otherwise copied
// to a hidden temporary name beside the final name first. Never replaces an
// existing file: a taken name gives the next "(n)" name. The finished file is
// gone afterwards either way. Returns the name written; empty with `error`.
std::filesystem::path CommitFinishedFile(const std::filesystem::path& finished,
                                         const std::filesystem::path& final_path,
                                         std::error_code& error);

// Appends a file's bytes (the file left in place) to an open pending output;
// false with `error` when it cannot be read or written.
bool CopyFileInto(const std::filesystem::path& source, PendingOutputFile& out,
                  std::error_code& error);

// Copies a file (left in place) into a new output file through
// PendingOutputFile. Returns the name written; empty with `error`.
std::filesystem::path CopyIntoOutputFile(const std::filesystem::path& source,
                                         const std::filesystem::path& final_path,
                                         std::error_code& error);

// Writes bytes as one output file through PendingOutputFile.
std::filesystem::path WriteOutputFile(const std::filesystem::path& final_path,
                                      std::string_view bytes, std::error_code& error);

// The moments of writing and committing an output at which a process may be
// stopped or a write may fail: neither may ever leave a file under a final
// name.
enum class CommitStage {
  kBeforeZip,     // a package folder is complete; no archive yet
  kZipping,       // the archive is open and partly written
  kBeforeCommit,  // the archive is complete in the temporary folder
  kWriting,       // bytes are about to be written to a pending output file or a spool
  // The commit of a folder output, in its order:
  kBeforeLockRemoval,  // whole and hidden, its lock held (file by file:
                       // its files all moved out)
  kAfterLockRemoval,   // hidden, without its lock
  kBeforeFolderMove,   // flushed, about to take its final name (file by
                       // file: about to claim it, its lock held)
  kAfterFolderMove,    // under its final name
  kReserved,           // a folder output's name just reserved, its mark in it
  kMovingFile,         // a file of a folder committed file by file is about to move in
};
// A process-wide hook called at each stage (null: none), for the tests and
// the bench that stop a conversion there or make a write fail (a full
// disk): an error it returns at kZipping or kWriting fails that step as the
// disk would. Production code installs none.
using CommitStageHook = std::error_code (*)(CommitStage stage);
void SetCommitStageHook(CommitStageHook hook);
std::error_code ReachCommitStage(CommitStage stage);

// Writes all of `bytes` to `fd` (after the kWriting stage), going on after
// an interrupted or partial write; false with `error` set on failure.
bool WriteAllToFile(int fd, std::string_view bytes, std::error_code& error);

// A message a user can act on for a failed output: names the path and the
// cause ("No space left on the disk", "The folder is read-only", ...). A
// path in the hidden folder of a folder output being made is named as that
// output's final name: the hidden name means nothing to the user. A folder
// that does not exist is named itself, not the output in it. FAT through
// FUSE answers EPERM for a name holding a letter outside ASCII, FAT and
// exFAT EPERM or ENOENT for one holding a character they cannot hold
// (\ : * ? " < > |): where the folder exists and takes a hidden ASCII name
// of the program's, EPERM, EACCES or ENOENT means the output's name is
// refused, whatever characters it holds, when a hidden name of the
// program's carrying it is refused too (or, EPERM and ENOENT, when it
// holds such a character). Where every name for the output was taken
// (file_exists), the output's folder is named.
std::u16string DescribeOutputError(const std::filesystem::path& path, std::error_code error);
// The same as a reason, naming the output's final name.
pipeline::Reason OutputErrorReason(const std::filesystem::path& path, std::error_code error);

}  // namespace rezirezu::writers
