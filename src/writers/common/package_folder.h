#pragma once
// Filling a package folder from a template tree beside the program.
#include <filesystem>

namespace rezirezu::writers {

// Copies every file and sub-folder of the source into the destination,
// recursively, overwriting files that are there already and keeping folders
// that are. A file named exactly "temp.rels" (letter case counts) is copied
// as ".rels": the templates keep a package's relationship part under that
// name.
// Single failures are skipped; a source that cannot be listed copies
// nothing. Linked files are copied as files; a linked folder is not entered,
// so a link loop cannot make the copy run forever.
void CopyTemplateTree(const std::filesystem::path& source,
                      const std::filesystem::path& destination);

}  // namespace rezirezu::writers
