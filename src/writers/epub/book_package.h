#pragma once
// The package folder of one book, filled while the pages are converted and
// packed into the .epub at the end.
//
// The folder is "EPubDir" inside the engine's private temporary folder.
// Beside it, "EPubPages" holds the text of each document as its pages
// arrive, so memory does not grow with the book; the documents are written
// into the package only at the end, when every jump link's anchor is known.
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "writers/epub/jump_links.h"
#include "pipeline/reason.h"

namespace rezirezu::epub {

class CBookPackage {
 public:
  CBookPackage() = default;
  ~CBookPackage();  // removes both folders, whatever state the job ended in
  CBookPackage(const CBookPackage&) = delete;
  CBookPackage& operator=(const CBookPackage&) = delete;

  // Deletes what an earlier job left, makes the folder tree and writes the
  // mimetype, container and navigation-map files. False, with Failure(),
  // when a folder or file cannot be made.
  bool Prepare(const std::filesystem::path& temp_folder, std::u16string_view title,
               std::string_view book_id);

  const std::filesystem::path& Folder() const { return folder_; }
  std::filesystem::path ImageFolder() const;

  // Appends page text to document `document` (a group number, from 1).
  bool AppendToDocument(int document, std::string_view text);
  // The groups that received text, ascending.
  const std::vector<int>& Documents() const { return documents_; }

  // Writes every group's text as OEBPS/Text/{n}.html, n = 1, 2, ... in group
  // order, with the jump links resolved; with no group, one empty document.
  // `anchor` names groups; the files are renumbered here.
  bool WriteDocuments(const AnchorLookup& anchor);

  // Writes OEBPS/content.opf.
  bool WritePackageDocument(std::string_view xml);

  // Packs the book beside the package folder and moves it to `output`
  // (writers/common/output_commit.h): never half-written under its name,
  // never replacing a file; a taken name gives the next "(n)" name.
  bool Commit(const std::filesystem::path& output);
  // The name the last commit wrote (a "(n)" name when the planned one was
  // taken); empty when nothing was committed.
  const std::filesystem::path& Written() const { return written_; }

  void Remove();

  const pipeline::Reason& Failure() const { return failure_; }

 private:
  bool Fail(pipeline::Reason reason);
  bool Fail(std::u16string text) { return Fail(pipeline::WriterFailedReason(std::move(text))); }
  std::filesystem::path GroupPath(int document) const;
  // Closes the open group's file; false when its last bytes were not written.
  bool CloseGroup();

  std::filesystem::path folder_;
  std::filesystem::path written_;
  std::filesystem::path pages_folder_;
  std::ofstream group_out_;
  int open_group_ = 0;
  std::vector<int> documents_;
  pipeline::Reason failure_;
};

}  // namespace rezirezu::epub
