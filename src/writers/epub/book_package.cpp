#include "writers/epub/book_package.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <sstream>
#include <system_error>

#include "engine/output_files.h"
#include "engine/zip_folder.h"
#include "platform/private_temp_dir.h"
#include "platform/utf.h"
#include "writers/epub/book_parts.h"
#include "writers/epub/page_xhtml.h"

namespace rezirezu::epub {

namespace fs = std::filesystem;

namespace {

constexpr char kPackageFolderName[] = "EPubDir";
constexpr char kPagesFolderName[] = "EPubPages";

std::u16string PathText(const fs::path& path) { return platform::PathToUtf16(path); }

std::u16string DiskFull(const fs::path& folder) {
  return u"The book could not be written to the temporary folder " + PathText(folder) +
         u"; the disk may be full.";
}

// Packs `folder` into `output` so that the output name never holds a
// half-written book: the archive is made under a unique name beside it and
// renamed over it when complete. Returns 0 or an error number.
int PackIntoOutput(const fs::path& folder, const fs::path& output) {
  std::string pattern = (output.parent_path() / ("." + output.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) return errno != 0 ? errno : -1;
  ::close(fd);
  const fs::path partial(pattern);
  std::error_code error;
  int rc = ZipFolder(partial, folder);
  if (rc == 0) {
    if (fs::is_directory(fs::symlink_status(output, error))) {
      rc = EISDIR;
    } else {
      fs::rename(partial, output, error);
      if (error) rc = error.value();
    }
  }
  if (rc != 0) fs::remove(partial, error);
  return rc;
}

}  // namespace

CBookPackage::~CBookPackage() { Remove(); }

bool CBookPackage::Fail(std::u16string reason) {
  if (failure_.empty()) failure_ = std::move(reason);
  return false;
}

fs::path CBookPackage::ImageFolder() const {
  return folder_.empty() ? fs::path() : folder_ / "OEBPS" / "Images";
}

fs::path CBookPackage::GroupPath(int document) const {
  return pages_folder_ / (std::to_string(document) + ".part");
}

bool CBookPackage::Prepare(const fs::path& temp_folder, std::u16string_view title,
                           std::string_view book_id) {
  Remove();
  failure_.clear();
  documents_.clear();
  if (temp_folder.empty()) return Fail(u"There is no temporary folder to build the book in.");
  folder_ = temp_folder / kPackageFolderName;
  pages_folder_ = temp_folder / kPagesFolderName;
  // Whatever an earlier (cancelled) job left goes, links included, never followed.
  platform::RemoveTreeNoFollow(folder_);
  platform::RemoveTreeNoFollow(pages_folder_);

  const fs::path folders[] = {folder_,
                              folder_ / "META-INF",
                              folder_ / "OEBPS",
                              folder_ / "OEBPS" / "Images",
                              folder_ / "OEBPS" / "Text",
                              pages_folder_};
  for (const fs::path& folder : folders) {
    std::error_code error;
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
    written = static_cast<bool>(group_out_);
    group_out_.close();
  }
  group_out_.clear();
  open_group_ = 0;
  return written;
}

bool CBookPackage::AppendToDocument(int document, std::string_view text) {
  if (folder_.empty()) return Fail(u"The book was not started.");
  if (document != open_group_) {
    if (!CloseGroup()) return Fail(DiskFull(pages_folder_));
    group_out_.open(GroupPath(document), std::ios::binary | std::ios::out | std::ios::app);
    if (!group_out_) return Fail(DiskFull(pages_folder_));
    open_group_ = document;
    const auto at = std::lower_bound(documents_.begin(), documents_.end(), document);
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
    if (!WriteStringToFile(text_folder / "1.html", EmptyXhtmlDocument())) {
      return Fail(DiskFull(folder_));
    }
    return true;
  }
  std::map<int, int> file_of_group;
  for (std::size_t i = 0; i < documents_.size(); ++i) {
    file_of_group[documents_[i]] = static_cast<int>(i) + 1;
  }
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
  if (PackIntoOutput(folder_, output) != 0) {
    return Fail(u"The file " + PathText(output) +
                u" could not be written; check that its folder exists and is writable.");
  }
  return true;
}

void CBookPackage::Remove() {
  CloseGroup();
  if (!folder_.empty()) platform::RemoveTreeNoFollow(folder_);
  if (!pages_folder_.empty()) platform::RemoveTreeNoFollow(pages_folder_);
}

}  // namespace rezirezu::epub
