#pragma once
// Committing outputs: a file appears under its final name whole or not at all.
//
// A file is written under a hidden temporary name (".name.XXXXXX.part") in
// the folder of its final name and moved to that name only when complete,
// with a move that never replaces an existing file (renameat2 with
// RENAME_NOREPLACE). When the name was taken meanwhile (by the user, by
// another conversion) the next "(n)" name is used, so nothing that was
// there is ever touched, and the caller learns the name really written.
//
// A folder output (CSV files, page images) is made the same way: filled
// under a hidden temporary name beside its final name and moved into place
// whole, never over anything (PendingOutputFolder).
//
// What is committed survives a power cut: a file is flushed to disk before
// its rename and its folder after it.
//
// A SIGKILL between creating and committing can leave a hidden temporary
// file or folder beside the outputs, never anything under a final name.
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace rezirezu::writers {

// The hidden name beside `final_path` under which an output is made:
// "." + final name + "." + `unique` + ".part", the final name cut (never
// inside a character) so that the whole stays within the longest name the
// folder's file system allows, however long the final name is.
std::filesystem::path HiddenTemporaryPath(const std::filesystem::path& final_path,
                                          std::string_view unique);

// "report.docx" numbered n: "report(n).docx"; n = 0 gives the name itself.
// The number goes before the last extension, as output naming does.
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

  // Creates the temporary file beside `final_path` (mode 0666 less the umask,
  // as any output). False with `error` set when the folder is missing or not
  // writable.
  bool Open(const std::filesystem::path& final_path, std::error_code& error);

  // Appends bytes; false with `error` (no space left, I/O error) on failure.
  bool Write(std::string_view bytes, std::error_code& error);

  // Flushes to disk and moves the file to its final name, or to the first
  // free "(n)" name after it. Returns the name written; empty with `error`
  // set when it could not be committed (the temporary file is then removed).
  std::filesystem::path Commit(std::error_code& error);

  // Removes the temporary file (nothing happens once committed).
  void Discard();

  bool IsOpen() const { return fd_ >= 0; }
  const std::filesystem::path& TemporaryPath() const { return temp_path_; }

 private:
  int fd_ = -1;
  std::filesystem::path final_path_;
  std::filesystem::path temp_path_;
};

// A folder output being made. Destroying an uncommitted one removes its
// temporary folder and everything in it.
class PendingOutputFolder {
 public:
  PendingOutputFolder() = default;
  PendingOutputFolder(const PendingOutputFolder&) = delete;
  PendingOutputFolder& operator=(const PendingOutputFolder&) = delete;
  ~PendingOutputFolder();

  // Creates the hidden temporary folder beside `final_path` (mode 0777 less
  // the umask) and gives up the final name's reservation: an empty folder
  // there (output naming makes one) is removed, so that a process killed
  // before the commit leaves no folder under the final name. False with
  // `error` when the folder cannot be made.
  bool Open(const std::filesystem::path& final_path, std::error_code& error);

  // Flushes every file and the folder to disk and moves the folder to its
  // final name, or to the first free "(n)" name after it: never over
  // anything. Returns the name written; empty with `error` set (the
  // temporary folder then stays until Discard).
  std::filesystem::path Commit(std::error_code& error);

  // Removes the temporary folder and what is in it (nothing once committed).
  void Discard();

  const std::filesystem::path& TemporaryPath() const { return temp_path_; }

 private:
  std::filesystem::path final_path_;
  std::filesystem::path temp_path_;
};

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
// cause ("No space left on the disk", "The folder is read-only", ...).
std::u16string DescribeOutputError(const std::filesystem::path& path, std::error_code error);

}  // namespace rezirezu::writers
