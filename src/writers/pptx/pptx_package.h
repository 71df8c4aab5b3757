#pragma once
// The package of one presentation: the archive that becomes the .pptx, and
// a folder made from the template tree beside the program that holds the
// fixed parts, the thumbnail and the pictures until the finish.
//
// The folder is "TempCreateDir" inside the engine's private temporary
// folder, so nobody else can read or plant files in it; the archive is
// written beside it. The slides and the presentation's own parts go straight
// into their archive entries as they are written (writers/pptx/part_file.h),
// so a slide of many drawings is compressed as it is built and never passes
// through a file. The folder joins the archive at the finish, and the
// archive is then committed to the output name; it appears under that name
// only when it is complete, and never in place of a file that is already
// there (writers/common/output_commit.h).
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "writers/common/zip_folder.h"
#include "pipeline/reason.h"

namespace rezirezu::pptx {

class CPptxPackage {
 public:
  CPptxPackage() = default;
  ~CPptxPackage();  // removes the folder and the archive, whatever state the job ended in
  CPptxPackage(const CPptxPackage&) = delete;
  CPptxPackage& operator=(const CPptxPackage&) = delete;

  // Deletes what an earlier job left, copies the template tree
  // data_folder/res/templates/PptxRes, makes the folder the pictures go to
  // and opens the archive. False, with Failure(), when a folder or the
  // archive cannot be made or a template part is missing.
  bool Prepare(const std::filesystem::path& temp_folder,
               const std::filesystem::path& data_folder);

  // Pictures go to ppt/media below it.
  const std::filesystem::path& Folder() const { return folder_; }

  // Puts the first page's rendered image in place of the template's
  // thumbnail; without one the template's stays.
  void CopyThumbnail(const std::filesystem::path& rendered_image);

  // A part written into the archive ("ppt/slides/slide1.xml"), one at a
  // time: BeginPart, any number of AppendToPart, EndPart. False, with
  // Failure(), when the archive cannot take it; the package is then
  // broken and Pack refuses it.
  bool BeginPart(std::string name);
  bool AppendToPart(std::string_view bytes);
  bool EndPart();

  // The memory a part's text is built in, kept from part to part: each
  // slide's few hundred kilobytes would otherwise be fresh pages from the
  // system, faulted in slide after slide once the allocator gives them back
  // at the free. A buffer is kept up to kKeptBufferBytes.
  std::string TakePartBuffer();
  void KeepPartBuffer(std::string buffer);

  // Adds the folder to the archive and commits it to `output`, or to the
  // next free "(n)" name when that one is taken. False, with Failure(),
  // when the file cannot be written. A file already there is never touched.
  bool Pack(const std::filesystem::path& output);
  // The name the last commit wrote (a "(n)" name when the planned one was
  // taken); empty when nothing was committed.
  const std::filesystem::path& Written() const { return written_; }

  void Remove();

  const pipeline::Reason& Failure() const { return failure_; }

 private:
  bool Fail(pipeline::Reason reason);
  bool Fail(std::u16string text) { return Fail(pipeline::WriterFailedReason(std::move(text))); }
  bool FailArchive();
  void CloseArchive();
  int AddFolder();  // 0 or the first minizip error
  // Keeps the emptied `buffer` in `kept` unless it is larger than the
  // limit or smaller than what `kept` holds.
  static void Keep(std::string& kept, std::string buffer);

  static constexpr std::size_t kKeptBufferBytes = std::size_t{4} << 20;

  std::filesystem::path folder_;
  std::filesystem::path archive_path_;
  void* archive_ = nullptr;  // the open minizip archive (a zipFile)
  std::unique_ptr<writers::ZipEntryStream> part_;  // the part being written
  std::string entry_storage_;  // what the last part's entry held its bytes in
  std::string part_buffer_;    // the last part's text buffer
  std::filesystem::path written_;
  pipeline::Reason failure_;
};

}  // namespace rezirezu::pptx
