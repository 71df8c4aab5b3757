#pragma once
// The package folder of one presentation: made from the template tree
// beside the program, filled while the slides are written, packed into the
// .pptx at the end.
//
// The folder is "TempCreateDir" inside the engine's private temporary
// folder, so nobody else can read or plant files in it. The finished file
// appears under its final name only when it is complete, and never in place
// of a file that is already there (writers/common/output_commit.h).
#include <filesystem>
#include <string>

namespace rezirezu::pptx {

class CPptxPackage {
 public:
  CPptxPackage() = default;
  ~CPptxPackage();  // removes the folder, whatever state the job ended in
  CPptxPackage(const CPptxPackage&) = delete;
  CPptxPackage& operator=(const CPptxPackage&) = delete;

  // Deletes what an earlier job left, copies the template tree
  // data_folder/res/templates/PptxRes and makes the folders the slides and
  // pictures go to. False, with Failure(), when a folder cannot be made or a
  // template part is missing.
  bool Prepare(const std::filesystem::path& temp_folder,
               const std::filesystem::path& data_folder);

  const std::filesystem::path& Folder() const { return folder_; }

  // Puts the first page's rendered image in place of the template's
  // thumbnail; without one the template's stays.
  void CopyThumbnail(const std::filesystem::path& rendered_image);

  // Packs the folder and commits the package to `output`, or to the next
  // free "(n)" name when that one is taken. False, with Failure(), when the
  // file cannot be written. A file already there is never touched.
  bool Pack(const std::filesystem::path& output);
  // The name the last commit wrote (a "(n)" name when the planned one was
  // taken); empty when nothing was committed.
  const std::filesystem::path& Written() const { return written_; }

  void Remove();

  const std::u16string& Failure() const { return failure_; }

 private:
  bool Fail(std::u16string reason);
  std::filesystem::path PackedPath() const;

  std::filesystem::path folder_;
  std::filesystem::path written_;
  std::u16string failure_;
};

}  // namespace rezirezu::pptx
