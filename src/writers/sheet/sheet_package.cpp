/*
 * Builds one workbook's package folder inside the given temporary folder and turns it into the
 * output file. Prepare must come first: it clears any leftover tree, copies the template tree in,
 * checks the template parts and makes the part folders. WritePart then drops generated parts into
 * that folder, and Pack zips it beside the folder before committing the zip to the output name. A
 * failing step records its reason through Fail and returns false, and Remove, which the destructor
 * also runs, deletes the folder whatever stage the job reached.
 */
#include "writers/sheet/sheet_package.h"

#include <system_error>

#include "base/private_temp_dir.h"
#include "base/utf.h"
#include "writers/common/output_commit.h"
#include "writers/common/output_files.h"
#include "writers/common/package_folder.h"
#include "writers/common/zip_folder.h"

namespace rezirezu::sheet {

using namespace rezirezu::writers;

namespace fs = std::filesystem;

namespace {

constexpr char kPackageFolderName[] = "TempCreateDir";
constexpr char kPackedFileName[] = "TempCreateDir.xlsx";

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

std::u16string PathText(const fs::path& path) { return base::PathToUtf16(path); }

}  // namespace

CSheetPackage::~CSheetPackage() { Remove(); }

bool CSheetPackage::Fail(pipeline::Reason reason) {
  failure_ = std::move(reason);
  return false;
}

bool CSheetPackage::Prepare(const fs::path& temp_folder, const fs::path& data_folder) {
  // Deletes the folder of an earlier Prepare on this object before folder_ is replaced, and clears
  // the old reason so Failure() describes only this job.
  Remove();
  failure_ = {};
  if (temp_folder.empty()) return Fail(u"There is no temporary folder to build the workbook in.");
  folder_ = temp_folder / kPackageFolderName;
  // Whatever an earlier job left goes, links included, never followed.
  base::RemoveTreeNoFollow(folder_);
  std::error_code error;
  // create_directory also returns false when something still stands at this name after the
  // removal, so a leftover that could not be deleted stops the job.
  if (!fs::create_directory(folder_, error)) {
    return Fail(u"The temporary folder " + PathText(folder_) + u" could not be created.");
  }
  const fs::path templates = data_folder / "res" / "templates" / "XlsxRes";
  // No result is taken from the copy; the check that follows is what catches a missing template
  // part.
  CopyTemplateTree(templates, folder_);
  for (const char* part : kTemplateParts) {
    if (!fs::is_regular_file(folder_ / part, error)) {
      return Fail(u"The Excel template " + PathText(templates / part) +
                  u" is missing or cannot be read; reinstall the program.");
    }
  }
  for (const char* name : kPartFolders) {
    // Its error is ignored and is_directory decides instead, so a folder the template copy already
    // brought counts as made.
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
  written_.clear();
  // Zipped beside the package folder, inside the private temporary folder,
  // and moved into place only when complete.
  const fs::path zipped = folder_.parent_path() / kPackedFileName;
  std::error_code error;
  fs::remove(zipped, error);  // whatever an earlier job left
  // A nonzero result is a failure, and the partial zip is removed.
  if (ZipFolder(zipped, folder_) != 0) {
    fs::remove(zipped, error);
    return Fail(u"The workbook could not be packed in the temporary folder " +
                PathText(folder_.parent_path()) + u"; the disk may be full.");
  }
  written_ = writers::CommitFinishedFile(zipped, output, error);
  if (written_.empty()) {
    return Fail(writers::OutputErrorReason(output, error));
  }
  return true;
}

void CSheetPackage::Remove() {
  if (!folder_.empty()) base::RemoveTreeNoFollow(folder_);
}

}  // namespace rezirezu::sheet
