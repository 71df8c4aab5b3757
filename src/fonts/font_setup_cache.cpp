#include "fonts/font_setup_cache.h"

#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string_view>
#include <system_error>
#include <utility>

#include "base/cache_folder.h"
#include "base/utf.h"
#include "base/write_all.h"

namespace rezirezu::fonts {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kHeader = "rezirezu-font-setup 1";
// Another version of the program may enumerate or pick the face otherwise.
constexpr std::string_view kProgramLine = "program " REZIREZU_VERSION;
constexpr std::string_view kEnd = "end";
// A file larger than this is no cache this program wrote.
constexpr std::uintmax_t kMostCacheBytes = 16u << 20;
// Font folders nest a few levels; deeper is a link loop or no font folder.
constexpr int kMostFolderDepth = 16;
// File systems keep times no finer than this on some mounts: a change in the
// same second as the enumeration may not show as a later time.
constexpr auto kTimeResolution = std::chrono::seconds(1);

// What fontconfig reads from the environment to find its configuration and
// the user's folders.
constexpr std::array<const char*, 8> kFontconfigVariables = {
    "FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT", "HOME",
    "XDG_CONFIG_HOME", "XDG_DATA_HOME",   "XDG_DATA_DIRS",      "XDG_CACHE_HOME"};

bool FitsOneLine(std::string_view text) {
  return text.find_first_of(std::string_view("\n\r\0", 3)) == std::string_view::npos;
}

std::string EnvironmentLine(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string("env ") + name : std::string("env ") + name + "=" + value;
}

// A path's state as the key keeps it: modification time and inode, or "-"
// when nothing is there.
std::string PathState(const fs::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return "-";
  return std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec) + ":" +
         std::to_string(st.st_ino);
}

bool ChangedSince(const fs::path& path, std::chrono::system_clock::time_point since) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  const auto changed = std::chrono::system_clock::time_point(
      std::chrono::duration_cast<std::chrono::system_clock::duration>(
          std::chrono::seconds(st.st_mtim.tv_sec) + std::chrono::nanoseconds(st.st_mtim.tv_nsec)));
  return changed >= since - kTimeResolution;
}

void AddStrings(FcStrList* list, std::vector<fs::path>& paths, bool with_folder) {
  if (list == nullptr) return;
  while (FcChar8* text = FcStrListNext(list)) {
    const fs::path path(reinterpret_cast<const char*>(text));
    paths.push_back(path);
    if (with_folder) paths.push_back(path.parent_path());
  }
  FcStrListDone(list);
}

// The folder and every folder below it (links followed, as fontconfig
// follows them, each real folder once).
void AddFolderTree(const fs::path& folder, int depth, std::set<std::pair<dev_t, ino_t>>& seen,
                   std::vector<fs::path>& paths) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return;
  if (!seen.emplace(st.st_dev, st.st_ino).second) return;
  paths.push_back(folder);
  if (depth >= kMostFolderDepth) return;
  std::error_code ec;
  for (fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
       !ec && it != end; it.increment(ec)) {
    std::error_code type_error;
    if (it->is_directory(type_error)) AddFolderTree(it->path(), depth + 1, seen, paths);
  }
}

fs::path AbsoluteVariable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] == '/' ? fs::path(value) : fs::path();
}

}  // namespace

fs::path FontSetupCacheFile() {
  const fs::path folder = base::ProgramCacheFolder();
  return folder.empty() ? fs::path() : folder / "installed-fonts";
}

std::vector<fs::path> FontconfigWatchedPaths() {
  std::vector<fs::path> paths;
  FcConfig* config = FcConfigGetCurrent();
  if (config == nullptr) return paths;
  AddStrings(FcConfigGetConfigFiles(config), paths, true);
  AddStrings(FcConfigGetConfigDirs(config), paths, false);
  std::vector<fs::path> font_folders;
  AddStrings(FcConfigGetFontDirs(config), font_folders, false);

  // Where the user's configuration and fonts would go, though none is
  // there yet: making one of them changes what fontconfig lists.
  const fs::path home = AbsoluteVariable("HOME");
  fs::path config_home = AbsoluteVariable("XDG_CONFIG_HOME");
  fs::path data_home = AbsoluteVariable("XDG_DATA_HOME");
  if (!home.empty()) {
    if (config_home.empty()) config_home = home / ".config";
    if (data_home.empty()) data_home = home / ".local" / "share";
    for (const char* name : {".fonts.conf", ".fonts.conf.d", ".fonts"}) paths.push_back(home / name);
  }
  if (!config_home.empty()) {
    paths.push_back(config_home / "fontconfig");
    paths.push_back(config_home / "fontconfig" / "fonts.conf");
    paths.push_back(config_home / "fontconfig" / "conf.d");
  }
  if (!data_home.empty()) font_folders.push_back(data_home / "fonts");

  std::set<std::pair<dev_t, ino_t>> seen;
  for (const fs::path& folder : font_folders) {
    paths.push_back(folder);  // watched even while it does not exist
    AddFolderTree(folder, 0, seen, paths);
  }
  std::sort(paths.begin(), paths.end());
  paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
  return paths;
}

