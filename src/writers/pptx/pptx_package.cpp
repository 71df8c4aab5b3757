#include "writers/pptx/pptx_package.h"

#include <minizip/zip.h>

#include <ctime>
#include <system_error>

#include "base/private_temp_dir.h"
#include "base/utf.h"
#include "writers/common/output_commit.h"
#include "writers/common/package_folder.h"

namespace rezirezu::pptx {

using namespace rezirezu::writers;

namespace fs = std::filesystem;

namespace {

constexpr char kPackageFolderName[] = "TempCreateDir";
constexpr char kArchiveName[] = "TempCreateDir.pptx";
constexpr char kMediaFolder[] = "ppt/media";

// The folders of the parts written into the archive, which the package
// folder does not hold.
constexpr const char* kWrittenFolderEntries[] = {"ppt/_rels/", "ppt/slides/", "ppt/slides/_rels/"};

// Template parts the writer writes itself; the folder must not hold them
// beside the written ones.
constexpr const char* kReplacedTemplateParts[] = {
    "[Content_Types].xml", "ppt/presentation.xml", "ppt/_rels/presentation.xml.rels"};

// Parts the written parts refer to and only the template provides.
constexpr const char* kTemplateParts[] = {
    "_rels/.rels",
    "docProps/app.xml",
    "docProps/core.xml",
    "docProps/thumbnail.jpeg",
    "ppt/slideMasters/slideMaster1.xml",
    "ppt/slideMasters/_rels/slideMaster1.xml.rels",
    "ppt/slideLayouts/slideLayout1.xml",
    "ppt/slideLayouts/slideLayout2.xml",
    "ppt/slideLayouts/slideLayout3.xml",
    "ppt/slideLayouts/slideLayout4.xml",
    "ppt/slideLayouts/slideLayout5.xml",
    "ppt/slideLayouts/slideLayout6.xml",
    "ppt/slideLayouts/slideLayout7.xml",
    "ppt/slideLayouts/slideLayout8.xml",
    "ppt/slideLayouts/slideLayout9.xml",
    "ppt/slideLayouts/slideLayout10.xml",
    "ppt/slideLayouts/slideLayout11.xml",
    "ppt/slideLayouts/_rels/slideLayout1.xml.rels",
    "ppt/theme/theme1.xml",
    "ppt/tableStyles.xml",
    "ppt/presProps.xml",
    "ppt/viewProps.xml",
    "ppt/printerSettings/printerSettings1.bin",
};

std::u16string PathText(const fs::path& path) { return base::PathToUtf16(path); }

}  // namespace

CPptxPackage::~CPptxPackage() { Remove(); }

bool CPptxPackage::Fail(pipeline::Reason reason) {
  failure_ = std::move(reason);
  return false;
}

bool CPptxPackage::FailArchive() {
  const bool too_large = part_ && part_->TooLarge();
  CloseArchive();
  if (too_large) {
    return Fail(u"The presentation is too large for a PowerPoint file: a slide's part passes 4 GB.");
  }
  return Fail(u"The presentation could not be written to the temporary folder " +
              PathText(folder_.parent_path()) + u"; the disk may be full.");
}

bool CPptxPackage::Prepare(const fs::path& temp_folder, const fs::path& data_folder) {
  Remove();
  written_.clear();
  failure_ = {};
  if (temp_folder.empty()) return Fail(u"There is no temporary folder to build the presentation in.");
  folder_ = temp_folder / kPackageFolderName;
  archive_path_ = temp_folder / kArchiveName;
  // Whatever an earlier job left goes, links included, never followed.
  base::RemoveTreeNoFollow(folder_);
  std::error_code error;
  fs::remove(archive_path_, error);
  if (!fs::create_directory(folder_, error)) {
    return Fail(u"The temporary folder " + PathText(folder_) + u" could not be created.");
  }
  const fs::path templates = data_folder / "res" / "templates" / "PptxRes";
  CopyTemplateTree(templates, folder_);
  for (const char* part : kTemplateParts) {
    if (!fs::is_regular_file(fs::symlink_status(folder_ / part, error))) {
      return Fail(u"The PowerPoint template " + PathText(templates) +
                  u" is missing or incomplete; reinstall the program.");
    }
  }
  for (const char* part : kReplacedTemplateParts) fs::remove(folder_ / part, error);
  fs::create_directories(folder_ / kMediaFolder, error);
  if (!fs::is_directory(fs::symlink_status(folder_ / kMediaFolder, error))) {
    return Fail(u"The temporary folder " + PathText(folder_ / kMediaFolder) +
                u" could not be created.");
  }
  archive_ = zipOpen64(archive_path_.c_str(), APPEND_STATUS_CREATE);
  if (archive_ == nullptr) return FailArchive();
  return true;
}

void CPptxPackage::CopyThumbnail(const fs::path& rendered_image) {
  if (folder_.empty() || rendered_image.empty()) return;
  // Copied beside the template's and renamed over it, so a copy that
  // breaks off leaves the template's thumbnail whole.
  const fs::path thumbnail = folder_ / "docProps" / "thumbnail.jpeg";
  fs::path partial = thumbnail;
  partial += ".part";
  std::error_code error;
  fs::copy_file(rendered_image, partial, fs::copy_options::overwrite_existing, error);
  if (!error) fs::rename(partial, thumbnail, error);
  if (error) fs::remove(partial, error);
}

bool CPptxPackage::BeginPart(std::string name) {
  // After a failure the first reason stands.
  if (archive_ == nullptr) return failure_.empty() ? Fail(u"The presentation is not open.") : false;
  if (part_) return Fail(u"A part of the presentation was begun before the last one ended.");
  try {
    part_ = std::make_unique<ZipEntryStream>(archive_, std::move(name), std::time(nullptr),
                                             std::move(entry_storage_));
  } catch (const std::bad_alloc&) {
    return FailArchive();
  }
  return true;
}

bool CPptxPackage::AppendToPart(std::string_view bytes) {
  if (!part_) return failure_.empty() ? Fail(u"No part of the presentation is open.") : false;
  if (part_->Write(bytes) != ZIP_OK) return FailArchive();
  return true;
}

bool CPptxPackage::EndPart() {
  if (!part_) return failure_.empty() ? Fail(u"No part of the presentation is open.") : false;
  if (part_->Finish() != ZIP_OK) return FailArchive();
  Keep(entry_storage_, part_->TakeStorage());
  part_.reset();
  return true;
}

std::string CPptxPackage::TakePartBuffer() { return std::move(part_buffer_); }

void CPptxPackage::KeepPartBuffer(std::string buffer) { Keep(part_buffer_, std::move(buffer)); }

void CPptxPackage::Keep(std::string& kept, std::string buffer) {
  buffer.clear();
  if (buffer.capacity() <= kKeptBufferBytes && buffer.capacity() > kept.capacity()) {
    kept = std::move(buffer);
  }
}

int CPptxPackage::AddFolder() {
  const std::time_t now = std::time(nullptr);
  for (const char* entry : kWrittenFolderEntries) {
    if (const int rc = AddFolderEntryToZip(archive_, entry, now); rc != ZIP_OK) return rc;
  }
  // An empty media folder would become an entry of its own.
  std::error_code ignored;
  if (fs::is_empty(folder_ / kMediaFolder, ignored)) fs::remove(folder_ / kMediaFolder, ignored);
  return AddFolderToZip(folder_, fs::path(), archive_);
}

bool CPptxPackage::Pack(const fs::path& output) {
  written_.clear();
  if (archive_ == nullptr || part_) {
    return failure_.empty() ? Fail(u"The presentation is not complete.") : false;
  }
  std::error_code error;
  // The slides are in the archive; the folder's parts follow.
  ReachCommitStage(CommitStage::kBeforeZip);
  if (const std::error_code injected = ReachCommitStage(CommitStage::kZipping)) {
    CloseArchive();
    return Fail(OutputErrorReason(archive_path_.parent_path(), injected));
  }
  int rc = AddFolder();
  // The central directory is written on close; an archive that cannot be
  // completed is no package.
  const int close_rc = zipClose(archive_, nullptr);
  archive_ = nullptr;
  if (rc == ZIP_OK) rc = close_rc;
  if (rc != ZIP_OK) {
    fs::remove(archive_path_, error);
    return Fail(u"The presentation could not be packed in the temporary folder " +
                PathText(folder_.parent_path()) + u"; the disk may be full.");
  }
  // Committed from the private temporary folder: the output name never
  // shows a half-written file and never loses what it held.
  written_ = CommitFinishedFile(archive_path_, output, error);
  if (written_.empty()) return Fail(OutputErrorReason(output, error));
  return true;
}

void CPptxPackage::CloseArchive() {
  part_.reset();  // closes an entry left open
  if (archive_ != nullptr) zipClose(archive_, nullptr);
  archive_ = nullptr;
  std::error_code ignored;
  if (!archive_path_.empty()) fs::remove(archive_path_, ignored);
}

void CPptxPackage::Remove() {
  CloseArchive();
  if (!folder_.empty()) base::RemoveTreeNoFollow(folder_);
}

}  // namespace rezirezu::pptx
