#include "writers/pptx/pptx_package.h"

#include <system_error>

#include "base/private_temp_dir.h"
#include "base/utf.h"
#include "writers/common/output_commit.h"
#include "writers/common/package_folder.h"
#include "writers/common/zip_folder.h"

namespace rezirezu::pptx {

using namespace rezirezu::writers;

namespace fs = std::filesystem;

namespace {

constexpr char kPackageFolderName[] = "TempCreateDir";
// The packed presentation waits beside the package folder until it is
// committed to its output name.
constexpr char kPackedSuffix[] = ".pptx";

// Folders the writer fills; git keeps no empty folder, so the template
// tree cannot be relied on for them.
constexpr const char* kWrittenFolders[] = {"ppt/_rels", "ppt/slides", "ppt/slides/_rels",
                                           "ppt/media"};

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

bool CPptxPackage::Fail(std::u16string reason) {
  failure_ = std::move(reason);
  return false;
}

bool CPptxPackage::Prepare(const fs::path& temp_folder, const fs::path& data_folder) {
  Remove();
  failure_.clear();
  if (temp_folder.empty()) return Fail(u"There is no temporary folder to build the presentation in.");
  folder_ = temp_folder / kPackageFolderName;
  base::RemoveTreeNoFollow(folder_);
  std::error_code error;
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
  for (const char* name : kWrittenFolders) {
    fs::create_directories(folder_ / name, error);
    if (!fs::is_directory(fs::symlink_status(folder_ / name, error))) {
      return Fail(u"The temporary folder " + PathText(folder_ / name) + u" could not be created.");
    }
  }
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

bool CPptxPackage::Pack(const fs::path& output) {
  written_.clear();
  // An empty media folder would become an entry of its own.
  std::error_code ignored;
  if (fs::is_empty(folder_ / "ppt" / "media", ignored)) fs::remove(folder_ / "ppt" / "media", ignored);
  // Zipped inside the private temporary folder, then committed: the output
  // name never shows a half-written file and never loses what it held.
  const fs::path finished = PackedPath();
  std::error_code error;
  fs::remove(finished, error);
  if (ZipFolder(finished, folder_) != 0) {
    fs::remove(finished, error);
    return Fail(u"The presentation could not be packed in the temporary folder " +
                PathText(folder_.parent_path()) + u"; the disk may be full.");
  }
  written_ = CommitFinishedFile(finished, output, error);
  if (written_.empty()) {
    return Fail(DescribeOutputError(output, error));
  }
  return true;
}

fs::path CPptxPackage::PackedPath() const {
  fs::path packed = folder_;
  packed += kPackedSuffix;
  return packed;
}

void CPptxPackage::Remove() {
  if (folder_.empty()) return;
  base::RemoveTreeNoFollow(folder_);
  std::error_code ignored;
  fs::remove(PackedPath(), ignored);
}

}  // namespace rezirezu::pptx