std::optional<FontSetup> LoadFontSetup(const fs::path& file) {
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(file, ec);
  if (ec || size > kMostCacheBytes) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string line;
  if (!std::getline(in, line) || line != kHeader) return std::nullopt;
  if (!std::getline(in, line) || line != kProgramLine) return std::nullopt;
  if (!std::getline(in, line) || line != "fontconfig " + std::to_string(FcGetVersion())) {
    return std::nullopt;
  }
  for (const char* name : kFontconfigVariables) {
    if (!std::getline(in, line) || line != EnvironmentLine(name)) return std::nullopt;
  }

  FontSetup setup;
  bool ended = false;
  while (!ended && std::getline(in, line)) {
    const size_t space = line.find(' ');
    const std::string_view kind = std::string_view(line).substr(0, space);
    const std::string rest = space == std::string::npos ? std::string() : line.substr(space + 1);
    if (kind == "watch") {
      // "watch STATE PATH": the path as it was when the cache was written.
      const size_t split = rest.find(' ');
      if (split == std::string::npos) return std::nullopt;
      if (PathState(rest.substr(split + 1)) != rest.substr(0, split)) return std::nullopt;
    } else if (kind == "face") {
      const size_t split = rest.find(' ');
      if (split == std::string::npos) return std::nullopt;
      FaceFile face;
      std::istringstream index(rest.substr(0, split));
      if (!(index >> face.index) || face.index < 0) return std::nullopt;
      face.path = rest.substr(split + 1);
      setup.common_face = std::move(face);
    } else if (kind == "family") {
      setup.families.push_back(base::Utf8ToUtf16(rest));
    } else if (line == kEnd) {
      ended = true;
    } else {
      return std::nullopt;
    }
  }
  // A file cut short (a full disk, a crash while another run wrote it
  // without the rename) has no end line.
  if (!ended) return std::nullopt;
  return setup;
}

bool StoreFontSetup(const fs::path& file, const FontSetup& setup,
                    const std::vector<fs::path>& watched,
                    std::chrono::system_clock::time_point enumerated_from) {
  if (file.empty()) return false;
  std::vector<fs::path> key_paths = watched;
  if (setup.common_face) key_paths.emplace_back(setup.common_face->path);

  std::string text;
  text.append(kHeader).append("\n");
  text.append(kProgramLine).append("\n");
  text.append("fontconfig " + std::to_string(FcGetVersion()) + "\n");
  for (const char* name : kFontconfigVariables) {
    const std::string line = EnvironmentLine(name);
    if (!FitsOneLine(line)) return false;
    text.append(line).append("\n");
  }
  for (const fs::path& path : key_paths) {
    if (!FitsOneLine(path.native()) || ChangedSince(path, enumerated_from)) return false;
    text.append("watch " + PathState(path) + " " + path.native() + "\n");
  }
  if (setup.common_face) {
    if (!FitsOneLine(setup.common_face->path)) return false;
    text.append("face " + std::to_string(setup.common_face->index) + " " +
                setup.common_face->path + "\n");
  }
  for (const std::u16string& family : setup.families) {
    const std::string name = base::Utf16ToUtf8(family);
    if (!FitsOneLine(name)) return false;
    text.append("family " + name + "\n");
  }
  text.append(kEnd).append("\n");

  if (!base::MakeProgramCacheFolder(file.parent_path())) return false;
  // Written beside the file and renamed over it: another run reads either
  // the old file or the new one whole.
  std::string temporary = file.native() + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return false;
  bool written = !base::WriteAll(fd, text);
  written = ::close(fd) == 0 && written;
  if (!written || std::rename(temporary.c_str(), file.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace rezirezu::fonts
