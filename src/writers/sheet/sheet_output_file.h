#pragma once
// Putting a finished output file in place: it is written under a temporary
// name beside its final one and renamed only when complete, so a failed or
// cancelled job never leaves a half-written file under the final name.
#include <filesystem>

namespace rezirezu::sheet {

// The temporary name beside `final_path`: a hidden name in the same folder,
// so the rename never crosses file systems.
std::filesystem::path PartialOutputPath(const std::filesystem::path& final_path);

// Renames the complete file into place, replacing what is there. False
// (and the partial file removed) when that fails.
bool CommitOutputFile(const std::filesystem::path& partial, const std::filesystem::path& final_path);

}  // namespace rezirezu::sheet
