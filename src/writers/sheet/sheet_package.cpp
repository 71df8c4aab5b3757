#include "writers/sheet/sheet_package.h"

#include <system_error>

#include "engine/output_files.h"
#include "engine/package_folder.h"
#include "engine/zip_folder.h"
#include "platform/private_temp_dir.h"
#include "platform/utf.h"
#include "writers/sheet/sheet_output_file.h"

namespace rezirezu::sheet {

namespace fs = std::filesystem;

namespace {

constexpr char kPackageFolderName[] = "TempCreateDir";

// Parts the generated parts name but no code writes: they come from the
// template tree.
constexpr const char* kTemplateParts[] = {
    "_rels/.rels",
    "docProps/core.xml",
    "xl/theme/theme1.xml",
    "xl/printerSettings/printerSettings1.bin",
};

// Folders the generated parts are written into.
constexpr const char* kPartFolders[] = {"docProps", "xl/_rels", "xl/worksheets/_rels"};

std::u16string PathText(const fs::path& path) { return platform::PathToUtf16(path); }

}  // namespace

CSheetPackage::~CSheetPackage() { Remove(); }

bool CSheetPackage::Fail(std::u16string reason) {
  failure_ = std::move(reason);
  return false;
}

bool CSheetPackage::Prepare(const fs::path& temp_folder, const fs::path& data_folder) {
  Remove();
  failure_.clear();
  if (temp_folder.empty()) return Fail(u"There is no temporary folder to build the workbook in.");
  folder_ = temp_folder / kPackageFolderName;
  // Whatever an earlier job left goes, links included, never followed.
  platform::RemoveTreeNoFollow(folder_);
  std::error_code error;
  if (!fs::create_directory(folder_, error)) {
    return Fail(u"The temporary folder " + PathText(folder_) + u" could not be created.");
  }
  const fs::path templates = data_folder / "Resource" / "XlsxRes";
  CopyTemplateTree(templates, folder_);
  for (const char* part : kTemplateParts) {
    if (!fs::is_regular_file(folder_ / part, error)) {
      return Fail(u"The Excel template " + PathText(templates / part) +
                  u" is missing or cannot be read; reinstall the program.");
    }
  }
  for (const char* name : kPartFolders) {
    fs::create_directories(folder_ / name, error);
    if (!fs::is_directory(folder_ / name, error)) {
      return Fail(u"The temporary folder " + PathText(folder_ / name) + u" could not be created.");
    }
  }
  return true;
}

bool CSheetPackage::WritePart(std::string_view part_name, std::string_view utf8) {
  if (!WriteStringToFile(folder_ / part_name, utf8)) {
    return Fail(u"The workbook could not be written to the temporary folder " +
                PathText(folder_) + u"; the disk may be full.");
  }
  return true;
}

bool CSheetPackage::Pack(const fs::path& output) {
  const fs::path partial = PartialOutputPath(output);
  if (ZipFolder(partial, folder_) != 0 || !CommitOutputFile(partial, output)) {
    std::error_code ignored;
    fs::remove(partial, ignored);
    return Fail(u"The file " + PathText(output) +
                u" could not be written; check that its folder exists and is writable.");
  }
  return true;
}

void CSheetPackage::Remove() {
  if (!folder_.empty()) platform::RemoveTreeNoFollow(folder_);
}

}  // namespace rezirezu::sheet
