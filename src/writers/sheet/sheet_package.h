#pragma once
// The package folder of one workbook: filled from the template tree beside
// the program, given the generated parts, packed into the .xlsx file.
//
// The folder is "TempCreateDir" inside the engine's private temporary
// folder, so nobody else can read or plant files in it.
#include <filesystem>
#include <string>
#include <string_view>
#include "pipeline/reason.h"

namespace rezirezu::sheet {

class CSheetPackage {
 public:
  CSheetPackage() = default;
  ~CSheetPackage();  // removes the folder, whatever state the job ended in
  CSheetPackage(const CSheetPackage&) = delete;
  CSheetPackage& operator=(const CSheetPackage&) = delete;

  // Deletes what an earlier job left, copies the tree
  // data_folder/res/templates/XlsxRes into a new folder and makes the worksheet
  // folders. False, with Failure(), when the folder cannot be made or a
  // template part that the generated parts name is missing.
  bool Prepare(const std::filesystem::path& temp_folder,
               const std::filesystem::path& data_folder);

  const std::filesystem::path& Folder() const { return folder_; }

  // Writes one part, given by its path inside the package ("xl/workbook.xml").
  bool WritePart(std::string_view part_name, std::string_view utf8);

  // Packs the folder into the output file, whole or not at all; a taken
  // name gives the next "(n)" name (writers/common/output_commit.h).
  bool Pack(const std::filesystem::path& output);
  // The name the last commit wrote (a "(n)" name when the planned one was
  // taken); empty when nothing was committed.
  const std::filesystem::path& Written() const { return written_; }

  // Deletes the package folder.
  void Remove();

  const pipeline::Reason& Failure() const { return failure_; }
  bool Fail(pipeline::Reason reason);
  bool Fail(std::u16string text) { return Fail(pipeline::WriterFailedReason(std::move(text))); }

 private:
  std::filesystem::path folder_;
  std::filesystem::path written_;
  pipeline::Reason failure_;
};

}  // namespace rezirezu::sheet
