/*
 * Finds the program's cache folder from XDG_CACHE_HOME or HOME, accepting only absolute values,
 * and creates it with mode 0700.
 */
#include "base/cache_folder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace rezirezu::base {

namespace fs = std::filesystem;

namespace {

fs::path AbsoluteVariable(const char* name) {
  const char* value = std::getenv(name);
  // An unset or relative value counts as missing.
  if (value == nullptr || value[0] != '/') return {};
  return fs::path(value);
}

}  // namespace

fs::path ProgramCacheFolder() {
  fs::path base = AbsoluteVariable("XDG_CACHE_HOME");
  if (base.empty()) {
    const fs::path home = AbsoluteVariable("HOME");
    if (home.empty()) return {};
    base = home / ".cache";
  }
  return base / "Zaverav Software" / "Rezirezu";
}

bool MakeProgramCacheFolder(const fs::path& folder) {
  if (folder.empty()) return false;
  std::error_code ec;
  // A failure is ignored here; mkdir then fails with a missing parent and returns false.
  fs::create_directories(folder.parent_path(), ec);
  // Only the folder of our own gets 0700: the parents are the user's.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat st {};
  // EEXIST also accepts a file or link holding the name; stat follows links, so only a folder, or
  // a link to one, passes.
  return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace rezirezu::base
