/*
 * Copies a package template folder into a package folder, recursing into subfolders and renaming
 * the template's "temp.rels" to ".rels".
 */
#include "writers/common/package_folder.h"

#include <string_view>
#include <system_error>

namespace rezirezu::writers {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTemplateRelsName = "temp.rels";
constexpr std::string_view kPackageRelsName = ".rels";

}  // namespace

void CopyTemplateTree(const fs::path& source, const fs::path& destination) {
  std::error_code ec;
  // An error opening or advancing the iterator ends this folder's copy silently.
  for (fs::directory_iterator it(source, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& entry = it->path();
    std::error_code entry_ec;
    const fs::file_status own = it->symlink_status(entry_ec);
    if (entry_ec) continue;
    // Tested on the link itself: a link to a folder is not recursed into, and the status check
    // below skips it.
    if (fs::is_directory(own)) {
      const fs::path folder = destination / entry.filename();
      // A failed create is ignored; the recursive call then fails to iterate and copies nothing
      // there.
      fs::create_directory(folder, entry_ec);  // an existing folder is fine
      CopyTemplateTree(entry, folder);
      continue;
    }
    // A link to a file is copied as the file it names.
    if (!fs::is_regular_file(it->status(entry_ec)) || entry_ec) continue;
    const fs::path name =
        entry.filename() == kTemplateRelsName ? fs::path(kPackageRelsName) : entry.filename();
    // Existing files in the destination are overwritten; copy errors are ignored per entry.
    fs::copy_file(entry, destination / name, fs::copy_options::overwrite_existing, entry_ec);
  }
}

}  // namespace rezirezu::writers
