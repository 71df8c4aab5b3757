#pragma once
// The program's own cache folder, the one the desktop program keeps its
// downloads in: "$XDG_CACHE_HOME/Zaverav Software/Rezirezu", or
// "~/.cache/Zaverav Software/Rezirezu" when that variable is unset or not an
// absolute path.
#include <filesystem>

namespace rezirezu::base {

// The folder's path; empty when neither variable gives an absolute path.
std::filesystem::path ProgramCacheFolder();

// Makes the folder (mode 0700) and its missing parents. False when it
// cannot be made, or when what holds the name is not a folder.
bool MakeProgramCacheFolder(const std::filesystem::path& folder);

}  // namespace rezirezu::base
