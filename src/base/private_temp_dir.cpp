#include "base/private_temp_dir.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

namespace rezirezu::base {

namespace fs = std::filesystem;

PrivateTempDir::PrivateTempDir() {
  std::error_code ec;
  fs::path base = fs::temp_directory_path(ec);
  if (ec) base = "/tmp";
  std::string pattern = (base / "rezirezu-XXXXXX").string();
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  // mkdtemp creates the folder with mode 0700 under a name nobody held.
  if (::mkdtemp(buffer.data()) == nullptr) {
    error_ = "cannot create a temporary folder in " + base.string() + ": " + std::strerror(errno);
    return;
  }
  path_ = buffer.data();
}

PrivateTempDir::~PrivateTempDir() {
  if (!path_.empty()) RemoveTreeNoFollow(path_);
}

const PrivateTempDir& ProcessTempDir() {
  static const PrivateTempDir dir;
  return dir;
}

bool RemoveTreeNoFollow(const fs::path& folder) {
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(folder, ec);
  if (ec || !fs::exists(status)) return !fs::exists(status) && ec.value() != EACCES;
  if (fs::is_directory(status)) {
    bool all_removed = true;
    // directory_iterator does not follow links when asked about entries with
    // symlink_status, and a link to a folder is not a directory here.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      if (!RemoveTreeNoFollow(it->path())) all_removed = false;
    }
    if (ec) all_removed = false;
    fs::remove(folder, ec);
    return all_removed && !ec;
  }
  fs::remove(folder, ec);
  return !ec;
}

}  // namespace rezirezu::base
