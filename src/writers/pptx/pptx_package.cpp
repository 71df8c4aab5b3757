#include "writers/pptx/pptx_package.h"

#include <stdlib.h>
#include <unistd.h>

#include <system_error>

#include "base/private_temp_dir.h"
#include "base/utf.h"
#include "writers/common/package_folder.h"
#include "writers/common/zip_folder.h"

namespace rezirezu::pptx {

using namespace rezirezu::writers;

namespace fs = std::filesystem;

namespace {

constexpr char kPackageFolderName[] = "TempCreateDir";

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

std::u16string OutputFailure(const fs::path& output) {
  return u"The file " + PathText(output) +
         u" could not be written; check that its folder exists and is writable.";
}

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
  const fs::path templates = data_folder / "Resource" / "PptxRes";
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

std::u16string CommitPackage(const fs::path& folder, const fs::path& output) {
  std::string pattern =
      (output.parent_path() / ("." + output.filename().string() + ".XXXXXX")).string();
  const int descriptor = mkstemp(pattern.data());
  if (descriptor < 0) return OutputFailure(output);
  close(descriptor);
  const fs::path partial = pattern;
  std::error_code error;
  if (ZipFolder(partial, folder) != 0) {
    fs::remove(partial, error);
    return OutputFailure(output);
  }
  fs::rename(partial, output, error);
  if (error) {
    fs::remove(partial, error);
    return OutputFailure(output);
  }
  return {};
}

bool CPptxPackage::Pack(const fs::path& output) {
  // An empty media folder would become an entry of its own.
  std::error_code ignored;
  if (fs::is_empty(folder_ / "ppt" / "media", ignored)) fs::remove(folder_ / "ppt" / "media", ignored);
  std::u16string failure = CommitPackage(folder_, output);
  if (!failure.empty()) return Fail(std::move(failure));
  return true;
}

void CPptxPackage::Remove() {
  if (!folder_.empty()) base::RemoveTreeNoFollow(folder_);
}

}  // namespace rezirezu::pptx
