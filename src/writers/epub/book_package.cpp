/*
 * Keeps a book's temporary package on disk for the length of a job. Prepare must come first: it
 * clears leftovers, makes the folder tree and writes the fixed files. AppendToDocument then
 * streams page text into one ".part" file per group, keeping a single file open and recording the
 * group numbers in sorted order. WriteDocuments turns the groups into consecutive html files with
 * jump links resolved, WritePackageDocument and Commit finish the book, and Remove, also run by
 * the destructor, deletes both folders and the packed book. The first failure's reason is kept for
 * Failure().
 */
#include "writers/epub/book_package.h"

#include <algorithm>
#include <map>
#include <sstream>
#include <system_error>

#include "base/private_temp_dir.h"
#include "base/utf.h"
#include "writers/common/output_commit.h"
#include "writers/common/output_files.h"
#include "writers/common/zip_folder.h"
#include "writers/epub/book_parts.h"
#include "writers/epub/page_xhtml.h"

namespace rezirezu::epub {

namespace fs = std::filesystem;
using namespace rezirezu::writers;

namespace {

constexpr char kPackageFolderName[] = "EPubDir";
constexpr char kPagesFolderName[] = "EPubPages";
// The packed book, beside the folders, until it moves to the output.
constexpr char kPackedBookName[] = "EPubBook.epub";

std::u16string PathText(const fs::path& path) { return base::PathToUtf16(path); }

std::u16string DiskFull(const fs::path& folder) {
  return u"The book could not be written to the temporary folder " + PathText(folder) +
         u"; the disk may be full.";
}

}  // namespace

CBookPackage::~CBookPackage() { Remove(); }

bool CBookPackage::Fail(pipeline::Reason reason) {
  // Only the first reason is kept, so later follow-on failures cannot hide the cause; it always
  // returns false, so callers can write return Fail(...).
  if (failure_.empty()) failure_ = std::move(reason);
  return false;
}

fs::path CBookPackage::ImageFolder() const {
  // Before Prepare, folder_ is empty and so is this path.
  return folder_.empty() ? fs::path() : folder_ / "OEBPS" / "Images";
}

fs::path CBookPackage::GroupPath(int document) const {
  // Group 3 gives EPubPages/3.part.
  return pages_folder_ / (std::to_string(document) + ".part");
}

bool CBookPackage::Prepare(const fs::path& temp_folder, std::u16string_view title,
                           std::string_view book_id) {
  // Closes any open group and deletes what an earlier Prepare on this object made.
  Remove();
  failure_ = {};
  documents_.clear();
  if (temp_folder.empty()) return Fail(u"There is no temporary folder to build the book in.");
  folder_ = temp_folder / kPackageFolderName;
  pages_folder_ = temp_folder / kPagesFolderName;
  // Whatever an earlier (cancelled) job left goes, links included, never followed.
  base::RemoveTreeNoFollow(folder_);
  base::RemoveTreeNoFollow(pages_folder_);

  const fs::path folders[] = {folder_,
                              folder_ / "META-INF",
                              folder_ / "OEBPS",
                              folder_ / "OEBPS" / "Images",
                              folder_ / "OEBPS" / "Text",
                              pages_folder_};
  for (const fs::path& folder : folders) {
    std::error_code error;
    // create_directory also returns false when the folder already exists, so a folder that is
    // still there after the removal above fails the job. Parents are listed before their children.
    if (!fs::create_directory(folder, error)) {
      return Fail(u"The temporary folder " + PathText(folder) + u" could not be created.");
    }
  }
  if (!WriteStringToFile(folder_ / "mimetype", MimetypeText()) ||
      !WriteStringToFile(folder_ / "META-INF" / "container.xml", ContainerXml()) ||
      !WriteStringToFile(folder_ / "OEBPS" / "toc.ncx", NavigationMapXml(title, book_id))) {
    return Fail(DiskFull(folder_));
  }
  return true;
}

bool CBookPackage::CloseGroup() {
  bool written = true;
  if (group_out_.is_open()) {
    // The last buffered bytes reach the disk here; losing them would cut
    // the document short.
    group_out_.flush();
    // The stream state after the flush tells whether the buffered bytes reached the file.
    written = static_cast<bool>(group_out_);
    group_out_.close();
  }
  // Clearing the error flags lets the same stream open the next group; 0 means no group is open,
  // because groups count from 1.
  group_out_.clear();
  open_group_ = 0;
  return written;
}

bool CBookPackage::AppendToDocument(int document, std::string_view text) {
  if (folder_.empty()) return Fail(u"The book was not started.");
  if (document != open_group_) {
    if (!CloseGroup()) return Fail(DiskFull(pages_folder_));
    // Opened for appending, so coming back to a group that was written earlier adds to its file
    // rather than truncating it.
    group_out_.open(GroupPath(document), std::ios::binary | std::ios::out | std::ios::app);
    if (!group_out_) return Fail(DiskFull(pages_folder_));
    open_group_ = document;
    const auto at = std::lower_bound(documents_.begin(), documents_.end(), document);
    // Inserting at the lower bound keeps documents_ ascending and free of duplicates.
    if (at == documents_.end() || *at != document) documents_.insert(at, document);
  }
  group_out_.write(text.data(), static_cast<std::streamsize>(text.size()));
  if (!group_out_) return Fail(DiskFull(pages_folder_));
  return true;
}

bool CBookPackage::WriteDocuments(const AnchorLookup& anchor) {
  if (!CloseGroup()) return Fail(DiskFull(pages_folder_));
  const fs::path text_folder = folder_ / "OEBPS" / "Text";
  if (documents_.empty()) {
    // With no group, the one empty Text/1.html still gives the navigation map and the manifest a
    // file to name.
    if (!WriteStringToFile(text_folder / "1.html", EmptyXhtmlDocument())) {
      return Fail(DiskFull(folder_));
    }
    return true;
  }
  std::map<int, int> file_of_group;
  // Groups may have gaps: groups 2 and 5 become files 1 and 2.
  for (std::size_t i = 0; i < documents_.size(); ++i) {
    file_of_group[documents_[i]] = static_cast<int>(i) + 1;
  }
  // A link id goes to its group and then to that group's file number; it resolves to nothing when
  // the link is unknown or its group received no text.
  const AnchorLookup anchor_file = [&](int32_t link_id) -> std::optional<int> {
    const std::optional<int> group = anchor(link_id);
    if (!group) return std::nullopt;
    const auto it = file_of_group.find(*group);
    if (it == file_of_group.end()) return std::nullopt;
    return it->second;
  };
  for (const int group : documents_) {
    std::ifstream in(GroupPath(group), std::ios::binary);
    if (!in) return Fail(DiskFull(pages_folder_));
    std::ostringstream text;
    // One group's whole text is held in memory at a time.
    text << in.rdbuf();
    const int file = file_of_group[group];
    if (!WriteStringToFile(text_folder / (std::to_string(file) + ".html"),
                           ResolveJumpLinks(text.str(), file, anchor_file))) {
      return Fail(DiskFull(folder_));
    }
  }
  return true;
}

bool CBookPackage::WritePackageDocument(std::string_view xml) {
  if (!WriteStringToFile(folder_ / "OEBPS" / "content.opf", xml)) return Fail(DiskFull(folder_));
  return true;
}

bool CBookPackage::Commit(const fs::path& output) {
  written_.clear();
  // The packed book is built in the temporary folder, beside the package folder.
  const fs::path packed = folder_.parent_path() / kPackedBookName;
  if (ZipFolder(packed, folder_) != 0) {
    std::error_code ignored;
    // A partly packed book is deleted; a failure to delete it is ignored.
    fs::remove(packed, ignored);
    return Fail(DiskFull(packed.parent_path()));
  }
  std::error_code error;
  // An empty name means the move failed; error then holds the cause.
  written_ = CommitFinishedFile(packed, output, error);
  if (written_.empty()) {
    return Fail(OutputErrorReason(output, error));
  }
  return true;
}

void CBookPackage::Remove() {
  // The open .part file is closed before its folder is deleted.
  CloseGroup();
  if (!folder_.empty()) {
    base::RemoveTreeNoFollow(folder_);
    std::error_code ignored;
    fs::remove(folder_.parent_path() / kPackedBookName, ignored);
  }
  if (!pages_folder_.empty()) base::RemoveTreeNoFollow(pages_folder_);
}

}  // namespace rezirezu::epub
