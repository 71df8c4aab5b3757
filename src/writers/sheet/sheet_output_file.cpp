/*
 * Names the hidden temporary file a job writes, and renames it over the final path once complete.
 */
#include "writers/sheet/sheet_output_file.h"

#include <system_error>

namespace rezirezu::sheet {

namespace fs = std::filesystem;

fs::path PartialOutputPath(const fs::path& final_path) {
  fs::path partial = final_path;
  // For example, "out/report.xlsx" gives "out/.report.xlsx.partial".
  partial.replace_filename("." + final_path.filename().string() + ".partial");
  return partial;
}

bool CommitOutputFile(const fs::path& partial, const fs::path& final_path) {
  std::error_code error;
  fs::rename(partial, final_path, error);
  if (!error) return true;
  // When the rename fails, the partial file is removed and any removal error is ignored.
  std::error_code ignored;
  fs::remove(partial, ignored);
  return false;
}

}  // namespace rezirezu::sheet
