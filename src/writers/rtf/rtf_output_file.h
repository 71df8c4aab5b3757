#pragma once
// The last step of a single-file output: the bytes reach the final name
// whole or not at all.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace rezirezu::rtf {

// Writes the pieces one after another into a new file beside `output`
// (same folder, a hidden name of its own, created exclusively and never
// through a link), then renames it over `output`. On any failure the
// temporary file is removed, an existing output is left as it was, and
// `failure` says what went wrong in words for the user.
bool CommitOutputFile(const std::filesystem::path& output,
                      const std::vector<std::string_view>& pieces, std::u16string* failure);

}  // namespace rezirezu::rtf
