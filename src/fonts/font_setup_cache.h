#pragma once
// What a conversion's font set-up found, kept between runs: the installed
// families and the file of the face nearly every document measures in.
//
// Setting fontconfig up parses its whole configuration (a few milliseconds,
// about a fifth of converting an empty page), and the families are needed
// before the first text page. The cache file in the program's cache folder
// holds them with what decides them: the program's version, fontconfig's
// version, the environment variables it reads, and the modification times
// of its configuration files and their folders, of the font folders and
// every folder below them, of the user's configuration and font folders
// that may appear later, and of the face file. A run whose key still matches takes the families from the
// file and asks fontconfig nothing; any difference, or a file that does not
// read back whole, enumerates afresh and replaces the file.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "fonts/freetype_measurer.h"

namespace rezirezu::fonts {

struct FontSetup {
  std::vector<std::u16string> families;  // as FontconfigFamilySource enumerates them
  std::optional<FaceFile> common_face;   // FindFaceFile of kCommonFaceFamily, regular
};

// The family almost every document measures text in (Helvetica maps to it).
inline constexpr char16_t kCommonFaceFamily[] = u"Arial";

// "installed-fonts" in the program's cache folder (base/cache_folder.h);
// empty when the user has no cache folder.
std::filesystem::path FontSetupCacheFile();

// Every file and folder whose change may change what fontconfig lists, read
// from fontconfig's current configuration (which this sets up when nothing
// has yet), with the user's folders that do not exist yet.
std::vector<std::filesystem::path> FontconfigWatchedPaths();

// The set-up kept in `file`, when its key matches the current environment
// and every watched path; none otherwise.
std::optional<FontSetup> LoadFontSetup(const std::filesystem::path& file);

// Replaces `file` whole (written beside it, then renamed) with the set-up
// and its key over `watched` (the common face file is watched as well).
// Nothing is kept, and false returned, when a watched path changed at or
// after `enumerated_from` (the set-up may predate the change), when a name
// or path cannot be kept in the file's line format, or when the file
// cannot be written.
bool StoreFontSetup(const std::filesystem::path& file, const FontSetup& setup,
                    const std::vector<std::filesystem::path>& watched,
                    std::chrono::system_clock::time_point enumerated_from);

}  // namespace rezirezu::fonts
